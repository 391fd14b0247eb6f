// The eight sizing handles of a single selected item, numbered 1..8 in the order painting
// stores their rectangles: top-left, top-centre, top-right, right-middle, bottom-right,
// bottom-centre, bottom-left, left-middle.
#pragma once

#include <array>
#include <cstdint>

// An edge of a rectangle along one axis: none, the low one (left, top) or the high one
// (right, bottom).
enum class Edge : std::uint8_t { kNone, kLow, kHigh };

struct HandleRule {
    Edge anchor_x;  // the edge of the handle's own rectangle recorded at the press
    Edge anchor_y;
    Edge moves_x;  // the edge of the item that the drag moves
    Edge moves_y;
    bool width_from_height;  // else the height follows the width
};

inline constexpr std::array<HandleRule, 8> kHandleRules{{
    {Edge::kHigh, Edge::kHigh, Edge::kLow, Edge::kLow, false},   // 1 top-left
    {Edge::kHigh, Edge::kHigh, Edge::kNone, Edge::kLow, true},   // 2 top-centre
    {Edge::kLow, Edge::kHigh, Edge::kHigh, Edge::kLow, false},   // 3 top-right
    {Edge::kLow, Edge::kNone, Edge::kHigh, Edge::kNone, false},  // 4 right-middle
    {Edge::kLow, Edge::kLow, Edge::kHigh, Edge::kHigh, false},   // 5 bottom-right
    {Edge::kNone, Edge::kLow, Edge::kNone, Edge::kHigh, true},   // 6 bottom-centre
    {Edge::kHigh, Edge::kLow, Edge::kLow, Edge::kHigh, false},   // 7 bottom-left
    {Edge::kHigh, Edge::kNone, Edge::kLow, Edge::kNone, false},  // 8 left-middle
}};

// Handles are squares of 6 pixels, 3 on each side of their anchor; so are the point handles.
inline constexpr std::int32_t kHandleReach = 3;
// A handle drag keeps each moved edge more than this many pixels from the opposite one.
inline constexpr std::int32_t kMinimumSize = 5;
