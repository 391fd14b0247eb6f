/*
 * Keeps up to kMaxFiles absolute paths, newest first, in QSettings under one key, and mirrors them
 * into a menu whose entries call the open callback. Each change goes through Store, which writes
 * the list and then rebuilds the menu. The list is read back from settings every time, not cached.
 */
#include "recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const char kKey[] = "recentFiles";

}  // namespace

RecentFiles::RecentFiles(QMenu& menu, std::function<void(const QString&)> open)
    : menu_(menu), open_(std::move(open)) {
    RefillMenu();
}

QStringList RecentFiles::Files() const {
    return QSettings().value(kKey).toStringList();
}

void RecentFiles::Add(const QString& path) {
    // Storing absolute paths makes two relative spellings of one file a single entry. removeAll
    // drops any earlier copy before prepend, so a file reopened moves to the top instead of
    // appearing twice.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(absolute);
    files.prepend(absolute);
    Store(files.mid(0, kMaxFiles));
}

void RecentFiles::Remove(const QString& path) {
    QStringList files = Files();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    Store(files);
}

void RecentFiles::Store(const QStringList& files) {
    QSettings().setValue(kKey, files);
    RefillMenu();
}

void RecentFiles::RefillMenu() {
    menu_.clear();
    const QStringList files = Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The & before the number makes 1–8 the menu's keyboard accelerators.
        const QString label =
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path));
        // Queued: opening refills this menu, which must not delete the action while it fires.
        menu_.addAction(label, [this, path] {
            QMetaObject::invokeMethod(
                &menu_, [this, path] { open_(path); }, Qt::QueuedConnection);
        });
    }
    // An empty list leaves the submenu disabled rather than showing it with no entries.
    menu_.setEnabled(!files.isEmpty());
}
