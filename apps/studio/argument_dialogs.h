// Standard Qt dialogs that ask for the arguments of automation methods.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "menu_texts.h"

class QWidget;
class StudioWindow;

// The control drops the first three characters of its path arguments (OpenProject,
// SetImageFile, SetMaskFile, SetBorderFile, SetFrameFile); the studio puts these before them.
QString PrefixedPath(const QString& path);

struct ImageExport {
    QString path;
    int format;  // index of the chosen file type; the extension decides the format
    int side;    // the longer side in pixels, 0 for the template's own size
};
std::optional<ImageExport> AskImageExport(QWidget& parent, const MenuTexts& texts);

// A picture file from the library folder `folder` of the application folder, as a prefixed
// path.
std::optional<QVariantList> AskPicture(StudioWindow& window, const MenuTexts& texts,
                                       const char* folder);
// A template file, as a prefixed path.
std::optional<QVariantList> AskTemplate(StudioWindow& window, const MenuTexts& texts);
// The template's width, height, background colour and one-photo fit, starting from the
// current ones: the arguments of SetBorderProp.
std::optional<QVariantList> AskTemplateSize(StudioWindow& window, const MenuTexts& texts);
// A layer index within the layers the template has.
std::optional<int> AskLayer(StudioWindow& window, const MenuTexts& texts);
// The paper, the number of copies (0: fill the page) and crop marks of printing a sheet of
// cards: the arguments of SetPrintSheet. "One card per page" gives an empty paper.
std::optional<QVariantList> AskPrintSheet(StudioWindow& window, const MenuTexts& texts);
