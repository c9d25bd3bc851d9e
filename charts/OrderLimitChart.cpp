/*
 * Builds an order-by-order series from an IEEE 519 check and paints it as bars against a step line
 * of limits. PaintOrderLimitChart draws into any QPainter and rectangle, so the widget and the
 * report share it. The widget only stores a series and a number format, schedules a repaint when
 * either changes, and paints its whole rectangle. The painter's state is saved on entry and
 * restored on every exit after that.
 */
#include "charts/OrderLimitChart.h"

#include "present/Ieee519OrderTexts.h"
#include "present/NiceAxis.h"
#include "ui/QtText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quellix {

namespace {

const QColor kBarColour(40, 90, 170);
const QColor kOverColour(210, 0, 0);
const QColor kLimitColour(0, 130, 60);
constexpr int kTicks = 5;

// The number is formatted with two decimals, then trailing zeros and a bare separator are dropped.
// With a "." separator, 2.50 becomes "2.5" and 10.00 becomes "10". Zeros are stripped only while
// the text holds a separator, so "100" stays intact.
QString tickLabel(double value, const NumberFormat& format) {
    QString text = toQ(FormatNumber(value, 2, format));
    const QString separator = toQ(format.decimalSeparator);
    while (text.contains(separator) && text.endsWith('0'))
        text.chop(1);
    if (text.endsWith(separator))
        text.chop(separator.size());
    return text;
}

} // namespace

// pcc is zero-based: pcc 1 is titled "PCC2". Entries past checks.size() keep their zero or false
// defaults.
OrderLimitSeries OrderLimitSeriesOf(const Ieee519OrderCheck& check, OrderLimitQuantity quantity, int pcc) {
    const bool current = quantity == OrderLimitQuantity::Current;
    OrderLimitSeries series;
    const QString quantityName = current ? "Current" : "Voltage";
    const QString edition = toQ(Ieee519EditionName(check.edition));
    series.title = check.scope == CheckScope::Point
                       ? QString("%1 by order at PCC%2 (%3)").arg(quantityName).arg(pcc + 1).arg(edition)
                       : QString("%1 of this system by order at PCC%2, against the point's limits (%3)")
                             .arg(quantityName)
                             .arg(pcc + 1)
                             .arg(edition);
    series.axisTitle = current ? "% of fundamental" : "% of nominal voltage";
    const auto& checks = current ? check.current : check.voltage;
    for (size_t i = 0; i < checks.size(); ++i) {
        series.values[i] = checks[i].value;
        series.limits[i] = checks[i].limit;
        series.over[i] = checks[i].over;
    }
    return series;
}

void PaintOrderLimitChart(QPainter& painter, const QRectF& target, const OrderLimitSeries& series,
                          const NumberFormat& format) {
    // An empty or inverted target draws nothing.
    if (target.width() <= 0 || target.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, Qt::white);
    QFont font = painter.font();
    // Type scales with the height at 1/28, with a floor of 9 px. A 560 px tall target gets 20 px;
    // a 200 px one gets 9 px.
    font.setPixelSize(std::max(9, static_cast<int>(target.height() / 28)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height();

    // A narrow chart takes its title in a smaller type, and only cuts it when even that is too wide.
    QFont titleFont = font;
    titleFont.setBold(true);
    while (titleFont.pixelSize() > 7 &&
           QFontMetricsF(titleFont).horizontalAdvance(series.title) > target.width())
        titleFont.setPixelSize(titleFont.pixelSize() - 1);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    const QString title = QFontMetricsF(titleFont).elidedText(series.title, Qt::ElideRight, target.width());
    painter.drawText(QRectF(target.left(), target.top(), target.width(), line * 1.5), Qt::AlignCenter, title);
    painter.setFont(font);

    // Limits are included so the step line fits under the top of the axis. Starting at 0 keeps
    // negative values from lowering it.
    double largest = 0;
    for (size_t i = 0; i < series.values.size(); ++i)
        largest =
            std::max({largest, static_cast<double>(series.values[i]), static_cast<double>(series.limits[i])});
    const double top = NiceAxisMaximum(largest);

    QStringList labels;
    qreal labelWidth = 0;
    // Labels are built before the plot rectangle so its left margin fits the widest one. With a
    // top of 10 they read 0, 2, 4, 6, 8, 10.
    for (int k = 0; k <= kTicks; ++k) {
        labels << tickLabel(top * k / kTicks, format);
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(labels.back()));
    }
    // The left margin holds the rotated axis title (1.6 lines), the tick labels and a 6 px gap.
    // The top 2.6 lines hold the title and legend. The remaining 5.4 lines of height cover the top
    // margin plus the order labels and the axis name below.
    const QRectF plot(target.left() + line * 1.6 + labelWidth + 6, target.top() + line * 2.6,
                      target.width() - (line * 1.6 + labelWidth + 6) - line, target.height() - line * 5.4);
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    // Orders 2..50 each take one slot; order h is centred in slot h - 2.
    const qreal slot = plot.width() / kCheckedOrders;
    auto xOf = [&](double order) { return plot.left() + (order - kFirstCheckedOrder + 0.5) * slot; };
    // Values above the top are drawn at the top edge; negative values are drawn at the bottom.
    auto yOf = [&](double value) {
        return plot.bottom() - std::clamp(value / top, 0.0, 1.0) * plot.height();
    };

    painter.setPen(QPen(QColor(220, 220, 220), 0));
    for (int k = 0; k <= kTicks; ++k) {
        const qreal y = yOf(top * k / kTicks);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(Qt::black);
    for (int k = 0; k <= kTicks; ++k) {
        const qreal y = yOf(top * k / kTicks);
        painter.drawText(QRectF(plot.left() - labelWidth - 6, y - line / 2, labelWidth, line),
                         Qt::AlignRight | Qt::AlignVCenter, labels[k]);
    }
    // A nested save keeps the rotation from reaching the order labels and bars drawn next.
    painter.save();
    painter.translate(target.left() + line * 0.2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter, series.axisTitle);
    painter.restore();

    // Order labels on every order that fits: every 1st, 2nd, 4th or 8th order from 2.
    int every = 1;
    // The spacing doubles until a slot group fits "88" plus 4 px, capped at 8. With 6 px slots and
    // an "88" width of 14, spacing goes 1, 2, 4, so orders 2, 6, 10 … are labelled.
    while (every < 8 && slot * every < metrics.horizontalAdvance("88") + 4)
        every *= 2;
    for (int h = kFirstCheckedOrder; h <= kHarmonicOrders; h += every)
        painter.drawText(QRectF(xOf(h) - slot * every / 2, plot.bottom() + 2, slot * every, line),
                         Qt::AlignCenter, QString::number(h));
    painter.drawText(QRectF(plot.left(), plot.bottom() + line + 2, plot.width(), line), Qt::AlignCenter,
                     "Harmonic Number");

    // Each bar is 60% of its slot, centred on the order, and red when the check marked it over.
    for (size_t i = 0; i < series.values.size(); ++i) {
        const double order = kFirstCheckedOrder + static_cast<double>(i);
        const qreal y = yOf(series.values[i]);
        const QRectF bar(xOf(order) - slot * 0.3, y, slot * 0.6, plot.bottom() - y);
        painter.fillRect(bar, series.over[i] ? kOverColour : kBarColour);
    }

    // Each limit spans its whole slot horizontally. lineTo to the next slot's left point draws the
    // vertical riser between neighbouring limits.
    QPainterPath step;
    for (size_t i = 0; i < series.limits.size(); ++i) {
        const double order = kFirstCheckedOrder + static_cast<double>(i);
        const QPointF left(xOf(order) - slot / 2, yOf(series.limits[i]));
        const QPointF right(xOf(order) + slot / 2, yOf(series.limits[i]));
        if (i == 0)
            step.moveTo(left);
        else
            step.lineTo(left);
        step.lineTo(right);
    }
    // The line gets thicker with the type but is never thinner than 1.5.
    painter.setPen(QPen(kLimitColour, std::max(1.5, line / 7)));
    painter.drawPath(step);

    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(plot);

    // Legend in the top right corner of the plot.
    const QString entries[] = {"Within limit", "Above limit", "Limit"};
    const QColor colours[] = {kBarColour, kOverColour, kLimitColour};
    qreal x = plot.right();
    for (int e = 2; e >= 0; --e) {
        const qreal width = metrics.horizontalAdvance(entries[e]);
        x -= width + line * 1.6;
        const QRectF swatch(x, plot.top() - line * 1.1, line * 0.8, line * 0.8);
        if (e == 2)
            painter.fillRect(swatch.adjusted(0, line * 0.3, 0, -line * 0.3), colours[e]);
        else
            painter.fillRect(swatch, colours[e]);
        painter.drawText(QRectF(swatch.right() + 3, plot.top() - line * 1.3, width + 2, line), Qt::AlignLeft,
                         entries[e]);
    }
    painter.restore();
}

OrderLimitChart::OrderLimitChart(QWidget* parent) : QWidget(parent) {
    // Narrow enough for two charts beside the systems tree in the wizard's fixed width.
    setMinimumSize(280, 220);
}

// update() only schedules a repaint, so several setters in a row paint once.
void OrderLimitChart::setSeries(const OrderLimitSeries& series) {
    m_series = series;
    update();
}

void OrderLimitChart::setNumberFormat(const NumberFormat& format) {
    m_format = format;
    update();
}

void OrderLimitChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintOrderLimitChart(painter, QRectF(rect()), m_series, m_format);
}

} // namespace quellix
