/*
 * Copies a harmonic chart's settings to a ChartSnapshot and back, and paints a snapshot's by-order
 * limits. SnapshotOf reads title, axis title, bars, axis scaling, decimals, value visibility and
 * number format; ApplySnapshot clears the chart and sets them back in a fixed order. The title is
 * read but ApplySnapshot does not set it.
 */
#include "report/ChartSnapshot.h"

#include "charts/HarmonicChart.h"
#include "charts/OrderLimitChart.h"
#include "ui/QtText.h"

#include <QPainter>

namespace quellix {

ChartSnapshot SnapshotOf(const HarmonicChart& chart) {
    ChartSnapshot s;
    s.title = fromQ(chart.title());
    s.leftAxisTitle = fromQ(chart.leftAxisTitle());
    s.barCount = chart.barCount();
    // At most 50 bars are copied, however many the chart reports.
    for (int order = 1; order <= s.barCount && order <= 50; ++order)
        s.bars[static_cast<size_t>(order - 1)] = chart.barValue(order);
    s.automaticMaximum = chart.automaticMaximum();
    s.axisMaximum = chart.axisMaximum();
    s.axisStep = chart.axisStep();
    s.axisLabelDecimals = chart.axisLabelDecimals();
    s.valueDecimals = chart.valueDecimals();
    s.valuesVisible = chart.valuesVisible();
    s.numberFormat = chart.numberFormat();
    return s;
}

void ApplySnapshot(const ChartSnapshot& snapshot, HarmonicChart& chart) {
    // Clearing first keeps bars or settings of an earlier chart from remaining.
    chart.clear();
    // The number format is set before the bars and the axis so they are shown with it.
    chart.setNumberFormat(snapshot.numberFormat);
    chart.setLeftAxisTitle(toQ(snapshot.leftAxisTitle));
    // With no bars the chart stays cleared.
    if (snapshot.barCount > 0)
        chart.setBars(snapshot.bars);
    // Either the chart picks its own maximum or the stored maximum and step are restored.
    if (snapshot.automaticMaximum)
        chart.setAutomaticMaximum();
    else
        chart.setAxisMaximum(snapshot.axisMaximum, snapshot.axisStep);
    chart.setAxisLabelDecimals(snapshot.axisLabelDecimals);
    chart.setValueDecimals(snapshot.valueDecimals);
    chart.setValuesVisible(snapshot.valuesVisible);
}

void PaintOrderLimitSnapshot(QPainter& painter, const QRectF& target, const ChartSnapshot& snapshot) {
    // A snapshot without orderLimits draws nothing.
    if (!snapshot.orderLimits)
        return;
    OrderLimitSeries series;
    series.title = toQ(snapshot.title);
    series.axisTitle = toQ(snapshot.leftAxisTitle);
    series.values = snapshot.orderLimits->values;
    series.limits = snapshot.orderLimits->limits;
    series.over = snapshot.orderLimits->over;
    PaintOrderLimitChart(painter, target, series, snapshot.numberFormat);
}

} // namespace quellix
