// The real windows of a control, installed in it: the control and its project show their
// dialogs and tool windows through them.
//
//   CDivIvuv control;
//   WidgetWindows windows(control);   // installs itself; uninstalls when destroyed
#pragma once

#include <QPointer>

#include "control/div_ivuv.h"
#include "ui/tool_windows.h"

class WidgetWindows : public ToolWindows {
public:
    explicit WidgetWindows(CDivIvuv& control);
    ~WidgetWindows() override;

private:
    QPointer<CDivIvuv> control_;
};
