/*
 * Checks wildcard matching and photo collection. Matching ignores ASCII case, and '*' may match
 * nothing. Photos are listed pattern by pattern, with names sorted by bytes within each pattern.
 * Collecting appends to the list and joins folder and name with one separator.
 */
#include "output/batch_photos.h"

#include <gtest/gtest.h>

#include "output/batch_test_support.h"

namespace {

TEST(MatchesWildcard, CasesAndWildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // '*' may match an empty run, so ".jpg" matches. It may also swallow dots, so "a.jpg.jpg"
    // matches with '*' taking "a.jpg", while "a.jpgjpg" has no ".jpg" at its end.
    const Case cases[] = {
        {"a.jpg", "*.jpg", true},      {"IMG_1.JPG", "*.jpg", true}, {"x.jpeg", "*.jpg", false},
        {"a.jpg.txt", "*.jpg", false}, {".jpg", "*.jpg", true},      {"a.b.jpg", "*.jpg", true},
        {"ab.jpg", "?b.jpg", true},    {"b.jpg", "?b.jpg", false},   {"jpg", "*.jpg", false},
        {"a.png", "*.jpg", false},     {"a.jpgjpg", "*.jpg", false}, {"a.jpg.jpg", "*.jpg", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(CollectBatchPhotos, PatternsInOrderNamesSortedWithinEach) {
    TestFolder folder;
    for (const char* name : {"c.jpg", "b.png", "a.jpg", "D.JPG", "e.tif", "f.ico", "g.gif", "h.bmp",
                             "notes.txt", "x.jpeg", "y.HEIC", "z.avif", "w.webp", "v.tiff"})
        folder.Touch(name);
    // A directory whose name looks like a photo; it is not a regular file, so it must not appear
    // in the list.
    std::filesystem::create_directories(folder.File("dir.jpg"));

    std::vector<std::string> list{"stale entry"};
    CollectBatchPhotos(folder.path().string(), list);
    std::vector<std::string> names;
    for (const std::string& path : list) {
        EXPECT_EQ(path.rfind(folder.path().string() + "/", 0), 0u) << path;
        names.push_back(std::filesystem::path(path).filename().string());
    }
    // Byte order puts "D.JPG" (0x44) before "a.jpg" (0x61). "x.jpeg" comes only under the later
    // *.jpeg pattern, and "stale entry" is gone because the list is emptied first.
    EXPECT_EQ(names, (std::vector<std::string>{"D.JPG", "a.jpg", "c.jpg", "h.bmp", "b.png", "g.gif",
                                               "f.ico", "e.tif", "x.jpeg", "v.tiff", "w.webp",
                                               "y.HEIC", "z.avif"}));
}

TEST(CollectPhotoFiles, AppendsAndJoinsWithOneSeparator) {
    TestFolder folder;
    folder.Touch("a.jpg");
    std::vector<std::string> list{"kept"};
    // The trailing '/' must not double the separator. The missing folder then appends nothing, and
    // "kept" stays in front.
    CollectPhotoFiles(folder.path().string() + "/", "*.jpg", list);
    CollectPhotoFiles(folder.File("missing"), "*.jpg", list);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", folder.path().string() + "/a.jpg"}));
}

}  // namespace
