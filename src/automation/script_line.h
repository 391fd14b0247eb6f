// One line of an automation script split into words: bare words and quoted strings.
#pragma once

#include <QString>
#include <optional>
#include <vector>

struct ScriptWord {
    QString text;
    bool quoted = false;
};

// The words of `line`; `#` outside a string starts a comment. Strings are in double quotes with
// \" and \\ as the only escapes. Nothing, with `error` set, when a string is not closed or an
// escape is unknown.
std::optional<std::vector<ScriptWord>> SplitScriptLine(const QString& line, QString& error);

// A whole number in decimal or 0x hex, with an optional minus sign; nothing when the word is not
// one or does not fit 32 bits.
std::optional<int> ParseScriptNumber(const ScriptWord& word);
