#include "files/project_codec.h"

#include "files/gb18030.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Control characters are single bytes in GB18030 and in UTF-8 alike, never part of a longer
// character, so the bytes can be looked at before decoding.
bool IsText(std::string_view plain) {
    for (const char c : plain)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

}  // namespace

DecodedProjectFile DecodeProjectFile(std::string_view bytes, std::string_view key) {
    DecodedProjectFile decoded;
    std::string plain;
    decoded.container = UnscrambleBytes(bytes, key, plain);
    if (decoded.container == ContainerStatus::kKeyRefused)
        return decoded;
    decoded.text = IsText(plain);
    decoded.ends_with_line_break = plain.empty() || plain.back() == '\n';
    const bool utf8 = std::string_view(plain).substr(0, kByteOrderMark.size()) == kByteOrderMark;
    decoded.profile =
        IniProfile::Parse(utf8 ? plain : Gb18030ToUtf8(plain), kMaxTemplateObjects + 1,
                          kMaxProjectEntries, decoded.within_limits);
    return decoded;
}

std::string EncodeProjectFile(const IniProfile& profile, std::string_view key) {
    std::string scrambled;
    ScrambleBytes(Utf8ToGb18030(profile.Serialize()), key, scrambled);
    return scrambled;
}
