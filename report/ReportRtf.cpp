#include "report/ChartSnapshot.h"
#include "report/ReportExport.h"
#include "report/ReportPictures.h"
#include "ui/QtText.h"

#include <algorithm>

namespace quellix {

namespace {

constexpr int kTwipsPerMm = 57; // 1440 per inch

// RTF text: backslash, braces and line ends escaped, characters beyond ASCII as \uN?.
QByteArray rtfText(const std::string& utf8) {
    QByteArray out;
    const QString text = toQ(utf8);
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + "?";
        }
    }
    return out;
}

QByteArray picture(const QImage& image, double widthMm) {
    if (image.isNull())
        return {};
    const int width = static_cast<int>(widthMm * kTwipsPerMm);
    const int height = width * image.height() / std::max(1, image.width());
    return "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
           QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(width) + "\\pichgoal" +
           QByteArray::number(height) + "\n" + PngBytes(image).toHex() + "}";
}

template <typename Item> bool above(const Item* a, const Item* b) {
    return a->rect.y < b->rect.y - 0.5 || (a->rect.y < b->rect.y + 0.5 && a->rect.x < b->rect.x);
}

QByteArray paragraph(const ReportText& text) {
    QByteArray out = "\\pard\\plain\\f0";
    out += text.align == TextAlign::Right ? "\\qr" : text.align == TextAlign::Center ? "\\qc" : "\\ql";
    out += "\\fs" + QByteArray::number(static_cast<int>(text.sizePx * 0.75 * 2)); // half-points
    if (text.bold)
        out += "\\b";
    if (text.style == TextStyle::Title)
        out += "\\cf1";
    return out + " " + rtfText(text.text) + "\\par\n";
}

QByteArray table(const ReportTable& t) {
    QByteArray out = "\\pard\\plain\\f0\\fs20\\b\\cf1 " + rtfText(t.caption) + "\\par\n";
    const int columns = static_cast<int>(t.headers.size());
    const int total = static_cast<int>(t.rect.width * kTwipsPerMm);
    auto rowStart = [&] {
        QByteArray r = "\\trowd\\trgaph70";
        for (int c = 1; c <= columns; ++c)
            r += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                 QByteArray::number(total * c / columns);
        return r + "\n";
    };
    out += rowStart();
    for (const std::string& header : t.headers)
        out += "\\pard\\intbl\\plain\\f0\\fs18\\b " + rtfText(header) + "\\cell\n";
    out += "\\row\n";
    for (const auto& row : t.rows) {
        out += rowStart();
        for (size_t c = 0; c < row.size(); ++c)
            out += QByteArray("\\pard\\intbl\\plain\\f0\\fs20") + (c == 0 ? "\\ql " : "\\qr ") +
                   rtfText(row[c]) + "\\cell\n";
        out += "\\row\n";
    }
    return out + "\\pard\\par\n";
}

} // namespace

QByteArray ReportRtf(const ReportDocument& document) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n"
                     "{\\colortbl;\\red0\\green0\\blue160;}\n"
                     "\\paperw12240\\paperh15840\\margl567\\margr567\\margt567\\margb567\n";
    const int count = static_cast<int>(document.pages.size());
    for (int i = 0; i < count; ++i) {
        const ReportPage& page = document.pages[static_cast<size_t>(i)];
        for (const ReportPicture& p : page.pictures) {
            const QByteArray pict = picture(PictureImage(p, 600), p.rect.width);
            if (!pict.isEmpty())
                out += "\\pard " + pict + "\\par\n";
        }
        std::vector<const ReportText*> texts;
        for (const ReportText& t : page.texts)
            if (t.name != "FOOTER_PRODUCT")
                texts.push_back(&t);
        std::stable_sort(texts.begin(), texts.end(), above<ReportText>);
        for (const ReportText* t : texts)
            out += paragraph(*t);
        for (const ReportTable& t : page.tables)
            out += table(t);
        for (const ReportChart& chart : page.charts)
            out += "\\pard\\qc " + picture(ChartImage(chart.chart, QSize(955, 500)), chart.rect.width) +
                   "\\par\n";
        out += "\\pard\\plain\\f0\\fs16\\b Quellix\\b0\\tab " + rtfText(PageFooterText(i + 1, count)) +
               "\\par\n";
        if (i + 1 < count)
            out += "\\page\n";
    }
    return out + "}\n";
}

} // namespace quellix
