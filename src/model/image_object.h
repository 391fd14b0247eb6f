// A decoded picture or an off-screen bitmap, owned by the document but made by the
// platform layer above it. The document only needs its pixel size.
#pragma once

class ImageObject {
public:
    virtual ~ImageObject() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
