// The full-screen preview: an exported picture centred unscaled on black; Enter or Escape
// closes it. The full-screen preview also shows the hint "按<回车键>退出全屏预览".
#pragma once

#include <QDialog>
#include <QImage>

#include "model/string_table.h"

class PreviewWindow : public QDialog {
public:
    // `image_path` is the exported picture; one that cannot be read shows a black screen.
    PreviewWindow(const StringTable& texts, const QString& image_path, bool show_hint,
                  QWidget* parent);
    // Shows the window over the whole screen and waits until it is closed.
    void Run();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage image_;
    QString hint_;
    QString face_;
};
