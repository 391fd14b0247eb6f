// dez::Template: one template opened on a headless owner.
#include <optional>

#include "core/gui_lease.h"
#include "core/opened_template.h"
#include "dez/core.h"

namespace dez {

// session is declared before opened, so it is constructed first and destroyed last, and the GUI
// session outlives the template that uses it.
struct Template::Impl {
    std::shared_ptr<GuiSession> session = LeaseGuiSession();
    OpenedTemplate opened;
};

namespace {

// An empty reason from the layer below becomes "unknown error", so a failure is never returned
// with an empty message.
Status Failure(std::string error) {
    return Status{error.empty() ? std::string("unknown error") : std::move(error)};
}

Status NotOpen() {
    return Status{"no template is open"};
}

}  // namespace

Template::Template() = default;
Template::~Template() = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;

Status Template::Open(const std::string& file, Size view, int mode) {
    if (mode != kDesignMode && mode != kUseMode)
        return Status{"mode must be 0 (design) or 1 (use), not " + std::to_string(mode)};
    // The previous template is dropped before the new one is opened, so a failed Open leaves this
    // Template closed rather than still holding the old file.
    impl_.reset();
    auto impl = std::make_unique<Impl>();
    std::string error;
    // A view with a zero or negative dimension makes the template use its own output size.
    if (!OpenTemplateFile(impl->opened, file, mode, view.width, view.height, error))
        return Failure(std::move(error));
    // impl_ is set only on success, and IsOpen is exactly whether impl_ is non-null.
    impl_ = std::move(impl);
    return {};
}

bool Template::IsOpen() const {
    return impl_ != nullptr;
}

// A closed template yields a default Header. The values come from the opened project, not from the
// stored ProjectHeader.
Header Template::header() const {
    if (!impl_)
        return {};
    const CProject& project = impl_->opened.project;
    Header header;
    header.mode = project.mode;
    header.size = {project.width, project.height};
    header.background = project.init_color;
    header.fit_photo = project.fit_photo;
    header.layer_count = project.GetLayerCount();
    return header;
}

Size Template::view() const {
    if (!impl_)
        return {};
    const RECT& view = impl_->opened.owner.view;
    // The size is derived from the view RECT; for example, {0, 0, 640, 480} gives 640 x 480.
    return {view.right - view.left, view.bottom - view.top};
}

std::vector<Layer> Template::layers() const {
    std::vector<Layer> layers;
    if (!impl_)
        return layers;
    // One Layer is produced per project layer in the project's order, and each item's rect is
    // copied as left, top, right, bottom.
    for (const auto& layer : impl_->opened.project.layers) {
        Layer& out = layers.emplace_back();
        for (const auto& item : layer->items) {
            const RECT& r = item->rect;
            out.items.push_back(Item{item->num_id, item->type, Rect{r.left, r.top, r.right, r.bottom},
                                     item->angle, item->image_file, item->text});
        }
    }
    return layers;
}

int Template::active_layer() const {
    // -1 stands for no open template.
    return impl_ ? impl_->opened.project.active_layer : -1;
}

Status Template::SetActiveLayer(int index) {
    if (!impl_)
        return NotOpen();
    CProject& project = impl_->opened.project;
    // The index must lie in 0..count-1. For example, with 3 layers an index of 3 is refused, and
    // the message gives the count.
    if (index < 0 || index >= project.GetLayerCount())
        return Status{"layer " + std::to_string(index) + ": the template has " +
                      std::to_string(project.GetLayerCount()) + " layers"};
    project.SetActiveLayer(index);
    return {};
}

Status Template::PlacePhotos(const std::vector<std::string>& photos) {
    if (!impl_)
        return NotOpen();
    std::string error;
    if (!::PlacePhotos(impl_->opened.project, photos, error))
        return Failure(std::move(error));
    return {};
}

Status Template::Export(const std::string& file, Size size, int dpi) const {
    if (!impl_)
        return NotOpen();
    // Zero width, height or resolution pass through to SaveImage; only negative values are refused
    // here.
    if (size.width < 0 || size.height < 0)
        return Status{file + ": the size may not be negative"};
    if (dpi < 0)
        return Status{file + ": the resolution may not be negative"};
    CProject& project = impl_->opened.project;
    // A project without a current layer is refused before any image is written.
    if (!project.CurrentLayer())
        return Status{file + ": the template has no layer to export"};
    ExportContext context;
    context.dpi = dpi;
    std::string error;
    if (!project.SaveImage(file, size.width, size.height, context, &error))
        return Failure(std::move(error));
    return {};
}

Status Template::Save(const std::string& file) const {
    if (!impl_)
        return NotOpen();
    std::string error;
    if (!impl_->opened.project.SaveIniFile(file, &error))
        return Failure(std::move(error));
    return {};
}

Status Template::SaveAll(const std::string& file) const {
    if (!impl_)
        return NotOpen();
    std::string error;
    if (!impl_->opened.project.SaveAll(file, &error))
        return Failure(std::move(error));
    return {};
}

}  // namespace dez
