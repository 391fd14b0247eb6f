/*
 * Checks ImageProcessWindow against a CProject backed by a HeadlessOwner, which counts
 * invalidations. The tests drive the window by object name: "value<row>" edits and
 * "value<row>_button<b>" buttons, where b is 0 for "=", 1 for "+5" and 2 for "-5". They cover how
 * Refresh enables and loads controls for the selection, how buttons, typing and the effect box
 * change the photo at once, and that keying and non-photo items are left alone.
 */
#include "ui/image_process_window.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "model/headless_owner.h"

namespace {

struct ImageProcessTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};

    // A layer is added first so AddItem has a current layer to put items in.
    void SetUp() override { project.AddNewLayer(); }
    static QLineEdit* Value(QWidget& window, int row) {
        return window.findChild<QLineEdit*>(QStringLiteral("value%1").arg(row));
    }
    static void Press(QWidget& window, int row, int button) {
        window.findChild<QPushButton*>(QStringLiteral("value%1_button%2").arg(row).arg(button))
            ->click();
    }
};

}  // namespace

TEST_F(ImageProcessTest, FieldsAreEnabledOnlyForASingleSelection) {
    CItem& photo = *project.AddItem(kPhoto);
    photo.contrast = 135;
    photo.effect_type = 11;
    photo.alpha = 0.37f;
    ImageProcessWindow window(project, nullptr);
    EXPECT_TRUE(Value(window, 0)->isEnabled());
    EXPECT_EQ(Value(window, 1)->text(), "135");
    auto* effects = window.findChild<QComboBox*>("effect_type");
    // Twelve entries cover "none" plus eleven effects, so effect_type 11 selects the last one.
    ASSERT_EQ(effects->count(), 12);
    EXPECT_EQ(effects->itemText(0), "无");
    EXPECT_EQ(effects->itemText(10), "模糊]");
    EXPECT_EQ(effects->itemText(11), "噪音]");
    EXPECT_EQ(effects->currentIndex(), 11);
    auto* keying = window.findChild<QSlider*>("keying");
    // 0.37 is shown as 37 even though the slider is disabled, because the photo is not keyed.
    EXPECT_EQ(keying->value(), 37);
    EXPECT_FALSE(keying->isEnabled());  // no keying on this photo

    photo.dig_image = true;
    window.Refresh();
    EXPECT_TRUE(keying->isEnabled());

    // A second selected item makes the selection count 2, which disables every control.
    project.AddItem(kText)->selected = true;
    photo.selected = true;  // two selected
    window.Refresh();
    EXPECT_FALSE(Value(window, 0)->isEnabled());
    EXPECT_FALSE(effects->isEnabled());
    EXPECT_FALSE(keying->isEnabled());
}

TEST_F(ImageProcessTest, ButtonsAndTypedValuesChangeThePhotoAtOnce) {
    CItem& photo = *project.AddItem(kPhoto);
    ImageProcessWindow window(project, nullptr);
    const int before = owner.invalidations;
    // Two "+5" presses take brightness from 100 to 110. "-5" on row 3 takes saturation from 100 to
    // 95.
    Press(window, 0, 1);  // brightness +5
    Press(window, 0, 1);
    Press(window, 3, 2);  // saturation -5
    EXPECT_EQ(photo.brightness, 110);
    EXPECT_EQ(photo.saturation, 95);
    EXPECT_EQ(Value(window, 0)->text(), "110");
    EXPECT_TRUE(photo.rerender);
    Press(window, 0, 0);  // "="
    EXPECT_EQ(photo.brightness, 100);

    QLineEdit* blue = Value(window, 6);
    blue->selectAll();
    // keyClicks emits textEdited for each key, so the field ends at -40 with no range check.
    QTest::keyClicks(blue, "-40");
    EXPECT_EQ(photo.blue, -40);  // no bounds
    window.findChild<QComboBox*>("effect_type")->setCurrentIndex(1);
    EXPECT_EQ(photo.effect_type, 1);
    EXPECT_GT(owner.invalidations, before);
}

TEST_F(ImageProcessTest, KeyingActsOnlyOnAKeyedPhotoAndNothingActsOnOtherKinds) {
    CItem& photo = *project.AddItem(kPhoto);
    ImageProcessWindow window(project, nullptr);
    auto* keying = window.findChild<QSlider*>("keying");
    // Set before keying is turned on, so alpha must keep its starting value of 0.
    keying->setValue(60);
    EXPECT_FLOAT_EQ(photo.alpha, 0.0f);
    photo.dig_image = true;
    keying->setValue(45);
    EXPECT_FLOAT_EQ(photo.alpha, 0.45f);

    CItem& picture = *project.AddItem(kPicture);
    window.Refresh();
    EXPECT_TRUE(Value(window, 0)->isEnabled());  // loaded from the one selected item
    // The row is enabled for the selected picture, but TargetPhoto rejects it. Brightness stays
    // 100 and no rerender is flagged.
    Press(window, 0, 1);
    EXPECT_EQ(picture.brightness, 100);
    EXPECT_FALSE(picture.rerender);
}
