/*
 * Exercises ToolWindows with a headless owner and no parent window: palettes fixed at creation,
 * the basic subset, buttons driving the project's tool, roll-up, the single shape dialog and the
 * lazily made element and image windows. Each test gets its own project with one new layer.
 */
#include "ui/tool_windows.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include "model/headless_owner.h"

namespace {

struct ToolWindowsTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
    ToolWindows windows{project, nullptr};

    // The layer gives RefreshElementList a current layer to refill from.
    void SetUp() override { project.AddNewLayer(); }
    static bool Enabled(ToolPalette* palette, std::int32_t tool) {
        return palette->ButtonFor(tool)->isEnabled();
    }
};

}  // namespace

TEST_F(ToolWindowsTest, ARestrictionIsFixedWhenThePaletteIsMade) {
    windows.ShowToolPalette(Palette::kFull, false);
    windows.ShowToolPalette(Palette::kFull, true);
    // The second request reuses the unrestricted palette, so rectangle stays enabled.
    EXPECT_TRUE(Enabled(windows.full_palette(), kRectangle));

    // No event loop runs before the next request.
    EXPECT_TRUE(windows.DestroyToolPalette(Palette::kFull));
    // The CloseWatcher cleared the pointer inside close(); the deferred deletion has not run yet.
    EXPECT_EQ(windows.full_palette(), nullptr);
    EXPECT_FALSE(windows.DestroyToolPalette(Palette::kFull));
    windows.ShowToolPalette(Palette::kFull, true);
    ToolPalette* restricted = windows.full_palette();
    for (const std::int32_t tool : {kSelectTool, int(kText), int(kSticker)})
        EXPECT_TRUE(Enabled(restricted, tool)) << tool;
    for (const std::int32_t tool :
         {int(kLine), int(kPicture), int(kPhoto), int(kEffect), kGroupTool})
        EXPECT_FALSE(Enabled(restricted, tool)) << tool;
}

TEST_F(ToolWindowsTest, TheBasicPaletteHoldsTheFirstElevenTools) {
    windows.ShowToolPalette(Palette::kBasic, false);
    ToolPalette* basic = windows.basic_palette();
    // Sticker is entry 10, the last of the basic palette, and picture is entry 11; 100 is a tool
    // value only the full palette has.
    EXPECT_NE(basic->ButtonFor(kSticker), nullptr);
    EXPECT_EQ(basic->ButtonFor(kPicture), nullptr);
    EXPECT_EQ(basic->ButtonFor(100), nullptr);
    EXPECT_TRUE(windows.DestroyToolPalette(Palette::kBasic));
    EXPECT_EQ(windows.basic_palette(), nullptr);
}

TEST_F(ToolWindowsTest, ButtonsSetTheToolAndClosingResetsIt) {
    project.AddItem(kText);
    windows.ShowToolPalette(Palette::kFull, false);
    ToolPalette* palette = windows.full_palette();
    // -1 finds the select button, and choosing select leaves the text item selected.
    palette->ButtonFor(-1)->click();
    EXPECT_EQ(project.tool, kSelectTool);
    EXPECT_EQ(project.SelectedCount(), 1);  // select keeps the selection
    palette->ButtonFor(kRectangle)->click();
    EXPECT_EQ(project.tool, kRectangle);
    EXPECT_EQ(palette->tool(), kRectangle);
    EXPECT_EQ(project.SelectedCount(), 0);  // a creation tool clears it

    // Checking select through the exclusive group unchecks rectangle.
    windows.ResetToolButtons();
    EXPECT_TRUE(palette->ButtonFor(-1)->isChecked());
    EXPECT_FALSE(palette->ButtonFor(kRectangle)->isChecked());

    // Closing after another tool was chosen still hands the project the select tool.
    palette->ButtonFor(100)->click();
    palette->close();
    EXPECT_EQ(project.tool, kSelectTool);
}

TEST_F(ToolWindowsTest, CaptionDoubleClickRollsThePaletteUpAndBack) {
    windows.ShowToolPalette(Palette::kFull, false);
    ToolPalette* palette = windows.full_palette();
    const QSize open = palette->size();
    ASSERT_GT(open.height(), ToolPalette::kRolledUpHeight);
    // The double click on the caption reaches ToggleRollUp, which keeps the width.
    QTest::mouseDClick(palette->caption(), Qt::LeftButton);
    EXPECT_EQ(palette->height(), ToolPalette::kRolledUpHeight);
    EXPECT_EQ(palette->width(), open.width());
    QTest::mouseDClick(palette->caption(), Qt::LeftButton);
    // The height recorded at first show brings back the whole open size.
    EXPECT_EQ(palette->size(), open);
}

TEST_F(ToolWindowsTest, ShapesGoToTheOneModelessShapeDialog) {
    CItem& line = *project.AddItem(kLine);
    EXPECT_FALSE(windows.IsShapeDialogOpen());
    EXPECT_TRUE(windows.EditItemProperties(line));
    ShapeDialog* dialog = windows.shape_dialog();
    EXPECT_TRUE(windows.IsShapeDialogOpen());
    // ShowShapeDialog then reuses this dialog instead of making another.
    EXPECT_EQ(dialog->Bound(), &line);
    windows.ShowShapeDialog();
    EXPECT_EQ(windows.shape_dialog(), dialog);
    windows.CloseShapeDialog();
    // Deleting through CloseShapeDialog leaves the QPointer null.
    EXPECT_EQ(windows.shape_dialog(), nullptr);
}

TEST_F(ToolWindowsTest, TheElementListIsMadeOnceAndRefilledOnRequest) {
    windows.RefreshElementList();  // no list yet: nothing happens
    windows.ShowElementList();
    ElementList* list = windows.element_list();
    EXPECT_EQ(list->table()->rowCount(), 0);
    project.AddItem(kPhoto);
    windows.RefreshElementList();
    // The refresh picks up the photo item added to the current layer.
    EXPECT_EQ(list->table()->rowCount(), 1);
    windows.ShowElementList();
    EXPECT_EQ(windows.element_list(), list);
    windows.CloseToolWindows();
    // CloseToolWindows closes the list, and its watcher clears the pointer at once.
    EXPECT_EQ(windows.element_list(), nullptr);
    windows.ShowImageProcessWindow();
    ImageProcessWindow* processing = windows.image_process_window();
    windows.ShowImageProcessWindow();  // while it is open, nothing happens
    EXPECT_EQ(windows.image_process_window(), processing);
    processing->close();
    // A close made on the window itself clears the pointer too.
    EXPECT_EQ(windows.image_process_window(), nullptr);
}
