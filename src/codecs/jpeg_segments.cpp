#include "codecs/jpeg_segments.h"

namespace {

constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

JpegWalk WalkJpegSegments(
    std::span<const std::uint8_t> bytes,
    const std::function<void(std::uint8_t marker, std::span<const std::uint8_t> body)>& visit) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return {};
    const std::size_t size = bytes.size();
    std::size_t at = 2;
    for (;;) {
        // As libjpeg finds the next marker: anything up to a 0xFF is skipped, then any run of
        // 0xFF; a 0xFF followed by 0 is not a marker and is skipped too.
        while (at < size && bytes[at] != 0xFF)
            ++at;
        while (at < size && bytes[at] == 0xFF)
            ++at;
        if (at >= size)
            return {JpegWalkEnd::kCutShort};
        const std::uint8_t marker = bytes[at++];
        if (marker == 0 || StandsAlone(marker))
            continue;
        if (marker == kEndOfImage)
            return {JpegWalkEnd::kEndOfImage};
        if (size - at < 2)
            return {JpegWalkEnd::kCutShort};
        const std::size_t length = std::size_t(bytes[at]) << 8 | bytes[at + 1];
        if (length < 2)
            return {JpegWalkEnd::kDamaged};
        if (length > size - at)
            return {JpegWalkEnd::kCutShort};
        visit(marker, bytes.subspan(at + 2, length - 2));
        at += length;
        if (marker == kStartOfScan)
            return {JpegWalkEnd::kImageData, at};
    }
}
