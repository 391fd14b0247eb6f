// What the printing tests read back from a PDF file written by the printing library: its pages,
// the first page's size and the size at which each picture was drawn.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <vector>

struct PdfFacts {
    int pages = 0;                     // page objects in the file
    QSizeF media_box;                  // the first page, in points
    std::vector<QSizeF> drawn_images;  // each picture drawn by the page contents, in points
    QString title;                     // the document title
};

// Reads the facts from a PDF as Qt writes it: uncompressed objects, page contents compressed
// with Flate, pictures placed by scaling matrices ("a 0 0 d e f cm") before "/ImN Do".
PdfFacts ReadPdf(const QByteArray& pdf);
