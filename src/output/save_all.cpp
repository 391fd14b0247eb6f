// Save-all: the project, a preview image and copies of the pictures it uses, in a folder of
// its own.
#include <filesystem>

#include "files/picture_paths.h"
#include "model/project.h"
#include "output/atomic_file.h"
#include "output/batch_result.h"

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

bool MakeFolder(const std::string& folder, std::string& reason) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (fs::is_directory(folder, ec))
        return true;
    reason = "cannot create the folder " + folder;
    return false;
}

// Copies one picture file of an item into the resource folder under its own file name: the
// file the picture loader would find for the stored path, which may come from another
// machine. A missing file, or a stored name that names no file of its own ("", ".", ".."),
// is skipped.
bool CopyResource(const CProject& project, const std::string& stored, const std::string& resources,
                  std::string& reason) {
    const std::string name = StoredFileName(stored);
    if (name.empty() || name == "." || name == "..")
        return true;
    const std::string found =
        ResolvePicturePath(stored, project.owner.AppFolder(), project.project_file);
    std::error_code ec;
    if (found.empty() || !fs::is_regular_file(found, ec))
        return true;
    return CopyFileBeside(found, resources + name, reason);
}

}  // namespace

bool CProject::SaveAll(const std::string& path, std::string* reason_out,
                       const BatchContext& context) {
    std::string reason;
    const auto fail = [&](std::string why) {
        if (reason_out)
            *reason_out = std::move(why);
        return false;
    };
    const std::string file_name = StoredFileName(path);
    if (file_name.size() <= 4)
        return fail("no file name to save under in " + path);

    const std::string ext = Lower(path.substr(path.size() - 4));
    const std::string name = file_name.substr(0, file_name.size() - 4);
    const std::string folder = path.substr(0, path.size() - 4) + "_" + name + "/";
    if (!MakeFolder(folder, reason) ||
        !WriteProjectFileBeside(*this, context, folder + name + ext, reason))
        return fail(reason);
    const bool preview =
        ext == ".crd" ? WriteImageBeside(*this, context, folder + name + ".jpg", 0, 0, reason)
                      : WriteImageBeside(*this, context, folder + name + ".spt", 150, 150, reason);
    if (!preview)
        return fail(reason);

    const std::string resources = folder + name + "/";
    if (!MakeFolder(resources, reason))
        return fail(reason);
    std::string first_copy_failure;
    for (const auto& layer : layers)
        for (const auto& item : layer->items) {
            if (item->type != kPicture && item->type != kPhoto && item->type != kSticker)
                continue;
            for (const std::string* stored : {&item->image_file, &item->mask_file})
                if (!CopyResource(*this, *stored, resources, reason) && first_copy_failure.empty())
                    first_copy_failure = reason;
        }
    return first_copy_failure.empty() || fail(first_copy_failure);
}
