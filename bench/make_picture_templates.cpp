// Writes the two templates of the picture benchmark (picture_bench.sh) with the project's own
// writer, both 1500 x 1000 in design mode:
//   ten.crd     ten picture items in a 5 x 2 grid, one photo each (the first ten photos);
//   twenty.crd  twenty picture items in a 5 x 4 grid, all showing the same photo (a repeated
//               logo, a collage), the last photo given.
// usage: make_picture_templates OUT_DIR PHOTO... (at least eleven photos)
#include <cstdio>
#include <string>
#include <vector>

#include "model/headless_owner.h"
#include "model/project.h"

namespace {

constexpr std::int32_t kWidth = 1500;
constexpr std::int32_t kHeight = 1000;
constexpr std::int32_t kGap = 10;

// Items in a cols x rows grid filling the card with kGap between cells and along the edges;
// item i shows photos[i % photos.size()].
bool WriteGrid(const std::string& path, std::int32_t cols, std::int32_t rows,
               const std::vector<std::string>& photos) {
    HeadlessOwner owner;
    owner.view = {0, 0, kWidth, kHeight};
    CProject card(owner);
    card.CreateNewProject();
    card.width = kWidth;
    card.height = kHeight;
    card.CurrentLayer()->frame = false;
    const std::int32_t cell_w = (kWidth - kGap) / cols - kGap;
    const std::int32_t cell_h = (kHeight - kGap) / rows - kGap;
    for (std::int32_t i = 0; i < cols * rows; ++i) {
        CItem& item = *card.AddItem(kPicture);
        item.image_file = photos[std::size_t(i) % photos.size()];
        const std::int32_t left = kGap + (i % cols) * (cell_w + kGap);
        const std::int32_t top = kGap + (i / cols) * (cell_h + kGap);
        item.rect = {left, top, left + cell_w, top + cell_h};
    }
    card.ClearSelection();
    std::string error;
    if (!card.SaveIniFile(path, &error)) {
        std::fprintf(stderr, "make_picture_templates: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 13) {
        std::fprintf(stderr, "usage: %s OUT_DIR PHOTO... (at least eleven photos)\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::vector<std::string> photos(argv + 2, argv + argc);
    const std::vector<std::string> ten(photos.begin(), photos.begin() + 10);
    const bool written =
        WriteGrid(out + "/ten.crd", 5, 2, ten) && WriteGrid(out + "/twenty.crd", 5, 4, {photos.back()});
    return written ? 0 : 1;
}
