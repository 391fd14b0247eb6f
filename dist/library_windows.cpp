// Built into the shared control library only: every control a host creates shows the real
// dialogs and tool windows.
#include "control/default_windows.h"
#include "ui/widget_windows.h"

namespace {

std::unique_ptr<ProjectWindows> MakeWidgetWindows(CDivIvuv& control) {
    return std::make_unique<WidgetWindows>(control);
}

[[maybe_unused]] const bool installed = [] {
    SetDefaultWindows(&MakeWidgetWindows);
    return true;
}();

}  // namespace
