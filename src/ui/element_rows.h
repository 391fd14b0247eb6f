// The rows of the template element list: one row for each item of the active layer, in the
// layer's order, bound to its item by id so that no text of a label can move a row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CItem;
class CProject;

struct ElementRow {
    std::string label;
    bool selected = false;
    std::int32_t item_id = 0;  // num_id of the item the row stands for
    friend bool operator==(const ElementRow&, const ElementRow&) = default;
};

// The list label of one item, on one line.
std::string ElementLabel(const CProject& project, const CItem& item);
// The rows for the items of the active layer; none without an active layer.
std::vector<ElementRow> ElementRows(const CProject& project);
