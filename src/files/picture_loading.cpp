/*
 * Turns picture files into bytes the decoder can take, unscrambling names ending in ".spt" with
 * the current file key. It then either decodes them toward a shown size or reads only their header
 * size; both paths go through ReadPictureBytes and stop on its empty result. It also computes the
 * bounding box of a turned picture and fits a rectangle to a picture's proportions.
 */
#include "files/picture_loading.h"

#include <algorithm>
#include <cmath>

#include "files/file_io.h"
#include "files/file_key.h"
#include "files/picture_size.h"
#include "files/scrambled_container.h"
#include "gfx/image_codec.h"
#include "gfx/rotation.h"

namespace {

bool IsTemplatePictureName(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".spt") == 0;
}

// A plain ".spt" (as an export writes it) is kept in container form once it has been read.
void PutInContainerForm(const std::string& path, const std::string& plain, const std::string& key) {
    std::string scrambled;
    if (ScrambleBytes(plain, key, scrambled) == ContainerStatus::kConverted)
        WriteFileAtomically(path, scrambled);
}

}  // namespace

std::string ReadPictureBytes(const std::string& path, std::string* error) {
    std::string bytes;
    if (!ReadFileBytes(path, kMaxPictureFileSize, bytes, error))
        return {};
    // The empty bytes still go on, and callers treat empty as failure.
    if (bytes.empty() && error)
        *error = "cannot read " + path + ": the file is empty";
    if (!IsTemplatePictureName(path))
        return bytes;
    const std::optional<std::string> key = CurrentFileKey();
    if (!key)
        return bytes;  // left scrambled: the decoder fails on it, as with another key
    std::string plain;
    switch (UnscrambleBytes(bytes, *key, plain)) {
        case ContainerStatus::kConverted:
            return plain;
        // The file was plain: it is scrambled on disk, and the plain bytes it held are returned.
        case ContainerStatus::kAlreadyInForm:
            PutInContainerForm(path, bytes, *key);
            return bytes;
        // Any other status leaves the bytes as read, so the decoder fails on them.
        default:
            return bytes;
    }
}

std::unique_ptr<Bitmap> LoadPictureFile(const std::string& path, const ShownSize& shown,
                                        std::string* error) {
    const std::string bytes = ReadPictureBytes(path, error);
    if (bytes.empty())
        return nullptr;
    // The shown size is turned back to the unturned size the decoder must cover.
    const DecodeNeed need = UnturnedSizeFor(shown);
    const DecodeOptions options{need.width, need.height, need.stretch};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::string why;
    std::unique_ptr<Bitmap> picture = DecodeImageBytes({data, bytes.size()}, options, &why);
    if (!picture && error)
        *error = "cannot decode " + path + ": " + why;
    return picture;
}

std::optional<ImageSize> ReadPictureSize(const std::string& path, std::string* error) {
    const std::string bytes = ReadPictureBytes(path, error);
    if (bytes.empty())
        return std::nullopt;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::string why;
    const std::optional<ImageSize> size = ReadImageSize({data, bytes.size()}, &why);
    if (!size && error)
        *error = "cannot decode " + path + ": " + why;
    return size;
}

TurnedSize TurnedPictureSize(std::int32_t width, std::int32_t height, std::int32_t angle) {
    // q counts whole quarter turns and a keeps the rest with the angle's sign, since integer
    // division truncates: -135 gives q = -1 and a = -45.
    const std::int32_t q = angle / 90;
    const std::int32_t a = angle - 90 * q;
    // An odd number of quarter turns swaps the sides.
    const double w = q % 2 != 0 ? height : width;
    const double h = q % 2 != 0 ? width : height;
    if (a == 0)
        return {std::int32_t(w), std::int32_t(h)};
    const double theta = std::abs(a) * kPictureDegreesToRadians;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    // For 100 x 100 at 45 degrees, both sides are trunc(70.7 + 70.7) = 141.
    return {std::int32_t(h * s + w * c), std::int32_t(w * s + h * c)};
}

TurnedSize FitToPicture(std::int32_t width, std::int32_t height, TurnedSize picture) {
    const TurnedSize unchanged{width, height};
    if (width == 0 || height == 0 || picture.width <= 0 || picture.height <= 0)
        return unchanged;
    const double ratio = double(picture.width) / double(picture.height);
    const auto side = [](double value) {
        return std::int32_t(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
    };
    // Truncated quotients decide: a 3000 x 2000 picture in 300 x 300 gives 6 < 10, so the height
    // is kept and the width becomes 450.
    if (picture.height / std::int64_t(height) >= picture.width / std::int64_t(width))
        return {width, side(width / ratio)};
    return {side(height * ratio), height};
}
