/*
 * Converts between a project file's bytes and its parsed profile. Decoding unscrambles with the
 * file key and reads the text as UTF-8 after a byte-order mark, as GB18030 otherwise. It then
 * parses the text within the section and entry limits. Encoding runs the same steps backwards.
 * LoadProjectFile adds the key lookup, a size-bounded read and the error texts.
 */
#include "files/project_codec.h"

#include "files/file_io.h"
#include "files/file_key.h"
#include "files/gb18030.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

DecodedProjectFile DecodeProjectFile(std::string_view bytes, std::string_view key) {
    DecodedProjectFile decoded;
    std::string plain;
    decoded.container = UnscrambleBytes(bytes, key, plain);
    // Nothing is parsed then, so within_limits stays true and only container reports the failure.
    if (decoded.container == ContainerStatus::kKeyRefused)
        return decoded;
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

bool LoadProjectFile(const std::string& path, std::string& bytes, DecodedProjectFile& decoded,
                     std::string* error) {
    // Reset first so that a failed key lookup or read returns an empty result rather than one from
    // an earlier call.
    decoded = DecodedProjectFile();
    const std::optional<std::string> key = CurrentFileKey(error);
    if (!key || !ReadFileBytes(path, kMaxProjectFileSize, bytes, error))
        return false;
    decoded = DecodeProjectFile(bytes, *key);
    if (!decoded.within_limits) {
        if (error)
            *error = path + " holds more than a template may: at most " +
                     std::to_string(kMaxTemplateObjects) +
                     " items, layers and groups together, and " +
                     std::to_string(kMaxProjectEntries) + " entries";
        // The partial profile is dropped, so a caller never receives an incomplete template.
        decoded = DecodedProjectFile();
        return false;
    }
    if (decoded.container != ContainerStatus::kKeyRefused)
        return true;
    if (error)
        *error = bytes.size() < kContainerHeadSize ? path + " has an incomplete container head"
                                                   : path + " is scrambled with another file key";
    return false;
}
