// The pictures of the starter library, drawn from shapes and gradients.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/bitmap.h"

// A landscape: sky, sun, hills and a lake.
std::unique_ptr<Bitmap> DrawLandscape(std::int32_t w, std::int32_t h, std::uint32_t seed);
// Flowers on a soft background.
std::unique_ptr<Bitmap> DrawFlowers(std::int32_t w, std::int32_t h, std::uint32_t seed);
// A photo-like scene: a figure before a window with gradients and texture, for placeholders.
std::unique_ptr<Bitmap> DrawPortraitScene(std::int32_t w, std::int32_t h, std::uint32_t seed);

// Masks: white shows the picture, black the canvas.
std::unique_ptr<Bitmap> DrawOvalMask(std::int32_t w, std::int32_t h);
std::unique_ptr<Bitmap> DrawSoftMask(std::int32_t w, std::int32_t h);
std::unique_ptr<Bitmap> DrawStarMask(std::int32_t w, std::int32_t h);

// Stickers with a real alpha channel (transparent around the figure).
std::unique_ptr<Bitmap> DrawStarSticker(std::int32_t size);
std::unique_ptr<Bitmap> DrawHeartSticker(std::int32_t size);
std::unique_ptr<Bitmap> DrawBalloonSticker(std::int32_t w, std::int32_t h);

// Card borders: one with an alpha channel (opaque band, transparent middle) and one by
// brightness (black middle, bright band).
std::unique_ptr<Bitmap> DrawAlphaBorder(std::int32_t w, std::int32_t h);
std::unique_ptr<Bitmap> DrawBrightnessBorder(std::int32_t w, std::int32_t h);
