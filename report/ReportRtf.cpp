/*
 * Writes a ReportDocument as RTF. Each page is walked line by line in reading order. Tables become
 * RTF rows with computed cell edges, and other items on a shared line become a borderless row. A
 * lone item becomes an indented paragraph. Pictures and charts are embedded as hex PNG through one
 * DocumentPictures, so repeats are encoded once. Every length is converted from millimetres to
 * twips.
 */
#include "report/PageReading.h"
#include "report/ReportExport.h"
#include "report/ReportPictures.h"
#include "ui/QtText.h"

#include <QBuffer>
#include <QImageReader>
#include <QSize>

#include <algorithm>
#include <cmath>

namespace quellix {

namespace {

int twips(double mm) {
    // 1440 twips per inch; 10 mm gives 566.93, which becomes 567.
    return static_cast<int>(std::lround(mm * 1440.0 / 25.4));
}

QByteArray number(double mm) {
    return QByteArray::number(twips(mm));
}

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

// The character formatting of a text, after \plain.
QByteArray textFormat(const ReportText& text) {
    QByteArray out = "\\f0";
    out += text.align == TextAlign::Right ? "\\qr" : text.align == TextAlign::Center ? "\\qc" : "\\ql";
    // Pixels become points at 0.75 and then half-points, so 16 px gives \fs24.
    out += "\\fs" + QByteArray::number(static_cast<int>(std::lround(text.sizePx * 0.75 * 2))); // half-points
    if (text.bold)
        out += "\\b";
    if (text.style == TextStyle::Title)
        out += "\\cf1";
    // The trailing space ends the last control word before the text starts.
    return out + " ";
}

// The PNG as it goes into the document, at the size it takes on the page.
QByteArray pict(const QByteArray& png, const QSizeF& sizeMm) {
    // No picture is emitted when the bytes or the page size are empty.
    if (png.isEmpty() || sizeMm.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(png);
    // Only the PNG header is read, to get the pixel size for \picw and \pich; \picwgoal and
    // \pichgoal give the page size in twips.
    const QSize pixels = QImageReader(&buffer, "png").size();
    return "{\\pict\\pngblip\\picw" + QByteArray::number(pixels.width()) + "\\pich" +
           QByteArray::number(pixels.height()) + "\\picwgoal" + number(sizeMm.width()) + "\\pichgoal" +
           number(sizeMm.height()) + "\n" + png.toHex() + "}";
}

// A thin single line on every side of a cell.
constexpr const char* kCellBorders =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

// One row of cells whose right edges stand at `edges` (millimetres from the margin).
QByteArray rowStart(double leadingMm, const std::vector<double>& edges, const std::vector<bool>& bordered) {
    // The edges must not outnumber the entries in bordered. \trgaph57 is a 57-twip half-gap
    // between cells, and \trleft places the row at the leading offset.
    QByteArray out = "\\trowd\\trgaph57\\trleft" + number(leadingMm);
    for (size_t i = 0; i < edges.size(); ++i) {
        if (bordered[i])
            out += kCellBorders;
        out += "\\cellx" + number(edges[i]);
    }
    return out + "\n";
}

QByteArray cell(const QByteArray& format, const QByteArray& content) {
    return "\\pard\\intbl\\plain" + format + content + "\\cell\n";
}

// Tables side by side (one alone is a line of one): their columns in one row each, the first column
// of each a fifth of its width as on the printed page, empty room between them.
QByteArray tables(const std::vector<const ReportTable*>& tables) {
    std::vector<double> edges;
    std::vector<bool> bordered;
    std::vector<int> firstColumn;
    // Requires at least one table. The positions are measured from the page margin.
    double left = tables.front()->rect.x - kPageMarginMm;
    const double leading = left;
    for (const ReportTable* t : tables) {
        const double x = t->rect.x - kPageMarginMm;
        // A gap wider than half a millimetre before a table becomes its own unbordered spacer
        // cell.
        if (x > left + 0.5) {
            edges.push_back(x);
            bordered.push_back(false);
        }
        // The index in edges of this table's first column, used later to line up cells with their
        // edges.
        firstColumn.push_back(static_cast<int>(edges.size()));
        const int columns = static_cast<int>(t->headers.size());
        const double first = t->rect.width * 0.2;
        // For a table 100 mm wide with 5 columns, the first column is 20 mm and the other four are
        // (100-20)/4 = 20 mm each, ending at x+100.
        const double other = columns > 1 ? (t->rect.width - first) / (columns - 1) : 0;
        for (int c = 0; c < columns; ++c) {
            edges.push_back(x + first + other * c);
            bordered.push_back(true);
        }
        left = x + t->rect.width;
    }

    auto row = [&](const std::vector<bool>& borders, auto&& content) {
        QByteArray out = rowStart(leading, edges, borders);
        size_t next = 0;
        for (size_t t = 0; t < tables.size(); ++t) {
            // Spacer cells fill the gaps between tables so the cell count matches the edge count.
            for (; next < static_cast<size_t>(firstColumn[t]); ++next)
                out += cell("", "");
            const int columns = static_cast<int>(tables[t]->headers.size());
            for (int c = 0; c < columns; ++c, ++next)
                out += content(*tables[t], c);
        }
        return out + "\\row\n";
    };

    QByteArray out;
    const bool captions =
        std::any_of(tables.begin(), tables.end(), [](auto* t) { return !t->caption.empty(); });
    if (captions) {
        // Each caption across the whole width of its table.
        std::vector<double> captionEdges;
        QByteArray cells;
        // Caption rows have their own edges: one spacer per gap and one cell spanning the table's
        // full width.
        double end = leading;
        for (const ReportTable* t : tables) {
            const double x = t->rect.x - kPageMarginMm;
            if (x > end + 0.5) {
                captionEdges.push_back(x);
                cells += cell("", "");
            }
            captionEdges.push_back(end = x + t->rect.width);
            cells += cell("\\f0\\fs20\\b\\cf1 ", rtfText(t->caption));
        }
        out += rowStart(leading, captionEdges, std::vector<bool>(captionEdges.size(), false)) + cells +
               "\\row\n";
    }
    out += row(bordered, [](const ReportTable& t, int c) {
        return cell("\\f0\\fs16\\b\\qc ", rtfText(t.headers[static_cast<size_t>(c)]));
    });
    size_t rows = 0;
    for (const ReportTable* t : tables)
        rows = std::max(rows, t->rows.size());
    for (size_t r = 0; r < rows; ++r) {
        // A table with fewer rows than the one beside it ends there.
        std::vector<bool> borders = bordered;
        for (size_t t = 0; t < tables.size(); ++t)
            for (size_t c = 0; c < tables[t]->headers.size(); ++c)
                borders[static_cast<size_t>(firstColumn[t]) + c] = r < tables[t]->rows.size();
        out += row(borders, [r](const ReportTable& t, int c) {
            // Missing cells, whether past a table's rows or past a short row, are written empty so
            // the row keeps its shape.
            if (r >= t.rows.size() || static_cast<size_t>(c) >= t.rows[r].size())
                return cell("", "");
            return cell(c == 0 ? "\\f0\\fs20\\ql " : "\\f0\\fs20\\qr ",
                        rtfText(t.rows[r][static_cast<size_t>(c)]));
        });
    }
    // A tiny paragraph closes the table block and separates it from what follows.
    return out + "\\pard\\plain\\fs8\\par\n";
}

// Holds a DocumentPictures for a single document, so a new writer means a new picture cache.
class RtfWriter {
public:
    QByteArray document(const ReportDocument& document) {
        // Colour 1 is the dark blue used through \cf1 for titles and captions. Paper size and
        // margins are given in twips.
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n"
                         "{\\colortbl;\\red0\\green0\\blue160;}\n\\paperw" +
                         number(kPageWidthMm) + "\\paperh" + number(kPageHeightMm) + "\\margl" +
                         number(kPageMarginMm) + "\\margr" + number(kPageMarginMm) + "\\margt" +
                         number(kPageMarginMm) + "\\margb" + number(kPageMarginMm) + "\n";
        const int count = static_cast<int>(document.pages.size());
        for (int i = 0; i < count; ++i) {
            for (const PageLine& line : PageReadingOrder(document.pages[static_cast<size_t>(i)]))
                out += this->line(line);
            // A right tab at the text width pushes the page text to the right margin, after the
            // bold product name.
            out += "\\pard\\plain\\f0\\fs16\\tqr\\tx" + number(kPageWidthMm - 2 * kPageMarginMm) +
                   "\\b Quellix\\b0\\tab " + rtfText(PageFooterText(i + 1, count)) + "\\par\n";
            // Page breaks go between pages, never after the last one.
            if (i + 1 < count)
                out += "\\page\n";
        }
        return out + "}\n";
    }

private:
    QByteArray line(const PageLine& line) {
        if (line.rule)
            return "\\pard\\plain\\fs4\\brdrb\\brdrs\\brdrw15\\brsp0 \\par\n";
        const bool allTables =
            std::all_of(line.items.begin(), line.items.end(), [](const PlacedItem& i) { return i.table; });
        if (allTables) {
            std::vector<const ReportTable*> side;
            for (const PlacedItem& item : line.items)
                side.push_back(item.table);
            return tables(side);
        }
        const bool anyTable =
            std::any_of(line.items.begin(), line.items.end(), [](const PlacedItem& i) { return i.table; });
        // A line that mixes tables with other items, or that has a single item, is written item by
        // item, one below the other.
        if (line.items.size() == 1 || anyTable) {
            QByteArray out;
            for (const PlacedItem& item : line.items)
                out += alone(item);
            return out;
        }
        // Side by side: a borderless row with one cell per item, as wide as on the page.
        std::vector<double> edges;
        // The edges are cumulative: leading 10 with widths 60 and 40 gives edges 70 and 110.
        double right = line.leadingMm;
        for (double width : line.columnWidthsMm)
            edges.push_back(right += width);
        QByteArray out = rowStart(line.leadingMm, edges, std::vector<bool>(edges.size(), false));
        for (const PlacedItem& item : line.items) {
            if (item.text)
                out += cell(textFormat(*item.text), rtfText(item.text->text));
            else
                out += cell(" ", picture(item));
        }
        return out + "\\row\n";
    }

    // An item on a line of its own, indented to its place.
    QByteArray alone(const PlacedItem& item) {
        if (item.table)
            return tables({item.table});
        // The indent is the item's distance from the margin, in twips.
        const QByteArray indent = "\\li" + number(item.rect.x - kPageMarginMm);
        if (item.text)
            return "\\pard\\plain" + indent + textFormat(*item.text) + rtfText(item.text->text) + "\\par\n";
        return "\\pard\\plain" + indent + " " + picture(item) + "\\par\n";
    }

    QByteArray picture(const PlacedItem& item) {
        if (item.picture)
            return pict(m_pictures.picturePng(*item.picture), PictureSizeMm(*item.picture));
        if (item.chart)
            return pict(m_pictures.chartPng(*item.chart),
                        QSizeF(item.chart->rect.width, item.chart->rect.height));
        return {};
    }

    DocumentPictures m_pictures;
};

} // namespace

// A fresh writer per call, so no pictures are shared between documents.
QByteArray ReportRtf(const ReportDocument& document) {
    return RtfWriter().document(document);
}

} // namespace quellix
