/*
 * Paints the report document model with QPainter onto any device by turning page millimetres into
 * device units through Scale. For each page, paintPage draws the pictures first, then the texts,
 * tables, rules and charts, and finally the footer, so later kinds paint over earlier ones where
 * they overlap. Harmonic charts are kept per title in the painter and reused across pages, with
 * each chart's snapshot applied before it is painted. paintAll drives paintPage across a paged
 * device, asking the progress callback before each page.
 */
#include "report/ReportPainter.h"

#include "charts/HarmonicChart.h"
#include "report/ChartSnapshot.h"
#include "report/FittedText.h"
#include "report/ReportPictures.h"
#include "report/ReportResources.h"
#include "ui/QtText.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

namespace quellix {

namespace {

constexpr const char* kFontFamily = "Liberation Sans";
const QColor kTitleBlue(0, 0, 160);

// perMm is device units per millimetre. Font sizes given in 96-dpi pixels are converted through
// it: at 300 dpi (perMm about 11.81), 13px gives 13·300/96 = 40.6, which rounds to 41 device
// pixels, and the result is never below 1.
struct Scale {
    QRectF page;
    double perMm;
    // With perMm 10, a rectangle at x 10mm starts 100 device units right of the page's left edge.
    QRectF rect(const MmRect& r) const {
        return {page.left() + r.x * perMm, page.top() + r.y * perMm, r.width * perMm, r.height * perMm};
    }
    // Font pixels are given at 96 per inch.
    int fontPixels(double px) const { return std::max(1, static_cast<int>(px * perMm * 25.4 / 96.0 + 0.5)); }
};

QFont fontFor(const Scale& scale, double px, bool bold) {
    QFont font(kFontFamily);
    font.setPixelSize(scale.fontPixels(px));
    font.setBold(bold);
    return font;
}

void paintText(QPainter& painter, const Scale& scale, const ReportText& text) {
    painter.setFont(fontFor(scale, text.sizePx, text.bold));
    painter.setPen(text.style == TextStyle::Title ? kTitleBlue : Qt::black);
    // The text is always aligned to the top of its box, whatever its horizontal alignment.
    const Qt::Alignment alignment = text.align == TextAlign::Right    ? Qt::AlignRight
                                    : text.align == TextAlign::Center ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
    // Every box keeps its size: the text wraps within it and ends in "…" where it needs more room.
    DrawFittedText(painter, scale.rect(text.rect), alignment | Qt::AlignTop, toQ(text.text));
}

void paintTable(QPainter& painter, const Scale& scale, const ReportTable& table) {
    const QRectF area = scale.rect(table.rect);
    // Every row is a fixed 5mm tall. The caption takes the first row, and the header row starts
    // 1.1 rows down.
    const double row = 5.0 * scale.perMm;
    painter.setPen(kTitleBlue);
    painter.setFont(fontFor(scale, 13, true));
    DrawFittedText(painter, QRectF(area.left(), area.top(), area.width(), row),
                   Qt::AlignLeft | Qt::AlignVCenter, toQ(table.caption));
    const int columns = static_cast<int>(table.headers.size());
    if (columns == 0)
        return;
    // The first column takes 20% of the width and the others share the rest equally. A 100mm table
    // with 4 columns gets 20mm and then three columns of about 26.7mm each.
    const double first = area.width() * 0.2;
    const double other = columns > 1 ? (area.width() - first) / (columns - 1) : 0;
    auto cell = [&](int column, double top, double height) {
        const double left = area.left() + (column == 0 ? 0 : first + other * (column - 1));
        return QRectF(left, top, column == 0 ? first : other, height);
    };
    const double headerTop = area.top() + row * 1.1;
    // The grid pen is 0.2mm wide but never thinner than one device unit.
    painter.setPen(QPen(Qt::black, std::max(1.0, 0.2 * scale.perMm)));
    painter.setFont(fontFor(scale, 11, true));
    for (int c = 0; c < columns; ++c) {
        const QRectF r = cell(c, headerTop, row);
        painter.drawRect(r);
        DrawFittedText(painter, r.adjusted(scale.perMm, 0, -scale.perMm, 0), Qt::AlignCenter,
                       toQ(table.headers[static_cast<size_t>(c)]));
    }
    painter.setFont(fontFor(scale, 13, false));
    double top = headerTop + row;
    for (const auto& values : table.rows) {
        // Cells past the header count are not drawn, and a short row leaves its missing cells
        // without a box.
        for (int c = 0; c < columns && c < static_cast<int>(values.size()); ++c) {
            const QRectF r = cell(c, top, row);
            painter.drawRect(r);
            // Cell text is inset 1mm on each side so it does not touch the grid lines.
            DrawFittedText(painter, r.adjusted(scale.perMm, 0, -scale.perMm, 0),
                           (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                           toQ(values[static_cast<size_t>(c)]));
        }
        top += row;
    }
}

// An SVG that does not load draws nothing. Otherwise it keeps its aspect ratio and is anchored at
// the top-left of the target.
void paintSvg(QPainter& painter, const QString& resource, const QRectF& target) {
    QSvgRenderer svg(resource);
    if (!svg.isValid())
        return;
    QSizeF size = svg.defaultSize();
    size.scale(target.size(), Qt::KeepAspectRatio);
    svg.render(&painter, QRectF(target.topLeft(), size));
}

void paintPicture(QPainter& painter, const Scale& scale, const ReportPicture& picture) {
    const QRectF target = scale.rect(picture.rect);
    switch (picture.kind) {
    case PictureKind::MakerLogo:
        paintSvg(painter, ":/report/maker-logo.svg", target);
        break;
    case PictureKind::OneLineDiagram:
        paintSvg(painter, ":/report/one-line-diagram.svg", target);
        break;
    case PictureKind::CompanyLogo: {
        // An unreadable logo leaves its place empty.
        const QImage image = PictureImage(picture, 0);
        // Like the SVGs, the logo is scaled to fit the target with its aspect ratio kept and is
        // placed at the target's top-left.
        if (image.isNull())
            return;
        QSizeF size = image.size();
        size.scale(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(target.topLeft(), size), image);
        break;
    }
    }
}

} // namespace

ReportPainter::ReportPainter(const ReportDocument& document) : m_document(document) {
    EnsureReportResources();
}

ReportPainter::~ReportPainter() = default;

// A chart object is made for a title the first time that title is asked for, and is then shared by
// every chart with that title. This is why paintPage applies the snapshot before each paint.
HarmonicChart& ReportPainter::chartTitled(const std::string& title) {
    auto& chart = m_charts[title];
    if (!chart) {
        chart = std::make_unique<HarmonicChart>(toQ(title));
        chart->setPaintOnly(true);
    }
    return *chart;
}

void ReportPainter::paintPage(QPainter& painter, int index, const QRectF& page) {
    if (index < 0 || index >= static_cast<int>(m_document.pages.size()))
        return;
    const ReportPage& content = m_document.pages[static_cast<size_t>(index)];
    // The scale comes from the width alone, so a sheet with a different aspect ratio keeps the
    // horizontal proportions and stretches nothing.
    const Scale scale{page, page.width() / kPageWidthMm};
    // The painter's pen, font and hints are restored at the end, so a caller painting further
    // pages starts from its own state.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    for (const ReportPicture& picture : content.pictures)
        paintPicture(painter, scale, picture);
    for (const ReportText& text : content.texts)
        paintText(painter, scale, text);
    for (const ReportTable& table : content.tables)
        paintTable(painter, scale, table);
    painter.setPen(QPen(Qt::black, std::max(1.0, 0.3 * scale.perMm)));
    for (const ReportRule& rule : content.rules) {
        const QRectF r = scale.rect(rule.rect);
        painter.drawLine(r.topLeft(), r.topRight());
    }
    for (const ReportChart& chart : content.charts) {
        // Order-limit charts are drawn straight from their snapshot and take no cached chart
        // object.
        if (chart.chart.orderLimits) {
            PaintOrderLimitSnapshot(painter, scale.rect(chart.rect), chart.chart);
            continue;
        }
        HarmonicChart& drawn = chartTitled(chart.chart.title);
        ApplySnapshot(chart.chart, drawn);
        drawn.paint(painter, scale.rect(chart.rect));
    }

    ReportText footer;
    // The footer sits at a fixed 264mm from the top, 5mm high, between the margins, with the page
    // number counted from 1.
    footer.rect = {kPageMarginMm, 264, kPageWidthMm - 2 * kPageMarginMm, 5};
    footer.text = PageFooterText(index + 1, static_cast<int>(m_document.pages.size()));
    footer.style = TextStyle::Footer;
    footer.sizePx = 11;
    footer.align = TextAlign::Right;
    paintText(painter, scale, footer);
    painter.restore();
}

bool ReportPainter::paintAll(QPagedPaintDevice& device, const std::function<bool(int, int)>& progress) {
    QPainter painter(&device);
    // A painter that could not open the device returns false before any page is painted.
    if (!painter.isActive())
        return false;
    const int count = static_cast<int>(m_document.pages.size());
    const QRectF sheet(0, 0, device.width(), device.height());
    for (int i = 0; i < count; ++i) {
        // The callback receives the number of pages painted so far and the total. Returning false
        // stops before page i is painted.
        if (progress && !progress(i, count))
            return false;
        // A new sheet is started only between pages, because the painter opens on the first one.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, i, sheet);
    }
    // The result of end() is returned, so a device that fails to finish reports failure after
    // every page has been painted.
    return painter.end();
}

} // namespace quellix
