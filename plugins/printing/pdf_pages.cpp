/*
 * Reads test facts out of a PDF by searching its text rather than parsing it. It counts page
 * objects, takes the first MediaBox, inflates each Flate-compressed stream and scans its operators
 * for drawn pictures, then reads the title. Each stream passes through Inflate into
 * CollectDrawnImages, which appends to drawn_images in file order.
 */
#include "pdf_pages.h"

#include <zlib.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

namespace {

// Inflates a zlib stream 4 KB at a time. Anything short of a clean end of stream gives an empty
// array, and an empty array yields no pictures.
QByteArray Inflate(const QByteArray& data) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char buffer[4096];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

// The drawn size of every picture in one content stream. Only scaling matrices are followed,
// which is all the printing library uses; "q" and "Q" save and restore them.
void CollectDrawnImages(const QByteArray& contents, std::vector<QSizeF>& images) {
    static const QRegularExpression token(QStringLiteral(
        R"(([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) cm|\bq\b|\bQ\b|/Im\d+\s+Do)"));
    std::vector<QSizeF> saved;
    QSizeF scale(1, 1);
    for (auto match = token.globalMatch(QString::fromLatin1(contents)); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString op = m.captured(0);
        if (op == u"q") {
            saved.push_back(scale);
        } else if (op == u"Q") {
            // A Q with nothing saved leaves the scale as it is.
            if (!saved.empty()) {
                scale = saved.back();
                saved.pop_back();
            }
        } else if (op.endsWith(u"Do")) {
            images.push_back(scale);
        } else {
            // cm multiplies the scale by a and d only. Their absolute values are used, so a
            // flipped matrix still gives a positive size. Example: "1 0 0 1 cm" followed by "300 0
            // 0 200 cm" gives 300 x 200.
            scale = QSizeF(scale.width() * std::abs(m.captured(1).toDouble()),
                           scale.height() * std::abs(m.captured(4).toDouble()));
        }
    }
}

// Takes the first /Title string up to the first ')' and keeps the character after each backslash
// as it is. Text starting with the UTF-16 byte-order mark is read as big-endian UTF-16, anything
// else as Latin-1.
QString Title(const QByteArray& pdf) {
    const qsizetype start = pdf.indexOf("/Title (");
    if (start < 0)
        return {};
    QByteArray text;
    for (qsizetype i = start + 8; i < pdf.size() && pdf[i] != ')'; ++i)
        text += pdf[i] == '\\' && i + 1 < pdf.size() ? pdf[++i] : pdf[i];
    if (text.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16BE)(text.mid(2));
    return QString::fromLatin1(text);
}

}  // namespace

PdfFacts ReadPdf(const QByteArray& pdf) {
    PdfFacts facts;
    // The trailing newline keeps "/Type /Pages", the page tree, out of the count.
    facts.pages = int(pdf.count("/Type /Page\n"));
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"));
    const QRegularExpressionMatch media = box.match(QString::fromLatin1(pdf));
    if (media.hasMatch())
        facts.media_box = QSizeF(media.captured(1).toDouble(), media.captured(2).toDouble());
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0;
         at = pdf.indexOf("/FlateDecode", at + 1)) {
        // The data starts 7 bytes in, after "stream\n", and ends before endstream. Inflate stops
        // at the end of the compressed data, so any line end left over is ignored.
        const qsizetype begin = pdf.indexOf("stream\n", at);
        const qsizetype end = pdf.indexOf("endstream", begin);
        // A marker with no stream after it ends the scan.
        if (begin < 0 || end < 0)
            break;
        CollectDrawnImages(Inflate(pdf.mid(begin + 7, end - begin - 7)), facts.drawn_images);
    }
    facts.title = Title(pdf);
    return facts;
}
