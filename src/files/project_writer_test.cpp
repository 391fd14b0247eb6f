/*
 * Tests for ProjectToProfile: each case builds a project with one layer on a 500 by 400
 * HeadlessOwner view, writes it and inspects the serialized text or the profile. Checks cover the
 * key order per item kind and mode, a full header and design-mode example, and the optional
 * fit_faces key. They also cover border keys by mode, value encodings, and the base used when the
 * view has no area.
 */
#include <gtest/gtest.h>

#include "files/project_profile.h"
#include "model/headless_owner.h"

namespace {

// The keys of one section in the order written.
std::string KeysOf(const std::string& text, const std::string& section) {
    // Finds the "[section]" line, then collects the text before '=' on each following line until
    // the next line that starts with '['. It returns "(no section)" when the section is absent.
    // Lines end in CRLF, so any '\r' stays on the value side of '='.
    std::string keys;
    const auto start = text.find("[" + section + "]\r\n");
    if (start == std::string::npos)
        return "(no section)";
    // Skips the section's own header line.
    std::size_t pos = text.find('\n', start) + 1;
    while (pos < text.size() && text[pos] != '[') {
        const auto end = text.find('\n', pos);
        keys += (keys.empty() ? "" : " ") + text.substr(pos, text.find('=', pos) - pos);
        pos = end + 1;
    }
    return keys;
}

struct WriterTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
    void SetUp() override {
        owner.view = {0, 0, 500, 400};
        // Every test starts with LAYER0, so items added later have a layer to go on.
        project.AddNewLayer();
    }
    std::string Text() const { return ProjectToProfile(project).Serialize(); }
};

struct KindKeys {
    std::int32_t kind;
    std::int32_t mode;
    const char* keys;
};

class ItemKeyOrder : public WriterTest, public ::testing::WithParamInterface<KindKeys> {};

TEST_P(ItemKeyOrder, FollowsTheKindTable) {
    // The mode is set after the item is added; it only matters when the text is written.
    project.AddItem(GetParam().kind);
    project.mode = GetParam().mode;
    EXPECT_EQ(KeysOf(Text(), "ITEM0"), GetParam().keys);
}

const char* const kImageTail =
    " shadow dig_image drop_color color_key alpha frame frame_color frame_w shadow_w";
const char* const kAdjustments = " brightness contrast hue saturation red green blue";
const char* const kShapeTail =
    " alpha text_color frame_color frame_w fill_type brush_type pen_type pen_cap";

// Every item section starts with these four keys, and the parts are appended in the order given.
std::string Keys(std::initializer_list<const char*> parts) {
    std::string keys = "num_id layer_id type rect";
    for (const char* part : parts)
        keys += part;
    return keys;
}

const std::string kPictureKeys = Keys({" angle image_file mask_file", kImageTail});
// A design-mode photo still writes "rect2" (holding a copy of "rect") but no "angle2".
const std::string kPhotoDesignKeys =
    Keys({" rect2 angle image_file mask_file", kImageTail, kAdjustments});
const std::string kPhotoUseKeys =
    Keys({" rect2 angle angle2 image_file mask_file", kImageTail, kAdjustments});
const std::string kTextKeys =
    Keys({" angle text face_name font_height cu xie xia shan shadow text_color align alpha"});
const std::string kEffectKeys = Keys({" angle mask_file shadow effect_type", kAdjustments});
const std::string kStickerKeys = Keys({" angle image_file mask_file shadow alpha"});
// Rectangles and ellipses keep "text_color" where it was first written, beside "align".
const std::string kBoxKeys =
    Keys({" angle shadow text_color align alpha frame_color frame_w"
          " fill_type brush_type pen_type pen_cap"});
// Kinds 7 and 8 share this order, with the arc angles after the shape keys.
const std::string kArcKeys = Keys({" angle shadow", kShapeTail, " from_arc to_arc"});
const std::string kPointKeys = Keys({" angle shadow", kShapeTail, " pt_arr"});
const std::string kCurveKeys = Keys({" angle shadow", kShapeTail, " tension pt_arr"});

// Kind 6 is tested in mode 1 with the same keys as kind 5 in mode 0, so the mode does not change
// those keys.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemKeyOrder,
    ::testing::Values(KindKeys{0, 0, kPictureKeys.c_str()},
                      KindKeys{1, 0, kPhotoDesignKeys.c_str()},
                      KindKeys{1, 1, kPhotoUseKeys.c_str()}, KindKeys{2, 0, kTextKeys.c_str()},
                      KindKeys{3, 0, kEffectKeys.c_str()}, KindKeys{4, 0, kStickerKeys.c_str()},
                      KindKeys{5, 0, kBoxKeys.c_str()}, KindKeys{6, 1, kBoxKeys.c_str()},
                      KindKeys{7, 0, kArcKeys.c_str()}, KindKeys{8, 0, kArcKeys.c_str()},
                      KindKeys{9, 0, kPointKeys.c_str()}, KindKeys{10, 0, kPointKeys.c_str()},
                      KindKeys{11, 0, kCurveKeys.c_str()}, KindKeys{13, 0, kPointKeys.c_str()}),
    [](const auto& param_info) {
        // Gives case names such as "kind1mode1", which keep the parameter cases apart in test
        // output.
        return "kind" + std::to_string(param_info.param.kind) + "mode" +
               std::to_string(param_info.param.mode);
    });

// The rect is stored as fractions of the 500 by 400 view: 10/500 = 0.02, 8/400 = 0.02, 100/500 =
// 0.2 and 80/400 = 0.2. The first item gets num_id 1000.
TEST_F(WriterTest, HeaderAndDesignModeExample) {
    CItem* picture = project.AddItem(kPicture);
    picture->rect = {10, 8, 100, 80};
    picture->image_file = "C:\\lib\\pic_lib\\a.jpg";
    EXPECT_EQ(Text(),
              "[HEADER]\r\nmode=0\r\nlayer_count=1\r\nmulti_count=0\r\nitem_count=1\r\n"
              "init_color=25600\r\nwidth=1024\r\nheight=768\r\nfit_photo=0\r\n"
              "[LAYER0]\r\nnum_id=0\r\n"
              "[ITEM0]\r\nnum_id=1000\r\nlayer_id=0\r\ntype=0\r\n"
              "rect=0.020000,0.020000,0.200000,0.200000\r\nangle=0\r\n"
              "image_file=C:\\lib\\pic_lib\\a.jpg\r\nmask_file=\r\nshadow=0\r\ndig_image=0\r\n"
              "drop_color=0\r\ncolor_key=16777215\r\nalpha=0.000000\r\nframe=0\r\n"
              "frame_color=65535\r\nframe_w=0\r\nshadow_w=0\r\n");
}

// When off, the header ends at fit_photo. When on, fit_faces follows it, and ReadProjectHeader
// reads it back in both states.
TEST_F(WriterTest, FaceAwarePlacementIsAHeaderKeyWrittenOnlyWhenOn) {
    EXPECT_EQ(KeysOf(Text(), "HEADER"),
              "mode layer_count multi_count item_count init_color width height fit_photo");
    project.fit_faces = true;
    const std::string text = Text();
    EXPECT_EQ(KeysOf(text, "HEADER"), "mode layer_count multi_count item_count init_color width "
                                      "height fit_photo fit_faces");
    EXPECT_TRUE(ReadProjectHeader(IniProfile::Parse(text)).fit_faces);
    project.fit_faces = false;
    EXPECT_FALSE(ReadProjectHeader(IniProfile::Parse(Text())).fit_faces);
}

// Design mode writes only num_id. In use mode the keys follow the frame type, and with no frame
// only "frame" remains.
TEST_F(WriterTest, BorderKeysOnlyInUseMode) {
    CLayer& layer = *project.layers[0];
    EXPECT_EQ(KeysOf(Text(), "LAYER0"), "num_id");
    project.mode = kUseMode;
    EXPECT_EQ(KeysOf(Text(), "LAYER0"), "num_id frame frame_type img_file img_type");
    layer.frame_type = kSolidBorder;
    EXPECT_EQ(KeysOf(Text(), "LAYER0"), "num_id frame frame_type frame_col frame_width alpha");
    layer.frame = false;
    EXPECT_EQ(KeysOf(Text(), "LAYER0"), "num_id frame");
}

// The line break in the text is written as a backslash and "n". 0xFFFFFFFF is written through a
// signed int and comes out as "-1".
TEST_F(WriterTest, ValuesAreEncodedByKind) {
    CItem* text = project.AddItem(kText);
    text->font_height = 20;  // scaled: 20 / 400
    text->text = "two\nlines";
    CItem* shape = project.AddItem(kPolyline);
    shape->pt_arr = {1, 2, 30, 40};
    shape->text_color = 0xFFFFFFFF;
    project.groups.push_back(std::make_unique<CMultiPhoto>());
    project.groups[0]->rect = {0, 0, 250, 100};
    project.groups[0]->item_array = {1001, 1002};
    const IniProfile ini = ProjectToProfile(project);
    EXPECT_EQ(ini.Get("ITEM0", "font_height", ""), "0.050000");
    EXPECT_EQ(ini.Get("ITEM0", "text", ""), "two\\nlines");
    // `ini` was made before this change, so a new profile is built to see the pixel height "20".
    text->scale_font = false;
    EXPECT_EQ(ProjectToProfile(project).Get("ITEM0", "font_height", ""), "20");
    EXPECT_EQ(ini.Get("ITEM1", "pt_arr", ""), "1,2,30,40,");
    EXPECT_EQ(ini.Get("ITEM1", "text_color", ""), "-1");
    EXPECT_EQ(ini.Get("Multi0", "rect", ""), "0.000000,0.000000,0.500000,0.250000");
    EXPECT_EQ(ini.Get("Multi0", "item_array", ""), "1001,1002,");
    EXPECT_EQ(ini.Get("HEADER", "multi_count", ""), "1");
}

// With no view area the template size is the base, and the height of 0 falls back to 1: 50/200 =
// 0.25, 10/1 = 10, 100/200 = 0.5 and 20/1 = 20.
TEST_F(WriterTest, AViewWithoutAreaMeasuresAgainstTheTemplateSize) {
    owner.view = {0, 0, 0, 0};
    project.width = 200;
    project.height = 0;  // falls back to 1: fractions are then pixels
    CItem* picture = project.AddItem(kPicture);
    picture->rect = {50, 10, 100, 20};
    const std::string rect = ProjectToProfile(project).Get("ITEM0", "rect", "");
    EXPECT_EQ(rect, "0.250000,10.000000,0.500000,20.000000");
    // Neither 'i' nor 'n' appears, so the text contains no "inf" and no "nan".
    EXPECT_EQ(rect.find_first_of("in"), std::string::npos) << "never inf or nan";
}

}  // namespace
