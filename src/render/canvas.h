// The bitmap that items are drawn into and read back from.
#pragma once

#include "gfx/bitmap.h"
#include "imaging/dib.h"
#include "imaging/types.h"
#include "model/project.h"

// The export bitmap while an export runs, otherwise the screen buffer; nullptr when there is
// none.
Bitmap* CanvasOf(const CProject& project);

// The canvas under one rectangle, read back once and shared by the compositing steps of one
// item. Steps that only read the canvas share the buffer; a step that paints onto the canvas
// under the rectangle calls Changed() so that the next step reads it afresh.
class CanvasUnder {
public:
    CanvasUnder(const CProject& project, const RECT& r) : project_(project), rect_(r) {}

    const Dib& Get();
    void Changed() { dib_ = Dib(); }

private:
    const CProject& project_;
    RECT rect_;
    Dib dib_;
};

// Draws a whole buffer onto r of the canvas (halftone when it has to be stretched).
void PaintOnCanvas(const CProject& project, const RECT& r, const Dib& dib);
