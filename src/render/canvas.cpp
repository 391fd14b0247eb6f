/*
 * Picks the canvas (the export image during an export, otherwise the screen buffer) and copies
 * rectangles of it to and from DIB buffers; CanvasUnder reads one rectangle back only when it is
 * first needed.
 */
#include "render/canvas.h"

#include "gfx/dib_conversion.h"

Bitmap* CanvasOf(const CProject& project) {
    return AsBitmap(project.exporting ? project.exporting->image.get()
                                      : project.screen_buffer.get());
}

Dib CProject::GetCanvasDIB(const RECT& r) const {
    const Bitmap* canvas = CanvasOf(*this);
    return canvas ? BitmapToDIB(*canvas, r) : Dib();
}

const Dib& CanvasUnder::Get() {
    // An empty buffer means not yet read, or invalidated by Changed().
    if (!dib_)
        dib_ = project_.GetCanvasDIB(rect_);
    return dib_;
}

void PaintOnCanvas(const CProject& project, const RECT& r, const Dib& dib) {
    Bitmap* canvas = CanvasOf(project);
    if (canvas && dib)
        PaintDIB(*canvas, r, dib, {0, 0, DIBWidth(dib), DIBHeight(dib)}, true);
}
