/*
 * Tests the item property dialogs by finding their controls by object name, setting them, and
 * calling accept() directly, then checking what is written back to the CItem. It covers
 * EffectDialog strength handling, TextDialog date, time, import and font writes, and PictureDialog
 * keying alpha. PhotoDialog is tested on a project with a 640 by 480 canvas, both as a group cell
 * laid out from the group's rect and as a lone photo. A last case checks that use mode opens no
 * dialog for pictures and effects.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryFile>
#include <QTimer>

#include "model/headless_owner.h"
#include "ui/effect_dialog.h"
#include "ui/photo_dialog.h"
#include "ui/picture_dialog.h"
#include "ui/text_dialog.h"
#include "ui/modal_dialogs.h"

namespace {

const StringTable& kTexts = StringTable::Chinese();

// The named widget is a container holding the slider; the same container also holds the value
// label read below.
QSlider* SliderOf(QWidget& dialog, const char* name) {
    return dialog.findChild<QWidget*>(name)->findChild<QSlider*>();
}

// The dialog stores these as a RECT of left, top, left + width and top + height, so 5, 6, 100, 40
// becomes {5, 6, 105, 46}.
void SetRect(QWidget& dialog, int x, int y, int w, int h) {
    dialog.findChild<QLineEdit*>("x")->setText(QString::number(x));
    dialog.findChild<QLineEdit*>("y")->setText(QString::number(y));
    dialog.findChild<QLineEdit*>("width")->setText(QString::number(w));
    dialog.findChild<QLineEdit*>("height")->setText(QString::number(h));
}

}  // namespace

TEST(EffectDialog, AdjustmentStoresSliderPlus50AndResetsTheOtherThree) {
    CItem item;
    item.type = kEffect;
    item.contrast = 80;
    item.hue = 130;
    item.saturation = 60;
    item.red = 70;
    item.green = 90;
    item.blue = 140;
    EffectDialog dialog(kTexts, item, nullptr);
    // This kind is index 11, the first adjustment kind. Slider 70 is stored as 70 + 50 = 120 in
    // brightness.
    dialog.findChild<QComboBox*>("effect_type")->setCurrentText("调整亮度");
    dialog.findChild<QSlider*>("strength")->setValue(70);
    dialog.accept();
    EXPECT_EQ(item.effect_type, 11);
    EXPECT_EQ(item.brightness, 120);
    // Contrast, hue and saturation are reset to 100, while red, green and blue keep their values.
    EXPECT_EQ(item.contrast, 100);
    EXPECT_EQ(item.hue, 100);
    EXPECT_EQ(item.saturation, 100);
    EXPECT_EQ(item.red, 70);
    EXPECT_EQ(item.green, 90);
    EXPECT_EQ(item.blue, 140);
    EXPECT_TRUE(item.rerender && item.reload_mask);
}

TEST(EffectDialog, ListsTheKindsInOrderAndEnablesTheSliderOnlyFor11To17) {
    CItem item;
    item.effect_type = 15;
    item.red = 80;
    EffectDialog dialog(kTexts, item, nullptr);
    auto* kinds = dialog.findChild<QComboBox*>("effect_type");
    auto* strength = dialog.findChild<QSlider*>("strength");
    auto* reset = dialog.findChild<QPushButton*>("default");
    // There are 18 kinds, indexes 0 to 17. Indexes 9 and 10 follow the same order as EffectNameId.
    ASSERT_EQ(kinds->count(), 18);
    EXPECT_EQ(kinds->itemText(9), "噪音]");
    EXPECT_EQ(kinds->itemText(10), "模糊]");
    EXPECT_EQ(kinds->itemText(17), "调整蓝色值");
    // Kind 15 uses red, and the slider shows the stored 80 minus 50, which is 30.
    EXPECT_EQ(strength->value(), 30);  // red 80 shows as 80 - 50
    for (int kind = 0; kind < 18; ++kind) {
        kinds->setCurrentIndex(kind);
        EXPECT_EQ(strength->isEnabled(), kind >= 11) << kind;
        EXPECT_EQ(reset->isEnabled(), kind >= 11) << kind;
    }
    reset->click();
    // The default button sets the slider to 50, the value that stores as 100.
    EXPECT_EQ(strength->value(), 50);
    kinds->setCurrentIndex(3);
    dialog.accept();
    EXPECT_EQ(item.effect_type, 3);
    // Kind 3 is below 11, so accept stores only the kind and red keeps 80.
    EXPECT_EQ(item.red, 80);  // a filter kind stores no strength
}

TEST(TextDialog, DateAndTimeButtonsAppendWithoutLeadingZeros) {
    CItem item;
    item.text = "on ";
    TextDialog dialog(kTexts, item, nullptr);
    // The injected clock fixes the time, making the appended text predictable.
    dialog.clock = [] { return QDateTime(QDate(2007, 3, 5), QTime(9, 5, 7)); };
    dialog.findChild<QPushButton*>("date")->click();
    dialog.findChild<QPushButton*>("time")->click();
    // Date and time are appended with no separator and no zero padding: 2007-3-5 then 9:5:7.
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("text")->toPlainText(), "on 2007-3-59:5:7");
}

TEST(TextDialog, WritesBackWithTheInvertedFontSizeSwitch) {
    CItem item;
    item.scale_font = true;
    item.font_height = 12;
    item.face_name = "宋体";
    TextDialog dialog(kTexts, item, nullptr);
    auto* unscaled = dialog.findChild<QCheckBox*>("unscaled");
    // The "unscaled" box is the inverse of scale_font, so scale_font true shows it unchecked.
    EXPECT_FALSE(unscaled->isChecked());
    unscaled->setChecked(true);
    dialog.findChild<QComboBox*>("font_height")->setEditText("32");
    SetRect(dialog, 5, 6, 100, 40);
    dialog.accept();
    EXPECT_FALSE(item.scale_font);
    EXPECT_EQ(item.font_height, 32);
    EXPECT_EQ(item.face_name, "宋体");  // kept although no such face is installed
    EXPECT_EQ(item.rect, (RECT{5, 6, 105, 46}));
}

TEST(TextDialog, ImportAppendsTheFileAndIgnoresWhatCannotBeRead) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("第一行\nline 2");
    file.close();
    CItem item;
    item.text = "A";
    TextDialog dialog(kTexts, item, nullptr);
    dialog.AppendFile(file.fileName());
    // An unreadable path leaves the text unchanged and raises no error.
    dialog.AppendFile("/no/such/file.txt");
    dialog.accept();
    // The file's contents are appended directly after the existing "A" with no separator.
    EXPECT_EQ(item.text, "A第一行\nline 2");
    EXPECT_EQ(DecodeTextFile(QByteArray("\xce\xc4\xb1\xbe")), "文本");  // GB18030 bytes
}

TEST(PictureDialog, KeyingTakesAlphaFromTheFineTuneSlider) {
    CItem item;
    item.alpha = 0.25f;
    PictureDialog dialog(kTexts, item, nullptr);
    QSlider* translucency = SliderOf(dialog, "alpha");
    QSlider* keying = SliderOf(dialog, "keying");
    EXPECT_EQ(translucency->value(), 25);
    // Alpha 0.25 is shown on the slider as 25 and on the label with six decimals.
    EXPECT_EQ(dialog.findChild<QWidget*>("alpha")->findChild<QLabel*>()->text(), "0.250000");
    EXPECT_FALSE(keying->isEnabled());
    dialog.findChild<QCheckBox*>("dig_image")->setChecked(true);
    EXPECT_TRUE(keying->isEnabled());
    keying->setValue(40);
    translucency->setValue(90);
    dialog.accept();
    EXPECT_TRUE(item.dig_image);
    // With keying on, alpha comes from the keying slider (40 gives 0.4), and the translucency
    // value of 90 is ignored.
    EXPECT_FLOAT_EQ(item.alpha, 0.4f);
    EXPECT_TRUE(item.reload_picture && item.reload_mask && item.rerender);
}

struct PhotoDialogTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
    void SetUp() override {
        project.AddNewLayer();
        project.canvas_rect = {0, 0, 640, 480};
    }
};

TEST_F(PhotoDialogTest, AGroupCellEditsTheGroupAndCopiesToEveryCell) {
    // The queued answer is consumed when AddMultiPhoto asks for the group layout: 2 columns, 1 row
    // and gaps of 10.
    owner.group_answers.push_back(GroupValues{2, 1, 10, 10});
    project.AddMultiPhoto();
    CMultiPhoto& group = *project.groups[0];
    CItem& first = *project.FindItem(std::int32_t(group.item_array[0]));
    CItem& second = *project.FindItem(std::int32_t(group.item_array[1]));

    PhotoDialog dialog(project, first, nullptr);
    // The dialog edits the group's rect, which starts at the canvas width of 640, not the cell's
    // own rect.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("width")->text(), "640");  // the group's rect
    SetRect(dialog, 0, 0, 430, 220);
    SliderOf(dialog, "alpha")->setValue(30);
    dialog.accept();
    EXPECT_EQ(group.rect, (RECT{0, 0, 430, 220}));
    // Each cell is (430 - 3 × 10) / 2 = 200 wide and (220 - 2 × 10) / 1 = 200 tall. The first cell
    // starts at 10,10, and the second starts at 10 + 200 + 10 = 220.
    EXPECT_EQ(first.rect, (RECT{10, 10, 210, 210}));
    EXPECT_EQ(second.rect, (RECT{220, 10, 420, 210}));
    EXPECT_FLOAT_EQ(second.alpha, 0.3f);
    EXPECT_TRUE(second.rerender && second.reload_mask);
}

TEST_F(PhotoDialogTest, ALonePhotoEditsItsOwnRectAndKeyingMakesItOpaque) {
    CItem& photo = *project.AddItem(kPhoto);
    PhotoDialog dialog(project, photo, nullptr);
    SetRect(dialog, 20, 30, 50, 60);
    dialog.findChild<QCheckBox*>("dig_image")->setChecked(true);
    SliderOf(dialog, "alpha")->setValue(30);
    dialog.accept();
    EXPECT_EQ(photo.rect, (RECT{20, 30, 70, 90}));
    // Keying forces full opacity, so the slider's 30 is not stored.
    EXPECT_FLOAT_EQ(photo.alpha, 1.0f);
}

TEST_F(PhotoDialogTest, UseModeOpensNothingForPicturesAndEffects) {
    project.mode = kUseMode;
    for (const ItemKind kind : {kPicture, kEffect}) {
        CItem& item = *project.AddItem(kind);
        bool dialog_opened = false;
        // If a dialog does appear, the timer closes it so the test fails instead of hanging.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialog_opened = true;
                modal->close();
            }
        });
        EXPECT_FALSE(RunItemPropertiesDialog(nullptr, project, item));
        // Lets the pending timer fire when the call returned without running an event loop.
        QApplication::processEvents();
        EXPECT_FALSE(dialog_opened);
    }
}
