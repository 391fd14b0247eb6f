// Turning a decoded picture upright by its EXIF orientation. Private to the drawing layer's
// decoder.
#pragma once

#include <QImage>
#include <cstdint>

// The picture as it is meant to be seen for orientation 1 to 8: 2 mirrors it left to right,
// 3 turns it half round, 4 mirrors it top to bottom, 5 mirrors it across its main diagonal,
// 6 turns it a quarter clockwise, 7 mirrors it across its other diagonal, 8 turns it a
// quarter anticlockwise. Any other value leaves it.
QImage TurnUpright(QImage image, std::int32_t orientation);
