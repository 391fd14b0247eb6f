// The dispatch ids of the automation interface, for hosts that address its members by number.
// The table names each member; the member itself is found through the control's meta-object.
#pragma once

#include <QMetaMethod>
#include <QMetaProperty>
#include <optional>
#include <span>

struct DispatchEntry {
    int id;
    const char* name;
};

// The 52 methods and the property ActiveLayer (id 1), in dispatch order.
std::span<const DispatchEntry> DispatchTable();

// The name for an id, or nullptr.
const char* DispatchName(int id);

// The method of `meta` that carries the name of `id`; nothing for the property, an unknown id
// or a member the class does not declare.
std::optional<QMetaMethod> DispatchMethod(const QMetaObject& meta, int id);
