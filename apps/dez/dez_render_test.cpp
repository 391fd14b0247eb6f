#include "dez_test_support.h"

namespace {

struct RenderTest : DezTest {
    RenderTest() { SaveCardTemplate(file, 2); }
};

TEST_F(RenderTest, EveryFormatIsWrittenAtTheTemplatesSize) {
    for (const char* name : {"c.jpg", "c.bmp", "c.gif", "c.png", "c.tif", "c.ico", "c.spt"}) {
        const std::string out = folder.File(name);
        const DezRun run = Dez("render " + file + " " + out);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.err, "");
        const auto image = DecodeImageFile(out);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->Width(), 120) << name;
        EXPECT_EQ(image->Height(), 80) << name;
        EXPECT_GT(GetBValue(PixelOf(*image, 100, 70)), 200) << name << ": the background";
    }
}

TEST_F(RenderTest, PhotosFillThePlaceholdersInOrder) {
    SavePhoto(folder.File("red.png"), RGB(255, 0, 0));
    SavePhoto(folder.File("green.jpg"), RGB(0, 255, 0));
    const std::string out = folder.File("card.png");
    const DezRun run = Dez("render " + file + " " + out + " --photos " + folder.File("red.png") +
                           "," + folder.File("green.jpg") + " --size 240x160 --dpi 300");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto image = DecodeImageFile(out);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 240);
    EXPECT_EQ(PixelOf(*image, 40, 40), RGB(255, 0, 0));
    EXPECT_GT(GetGValue(PixelOf(*image, 120, 40)), 240);
    EXPECT_LT(GetRValue(PixelOf(*image, 120, 40)), 15);
    EXPECT_EQ(PixelOf(*image, 200, 40), RGB(0, 0, 255));
    EXPECT_EQ(StatedDpi(TestFolder::Read(out)), 300);

    ASSERT_EQ(Dez("render " + file + " " + folder.File("d.jpg") + " --dpi 72").status, 0);
    EXPECT_EQ(StatedDpi(TestFolder::Read(folder.File("d.jpg"))), 72);
}

TEST_F(RenderTest, FailuresSayWhyOnOneLineAndWriteNothing) {
    SavePhoto(folder.File("p.png"), RGB(255, 0, 0));
    const std::string photo = folder.File("p.png");
    const std::string out = folder.File("out.png");
    struct Case {
        std::string arguments;
        int status;
        std::string part;
    };
    const Case cases[] = {
        {file + " " + folder.File("out.jpeg"), 1, "unknown image format"},
        {file + " " + folder.File("no/dir/out.png"), 1, "no/dir/out.png"},
        {folder.File("none.crd") + " " + out, 1, "No such file"},
        {file + " " + out + " --layer 1", 1, "the template has 1 layers"},
        {file + " " + out + " --photos " + folder.File("none.png"), 1, "cannot read photo"},
        {file + " " + out + " --photos " + photo + "," + photo + "," + photo, 1,
         "3 photos given, but the layer has 2 photo placeholders"},
        {file + " " + out + " --photos " + photo + " --mode 0", 2, "use mode"},
        {file + " " + out + " --size 0x5", 2, "--size"},
        {file + " " + out + " --dpi 0", 2, "--dpi"},
        {file, 2, "usage: dez render FILE OUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ExpectFailure(Dez("render " + c.arguments), c.status, c.part);
    }
    EXPECT_EQ(folder.EntryCount(), 2u) << "only the template and the photo";
}

}  // namespace
