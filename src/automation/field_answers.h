// The answers `answer props KEY=VALUE ...` and `answer border KEY=VALUE ...`: fields of an item
// or of a layer's card border, named by the project-file keys that store them.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "automation/script_line.h"
#include "model/item.h"
#include "model/layer.h"

using ItemEdit = std::function<void(CItem&)>;
using LayerEdit = std::function<void(CLayer&)>;

// Nothing, with `error` set, for an unknown key or a value of the wrong kind.
std::optional<ItemEdit> ParseItemFields(const std::vector<ScriptWord>& fields, QString& error);
std::optional<LayerEdit> ParseBorderFields(const std::vector<ScriptWord>& fields, QString& error);
