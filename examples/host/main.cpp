// A host program: the Dez control as the central widget of a main window. The status bar shows
// the selected item from SelItemChanged and the cursor from MouseInfo; File > Save as PNG
// exports the template.
//
//   dez-host [TEMPLATE [OUT.png]]   with OUT.png: open, save the picture and quit
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdio>
#include <dez/div_ivuv.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* control = new CDivIvuv(&window);
    window.setCentralWidget(control);

    auto* selection = new QLabel(QStringLiteral("nothing selected"));
    auto* cursor = new QLabel;
    window.statusBar()->addWidget(selection);
    window.statusBar()->addPermanentWidget(cursor);
    QObject::connect(control, &CDivIvuv::SelItemChanged, selection, [selection](int id, int kind) {
        selection->setText(QStringLiteral("item %1, kind %2").arg(id).arg(kind));
    });
    QObject::connect(control, &CDivIvuv::MouseInfo, cursor,
                     [cursor](int x, int y, int, int, int, int, int, int, int) {
                         cursor->setText(QStringLiteral("%1, %2").arg(x).arg(y));
                     });
    QObject::connect(control, &CDivIvuv::SizeChanged, &window, [control](int width, int height) {
        control->setMinimumSize(width, height);
    });

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Save as &PNG..."), control, [&window, control] {
        const QString out = QFileDialog::getSaveFileName(&window, QStringLiteral("Save as PNG"),
                                                         QString(), QStringLiteral("*.png"));
        if (!out.isEmpty() && !control->SaveImageFile(out, 0, 0, 0, QString()))
            window.statusBar()->showMessage(QStringLiteral("could not write ") + out);
    });
    file->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);

    // The three characters before the path are the control's convention for path arguments.
    const QString templ = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : control->GetAppFolder() + QStringLiteral("/sample.crd");
    window.resize(900, 700);
    window.show();
    // The sample is a card to fill (use mode); a template being designed opens in mode 0.
    control->SetMode(1);
    control->OpenProject(QStringLiteral("::/") + templ, QString());
    if (argc > 2) {
        const bool saved = control->SaveImageFile(QString::fromLocal8Bit(argv[2]), 0, 0, 0, {});
        std::printf("%d layers, %s\n", control->GetLayerCount(), saved ? "saved" : "not saved");
        return saved ? 0 : 1;
    }
    return app.exec();
}
