// The GUI session that font lookup and text drawing need. A program without one of its own
// (the command-line tool) starts one for as long as it draws; off-screen unless the
// environment names another platform, so no display is needed. While it runs, only Qt's
// critical messages reach standard error.
#pragma once

#include <memory>

class GuiSession {
public:
    // Starts a session unless the program already runs one.
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

private:
    struct Application;
    std::unique_ptr<Application> started_;
};
