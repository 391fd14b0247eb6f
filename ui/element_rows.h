// The rows of the template element list, built the way the list has always built them: one
// description string "label,flag,label,flag,..." for the items of the active layer, split at
// every comma. A label that itself holds a comma therefore shifts the rows after it.
#pragma once

#include <string>
#include <vector>

class CItem;
class CProject;

struct ElementRow {
    std::string label;
    bool selected = false;
    friend bool operator==(const ElementRow&, const ElementRow&) = default;
};

// The list label of one item.
std::string ElementLabel(const CProject& project, const CItem& item);
// The rows for the items of the active layer; none without an active layer.
std::vector<ElementRow> ElementRows(const CProject& project);
