/*
 * Tests the order in which the key in effect is chosen and the refusal of unusable keys. The
 * fixture clears both the environment variable and the host key before and after each test, so no
 * test's key reaches another.
 */
#include "files/file_key.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct FileKeyTest : ::testing::Test {
    void SetUp() override {
        ::unsetenv("DEZ_FILE_KEY");
        SetHostFileKey(std::nullopt);
    }
    void TearDown() override { SetUp(); }
};

TEST_F(FileKeyTest, HostKeyWinsOverEnvironmentWhichWinsOverDefault) {
    EXPECT_EQ(CurrentFileKey(), std::string(kDefaultFileKey));
    // Pins the default's length, so any change to the built-in key makes this test fail.
    EXPECT_EQ(kDefaultFileKey.size(), 14u);
    ::setenv("DEZ_FILE_KEY", "from-env", 1);
    EXPECT_EQ(CurrentFileKey(), "from-env");
    ASSERT_TRUE(SetHostFileKey("from-host"));
    EXPECT_EQ(CurrentFileKey(), "from-host");
    SetHostFileKey(std::nullopt);
    EXPECT_EQ(CurrentFileKey(), "from-env");
}

TEST_F(FileKeyTest, UnusableKeysAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(SetHostFileKey(std::string(89, 'k'), &error));
    EXPECT_EQ(error, "the file key is longer than 88 characters");
    EXPECT_FALSE(SetHostFileKey(std::string("a\0b", 3), &error));
    EXPECT_EQ(error, "the file key contains a NUL character");
    EXPECT_FALSE(SetHostFileKey(std::string(), &error));
    EXPECT_EQ(error, "the file key is empty");
    EXPECT_EQ(CurrentFileKey(), std::string(kDefaultFileKey)) << "a refused key changes nothing";
    // 88 bytes is the longest key accepted; 89 was refused above.
    EXPECT_TRUE(SetHostFileKey(std::string(88, 'k')));

    SetHostFileKey(std::nullopt);
    ::setenv("DEZ_FILE_KEY", "", 1);
    EXPECT_EQ(CurrentFileKey(&error), std::nullopt);
    EXPECT_EQ(error, "DEZ_FILE_KEY: the file key is empty");
}

}  // namespace
