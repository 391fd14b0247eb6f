/*
 * Checks that GetSelectedPhotoFile gives a file only while exactly one item is selected and that
 * item is a photo.
 */
#include <gtest/gtest.h>

#include "model/headless_owner.h"
#include "model/project.h"

namespace {

TEST(GetSelectedPhotoFile, OnlyOneSelectedPhotoGivesItsFile) {
    HeadlessOwner owner;
    CProject project(owner);
    project.CreateNewProject();
    CItem* photo = project.AddItem(kPhoto);
    photo->image_file = "/photos/a.jpg";
    // A newly added item is selected alone, so here only the photo is selected.
    EXPECT_EQ(project.GetSelectedPhotoFile(), "/photos/a.jpg");

    CItem* text = project.AddItem(kText);  // selects only the text
    EXPECT_EQ(project.GetSelectedPhotoFile(), "");
    photo->selected = true;  // two selected
    EXPECT_EQ(project.GetSelectedPhotoFile(), "");
    text->selected = false;
    EXPECT_EQ(project.GetSelectedPhotoFile(), "/photos/a.jpg");
    project.ClearSelection();
    EXPECT_EQ(project.GetSelectedPhotoFile(), "");
}

}  // namespace
