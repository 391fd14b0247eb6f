/*
 * Checks the hasher against known digests, fed whole and in growing pieces, and checks
 * DescribeOutputs on a file of a million bytes.
 */
#include "output/sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "output/batch_manifest.h"
#include "output/batch_outputs.h"

namespace {

// The test messages of the SHA-256 standard, added whole and in uneven pieces.
TEST(Sha256, DigestsTheStandardsMessagesHoweverTheyArrive) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) {
        Sha256 whole;
        whole.Add(c.message);
        EXPECT_EQ(whole.HexDigest(), c.digest) << c.message;
        Sha256 pieces;
        // The pieces grow by two: 1, 3, 5 and so on bytes. Their boundaries therefore fall at 0,
        // 1, 4, 9, 16 and so on, on both sides of the 64-byte block. substr clips the last piece
        // at the message's end.
        for (std::size_t at = 0, step = 1; at < c.message.size(); at += step, step += 2)
            pieces.Add(std::string_view(c.message).substr(at, step));
        EXPECT_EQ(pieces.HexDigest(), c.digest) << c.message;
    }
}

// A result larger than the chunks it is read in: a million times "a".
TEST(Sha256, ResultFilesAreDescribedByTheirSizeAndDigest) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "sha256_result";
    std::filesystem::create_directories(folder);
    // The temporary ofstream is flushed and closed at the end of this statement, before
    // DescribeOutputs reads the file.
    std::ofstream(folder / "new_a.jpg", std::ios::binary) << std::string(1'000'000, 'a');
    std::vector<ManifestOutput> outputs;
    std::string reason;
    ASSERT_TRUE(DescribeOutputs(folder.string(), {"new_a.jpg"}, outputs, reason)) << reason;
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].size, 1'000'000);
    EXPECT_EQ(outputs[0].sha256,
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // This runs only on success: a failing ASSERT returns early and leaves the folder behind.
    std::filesystem::remove_all(folder);
}

}  // namespace
