// Field groups that several dialogs share: position and size, translucency, rotation angle,
// colour swatch, file path with a browse button, and the OK/Cancel row.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>

#include "imaging/types.h"
#include "model/string_table.h"

class QFormLayout;

// Picture files offered by the browse buttons of the item dialogs.
inline constexpr const char* kPictureFilter =
    "JPG Files (*.JPG)|*.JPG;*.JPEG|BMP Files (*.BMP)|*.BMP|GIF Files (*.GIF)|*.GIF|PNG Files "
    "(*.PNG)|*.PNG|TIF Files (*.TIF)|*.TIF;*.TIFF|ICO Files (*.ICO)|*.ICO|WEBP Files "
    "(*.WEBP)|*.WEBP|HEIC Files (*.HEIC)|*.HEIC;*.HEIF|AVIF Files (*.AVIF)|*.AVIF|All Pictures|"
    "*.JPG;*.JPEG;*.BMP;*.GIF;*.PNG;*.TIF;*.TIFF;*.ICO;*.WEBP;*.HEIC;*.HEIF;*.AVIF;*.SPT|All "
    "Files (*.*)|*.*||";

// x, y, width and height; the rectangle is (x, y, x + width, y + height).
class RectFields : public QWidget {
public:
    RectFields(const StringTable& texts, QWidget* parent);
    void Load(const RECT& rect);
    RECT Value() const;

private:
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* width_;
    QLineEdit* height_;
};

// A 0..100 slider whose value is printed beside it as slider × 0.01 ("%f").
class PercentSlider : public QWidget {
public:
    explicit PercentSlider(QWidget* parent);
    // Shows `fraction` × 100, truncated toward zero.
    void Load(float fraction);
    float Value() const { return float(slider_->value()) / 100.0f; }
    QSlider* slider() const { return slider_; }

private:
    QSlider* slider_;
    QLabel* label_;
};

// The rotation angle: "0", "90", "180", "270" or any typed number.
class AngleCombo : public QComboBox {
public:
    explicit AngleCombo(QWidget* parent);
    void Load(int angle) { setEditText(QString::number(angle)); }
    int Value() const;
};

// A swatch filled with its colour; a click picks another with the colour dialog.
class ColorButton : public QPushButton {
public:
    explicit ColorButton(QWidget* parent);
    void Load(COLORREF color);
    COLORREF Value() const { return color_; }
    // Called after the user picked a colour.
    std::function<void()> on_change;

private:
    COLORREF color_ = 0;
};

// A path with a browse button that opens a file dialog with `filter`.
class FileField : public QWidget {
public:
    FileField(const StringTable& texts, std::string filter, QWidget* parent);
    void Load(const std::string& path) { edit_->setText(QString::fromStdString(path)); }
    std::string Value() const { return edit_->text().toStdString(); }
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
};

// Adds the OK and Cancel buttons to `form`, wired to accept and reject `dialog`.
void AddOkCancel(QDialog& dialog, QFormLayout& form, const StringTable& texts);
// A row of widgets side by side, the free space after them.
QHBoxLayout* WidgetRow(std::initializer_list<QWidget*> widgets);
// A line edit for a whole number, showing `value`.
QLineEdit* NumberEdit(int value, QWidget* parent);
