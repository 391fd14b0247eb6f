// Small conversions shared by the windows: texts from the string table, numbers typed into
// fields, colours and file-dialog filters.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <string>

#include "imaging/types.h"
#include "model/string_table.h"

// The entry `id` of the table as a QString.
QString Text(const StringTable& texts, int id);
// The entry `id` split at its line breaks (the lists of the table).
QStringList TextList(const StringTable& texts, int id);

// The decimal number at the start of `text`, as the fields read typed numbers: leading blanks
// and a sign are taken, reading stops at the first non-digit, no number reads as 0, and values
// beyond the 32-bit range are held at its limits.
int ParseDecimal(const QString& text);

QColor ToQColor(COLORREF color);
COLORREF ToColorRef(const QColor& color);

// A filter of the form "JPG Files (*.JPG)|*.JPG|All Files (*.*)|*.*||" as a file-dialog
// filter. Patterns match either letter case, as they do on the systems the filters come from.
QString FileDialogFilter(const std::string& filter);
