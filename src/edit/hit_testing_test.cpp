/*
 * Tests of CProject::SelectAt, IsSelectedAt and PressAt on the EditTest fixture. Items are added
 * in stack order, each later one on top. The tests cover three rules: design mode takes the
 * topmost item; use mode considers only placeholders, texts and stickers and prefers a text over a
 * placeholder; and a use-mode control-click never combines a photo or picture with other items.
 */
#include <gtest/gtest.h>

#include "edit/edit_test_fixture.h"
#include "edit/input.h"

namespace {

using HitTestingTest = EditTest;

TEST_F(HitTestingTest, DesignModeTakesTheTopmostItem) {
    Add(kPicture, {0, 0, 100, 100}, false);
    CItem& shape = Add(kRectangle, {50, 50, 150, 150}, false);
    owner.shape_dialog_open = true;
    // The point 60, 60 lies in both items, and the later shape is on top. Because the shape dialog
    // is open, it is loaded with that shape.
    project.SelectAt(0, 60, 60);
    EXPECT_TRUE(shape.selected);
    EXPECT_EQ(project.SelectedCount(), 1);
    EXPECT_EQ(owner.shape_dialog_loads, (std::vector<CItem*>{&shape}));

    // Without control the earlier selection is cleared. The picture is no shape, so SelectAt
    // closes the dialog.
    project.SelectAt(0, 10, 10);  // the picture: the shape dialog closes
    EXPECT_FALSE(shape.selected);
    EXPECT_FALSE(owner.shape_dialog_open);
}

TEST_F(HitTestingTest, UseModeTakesATextOverAPlaceholder) {
    project.mode = kUseMode;
    CItem& text = Add(kText, {40, 40, 200, 60}, false);  // below the photo in the stack
    CItem& photo = Add(kPhoto, {0, 0, 300, 300}, false);
    // The full-view picture is on top in the stack but is skipped in use mode.
    Add(kPicture, {0, 0, 640, 480}, false);  // a frame over everything: not a candidate

    // At 50, 50 the photo is the topmost candidate, then the text under the same point replaces
    // it.
    project.SelectAt(0, 50, 50);
    EXPECT_TRUE(text.selected);
    EXPECT_FALSE(photo.selected);

    // The point 250, 250 lies outside the text, so the photo stays chosen.
    project.SelectAt(0, 250, 250);
    EXPECT_TRUE(photo.selected);
    EXPECT_FALSE(text.selected);
}

TEST_F(HitTestingTest, UseModeIsSelectedAtAsksTheTextOverAPlaceholder) {
    project.mode = kUseMode;
    CItem& text = Add(kText, {40, 40, 200, 60}, false);
    CItem& photo = Add(kPhoto, {0, 0, 300, 300}, false);
    photo.selected = true;
    // In use mode the text under 50, 50 decides, even though the photo is selected.
    EXPECT_FALSE(project.IsSelectedAt(50, 50));
    EXPECT_TRUE(project.IsSelectedAt(250, 250));
    text.selected = true;
    photo.selected = false;
    EXPECT_TRUE(project.IsSelectedAt(50, 50));

    project.mode = kDesignMode;
    EXPECT_FALSE(project.IsSelectedAt(50, 50));  // design mode: the photo on top decides
}

TEST_F(HitTestingTest, UseModeControlClickRules) {
    struct Case {
        const char* name;
        bool select_first_text;
        bool select_photo;
        POINT click;
        bool first_text, second_text, photo;  // selected afterwards
    };
    // In use mode the control-clicked item is unselected whenever it or the previous top selection
    // is a photo. For example, in TextDoesNotJoinAPhoto the previous item is the photo, so the
    // clicked second text is dropped.
    const Case cases[] = {
        {"SecondTextJoins", true, false, {310, 10}, true, true, false},
        {"PhotoDoesNotJoinAText", true, false, {200, 200}, true, false, false},
        {"TextDoesNotJoinAPhoto", false, true, {310, 10}, false, false, true},
        {"PhotoAloneIsNotSelectedEither", false, false, {200, 200}, false, false, false},
    };
    project.mode = kUseMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the items each round makes every case start from the same three items in the
        // same stack order.
        project.layers[0]->items.clear();
        CItem& photo = Add(kPhoto, {100, 100, 300, 300}, false);
        CItem& first = Add(kText, {0, 0, 150, 20}, false);
        CItem& second = Add(kText, {300, 0, 450, 20}, false);
        photo.selected = c.select_photo;
        first.selected = c.select_first_text;
        project.SelectAt(kMkControl, c.click.x, c.click.y);
        EXPECT_EQ(first.selected, c.first_text);
        EXPECT_EQ(second.selected, c.second_text);
        EXPECT_EQ(photo.selected, c.photo);
    }
}

TEST_F(HitTestingTest, ControlClickAddsToTheSelectionInDesignMode) {
    CItem& a = Add(kPicture, {0, 0, 100, 100});
    CItem& b = Add(kPhoto, {200, 0, 300, 100}, false);
    a.selected = true;
    // In design mode a control-press on b adds it and keeps a selected.
    project.PressAt(kMkControl, 250, 50);
    EXPECT_TRUE(a.selected);
    EXPECT_TRUE(b.selected);
    project.Release(0, 250, 50);
    // A press on an already selected item keeps the selection and starts a move.
    project.PressAt(0, 50, 50);  // already selected: the selection stays and moves
    EXPECT_TRUE(b.selected);
    EXPECT_TRUE(project.moving);
}

}  // namespace
