// Calls the automation methods and properties of an object by name, through its meta-object:
// the methods and properties the object's own class declares (not those of QWidget).
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "automation/script_line.h"

// Script arguments map onto the parameters that are not `int&` (those are outputs): numbers for
// `int`, quoted strings for `QString&`; trailing strings may be left out (they are then empty).
// A property takes no argument to read it and one to write it.
// Returns the result line "Name -> result", followed by " out: ..." with every `int&` and every
// string the call changed; nothing, with `error` set, when the name is unknown or the arguments
// do not fit.
std::optional<QString> CallByName(QObject& object, const QString& name,
                                  const std::vector<ScriptWord>& args, QString& error);

// Whether the object's class declares a method or property of that name.
bool IsAutomationMember(const QObject& object, const QString& name);
