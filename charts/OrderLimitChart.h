#pragma once

#include "core/Ieee519OrderCheck.h"
#include "core/NumberFormat.h"

#include <QString>
#include <QWidget>

#include <array>

class QPainter;
class QRectF;

namespace quellix {

// A spectrum of orders 2..50 against its limits: one bar per order (red when above its limit) and
// the limit drawn as a step line. The screen and the report paint it with the same function.
struct OrderLimitSeries {
    QString title;
    QString axisTitle;
    std::array<float, kCheckedOrders> values{};
    std::array<float, kCheckedOrders> limits{};
    std::array<bool, kCheckedOrders> over{};
};

enum class OrderLimitQuantity { Current, Voltage };

// The current or the voltage of a check as a series, titled with the check's edition "Current by order
// at PCC2 (IEEE 519-2014)", or for a system's contribution "Current of this system by order at PCC2,
// against the point's limits (IEEE 519-2014)".
OrderLimitSeries OrderLimitSeriesOf(const Ieee519OrderCheck& check, OrderLimitQuantity quantity, int pcc);

void PaintOrderLimitChart(QPainter& painter, const QRectF& target, const OrderLimitSeries& series,
                          const NumberFormat& format);

// The chart as a widget; its objectName names the chart (e.g. "PCC2_IEEE519_2014_CHART_M1").
class OrderLimitChart : public QWidget {
    Q_OBJECT
public:
    explicit OrderLimitChart(QWidget* parent = nullptr);

    void setSeries(const OrderLimitSeries& series);
    const OrderLimitSeries& series() const { return m_series; }
    void setNumberFormat(const NumberFormat& format);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OrderLimitSeries m_series;
    NumberFormat m_format;
};

} // namespace quellix
