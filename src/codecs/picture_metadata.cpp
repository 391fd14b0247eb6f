/*
 * Reads a picture's orientation and ICC profile, and for JPEG whether it is CMYK and
 * Adobe-inverted, straight from the file bytes without decoding any pixels. ReadPictureMetadata
 * picks a reader by the file's signature. The JPEG reader takes segments from WalkJpegSegments,
 * and the PNG and WebP readers walk their own chunks. Exif blocks found in any of these go through
 * ExifBlockOrientation to TiffReader, which reads only the first directory; a TIFF file itself is
 * read the same way with the ICC tag wanted. Fields nothing sets keep PictureMetadata's defaults.
 */
#include "codecs/picture_metadata.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "codecs/jpeg_segments.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// An inflated profile larger than this is taken as hostile and ignored.
constexpr std::size_t kMaxProfileSize = std::size_t(16) << 20;

bool StartsWith(Bytes bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// Reads n bytes (at most 4) from `at` onwards with no bounds check, so callers must keep at + n
// within the span; bytes 00 2A give 42.
std::uint32_t BigEndian(Bytes b, std::size_t at, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = (v << 8) | b[at + i];
    return v;
}

// Same as BigEndian with the last byte most significant: 2A 00 give 42.
std::uint32_t LittleEndian(Bytes b, std::size_t at, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = n; i-- > 0;)
        v = (v << 8) | b[at + i];
    return v;
}

// The bytes of one value of a TIFF field type: 1 for bytes, text and undefined data, 2 for
// shorts, 4 for longs and floats, 8 for rationals and doubles.
std::size_t UnitOf(std::uint32_t type) {
    // Unknown types count as one byte a value, so their size is simply their count.
    switch (type) {
        case 3:
        case 8:
            return 2;
        case 4:
        case 9:
        case 11:
            return 4;
        case 5:
        case 10:
        case 12:
            return 8;
        default:
            return 1;
    }
}

// An integer field type: byte, short or long, signed or not.
bool IsInteger(std::uint32_t type) {
    return type == 1 || type == 3 || type == 4 || type == 6 || type == 8 || type == 9;
}

// The first directory of a TIFF structure: the orientation and the ICC profile tags.
class TiffReader {
public:
    explicit TiffReader(Bytes tiff) : b_(tiff) {}

    // Calls visit(tag, type, count, value_offset) for each entry of the first directory,
    // where value_offset is where the value lies (inline or out of line).
    template <typename Visit>
    bool VisitFirstDirectory(Visit visit) const {
        // The 8-byte header holds the byte order, the number 42 and the offset of the first
        // directory.
        if (b_.size() < 8)
            return false;
        // little_ is mutable because the byte order is learnt here, inside a const method; any
        // Read before this call assumes little-endian.
        if (StartsWith(b_, "II"))
            little_ = true;
        else if (StartsWith(b_, "MM"))
            little_ = false;
        else
            return false;
        if (Read(2, 2) != 42)
            return false;
        const std::size_t ifd = Read(4, 4);
        // There must be room for the two-byte entry count at the directory offset.
        if (ifd > b_.size() || b_.size() - ifd < 2)
            return false;
        const std::size_t entries = Read(ifd, 2);
        for (std::size_t i = 0; i < entries; ++i) {
            // Each entry is 12 bytes: tag (2), type (2), count (4), then the value or its offset
            // (4).
            const std::size_t at = ifd + 2 + 12 * i;
            // A directory cut short stops at its last whole entry; entries before it have already
            // been visited.
            if (at + 12 > b_.size())
                break;
            const std::uint32_t count = Read(at + 4, 4);
            const std::uint32_t type = Read(at + 2, 2);
            // Computed in 64 bits so that a count near 2^32 times 8 cannot wrap; a value of up to
            // 4 bytes, such as one short, sits inline at at + 8.
            const std::uint64_t size = std::uint64_t(count) * UnitOf(type);
            const std::size_t value = size <= 4 ? at + 8 : Read(at + 8, 4);
            // Entries whose value runs out of bounds are skipped rather than ending the walk, so
            // visit only ever sees size bytes that lie in range.
            if (value > b_.size() || b_.size() - value < size)
                continue;
            visit(Read(at, 2), type, count, value);
        }
        return true;
    }

    std::uint32_t Read(std::size_t at, std::size_t n) const {
        return little_ ? LittleEndian(b_, at, n) : BigEndian(b_, at, n);
    }
    Bytes Slice(std::size_t at, std::size_t n) const { return b_.subspan(at, n); }

private:
    Bytes b_;
    mutable bool little_ = true;
};

constexpr std::uint32_t kOrientationTag = 0x0112;
constexpr std::uint32_t kIccTag = 0x8773;

std::int32_t ValidOrientation(std::uint32_t value) {
    return value >= 1 && value <= 8 ? std::int32_t(value) : 1;
}

void ReadTiffTags(Bytes tiff, PictureMetadata& meta, bool want_icc) {
    const TiffReader reader(tiff);
    // Reads UnitOf(type) bytes for the orientation: 2 for a short, 4 for a long, 1 for a byte. The
    // bounds check above guarantees those bytes exist because count is at least 1.
    reader.VisitFirstDirectory([&](std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                                   std::size_t value) {
        // Some cameras and editors store the orientation as a long rather than a short.
        if (tag == kOrientationTag && IsInteger(type) && count >= 1)
            meta.orientation = ValidOrientation(reader.Read(value, UnitOf(type)));
        else if (want_icc && tag == kIccTag && (type == 7 || type == 1) && count > 0) {
            const Bytes icc = reader.Slice(value, count);
            meta.icc_profile.assign(icc.begin(), icc.end());
        }
    });
}

Bytes WithoutExifPrefix(Bytes exif) {
    static constexpr std::string_view kPrefix{"Exif\0\0", 6};
    return StartsWith(exif, kPrefix) ? exif.subspan(6) : exif;
}

// Inflates a zlib stream, giving up beyond kMaxProfileSize.
std::optional<std::vector<std::uint8_t>> Inflate(Bytes in) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(std::min<std::size_t>(in.size(), 0xFFFFFFFFu));
    int status = Z_OK;
    // Grows the output 64 KiB per round up to the cap; a 100 KiB profile takes two rounds, the
    // buffer growing to 128 KiB and then trimmed to 100 KiB. Reaching the cap ends with
    // Z_BUF_ERROR and no result.
    while (status == Z_OK) {
        if (out.size() >= kMaxProfileSize) {
            status = Z_BUF_ERROR;
            break;
        }
        const std::size_t done = out.size();
        out.resize(std::min(kMaxProfileSize, done + 65536));
        z.next_out = out.data() + done;
        z.avail_out = uInt(out.size() - done);
        status = inflate(&z, Z_NO_FLUSH);
        // Trims off the unwritten tail, so out.size() is always the amount inflated so far.
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    // A stream that is truncated, damaged or over the cap yields no profile.
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

void ReadJpeg(Bytes b, PictureMetadata& meta) {
    static constexpr std::string_view kExif{"Exif\0\0", 6};
    static constexpr std::string_view kIcc{"ICC_PROFILE\0", 12};
    // Only the first Exif APP1 segment sets the orientation.
    bool exif_seen = false;
    std::map<std::uint8_t, Bytes> icc_parts;
    std::uint8_t icc_count = 0;
    WalkJpegSegments(b, [&](std::uint8_t marker, Bytes body) {
        if (marker == 0xE1 && !exif_seen && StartsWith(body, kExif)) {
            exif_seen = true;
            meta.orientation = ExifBlockOrientation(body);
        } else if (marker == 0xE2 && StartsWith(body, kIcc) && body.size() >= 14) {
            icc_count = body[13];
            icc_parts.emplace(body[12], body.subspan(14));
        } else if (marker == 0xEE && StartsWith(body, "Adobe")) {
            meta.inverted_cmyk = true;
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                   marker != 0xCC && body.size() >= 6) {
            meta.cmyk_jpeg = body[5] == 4;
        }
    });
    // The profile counts only when every part from 1 to the count is there.
    if (icc_count > 0 && icc_parts.size() == icc_count && icc_parts.begin()->first == 1 &&
        icc_parts.rbegin()->first == icc_count) {
        for (const auto& [sequence, part] : icc_parts)
            meta.icc_profile.insert(meta.icc_profile.end(), part.begin(), part.end());
    }
    // The Adobe flag counts only for a CMYK frame.
    if (!meta.cmyk_jpeg)
        meta.inverted_cmyk = false;
}

void ReadPng(Bytes b, PictureMetadata& meta) {
    std::size_t at = 8;
    // Each chunk is length (4), type (4), data, then CRC (4); the CRC is not checked.
    while (at + 12 <= b.size()) {
        const std::size_t length = BigEndian(b, at, 4);
        if (length > b.size() - at - 12)
            break;
        const Bytes type = b.subspan(at + 4, 4);
        const Bytes data = b.subspan(at + 8, length);
        if (StartsWith(type, "IEND"))
            break;
        if (StartsWith(type, "eXIf")) {
            meta.orientation = ExifBlockOrientation(data);
        } else if (StartsWith(type, "iCCP")) {
            // name (1 to 79 bytes), a zero, the compression method 0, the zlib stream
            const auto end = std::find(data.begin(), data.end(), std::uint8_t(0));
            const std::size_t name = std::size_t(end - data.begin());
            // With no zero, name equals data.size() and the check fails; the byte after the zero
            // must be compression method 0.
            if (name + 2 <= data.size() && data[name + 1] == 0) {
                if (auto icc = Inflate(data.subspan(name + 2)))
                    meta.icc_profile = std::move(*icc);
            }
        }
        at += 12 + length;
    }
}

void ReadWebp(Bytes b, PictureMetadata& meta) {
    // Skips the 12-byte RIFF header: "RIFF", the size, then "WEBP".
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::size_t length = LittleEndian(b, at + 4, 4);
        if (length > b.size() - at - 8)
            break;
        const Bytes type = b.subspan(at, 4);
        const Bytes data = b.subspan(at + 8, length);
        if (StartsWith(type, "EXIF"))
            meta.orientation = ExifBlockOrientation(data);
        else if (StartsWith(type, "ICCP"))
            meta.icc_profile.assign(data.begin(), data.end());
        // Chunks are padded to even length, so a 5-byte chunk advances 14 bytes.
        at += 8 + length + (length & 1);
    }
}

}  // namespace

// Gives the PictureMetadata default when the block has no valid orientation tag.
std::int32_t ExifBlockOrientation(std::span<const std::uint8_t> exif) {
    PictureMetadata meta;
    ReadTiffTags(WithoutExifPrefix(exif), meta, false);
    return meta.orientation;
}

PictureMetadata ReadPictureMetadata(std::span<const std::uint8_t> file) {
    PictureMetadata meta;
    // A JPEG is told by its first two bytes. TIFF by "II*" or "MM", and ReadTiffTags still checks
    // for 42 in the file's byte order.
    if (file.size() >= 4 && file[0] == 0xFF && file[1] == 0xD8)
        ReadJpeg(file, meta);
    else if (StartsWith(file, "\x89PNG\r\n\x1a\n"))
        ReadPng(file, meta);
    else if (file.size() >= 12 && StartsWith(file, "RIFF") && StartsWith(file.subspan(8), "WEBP"))
        ReadWebp(file, meta);
    else if (StartsWith(file, "II*") || StartsWith(file, "MM"))
        ReadTiffTags(file, meta, true);
    return meta;
}
