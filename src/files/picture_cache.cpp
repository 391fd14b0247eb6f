/*
 * Keeps decoded pictures in one process-wide list ordered by last use and guarded by a mutex, and
 * hands out copies that share their pixels. LoadSharedPicture stamps the file with its
 * modification time and size, asks Find for a kept picture that serves the needed size, and
 * otherwise decodes the file and passes it to Keep. Keep and SetHostBudget trim the list from its
 * least recently used end until the kept bytes fit the budget, which is worked out anew on every
 * check.
 */
#include "files/picture_cache.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <mutex>
#include <string_view>

#include "files/picture_size.h"

namespace {

// What tells one content of a file from another without reading it.
struct FileStamp {
    std::filesystem::file_time_type::rep modified = 0;
    std::uintmax_t size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Null when either the time or the size cannot be read, as for a missing file; such a file then
// bypasses the cache.
std::optional<FileStamp> StampOf(const std::string& path) {
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return FileStamp{modified.time_since_epoch().count(), size};
}

std::size_t BytesOf(const Bitmap& picture) {
    return std::size_t(picture.Width()) * std::size_t(picture.Height()) * 4;
}

bool IsReduced(const Bitmap& picture) {
    return picture.SourceWidth() != picture.Width() || picture.SourceHeight() != picture.Height();
}

// Scaled without keeping the file's proportions: stretched to the size of one item.
bool IsStretched(const Bitmap& picture) {
    // Cross-multiplied so the ratios compare without division, in 64 bits so large sizes do not
    // overflow. For a 1600 x 1200 file, 200 x 150 gives 0, 201 x 150 gives 1200, within the
    // allowance of 2800, and 300 x 100 gives 200000, which counts as stretched.
    const std::int64_t skew =
        std::int64_t(picture.Width()) * picture.SourceHeight() -
        std::int64_t(picture.Height()) * picture.SourceWidth();
    return std::abs(skew) > std::int64_t(picture.SourceWidth()) + picture.SourceHeight();
}

// Whether a kept picture can stand for one decoded for `need` (0 x 0: the whole picture):
// it has the pixels, and at most twice as many as needed along one side at least. A stretched
// picture serves only a picture stretched to the same size.
bool Serves(const Bitmap& kept, const DecodeNeed& need) {
    // A need of no size asks for the picture as the file holds it, which only an unreduced picture
    // gives.
    if (need.width <= 0 || need.height <= 0)
        return !IsReduced(kept);
    if (IsReduced(kept) && IsStretched(kept))
        return need.stretch && kept.Width() == need.width && kept.Height() == need.height;
    const bool covers =
        !IsReduced(kept) || (kept.Width() >= need.width && kept.Height() >= need.height);
    // For a 1600 x 1200 file, a need of 190 x 140 is served by 200 x 150 but not by 400 x 300,
    // more than twice as large on both sides; 390 x 150 is served by 400 x 300, whose width is
    // within twice 390.
    const bool near = kept.Width() <= 2 * need.width || kept.Height() <= 2 * need.height;
    return covers && near;
}

std::size_t MegabytesToBytes(std::size_t megabytes) {
    // Clamped so the shift by 20 bits cannot overflow; the largest value gives SIZE_MAX with its
    // low 20 bits cleared.
    constexpr std::size_t kMostMegabytes = SIZE_MAX >> 20;
    return std::min(megabytes, kMostMegabytes) << 20;
}

// DEZ_PICTURE_CACHE_MB when it is a whole number.
std::optional<std::size_t> EnvironmentBudgetMB() {
    const char* env = std::getenv("DEZ_PICTURE_CACHE_MB");
    if (!env)
        return std::nullopt;
    const std::string_view text(env);
    std::size_t megabytes = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
    // from_chars into an unsigned type takes no sign, so "-5" fails, and "64MB" fails on its
    // leftover text; both fall back to the default.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return megabytes;
}

class PictureCache {
public:
    // Scans every entry of the path under the lock, dropping those whose stamp differs from the
    // file's, and among the rest takes the smallest that serves the need; the winner moves to the
    // front as the most recently used.
    std::unique_ptr<Bitmap> Find(const std::string& path, const FileStamp& stamp,
                                 const DecodeNeed& need) {
        const std::lock_guard lock(mutex_);
        auto best = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->path != path) {
                ++it;
            } else if (it->stamp != stamp) {
                it = Drop(it);  // the file has changed since
            } else {
                if (Serves(*it->picture, need) &&
                    (best == entries_.end() || it->bytes < best->bytes))
                    best = it;
                ++it;
            }
        }
        if (best == entries_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, best);
        return best->picture->SharedCopy();
    }

    void Keep(const std::string& path, const FileStamp& stamp, const Bitmap& picture) {
        const std::lock_guard lock(mutex_);
        const std::size_t bytes = BytesOf(picture);
        // A picture larger than the whole budget is never kept, so a budget of 0 keeps nothing.
        if (bytes > BudgetLocked())
            return;
        // Decoded again at a size already kept (the smallest the decoder makes): kept once.
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->path == path && it->stamp == stamp &&
                it->picture->Width() == picture.Width() &&
                it->picture->Height() == picture.Height()) {
                entries_.splice(entries_.begin(), entries_, it);
                return;
            }
        }
        std::unique_ptr<Bitmap> copy = picture.SharedCopy();
        if (!copy)
            return;
        // The new entry goes to the front; since it fits the budget on its own, trimming from the
        // back drops older entries before it.
        entries_.push_front({path, stamp, std::move(copy), bytes});
        bytes_ += bytes;
        TrimLocked();
    }

    void Forget(const std::string& path) {
        const std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->path == path ? Drop(it) : std::next(it);
    }

    void SetHostBudget(std::optional<std::size_t> megabytes) {
        const std::lock_guard lock(mutex_);
        host_budget_mb_ = megabytes;
        TrimLocked();
    }

    std::size_t Budget() {
        const std::lock_guard lock(mutex_);
        return BudgetLocked();
    }

    std::size_t Bytes() {
        const std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        std::unique_ptr<Bitmap> picture;
        std::size_t bytes = 0;
    };
    using Iterator = std::list<Entry>::iterator;

    // Keeps bytes_ equal to the sum of the entries' bytes; every removal from the list goes
    // through here.
    Iterator Drop(Iterator it) {
        bytes_ -= it->bytes;
        return entries_.erase(it);
    }

    // The environment variable is read anew on each call, so a change to it counts from the next
    // check on; the host's value, when set, wins over it.
    std::size_t BudgetLocked() const {
        if (host_budget_mb_)
            return MegabytesToBytes(*host_budget_mb_);
        return MegabytesToBytes(EnvironmentBudgetMB().value_or(kDefaultPictureCacheMB));
    }

    // Drops the least recently used pictures until the rest fits the budget.
    void TrimLocked() {
        const std::size_t budget = BudgetLocked();
        while (bytes_ > budget && !entries_.empty())
            Drop(std::prev(entries_.end()));
    }

    std::mutex mutex_;
    std::list<Entry> entries_;  // the most recently used first
    std::size_t bytes_ = 0;
    std::optional<std::size_t> host_budget_mb_;
};

PictureCache& Cache() {
    static PictureCache cache;
    return cache;
}

}  // namespace

void SetPictureCacheBudget(std::optional<std::size_t> megabytes) {
    Cache().SetHostBudget(megabytes);
}

std::size_t PictureCacheBudget() {
    return Cache().Budget();
}

std::size_t PictureCacheBytes() {
    return Cache().Bytes();
}

std::unique_ptr<Bitmap> LoadSharedPicture(const std::string& path, const ShownSize& shown,
                                          std::string* error) {
    if (const std::optional<FileStamp> stamp = StampOf(path))
        if (std::unique_ptr<Bitmap> kept = Cache().Find(path, *stamp, UnturnedSizeFor(shown)))
            return kept;
    std::unique_ptr<Bitmap> picture = LoadPictureFile(path, shown, error);
    // Stamped after reading: reading a plain ".spt" puts it in container form.
    if (picture)
        if (const std::optional<FileStamp> stamp = StampOf(path))
            Cache().Keep(path, *stamp, *picture);
    return picture;
}

void ForgetSharedPicture(const std::string& path) {
    Cache().Forget(path);
}
