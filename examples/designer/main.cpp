// The form of card_form.ui, with its control opening the template named on the command line.
#include <QApplication>

#include "ui_card_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget form;
    Ui::CardForm ui;
    ui.setupUi(&form);
    QObject::connect(ui.card, &CDivIvuv::SelItemChanged, ui.selection, [&ui](int id, int kind) {
        ui.selection->setText(QStringLiteral("item %1, kind %2").arg(id).arg(kind));
    });
    if (argc > 1)
        ui.card->OpenProject(QStringLiteral("::/") + QString::fromLocal8Bit(argv[1]), QString());
    form.show();
    return app.exec();
}
