// A raster image of the drawing layer: a decoded picture (possibly with alpha) or an
// off-screen canvas (the screen buffer, the export bitmap). Pixels are 32-bit; an opaque
// bitmap has every alpha at 255.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/colour.h"
#include "model/image_object.h"

class Bitmap final : public ImageObject {
public:
    // Largest side and largest pixel count of any bitmap: 32767 and 100 megapixels (400 MB).
    // Creating or decoding anything larger fails cleanly.
    static constexpr std::int32_t kMaxSide = 32767;
    static constexpr std::int64_t kMaxPixels = 100'000'000;

    enum class Kind {
        kOpaque,       // a canvas: starts black, alpha always 255
        kTransparent,  // an image with alpha: starts fully transparent
    };

    // Nullptr for a size of 0, a negative or too large size, or when memory runs out.
    static std::unique_ptr<Bitmap> Create(std::int32_t width, std::int32_t height,
                                          Kind kind = Kind::kOpaque);
    static bool SizeAllowed(std::int64_t width, std::int64_t height);

    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const override;
    int Height() const override;
    bool HasAlpha() const;

    // Size of the picture in its file when it was decoded at a reduced size; otherwise the
    // bitmap's own size.
    int SourceWidth() const;
    int SourceHeight() const;

    // A deep copy; nullptr when memory runs out.
    std::unique_ptr<Bitmap> Clone() const;
    // A copy that shares the pixels until either bitmap is changed; several threads may read
    // the shared pixels at once.
    std::unique_ptr<Bitmap> SharedCopy() const;
    // The whole bitmap stretched to width x height with smooth filtering.
    std::unique_ptr<Bitmap> Scaled(std::int32_t width, std::int32_t height) const;

    // The colour at (x, y), not premultiplied; 0 outside the bitmap.
    Argb PixelAt(std::int32_t x, std::int32_t y) const;
    void Fill(Argb colour);

    struct Data;  // the platform image, visible to the drawing layer's own sources only
    Data& data() { return *d_; }
    const Data& data() const { return *d_; }
    explicit Bitmap(std::unique_ptr<Data> d);

private:
    std::unique_ptr<Data> d_;
};

// The bitmap behind an image object of the document; nullptr for none or another type.
Bitmap* AsBitmap(ImageObject* object);
const Bitmap* AsBitmap(const ImageObject* object);
