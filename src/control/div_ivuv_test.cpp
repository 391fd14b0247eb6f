/*
 * Drives the control through its public calls and Qt events, and checks what reaches the project,
 * the windows seam and the emitted signals. Most tests build on ControlFixture and swap in a
 * ProjectWindows subclass that records or scripts the dialog calls. Each test that sets windows
 * ends by handing nullptr back to SetWindows. The groups cover mouse reporting, the context menu
 * and its command ids, tool palettes, the dispatch table, opening and saving template files with
 * their failure messages, and border, image and frame files.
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
#include <functional>
#include <set>

#include "control/dispatch_ids.h"
#include "files/file_key.h"
#include "gfx/face_detection.h"

namespace {

// A shown control of 400 x 300 with one layer.
struct ControlFixture : ::testing::Test {
    // Every test reaches the project only through this one control.
    CDivIvuv control;
    ControlFixture() {
        control.resize(400, 300);
        control.show();
        QString unused;
        // This gives the one layer the fixture promises. The QString it fills is never checked.
        control.CreateNewProject(unused);
    }
};

using MouseEvents = ControlFixture;

// MouseInfo carries nine ints: the pointer twice, then left, top, right and bottom of the reported
// rectangle, then a colour. With nothing selected the rectangle is the client area, 0, 0, 400, 300
// from the fixture's resize.
TEST_F(MouseEvents, MoveReportsTheClientRectangleWhenNothingIsSelected) {
    // The spy keeps each emission's arguments as a QVariant list, so they can be read back in
    // order.
    QSignalSpy info(&control, &CDivIvuv::MouseInfo);
    QTest::mouseMove(&control, QPoint(30, 40));
    // One move must give exactly one emission.
    ASSERT_EQ(info.size(), 1);
    const QList<QVariant> args = info.takeFirst();
    std::vector<int> values;
    for (const QVariant& v : args)
        values.push_back(v.toInt());
    EXPECT_EQ(values, (std::vector<int>{30, 40, 30, 40, 0, 0, 400, 300, 0xFFFFFF}));
}

TEST_F(MouseEvents, MoveReportsTheTopSelectedItem) {
    QString unused;
    control.AddText(unused);  // selected, at (10, 10)-(160, 30)
    QSignalSpy info(&control, &CDivIvuv::MouseInfo);
    // The pointer at (200, 100) lies outside the text's rectangle. Yet arguments 4 to 7 below are
    // the text's edges, because a selected item replaces the client area.
    QTest::mouseMove(&control, QPoint(200, 100));
    ASSERT_EQ(info.size(), 1);
    const QList<QVariant> args = info.takeFirst();
    EXPECT_EQ(args[4].toInt(), 10);
    EXPECT_EQ(args[5].toInt(), 10);
    EXPECT_EQ(args[6].toInt(), 160);
    EXPECT_EQ(args[7].toInt(), 30);
}

using ContextMenu = ControlFixture;

// Each action's data holds the command id that RunCommand takes. In menu order the ids run in
// steps of one from 0x8000.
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
struct RecordingWindows : ProjectWindows {
    int element_lists = 0;
    int tool_resets = 0;
    int shape_dialogs = 0;
    const CItem* shape_item = nullptr;
    const CItem* edited_item = nullptr;
    std::vector<std::string> messages;
    void ShowElementList() override { ++element_lists; }
    // Returning false reports the property dialog as declined, so the tests see only that it was
    // asked for and for which item.
    bool EditItemProperties(CItem& item) override {
        edited_item = &item;
        return false;
    }
    // Messages are kept in order, so tests can check both how many there were and their full text.
    void MessageBox(const std::string& text) override { messages.push_back(text); }
    void ResetToolButtons() override { ++tool_resets; }
    void ShowShapeDialog() override { ++shape_dialogs; }
    void LoadShapeDialog(CItem& item) override { shape_item = &item; }
};

TEST_F(ContextMenu, OpeningResetsTheToolAndItsButtons) {
    RecordingWindows windows;
    control.SetWindows(&windows);
    // Code 1 picks the rectangle tool, which the context menu must then drop.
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
    // The tool goes back to selection even though no command was run.
    EXPECT_EQ(control.Project().tool, kSelectTool);
    EXPECT_EQ(windows.tool_resets, 1);
    // Handing nullptr back before the local windows object is destroyed keeps the control from
    // holding a pointer to it.
    control.SetWindows(nullptr);
}

TEST_F(ContextMenu, CommandsReachTheProject) {
    RecordingWindows windows;
    control.SetWindows(&windows);
    CProject& project = control.Project();

    // With nothing selected, the properties id opens the element list instead of an item dialog.
    control.RunCommand(0x8005);  // properties with nothing selected: the element list
    EXPECT_EQ(windows.element_lists, 1);

    QString unused;
    control.AddText(unused);
    control.RunCommand(0x8005);  // properties with an item selected: its property dialog
    // The element list count stays at 1, so the second properties call went only to the item
    // dialog.
    EXPECT_EQ(windows.element_lists, 1);
    EXPECT_EQ(windows.edited_item, project.TopSelectedItem());
    // 0x8006 is not in the menu, but RunCommand still accepts it.
    control.RunCommand(0x8006);  // a single text goes to the shape dialog
    EXPECT_EQ(windows.shape_dialogs, 1);
    EXPECT_EQ(windows.shape_item, project.TopSelectedItem());

    control.RunCommand(0x8002);  // copy
    control.RunCommand(0x8003);  // paste
    EXPECT_EQ(project.CurrentLayer()->items.size(), 2u);
    control.RunCommand(0x8004);  // delete the selected source
    EXPECT_EQ(project.CurrentLayer()->items.size(), 1u);
    // Undo restores the deleted item and redo removes it again, so the delete left exactly one
    // undoable step.
    control.RunCommand(0x8000);  // undo
    EXPECT_EQ(project.CurrentLayer()->items.size(), 2u);
    control.RunCommand(0x8001);  // redo
    EXPECT_EQ(project.CurrentLayer()->items.size(), 1u);
    control.SetWindows(nullptr);
}

struct BorderWindows : ProjectWindows {
    bool accept = false;
    // The layer is changed whether or not the dialog is accepted. Only the return value differs.
    bool EditBorder(CLayer& layer) override {
        layer.frame_width = 7;
        return accept;
    }
};

TEST_F(ContextMenu, FrameDialogMarksTheBorderOnlyWhenAccepted) {
    BorderWindows windows;
    control.SetWindows(&windows);
    CLayer& layer = *control.Project().CurrentLayer();
    // The dialog declines, yet the call still reports true. Only border_dirty tells the two
    // outcomes apart.
    EXPECT_TRUE(control.ShowFramePropDlg());
    EXPECT_FALSE(layer.border_dirty);
    windows.accept = true;
    EXPECT_TRUE(control.ShowFramePropDlg());
    EXPECT_TRUE(layer.border_dirty);
    EXPECT_EQ(layer.frame_width, 7);
    control.SetWindows(nullptr);
}

// Records the palette requests; a destroyed palette existed when `existed` says so.
struct PaletteWindows : ProjectWindows {
    bool existed = false;
    std::vector<std::string> calls;
    void ShowToolPalette(Palette palette, bool restricted) override {
        calls.push_back(std::string(palette == Palette::kFull ? "show full" : "show basic") +
                        (restricted ? " restricted" : ""));
    }
    // The return value says whether the palette was open before it was destroyed. The test decides
    // it through existed.
    bool DestroyToolPalette(Palette palette) override {
        calls.push_back(palette == Palette::kFull ? "destroy full" : "destroy basic");
        return existed;
    }
};

using ToolPalettes = ControlFixture;

// Codes 0 to 4 each ask for one palette request. Codes 5 and -1 ask for nothing.
TEST_F(ToolPalettes, EachCodeOfShowToolsDlgAsksForOnePalette) {
    const struct {
        int code;
        const char* call;  // null: nothing is asked
    } cases[] = {{0, "show full"},     {1, "destroy full"},         {2, "show basic"},
                 {3, "destroy basic"}, {4, "show full restricted"}, {5, nullptr},
                 {-1, nullptr}};
    for (const auto& c : cases) {
        // A fresh recorder for each code means calls holds only that code's requests.
        PaletteWindows windows;
        control.SetWindows(&windows);
        control.ShowToolsDlg(c.code);
        EXPECT_EQ(windows.calls,
                  c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.code;
    }
    control.SetWindows(nullptr);
}

TEST_F(ToolPalettes, DestroyingAnOpenPaletteGoesBackToTheSelectTool) {
    PaletteWindows windows;
    control.SetWindows(&windows);
    // Each pass picks the rectangle tool again, so the check sees only what code 3 did to it.
    for (const bool existed : {false, true}) {
        control.AddGeoGrphic(1);
        windows.existed = existed;
        control.ShowToolsDlg(3);
        // An open palette that is destroyed leaves the tool at -1. One that was not open leaves
        // the rectangle tool in place.
        EXPECT_EQ(control.Project().tool, existed ? -1 : kRectangle) << existed;
    }
    control.SetWindows(nullptr);
}

TEST(DispatchTable, IdsAreUniqueAndTheProperyIsId1) {
    std::set<int> ids;
    for (const DispatchEntry& entry : DispatchTable())
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
    // There are fifty-three distinct ids, and one of them is -552. So although the count is 53,
    // the id 53 itself has no entry, and DispatchName gives null for it below.
    EXPECT_EQ(ids.size(), 53u);
    EXPECT_STREQ(DispatchName(1), "ActiveLayer");
    // A non-negative index means the name is a Qt property of the control's meta-object.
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
    // SaveIniFile keeps the whole path, unlike OpenProject.
    ASSERT_TRUE(control.SaveIniFile(path, unused)) << "the save path is used as given";
    QSignalSpy size(&control, &CDivIvuv::SizeChanged);

    // The three characters of "dz:" are the ones OpenProject drops, leaving the real path.
    QString prefixed = "dz:" + path;
    EXPECT_TRUE(control.OpenProject(prefixed, unused));
    EXPECT_EQ(control.GetLayerCount(), 1);
    EXPECT_EQ(control.Project().CurrentLayer()->items.size(), 1u);
    // A successful open emits SizeChanged once.
    EXPECT_EQ(size.size(), 1);

    // Without a prefix the first three characters of the path are lost: no such file.
    QString bare = path;
    EXPECT_FALSE(control.OpenProject(bare, unused));
    EXPECT_EQ(control.GetLayerCount(), 1);
    // The failed open left the file name set by the last successful open.
    EXPECT_EQ(control.Project().project_file, path.toStdString());

    // Nothing after the prefix names no file and leaves the project alone.
    QString prefixOnly = "dz:";
    // After the three characters are dropped the path is empty.
    EXPECT_FALSE(control.OpenProject(prefixOnly, unused));
    EXPECT_EQ(control.GetLayerCount(), 1);
}

TEST_F(ProjectFiles, FaceFittingIsSavedWithTheTemplate) {
    if (!FaceDetectionBuiltIn()) {
        // Without face detection built in, turning the setting on is refused and it stays off.
        EXPECT_FALSE(control.SetFitFaces(true));
        EXPECT_FALSE(control.GetFitFaces());
        GTEST_SKIP() << "built without face detection";
    }
    QTemporaryDir dir;
    QString path = dir.filePath("faces.crd"), unused;
    EXPECT_FALSE(control.GetFitFaces());
    ASSERT_TRUE(control.SetFitFaces(true));
    ASSERT_TRUE(control.SaveIniFile(path, unused));
    // Clearing the setting before reopening shows that the true read back below came from the
    // file.
    ASSERT_TRUE(control.SetFitFaces(false));
    QString prefixed = "dz:" + path;
    ASSERT_TRUE(control.OpenProject(prefixed, unused));
    EXPECT_TRUE(control.GetFitFaces());
}

// Every way a file can fail to open: the call is false, a message names the file and the
// reason, and the open template (items, photos, history, file name) stays as it was. Replacing
// the template under the photos fails the same way.
TEST_F(ProjectFiles, AFileThatCannotBeOpenedChangesNothingAndSaysWhy) {
    QTemporaryDir dir;
    RecordingWindows windows;
    control.SetWindows(&windows);
    CProject& project = control.Project();
    QString unused;
    // Mode 1 is the use mode, which SetBorderFile needs, so both methods reach their file checks.
    control.SetMode(1);
    control.AddPhoto(unused);
    const QString photo = dir.filePath("photo.jpg");
    QFile(photo).open(QIODevice::WriteOnly);
    project.CurrentLayer()->items[0]->image_file = photo.toStdString();
    QString current = dir.filePath("current.crd");
    ASSERT_TRUE(control.SaveIniFile(current, unused));
    QString prefixed = "dz:" + current;
    ASSERT_TRUE(control.OpenProject(prefixed, unused));
    QString other_key = dir.filePath("other-key.crd");
    // The host key is process-wide. It is set only for this save and then returned to the default,
    // so other-key.crd no longer matches.
    ASSERT_TRUE(SetHostFileKey("another key"));
    ASSERT_TRUE(control.SaveIniFile(other_key, unused));
    SetHostFileKey(std::nullopt);
    // The photo path is set again after the saves and the open, and a snapshot taken. The values
    // checked after each failure are the ones fixed here.
    project.CurrentLayer()->items[0]->image_file = photo.toStdString();
    project.TakeSnapshot();
    const std::size_t history = project.undo_history.size();
    // The file's open result is not checked. The returned full name is what each case passes on.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath("missing.crd"), "文件无法读取 (No such file or directory)"},
        {dir.path(), "文件无法读取 (Is a directory)"},
        {write("empty.crd", ""), "不是模板文件"},
        {write("picture.crd", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"), "不是模板文件"},
        {other_key, "文件密钥不符"},
        {write("cut.crd", "zzzzzzzzkk0123456789"),
         "文件格式较新或已损坏 (the container is cut short)"},
        {write("newer.crd", "[HEADER]\nmode=2\nlayer_count=1\n"), "文件格式较新或已损坏 (mode 2)"},
    };
    for (const auto& c : cases) {
        // Each bad file is tried through both entry points, which must fail the same way.
        for (const char* method : {"OpenProject", "SetBorderFile"}) {
            SCOPED_TRACE(c.path.toStdString() + " " + method);
            windows.messages.clear();
            // The prefix is there so the three-character drop leaves exactly c.path.
            QString argument = "dz:" + c.path;
            const bool opened = method == std::string("OpenProject")
                                    ? control.OpenProject(argument, unused)
                                    : control.SetBorderFile(argument);
            EXPECT_FALSE(opened);
            ASSERT_EQ(windows.messages.size(), 1u);
            // The message is a fixed lead, the path in quotes, a colon and the reason.
            EXPECT_EQ(windows.messages[0],
                      "无法打开模板 \"" + c.path.toStdString() + "\": " + c.reason);
            // The file name, the single photo item, its path and the history length all show the
            // open template untouched.
            EXPECT_EQ(project.project_file, current.toStdString());
            ASSERT_EQ(project.CurrentLayer()->items.size(), 1u);
            EXPECT_EQ(project.CurrentLayer()->items[0]->image_file, photo.toStdString());
            EXPECT_EQ(project.undo_history.size(), history);
        }
    }
    control.SetWindows(nullptr);
}

TEST_F(ProjectFiles, TheFileKeyIsTheHostsToSet) {
    QTemporaryDir dir;
    RecordingWindows windows;
    control.SetWindows(&windows);
    QString path = dir.filePath("card.crd"), unused;
    // An empty QString returns to the default key. too_long is 89 characters, one past the limit
    // the message names.
    QString key = "host key", none, too_long(89, 'k');
    ASSERT_TRUE(control.SetFileKey(key));
    ASSERT_TRUE(control.SaveIniFile(path, unused));
    QString prefixed = "dz:" + path;
    EXPECT_FALSE(control.SetFileKey(too_long));
    EXPECT_EQ(windows.messages,
              (std::vector<std::string>{
                  "无法使用此文件密钥 (the file key is longer than 88 characters)"}));
    // The rejected key did not replace the one in effect, so the file saved under it still opens.
    EXPECT_TRUE(control.OpenProject(prefixed, unused)) << "the key in effect stays";
    ASSERT_TRUE(control.SetFileKey(none));  // back to the default
    EXPECT_FALSE(control.OpenProject(prefixed, unused));
    // Only the message's last entry is searched, because earlier ones may come from the rejected
    // key.
    EXPECT_NE(windows.messages.back().find("文件密钥不符"), std::string::npos);
    control.SetWindows(nullptr);
}

TEST_F(ProjectFiles, TheTemplateUnderThePhotosIsReplacedInUseModeOnly) {
    QTemporaryDir dir;
    RecordingWindows windows;
    control.SetWindows(&windows);
    QString unused;
    control.AddPhoto(unused);
    QString next = dir.filePath("next.crd");
    ASSERT_TRUE(control.SaveIniFile(next, unused));
    // The prefix is added only after the save, since SaveIniFile takes the path as given.
    next = "dz:" + next;
    control.AddText(unused);

    // In the default mode the call is refused with a message, and the text added above stays.
    EXPECT_FALSE(control.SetBorderFile(next));
    EXPECT_EQ(windows.messages, (std::vector<std::string>{"只有在使用模式下才能更换照片下的模板"}));
    EXPECT_EQ(control.Project().CurrentLayer()->items.size(), 2u);
    control.SetMode(1);
    EXPECT_TRUE(control.SetBorderFile(next));
    // In use mode the layer ends with one item rather than the two before.
    EXPECT_EQ(control.Project().CurrentLayer()->items.size(), 1u);
    control.SetWindows(nullptr);
}

TEST_F(ProjectFiles, SaveIniFileReportsAFailedWrite) {
    QString missingFolder = "/nonexistent-folder/card.crd";
    QString unused;
    EXPECT_FALSE(control.SaveIniFile(missingFolder, unused));
}

}  // namespace

namespace {

using TemplateAndExport = ControlFixture;

TEST_F(TemplateAndExport, BorderPropReadsBackWhatWasSet) {
    // The fourth value, 7, comes back as 1 below.
    EXPECT_TRUE(control.SetBorderProp(800, 600, 255, 7));
    int width = 0, height = 0, color = 0, fit = 0;
    EXPECT_TRUE(control.GetBorderProp(width, height, color, fit));
    EXPECT_EQ((std::vector<int>{width, height, color, fit}), (std::vector<int>{800, 600, 255, 1}));
}

TEST_F(TemplateAndExport, SaveImageFileWritesTheTemplatesProportionsOrReportsFailure) {
    QTemporaryDir dir;
    control.SetBorderProp(1000, 500, 0, 0);
    QString unused;
    control.AddText(unused);
    QString png = dir.filePath("card.png");
    // A 1000 x 500 template fitted into 800 x 600 scales by the smaller of 800 / 1000 = 0.8 and
    // 600 / 500 = 1.2. That gives 800 x 400.
    EXPECT_TRUE(control.SaveImageFile(png, 7, 800, 600, unused));
    EXPECT_EQ(QImage(png).size(), QSize(800, 400));
    // Saving the image also leaves nothing selected, though AddText had selected the text.
    EXPECT_EQ(control.Project().SelectedCount(), 0);

    QString unknownFormat = dir.filePath("card.jpeg");
    // The call fails for this path, and no file is left behind.
    EXPECT_FALSE(control.SaveImageFile(unknownFormat, 0, 800, 600, unused));
    EXPECT_FALSE(QFile::exists(unknownFormat));
}

TEST_F(TemplateAndExport, SetFrameFileDropsThePrefixAndTakesASnapshot) {
    QTemporaryDir dir;
    const QString border = dir.filePath("border.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(border));
    QString path = "dz:" + border;
    // The "dz:" prefix is dropped here too. The stored img_file is the bare path.
    EXPECT_TRUE(control.SetFrameFile(path));
    const CLayer& layer = *control.Project().CurrentLayer();
    EXPECT_EQ(layer.img_file, border.toStdString());
    EXPECT_TRUE(layer.border_dirty);
    // A modify flag of 1 is how the snapshot shows.
    EXPECT_EQ(control.GetModifyFlag(), 1);
}

// A picture, mask or border picture that cannot be shown is given to nothing: the call is
// false and a message names the file and the reason.
TEST_F(TemplateAndExport, PicturesThatCannotBeShownAreRefusedWithTheReason) {
    QTemporaryDir dir;
    RecordingWindows windows;
    control.SetWindows(&windows);
    QString unused;
    control.AddImage(unused);
    const CItem& picture = *control.Project().TopSelectedItem();
    const CLayer& layer = *control.Project().CurrentLayer();
    // A copy is taken so that each failed call can be compared with the picture's path from before
    // the loop.
    const std::string image_file = picture.image_file;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath("missing.png"), "文件无法读取 (No such file or directory)"},
        {dir.path(), "文件无法读取 (Is a directory)"},
        {write("empty.png", ""), "不是可读取的图片"},
        {write("text.jpg", "not a picture"), "不是可读取的图片"},
        {write("cut.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0"), "不是可读取的图片"},
    };
    using Call = std::function<bool(QString&)>;
    // The methods take the path as a non-const QString, so each case builds its own argument for
    // every call.
    const std::pair<const char*, Call> calls[] = {
        {"SetImageFile", [&](QString& path) { return control.SetImageFile(path, 0); }},
        {"SetMaskFile", [&](QString& path) { return control.SetMaskFile(path); }},
        {"SetFrameFile", [&](QString& path) { return control.SetFrameFile(path); }},
    };
    for (const auto& c : cases) {
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(c.path.toStdString() + " " + name);
            windows.messages.clear();
            QString argument = "dz:" + c.path;
            // Every case through every call gives false and exactly one message naming the file
            // and the reason.
            EXPECT_FALSE(call(argument));
            EXPECT_EQ(windows.messages,
                      std::vector<std::string>{"无法使用图片 \"" + c.path.toStdString() +
                                               "\": " + c.reason});
            EXPECT_EQ(picture.image_file, image_file);
            EXPECT_EQ(picture.mask_file, "");
            EXPECT_EQ(layer.img_file, "");
        }
    }
    control.SetWindows(nullptr);
}

}  // namespace
