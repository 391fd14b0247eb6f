// The text item dialog ("文本属性").
#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

#include "model/item.h"
#include "model/string_table.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class ColorButton;
class PercentSlider;
class RectFields;

class TextDialog : public QDialog {
public:
    TextDialog(const StringTable& texts, CItem& item, QWidget* parent);
    void accept() override;

    // The local time the date and time buttons append.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Appends the whole content of the text file at `path`; a file that cannot be read, is not
    // a regular file (a named pipe is not waited for) or is larger than kMaxImportBytes adds
    // nothing.
    void AppendFile(const QString& path);
    static constexpr qint64 kMaxImportBytes = 1 << 20;

private:
    void Append(const QString& more);

    CItem& item_;
    QPlainTextEdit* text_;
    QComboBox* face_;
    QComboBox* size_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QCheckBox* strikeout_;
    QCheckBox* shadow_;
    ColorButton* color_;
    QComboBox* align_;
    PercentSlider* alpha_;
    RectFields* rect_;
    QCheckBox* unscaled_;
};

// The text of a file: UTF-8, or GB18030 (the code page of older files) when it is no UTF-8.
QString DecodeTextFile(const QByteArray& bytes);
