// Running the built dez tool from a test: its exit status and what it printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "files/language_pack.h"
#include "files/test_folder.h"

struct DezRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The locale variables of a run in English and in Chinese. The language is chosen from their
// text, so the locales need not be installed.
inline constexpr char kEnglishLocale[] = "LC_ALL= LC_MESSAGES= LANG=C.UTF-8";
inline constexpr char kChineseLocale[] = "LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8";

// A text of the English pack that the build put beside dez.
inline std::string EnglishText(int id) {
    static const StringTable table =
        LoadLanguagePack(DEZ_APP_DIR "/ZidAvoZu.rcc").value_or(StringTable());
    return table.Get(id);
}

struct DezTest : ::testing::Test {
    TestFolder folder;
    std::string file = folder.File("card.crd");
    // Variables set for every run, the locale's among them.
    std::string environment = kEnglishLocale;

    // Runs `program` (the built dez unless named) with `arguments`.
    DezRun Dez(const std::string& arguments, const std::string& program = DEZ_EXECUTABLE) const {
        const std::string out = folder.File("stdout"), err = folder.File("stderr");
        const int status = std::system(
            (environment + " " + program + " " + arguments + " >" + out + " 2>" + err).c_str());
        DezRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, TestFolder::Read(out),
                   TestFolder::Read(err)};
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return run;
    }
    // A failed run: a non-zero status and exactly one line on standard error.
    static void ExpectFailure(const DezRun& run, int status, const std::string& part) {
        EXPECT_EQ(run.status, status) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
};

// Every file of `dir` with its bytes, the batch manifests (dez-manifest-*) aside: a batch
// destination's results, with any temporary file left behind.
inline std::map<std::string, std::string> ResultContents(const std::string& dir) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("dez-manifest-"))
            contents[name] = TestFolder::Read(entry.path().string());
    }
    return contents;
}

#include "codecs/image_codec.h"
#include "gfx/pixel_drawing.h"
#include "model/headless_owner.h"
#include "model/project.h"

// A 120 x 80 blue card whose one layer holds `placeholders` photo placeholders side by side
// (each `width` x 40, from x = 0), with `noise` a noise effect item over the whole card, and
// with a `border` picture file that picture drawn over everything.
inline void SaveCardTemplate(const std::string& path, int placeholders, bool noise = false,
                             const std::string& border = {}, int width = 40) {
    HeadlessOwner owner;
    owner.view = {0, 0, 120, 80};
    CProject project(owner);
    project.CreateNewProject();
    project.width = 120;
    project.height = 80;
    project.init_color = RGB(0, 0, 255);
    project.CurrentLayer()->frame = false;
    for (int i = 0; i < placeholders; ++i) {
        CItem* photo = project.AddItem(kPhoto);
        photo->rect = photo->rect2 = {width * i, 0, width * i + width, 40};
    }
    if (noise) {
        CItem* effect = project.AddItem(kEffect);
        effect->rect = {0, 0, 120, 80};
        effect->effect_type = 9;
    }
    if (!border.empty()) {
        CLayer& layer = *project.CurrentLayer();
        layer.frame = true;
        layer.frame_type = kPictureBorder;
        layer.img_file = border;
        layer.img_type = kAlphaPicture;
    }
    ASSERT_TRUE(project.SaveIniFile(path));
}

// A 40 x 40 picture of one colour, in the format of the path's extension.
inline void SavePhoto(const std::string& path, COLORREF colour) {
    auto bitmap = Bitmap::Create(40, 40);
    FillSolidRect(*bitmap, {0, 0, 40, 40}, colour);
    ASSERT_TRUE(SaveImageFile(*bitmap, path));
}

inline COLORREF PixelOf(const Bitmap& image, std::int32_t x, std::int32_t y) {
    const Argb c = image.PixelAt(x, y);
    return RGB(ArgbRed(c), ArgbGreen(c), ArgbBlue(c));
}

// The horizontal resolution a JPEG's JFIF header or a PNG's pHYs chunk states, in dots per
// inch; 0 when the file states none.
inline int StatedDpi(const std::string& bytes) {
    const auto byte = [&](std::size_t i) { return int(static_cast<unsigned char>(bytes[i])); };
    if (bytes.size() > 16 && bytes.compare(6, 5, std::string("JFIF\0", 5)) == 0)
        return byte(13) == 1 ? byte(14) << 8 | byte(15) : 0;
    const std::size_t phys = bytes.find("pHYs");
    if (phys == std::string::npos || phys + 12 >= bytes.size() || byte(phys + 12) != 1)
        return 0;
    const long per_metre =
        long(byte(phys + 4)) << 24 | byte(phys + 5) << 16 | byte(phys + 6) << 8 | byte(phys + 7);
    return int(double(per_metre) * 0.0254 + 0.5);
}
