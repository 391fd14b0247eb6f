// The control's window input and painting, driven as a user would through QTest.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "control/div_ivuv.h"

namespace {

// A shown control of 400 x 300 with one layer holding one text at (10, 10)-(160, 30), not
// selected.
struct InputFixture : ::testing::Test {
    // Built first, so that project, declared next, can bind to its project.
    CDivIvuv control;
    CProject& project = control.Project();
    CItem* text = nullptr;

    InputFixture() {
        control.resize(400, 300);
        control.show();
        QString unused;
        control.CreateNewProject(unused);
        control.AddText(unused);
        // AddText leaves the new text selected, which is how the pointer is taken here. The
        // selection and history are then cleared, so each test starts with nothing selected and no
        // undo steps.
        text = project.TopSelectedItem();
        project.ClearSelection();
        project.ClearHistory();
    }
};

using MouseInput = InputFixture;

TEST_F(MouseInput, ClickSelectsTheItemAndReportsIt) {
    QSignalSpy selected(&control, &CDivIvuv::SelItemChanged);
    // (50, 20) lies inside (10, 10)-(160, 30), so the press selects the text. The release then
    // reports its id and type.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_TRUE(text->selected);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].toInt(), text->num_id);
    EXPECT_EQ(selected[0][1].toInt(), kText);

    // A click on the empty view clears the selection and reports nothing.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_FALSE(text->selected);
    // With no single item selected on release, no second signal is emitted.
    EXPECT_EQ(selected.size(), 1);
}

TEST_F(MouseInput, DragMovesTheItemWithOneSnapshot) {
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseMove(&control, QPoint(70, 30));
    QTest::mouseMove(&control, QPoint(100, 50));
    EXPECT_TRUE(project.undo_history.empty()) << "no snapshot while the item moves";
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(100, 50));
    // The drag from (50, 20) to (100, 50) moves by (50, 30). That takes (10, 10, 160, 30) to (60,
    // 40, 210, 60).
    EXPECT_EQ(text->rect, (RECT{60, 40, 210, 60}));
    EXPECT_EQ(project.undo_history.size(), 1u);
    EXPECT_EQ(control.GetModifyFlag(), 1);
}

TEST_F(MouseInput, RightDoubleClickClearsTheSelection) {
    text->selected = true;
    QTest::mouseDClick(&control, Qt::RightButton, {}, QPoint(50, 20));
    EXPECT_FALSE(text->selected);
}

TEST_F(MouseInput, WheelZoomsTheSelectedItem) {
    text->selected = true;
    QWheelEvent wheel(QPointF(50, 20), control.mapToGlobal(QPointF(50, 20)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&control, &wheel);
    // One notch of 120 grows each side by 4: (10, 10, 160, 30) becomes (6, 6, 164, 34).
    EXPECT_EQ(text->rect, (RECT{6, 6, 164, 34}));
}

using KeyInput = InputFixture;

TEST_F(KeyInput, EditingKeysActAndOtherCharactersDoNot) {
    text->selected = true;
    // '.' and '(' share their codes with Delete and Down; they are characters here.
    QTest::keyClick(&control, Qt::Key_Period);
    QTest::keyClick(&control, Qt::Key_ParenLeft);
    ASSERT_EQ(project.CurrentLayer()->items.size(), 1u);
    EXPECT_EQ(text->rect, (RECT{10, 10, 160, 30}));

    // Right shifts the whole text one step. Shift with Down lowers only the bottom edge, so the
    // result is (11, 10, 161, 31).
    QTest::keyClick(&control, Qt::Key_Right);
    QTest::keyClick(&control, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(text->rect, (RECT{11, 10, 161, 31}));
    QTest::keyClick(&control, Qt::Key_Delete);
    EXPECT_TRUE(project.CurrentLayer()->items.empty());
}

// The host's shortcut on the same keys must not take them from the control.
TEST(KeyOrder, ControlTakesItsKeysBeforeTheHostsShortcuts) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* control = new CDivIvuv;
    control->setMinimumSize(400, 300);
    layout->addWidget(control);
    auto* hostDelete = new QAction(&host);
    // The host owns a Delete shortcut on the same key the control uses for deleting.
    hostDelete->setShortcut(Qt::Key_Delete);
    host.addAction(hostDelete);
    QSignalSpy hostTriggered(hostDelete, &QAction::triggered);
    host.show();
    control->setFocus();
    // The control must hold the focus for the key to reach it. Either the window became active or
    // the focus is already on the control.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host) || QApplication::focusWidget() == control);

    QString unused;
    control->CreateNewProject(unused);
    control->AddText(unused);
    QTest::keyClick(control, Qt::Key_Delete);
    EXPECT_TRUE(control->Project().CurrentLayer()->items.empty());
    // The control accepts the shortcut override for Delete, so the host's action never fires.
    EXPECT_EQ(hostTriggered.size(), 0);
}

TEST(Painting, PaintsTheBackgroundAndRaisesTheLargestViewSide) {
    CDivIvuv control;
    control.resize(500, 900);
    control.show();
    // grab renders the widget, which runs paintEvent and raises the largest side seen.
    control.grab();
    EXPECT_EQ(control.LargestViewSideSoFar(), 900);

    QString unused;
    control.CreateNewProject(unused);
    control.SetBorderProp(500, 900, 0x0000FF, 0);  // red, as 0x00BBGGRR
    const QImage shown = control.grab().toImage();
    // The template fills the view, so its centre pixel shows the border colour.
    EXPECT_EQ(shown.pixelColor(250, 450), QColor(255, 0, 0));

    control.resize(300, 200);
    control.grab();
    EXPECT_EQ(control.LargestViewSideSoFar(), 900) << "the largest side is never lowered";
}

}  // namespace
