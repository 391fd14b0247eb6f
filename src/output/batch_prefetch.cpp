/*
 * Plans the picture decodes that drawing each group will request, then serves them across threads.
 * A run builds one BatchPhotoPrefetch from the per-group plans. Workers call Decode and
 * DecodeBorder, while exporting projects call Take and Border through PictureSupply. One mutex
 * guards all entries, decoding runs outside it, and the condition variable wakes takers waiting on
 * a started entry.
 */
#include "output/batch_prefetch.h"

#include "files/picture_paths.h"
#include "gfx/bitmap.h"
#include "gfx/face_detection.h"
#include "output/batch_formats.h"
#include "output/export_size.h"

namespace {

// An out-of-range format index, or a format without an image extension, draws no results.
bool DrawsResults(const BatchSettings& settings) {
    return settings.format >= 0 && settings.format < std::int32_t(kBatchFormats.size()) &&
           kBatchFormats[std::size_t(settings.format)].image_ext;
}

}  // namespace

std::string PlanBorderDecode(const CProject& project, const BatchSettings& settings) {
    const CLayer* layer = project.active_layer >= 0 ? project.CurrentLayer() : nullptr;
    if (!layer || !layer->frame || layer->frame_type != kPictureBorder || layer->img_file.empty() ||
        !DrawsResults(settings))
        return {};
    return ResolvePicturePath(layer->img_file, project.owner.AppFolder(), project.project_file);
}

std::vector<PhotoDecode> PlanPhotoDecodes(const CProject& project,
                                          const std::vector<std::string>& photos,
                                          const BatchGroup& group, const BatchSettings& settings) {
    std::vector<PhotoDecode> decodes;
    const CLayer* layer = project.CurrentLayer();
    if (!layer || project.mode != kUseMode || !DrawsResults(settings) || settings.per_group <= 0)
        return decodes;
    const ExportSizeResult out = ChooseExportSize(0, 0, project.width, project.height);
    const RECT view = project.owner.ClientRect();
    if (!out.size || view.Width() <= 0 || view.Height() <= 0)
        return decodes;
    std::size_t k = 0;
    for (const auto& item : layer->items) {
        if (item->type != kPhoto)
            continue;
        // k counts photo placeholders only. The modulo wraps extra placeholders back onto the
        // group's photos: with per_group 2, the third placeholder takes photo first + 0 again.
        const std::size_t index = group.first + k++ % std::size_t(settings.per_group);
        // In a short last group, placeholders that point past the list get no decode.
        if (index >= photos.size())
            continue;
        // Placing a group resets the shown rectangle to the placeholder's; the export maps it
        // onto the output.
        const RECT shown = ScaleToOutput(item->rect, view, out.size->width, out.size->height);
        decodes.push_back(
            {ResolvePicturePath(photos[index], project.owner.AppFolder(), project.project_file),
             {shown.Width(), shown.Height(), item->angle2},
             project.fit_faces && item->angle2 == 0});
    }
    return decodes;
}

// entries_ and forgotten_ are sized from plan_ rather than the moved-from plan. This works because
// plan_ is declared first and is already filled.
BatchPhotoPrefetch::BatchPhotoPrefetch(std::vector<std::vector<PhotoDecode>> plan,
                                       std::string border)
    : plan_(std::move(plan)),
      entries_(plan_.size()),
      forgotten_(plan_.size(), false),
      border_path_(std::move(border)) {
    for (std::size_t g = 0; g < plan_.size(); ++g)
        entries_[g].resize(plan_[g].size());
}

void BatchPhotoPrefetch::Decode(std::size_t group, std::size_t index) {
    {
        const std::lock_guard lock(mutex_);
        if (forgotten_[group])
            return;
        // The entry is marked started under the lock before decoding. A Take arriving meanwhile
        // then waits for it instead of decoding the file itself.
        entries_[group][index].started = true;
        live_.insert(group);
    }
    // Loading and face search run without the lock, so several workers can decode at once.
    const PhotoDecode& decode = plan_[group][index];
    std::unique_ptr<Bitmap> picture = LoadPictureFile(decode.path, decode.shown);
    std::optional<std::vector<FaceBox>> faces;
    if (picture && decode.find_faces)
        faces = FindFaces(*picture);
    const std::lock_guard lock(mutex_);
    Entry& entry = entries_[group][index];
    // A group forgotten during the decode keeps nothing. done is still set, so a Take waiting on
    // this entry wakes.
    if (!forgotten_[group]) {
        entry.picture = std::move(picture);
        entry.faces = std::move(faces);
    }
    entry.done = true;
    decoded_.notify_all();
}

SuppliedPicture BatchPhotoPrefetch::Take(const std::string& path, std::int32_t width,
                                         std::int32_t height, std::int32_t angle) {
    std::unique_lock lock(mutex_);
    for (const std::size_t group : live_) {
        for (std::size_t i = 0; i < plan_[group].size(); ++i) {
            const PhotoDecode& decode = plan_[group][i];
            Entry& entry = entries_[group][i];
            // A match needs path, width, height and angle to be equal, so a request 31 wide misses
            // a decode 32 wide.
            if (!entry.started || entry.taken || decode.path != path ||
                decode.shown.width != width || decode.shown.height != height ||
                decode.shown.angle != angle)
                continue;
            // The entry is marked taken before waiting, so two requests for identical decodes each
            // get their own entry.
            entry.taken = true;
            decoded_.wait(lock, [&] { return entry.done; });
            return {std::move(entry.picture), std::move(entry.faces)};
        }
    }
    return {};
}

void BatchPhotoPrefetch::Forget(std::size_t group) {
    const std::lock_guard lock(mutex_);
    forgotten_[group] = true;
    live_.erase(group);
    // Pictures are freed now; decodes still running for the group see forgotten_ and store
    // nothing.
    for (Entry& entry : entries_[group]) {
        entry.picture.reset();
        entry.faces.reset();
    }
}

void BatchPhotoPrefetch::DecodeBorder() {
    {
        const std::lock_guard lock(mutex_);
        // Set before loading, so Border waits instead of returning null.
        border_.started = true;
    }
    std::unique_ptr<ImageObject> picture = LoadPictureFile(border_path_);
    const std::lock_guard lock(mutex_);
    border_.picture = std::move(picture);
    border_.done = true;
    decoded_.notify_all();
}

std::unique_ptr<ImageObject> BatchPhotoPrefetch::Border(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (path != border_path_ || !border_.started)
        return nullptr;
    decoded_.wait(lock, [&] { return border_.done; });
    const Bitmap* picture = AsBitmap(border_.picture.get());
    // The decode stays here and each caller gets a copy sharing its pixels. A failed load, or a
    // picture that is not a Bitmap, gives null.
    return picture ? picture->SharedCopy() : nullptr;
}
