// GIF writing (drawing layer only): the platform's image library reads GIF but does not
// write it.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

// A palette of up to 256 colours chosen for the picture, with dithering; pixels with an
// alpha below half become transparent. False with the reason in *error on failure.
bool EncodeGif(const QImage& image, std::vector<std::uint8_t>& out, QString* error);
