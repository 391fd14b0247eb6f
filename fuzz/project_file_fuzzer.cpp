// Fuzz target for everything that reads a project file: the container, the GB18030 text, the
// ini profile and the project reader, followed by the writer on whatever was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/file_key.h"
#include "files/project_codec.h"
#include "files/project_profile.h"
#include "model/headless_owner.h"

namespace {

// Unscrambling what scrambling gives must give the input back.
void CheckContainerRoundTrip(std::string_view plain) {
    std::string scrambled, back;
    if (ScrambleBytes(plain, kDefaultFileKey, scrambled) != ContainerStatus::kConverted)
        return;
    if (UnscrambleBytes(scrambled, kDefaultFileKey, back) != ContainerStatus::kConverted ||
        back != plain)
        std::abort();
}

void ReadAndWrite(const IniProfile& profile, std::int32_t mode, RECT view) {
    HeadlessOwner owner;
    owner.view = view;
    CProject project(owner);
    project.mode = mode;
    ProfileToProject(project, profile, mode);
    const IniProfile written = ProjectToProfile(project);
    CProject again(owner);
    again.mode = mode;
    ProfileToProject(again, IniProfile::Parse(written.Serialize()), mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string plain;
    if (UnscrambleBytes(bytes, kDefaultFileKey, plain) == ContainerStatus::kConverted)
        CheckContainerRoundTrip(plain);
    else
        CheckContainerRoundTrip(bytes);

    const DecodedProjectFile decoded = DecodeProjectFile(bytes, kDefaultFileKey);
    // The first byte picks the mode and whether the view has an area.
    const std::uint8_t pick = size > 0 ? data[0] : 0;
    const RECT view = (pick & 2) ? RECT{0, 0, 0, 0} : RECT{0, 0, 640, 480};
    ReadAndWrite(decoded.profile, pick & 1, view);
    return 0;
}
