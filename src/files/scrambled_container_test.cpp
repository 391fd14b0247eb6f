/*
 * Tests for the scrambled container: byte layout, length digits for keys of several lengths, round
 * trips and empty content. They also check that conversion changes nothing when repeated, that two
 * scramblings differ only in the head numbers, refusal of wrong keys, short heads and unusable
 * keys, and the file functions with their classic and detailed results.
 */
#include "files/scrambled_container.h"

#include <gtest/gtest.h>

#include "files/test_folder.h"
#include "imaging/rand15.h"

namespace {

const std::string kKey = "ABCDEFGHIJKLMN";  // 14 characters

// The head block as plain text, cut at its first NUL.
std::string HeadText(const std::string& scrambled, const std::string& key) {
    // Undoes the head XOR with the same zero-padded key rule as the container, and stops at the
    // first NUL so the padding is left out.
    std::string text;
    for (std::size_t j = 0; j < 190; ++j) {
        const char k = j % 5 < key.size() ? key[j % 5] : '\0';
        const char c = char(scrambled[10 + j] ^ k);
        if (c == '\0')
            break;
        text += c;
    }
    return text;
}

TEST(ScrambledContainer, LayoutOfMarkerHeadAndBody) {
    // A copy of the shared generator, taken before scrambling, predicts the four numbers the head
    // draws next.
    Rand15 expected = SharedRand15();
    std::string numbers;
    for (int i = 0; i < 4; ++i)
        numbers += std::to_string(expected.Next());

    const std::string plain = "[HEADER]\r\nmode=0\r\n";
    std::string scrambled;
    ASSERT_EQ(ScrambleBytes(plain, kKey, scrambled), ContainerStatus::kConverted);
    ASSERT_EQ(scrambled.size(), plain.size() + 200);
    EXPECT_EQ(scrambled.substr(0, 10), "zzzzzzzzkk");
    EXPECT_EQ(HeadText(scrambled, kKey), "14" + kKey + numbers);
    // Padding is NUL before the XOR, so each padding byte equals key byte j % 5.
    for (std::size_t j = ("14" + kKey + numbers).size(); j < 190; ++j)
        EXPECT_EQ(scrambled[10 + j], kKey[j % 5]) << "padding byte " << j;
    // Body byte i is XORed with key byte i % 14.
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(char(scrambled[200 + i] ^ kKey[i % kKey.size()]), plain[i]);
}

struct KeyCase {
    std::string key;
    std::string digits;
};

class KeyLengths : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyLengths, StoresTheLengthDigitsAndRoundTrips) {
    const KeyCase& c = GetParam();
    // The bytes \x01 and \xFF show that values outside printable text survive a round trip.
    const std::string plain = "payload \x01\xFF bytes";
    std::string scrambled, back;
    ASSERT_EQ(ScrambleBytes(plain, c.key, scrambled), ContainerStatus::kConverted);
    EXPECT_EQ(HeadText(scrambled, c.key).substr(0, 2 + c.key.size()), c.digits + c.key);
    ASSERT_EQ(UnscrambleBytes(scrambled, c.key, back), ContainerStatus::kConverted);
    EXPECT_EQ(back, plain);
}

// Key lengths 1, 3, 7, 14 and 88 give the digits "01", "03", "07", "14" and "88". Each case is
// named after its digits.
INSTANTIATE_TEST_SUITE_P(Keys, KeyLengths,
                         ::testing::Values(KeyCase{"seven77", "07"}, KeyCase{"k", "01"},
                                           KeyCase{"abc", "03"}, KeyCase{kKey, "14"},
                                           KeyCase{std::string(88, 'q'), "88"}),
                         [](const auto& param_info) { return "length" + param_info.param.digits; });

// Empty content gives a file of exactly the 200-byte head.
TEST(ScrambledContainer, EmptyContentGivesTheHeadAlone) {
    std::string scrambled, back;
    ASSERT_EQ(ScrambleBytes("", kKey, scrambled), ContainerStatus::kConverted);
    EXPECT_EQ(scrambled.size(), 200u);
    ASSERT_EQ(UnscrambleBytes(scrambled, kKey, back), ContainerStatus::kConverted);
    EXPECT_EQ(back, "");
}

// Scrambling scrambled bytes, or unscrambling plain bytes, returns a copy and kAlreadyInForm.
TEST(ScrambledContainer, ConvertingTwiceChangesNothing) {
    std::string once, twice, plain_again;
    ScrambleBytes("content", kKey, once);
    EXPECT_EQ(ScrambleBytes(once, kKey, twice), ContainerStatus::kAlreadyInForm);
    EXPECT_EQ(twice, once);
    EXPECT_EQ(UnscrambleBytes("content", kKey, plain_again), ContainerStatus::kAlreadyInForm);
    EXPECT_EQ(plain_again, "content");
}

// Each scrambling draws four new numbers, so the heads differ. The body depends only on the key
// and the content, so the bodies match.
TEST(ScrambledContainer, TwoScramblingsDifferOnlyInTheHeadNumbers) {
    std::string first, second;
    ScrambleBytes("same content", kKey, first);
    ScrambleBytes("same content", kKey, second);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first.substr(10, 190), second.substr(10, 190));
    EXPECT_EQ(first.substr(0, 10), second.substr(0, 10));
    EXPECT_EQ(first.substr(200), second.substr(200));
}

// A changed last key byte fails the key comparison, and a 13-byte key fails on the length digits
// "14". Text that only starts with the marker, or a 199-byte cut, is shorter than the head. Marker
// text padded to 500 bytes has a head that does not decode to the key.
TEST(ScrambledContainer, RefusesAnotherKeyAndIncompleteHeads) {
    std::string scrambled, out;
    ScrambleBytes("secret", kKey, scrambled);
    EXPECT_EQ(UnscrambleBytes(scrambled, "ABCDEFGHIJKLMX", out), ContainerStatus::kKeyRefused);
    EXPECT_EQ(UnscrambleBytes(scrambled, "ABCDEFGHIJKLM", out), ContainerStatus::kKeyRefused);
    EXPECT_EQ(out, "");
    const std::string marker_only = "zzzzzzzzkk plain text that was never scrambled";
    EXPECT_EQ(UnscrambleBytes(marker_only, kKey, out), ContainerStatus::kKeyRefused);
    EXPECT_EQ(UnscrambleBytes(scrambled.substr(0, 199), kKey, out), ContainerStatus::kKeyRefused);
    EXPECT_EQ(UnscrambleBytes(marker_only + std::string(300, 'x'), kKey, out),
              ContainerStatus::kKeyRefused);
}

TEST(ScrambledContainer, RefusesUnusableKeys) {
    std::string out;
    // An empty key, an 89-byte key and a key with an embedded NUL are each refused by both
    // directions.
    for (const std::string& key : {std::string(), std::string(89, 'k'), std::string("ab\0c", 4)}) {
        EXPECT_EQ(ScrambleBytes("x", key, out), ContainerStatus::kKeyRefused);
        EXPECT_EQ(UnscrambleBytes("x", key, out), ContainerStatus::kKeyRefused);
    }
}

struct ContainerFileTest : ::testing::Test {
    TestFolder folder;
    std::string file = folder.File("card.crd");
};

TEST_F(ContainerFileTest, FilesRoundTripWithTheClassicResults) {
    TestFolder::Write(file, "[HEADER]\r\n");
    EXPECT_TRUE(ScrambleFile(file, kKey));
    const std::string scrambled = TestFolder::Read(file);
    // The 10-byte content plus the 200-byte head gives 210 bytes.
    EXPECT_EQ(scrambled.size(), 210u);
    // Already scrambled, so the file is unchanged, and the result is still true.
    EXPECT_TRUE(ScrambleFile(file, kKey));
    EXPECT_EQ(TestFolder::Read(file), scrambled);

    // Another key is refused, and the file is left as it was.
    EXPECT_FALSE(UnscrambleFile(file, "another key"));
    EXPECT_EQ(TestFolder::Read(file), scrambled);

    EXPECT_TRUE(UnscrambleFile(file, kKey));
    EXPECT_EQ(TestFolder::Read(file), "[HEADER]\r\n");
    EXPECT_TRUE(UnscrambleFile(file, kKey));
    EXPECT_EQ(TestFolder::Read(file), "[HEADER]\r\n");
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left behind";
}

TEST_F(ContainerFileTest, EmptyFileAndMarkerOnlyFile) {
    TestFolder::Write(file, "");
    EXPECT_TRUE(ScrambleFile(file, kKey));
    EXPECT_EQ(TestFolder::Read(file).size(), 200u);
    EXPECT_TRUE(UnscrambleFile(file, kKey));
    EXPECT_EQ(TestFolder::Read(file), "");

    // A file holding only the marker has an incomplete head, so unscrambling refuses it.
    // Scrambling sees the marker and leaves the file alone with a true result.
    TestFolder::Write(file, "zzzzzzzzkk");
    std::string error;
    EXPECT_EQ(UnscrambleFileDetailed(file, kKey, &error), ContainerStatus::kKeyRefused);
    EXPECT_NE(error.find("incomplete container head"), std::string::npos) << error;
    EXPECT_FALSE(UnscrambleFile(file, kKey));
    EXPECT_TRUE(ScrambleFile(file, kKey));
    EXPECT_EQ(TestFolder::Read(file), "zzzzzzzzkk");
}

TEST_F(ContainerFileTest, MissingFileAndBadKeyAreReported) {
    std::string error;
    // The file does not exist, yet the classic result is true, because kFailed counts as success
    // there.
    EXPECT_TRUE(ScrambleFile(file, kKey));
    EXPECT_EQ(ScrambleFileDetailed(file, kKey, &error), ContainerStatus::kFailed);
    EXPECT_NE(error.find("card.crd"), std::string::npos) << error;
    // A failed read does not create the file.
    EXPECT_FALSE(std::filesystem::exists(file));

    TestFolder::Write(file, "plain");
    EXPECT_FALSE(ScrambleFile(file, ""));
    EXPECT_EQ(ScrambleFileDetailed(file, std::string(89, 'k'), &error),
              ContainerStatus::kKeyRefused);
    // The message for the 89-byte key mentions 88, and the file keeps its plain content.
    EXPECT_NE(error.find("88"), std::string::npos) << error;
    EXPECT_EQ(TestFolder::Read(file), "plain");
}

}  // namespace
