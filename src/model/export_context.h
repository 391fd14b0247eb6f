// What an export and a batch run pass to the code that draws and writes their cards, in place
// of settings left on the document.
#pragma once

#include <cstdint>
#include <memory>

#include "model/batch_types.h"
#include "model/image_object.h"

// How one export writes its image file, and where its decoded pictures may come from.
struct ExportContext {
    std::int32_t dpi = 0;  // resolution written into the file; 0: see DefaultExportDpi
    bool srgb_tag = true;  // JPEG, PNG and TIFF files carry an sRGB profile
    // Photos and border pictures decoded ahead of drawing; null: every picture is decoded
    // when it is drawn.
    PictureSupply* pictures = nullptr;
};

// An export while it draws: the project points to it, and the drawing code draws into its
// image at its size and takes pictures from its context's supply.
struct ExportDrawing {
    const ExportContext& context;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<ImageObject> image;
};

// What a batch run passes to the code that composes and writes each of its results.
struct BatchContext {
    ExportContext export_context;
    // Writes the result files; null: the project-file writer and the image export.
    ResultFileWriter* writer = nullptr;
};
