#include "charts/HarmonicChart.h"

#include "ui/QtText.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <string>

namespace quellix {

// How the chart is built with Qt Charts. A QBarSeries gives the bars (width as a fraction of the
// order spacing, a gradient brush), but it places the bar of its i-th value at x = i, and with a
// QBarCategoryAxis the bottom axis could only span the 50 categories, never -1..51. So the series
// is attached to a hidden QValueAxis running from -2 to 50 (order h sits at x = h - 1), while a
// visible QValueAxis running from -1 to 51 shares the same plot width: both map the same pixel to
// "order h". That axis has a tick on every order; its labels go on every order while they fit and
// on every 2nd, 5th or 10th order on narrow charts (Qt would elide them all to "..." instead).
// The left axis is a QCategoryAxis (a QValueAxis whose ticks carry labels of our own) because Qt
// formats value-axis labels with printf patterns and the chart's locale, which cannot follow the
// program's own decimal and thousands separators. The bar values are our own text items for the
// same reason: Qt prints bar labels with up to six significant digits ("37.2"), never a fixed
// number of decimals ("37.20").
// A bar above a fixed axis maximum (the fundamental on an axis scaled to the harmonics) is cut by the
// plot; a break mark across it and its value at the top of the plot tell the reader it goes on.
namespace {

constexpr int kOrders = 50;
constexpr double kBarWidth = 0.05;
constexpr double kFallbackMaximum = 100.0;
constexpr int kMaxAxisDecimals = 6;
constexpr double kMaxTicks = 1000.0; // a finer step than this is replaced by an automatic one
constexpr qreal kLabelGap = 3.0;
constexpr double kReferenceWidth = 900.0; // logical width the chart is laid out at for paint()
constexpr qreal kLabelPointSize = 8.5;    // legible at the size the overview shows

// A step of 1, 2 or 5 times a power of ten that divides the range into at most ten intervals.
double automaticStep(double maximum) {
    const double raw = maximum / 10.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normalized = raw / magnitude;
    const double factor = normalized <= 1.0 ? 1.0 : normalized <= 2.0 ? 2.0 : normalized <= 5.0 ? 5.0 : 10.0;
    return factor * magnitude;
}

// "#,##0.##"-style: grouped, up to `decimals` decimals, trailing zeros dropped.
QString axisLabel(double value, int decimals, const NumberFormat& format) {
    QString text = toQ(FormatNumber(value, decimals, format));
    const QString separator = toQ(format.decimalSeparator);
    if (decimals > 0 && !separator.isEmpty() && text.contains(separator)) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(separator.size());
    }
    return text;
}

} // namespace

struct HarmonicChart::State {
    QChartView* view = nullptr;
    QChart* chart = nullptr;
    QBarSeries* series = nullptr;
    QBarSet* set = nullptr;
    QValueAxis* barAxis = nullptr;   // hidden; carries the bars
    QValueAxis* orderAxis = nullptr; // visible "Harmonic Number" axis
    QCategoryAxis* valueAxis = nullptr;
    std::array<QGraphicsSimpleTextItem*, kOrders> labels{};
    // The break mark of a cut bar: a white gap between two slanted strokes, and the bar's value.
    struct CutMark {
        QGraphicsPolygonItem* gap = nullptr;
        QGraphicsPathItem* strokes = nullptr;
        QGraphicsSimpleTextItem* value = nullptr;
    };
    std::array<CutMark, kOrders> cutMarks{}; // made when a bar is first cut
    QFont labelFont;

    std::array<float, kOrders> values{};
    int count = 0;
    bool automatic = true;
    double maximum = kFallbackMaximum;
    std::optional<double> step;
    bool valuesVisible = false;
    int valueDecimals = 1;
    int axisDecimals = 3;
    NumberFormat format;

    double effectiveMaximum() const {
        if (!automatic)
            return maximum;
        double largest = 0.0;
        for (int i = 0; i < count; ++i)
            if (std::isfinite(values[static_cast<size_t>(i)]))
                largest = std::max(largest, static_cast<double>(values[static_cast<size_t>(i)]));
        return largest > 0.0 ? largest : kFallbackMaximum;
    }

    // What the value axis was last built from: its labels follow from these alone.
    struct AxisBasis {
        double top = 0.0;
        double tick = 0.0;
        int decimals = 0;
        std::string decimalSeparator;
        std::string thousandSeparator;
        bool operator==(const AxisBasis&) const = default;
    };
    std::optional<AxisBasis> builtAxis;

    void rebuildValueAxis() {
        const double top = effectiveMaximum();
        const bool usable = !automatic && step && *step > 0.0 && top / *step <= kMaxTicks;
        const double tick = usable ? *step : automaticStep(top);
        // Rebuilding the axis relays the chart out; a redraw at the same scale leaves it alone.
        AxisBasis basis{top, tick, axisDecimals, format.decimalSeparator, format.thousandSeparator};
        if (builtAxis == basis) {
            placeLabels();
            return;
        }
        builtAxis = std::move(basis);
        const QStringList old = valueAxis->categoriesLabels();
        for (const QString& label : old)
            valueAxis->remove(label);
        valueAxis->setStartValue(0.0);
        valueAxis->setRange(0.0, top);

        const int ticks = static_cast<int>(std::floor(top / tick * (1.0 + 1e-9)));
        // Enough decimals that neighbouring ticks read differently (0.004 on a 0.04 axis).
        int decimals = std::max(axisDecimals, 0);
        auto distinct = [&](int d) {
            QString previous = axisLabel(0.0, d, format);
            for (int k = 1; k <= ticks; ++k) {
                const QString current = axisLabel(k * tick, d, format);
                if (current == previous)
                    return false;
                previous = current;
            }
            return true;
        };
        while (decimals < kMaxAxisDecimals && !distinct(decimals))
            ++decimals;
        // A first category that ends where it starts puts the label "0" on the origin.
        valueAxis->append(axisLabel(0.0, decimals, format), 0.0);
        for (int k = 1; k <= ticks; ++k)
            valueAxis->append(axisLabel(k * tick, decimals, format), k * tick);
        placeLabels();
    }

    QString valueText(int index) const {
        return toQ(FormatNumber(values[static_cast<size_t>(index)], valueDecimals, format));
    }

    // A tick on every order; labels on every order while they fit, else on every 2nd, 5th or 10th.
    void spaceOrderLabels() {
        const qreal perOrder = chart->plotArea().width() / (kOrders + 2);
        const qreal needed = QFontMetricsF(orderAxis->labelsFont()).horizontalAdvance("-88");
        int interval = 1;
        for (int candidate : {1, 2, 5, 10}) {
            interval = candidate;
            if (perOrder * candidate >= needed)
                break;
        }
        if (interval != static_cast<int>(orderAxis->tickInterval())) {
            orderAxis->setTickInterval(interval);
            orderAxis->setMinorTickCount(interval - 1);
        }
    }

    bool isCut(int index) const {
        const double value = values[static_cast<size_t>(index)];
        return index < count && std::isfinite(value) && value > effectiveMaximum() * (1.0 + 1e-9);
    }

    void placeLabels() {
        const QRectF plot = chart->plotArea();
        const double top = effectiveMaximum();
        for (int i = 0; i < kOrders; ++i) {
            const bool cut = isCut(i);
            placeCutMark(i, cut);
            QGraphicsSimpleTextItem* item = labels[static_cast<size_t>(i)];
            // A cut bar has its value beside its break mark already.
            const bool shown = valuesVisible && i < count && !cut;
            item->setVisible(shown);
            if (!shown)
                continue;
            item->setText(valueText(i));
            const double raw = values[static_cast<size_t>(i)];
            const double value = std::isfinite(raw) ? std::clamp(raw, 0.0, top) : 0.0;
            const QPointF barTop = chart->mapToPosition(QPointF(i, value), series);
            const QRectF text = item->boundingRect();
            // Rotated a quarter turn: the text runs upwards from just above the bar.
            qreal bottom = barTop.y() - kLabelGap;
            bottom = std::max(bottom, plot.top() + text.width());
            item->setPos(barTop.x() - text.height() / 2.0, bottom);
        }
    }

    void placeCutMark(int index, bool cut) {
        CutMark& mark = cutMarks[static_cast<size_t>(index)];
        if (!cut) {
            if (mark.gap) {
                mark.gap->hide();
                mark.strokes->hide();
                mark.value->hide();
            }
            return;
        }
        if (!mark.gap) {
            mark.gap = new QGraphicsPolygonItem(chart);
            mark.gap->setPen(Qt::NoPen);
            mark.gap->setBrush(Qt::white);
            mark.gap->setZValue(11.0);
            mark.strokes = new QGraphicsPathItem(chart);
            mark.strokes->setPen(QPen(Qt::black, 1.2));
            mark.strokes->setZValue(12.0);
            mark.value = new QGraphicsSimpleTextItem(chart);
            mark.value->setFont(labelFont);
            mark.value->setZValue(12.0);
        }
        const QRectF plot = chart->plotArea();
        const qreal x = chart->mapToPosition(QPointF(index, 0.0), series).x();
        const qreal perOrder = plot.width() / (kOrders + 2);
        const qreal halfWidth = std::max(perOrder * 0.4, 4.0);
        const qreal rise = halfWidth * 0.6; // the slant of each stroke
        const qreal gap = std::max(perOrder * 0.25, 3.0);
        const qreal y = plot.top() + std::clamp(plot.height() * 0.08, rise + gap, 24.0);
        const QPointF lowerLeft(x - halfWidth, y + rise + gap / 2.0);
        const QPointF lowerRight(x + halfWidth, y - rise + gap / 2.0);
        const QPointF upperLeft(x - halfWidth, y + rise - gap / 2.0);
        const QPointF upperRight(x + halfWidth, y - rise - gap / 2.0);
        mark.gap->setPolygon(QPolygonF({upperLeft, upperRight, lowerRight, lowerLeft}));
        QPainterPath strokes;
        strokes.moveTo(upperLeft);
        strokes.lineTo(upperRight);
        strokes.moveTo(lowerLeft);
        strokes.lineTo(lowerRight);
        mark.strokes->setPath(strokes);

        mark.value->setText(valueText(index));
        const QRectF text = mark.value->boundingRect();
        // Beside the bar at the top of the plot, on the side where it stays inside the plot.
        qreal left = x + halfWidth + kLabelGap;
        if (left + text.width() > plot.right())
            left = x - halfWidth - kLabelGap - text.width();
        mark.value->setPos(left, plot.top() + 1.0);
        for (QGraphicsItem* item :
             {static_cast<QGraphicsItem*>(mark.gap), static_cast<QGraphicsItem*>(mark.strokes),
              static_cast<QGraphicsItem*>(mark.value)})
            item->show();
    }
};

HarmonicChart::HarmonicChart(const QString& title, QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.chart = new QChart;
    s.chart->setTitle(title);
    s.chart->legend()->hide();
    s.chart->setAnimationOptions(QChart::NoAnimation);
    s.chart->setBackgroundRoundness(0);
    s.chart->setMargins(QMargins(4, 4, 4, 4));

    s.series = new QBarSeries;
    s.series->setBarWidth(kBarWidth);
    s.set = new QBarSet(QString());
    s.series->append(s.set);
    s.chart->addSeries(s.series);

    QLinearGradient gradient(0.0, 0.0, 1.0, 0.0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, QColor(255, 96, 96));
    gradient.setColorAt(0.5, QColor(230, 0, 0));
    gradient.setColorAt(1.0, QColor(140, 0, 0));
    s.set->setBrush(gradient);
    s.set->setPen(QPen(QColor(200, 0, 0), 0));

    s.barAxis = new QValueAxis;
    s.chart->addAxis(s.barAxis, Qt::AlignBottom);
    s.series->attachAxis(s.barAxis);
    s.barAxis->setRange(-2.0, kOrders);
    s.barAxis->setVisible(false);

    s.orderAxis = new QValueAxis;
    s.chart->addAxis(s.orderAxis, Qt::AlignBottom);
    s.orderAxis->setRange(-1.0, kOrders + 1);
    s.orderAxis->setTickType(QValueAxis::TicksDynamic);
    s.orderAxis->setTickAnchor(0.0);
    s.orderAxis->setTickInterval(1.0);
    s.orderAxis->setLabelFormat("%.0f");
    s.orderAxis->setTitleText("Harmonic Number");
    // Small charts leave labels out instead of cutting every one to "...".
    s.orderAxis->setTruncateLabels(false);
    s.orderAxis->setGridLineVisible(false);
    s.orderAxis->setMinorGridLineVisible(false);

    s.valueAxis = new QCategoryAxis;
    s.valueAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Qt would cut every label to "..." once ticks are closer than a line of text; untruncated,
    // it leaves out the labels that would overlap their neighbour instead.
    s.valueAxis->setTruncateLabels(false);
    s.chart->addAxis(s.valueAxis, Qt::AlignLeft);
    s.series->attachAxis(s.valueAxis);

    s.labelFont = font();
    s.labelFont.setPointSizeF(kLabelPointSize);
    for (auto& label : s.labels) {
        label = new QGraphicsSimpleTextItem(s.chart);
        label->setFont(s.labelFont);
        label->setRotation(-90.0);
        label->setZValue(10.0);
        label->hide();
    }
    connect(s.chart, &QChart::plotAreaChanged, this, [this] {
        m_state->spaceOrderLabels();
        m_state->placeLabels();
    });

    s.view = new QChartView(s.chart, this);
    s.view->setRenderHint(QPainter::Antialiasing);
    s.view->setRubberBand(QChartView::NoRubberBand);
    s.view->setInteractive(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(s.view);

    s.rebuildValueAxis();
}

HarmonicChart::~HarmonicChart() = default;

QString HarmonicChart::title() const {
    return m_state->chart->title();
}

void HarmonicChart::clear() {
    m_state->set->remove(0, m_state->set->count());
    m_state->count = 0;
    m_state->rebuildValueAxis();
}

void HarmonicChart::setLeftAxisTitle(const QString& title) {
    m_state->valueAxis->setTitleText(title);
}

QString HarmonicChart::leftAxisTitle() const {
    return m_state->valueAxis->titleText();
}

void HarmonicChart::setAxisMaximum(double maximum, std::optional<double> step) {
    if (!(maximum > 0.0) || !std::isfinite(maximum)) {
        setAutomaticMaximum();
        return;
    }
    m_state->automatic = false;
    m_state->maximum = maximum;
    m_state->step = step;
    m_state->rebuildValueAxis();
}

void HarmonicChart::setAutomaticMaximum() {
    m_state->automatic = true;
    m_state->step.reset();
    m_state->rebuildValueAxis();
}

bool HarmonicChart::automaticMaximum() const {
    return m_state->automatic;
}

double HarmonicChart::axisMaximum() const {
    return m_state->effectiveMaximum();
}

std::optional<double> HarmonicChart::axisStep() const {
    return m_state->automatic ? std::nullopt : m_state->step;
}

void HarmonicChart::setBars(const std::array<float, 50>& valuesByOrder) {
    State& s = *m_state;
    s.values = valuesByOrder;
    s.count = kOrders;
    QList<qreal> values;
    values.reserve(kOrders);
    for (float value : valuesByOrder)
        values.append(value);
    s.set->remove(0, s.set->count());
    s.set->append(values);
    if (s.automatic)
        s.rebuildValueAxis();
    else
        s.placeLabels();
}

int HarmonicChart::barCount() const {
    return m_state->count;
}

float HarmonicChart::barValue(int order) const {
    if (order < 1 || order > m_state->count)
        return 0.0f;
    return m_state->values[static_cast<size_t>(order - 1)];
}

void HarmonicChart::setValuesVisible(bool visible) {
    m_state->valuesVisible = visible;
    m_state->placeLabels();
}

bool HarmonicChart::valuesVisible() const {
    return m_state->valuesVisible;
}

void HarmonicChart::setValueDecimals(int decimals) {
    m_state->valueDecimals = std::max(decimals, 0);
    m_state->placeLabels();
}

int HarmonicChart::valueDecimals() const {
    return m_state->valueDecimals;
}

void HarmonicChart::setAxisLabelDecimals(int decimals) {
    m_state->axisDecimals = std::max(decimals, 0);
    m_state->rebuildValueAxis();
}

int HarmonicChart::axisLabelDecimals() const {
    return m_state->axisDecimals;
}

void HarmonicChart::setNumberFormat(const NumberFormat& format) {
    m_state->format = format;
    m_state->rebuildValueAxis();
}

const NumberFormat& HarmonicChart::numberFormat() const {
    return m_state->format;
}

QString HarmonicChart::valueText(int order) const {
    if (order < 1 || order > m_state->count)
        return QString();
    return m_state->valueText(order - 1);
}

QStringList HarmonicChart::axisLabels() const {
    return m_state->valueAxis->categoriesLabels();
}

QList<HarmonicChart::CutBar> HarmonicChart::cutBars() const {
    QList<CutBar> bars;
    for (int i = 0; i < kOrders; ++i) {
        const State::CutMark& mark = m_state->cutMarks[static_cast<size_t>(i)];
        if (mark.value && mark.value->isVisible() && mark.strokes->isVisible())
            bars.append({i + 1, mark.value->text()});
    }
    return bars;
}

QChart* HarmonicChart::chart() const {
    return m_state->chart;
}

void HarmonicChart::paint(QPainter& painter, const QRectF& target) const {
    if (target.width() <= 0.0 || target.height() <= 0.0)
        return;
    // Lay the chart out at a fixed logical width with the target's proportions, so that text and
    // lines keep the same size relative to the chart on screen, on paper and in report pages.
    QChart* chart = m_state->chart;
    const QRectF saved = chart->geometry();
    const QRectF logical(0.0, 0.0, kReferenceWidth, kReferenceWidth * target.height() / target.width());
    if (saved != logical)
        chart->setGeometry(logical);
    // Also lays out what changed since the last paint (axes, bars) when the size stayed.
    chart->layout()->activate();
    m_state->placeLabels();
    chart->scene()->render(&painter, target, logical, Qt::IgnoreAspectRatio);
    // A chart that is only painted keeps the page layout for the next page of the same size.
    if (m_paintOnly)
        return;
    chart->setGeometry(saved);
    chart->layout()->activate();
    m_state->placeLabels();
}

} // namespace quellix
