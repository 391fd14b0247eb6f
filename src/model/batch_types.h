// Values shared by the batch engine (output/) and whoever drives it: the batch window, the
// command-line tool and the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/face_placement.h"
#include "model/image_object.h"

class CProject;
struct ExportContext;

// A photo that could not be shown in its placeholder: the file as the placeholder names it,
// and why ("cannot read FILE: ...", "cannot decode FILE: ...").
struct FailedPhoto {
    std::string file;
    std::string reason;
};

// The settings of a batch run, as the batch window or the command line gives them.
struct BatchSettings {
    std::string source;       // folder of the photos
    std::string destination;  // folder of the results
    std::int32_t per_group = 1;
    std::int32_t format = 0;  // index into the fourteen save formats
    std::string prefix = "new_";
};

// One report of a running batch: a status text of the window (strings 234..240), or a line
// about one result that was renamed to keep an earlier one, could not be written, or was
// written without a photo that could not be placed.
struct BatchReport {
    enum class Kind { kStatus, kRenamed, kFailed, kMissingPhoto };
    Kind kind = Kind::kStatus;
    std::string text;
    std::string file;  // kMissingPhoto: the photo
    std::int32_t total = 0;  // photos of the run, with the progress status
    std::int32_t done = 0;   // photos composed so far
    std::int32_t group = 0;  // with a result line: the group's number in the run, from 1
};
using BatchProgress = std::function<void(const BatchReport&)>;

// A semi-automatic batch run between its steps: the photos still to place, the result names
// given, and the results written and failed since the run started.
struct SemiAutoRun {
    std::vector<std::string> photos;
    std::unordered_set<std::string> names;
    std::int32_t written = 0;
    std::int32_t failed = 0;
};

// What a batch run did.
struct BatchSummary {
    bool validated = false;            // false: a check failed and nothing ran
    std::int32_t photos = 0;           // photos found in the source folder
    std::int32_t results = 0;          // groups whose result was written completely
    std::vector<std::string> renamed;  // one line for each result given a suffix
    std::vector<std::string> failed;   // one line for each result not written
    std::vector<std::string> missing;  // one line for each photo that could not be placed
    std::int32_t incomplete = 0;       // results written with a photo missing
};

// Writes the files of results. Every path it is given is a temporary one beside the final
// name, ending in the final extension; it returns false with a reason when no complete file
// was written. The project's own writer renders and encodes; tests put in one that records.
class ResultFileWriter {
public:
    virtual ~ResultFileWriter() = default;
    virtual bool WriteProjectFile(CProject& project, const std::string& path,
                                  std::string& reason) = 0;
    // At the template's output size when width and height are 0.
    virtual bool WriteImage(CProject& project, const std::string& path, std::int32_t width,
                            std::int32_t height, const ExportContext& context,
                            std::string& reason) = 0;
};

// A picture decoded ahead of drawing, with the faces found in it when the supply searched for
// them (as the face search of the drawing would find them).
struct SuppliedPicture {
    std::unique_ptr<ImageObject> picture;
    std::optional<std::vector<FaceBox>> faces;
};

// Picture files decoded ahead of drawing. A project with a supply asks it first for a photo's
// picture and for its card border's; a supply with nothing for that file and size leaves the
// decoding to the project. The batch engine decodes the photos of coming groups on other
// threads this way, with their faces when the template places photos around faces, and the
// border picture once for all its workers.
class PictureSupply {
public:
    virtual ~PictureSupply() = default;
    // The picture of `path` as decoded for a shown size of width x height turned by `angle`
    // (not yet turned), or no picture.
    virtual SuppliedPicture Take(const std::string& path, std::int32_t width,
                                 std::int32_t height, std::int32_t angle) = 0;
    // The full-size picture of the border file `path`, as a copy that shares its pixels with
    // every other project's, or null.
    virtual std::unique_ptr<ImageObject> Border(const std::string& path) = 0;
};
