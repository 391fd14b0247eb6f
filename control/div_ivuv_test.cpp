/*
 * Exercises the control only through its public calls and synthesized Qt events. Recording
 * ControlWindows subclasses stand in for the dialogs, so the tests can count what the control
 * asked of its windows. The tests cover the MouseInfo payload, the context menu and its command
 * ids, the dispatch table, and opening and saving projects. They also check border properties and
 * export. Each fixture test starts from a shown 400 x 300 control holding a fresh project.
 */
#include "control/div_ivuv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

#include "control/dispatch_ids.h"

namespace {

// A shown control of 400 x 300 with one layer.
struct ControlFixture : ::testing::Test {
    CDivIvuv control;
    // The control is shown so that QTest mouse events reach it. CreateNewProject with an empty
    // mode gives the single layer the other tests build on.
    ControlFixture() {
        control.resize(400, 300);
        control.show();
        QString unused;
        control.CreateNewProject(unused);
    }
};

using MouseEvents = ControlFixture;

TEST_F(MouseEvents, MoveReportsTheClientRectangleWhenNothingIsSelected) {
    QSignalSpy info(&control, &CDivIvuv::MouseInfo);
    QTest::mouseMove(&control, QPoint(30, 40));
    ASSERT_EQ(info.size(), 1);
    const QList<QVariant> args = info.takeFirst();
    std::vector<int> values;
    for (const QVariant& v : args)
        values.push_back(v.toInt());
    // The cursor (30, 40) comes twice, then the whole client rectangle 0,0-400,300 because nothing
    // is selected, then the fixed colour.
    EXPECT_EQ(values, (std::vector<int>{30, 40, 30, 40, 0, 0, 400, 300, 0xFFFFFF}));
}

TEST_F(MouseEvents, MoveReportsTheTopSelectedItem) {
    QString unused;
    control.AddText(unused);  // selected, at (10, 10)-(160, 30)
    QSignalSpy info(&control, &CDivIvuv::MouseInfo);
    QTest::mouseMove(&control, QPoint(200, 100));
    ASSERT_EQ(info.size(), 1);
    const QList<QVariant> args = info.takeFirst();
    // Arguments 4 to 7 are now the selected text's bounds rather than 0,0,400,300, even though the
    // cursor at (200, 100) lies outside that item.
    EXPECT_EQ(args[4].toInt(), 10);
    EXPECT_EQ(args[5].toInt(), 10);
    EXPECT_EQ(args[6].toInt(), 160);
    EXPECT_EQ(args[7].toInt(), 30);
}

using ContextMenu = ControlFixture;

TEST_F(ContextMenu, HasTheSixCommandsInOrder) {
    const auto menu = control.BuildContextMenu();
    std::vector<std::pair<std::string, int>> entries;
    for (const QAction* action : menu->actions())
        entries.emplace_back(action->text().toStdString(), action->data().toInt());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"撤消", 0x8000},
                                                                 {"重做", 0x8001},
                                                                 {"复制", 0x8002},
                                                                 {"粘贴", 0x8003},
                                                                 {"删除", 0x8004},
                                                                 {"属性", 0x8005}}));
}

// Records what the control asked of its windows.
struct RecordingWindows : ControlWindows {
    // Only the four calls these tests watch are overridden. shape_item keeps the item's address so
    // that it can be compared with the project's top selected item.
    int element_lists = 0;
    int tool_resets = 0;
    int shape_dialogs = 0;
    const CItem* shape_item = nullptr;
    void ShowElementList() override { ++element_lists; }
    void ResetToolButtons() override { ++tool_resets; }
    void ShowShapeDialog() override { ++shape_dialogs; }
    void LoadShapeDialog(CItem& item) override { shape_item = &item; }
};

TEST_F(ContextMenu, OpeningResetsTheToolAndItsButtons) {
    RecordingWindows windows;
    control.SetWindows(&windows);
    // Choosing a drawing tool first makes the reset caused by the menu observable.
    control.AddGeoGrphic(1);
    ASSERT_EQ(control.Project().tool, kRectangle);
    // Close the pop-up as soon as it shows, choosing nothing.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            control.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&control, &event);
    // Opening the menu clears the tool to -1 and calls ResetToolButtons exactly once.
    EXPECT_EQ(control.Project().tool, -1);
    EXPECT_EQ(windows.tool_resets, 1);
    // The control does not own its windows, so it is detached before the local object goes out of
    // scope.
    control.SetWindows(nullptr);
}

TEST_F(ContextMenu, CommandsReachTheProject) {
    RecordingWindows windows;
    control.SetWindows(&windows);
    CProject& project = control.Project();

    // With no selection, the properties command opens the element list.
    control.RunCommand(0x8005);  // properties with nothing selected: the element list
    EXPECT_EQ(windows.element_lists, 1);

    QString unused;
    control.AddText(unused);
    control.RunCommand(0x8006);  // a single text goes to the shape dialog
    EXPECT_EQ(windows.shape_dialogs, 1);
    EXPECT_EQ(windows.shape_item, project.TopSelectedItem());

    control.RunCommand(0x8002);  // copy
    control.RunCommand(0x8003);  // paste
    EXPECT_EQ(project.CurrentLayer()->items.size(), 2u);
    control.RunCommand(0x8004);  // delete the selected source
    EXPECT_EQ(project.CurrentLayer()->items.size(), 1u);
    // Undo brings the deleted item back (2) and redo removes it again (1), so both commands reach
    // the project's history.
    control.RunCommand(0x8000);  // undo
    EXPECT_EQ(project.CurrentLayer()->items.size(), 2u);
    control.RunCommand(0x8001);  // redo
    EXPECT_EQ(project.CurrentLayer()->items.size(), 1u);
    control.SetWindows(nullptr);
}

// The width is written whether or not the dialog accepts. This lets the test show that
// border_dirty follows only the return value.
struct BorderWindows : ControlWindows {
    bool accept = false;
    bool EditBorder(CLayer& layer) override {
        layer.frame_width = 7;
        return accept;
    }
};

TEST_F(ContextMenu, FrameDialogMarksTheBorderOnlyWhenAccepted) {
    BorderWindows windows;
    control.SetWindows(&windows);
    CLayer& layer = *control.Project().CurrentLayer();
    EXPECT_TRUE(control.ShowFramePropDlg());
    // A rejected dialog still makes ShowFramePropDlg return true but leaves the border clean.
    EXPECT_FALSE(layer.border_dirty);
    windows.accept = true;
    EXPECT_TRUE(control.ShowFramePropDlg());
    EXPECT_TRUE(layer.border_dirty);
    EXPECT_EQ(layer.frame_width, 7);
    control.SetWindows(nullptr);
}

TEST(DispatchTable, IdsAreUniqueAndTheProperyIsId1) {
    std::set<int> ids;
    for (const DispatchEntry& entry : DispatchTable())
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
    // Because -552 is one of the ids, the 53 ids are not simply 1 to 53. Id 53 itself names
    // nothing.
    EXPECT_EQ(ids.size(), 53u);
    EXPECT_STREQ(DispatchName(1), "ActiveLayer");
    // The name of id 1 must also be a property of the meta-object, so a call by name can reach it.
    EXPECT_GE(CDivIvuv::staticMetaObject.indexOfProperty(DispatchName(1)), 0);
    EXPECT_STREQ(DispatchName(-552), "AboutBox");
    EXPECT_EQ(DispatchName(53), nullptr);
}

}  // namespace

namespace {

using ProjectFiles = ControlFixture;

TEST_F(ProjectFiles, OpenProjectDropsThreeCharactersBeforeThePath) {
    QTemporaryDir dir;
    QString path = dir.filePath("card.crd");
    QString unused;
    control.AddText(unused);
    ASSERT_TRUE(control.SaveIniFile(path, unused)) << "the save path is used as given";
    QSignalSpy size(&control, &CDivIvuv::SizeChanged);

    QString prefixed = "dz:" + path;
    // With the prefix, the saved card reopens with its one layer and one text item, and
    // SizeChanged fires once.
    EXPECT_TRUE(control.OpenProject(prefixed, unused));
    EXPECT_EQ(control.GetLayerCount(), 1);
    EXPECT_EQ(control.Project().CurrentLayer()->items.size(), 1u);
    EXPECT_EQ(size.size(), 1);

    // Without a prefix the first three characters of the path are lost: a file that does not
    // exist opens as an empty project.
    QString bare = path;
    // A path such as "/tmp/x/card.crd" becomes "p/x/card.crd". That file is missing, so the
    // project opens empty with 0 layers, yet the call still returns true.
    EXPECT_TRUE(control.OpenProject(bare, unused));
    EXPECT_EQ(control.GetLayerCount(), 0);
    EXPECT_EQ(control.Project().project_file, path.mid(3).toStdString());

    // Nothing after the prefix names no file and leaves the project alone.
    EXPECT_TRUE(control.OpenProject(prefixed, unused));
    QString prefixOnly = "dz:";
    // The card was reopened first, so its single layer is present; "dz:" alone names no file and
    // the layer stays.
    EXPECT_TRUE(control.OpenProject(prefixOnly, unused));
    EXPECT_EQ(control.GetLayerCount(), 1);
}

TEST_F(ProjectFiles, SaveIniFileReportsAFailedWrite) {
    QString missingFolder = "/nonexistent-folder/card.crd";
    QString unused;
    // Writing into a folder that does not exist fails, and SaveIniFile reports false.
    EXPECT_FALSE(control.SaveIniFile(missingFolder, unused));
}

}  // namespace

namespace {

using TemplateAndExport = ControlFixture;

TEST_F(TemplateAndExport, BorderPropReadsBackWhatWasSet) {
    EXPECT_TRUE(control.SetBorderProp(800, 600, 255, 7));
    int width = 0, height = 0, color = 0, fit = 0;
    EXPECT_TRUE(control.GetBorderProp(width, height, color, fit));
    // The non-zero 7 given for bOnePhotoFit reads back as 1.
    EXPECT_EQ((std::vector<int>{width, height, color, fit}), (std::vector<int>{800, 600, 255, 1}));
}

TEST_F(TemplateAndExport, SaveImageFileWritesTheTemplatesProportionsOrReportsFailure) {
    QTemporaryDir dir;
    control.SetBorderProp(1000, 500, 0, 0);
    QString unused;
    control.AddText(unused);
    QString png = dir.filePath("card.png");
    EXPECT_TRUE(control.SaveImageFile(png, 7, 800, 600, unused));
    // The 2:1 template fitted into 800 x 600 is limited by its width, giving 800 x 400. Saving the
    // image also leaves nothing selected.
    EXPECT_EQ(QImage(png).size(), QSize(800, 400));
    EXPECT_EQ(control.Project().SelectedCount(), 0);

    QString unknownFormat = dir.filePath("card.jpeg");
    // Format 0 with a .jpeg name fails and leaves no file behind.
    EXPECT_FALSE(control.SaveImageFile(unknownFormat, 0, 800, 600, unused));
    EXPECT_FALSE(QFile::exists(unknownFormat));
}

TEST_F(TemplateAndExport, SetFrameFileDropsThePrefixAndTakesASnapshot) {
    QString path = "dz:/cards/border.png";
    EXPECT_TRUE(control.SetFrameFile(path));
    const CLayer& layer = *control.Project().CurrentLayer();
    // Removing "dz:" leaves the path as stored. The change marks the border dirty and sets the
    // modify flag to 1.
    EXPECT_EQ(layer.img_file, "/cards/border.png");
    EXPECT_TRUE(layer.border_dirty);
    EXPECT_EQ(control.GetModifyFlag(), 1);
}

}  // namespace
