#include "automation/script_line.h"

#include <limits>

namespace {

// Reads the string whose opening quote is at `i`; `i` ends after the closing quote.
bool ReadQuoted(const QString& line, qsizetype& i, QString& out, QString& error) {
    const qsizetype n = line.size();
    // Skips the opening quote; an empty "" yields a quoted word with empty text.
    ++i;
    while (i < n) {
        const QChar s = line[i++];
        if (s == QLatin1Char('"'))
            return true;
        if (s == QLatin1Char('\\')) {
            // A backslash at the end of the line, or before any other character, fails the whole
            // line.
            if (i == n || (line[i] != QLatin1Char('"') && line[i] != QLatin1Char('\\'))) {
                error = QStringLiteral("unknown escape in a string (only \\\" and \\\\)");
                return false;
            }
            out += line[i++];
            continue;
        }
        out += s;
    }
    error = QStringLiteral("string not closed");
    return false;
}

}  // namespace

std::optional<std::vector<ScriptWord>> SplitScriptLine(const QString& line, QString& error) {
    std::vector<ScriptWord> words;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A '#' inside a string never gets here, since ReadQuoted consumes it.
        if (c == QLatin1Char('#'))
            break;
        ScriptWord word;
        if (c == QLatin1Char('"')) {
            word.quoted = true;
            if (!ReadQuoted(line, i, word.text, error))
                return std::nullopt;
        } else {
            // A bare word; a quoted part inside it (KEY="a b") joins the word.
            while (i < n && !line[i].isSpace() && line[i] != QLatin1Char('#')) {
                // For example, text="a b" is one bare word whose text is text=a b.
                if (line[i] == QLatin1Char('"')) {
                    if (!ReadQuoted(line, i, word.text, error))
                        return std::nullopt;
                } else {
                    word.text += line[i++];
                }
            }
        }
        words.push_back(word);
    }
    return words;
}
// Quoted words never count as numbers, so a quoted 5 is rejected.
std::optional<int> ParseScriptNumber(const ScriptWord& word) {
    if (word.quoted || word.text.isEmpty())
        return std::nullopt;
    QString digits = word.text;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    bool ok = false;
    const qulonglong magnitude = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                     ? digits.mid(2).toULongLong(&ok, 16)
                                     : digits.toULongLong(&ok, 10);
    // A '+' sign is refused explicitly, also when it follows a minus.
    if (!ok || digits.startsWith(QLatin1Char('+')))
        return std::nullopt;
    const long long value =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    // Hex words name bit patterns (colours), so 0xFFFFFFFF is -1 like any 32-bit long.
    const bool hex = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // For example, 0xFFFFFFFF gives -1 and 0x80000000 gives INT_MIN. Negative hex such as -0x10
    // takes the checked path below and gives -16.
    if (hex && !negative && magnitude <= std::numeric_limits<quint32>::max())
        return static_cast<int>(static_cast<quint32>(magnitude));
    // The magnitude bound rejects huge values before the signed range test. It allows exactly
    // 2147483648, so that -2147483648 passes while 2147483648 fails on the max test.
    if (magnitude > 0x80000000ULL || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}
