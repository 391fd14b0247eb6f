// Text drawing of Graphics.
#include <QFont>
#include <QGuiApplication>
#include <QTextOption>

#include "gfx/fonts.h"
#include "gfx/graphics.h"
#include "gfx/graphics_impl.h"
#include "gfx/shape_paths.h"

namespace {

// Builds the Qt font in two steps: the resolved face comes first in the family list, and then the
// Chinese fallback face when one exists, so glyphs missing from the first face can come from the
// second. A pixel size of zero or below is raised to 1.
QFont MakeFont(const FontSpec& font_spec) {
    QFont font;
    QStringList families{QString::fromStdString(ResolveFontFace(font_spec.face))};
    if (const std::string chinese = ChineseFallbackFace(); !chinese.empty())
        families.append(QString::fromStdString(chinese));
    font.setFamilies(families);
    font.setPixelSize(std::max(1, font_spec.pixel_size));
    font.setBold(font_spec.bold);
    font.setItalic(font_spec.italic);
    font.setUnderline(font_spec.underline);
    font.setStrikeOut(font_spec.strikeout);
    return font;
}

// Wrapping breaks at word boundaries and breaks inside a word only when the word is wider than the
// line. AlignAbsolute keeps left and right fixed even under a right-to-left direction. Every case
// except top-left centres the text vertically.
QTextOption MakeOption(TextAlign align) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    switch (align) {
        case TextAlign::kCentre:
            option.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            break;
        case TextAlign::kLeft:
            option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
            break;
        case TextAlign::kRight:
            option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            option.setTextDirection(Qt::RightToLeft);
            break;
        case TextAlign::kTopLeft:
            option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
            break;
    }
    return option;
}

}  // namespace

// Codes 0, 1 and 2 map to centre, left and right; any other code, negatives included, gives
// top-left (7 gives kTopLeft).
TextAlign TextAlignFromCode(std::int32_t code) {
    switch (code) {
        case 0:
            return TextAlign::kCentre;
        case 1:
            return TextAlign::kLeft;
        case 2:
            return TextAlign::kRight;
        default:
            return TextAlign::kTopLeft;
    }
}

void Graphics::DrawString(std::string_view text, const FontSpec& font, const RectF& layout,
                          TextAlign align, Argb colour) {
    QPainter& painter = impl_->painter;
    // Nothing is drawn without an active painter, with empty text, or when a side is not positive;
    // the negated comparisons also reject NaN. Nothing is drawn either unless the application is a
    // QGuiApplication, which font lookup needs.
    if (!painter.isActive() || text.empty() || !(layout.width > 0) || !(layout.height > 0) ||
        !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QRectF box = ToQRectF(layout);
    // The save and restore bracket the clip, font and pen so none of them carries into later
    // drawing on this painter. The clip intersects any existing one, so text is cut at the layout
    // rectangle.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(MakeFont(font));
    painter.setPen(QColor::fromRgba(colour));
    painter.drawText(box, QString::fromUtf8(text.data(), qsizetype(text.size())),
                     MakeOption(align));
    painter.restore();
}
