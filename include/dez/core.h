// Dez's headless API: templates opened, filled with photos and exported without any window.
//
//   dez::Template card;
//   if (dez::Status s = card.Open("card.crd"); !s) { report(s.error); }
//   card.PlacePhotos({"me.jpg"});
//   card.Export("card.jpg", {2400, 1600}, 300);
//
// Errors come back as values: a Status whose `error` names the file and the reason. Nothing
// here throws. A Template is used by one thread at a time; different threads may each work on
// a template of their own. Text needs a Qt GUI application: when the process has none, the
// library starts an off-screen one for as long as a Template or a batch needs it, which must
// then happen on the main thread; a host that uses the API from worker threads creates its
// QGuiApplication first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dez/export.h"

namespace dez {

// "0.2.0": the version of the library the program runs with.
DEZ_EXPORT const char* Version();

// The memory that decoded pictures may keep, shared by every template and control of the
// process: 256 MB unless the environment variable DEZ_PICTURE_CACHE_MB says otherwise. Past it
// the least recently used pictures are dropped (pictures in use stay with their items). A
// negative value goes back to that default.
DEZ_EXPORT void SetPictureCacheBudget(int megabytes);

// Success, or the reason for a failure.
struct Status {
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The kinds of item, as the control's SelItemChanged reports them.
enum class ItemKind : int {
    kPicture = 0,
    kPhoto = 1,
    kText = 2,
    kEffect = 3,
    kSticker = 4,
    // 5 to 13: the geometric shapes (rectangle, ellipse, arc, pie, line, polyline, curve,
    // bezier, polygon).
    kRectangle = 5,
    kPolygon = 13,
};

// A template's header as stored in its file.
struct Header {
    int mode = 0;                       // 0 design, 1 use
    Size size;                          // the output size in pixels
    std::uint32_t background = 0;       // 0x00BBGGRR
    bool fit_photo = false;             // one-photo templates take the photo's size
    int layer_count = 0;
};

struct Item {
    int id = 0;
    int kind = 0;        // an ItemKind value; unknown kinds are kept as read
    Rect rect;           // in view pixels
    int angle = 0;       // degrees
    std::string file;    // picture or photo file, as stored
    std::string text;    // text items
};

struct Layer {
    std::vector<Item> items;  // bottom to top
};

// One opened template. Movable, not copyable.
class DEZ_EXPORT Template {
public:
    Template();
    ~Template();
    Template(Template&&) noexcept;
    Template& operator=(Template&&) noexcept;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Opens the template file laid out for a view of `view` pixels (its own output size when
    // empty), in design (0) or use (1) mode. Whatever was open before is closed first.
    Status Open(const std::string& file, Size view = {}, int mode = 1);
    bool IsOpen() const;

    Header header() const;
    Size view() const;
    std::vector<Layer> layers() const;
    int active_layer() const;
    Status SetActiveLayer(int index);

    // The k-th photo placeholder of the active layer, bottom to top, takes the k-th photo;
    // placeholders past the last photo keep what they hold. Fails, changing nothing, when a
    // photo is not a readable file or there are more photos than placeholders.
    Status PlacePhotos(const std::vector<std::string>& photos);

    // Writes the active layer as a picture of `size` pixels (the template's output size when
    // empty) marked with `dpi`. With 0 the picture records the template's own resolution: its
    // pixels per inch at its print size, else its print resolution, else 96. The format
    // follows the extension of `file`; see ExportFormats().
    Status Export(const std::string& file, Size size = {}, int dpi = 0) const;
    // Writes the template file.
    Status Save(const std::string& file) const;
    // Writes the template file, a preview and copies of every picture it uses into a folder
    // of their own beside `file`: "dir/card.crd" becomes "dir/card_card/card.crd".
    Status SaveAll(const std::string& file) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The extensions Export writes: "bmp", "jpg", "gif", "png", "tif", "ico", "spt".
DEZ_EXPORT std::vector<std::string> ExportFormats();

// A batch run: the photos of `source` (JPEG first, then BMP, PNG, GIF, ICO, TIF, then JPEG and
// TIFF under their longer extensions, WebP, HEIC, HEIF and AVIF; docs/batch.md) in groups of
// `per_group`, each group placed into the template's photo placeholders and written into
// `destination` as prefix + the group's first photo name + the format's extension.
struct BatchJob {
    std::string template_file;
    std::string source;
    std::string destination;
    int per_group = 1;
    std::string format = "jpg";  // an export extension, "crd", "crd+EXT" or "all"
    std::string prefix = "new_";
    Size view;                   // as Template::Open
    int dpi = 0;
};

struct BatchProgress {
    int done = 0;    // photos composed so far
    int total = 0;   // photos of the run
    std::string last_result;  // the file name of the result just written
};

struct BatchResult {
    Status status;              // a check that failed before anything ran, or a failed result
    int written = 0;            // results written completely
    int groups = 0;             // results the run would write
    bool cancelled = false;
    std::vector<std::string> failed;   // one line for each result not written
    std::vector<std::string> renamed;  // one line for each result given a suffix
};

// Called after each result; returning false cancels the run before the next one.
using BatchCallback = std::function<bool(const BatchProgress&)>;

DEZ_EXPORT BatchResult RunBatch(const BatchJob& job, const BatchCallback& progress = {});

}  // namespace dez
