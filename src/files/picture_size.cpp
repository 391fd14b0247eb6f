/*
 * Decides how large a picture is decoded and when a decoded picture must be decoded again.
 * PictureShownSize bounds an item's size by the surface that SurfaceSide measures, and
 * PictureServes tests a decoded picture against a shown size. PictureToDraw keeps the held picture
 * while it serves. Otherwise it decodes a sharper one through LoadShownPicture, which loads and
 * then turns, and stores it in the view's slot or, while exporting, in a separate export slot.
 */
#include "files/picture_size.h"

#include <algorithm>

#include "files/picture_cache.h"
#include "gfx/bitmap.h"
#include "gfx/rotation.h"
#include "model/project.h"

namespace {

// A picture decoded this few pixels smaller than it is shown is not decoded again.
constexpr std::int32_t kServeMargin = 2;

// While exporting, the export bitmap's longer side; otherwise the largest of the owner's
// LargestViewSide and the client rectangle's width and height.
std::int32_t SurfaceSide(const CProject& project) {
    if (project.exporting)
        return std::max(project.exporting->width, project.exporting->height);
    const RECT view = project.owner.ClientRect();
    return std::max({project.owner.LargestViewSide(), view.Width(), view.Height()});
}

}  // namespace

ShownSize PictureShownSize(const CProject& project, std::int32_t width, std::int32_t height,
                           std::int32_t angle) {
    // Without a surface yet, the item's size alone; an item without area shows nothing, and the
    // smallest decode serves it.
    const std::int64_t side = SurfaceSide(project);
    // A side of 0 or less means there is no surface yet, so only Bitmap::kMaxSide bounds the size;
    // the product is taken in 64 bits. Example: a 600 x 400 view with a largest side of 600 caps
    // at 1200, so a 2000 x 300 item is shown at 1200 x 300.
    const std::int64_t most = side > 0 ? side * kSurfaceSideFactor : Bitmap::kMaxSide;
    const auto cap = std::int32_t(std::min<std::int64_t>(most, Bitmap::kMaxSide));
    return {std::clamp(width, 1, cap), std::clamp(height, 1, cap), angle, true};
}

DecodeNeed UnturnedSizeFor(const ShownSize& shown) {
    if (shown.width <= 0 || shown.height <= 0)
        return {};
    if (shown.angle % 90 != 0) {
        const std::int32_t longer =
            std::int32_t(std::min<std::int64_t>(2 * std::int64_t(std::max(shown.width, shown.height)), Bitmap::kMaxSide));
        return {longer, longer, false};
    }
    // -90 / 90 is -1, an odd count, so 300 x 200 at -90 or at 270 decodes as 200 x 300; at 45
    // degrees it needs 600 x 600.
    if ((shown.angle / 90) % 2 != 0)
        return {shown.height, shown.width, shown.stretch};
    return {shown.width, shown.height, shown.stretch};
}

bool PictureServes(const Bitmap& picture, const ShownSize& shown) {
    const bool reduced =
        picture.SourceWidth() != picture.Width() || picture.SourceHeight() != picture.Height();
    if (!reduced)
        return true;
    // Example: a 2000 x 1500 file decoded at 400 x 300 serves 402 x 300 but not 403 x 300.
    return shown.width > 0 && shown.height > 0 && shown.width <= picture.Width() + kServeMargin &&
           shown.height <= picture.Height() + kServeMargin;
}

void TurnPicture(Bitmap* picture, std::int32_t angle) {
    if (picture && angle != 0 && angle != 360)
        RotatePicture(*picture, angle);
}

std::unique_ptr<Bitmap> LoadUnturnedPicture(const std::string& path, const ShownSize& shown,
                                            bool shared, std::string* error) {
    return shared ? LoadSharedPicture(path, shown, error) : LoadPictureFile(path, shown, error);
}

std::unique_ptr<Bitmap> LoadShownPicture(const std::string& path, const ShownSize& shown,
                                         bool shared) {
    std::unique_ptr<Bitmap> picture = LoadUnturnedPicture(path, shown, shared);
    TurnPicture(picture.get(), shown.angle);
    return picture;
}

const Bitmap* PictureToDraw(const CProject& project, std::unique_ptr<ImageObject>& held,
                            const std::string& path, const ShownSize& shown, bool shared,
                            std::unique_ptr<Bitmap>& for_export) {
    const Bitmap* picture = AsBitmap(held.get());
    if (!picture || PictureServes(*picture, shown))
        return picture;
    // An item growing in the view (being resized) keeps the picture's proportions, so that it
    // is decoded again only each time it doubles.
    ShownSize wanted = shown;
    wanted.stretch = shown.stretch && project.exporting;
    std::unique_ptr<Bitmap> sharper = LoadShownPicture(path, wanted, shared);
    // A failed decode keeps drawing the old picture.
    if (!sharper)
        return picture;
    if (project.exporting) {
        for_export = std::move(sharper);
        return for_export.get();
    }
    // Moving into held frees the old picture, so the result is read back from held.
    held = std::move(sharper);
    return AsBitmap(held.get());
}
