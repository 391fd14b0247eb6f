// The project files opened or saved last, newest first, kept in the user's settings.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    // `open` is called with the path of the entry the user chooses from the menu.
    RecentFiles(QMenu& menu, std::function<void(const QString&)> open);

    QStringList Files() const;
    // Puts `path` first and refills the menu.
    void Add(const QString& path);
    void Remove(const QString& path);
    void RefillMenu();

private:
    void Store(const QStringList& files);

    QMenu& menu_;
    std::function<void(const QString&)> open_;
};
