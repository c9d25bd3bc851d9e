// The harmonic bar chart widget: where the bars land, the left-axis scale and labels, the bar
// values and painting into other devices.
#include "charts/HarmonicChart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <optional>
#include <vector>

namespace quellix {
namespace {

// Decimal comma with dot grouping, as the expected texts show: 1234.5 reads "1.234,5" and 2000
// reads "2.000".
const NumberFormat kCommaDecimal = NumberFormat::fromSeparators(",", ".");

// A loose threshold, so anti-aliased bar edges still count as red. For example, (200, 30, 30) is
// red and a mid grey (128, 128, 128) is not.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 120 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Centres of the runs of red pixels along one image row.
std::vector<double> redRunCentres(const QImage& image, int y) {
    std::vector<double> centres;
    int start = -1;
    // The loop runs one step past the last column, where red is forced false, so a run touching
    // the right edge is still closed. For example, a run from x = 10 to 14 ends at x = 15 and
    // records (10 + 15 - 1) / 2 = 12.
    for (int x = 0; x <= image.width(); ++x) {
        const bool red = x < image.width() && isRed(image.pixel(x, y));
        if (red && start < 0)
            start = x;
        if (!red && start >= 0) {
            centres.push_back((start + x - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// The texts of the bar-value items the chart shows.
QStringList shownValueTexts(const HarmonicChart& chart) {
    QStringList texts;
    // Every scene item is tried, and only visible QGraphicsSimpleTextItem objects count. Hidden
    // value items therefore drop out, and the result can be compared with the expected bar texts.
    for (QGraphicsItem* item : chart.chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            texts << text->text();
    return texts;
}

// Builds the 50-order array from (order, value) pairs. Order 1 goes to index 0 and order 50 to
// index 49, and every order not named stays 0. Orders must lie in 1 to 50.
std::array<float, 50> bars(std::initializer_list<std::pair<int, float>> orders) {
    std::array<float, 50> values{};
    for (const auto& [order, value] : orders)
        values[static_cast<size_t>(order - 1)] = value;
    return values;
}

TEST(ChartWidget, BarsStandOnTheirOrderOfTheHarmonicNumberAxis) {
    HarmonicChart chart("Bars");
    chart.resize(900, 500);
    chart.show();
    chart.setAxisMaximum(100, 10);
    chart.setBars(bars({{5, 80.0f}, {20, 40.0f}}));
    // The shown window and the wait on the plot width let the chart finish its layout. The extra
    // short wait lets the bars paint before the viewport is grabbed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.chart()->plotArea().width() > 100; }));
    QTest::qWait(50);

    auto* view = chart.findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    // The grab covers the viewport, so pixel coordinates are view coordinates. That is why both
    // expected positions are mapped from the scene with mapFromScene.
    const QImage image = view->viewport()->grab().toImage();
    const QRectF plot = chart.chart()->plotArea();
    // The visible axis runs from -1 to 51, so order h sits (h + 1) / 52 of the way across.
    auto expectedX = [&](int order) {
        return view->mapFromScene(QPointF(plot.left() + (order + 1) / 52.0 * plot.width(), 0)).x();
    };
    auto rowAt = [&](double fraction) {
        // Gives the view row at a fraction of the plot height above its bottom. With the maximum
        // at 100, 0.2 is the value 20 and 0.6 is the value 60.
        return view->mapFromScene(QPointF(0, plot.bottom() - fraction * plot.height())).y();
    };

    const std::vector<double> low = redRunCentres(image, rowAt(0.2)); // both bars reach this high
    ASSERT_EQ(low.size(), 2u);
    // Two pixels of tolerance absorb the rounding of bar edges and of the centre arithmetic.
    EXPECT_NEAR(low[0], expectedX(5), 2.0);
    EXPECT_NEAR(low[1], expectedX(20), 2.0);

    const std::vector<double> middle = redRunCentres(image, rowAt(0.6)); // only the 80 % bar
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_NEAR(middle[0], expectedX(5), 2.0);
    EXPECT_TRUE(redRunCentres(image, rowAt(0.85)).empty()); // above the 80 % bar
}

// The maximum and optional step go to setAxisMaximum and decimals goes to setAxisLabelDecimals.
// labels is the full expected tick text from 0 up to the maximum.
struct AxisCase {
    const char* name;
    double maximum;
    std::optional<double> step;
    int decimals;
    NumberFormat format;
    QStringList labels;
};

class ChartAxisLabels : public ::testing::TestWithParam<AxisCase> {};

TEST_P(ChartAxisLabels, TicksFromZeroToTheMaximumInTheProgramsNumberFormat) {
    const AxisCase& c = GetParam();
    HarmonicChart chart("Axis");
    chart.setNumberFormat(c.format);
    chart.setAxisLabelDecimals(c.decimals);
    chart.setAxisMaximum(c.maximum, c.step);
    // Setting a maximum, with or without a step, switches automatic scaling off.
    EXPECT_FALSE(chart.automaticMaximum());
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), c.maximum);
    EXPECT_EQ(chart.axisLabels(), c.labels);
}

// A case gives maximum / step + 1 labels: 40 / 4 gives 11 and 2000 / 500 gives five. "3" rather
// than "3.00" shows that trailing zeros are dropped, and in the comma format 0.25 reads "0,25".
const AxisCase kAxisCases[] = {
    AxisCase{"PercentStepFour",
             40,
             4,
             2,
             NumberFormat{},
             {"0", "4", "8", "12", "16", "20", "24", "28", "32", "36", "40"}},
    AxisCase{"GroupedThousands",
             2000,
             200,
             2,
             NumberFormat{},
             {"0", "200", "400", "600", "800", "1,000", "1,200", "1,400", "1,600", "1,800", "2,000"}},
    AxisCase{"CommaDecimalPointGroupsWithDots",
             2000,
             500,
             2,
             kCommaDecimal,
             {"0", "500", "1.000", "1.500", "2.000"}},
    AxisCase{"UpToTwoDecimalsWithoutTrailingZeros",
             3,
             0.3,
             2,
             NumberFormat{},
             {"0", "0.3", "0.6", "0.9", "1.2", "1.5", "1.8", "2.1", "2.4", "2.7", "3"}},
    AxisCase{"CommaDecimals", 1, 0.25, 2, kCommaDecimal, {"0", "0,25", "0,5", "0,75", "1"}},
    // "#,##0.##" would print 0.004 and 0.008 both as "0.01"; the ticks keep reading differently.
    AxisCase{"FinerTicksThanTheFormatStayDistinct",
             0.04,
             0.004,
             2,
             NumberFormat{},
             {"0", "0.004", "0.008", "0.012", "0.016", "0.02", "0.024", "0.028", "0.032", "0.036", "0.04"}},
    // Without a step the chart chooses 1, 2 or 5 times a power of ten.
    AxisCase{"NoStepGivesRoundTicks",
             80,
             std::nullopt,
             2,
             NumberFormat{},
             {"0", "10", "20", "30", "40", "50", "60", "70", "80"}}};

INSTANTIATE_TEST_SUITE_P(ChartWidget, ChartAxisLabels, ::testing::ValuesIn(kAxisCases),
                         [](const ::testing::TestParamInfo<AxisCase>& info) {
                             // The case name becomes the test-name suffix, so each name may
                             // contain only letters, digits and underscores, as gtest requires.
                             return std::string(info.param.name);
                         });

// One chart taken through every scale and format, twice over: each change shows its own labels.
TEST(ChartWidget, OneChartRelabelsForEveryScaleAndFormat) {
    HarmonicChart chart("Axis");
    // Two rounds make every case in the second round follow the last case of the first. The labels
    // must depend only on the current settings, not on what the chart showed before.
    for (int round = 0; round < 2; ++round) {
        for (const AxisCase& c : kAxisCases) {
            SCOPED_TRACE(c.name);
            chart.setNumberFormat(c.format);
            chart.setAxisLabelDecimals(c.decimals);
            chart.setAxisMaximum(c.maximum, c.step);
            EXPECT_EQ(chart.axisLabels(), c.labels);
        }
    }
    // The same scale in the other number format.
    chart.setAxisMaximum(2000, 500);
    chart.setNumberFormat(NumberFormat{});
    // Only the format changes here, and the labels are redone without setAxisMaximum being called
    // again.
    EXPECT_EQ(chart.axisLabels(), (QStringList{"0", "500", "1,000", "1,500", "2,000"}));
    chart.setNumberFormat(kCommaDecimal);
    EXPECT_EQ(chart.axisLabels(), (QStringList{"0", "500", "1.000", "1.500", "2.000"}));
}

TEST(ChartWidget, AutomaticMaximumFollowsTheBars) {
    HarmonicChart chart("Automatic");
    chart.setAxisMaximum(40, 4);
    // Switching to automatic drops the step of 4 set just before.
    chart.setAutomaticMaximum();
    EXPECT_TRUE(chart.automaticMaximum());
    EXPECT_FALSE(chart.axisStep().has_value());
    chart.setBars(bars({{1, 63.5f}, {5, 20.0f}}));
    // The automatic maximum equals the largest bar, including the order-1 value of 63.5, with no
    // rounding up. After the larger bar goes, it falls to 10.
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 63.5);
    chart.setBars(bars({{5, 10.0f}}));
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 10.0);
    chart.clear();
    EXPECT_EQ(chart.barCount(), 0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 100.0); // nothing to fit

    chart.setAxisMaximum(40, 4); // a fixed maximum stays, whatever the bars
    chart.setBars(bars({{1, 100.0f}}));
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 40.0);
    EXPECT_EQ(chart.axisStep(), std::optional<double>(4.0));
    // The bar keeps its full value of 100 even though the axis stops at 40.
    EXPECT_FLOAT_EQ(chart.barValue(1), 100.0f);
}

struct ValueCase {
    float value;
    int decimals;
    NumberFormat format;
    QString text;
};

TEST(ChartWidget, BarValuesShowOnlyWhenSwitchedOnWithTheirDecimals) {
    // Value decimals keep trailing zeros, so 37.2 with two decimals reads "37.20", unlike the axis
    // labels. With zero decimals it rounds to "37".
    const ValueCase cases[] = {
        {37.2f, 2, NumberFormat{}, "37.20"},
        {1234.5f, 1, NumberFormat{}, "1,234.5"},
        {1234.5f, 1, kCommaDecimal, "1.234,5"},
        {37.2f, 0, NumberFormat{}, "37"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        HarmonicChart chart("Values");
        chart.setNumberFormat(c.format);
        chart.setValueDecimals(c.decimals);
        chart.setBars(bars({{5, c.value}}));
        // Values start hidden. Only setValuesVisible shows them.
        EXPECT_TRUE(shownValueTexts(chart).isEmpty());
        chart.setValuesVisible(true);
        EXPECT_EQ(chart.valueText(5), c.text);
        const QStringList shown = shownValueTexts(chart);
        EXPECT_EQ(shown.size(), 50); // one per bar, zeros included
        EXPECT_TRUE(shown.contains(c.text));
        chart.setValuesVisible(false);
        EXPECT_TRUE(shownValueTexts(chart).isEmpty());
    }
}

// A bar above a fixed axis maximum is drawn cut, with a break mark and its value at the top; the
// fundamental of a current graph scaled to its harmonics is the case that matters.
struct CutCase {
    const char* name;
    std::optional<double> maximum; // none: automatic scaling
    std::array<float, 50> values;
    NumberFormat format;
    // The orders of the expected cut bars, ascending, with texts holding their value texts in the
    // same order.
    QList<int> cutOrders;
    QStringList texts;
};

TEST(ChartWidget, BarsAboveTheAxisMaximumAreMarkedCutWithTheirValue) {
    const CutCase cases[] = {
        {"fundamental over harmonics", 20.0, bars({{1, 100.0f}, {5, 18.5f}}), NumberFormat{}, {1}, {"100.0"}},
        {"decimal comma", 20.0, bars({{1, 100.0f}, {5, 18.5f}}), kCommaDecimal, {1}, {"100,0"}},
        {"last order, value left of it", 20.0, bars({{50, 1234.5f}}), NumberFormat{}, {50}, {"1,234.5"}},
        {"two cut bars",
         10.0,
         bars({{1, 100.0f}, {3, 12.0f}, {5, 10.0f}}),
         NumberFormat{},
         {1, 3},
         {"100.0", "12.0"}},
        {"a bar that reaches the maximum is whole", 100.0, bars({{1, 100.0f}}), NumberFormat{}, {}, {}},
        {"automatic scale cuts nothing",
         std::nullopt,
         bars({{1, 100.0f}, {5, 18.5f}}),
         NumberFormat{},
         {},
         {}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        HarmonicChart chart("Cut bars");
        chart.setPaintOnly(true); // keeps the layout of the paint below, as on a report page
        chart.setNumberFormat(c.format);
        if (c.maximum)
            chart.setAxisMaximum(*c.maximum, *c.maximum / 10.0);
        chart.setBars(c.values);

        // The image is left unfilled because only the chart's own state is read after painting,
        // not pixels.
        QImage page(1200, 800, QImage::Format_RGB32);
        QPainter painter(&page);
        chart.paint(painter, QRectF(0, 0, 1200, 800));
        painter.end();

        QList<int> orders;
        QStringList texts;
        for (const HarmonicChart::CutBar& bar : chart.cutBars()) {
            orders << bar.order;
            texts << bar.valueText;
        }
        EXPECT_EQ(orders, c.cutOrders);
        EXPECT_EQ(texts, c.texts);
        // The value is text of the chart itself, inside the plot, at its top.
        const QRectF plot = chart.chart()->plotArea();
        for (QGraphicsItem* item : chart.chart()->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            // Only the texts of the expected cut values are checked, so other visible texts in the
            // scene are skipped.
            if (!text || !text->isVisible() || !c.texts.contains(text->text()))
                continue;
            const QRectF box = text->sceneBoundingRect();
            EXPECT_GE(box.left(), plot.left());
            EXPECT_LE(box.right(), plot.right());
            // The value must start within the top tenth of the plot. In the "last order" case, the
            // right bound keeps the value from running past order 50.
            EXPECT_LT(box.top() - plot.top(), plot.height() * 0.1);
        }
    }
}

TEST(ChartWidget, ACutBarIsWholeAgainOnALargerScale) {
    HarmonicChart chart("Rescaled");
    chart.setAxisMaximum(20.0, 2.0);
    chart.setBars(bars({{1, 100.0f}, {5, 18.5f}}));
    // 100 over a maximum of 20 is cut, and 18.5 is not.
    ASSERT_EQ(chart.cutBars().size(), 1);
    chart.setValuesVisible(true);
    // Its value is printed once, beside the break mark.
    EXPECT_EQ(shownValueTexts(chart).count("100.0"), 1);
    // At 120 the 100 bar fits, so no cut remains. Its value still appears exactly once, now as an
    // ordinary bar value.
    chart.setAxisMaximum(120.0, 12.0);
    EXPECT_TRUE(chart.cutBars().isEmpty());
    EXPECT_EQ(shownValueTexts(chart).count("100.0"), 1);
}

TEST(ChartWidget, PaintsAChartThatWasNeverShown) {
    HarmonicChart chart("Report chart");
    chart.setAxisMaximum(100, 10);
    chart.setBars(bars({{5, 80.0f}, {7, 50.0f}, {11, 30.0f}}));

    QImage page(1800, 1000, QImage::Format_RGB32);
    // Filled white so that uninitialised pixels cannot be taken for red.
    page.fill(Qt::white);
    QPainter painter(&page);
    chart.paint(painter, QRectF(0, 0, 1800, 1000));
    painter.end();
    // Low in the plot every bar is crossed once.
    EXPECT_EQ(redRunCentres(page, 800).size(), 3u);
}

TEST(ChartWidget, PaintingElsewhereLeavesTheChartOnScreenAsItWas) {
    HarmonicChart chart("Screen chart");
    chart.resize(500, 300);
    chart.show();
    chart.setBars(bars({{5, 80.0f}}));
    // Waiting for exposure and processing events lets the screen layout finish before its plot
    // area is recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QApplication::processEvents();
    const QRectF plot = chart.chart()->plotArea();

    QImage page(2400, 1000, QImage::Format_RGB32);
    QPainter painter(&page);
    // The page is far larger than the 500 × 300 widget, so painting lays the chart out at another
    // size. The checks then require the screen layout to come back exactly.
    chart.paint(painter, QRectF(0, 0, 2400, 1000));
    painter.end();
    EXPECT_EQ(chart.chart()->plotArea(), plot);
    // After painting, the chart's size must match the view's viewport again.
    EXPECT_EQ(chart.chart()->size(), chart.findChild<QChartView*>()->viewport()->size());
}

} // namespace
} // namespace quellix
