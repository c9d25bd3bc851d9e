#include "report/ChartSnapshot.h"
#include "report/ReportExport.h"
#include "report/ReportPictures.h"
#include "ui/QtText.h"

namespace quellix {

namespace {

QString escaped(const std::string& text) {
    return toQ(text).toHtmlEscaped().replace('\n', "<br>");
}

QString dataUri(const QImage& image) {
    return "data:image/png;base64," + QString::fromLatin1(PngBytes(image).toBase64());
}

QString textClass(const ReportText& text) {
    switch (text.style) {
    case TextStyle::Title:
        return "title";
    case TextStyle::Heading:
        return "heading";
    case TextStyle::Small:
    case TextStyle::Footer:
        return "small";
    case TextStyle::Field:
        break;
    }
    return text.sizePx > 20 ? "big" : "field";
}

// Texts and pictures in reading order: top to bottom, then left to right.
template <typename Item> bool above(const Item& a, const Item& b) {
    return a.rect.y < b.rect.y - 0.5 || (a.rect.y < b.rect.y + 0.5 && a.rect.x < b.rect.x);
}

} // namespace

QByteArray ReportHtml(const ReportDocument& document) {
    QString html;
    html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
            toQ(document.title).toHtmlEscaped() +
            "</title>\n<style>\n"
            "body { font-family: 'Liberation Sans', Arial, sans-serif; font-size: 13px; width: 780px; }\n"
            ".page { border-bottom: 1px solid #000; padding: 12px 0; page-break-after: always; }\n"
            ".title { color: #0000a0; font-size: 16px; font-weight: bold; margin: 6px 0; }\n"
            ".heading { font-weight: bold; margin: 4px 0; }\n"
            ".big { font-size: 24px; text-align: right; }\n"
            ".small { font-size: 11px; margin: 4px 0; }\n"
            "table { border-collapse: collapse; margin: 4px 0 10px 0; width: 100%; }\n"
            "caption { color: #0000a0; font-weight: bold; text-align: left; }\n"
            "th, td { border: 1px solid #000; padding: 2px 6px; }\n"
            "td.value { text-align: right; }\n"
            ".footer { display: flex; justify-content: space-between; font-size: 11px; }\n"
            "</style>\n</head>\n<body>\n";
    const int count = static_cast<int>(document.pages.size());
    for (int i = 0; i < count; ++i) {
        const ReportPage& page = document.pages[static_cast<size_t>(i)];
        html += "<div class=\"page\">\n";
        std::vector<const ReportText*> texts;
        for (const ReportText& t : page.texts)
            if (t.name != "FOOTER_PRODUCT")
                texts.push_back(&t);
        std::stable_sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return above(*a, *b); });
        for (const ReportPicture& picture : page.pictures) {
            const QImage image = PictureImage(picture, 600);
            if (!image.isNull())
                html += "<img alt=\"" + toQ(picture.name).toHtmlEscaped() + "\" src=\"" + dataUri(image) +
                        "\" style=\"width:" + QString::number(static_cast<int>(picture.rect.width * 3.6)) +
                        "px\"><br>\n";
        }
        for (const ReportText* t : texts)
            html += "<div class=\"" + textClass(*t) + "\" id=\"" + toQ(t->name) + "\">" + escaped(t->text) +
                    "</div>\n";
        for (const ReportTable& table : page.tables) {
            html += "<table id=\"" + toQ(table.name) + "\">\n<caption>" + escaped(table.caption) +
                    "</caption>\n<tr>";
            for (const std::string& header : table.headers)
                html += "<th>" + escaped(header) + "</th>";
            html += "</tr>\n";
            for (const auto& row : table.rows) {
                html += "<tr>";
                for (size_t c = 0; c < row.size(); ++c)
                    html += QString(c == 0 ? "<td>" : "<td class=\"value\">") + escaped(row[c]) + "</td>";
                html += "</tr>\n";
            }
            html += "</table>\n";
        }
        for (const ReportChart& chart : page.charts)
            html += "<img alt=\"" + toQ(chart.chart.title).toHtmlEscaped() + "\" src=\"" +
                    dataUri(ChartImage(chart.chart, QSize(764, 400))) + "\" style=\"width:764px\"><br>\n";
        html += "<div class=\"footer\"><b>Quellix</b><span>" + toQ(PageFooterText(i + 1, count)) +
                "</span></div>\n</div>\n";
    }
    html += "</body>\n</html>\n";
    return html.toUtf8();
}

} // namespace quellix
