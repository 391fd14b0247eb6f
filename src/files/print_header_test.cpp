/*
 * Checks that print size and resolution survive a save and reopen, and that missing or malformed
 * print keys leave the project without either.
 */
#include "files/print_header.h"

#include <gtest/gtest.h>

#include "files/project_profile.h"
#include "model/headless_owner.h"

namespace {

struct PrintHeaderTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};
    void SetUp() override { owner.view = {0, 0, 600, 400}; }
    void Read(const std::string& text) {
        project.EmptyProject();
        ProfileToProject(project, IniProfile::Parse(text), 0);
    }
};

TEST_F(PrintHeaderTest, PrintSizeAndResolutionSurviveSavingAndOpening) {
    project.print_size = {152, 102, LengthUnit::kMillimetre};
    project.print_dpi = 300;
    const std::string text = ProjectToProfile(project).Serialize();
    // The keys are expected right after fit_photo, in CRLF lines, with size before resolution.
    EXPECT_NE(text.find("fit_photo=0\r\nprint_size=152x102mm\r\nprint_dpi=300\r\n"),
              std::string::npos)
        << text;
    project.print_size = {};
    project.print_dpi = 0;
    Read(text);
    EXPECT_EQ(FormatPrintSize(project.print_size), "152x102mm");
    EXPECT_EQ(project.print_dpi, 300);
}

TEST_F(PrintHeaderTest, FilesWithoutOrWithBadKeysHaveNoPrintSize) {
    project.print_size = {6, 4, LengthUnit::kInch};
    project.print_dpi = 300;
    // The cases are: no print keys; an unknown unit with a negative resolution; an empty size with
    // a resolution out of range.
    for (const char* text : {"[HEADER]\nwidth=600\nheight=400\n",
                             "[HEADER]\nwidth=600\nprint_size=6x4ft\nprint_dpi=-3\n",
                             "[HEADER]\nprint_size=\nprint_dpi=200000\n"}) {
        Read(text);
        EXPECT_TRUE(project.print_size.Empty()) << text;
        EXPECT_EQ(project.print_dpi, 0) << text;
    }
    // The last read left no print values, so saving writes no print_ key at all.
    EXPECT_EQ(ProjectToProfile(project).Serialize().find("print_"), std::string::npos);
}

}  // namespace
