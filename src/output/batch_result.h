// Writing the files of one result through the writer of the batch context.
#pragma once

#include <cstdint>
#include <string>

#include "model/project.h"

// The writer of `context`, or the project-file writer and image export.
ResultFileWriter& WriterOf(const BatchContext& context);
ResultFileWriter& ProjectResultWriter();

// Writes `final_path` through a temporary file beside it: the project file (`image` false) or
// an image of `width` x `height` (0 x 0: the template's size). The project keeps its own
// project file name whatever the writer records.
bool WriteProjectFileBeside(CProject& project, const BatchContext& context,
                            const std::string& final_path, std::string& reason);
bool WriteImageBeside(CProject& project, const BatchContext& context, const std::string& final_path,
                      std::int32_t width, std::int32_t height, std::string& reason);

// The folder with a '/' after it unless it ends in one.
std::string WithSeparator(const std::string& folder);
