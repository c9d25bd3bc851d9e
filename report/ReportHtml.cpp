/*
 * Builds one self-contained HTML file from the report's pages, with an embedded style sheet that
 * prints each page as a US Letter sheet and shows the pages one after another on screen.
 * HtmlWriter walks each page's lines in the order PageReadingOrder gives. A line holding one item
 * with no indent becomes a div of its own, and any other line becomes a borderless table row whose
 * cells take the item widths from the page. Pictures and charts are embedded as base64 PNGs taken
 * from the writer's one DocumentPictures, which serves every page of the document. Each page ends
 * with a footer row carrying its page number.
 */
#include "report/PageReading.h"
#include "report/ReportExport.h"
#include "report/ReportPictures.h"
#include "ui/QtText.h"

namespace quellix {

namespace {

// The page as printed: US Letter, the report's margins, pages one after another.
constexpr const char* kStyle =
    "@page { size: letter; margin: 10mm; }\n"
    "body { font-family: 'Liberation Sans', Arial, sans-serif; font-size: 13px; margin: 0; }\n"
    ".page { width: 195.9mm; min-height: 255mm; display: flex; flex-direction: column;"
    " break-after: page; page-break-after: always; }\n"
    ".page:last-child { break-after: auto; page-break-after: auto; }\n"
    "@media screen { .page { margin: 10mm; padding-bottom: 4mm; border-bottom: 1px solid #888; } }\n"
    ".fill { flex: 1; }\n"
    ".title { color: #0000a0; font-size: 16px; font-weight: bold; }\n"
    ".heading { font-weight: bold; }\n"
    ".big { font-size: 24px; }\n"
    ".small { font-size: 11px; }\n"
    ".field, .title, .heading, .big, .small { margin: 0.5mm 0; }\n"
    "table { border-collapse: collapse; }\n"
    "table.line { width: 195.9mm; table-layout: fixed; }\n"
    "table.line td { padding: 0; vertical-align: top; }\n"
    "table.data { width: 100%; margin: 1mm 0 2mm 0; }\n"
    "table.data caption { color: #0000a0; font-weight: bold; text-align: left; }\n"
    "table.data th { border: 1px solid #000; padding: 1px 4px; font-size: 11px; }\n"
    "table.data td { border: 1px solid #000; padding: 1px 4px; text-align: right; }\n"
    "table.data td:first-child { text-align: left; }\n"
    "hr { border: 0; border-top: 1px solid #000; margin: 1mm 0; width: 100%; }\n"
    "img { display: block; }\n"
    "table.footer { width: 195.9mm; font-size: 11px; }\n"
    "table.footer td { padding: 0; }\n";

// Escaping comes before the newline replacement, so the inserted "<br>" tags are not escaped
// themselves, while any "<" in the report text is.
QString escaped(const std::string& text) {
    return toQ(text).toHtmlEscaped().replace('\n', "<br>");
}

// Lengths are written to one decimal, so 195.94 becomes "195.9mm".
QString mm(double value) {
    return QString::number(value, 'f', 1) + "mm";
}

// Small and Footer texts share the "small" class. A Field picks its class by size alone: sizePx 24
// gives "big" and 13 gives "field".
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

// The attributes of a text's element: its name, its look, its alignment.
QString textAttributes(const ReportText& text) {
    // Left alignment adds no style attribute because left is already the style sheet's default for
    // text.
    QString out = " id=\"" + toQ(text.name).toHtmlEscaped() + "\" class=\"" + textClass(text) + "\"";
    if (text.align != TextAlign::Left)
        out += QString(" style=\"text-align:") + (text.align == TextAlign::Right ? "right" : "center") + "\"";
    return out;
}

class HtmlWriter {
public:
    // Pages are numbered from 1 with the total count, for the footer text; a document with no
    // pages gives a body with no page divs.
    QString document(const ReportDocument& document) {
        QString html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       toQ(document.title).toHtmlEscaped() + "</title>\n<style>\n" + kStyle +
                       "</style>\n</head>\n<body>\n";
        const int count = static_cast<int>(document.pages.size());
        for (int i = 0; i < count; ++i)
            html += page(document.pages[static_cast<size_t>(i)], i + 1, count);
        return html + "</body>\n</html>\n";
    }

private:
    // The "fill" div is the flex spacer of the column-flex page. It goes in once, before the first
    // foot line, or at the end when there is none, so foot lines and the footer sit at the bottom
    // of the 255mm page.
    QString page(const ReportPage& content, int number, int count) {
        QString html = "<div class=\"page\">\n";
        bool foot = false;
        for (const PageLine& line : PageReadingOrder(content)) {
            if (line.atFoot && !foot) {
                html += "<div class=\"fill\"></div>\n";
                foot = true;
            }
            html += this->line(line);
        }
        if (!foot)
            html += "<div class=\"fill\"></div>\n";
        return html + "<table class=\"footer\"><tr><td><b>Quellix</b></td><td style=\"text-align:right\">" +
               toQ(PageFooterText(number, count)).toHtmlEscaped() + "</td></tr></table>\n</div>\n";
    }

    QString line(const PageLine& line) {
        if (line.rule)
            return "<hr>\n";
        // An indent under 0.5mm counts as none. For example, leadingMm 0.3 with one item gives a
        // plain div, while 12.0 gives a table with an empty 12.0mm cell first.
        if (line.items.size() == 1 && line.leadingMm < 0.5) {
            const PlacedItem& item = line.items.front();
            if (item.text)
                return "<div" + textAttributes(*item.text) + ">" + escaped(item.text->text) + "</div>\n";
            return block(item) + "\n";
        }
        // Side by side: a borderless row with one column per item, as wide as on the page.
        QString html = "<table class=\"line\"><tr>";
        if (line.leadingMm >= 0.5)
            html += "<td style=\"width:" + mm(line.leadingMm) + "\"></td>";
        for (size_t i = 0; i < line.items.size(); ++i) {
            const PlacedItem& item = line.items[i];
            // columnWidthsMm is read by item index, so it must hold an entry for each item of the
            // line.
            const QString width = "width:" + mm(line.columnWidthsMm[i]);
            if (item.text) {
                QString attributes = textAttributes(*item.text);
                // The width is merged into the existing style attribute rather than added as a
                // second one, so ' style="text-align:right"' becomes '
                // style="width:40.0mm;text-align:right"'.
                if (attributes.contains(" style=\""))
                    attributes.replace(" style=\"", " style=\"" + width + ";");
                else
                    attributes += " style=\"" + width + "\"";
                html += "<td" + attributes + ">" + escaped(item.text->text) + "</td>";
            } else {
                html += "<td style=\"" + width + "\">" + block(item) + "</td>";
            }
        }
        return html + "</tr></table>\n";
    }

    // Only the first of picture, table or chart that is set is written; an item with none of them
    // writes nothing.
    QString block(const PlacedItem& item) {
        if (item.picture)
            return picture(*item.picture);
        if (item.table)
            return table(*item.table);
        if (item.chart)
            return chart(*item.chart);
        return {};
    }

    QString picture(const ReportPicture& picture) {
        // The picture's name serves as both its id and its alt text, and it is sized to the
        // millimetres it takes on the printed page.
        return image(picture.name, picture.name, m_pictures.picturePng(picture), PictureSizeMm(picture));
    }

    // A picture embedded in the page at the size it takes on the printed page.
    static QString image(const std::string& name, const std::string& alt, const QByteArray& png,
                         const QSizeF& sizeMm) {
        // When no PNG could be made, or the size is empty, nothing is written, so no broken image
        // appears.
        if (png.isEmpty() || sizeMm.isEmpty())
            return {};
        return "<img id=\"" + toQ(name).toHtmlEscaped() + "\" alt=\"" + toQ(alt).toHtmlEscaped() +
               "\" style=\"width:" + mm(sizeMm.width()) + ";height:" + mm(sizeMm.height()) +
               "\" src=\"data:image/png;base64," + QString::fromLatin1(png.toBase64()) + "\">";
    }

    // The header row is written even when there are no headers. Rows are written with as many
    // cells as they hold, whatever the header count.
    QString table(const ReportTable& table) {
        QString html = "<table class=\"data\" id=\"" + toQ(table.name).toHtmlEscaped() + "\">";
        if (!table.caption.empty())
            html += "<caption>" + escaped(table.caption) + "</caption>";
        html += "<tr>";
        for (const std::string& header : table.headers)
            html += "<th>" + escaped(header) + "</th>";
        html += "</tr>\n";
        for (const auto& row : table.rows) {
            html += "<tr>";
            for (const std::string& cell : row)
                html += "<td>" + escaped(cell) + "</td>";
            html += "</tr>\n";
        }
        return html + "</table>";
    }

    // The chart's title becomes the image's alt text, and its page rectangle gives the size in
    // millimetres.
    QString chart(const ReportChart& chart) {
        return image(chart.name, chart.chart.title, m_pictures.chartPng(chart),
                     QSizeF(chart.rect.width, chart.rect.height));
    }

    DocumentPictures m_pictures;
};

} // namespace

// A fresh writer is made for each call, and the UTF-8 bytes match the meta charset in the head.
QByteArray ReportHtml(const ReportDocument& document) {
    return HtmlWriter().document(document).toUtf8();
}

} // namespace quellix
