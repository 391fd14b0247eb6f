/*
 * Drives the shape dialog as a user would, typing into fields found by object name and moving the
 * combo boxes and the slider. The project has a headless owner whose invalidation count shows
 * whether a change repainted. Shape adds an item of a given kind with a width of 4, an end angle
 * of 180 and a tension of 0.3, so each test can tell stored values from starting ones.
 */
#include "ui/shape_dialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "model/headless_owner.h"

namespace {

struct ShapeDialogTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
    ShapeDialog dialog{project, nullptr};

    void SetUp() override { project.AddNewLayer(); }
    // Selecting all first makes the typed text replace the field's contents. Return triggers
    // editingFinished, which is what stores the value.
    void Type(const char* field, const char* text) {
        auto* edit = dialog.findChild<QLineEdit*>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    CItem& Shape(ItemKind kind) {
        CItem& item = *project.AddItem(kind);
        item.frame_w = 4;
        item.to_arc = 180;
        item.tension = 0.3f;
        return item;
    }
};

}  // namespace

TEST_F(ShapeDialogTest, AnglesOutside0To360AreIgnored) {
    CItem& arc = Shape(kArc);
    dialog.Bind(arc);
    Type("to_arc", "400");
    EXPECT_EQ(arc.to_arc, 180);
    Type("to_arc", "90");
    EXPECT_EQ(arc.to_arc, 90);
    Type("from_arc", "-5");
    // -5 is refused, so from_arc keeps its starting value of 0. 360 is the upper bound and is
    // accepted.
    EXPECT_EQ(arc.from_arc, 0);
    Type("from_arc", "360");
    EXPECT_EQ(arc.from_arc, 360);
}

TEST_F(ShapeDialogTest, EveryChangeIsStoredAtOnceAndRepaints) {
    CItem& curve = Shape(kCurve);
    dialog.Bind(curve);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("tension")->text(), "30");
    const int before = owner.invalidations;
    Type("tension", "55");
    EXPECT_FLOAT_EQ(curve.tension, 0.55f);
    Type("frame_w", "9");
    EXPECT_EQ(curve.frame_w, 9);
    dialog.findChild<QComboBox*>("pen_type")->setCurrentIndex(3);
    dialog.findChild<QComboBox*>("pen_cap")->setCurrentIndex(2);
    dialog.findChild<QComboBox*>("fill_type")->setCurrentIndex(2);
    // 52 is the last of the 53 hatch styles.
    dialog.findChild<QComboBox*>("brush_type")->setCurrentIndex(52);
    dialog.findChild<QWidget*>("alpha")->findChild<QSlider*>()->setValue(40);
    EXPECT_EQ(curve.pen_type, kDashDotPen);
    EXPECT_EQ(curve.pen_cap, kRoundCap);  // the cap list sets the cap, not the hatch style
    EXPECT_EQ(curve.fill_type, kHatchFill);
    EXPECT_EQ(curve.brush_type, 52);
    EXPECT_FLOAT_EQ(curve.alpha, 0.4f);
    EXPECT_GT(owner.invalidations, before);
}

TEST_F(ShapeDialogTest, ListsAndEnablingFollowTheBoundKind) {
    auto* brush = dialog.findChild<QComboBox*>("brush_type");
    ASSERT_EQ(brush->count(), 53);
    EXPECT_EQ(brush->itemText(0), "HatchStyleHorizontal");
    EXPECT_EQ(brush->itemText(4), "HatchStyleCross");
    EXPECT_EQ(dialog.findChild<QComboBox*>("pen_cap")->count(), 4);
    EXPECT_EQ(dialog.findChild<QComboBox*>("fill_type")->count(), 7);

    const struct {
        ItemKind kind;
        bool tension, angles;
    } cases[] = {{kCurve, true, false},
                 {kArc, false, true},
                 {kPie, false, true},
                 {kRectangle, false, false},
                 {kPolyline, false, false}};
    // Bind is called again for each kind on the same dialog, so the enabling must follow each
    // newly bound item.
    for (const auto& c : cases) {
        dialog.Bind(Shape(c.kind));
        EXPECT_EQ(dialog.findChild<QLineEdit*>("tension")->isEnabled(), c.tension) << c.kind;
        EXPECT_EQ(dialog.findChild<QLineEdit*>("from_arc")->isEnabled(), c.angles) << c.kind;
        EXPECT_EQ(dialog.findChild<QLineEdit*>("to_arc")->isEnabled(), c.angles) << c.kind;
    }
}

TEST_F(ShapeDialogTest, LoadingChangesNothingAndADeletedItemIsNoLongerEdited) {
    CItem& rectangle = Shape(kRectangle);
    rectangle.pen_type = kDotPen;
    const int before = owner.invalidations;
    // Binding alone must neither repaint nor change the item.
    dialog.Bind(rectangle);
    EXPECT_EQ(owner.invalidations, before);
    EXPECT_EQ(rectangle.pen_type, kDotPen);

    project.Delete();
    // After project.Delete() the id no longer resolves, so Bound() is null and the width typed
    // below is dropped without a repaint.
    EXPECT_EQ(dialog.Bound(), nullptr);
    Type("frame_w", "12");  // must not touch freed memory
    EXPECT_EQ(owner.invalidations, before);
}
