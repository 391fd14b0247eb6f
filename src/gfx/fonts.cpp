/*
 * Resolves font face names to installed families through Qt's font database, and lists the
 * installed families. ResolveFontFace first checks for a GUI session, then looks in a per-process
 * cache under a mutex; on a miss, Resolve returns the face itself when installed. Otherwise it
 * takes the first installed candidate of a table entry whose name matches without regard to case,
 * and failing that a Chinese face. FindChineseFace prefers the listed sans then serif Chinese
 * faces, then the first family the database reports for Simplified Chinese. Without a
 * QGuiApplication each public function returns at once without touching the database.
 */
#include "gfx/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>

namespace {

// Faces worth asking for in place of a missing one, best first.
const QStringList kChineseSerif = {"Noto Serif CJK SC", "Source Han Serif SC", "AR PL UMing CN",
                                   "AR PL SungtiL GB"};
const QStringList kChineseSans = {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei",
                                  "WenQuanYi Micro Hei", "Droid Sans Fallback"};

// A face name as templates write it, in UTF-8, with the families to try in its place, in order.
struct Substitution {
    const char* face;
    QStringList candidates;
};

// The faces that templates usually name. A face not listed falls back to a Chinese face.
const Substitution kSubstitutions[] = {
    {"宋体", kChineseSerif + kChineseSans},
    {"新宋体", kChineseSerif + kChineseSans},
    {"SimSun", kChineseSerif + kChineseSans},
    {"NSimSun", kChineseSerif + kChineseSans},
    {"仿宋", kChineseSerif + kChineseSans},
    {"FangSong", kChineseSerif + kChineseSans},
    {"楷体", kChineseSerif + kChineseSans},
    {"KaiTi", kChineseSerif + kChineseSans},
    {"隶书", kChineseSerif + kChineseSans},
    {"黑体", kChineseSans + kChineseSerif},
    {"SimHei", kChineseSans + kChineseSerif},
    {"微软雅黑", kChineseSans + kChineseSerif},
    {"Microsoft YaHei", kChineseSans + kChineseSerif},
    {"幼圆", kChineseSans + kChineseSerif},
    {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"Helvetica", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
    {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}},
    {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
};

// The font database needs a QGuiApplication; a plain QCoreApplication, or no application at all,
// makes this false.
bool HaveFontDatabase() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Returns the first family the database has, in list order, or an empty QString when none is
// installed, which callers test with isEmpty.
QString FirstInstalled(const QStringList& candidates) {
    for (const QString& family : candidates)
        if (QFontDatabase::hasFamily(family))
            return family;
    return {};
}

QString FindChineseFace() {
    if (const QString preferred = FirstInstalled(kChineseSans + kChineseSerif);
        !preferred.isEmpty())
        return preferred;
    // The script query catches Chinese-capable families missing from the lists; when it finds none
    // either, the result is empty.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QString() : chinese.front();
}

QString Resolve(const QString& face) {
    // An empty face skips the database and goes through the table, where it matches nothing, to
    // the Chinese fallback.
    if (!face.isEmpty() && QFontDatabase::hasFamily(face))
        return face;
    for (const Substitution& s : kSubstitutions) {
        // Matching ignores case, so "arial" finds the "Arial" entry.
        if (face.compare(QString::fromUtf8(s.face), Qt::CaseInsensitive) == 0) {
            if (const QString found = FirstInstalled(s.candidates); !found.isEmpty())
                return found;
            // An entry with no installed candidate ends the table search, so the face falls to a
            // Chinese face; e.g. "Arial" with none of its three substitutes installed resolves to
            // a Chinese face.
            break;
        }
    }
    return FindChineseFace();
}

}  // namespace

std::string ResolveFontFace(std::string_view face) {
    if (!HaveFontDatabase())
        return std::string(face);
    static std::mutex mutex;
    // std::less<> lets find take the string_view without building a std::string. Entries are never
    // removed, so each distinct face is resolved once per process, and fonts installed later are
    // not seen for it.
    static std::map<std::string, std::string, std::less<>> cache;
    const std::lock_guard lock(mutex);
    if (const auto it = cache.find(face); it != cache.end())
        return it->second;
    const QString resolved = Resolve(QString::fromUtf8(face.data(), qsizetype(face.size())));
    // The key was just shown absent and the mutex is still held, so emplace always inserts; an
    // empty resolution is cached too.
    return cache.emplace(std::string(face), resolved.toStdString()).first->second;
}

std::string ChineseFallbackFace() {
    if (!HaveFontDatabase())
        return {};
    // Computed on the first call made with a GUI session and kept for the life of the process.
    static const std::string face = FindChineseFace().toStdString();
    return face;
}

std::vector<std::string> InstalledFontFamilies() {
    std::vector<std::string> out;
    if (!HaveFontDatabase())
        return out;
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    for (const QString& family : families)
        out.push_back(family.toStdString());
    return out;
}
