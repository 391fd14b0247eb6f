/*
 * Installs itself in the control; uninstalls only if the control lives and still holds it.
 */
#include "ui/widget_windows.h"

WidgetWindows::WidgetWindows(CDivIvuv& control)
    : ToolWindows(control.Project(), &control), control_(&control) {
    control.SetWindows(this);
}

WidgetWindows::~WidgetWindows() {
    if (control_ && &control_->Windows() == this)
        control_->SetWindows(nullptr);
}
