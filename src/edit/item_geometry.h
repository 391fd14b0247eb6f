// Small geometry steps on items shared by the mouse, key and arrange commands.
#pragma once

#include <cstdint>
#include <optional>

#include "model/project.h"

// The group of a photo placeholder, or null for any other item.
CMultiPhoto* GroupOfPhoto(const CProject& project, const CItem& item);

// Moves an item; a point shape moves its points and its bounding box with them.
void MoveItemBy(CItem& item, std::int32_t dx, std::int32_t dy);

// Pans a placed photo inside its placeholder: along each axis the move is undone when the
// photo would no longer cover the placeholder's window on that axis.
void PanPlacedPhoto(CItem& item, std::int32_t dx, std::int32_t dy);

bool CoversHorizontally(const RECT& outer, const RECT& inner);
bool CoversVertically(const RECT& outer, const RECT& inner);

// `near` + `extent`: the far edge of a side of that extent, when both are known and the sum
// fits 32 bits.
std::optional<std::int32_t> FarEdge(std::int32_t near, std::optional<std::int32_t> extent);

// Swaps left and right, top and bottom where they are reversed.
void NormalizeRect(RECT& r);
