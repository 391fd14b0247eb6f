// Test main for code that draws text: fonts need a GUI session for the whole run.
#include <gtest/gtest.h>

#include "gfx/gui_session.h"

int main(int argc, char** argv) {
    const GuiSession session;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
