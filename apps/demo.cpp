// The headless demonstration: opens the bundled sample template and exports it as a PNG
// beside it, through the same drawing that the control shows.
#include <cstdio>
#include <filesystem>

#include "files/language.h"
#include "files/project_open.h"
#include "files/project_profile.h"
#include "model/headless_owner.h"
#include "model/project.h"
#include "platform/gui_session.h"

int main() {
    // Kept alive until main returns, around all the loading and drawing below.
    const GuiSession session;

    std::error_code ec;
    // /proc/self/exe names the running program, so the sample is looked for, and the output
    // written, beside it. If the link cannot be read, the path is empty and both names fall back
    // to the current directory.
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const std::string sample = (folder / "sample.crd").string();
    const std::string output = (folder / "sample.png").string();
    if (!std::filesystem::is_regular_file(sample)) {
        std::fprintf(stderr, "dez-demo: %s is missing; build the project first\n", sample.c_str());
        return 1;
    }

    std::string error;
    LoadedTemplate loaded;
    // The template is loaded here only to read its header, so that the view gets its width, height
    // and mode before the project opens the file.
    if (!LoadTemplate(ProcessStrings(), sample, loaded, &error)) {
        std::fprintf(stderr, "dez-demo: %s\n", error.c_str());
        return 1;
    }
    const ProjectHeader header = ReadProjectHeader(loaded.decoded.profile);

    // The view at the template's own size, in the template's mode.
    HeadlessOwner owner;
    owner.app_folder = folder.string();
    owner.view = {0, 0, header.width, header.height};
    CProject project(owner);
    project.strings = &ProcessStrings();
    project.mode = header.mode;
    // OpenProject reads the same file again, this time into the project that draws it.
    if (!project.OpenProject(sample, &error)) {
        std::fprintf(stderr, "dez-demo: %s\n", error.c_str());
        return 1;
    }
    if (!project.SaveImage(output, 0, 0, {}, &error)) {
        std::fprintf(stderr, "dez-demo: cannot write %s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    std::printf("Dez headless demo: %s (%d layer(s), %d item(s)) rendered to %s at %dx%d\n",
                sample.c_str(), project.GetLayerCount(), project.ItemCount(), output.c_str(),
                project.width, project.height);
    return 0;
}
