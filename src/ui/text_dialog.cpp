/*
 * Edits a text item in a modal dialog. The constructor fills the widgets from the item, the date,
 * time and import buttons append to the text box, and accept() copies all widgets back into the
 * item. Imported files pass through DecodeTextFile, which tries UTF-8, then GB18030, then Latin-1.
 * The size box accepts typed values as well as the preset sizes.
 */
#include "ui/text_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

#include "files/file_io.h"
#include "ui/dialog_parts.h"
#include "ui/texts.h"

namespace {

// Holds pairs of description and pattern separated by |, ending with ||, and FileDialogFilter
// converts it before it reaches QFileDialog.
constexpr const char* kTextFilter = "TXT Files (*.TXT)|*.TXT|All Files (*.*)|*.*||";

QComboBox* FaceList(const QString& current, QWidget* parent) {
    auto* faces = new QComboBox(parent);
    QStringList families = QFontDatabase::families();
    // A face that is not installed stays selectable, so that OK keeps it.
    if (!current.isEmpty() && !families.contains(current))
        families.prepend(current);
    faces->addItems(families);
    // On a non-editable box, setCurrentText selects only an entry that exists, which the prepend
    // above ensures for a non-empty face.
    faces->setCurrentText(current);
    return faces;
}

}  // namespace

QString DecodeTextFile(const QByteArray& bytes) {
    // Each attempt gets its own decoder, so hasError() refers only to that attempt.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030");
    // isValid() is false when this Qt build has no GB18030 codec, and the step is then skipped.
    if (gb18030.isValid()) {
        const QString legacy = gb18030.decode(bytes);
        if (!gb18030.hasError())
            return legacy;
    }
    // Latin-1 maps each byte to one character and cannot fail, so some text always comes back.
    return QString::fromLatin1(bytes);
}

TextDialog::TextDialog(const StringTable& texts, CItem& item, QWidget* parent)
    : QDialog(parent),
      item_(item),
      text_(new QPlainTextEdit(QString::fromStdString(item.text), this)),
      face_(FaceList(QString::fromStdString(item.face_name), this)),
      size_(new QComboBox(this)),
      bold_(new QCheckBox(Text(texts, IDS_UI_BOLD), this)),
      italic_(new QCheckBox(Text(texts, IDS_UI_ITALIC), this)),
      underline_(new QCheckBox(Text(texts, IDS_UI_UNDERLINE), this)),
      strikeout_(new QCheckBox(Text(texts, IDS_UI_STRIKEOUT), this)),
      shadow_(new QCheckBox(Text(texts, IDS_UI_SHADOW), this)),
      color_(new ColorButton(this)),
      align_(new QComboBox(this)),
      alpha_(new PercentSlider(this)),
      rect_(new RectFields(texts, this)),
      unscaled_(new QCheckBox(Text(texts, IDS_UI_UNSCALED_FONT), this)) {
    setWindowTitle(Text(texts, IDS_UI_TEXT_CAPTION));
    text_->setObjectName("text");
    size_->setObjectName("font_height");
    unscaled_->setObjectName("unscaled");

    size_->setEditable(true);
    size_->addItems({"8",  "9",  "10", "12", "14", "16", "18", "20", "22", "24",
                     "26", "28", "32", "40", "50", "60", "70", "80", "90", "100"});
    // setEditText shows the stored height even when it is not one of the presets, for example 15.
    size_->setEditText(QString::number(item.font_height));
    bold_->setChecked(item.cu);
    italic_->setChecked(item.xie);
    underline_->setChecked(item.xia);
    strikeout_->setChecked(item.shan);
    shadow_->setChecked(item.shadow);
    color_->Load(item.text_color);
    align_->addItems(TextList(texts, IDS_UI_ALIGNMENTS));
    align_->setCurrentIndex(item.align);
    alpha_->Load(item.alpha);
    rect_->Load(item.rect);
    // The box is the inverse of scale_font: checked means the font is not scaled.
    unscaled_->setChecked(!item.scale_font);

    auto* date = new QPushButton(Text(texts, IDS_UI_DATE), this);
    auto* time = new QPushButton(Text(texts, IDS_UI_TIME), this);
    auto* import = new QPushButton(Text(texts, IDS_UI_IMPORT_TEXT), this);
    date->setObjectName("date");
    time->setObjectName("time");
    connect(date, &QPushButton::clicked, this, [this] {
        // The fields are not zero-padded: five minutes and seven seconds past nine comes out as
        // 9:5:7 from the time button, and the date follows the same pattern.
        const QDate d = clock().date();
        Append(QString::asprintf("%d-%d-%d", d.year(), d.month(), d.day()));
    });
    connect(time, &QPushButton::clicked, this, [this] {
        const QTime t = clock().time();
        Append(QString::asprintf("%d:%d:%d", t.hour(), t.minute(), t.second()));
    });
    connect(import, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QString(), QString(), FileDialogFilter(kTextFilter));
        if (!path.isEmpty())
            AppendFile(path);
    });

    auto* edit_buttons = new QHBoxLayout;
    edit_buttons->addWidget(date);
    edit_buttons->addWidget(time);
    edit_buttons->addWidget(import);
    edit_buttons->addStretch();
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {bold_, italic_, underline_, strikeout_, shadow_})
        styles->addWidget(box);
    styles->addStretch();

    auto* form = new QFormLayout(this);
    form->addRow(Text(texts, IDS_UI_TEXT), text_);
    form->addRow(edit_buttons);
    form->addRow(Text(texts, IDS_UI_FONT), face_);
    form->addRow(Text(texts, IDS_UI_FONT_SIZE), size_);
    form->addRow(styles);
    form->addRow(Text(texts, IDS_UI_TEXT_COLOR), color_);
    form->addRow(Text(texts, IDS_UI_ALIGN), align_);
    form->addRow(Text(texts, IDS_UI_TRANSLUCENCY), alpha_);
    form->addRow(Text(texts, IDS_UI_POSITION), rect_);
    form->addRow(unscaled_);
    AddOkCancel(*this, *form, texts);
}

void TextDialog::Append(const QString& more) {
    // Adds to the end with no separator. The whole text is replaced, so the cursor position plays
    // no part.
    text_->setPlainText(text_->toPlainText() + more);
}

void TextDialog::AppendFile(const QString& path) {
    std::string bytes;
    // kMaxImportBytes is passed as the size limit, and nothing is appended when ReadFileBytes
    // reports failure. encodeName gives the path in the local file-name encoding.
    if (ReadFileBytes(QFile::encodeName(path).toStdString(), std::size_t(kMaxImportBytes), bytes))
        Append(DecodeTextFile(QByteArray::fromStdString(bytes)));
}

void TextDialog::accept() {
    item_.text = text_->toPlainText().toStdString();
    item_.face_name = face_->currentText().toStdString();
    // The size box is editable, so its current text, not a preset index, is parsed.
    item_.font_height = ParseDecimal(size_->currentText());
    item_.cu = bold_->isChecked();
    item_.xie = italic_->isChecked();
    item_.xia = underline_->isChecked();
    item_.shan = strikeout_->isChecked();
    item_.shadow = shadow_->isChecked();
    item_.text_color = color_->Value();
    // Index -1 means no entry is selected, and the item's alignment is then left as it was.
    if (align_->currentIndex() >= 0)
        item_.align = align_->currentIndex();
    item_.alpha = alpha_->Value();
    item_.rect = rect_->Value();
    item_.scale_font = !unscaled_->isChecked();
    QDialog::accept();
}
