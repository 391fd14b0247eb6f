/*
 * Tests the manifest's line format and its writer. It checks that any record survives
 * FormatManifestLine and ParseManifestLine unchanged, and that malformed or out-of-range lines are
 * refused. It also checks that BatchManifestWriter::Open drops a torn line, a bad line and another
 * run's records before Append adds a line. Record builds a valid record for groups 0..4 of shard 2
 * of 3, varied by group and run.
 */
#include "output/batch_manifest.h"

#include <gtest/gtest.h>

#include "files/test_folder.h"
#include "output/json_line.h"

namespace {

ManifestRecord Record(std::int32_t group, std::string run = "r1") {
    ManifestRecord record;
    record.run = std::move(run);
    record.groups = 5;
    record.shard = 2;
    record.shards = 3;
    record.group = group;
    record.name = "new_" + std::to_string(group);
    // The modification time lies far above 32 bits, which checks that mtime keeps its full 64-bit
    // value through a line.
    record.photos = {{"/p/" + std::to_string(group) + ".jpg", 1234, 1700000000123456789}};
    record.outputs = {{record.name + ".jpg", 99, std::string(64, 'a')}};
    return record;
}

// ManifestRecord declares no operator==, so records are compared field by field, with photos and
// outputs using their defaulted ==.
void ExpectSame(const ManifestRecord& a, const ManifestRecord& b) {
    EXPECT_EQ(a.run, b.run);
    EXPECT_EQ(a.groups, b.groups);
    EXPECT_EQ(a.shard, b.shard);
    EXPECT_EQ(a.shards, b.shards);
    EXPECT_EQ(a.group, b.group);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.photos, b.photos);
    EXPECT_EQ(a.outputs, b.outputs);
    EXPECT_EQ(a.warnings, b.warnings);
    EXPECT_EQ(a.effective_dpi, b.effective_dpi);
    EXPECT_EQ(a.failed, b.failed);
}

TEST(BatchManifest, AnyFileNameSurvivesALine) {
    ManifestRecord record = Record(4);
    // Quotes, a backslash, a newline, a control byte, UTF-8, and bytes that are no UTF-8
    // (a Latin-1 name, a lone continuation byte, an encoded surrogate).
    record.photos.push_back(
        {"/p/\"a\\b\nc\x01 \xe7\x85\xa7\xe7\x89\x87 caf\xe9 \x80 \xed\xa0\x80.jpg", -1, 0});
    record.name = "new_caf\xe9";
    record.warnings = {"photo 2 is missing", "\xff"};
    record.effective_dpi = 212;
    record.failed = "disk full";
    const std::string line = FormatManifestLine(record);
    // The only newline must be the final one, since ReadBatchManifest splits records on newlines.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const auto parsed = ParseManifestLine(line);
    ASSERT_TRUE(parsed) << line;
    ExpectSame(*parsed, record);
}

TEST(BatchManifest, RefusesWhatIsNoRecord) {
    const std::string good = FormatManifestLine(Record(1));
    // In order: empty text, an object without members, half a line, a trailing comma, shard 3 of
    // 2, group 2 of 2 groups, a warning that is no string, a lone surrogate escape, a fractional
    // count, a negative dpi, and nesting far deeper than ParseJson allows.
    const std::string cases[] = {
        "",
        "{}",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 2) + ",}",
        R"({"run":"r","groups":2,"shard":3,"shards":2,"group":0,"name":"n","photos":[],"outputs":[],"warnings":[]})",
        R"({"run":"r","groups":2,"shard":1,"shards":2,"group":2,"name":"n","photos":[],"outputs":[],"warnings":[]})",
        R"({"run":"r","groups":2,"shard":1,"shards":2,"group":0,"name":"n","photos":[],"outputs":[],"warnings":[1]})",
        R"({"run":"\ud800","groups":2,"shard":1,"shards":2,"group":0,"name":"n","photos":[],"outputs":[],"warnings":[]})",
        R"({"run":"r","groups":1.5,"shard":1,"shards":2,"group":0,"name":"n","photos":[],"outputs":[],"warnings":[]})",
        R"({"run":"r","groups":2,"shard":1,"shards":2,"group":0,"name":"n","photos":[],"outputs":[],"warnings":[],"effective_dpi":-3})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& line : cases)
        EXPECT_FALSE(ParseManifestLine(line)) << line.substr(0, 200);
    // ParseJson's nesting limit lies between 16 and 20 levels.
    EXPECT_FALSE(ParseJson(std::string(20, '[') + std::string(20, ']')));
    EXPECT_TRUE(ParseJson(std::string(16, '[') + std::string(16, ']')));
}

TEST(BatchManifest, WriterDropsATornLineAndOtherRunsAndAppends) {
    TestFolder folder;
    const std::string path = folder.File(BatchManifestName(2, 3));
    EXPECT_EQ(BatchManifestName(2, 3), "dez-manifest-2-of-3.jsonl");
    EXPECT_TRUE(IsBatchManifestName("dez-manifest-12-of-40.jsonl"));
    for (const char* other : {"dez-manifest-1-of-.jsonl", "dez-manifest-a-of-2.jsonl",
                              "dez-manifest-1-of-2.json", ".~1-2-dez-manifest-1-of-2.jsonl"})
        EXPECT_FALSE(IsBatchManifestName(other)) << other;

    const std::string torn = FormatManifestLine(Record(3));
    TestFolder::Write(path, FormatManifestLine(Record(0)) + "not json\n" +
                                FormatManifestLine(Record(1, "r0")) +
                                FormatManifestLine(Record(2)) + torn.substr(0, torn.size() - 5));
    std::string reason;
    const auto contents = ReadBatchManifest(path, reason);
    ASSERT_TRUE(contents) << reason;
    // Three records parse (groups 0, 1 and 2), and the torn line is not counted as bad.
    EXPECT_EQ(contents->records.size(), 3u);
    EXPECT_EQ(contents->bad_lines, std::vector<std::size_t>{2});
    EXPECT_TRUE(contents->torn);

    {
        // The writer is scoped so that its descriptor is closed before the file is read back.
        BatchManifestWriter writer;
        std::vector<ManifestRecord> kept;
        ASSERT_TRUE(writer.Open(path, "r1", kept, reason)) << reason;
        // Group 1 belongs to run r0 and is dropped along with the bad and torn lines, which makes
        // Open rewrite the file.
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0].group, 0);
        EXPECT_EQ(kept[1].group, 2);
        ASSERT_TRUE(writer.Append(Record(3), reason)) << reason;
    }
    EXPECT_EQ(TestFolder::Read(path), FormatManifestLine(Record(0)) +
                                          FormatManifestLine(Record(2)) +
                                          FormatManifestLine(Record(3)));
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left";

    BatchManifestWriter unwritable;
    std::vector<ManifestRecord> kept;
    // The folder "missing" does not exist, so the file can be neither found nor created, and the
    // reason must name the path.
    EXPECT_FALSE(
        unwritable.Open(folder.File("missing/" + BatchManifestName(1, 1)), "r1", kept, reason));
    EXPECT_NE(reason.find("missing/dez-manifest-1-of-1.jsonl"), std::string::npos) << reason;
}

}  // namespace
