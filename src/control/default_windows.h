// The windows every new control gets when it is created. Programs built on Dez's layers install
// windows of their own (or none); the shared library installs the real ones, so that a host's
// control shows its dialogs and tool windows without further set-up.
#pragma once

#include <memory>

class CDivIvuv;
class ProjectWindows;

// Makes the windows of a new control; they install themselves with SetWindows and the control
// owns them. Null: new controls start without windows.
using WindowsFactory = std::unique_ptr<ProjectWindows> (*)(CDivIvuv& control);

void SetDefaultWindows(WindowsFactory factory);
WindowsFactory DefaultWindows();
