/*
 * Tests Dib creation, its header and row layout, and the acceptance of foreign packed blocks.
 * InfoBlock builds a zeroed 40-byte-header block of a chosen total size, so each case can state
 * exactly how many bytes the header, colour table and rows should need, and then give one byte too
 * few.
 */
#include "imaging/dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

// A foreign DIB with a 40-byte header.
std::vector<std::uint8_t> InfoBlock(std::int32_t w, std::int32_t h, std::uint16_t bits,
                                    std::uint32_t colours_used, std::size_t total) {
    std::vector<std::uint8_t> b(total, 0);
    Put32(b, 0, 40);
    Put32(b, 4, std::uint32_t(w));
    Put32(b, 8, std::uint32_t(h));
    Put16(b, 12, 1);
    Put16(b, 14, bits);
    Put32(b, 32, colours_used);
    return b;
}

TEST(DibTest, StrideOfNarrowWidths) {
    const struct {
        std::int32_t width, stride;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}};
    for (const auto& c : cases) {
        Dib dib = Dib::Create(c.width, 3);
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib.Stride(), c.stride) << c.width;
        EXPECT_EQ(dib.Packed().size(), 40u + 3u * std::size_t(c.stride)) << c.width;
    }
}

TEST(DibTest, CreatedHeaderAndBottomUpRows) {
    Dib dib = Dib::Create(2, 3);
    const std::uint8_t* h = dib.Header();
    EXPECT_EQ(h[0], 40);
    EXPECT_EQ(DIBWidth(dib), 2);
    EXPECT_EQ(DIBHeight(dib), 3);
    EXPECT_EQ(h[12], 1);   // planes
    EXPECT_EQ(h[14], 24);  // bits
    EXPECT_EQ(h[20], 24);  // image size = 8 * 3
    EXPECT_TRUE(dib.IsPixelBuffer());
    EXPECT_EQ(FindDIBBits(h), h + 40);
    // Image row 0 (the top) is the last row in memory.
    EXPECT_EQ(dib.Row(0), h + 40 + 2 * 8);
    EXPECT_EQ(dib.Row(2), h + 40);
}

TEST(DibTest, ImpossibleSizesGiveNoBuffer) {
    EXPECT_FALSE(Dib::Create(0, 5));
    EXPECT_FALSE(Dib::Create(5, -1));
    EXPECT_FALSE(Dib::Create(Dib::kMaxSide + 1, 1));
    // The stride for 32767 is 98304, times 32767 rows is over kMaxBytes.
    EXPECT_FALSE(Dib::Create(Dib::kMaxSide, Dib::kMaxSide));  // beyond the byte limit
}

TEST(DibTest, ForeignEightBitDibWithColourTable) {
    // 3 x 2, 8 bits: 256 entries of 4 bytes, rows of 4 bytes.
    Dib dib = Dib::FromPacked(InfoBlock(3, 2, 8, 0, 40 + 1024 + 8));
    ASSERT_TRUE(dib);
    EXPECT_EQ(DIBNumColors(dib.Header()), 256u);
    EXPECT_EQ(PaletteSize(dib.Header()), 1024u);
    EXPECT_EQ(FindDIBBits(dib.Header()), dib.Header() + 40 + 1024);
    EXPECT_FALSE(dib.IsPixelBuffer());

    // A colours-used field overrides the default count.
    Dib used = Dib::FromPacked(InfoBlock(3, 2, 8, 16, 40 + 64 + 8));
    ASSERT_TRUE(used);
    EXPECT_EQ(PaletteSize(used.Header()), 64u);
}

TEST(DibTest, ForeignCoreHeader) {
    // 12-byte header, 4 bits: 16 entries of 3 bytes; 5 x 2 pixels, rows of 4 bytes.
    std::vector<std::uint8_t> b(12 + 48 + 8, 0);
    Put32(b, 0, 12);
    Put16(b, 4, 5);
    Put16(b, 6, 2);
    Put16(b, 8, 1);
    Put16(b, 10, 4);
    Dib dib = Dib::FromPacked(b);
    ASSERT_TRUE(dib);
    EXPECT_EQ(DIBWidth(dib), 5);
    EXPECT_EQ(DIBHeight(dib), 2);
    EXPECT_EQ(DIBNumColors(dib.Header()), 16u);
    EXPECT_EQ(PaletteSize(dib.Header()), 48u);
    EXPECT_EQ(FindDIBBits(dib.Header()), dib.Header() + 60);

    // One byte short of the 68 needed, so the block is refused.
    b.pop_back();
    EXPECT_FALSE(Dib::FromPacked(b));
}

TEST(DibTest, BlocksWhoseStatedSizeDoesNotFitAreRefused) {
    EXPECT_TRUE(Dib::FromPacked(InfoBlock(2, 2, 24, 0, 40 + 16)));
    // 2 x 2 at 24 bits needs two 8-byte rows, 16 bytes, after the header.
    EXPECT_FALSE(Dib::FromPacked(InfoBlock(2, 2, 24, 0, 40 + 15)));
    // 1 x 1 at 8 bits needs 40 + 1024 + 4 = 1068 bytes; 1067 are given.
    EXPECT_FALSE(Dib::FromPacked(InfoBlock(1, 1, 8, 0, 40 + 1023 + 4)));
    EXPECT_FALSE(Dib::FromPacked(std::vector<std::uint8_t>(11, 0)));
    EXPECT_FALSE(Dib::FromPacked(InfoBlock(0, 2, 24, 0, 100)));
    EXPECT_FALSE(Dib::FromPacked(InfoBlock(2, 2, 7, 0, 100)));
    // Header size larger than the block.
    std::vector<std::uint8_t> b = InfoBlock(1, 1, 24, 0, 44);
    // A header size of 200 exceeds the 44-byte block, so FromPacked refuses it before reading any
    // pixel fields.
    Put32(b, 0, 200);
    EXPECT_FALSE(Dib::FromPacked(b));
}

TEST(DibTest, HostileColoursUsedCannotWrapTheTableSize) {
    // 0x40000000 entries of 4 bytes is 4 GiB: a 32-bit product would wrap to 0 and the
    // block would pass as fitting.
    EXPECT_FALSE(Dib::FromPacked(InfoBlock(1, 1, 24, 0x40000000u, 40 + 4)));
    EXPECT_FALSE(Dib::FromPacked(InfoBlock(1, 1, 8, 0xFFFFFFFFu, 40 + 4)));
    std::vector<std::uint8_t> header = InfoBlock(1, 1, 8, 0x40000001u, 40);
    // 0x40000001 * 4 exceeds UINT32_MAX, so PaletteSize returns UINT32_MAX.
    EXPECT_EQ(PaletteSize(header.data()), 0xFFFFFFFFu);
}

}  // namespace
