// Photos of a batch run decoded ahead of their group's drawing, so that the workers of a run
// share the decoding of a group's photos instead of one worker decoding them all while the
// others wait at the end of the run; and the card's border picture, decoded once for all
// workers instead of once by each.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/picture_loading.h"
#include "model/project.h"
#include "output/batch_plan.h"

// One picture that drawing a group decodes: the photo file as the project resolves it, the
// size it is shown at in the exported image, and whether drawing places it around its faces
// (searched with the decoding when the picture is not turned).
struct PhotoDecode {
    std::string path;
    ShownSize shown;
    bool find_faces = false;
};

// The decodes drawing `group` asks for on `project` (a worker's project, its placeholders as
// the template has them), one for each placeholder that takes a photo, in stack order. Empty
// when the project does not place photos (design mode) or the results hold no image.
std::vector<PhotoDecode> PlanPhotoDecodes(const CProject& project,
                                          const std::vector<std::string>& photos,
                                          const BatchGroup& group, const BatchSettings& settings);

// The border picture file that drawing a result on `project` loads, as the project resolves it;
// empty when the results show none.
std::string PlanBorderDecode(const CProject& project, const BatchSettings& settings);

class BatchPhotoPrefetch final : public PictureSupply {
public:
    // `plan[g]`: the decodes of the g-th group of the run's list; `border`: the border picture
    // file, or empty.
    explicit BatchPhotoPrefetch(std::vector<std::vector<PhotoDecode>> plan,
                                std::string border = {});

    std::size_t DecodeCount(std::size_t group) const { return plan_[group].size(); }
    // Decodes the `index`-th picture of `group`.
    void Decode(std::size_t group, std::size_t index);
    // Hands out a picture decoded for this file and size, with its faces when they were
    // searched, waiting for one still being decoded; no picture when none was planned or its
    // decoding has not started (the project then decodes the file itself).
    SuppliedPicture Take(const std::string& path, std::int32_t width, std::int32_t height,
                         std::int32_t angle) override;
    // Drops whatever drawing the group left untaken, and whatever is decoded for it later.
    void Forget(std::size_t group);

    bool HasBorder() const { return !border_path_.empty(); }
    // Decodes the border picture, which then serves every project that asks for it.
    void DecodeBorder();
    // The border picture as a copy sharing its pixels, waiting for it while it is being decoded;
    // null for another file, or when its decoding has not started.
    std::unique_ptr<ImageObject> Border(const std::string& path) override;

private:
    struct Entry {
        bool started = false;
        bool done = false;
        bool taken = false;
        std::unique_ptr<ImageObject> picture;
        std::optional<std::vector<FaceBox>> faces;
    };

    const std::vector<std::vector<PhotoDecode>> plan_;
    std::mutex mutex_;
    std::condition_variable decoded_;
    std::vector<std::vector<Entry>> entries_;
    std::set<std::size_t> live_;  // groups whose decoding has started and not been forgotten
    std::vector<bool> forgotten_;
    const std::string border_path_;
    Entry border_;
};
