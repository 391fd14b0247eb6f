/*
 * Drives the batch window the way the application does, by opening it through DoBatchProcess on
 * control and finding each field by object name. Each test gets a temporary directory with source
 * and destination folders, an empty template file, and a project template of 80 by 60 with two
 * photo placeholders. The tests check the fields shown when the window opens and the order in
 * which settings are validated. They also check the pauses of the semi-automatic cycle, the fully
 * automatic run driven by the event loop, cancelling, an empty source folder, and how results that
 * cannot be written are reported.
 */
#include "ui/batch_window.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "ui/widget_test_support.h"
#include "ui/widget_windows.h"

namespace {

// The members are initialised in declaration order: scratch before the paths built from it, and
// control before windows and the project reference.
struct BatchWindowTest : ::testing::Test {
    QTemporaryDir scratch;
    QString source = scratch.filePath("src");
    QString destination = scratch.filePath("dst");
    CDivIvuv control;
    WidgetWindows windows{control};
    CProject& project = control.Project();

    void SetUp() override {
        QDir().mkpath(source);
        QDir().mkpath(destination);
        // The two placeholders sit side by side, 40 pixels wide each. Every result therefore has
        // the template's size of 80 by 60, whatever the photo size.
        control.resize(80, 60);
        QString unused;
        control.CreateNewProject(unused);
        project.width = 80;
        project.height = 60;
        for (int i = 0; i < 2; ++i)
            project.AddItem(kPhoto)->rect = {40 * i, 0, 40 * i + 40, 60};
        project.project_file = scratch.filePath("template.crd").toStdString();
        // Creates an empty file so that the template path exists. A later test points project_file
        // at a missing file to trigger the template message.
        QFile(QString::fromStdString(project.project_file)).open(QIODevice::WriteOnly);
    }

    // Photos 01.jpg .. NN.jpg, each of one colour.
    void AddPhotos(int count) {
        // Names are zero-padded to two digits, so photo 5 is 05.jpg. Its red value is 20 * 5 =
        // 100.
        for (int i = 1; i <= count; ++i) {
            QImage photo(16, 12, QImage::Format_RGB32);
            photo.fill(QColor(20 * i, 0, 0));
            ASSERT_TRUE(
                photo.save(QStringLiteral("%1/%2.jpg").arg(source).arg(i, 2, 10, QChar('0'))));
        }
    }
    // DoBatchProcess is the same entry point the application uses. windows.batch_window() returns
    // the window it opened.
    BatchWindow& Open() {
        QString src = source, dst = destination;
        control.DoBatchProcess(src, dst);
        BatchWindow* window = windows.batch_window();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The default of QWidget is enough for checking whether a field is enabled.
    template <typename T = QWidget>
    static T* Field(BatchWindow& window, const char* name) {
        T* field = window.findChild<T*>(name);
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    static QString Status(BatchWindow& window) { return Field<QLabel>(window, "status")->text(); }
    static void Click(BatchWindow& window, const char* name) {
        QTest::mouseClick(Field<QAbstractButton>(window, name), Qt::LeftButton);
    }
    // The enabled state of "准备", "处理", "结束" and the fully automatic button.
    static std::array<bool, 4> Buttons(BatchWindow& window) {
        return {Field(window, "prepare")->isEnabled(), Field(window, "process")->isEnabled(),
                Field(window, "end")->isEnabled(), Field(window, "full_auto")->isEnabled()};
    }
    // Hidden files are listed so that a leftover dot-file would appear. Directories are left out
    // by QDir::Files.
    QStringList Results() const { return QDir(destination).entryList(QDir::Files | QDir::Hidden); }
    // Returns the file name of each placeholder's image, or an empty string for an empty
    // placeholder.
    std::vector<std::string> Placeholders() const {
        std::vector<std::string> files;
        for (const auto& item : project.CurrentLayer()->items)
            files.push_back(
                QFileInfo(QString::fromStdString(item->image_file)).fileName().toStdString());
        return files;
    }
};

}  // namespace

TEST_F(BatchWindowTest, OpensOnceWithTheFoldersFormatsPrefixesAndTheTemplatesFacts) {
    BatchWindow& window = Open();
    EXPECT_EQ(Field<QLineEdit>(window, "source")->text(), source);
    EXPECT_EQ(Field<QLineEdit>(window, "destination")->text(), destination);
    EXPECT_EQ(Field<QLineEdit>(window, "template")->text().toStdString(), project.project_file);
    EXPECT_EQ(Field<QLineEdit>(window, "width")->text(), "80");
    EXPECT_EQ(Field<QLineEdit>(window, "height")->text(), "60");
    EXPECT_EQ(Field<QLineEdit>(window, "placeholders")->text(), "2");
    EXPECT_EQ(Field<QLineEdit>(window, "per_group")->text(), "1");
    const auto* formats = Field<QComboBox>(window, "format");
    // There are 14 format entries, and the first one is selected.
    ASSERT_EQ(formats->count(), 14);
    EXPECT_EQ(formats->currentIndex(), 0);
    EXPECT_EQ(formats->itemText(7), "Project File(*.CRD)And JPG(*.JPG)");
    EXPECT_EQ(Field<QComboBox>(window, "prefix")->currentText(), "new_");
    EXPECT_TRUE(Field<QRadioButton>(window, "full_auto_mode")->isChecked());
    EXPECT_EQ(Buttons(window), (std::array<bool, 4>{false, false, false, true}));

    // A second request leaves the open window as it is.
    QString other = scratch.path();
    // A second request with other folders must not open a second window or change the source
    // folder.
    control.DoBatchProcess(other, other);
    EXPECT_EQ(windows.batch_window(), &window);
    EXPECT_EQ(Field<QLineEdit>(window, "source")->text(), source);

    // One placeholder that the template fits to: the size is "自动"; the group size resets.
    project.CurrentLayer()->items.pop_back();
    project.fit_photo = true;
    Field<QLineEdit>(window, "per_group")->setText("4");
    // Asks the window to refresh the template facts after the change.
    windows.RefreshBatchTemplateInfo();
    EXPECT_EQ(Field<QLineEdit>(window, "width")->text(), "自动");
    EXPECT_EQ(Field<QLineEdit>(window, "height")->text(), "自动");
    EXPECT_EQ(Field<QLineEdit>(window, "placeholders")->text(), "1");
    EXPECT_EQ(Field<QLineEdit>(window, "per_group")->text(), "1");
}

TEST(BatchPrefixes, DateAndTimeWithoutLeadingZeros) {
    // 2024-03-05 07:08:09 must give unpadded parts.
    const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(BatchPrefixes(now), (QStringList{"new_", "2024-3-5", "7:8:9"}));
}

TEST_F(BatchWindowTest, EveryButtonChecksTheSettingsInOrderAndShowsTheFirstFailure) {
    AddPhotos(1);
    BatchWindow& window = Open();
    auto* per_group = Field<QLineEdit>(window, "per_group");
    const std::string template_file = project.project_file;
    // Breaks every setting at once: missing folders, a missing template file, no placeholders and
    // a group size of 0.
    Field<QLineEdit>(window, "source")->setText(scratch.filePath("none"));
    Field<QLineEdit>(window, "destination")->setText(scratch.filePath("none"));
    project.project_file = scratch.filePath("none.crd").toStdString();
    project.CurrentLayer()->items.clear();
    per_group->setText("0");

    // Each fix uncovers the next failure.
    const std::vector<std::pair<QString, std::function<void()>>> steps = {
        {"待处理照片存放的文件夹设置不正确",
         [&] { Field<QLineEdit>(window, "source")->setText(source); }},
        {"处理结果图存放的文件夹设置不正确",
         [&] { Field<QLineEdit>(window, "destination")->setText(destination); }},
        {"请选择模板", [&] { project.project_file = template_file; }},
        {"此模板占位照片数为0，不能正常工作", [&] { project.AddItem(kPhoto); }},
        {"每次处理的照片数为0，不能正常工作", [&] { per_group->setText("1"); }},
    };
    // Each click on the fully automatic button must show exactly the first failing message and
    // leave no run. The order checked is source, destination, template, placeholder count and
    // group size.
    for (const auto& [message, fix] : steps) {
        EXPECT_EQ(MessageDuring([&] { Click(window, "full_auto"); }), message);
        EXPECT_FALSE(window.Running());
        fix();
    }
    // Five failed starts must write nothing.
    EXPECT_TRUE(Results().isEmpty());

    // The semi-automatic buttons check the same way and change nothing on failure.
    Click(window, "semi_auto_mode");
    // A negative group size gets the same message as 0.
    per_group->setText("-2");
    EXPECT_EQ(MessageDuring([&] { Click(window, "prepare"); }),
              "每次处理的照片数为0，不能正常工作");
    // A failed prepare leaves the buttons at their semi-auto starting state, and the status stays
    // empty.
    EXPECT_EQ(Buttons(window), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(Status(window), "");
}

TEST_F(BatchWindowTest, SemiAutomaticCyclePausesBeforeEachResult) {
    AddPhotos(3);
    BatchWindow& window = Open();
    // Three photos in groups of two make two groups: {01, 02} and {03}.
    Field<QComboBox>(window, "format")->setCurrentIndex(4);  // PNG
    Field<QLineEdit>(window, "per_group")->setText("2");

    Click(window, "semi_auto_mode");
    EXPECT_EQ(Buttons(window), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(window.SemiAuto().photos.size(), 3u);

    // Prepare puts the first two photos into the placeholders but writes no file.
    Click(window, "prepare");
    EXPECT_EQ(Status(window), "准备就绪");
    EXPECT_EQ(Buttons(window), (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(Placeholders(), (std::vector<std::string>{"01.jpg", "02.jpg"}));
    EXPECT_TRUE(Results().isEmpty());  // the pause: nothing written yet

    Click(window, "process");
    // The result is named after the prefix and the first photo of its group, with the PNG
    // extension. One photo remains.
    EXPECT_EQ(Status(window), "单步处理完成,还剩1张未处理");
    EXPECT_EQ(Buttons(window), (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(Results(), QStringList{"new_01.png"});

    Click(window, "prepare");
    // The last group has one photo, so the second placeholder is left empty.
    EXPECT_EQ(Placeholders(), (std::vector<std::string>{"03.jpg", ""}));
    Click(window, "process");
    // The last process reports the same completion message as a fully automatic run, counting two
    // results.
    EXPECT_EQ(Status(window), "全自动处理已完成：已写入2个结果，0个失败");
    EXPECT_EQ(Results(), (QStringList{"new_01.png", "new_03.png"}));
    // The result has the template's 80 by 60, not the photo's 16 by 12.
    EXPECT_EQ(QImage(QDir(destination).filePath("new_03.png")).size(), QSize(80, 60));

    Click(window, "end");
    EXPECT_EQ(Status(window), "已结束处理");
    EXPECT_EQ(Buttons(window), (std::array<bool, 4>{true, false, false, false}));
    // After end, the full list of three photos is back.
    EXPECT_EQ(window.SemiAuto().photos.size(), 3u);  // the next group starts again from the first

    Click(window, "full_auto_mode");
    EXPECT_EQ(Buttons(window), (std::array<bool, 4>{false, false, false, true}));

    // closeEvent empties the list at once. The window itself is deleted later by the event loop,
    // hence the QTRY.
    window.close();
    EXPECT_TRUE(window.SemiAuto().photos.empty());
    QTRY_COMPARE(windows.batch_window(), nullptr);
}

TEST_F(BatchWindowTest, FullyAutomaticRunWritesEveryGroupWhileTheWindowStaysLive) {
    AddPhotos(5);
    BatchWindow& window = Open();
    // Five photos in groups of two make three groups. Each group writes a .crd and a .png file.
    Field<QComboBox>(window, "format")->setCurrentIndex(10);  // project file and PNG
    Field<QLineEdit>(window, "per_group")->setText("2");
    // Selects an item, so a Delete key press that reached the template would remove it.
    project.CurrentLayer()->items[0]->selected = true;

    Click(window, "full_auto");
    ASSERT_TRUE(window.Running());
    EXPECT_FALSE(Field(window, "full_auto")->isEnabled());
    EXPECT_TRUE(Field(window, "cancel")->isEnabled());
    // The template takes no input meanwhile: Delete does not remove the selected item.
    QTest::keyClick(&control, Qt::Key_Delete);
    EXPECT_EQ(project.CurrentLayer()->items.size(), 2u);

    // QTRY keeps the event loop turning, which lets the zero-interval timer run every group.
    QTRY_VERIFY(!window.Running());
    EXPECT_EQ(Results(), (QStringList{"new_01.crd", "new_01.png", "new_03.crd", "new_03.png",
                                      "new_05.crd", "new_05.png"}));
    // The last group's second placeholder is empty: its left half shows photo 05, red.
    const QImage last(QDir(destination).filePath("new_05.png"));
    ASSERT_EQ(last.size(), QSize(80, 60));
    EXPECT_GT(last.pixelColor(20, 30).red(), 80);
    EXPECT_EQ(Status(window), "全自动处理已完成：已写入3个结果，0个失败");
    const auto* progress = Field<QProgressBar>(window, "progress");
    // Progress counts photos (5), not groups (3).
    EXPECT_EQ(progress->value(), 5);
    EXPECT_EQ(progress->maximum(), 5);
    // After the run, every placeholder is empty again.
    EXPECT_EQ(Placeholders(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Field(window, "full_auto")->isEnabled());
    EXPECT_FALSE(Field(window, "cancel")->isEnabled());
}

TEST_F(BatchWindowTest, CancelStopsBetweenTwoResultsLeavingOnlyCompleteFiles) {
    AddPhotos(6);
    BatchWindow& window = Open();

    Click(window, "full_auto");
    const auto* progress = Field<QProgressBar>(window, "progress");
    // Turns the event loop until at least two photos are done, with a limit of 100 turns.
    for (int turn = 0; turn < 100 && progress->value() < 2; ++turn)
        QCoreApplication::processEvents();  // one group per turn of the event loop
    Click(window, "cancel");
    EXPECT_FALSE(window.Running());
    // A cancel shows the same status as ending the semi-automatic cycle.
    EXPECT_EQ(Status(window), "已结束处理");
    const QStringList written = Results();
    // Some groups were written, but not all six files the run could produce.
    EXPECT_GE(written.size(), 2);
    EXPECT_LT(written.size(), 6);
    for (const QString& name : written)
        EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
    EXPECT_EQ(Placeholders(), (std::vector<std::string>{"", ""}));

    // Nothing more is written after the cancel.
    QTest::qWait(50);
    EXPECT_EQ(Results(), written);
}

// With no photos in the source, both ways of working finish at once and report 0 written.
TEST_F(BatchWindowTest, AnEmptySourceFolderEndsAtOnceWithNothingWritten) {
    BatchWindow& window = Open();
    Click(window, "full_auto");
    QTRY_VERIFY(!window.Running());
    EXPECT_EQ(Status(window), "全自动处理已完成：已写入0个结果，0个失败");
    EXPECT_TRUE(Results().isEmpty());

    Click(window, "semi_auto_mode");
    Click(window, "prepare");
    Click(window, "process");
    EXPECT_EQ(Status(window), "全自动处理已完成：已写入0个结果，0个失败");
    EXPECT_TRUE(Results().isEmpty());
}

// Folders stand where the results of groups 1 and 3 would go: both ways of working list each
// failure with its group, its file and the reason, and end by counting what was written.
TEST_F(BatchWindowTest, EveryResultThatCannotBeWrittenIsShownAndCounted) {
    // Directories with the result names of groups 1 and 3 make those two writes fail. Group 2
    // still writes new_02.png.
    AddPhotos(3);
    for (const char* name : {"new_01.png", "new_03.png"})
        ASSERT_TRUE(QDir(destination).mkdir(name));
    BatchWindow& window = Open();
    Field<QComboBox>(window, "format")->setCurrentIndex(4);  // PNG
    const auto report = [&] {
        return Field<QPlainTextEdit>(window, "report")->toPlainText().split('\n');
    };
    const auto expect_failures = [&] {
        const QStringList lines = report();
        ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
        for (int i = 0; i < 2; ++i) {
            // Each line starts with the group label and the result's base name, and then carries
            // the full path and the system's reason.
            const QString file = QDir(destination).filePath(i == 0 ? "new_01.png" : "new_03.png");
            EXPECT_TRUE(lines[i].startsWith(i == 0 ? "第1组 new_01: " : "第3组 new_03: "))
                << lines[i].toStdString();
            EXPECT_TRUE(lines[i].contains(file + ": Is a directory")) << lines[i].toStdString();
        }
    };

    Click(window, "full_auto");
    QTRY_VERIFY(!window.Running());
    EXPECT_EQ(Status(window), "全自动处理结束，有结果未能写入：已写入1个结果，2个失败");
    expect_failures();

    // Removing group 2's result lets the semi-automatic pass write it again. Results then lists
    // only that file.
    QFile::remove(QDir(destination).filePath("new_02.png"));
    Click(window, "semi_auto_mode");
    // Choosing semi-auto clears the report. Splitting empty text gives a single empty string.
    EXPECT_EQ(report(), QStringList{""});
    // With a group size of 1 and three photos, there are three prepare and process pairs.
    for (int group = 0; group < 3; ++group) {
        Click(window, "prepare");
        Click(window, "process");
    }
    EXPECT_EQ(Status(window), "全自动处理结束，有结果未能写入：已写入1个结果，2个失败");
    expect_failures();
    EXPECT_EQ(Results(), QStringList{"new_02.png"});
}
