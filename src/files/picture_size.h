// The size at which pictures, stickers, masks and card borders are decoded: the size they are
// shown at, and never more than twice the largest side of what they are drawn on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "files/picture_loading.h"

class CProject;
class ImageObject;

// A picture is never decoded larger than this many times the largest side of the surface.
inline constexpr std::int32_t kSurfaceSideFactor = 2;

// The shown size of a picture stretched into width x height and turned by `angle` on the
// project's surface: the export bitmap while exporting, otherwise the view (the largest side
// it has had). Each side is at least 1 and at most kSurfaceSideFactor times the surface's
// largest side (or Bitmap::kMaxSide). The picture is stretched to that size.
ShownSize PictureShownSize(const CProject& project, std::int32_t width, std::int32_t height,
                           std::int32_t angle);

// The smallest size, not yet turned, that serves `shown` once turned: the shown size itself,
// its sides swapped by an odd number of quarter turns, or twice the longer shown side on both
// sides for any other angle (a picture turned by it needs sin + cos >= 1 times its shorter
// side to cover the shown size; twice that keeps the turn's smoothing as fine as a turn of the
// whole picture would). 0 x 0 for a shown size of 0 x 0 (the whole picture). `stretch` when
// the picture may be decoded at exactly that size: stretched, and turned by quarter turns.
struct DecodeNeed {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool stretch = false;
};
DecodeNeed UnturnedSizeFor(const ShownSize& shown);

// Whether `picture`, turned as it is drawn, has the pixels to be shown at `shown`: decoded at
// the file's size (nothing sharper exists), or at least as large as shown, within two pixels.
bool PictureServes(const Bitmap& picture, const ShownSize& shown);

// Turns a decoded picture clockwise by `angle` whole degrees in place; 0 and 360 leave it.
void TurnPicture(Bitmap* picture, std::int32_t angle);

// The picture of `path` decoded for `shown`, not yet turned: from the shared cache when
// `shared` (pictures, stickers, effects, masks, borders), otherwise decoded for this use alone
// (photos, which change with every group of a batch run). Nullptr, with the reason in `error`,
// when it cannot be decoded.
std::unique_ptr<Bitmap> LoadUnturnedPicture(const std::string& path, const ShownSize& shown,
                                            bool shared, std::string* error = nullptr);
// The same, turned by shown.angle.
std::unique_ptr<Bitmap> LoadShownPicture(const std::string& path, const ShownSize& shown,
                                         bool shared);

// The picture to build a display buffer from: `held` when it has the pixels for `shown`;
// otherwise the file decoded again for `shown` (the item shown larger, or an export at a
// higher resolution). The sharper picture takes the place of `held`, except while exporting:
// the export keeps it in `for_export`, for itself only, and the view keeps its smaller one.
// In the view it is decoded in its proportions, with room to grow.
// `held` stays when the file cannot be decoded again; nullptr without a held picture.
const Bitmap* PictureToDraw(const CProject& project, std::unique_ptr<ImageObject>& held,
                            const std::string& path, const ShownSize& shown, bool shared,
                            std::unique_ptr<Bitmap>& for_export);
