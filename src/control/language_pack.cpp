#include "control/language_pack.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QResource>
#include <map>

namespace {

// A pack is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxPackSize = 4 * 1024 * 1024;
// The pack's files appear under this root only while it is registered.
const QString kMapRoot = QStringLiteral("/dez-language-pack");

std::optional<std::string> Unescape(const QByteArray& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A backslash at the end has nothing to escape.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case '\\':
                out.push_back('\\');
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace

std::optional<StringTable> ParseStringTable(const QByteArray& text) {
    std::map<int, std::string> entries;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // A tab at 0 leaves no id; -1 means there is no tab.
        if (tab <= 0)
            return std::nullopt;
        bool ok = false;
        // Base 0 lets an id be written with a C-style prefix such as 0x.
        const int id = line.left(tab).trimmed().toInt(&ok, 0);
        const std::optional<std::string> value = Unescape(line.mid(tab + 1));
        if (!ok || !value || !entries.emplace(id, *value).second)
            return std::nullopt;
    }
    return StringTable(std::move(entries));
}

std::optional<StringTable> LoadLanguagePack(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxPackSize)
        return std::nullopt;
    if (!QResource::registerResource(info.absoluteFilePath(), kMapRoot))
        return std::nullopt;
    QFile table(QLatin1Char(':') + kMapRoot + QStringLiteral("/strings.tsv"));
    std::optional<StringTable> result;
    if (table.open(QIODevice::ReadOnly))
        result = ParseStringTable(table.readAll());
    // The pack is unregistered whether or not the table parsed.
    QResource::unregisterResource(info.absoluteFilePath(), kMapRoot);
    return result;
}
