/*
 * Shows an exported picture full screen in a frameless modal dialog, unscaled and centred on
 * black, with an optional hint at the top left. Enter, Return or Escape closes it.
 */
#include "ui/preview_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "ui/texts.h"

PreviewWindow::PreviewWindow(const StringTable& texts, const QString& image_path, bool show_hint,
                             QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint),
      image_(image_path),
      hint_(show_hint ? Text(texts, IDS_PREVIEW_HINT) : QString()),
      face_(Text(texts, IDS_DEFAULT_FACE)) {
    // paintEvent fills the whole window black first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewWindow::Run() {
    // Without a window manager the full-screen state alone leaves the window at its smallest
    // size; covering the screen explicitly works with and without one.
    if (const QScreen* screen = this->screen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
    exec();
}

void PreviewWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!image_.isNull())
        painter.drawImage((width() - image_.width()) / 2, (height() - image_.height()) / 2, image_);
    if (hint_.isEmpty())
        return;
    QFont font(face_);
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, hint_);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Other keys, Escape among them, go to QDialog, whose handler rejects the dialog on Escape.
    QDialog::keyPressEvent(event);
}
