#pragma once

#include "core/NumberFormat.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QChart;
class QPainter;
class QRectF;

namespace quellix {

// One harmonic spectrum as a bar chart: one red bar per order 1..50, the bottom axis fixed from -1
// to 51 with the title "Harmonic Number", no legend, no zoom. The same drawing can be painted into
// any QPainter (the report draws these charts into its pages). The widget's objectName is the
// chart's name (e.g. "PCC1_MAIN_ITHD_CHART").
class HarmonicChart : public QWidget {
    Q_OBJECT
public:
    HarmonicChart(const QString& title, QWidget* parent = nullptr);
    ~HarmonicChart() override;

    QString title() const;
    void clear(); // removes every bar
    void setLeftAxisTitle(const QString& title);
    QString leftAxisTitle() const;
    // Fixed maximum (automatic scaling off) and, when given, the step between ticks.
    void setAxisMaximum(double maximum, std::optional<double> step);
    // The axis then reaches exactly the largest bar (0 .. 100 while there is none).
    void setAutomaticMaximum();
    bool automaticMaximum() const;
    double axisMaximum() const;                               // the maximum in effect, also while automatic
    std::optional<double> axisStep() const;                   // the step given with the fixed maximum
    void setBars(const std::array<float, 50>& valuesByOrder); // index 0 is order 1
    int barCount() const;
    float barValue(int order) const;
    // Bar values printed above the bars, with the given number of decimals.
    void setValuesVisible(bool visible);
    bool valuesVisible() const;
    void setValueDecimals(int decimals);
    int valueDecimals() const;
    // Left-axis labels, e.g. "#,##0.##" on current charts: up to the given number of decimals.
    void setAxisLabelDecimals(int decimals);
    int axisLabelDecimals() const;
    // Decimal and thousands separators of the bar values and the left-axis labels.
    void setNumberFormat(const NumberFormat& format);
    const NumberFormat& numberFormat() const;

    // The text printed above the bar of an order 1..barCount() (also while the values are hidden).
    QString valueText(int order) const;
    // The left-axis labels from the bottom up.
    QStringList axisLabels() const;
    // A bar taller than a fixed axis maximum is cut at the top of the plot; it is drawn with a break
    // mark across it near the top and its value printed beside it there. The bars drawn so, by order.
    struct CutBar {
        int order = 0;
        QString valueText;
    };
    QList<CutBar> cutBars() const;
    // The chart inside the widget, for inspection and for drawing it elsewhere.
    QChart* chart() const;

    void paint(QPainter& painter, const QRectF& target) const;
    // For a chart that is never shown, only painted (report pages): its layout for the page stays
    // between paints instead of going back to the widget's size.
    void setPaintOnly(bool paintOnly) { m_paintOnly = paintOnly; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_paintOnly = false;
};

} // namespace quellix
