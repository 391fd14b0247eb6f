// The English resource pack: a Qt binary resource file holding one UTF-8 string table,
// `strings.tsv`, with the same ids as the control's own Chinese table.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/string_table.h"

inline constexpr char kLanguagePackFile[] = "ZidAvoZu.rcc";

// Lines of `id<TAB>text`; ids in decimal or 0x hex; in the text \n, \t and \\ stand for a line
// break, a tab and a backslash. Blank lines and lines starting with # are skipped. Nothing when
// a line is malformed or an id repeats.
std::optional<StringTable> ParseStringTable(const QByteArray& text);

// The table of the pack at `path`, loaded by that full path; nothing when the file is missing or
// is not a pack.
std::optional<StringTable> LoadLanguagePack(const QString& path);
