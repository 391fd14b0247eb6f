// Bringing an item's pictures and display buffers up to date before it is drawn.
#include <filesystem>
#include <optional>

#include "files/file_io.h"
#include "files/picture_buffers.h"
#include "files/picture_loading.h"
#include "files/picture_paths.h"
#include "files/picture_size.h"
#include "gfx/face_detection.h"
#include "model/project.h"

namespace {

bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool TakesPictures(const CItem& item) {
    return item.type == kPicture || item.type == kPhoto || item.type == kEffect ||
           item.type == kSticker;
}

// Photos in use mode turn by `angle2`, everything else by `angle`.
std::int32_t PictureAngle(const CProject& project, const CItem& item) {
    return item.type == kPhoto && project.mode == kUseMode ? item.angle2 : item.angle;
}

// Photos are decoded at the size of rect2, everything else at the size of rect. A picture
// whose rectangle follows its proportions keeps them when decoded.
ShownSize ShownSizeOf(const CProject& project, const CItem& item, std::int32_t angle) {
    if (item.type == kPhoto)
        return {item.rect2.Width(), item.rect2.Height(), angle};
    ShownSize shown = PictureShownSize(project, item.rect.Width(), item.rect.Height(), angle);
    shown.stretch = !item.size_to_picture;
    return shown;
}

ShownSize MaskShownSize(const CProject& project, const CItem& item) {
    return PictureShownSize(project, item.rect.Width(), item.rect.Height(), item.angle);
}

// The size of `r` fitted to the item's picture as the file holds it, turned (FitToPicture).
// Unchanged without a picture or for a picture that does not set its item's proportions.
TurnedSize FitToFullPicture(const CItem& item, const RECT& r, std::int32_t angle) {
    if (!item.picture || !(item.size_to_picture || item.type == kPhoto))
        return {r.Width(), r.Height()};
    return FitToPicture(r.Width(), r.Height(),
                        TurnedPictureSize(item.orig_width, item.orig_height, angle));
}

// With face-aware placement, a photo that still fills its placeholder as it was put there is
// scaled to cover it and moved around the faces found in the (reduced) decoded picture.
// False when the placement is off or no face is found: the usual fit applies then.
// `searched`: the faces a picture supply found in the picture ahead of drawing.
bool PlaceAroundFoundFaces(const CProject& project, CItem& item,
                           const std::optional<std::vector<FaceBox>>& searched) {
    const Bitmap* picture = AsBitmap(item.picture.get());
    if (!project.fit_faces || !picture || item.rect2 != item.rect)
        return false;
    const std::optional<RECT> placed = PlaceAroundFaces(
        item.rect, picture->Width(), picture->Height(), searched ? *searched : FindFaces(*picture));
    if (!placed)
        return false;
    item.rect2 = *placed;
    return true;
}

// The picture decoded ahead of drawing by the supply of the export being drawn, if any.
SuppliedPicture TakeSuppliedPicture(const CProject& project, const std::string& path,
                                    const ShownSize& shown) {
    PictureSupply* supply = project.exporting ? project.exporting->context.pictures : nullptr;
    if (!supply)
        return {};
    SuppliedPicture supplied = supply->Take(path, shown.width, shown.height, shown.angle);
    if (!AsBitmap(supplied.picture.get()))
        return {};
    return supplied;
}

}  // namespace

void CProject::LoadItemPicture(CItem& item, std::string* error) {
    const std::int32_t angle = PictureAngle(*this, item);
    const ShownSize shown = ShownSizeOf(*this, item, angle);
    SuppliedPicture supplied = TakeSuppliedPicture(*this, item.image_file, shown);
    std::unique_ptr<Bitmap> picture(AsBitmap(supplied.picture.release()));
    if (!picture)
        picture = LoadUnturnedPicture(item.image_file, shown, item.type != kPhoto, error);
    item.orig_width = picture ? picture->SourceWidth() : 0;
    item.orig_height = picture ? picture->SourceHeight() : 0;
    TurnPicture(picture.get(), angle);
    item.picture = std::move(picture);
    // A file that cannot be decoded reports no size: the host would shrink the card to nothing.
    if (item.fit_canvas_to_picture && item.picture) {
        owner.FireSizeChanged(item.orig_width, item.orig_height);
        item.fit_canvas_to_picture = false;
    }
    if (item.type == kPhoto) {
        if (!PlaceAroundFoundFaces(*this, item, supplied.faces)) {
            const TurnedSize fitted = FitToFullPicture(item, item.rect2, angle);
            item.rect2.right = item.rect2.left + fitted.width;
            item.rect2.bottom = item.rect2.top + fitted.height;
        }
        if (PhotoCount() == 1 && fit_photo)
            owner.FireSizeChanged(item.orig_width, item.orig_height);
    } else if (item.size_to_picture) {
        const TurnedSize fitted = FitToFullPicture(item, item.rect, angle);
        item.rect.right = item.rect.left + fitted.width;
        item.rect.bottom = item.rect.top + fitted.height;
    }
}

void CProject::LoadItemPictures(CItem& item) {
    if (!TakesPictures(item))
        return;
    const std::string app = owner.AppFolder();
    const std::string stored = item.image_file;
    if (!item.image_file.empty())
        item.image_file = ResolvePicturePath(item.image_file, app, project_file);
    if (!item.mask_file.empty())
        item.mask_file = ResolvePicturePath(item.mask_file, app, project_file);

    if (item.reload_picture) {
        item.picture.reset();
        const bool placeholder_in_design = mode == kDesignMode && item.type == kPhoto;
        std::string reason;
        if (IsExistingFile(item.image_file) && !placeholder_in_design)
            LoadItemPicture(item, &reason);
        else if (!stored.empty())
            reason = "cannot read " + stored + ": " + WhyNotARegularFile(stored);
        // A placed photo that cannot be shown leaves its placeholder empty: that is told.
        if (item.type == kPhoto && mode == kUseMode && !stored.empty() && !item.picture)
            failed_photos.push_back({stored, reason});
    }
    if (item.reload_picture || item.rerender) {
        item.rerender = true;
        std::unique_ptr<Bitmap> for_export;
        const ShownSize shown = ShownSizeOf(*this, item, PictureAngle(*this, item));
        RebuildPictureBuffer(*this, item,
                             PictureToDraw(*this, item.picture, item.image_file, shown,
                                           item.type != kPhoto, for_export));
    }
    if (item.reload_mask) {
        item.mask = IsExistingFile(item.mask_file)
                        ? LoadShownPicture(item.mask_file, MaskShownSize(*this, item), true)
                        : nullptr;
    }
    if ((item.reload_mask || item.rerender) && item.type != kSticker) {
        std::unique_ptr<Bitmap> for_export;
        RebuildMaskBuffer(item, PictureToDraw(*this, item.mask, item.mask_file,
                                              MaskShownSize(*this, item), true, for_export));
    }
}
