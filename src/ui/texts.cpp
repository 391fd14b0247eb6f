/*
 * Conversions between the string table, Qt strings, typed numbers, COLORREF colours and
 * pipe-separated file filters; each function stands alone and keeps no state.
 */
#include "ui/texts.h"

#include <algorithm>
#include <limits>

QString Text(const StringTable& texts, int id) {
    return QString::fromStdString(texts.Get(id));
}

QStringList TextList(const StringTable& texts, int id) {
    return Text(texts, id).split(u'\n');
}

// Digits accumulate in a long long held at one past INT_MAX, so a negated value can still reach
// INT_MIN: "99999999999" stops at 2147483648, which reads as 2147483647 when positive and
// -2147483648 when negative. A sign not followed at once by a digit, as in "- 3", gives 0.
int ParseDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr long long kLimit = std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > kLimit + 1)
            value = kLimit + 1;
    }
    if (negative)
        return int(-value);
    return int(std::min(value, kLimit));
}

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF ToColorRef(const QColor& color) {
    return RGB(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

namespace {

// Each ';'-separated pattern is followed by its lower- and upper-case forms when they differ, all
// joined by spaces: "*.PNG;*.gif" gives "*.PNG *.png *.gif *.GIF".
QString BothCases(const QString& patterns) {
    QStringList both;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        both << pattern;
        if (pattern.toLower() != pattern)
            both << pattern.toLower();
        if (pattern.toUpper() != pattern)
            both << pattern.toUpper();
    }
    both.removeDuplicates();
    return both.join(u' ');
}

}  // namespace

QString FileDialogFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList entries;
    // Parts are read as name/pattern pairs; the first empty name, such as the one the trailing
    // "||" leaves, ends the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        // A bracketed list in the name is cut off and rebuilt from the pattern part; a '(' at
        // position 0 keeps the whole name.
        const qsizetype open = name.lastIndexOf(u'(');
        if (open > 0)
            name = name.left(open).trimmed();
        entries << name + QStringLiteral(" (") + BothCases(parts[i + 1]) + u')';
    }
    return entries.join(QStringLiteral(";;"));
}
