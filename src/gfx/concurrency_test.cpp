// The batch engine draws and encodes one card per thread; the drawing layer must allow that
// as long as no bitmap is shared between threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gfx/dib_conversion.h"
#include "gfx/graphics.h"
#include "gfx/image_codec.h"
#include "gfx/pixel_drawing.h"

namespace {

// Draws a card with text, a shape and a picture, encodes it and decodes it again; true when
// every step did what it should.
bool DrawCard(int seed) {
    auto card = Bitmap::Create(320, 200);
    FillSolidRect(*card, RECT{0, 0, 320, 200}, RGB(std::uint8_t(seed * 40), 200, 200));
    {
        Graphics g(*card);
        g.SetAntiAlias(true);
        g.FillEllipse(Brush::Hatch(seed % 53, 0xFF000000, 0xFFFFFFFF), RectF{10, 10, 120, 80});
        g.DrawString("占位照片 card", FontSpec{"宋体", 18, true}, RectF{0, 100, 320, 100},
                     TextAlign::kCentre, 0xFF000000);
    }
    std::vector<std::uint8_t> jpeg;
    if (!EncodeImage(*card, ImageFormat::kJpeg, {}, jpeg))
        return false;
    const auto back = DecodeImageBytes(jpeg, {100, 60});
    if (!back || back->Width() != 160)
        return false;
    const Dib dib = RenderPictureDIB(*back, 320, 200);
    return PaintDIB(*card, RECT{0, 0, 320, 200}, dib, RECT{0, 0, 320, 200}, true);
}

TEST(Concurrency, CardsDrawnOnSeveralThreadsAtOnce) {
    std::vector<int> ok(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ok, t] {
            for (int i = 0; i < 5; ++i)
                ok[std::size_t(t)] += DrawCard(t * 5 + i);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(ok, std::vector<int>(4, 5));
}

}  // namespace
