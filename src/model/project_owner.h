// The seam between the document and whatever shows it: the control window, the command-line
// tool or a test. CProject reaches its view, events and windows only through this interface;
// its window requests go to the windows the owner holds, which answer them directly.
#pragma once

#include <string>

#include "imaging/types.h"
#include "model/project_windows.h"

class ProjectOwner {
public:
    virtual ~ProjectOwner() = default;

    // The view: the control's client rectangle (left and top are 0).
    virtual RECT ClientRect() const = 0;
    // Folder of the running executable, without a trailing separator.
    virtual std::string AppFolder() const = 0;
    // The largest width or height painted so far.
    virtual int LargestViewSide() const { return 0; }

    // Asks for a repaint of the whole view; `erase` as the dispatch methods ask for it.
    virtual void Invalidate(bool /*erase*/) {}
    virtual void FireSizeChanged(int /*width*/, int /*height*/) {}
    virtual void SetCrossCursor() {}
    // The default beep, when a batch step or run has finished.
    virtual void Beep() {}

    // The dialogs, message boxes and tool windows that show the document.
    virtual ProjectWindows& Windows() = 0;
};
