// Writes the seed corpus of the project-file fuzzer: templates of every kind saved by the
// project itself, in container and plain form, and the container's edge cases.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_key.h"
#include "files/project_codec.h"
#include "files/project_profile.h"
#include "model/headless_owner.h"

namespace {

// Bytes are written unchanged in binary mode; a file that cannot be opened is skipped silently.
void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// One template holding every kind, a group and the text escapes.
void BuildEveryKind(CProject& project) {
    project.CreateNewProject();
    // Kind 12 is left out. Each point shape gets six values in pt_arr.
    for (const std::int32_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) {
        CItem* item = project.AddItem(kind);
        if (IsPointShape(kind))
            item->pt_arr = {10, 20, 30, 40, 50, 5};
    }
    // The third item's text mixes non-ASCII characters, a CR LF pair and a literal backslash
    // followed by n.
    project.layers[0]->items[2]->text = "第一行\r\n\\n";
    auto group = std::make_unique<CMultiPhoto>();
    // A one-by-one group over a 320 × 240 rect, listing the item id 1001.
    group->col = group->row = 1;
    group->rect = {0, 0, 320, 240};
    group->item_array = {1001};
    project.groups.push_back(std::move(group));
    project.AddNewLayer();
    project.layers[1]->frame_type = kSolidBorder;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    HeadlessOwner owner;
    // Each mode gets one template, saved in the default-key container and as plain serialized
    // text.
    for (const std::int32_t mode : {0, 1}) {
        CProject project(owner);
        project.mode = mode;
        BuildEveryKind(project);
        const IniProfile profile = ProjectToProfile(project);
        const std::string name = "every_kind_mode" + std::to_string(mode);
        Write(folder, name + ".crd", EncodeProjectFile(profile, kDefaultFileKey));
        Write(folder, name + "_plain.crd", profile.Serialize());
    }
    Write(folder, "empty", "");
    Write(folder, "marker_only", "zzzzzzzzkk");
    // Counts that state int32 maximum layers and far more items than the sections hold.
    Write(folder, "hostile_counts",
          "[HEADER]\nlayer_count=2147483647\nitem_count=99999999\n[LAYER0]\n[ITEM5]\n");
    // A UTF-8 BOM, LF line ends and spaces around section names, keys and values.
    Write(folder, "bom_lf", "\xEF\xBB\xBF[HEADER]\nlayer_count=1\n [ LAYER0 ] \nnum_id = 3 \n");
    return 0;
}
