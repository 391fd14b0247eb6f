/*
 * Builds a modal form that edits a template's size as a width and height in one of four units plus
 * a resolution, shows the resulting pixel size as the user types, and returns the choice, or
 * nothing when cancelled. The unit box's rows follow kUnits, so a row index maps straight to a
 * unit. Picking a preset fills the width, height and unit. Switching units converts the numbers
 * through inches, so the physical size stays the same. The pixel label and the returned result use
 * the same conversion, through the shared `chosen` helper.
 */
#include "print_size_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

// The order here is the order of the unit box's rows: `unit->currentIndex()` indexes this array,
// and `show` finds a unit's row by its position here.
const LengthUnit kUnits[] = {LengthUnit::kPixel, LengthUnit::kMillimetre, LengthUnit::kCentimetre,
                             LengthUnit::kInch};

// A length in inches expressed in `unit`; pixels at `dpi`.
double FromInches(double inches, LengthUnit unit, int dpi) {
    // Dividing by the inches that one unit spans inverts ToInches for that unit. For pixels, one
    // unit is one dot at `dpi`, so the result is the inch length times the dots per inch.
    return inches / ToInches(1, unit, dpi);
}

}  // namespace

std::optional<TemplateSizeChoice> AskTemplateSizeInUnits(QWidget& parent, const MenuTexts& texts,
                                                         const TemplateSizeChoice& current) {
    QDialog dialog(&parent);
    dialog.setWindowTitle(texts.Pick("Template Size", "模板尺寸"));
    auto* form = new QFormLayout(&dialog);
    auto* preset = new QComboBox(&dialog);
    // Row 0 is "Custom", so preset row i + 1 stands for SizePresets()[i]; the preset handler below
    // relies on this offset of one.
    preset->addItem(texts.Pick("Custom", "自定义"));
    for (const SizePreset& p : SizePresets())
        preset->addItem(QString::fromLatin1(p.name));
    auto* width = new QDoubleSpinBox(&dialog);
    auto* height = new QDoubleSpinBox(&dialog);
    for (QDoubleSpinBox* side : {width, height}) {
        // The lower bound keeps both sides above zero, so the pixel conversion never gets a zero
        // or negative length.
        side->setRange(0.01, 100000);
        side->setDecimals(2);
    }
    auto* unit = new QComboBox(&dialog);
    for (const LengthUnit u : kUnits)
        unit->addItem(u == LengthUnit::kPixel ? QStringLiteral("px")
                                              : QString::fromLatin1(UnitName(u).data()));
    auto* dpi = new QSpinBox(&dialog);
    dpi->setRange(kMinDpi, kMaxDpi);
    auto* pixels = new QLabel(&dialog);
    form->addRow(texts.Pick("Preset:", "预设："), preset);
    form->addRow(texts.Pick("Width:", "宽度："), width);
    form->addRow(texts.Pick("Height:", "高度："), height);
    form->addRow(texts.Pick("Unit:", "单位："), unit);
    form->addRow(texts.Pick("Resolution (dpi):", "分辨率（dpi）："), dpi);
    form->addRow(texts.Pick("Pixels:", "像素："), pixels);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Reads the widgets as they are now. A pixel unit leaves print_size default-constructed, so a
    // size given in pixels stores no physical size. Width and height are always converted to
    // pixels at the chosen dpi.
    const auto chosen = [&] {
        TemplateSizeChoice choice;
        const LengthUnit u = kUnits[unit->currentIndex()];
        choice.dpi = dpi->value();
        if (u != LengthUnit::kPixel)
            choice.print_size = {width->value(), height->value(), u};
        choice.width = ToPixels(width->value(), u, choice.dpi);
        choice.height = ToPixels(height->value(), u, choice.dpi);
        return choice;
    };
    const auto show_pixels = [&] {
        const TemplateSizeChoice choice = chosen();
        pixels->setText(QStringLiteral("%1 x %2").arg(choice.width).arg(choice.height));
    };
    // Selects the unit's row and writes the numbers, with no decimals for pixels. When the row
    // changes after the unit handler is connected, that handler converts the old numbers first.
    // The setValue calls that follow then overwrite them, so the size passed in wins.
    const auto show = [&](const PrintSize& size) {
        unit->setCurrentIndex(
            int(std::find(std::begin(kUnits), std::end(kUnits), size.unit) - std::begin(kUnits)));
        width->setDecimals(size.unit == LengthUnit::kPixel ? 0 : 2);
        height->setDecimals(width->decimals());
        width->setValue(size.width);
        height->setValue(size.height);
    };
    // A template with a physical print size opens in its unit; any other template opens with its
    // pixel size in px. This runs before the change handlers are connected, so nothing is
    // converted here.
    show(current.print_size.Physical()
             ? current.print_size
             : PrintSize{double(current.width), double(current.height), LengthUnit::kPixel});
    // A dpi of zero or below means none is set yet and falls back to the default; setValue clamps
    // it to kMinDpi..kMaxDpi.
    dpi->setValue(current.dpi > 0 ? current.dpi : kDefaultPrintDpi);
    show_pixels();
    // Choosing "Custom" (index 0) leaves the current numbers as they are.
    QObject::connect(preset, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        if (index > 0)
            show(SizePresets()[std::size_t(index - 1)].size);
    });
    // Another unit keeps the size: the numbers are converted.
    LengthUnit shown_unit = kUnits[unit->currentIndex()];
    QObject::connect(unit, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        const LengthUnit to = kUnits[index];
        // Both sides go through inches at the current dpi. For example, 6 in at 300 dpi becomes
        // 1800 px.
        const double w = ToInches(width->value(), shown_unit, dpi->value());
        const double h = ToInches(height->value(), shown_unit, dpi->value());
        shown_unit = to;
        // The decimals are set before the values, so a switch to pixels rounds to whole dots.
        width->setDecimals(to == LengthUnit::kPixel ? 0 : 2);
        height->setDecimals(width->decimals());
        width->setValue(FromInches(w, to, dpi->value()));
        height->setValue(FromInches(h, to, dpi->value()));
        show_pixels();
    });
    // valueChanged also fires on programmatic setValue, so the label follows presets and unit
    // switches too.
    for (QDoubleSpinBox* side : {width, height})
        QObject::connect(side, &QDoubleSpinBox::valueChanged, &dialog, show_pixels);
    QObject::connect(dpi, &QSpinBox::valueChanged, &dialog, show_pixels);
    // The lambdas capture locals by reference; they only run inside exec, before this function
    // returns.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen();
}
