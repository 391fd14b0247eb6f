// The template size dialog: physical units, presets and the pixels they give.
#include "print_size_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

namespace {

// Runs `answer` on the dialog once it shows, then presses OK.
void AnswerDialog(const std::function<void(QDialog&)>& answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    timer->start(10);
}

QString PixelsShown(QDialog& dialog) {
    QString shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral(" x ")))
            shown = label->text();
    return shown;
}

TEST(TemplateSizeDialog, PresetsAndUnitsGiveThePixelsAtTheResolution) {
    QWidget parent;
    MenuTexts texts;
    texts.SetLanguage(1);
    QString before, after;
    AnswerDialog([&](QDialog& dialog) {
        before = PixelsShown(dialog);
        const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
        QComboBox* preset = boxes[0];
        preset->setCurrentIndex(preset->findText(QStringLiteral("ID 35x45mm")));
        dialog.findChild<QSpinBox*>()->setValue(600);
        after = PixelsShown(dialog);
    });
    const std::optional<TemplateSizeChoice> choice =
        AskTemplateSizeInUnits(parent, texts, {1024, 768, {}, 0});
    ASSERT_TRUE(choice);
    EXPECT_EQ(before, QStringLiteral("1024 x 768"));
    EXPECT_EQ(after, QStringLiteral("827 x 1063"));  // 35 x 45 mm at 600 dpi
    EXPECT_EQ(choice->width, 827);
    EXPECT_EQ(choice->height, 1063);
    EXPECT_EQ(FormatPrintSize(choice->print_size), "35x45mm");
    EXPECT_EQ(choice->dpi, 600);

    // A template with a print size opens in its unit; another unit keeps the size, and a size
    // in pixels stores no print size.
    AnswerDialog([&](QDialog& dialog) {
        before = PixelsShown(dialog);
        QComboBox* unit = dialog.findChildren<QComboBox*>()[1];
        unit->setCurrentIndex(unit->findText(QStringLiteral("px")));
    });
    const auto pixels =
        AskTemplateSizeInUnits(parent, texts, {1800, 1200, {6, 4, LengthUnit::kInch}, 300});
    ASSERT_TRUE(pixels);
    EXPECT_EQ(before, QStringLiteral("1800 x 1200"));
    EXPECT_TRUE(pixels->print_size.Empty());
    EXPECT_EQ(pixels->width, 1800);
    EXPECT_EQ(pixels->height, 1200);
    EXPECT_EQ(pixels->dpi, 300);
}

}  // namespace
