// Filling the harmonic charts from the estimates: which array, which scale, which titles and the
// fundamental labels of the graph panel.
#include "charts/HarmonicGraphs.h"
#include "charts/GraphPanel.h"
#include "charts/HarmonicChart.h"
#include "charts/SystemGraphsTab.h"
#include "tests/support/EstimateFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <optional>

namespace quellix {
namespace {

using testing::EstimateFixture;

// ---------------------------------------------------------------------------------------------
// Project totals on the graph panel, from a hand-made total spectrum.

struct GraphFillTotals : ::testing::Test {
    // Orders 1, 5 and 7 at index 0, 4 and 6.
    GraphFillTotals() {
        // Both points get the same percent spectra. Percent-mode charts therefore show the same
        // fifth order at PCC1 and PCC2.
        for (const Pcc pcc : {PCC1, PCC2}) {
            PccFigures& totals = estimate.totals[pcc];
            totals.harmonicPercent[0] = 100.0f;
            totals.harmonicPercent[4] = 37.2f;
            totals.harmonicPercent[6] = 12.0f;
            totals.harmonicVoltPercent[0] = 100.0f;
            totals.harmonicVoltPercent[4] = 3.1f;
            totals.harmonicVoltPercent[6] = 1.5f;
        }
        // Amps and volts differ between the points, so real mode shows which point's array each
        // chart read, for example 1.31 A at PCC1 against 37.73 A at PCC2 for the fifth order.
        estimate.totals[PCC1].harmonicAmpsByOrder[0] = 3.528f;
        estimate.totals[PCC1].harmonicAmpsByOrder[4] = 1.31f;
        estimate.totals[PCC2].harmonicAmpsByOrder[0] = 101.43f;
        estimate.totals[PCC2].harmonicAmpsByOrder[4] = 37.73f;
        estimate.totals[PCC1].harmonicVolts[0] = 7967.43f;
        estimate.totals[PCC1].harmonicVolts[4] = 0.9f;
        estimate.totals[PCC2].harmonicVolts[0] = 277.13f;
        estimate.totals[PCC2].harmonicVolts[4] = 8.6f;
        // a system of the estimate; the total graphs must not read it
        SystemEstimate other;
        other.pcc[PCC2].harmonicPercent[0] = 100.0f;
        other.pcc[PCC2].harmonicPercent[4] = 90.0f;
        // Its fifth order of 90 % would show on a total chart if that chart read the system
        // instead of the totals.
        estimate.systems.push_back(other);
    }

    void fill(const NumberFormat& format = NumberFormat{}) {
        // The four strings reach the current labels: "3.5" and "A" give "Fundamental (100%): 3.5
        // A" on PCC1, and "101.4" and "A" give the PCC2 one. The voltage labels are not passed
        // here and are expected to read 7,967 V. and 277 V.
        FillTotalGraphs(panel.charts(), estimate, options, {"3.5", "A", "101.4", "A"}, format);
    }
    HarmonicChart* chart(ChartSheet sheet) { return panel.panel(sheet)->chart(); }
    QString label(ChartSheet sheet) { return panel.panel(sheet)->noteLabel()->text(); }

    ProjectEstimate estimate; // its supply: 13 800 V and 480 V secondaries
    ChartOptions options;
    testing::ScriptedPrinterDialogs printers;
    // Declared after options and printers, so both are constructed before the panel that is given
    // them.
    GraphPanel panel{options, NumberFormat{}, printers};
};

struct TotalScaleCase {
    bool includeFundamental; // option L4
    double currentMaximum;
    double voltageMaximum;
};

TEST_F(GraphFillTotals, AxisMaximumAndStepFollowTheLargestPlottedOrder) {
    // With L4 off, the largest plotted current is the fifth order at 37.2, and the test expects an
    // axis of 40 with step 4. The voltage fifth of 3.1 expects 4 with step 0.4. With L4 on, the
    // fundamental of 100 sets every axis to 100.
    for (const TotalScaleCase& c : {TotalScaleCase{false, 40, 4}, TotalScaleCase{true, 100, 100}}) {
        SCOPED_TRACE(c.includeFundamental ? "L4 on" : "L4 off");
        // The same panel is filled again on each pass, so the second pass also checks that the
        // scale is replaced.
        options.scaleIncludesFundamental = c.includeFundamental;
        fill();
        for (const ChartSheet sheet :
             {Pcc1CurrentSheet, Pcc2CurrentSheet, Pcc1VoltageSheet, Pcc2VoltageSheet}) {
            const bool current = sheet == Pcc1CurrentSheet || sheet == Pcc2CurrentSheet;
            const double maximum = current ? c.currentMaximum : c.voltageMaximum;
            HarmonicChart* graph = chart(sheet);
            EXPECT_FALSE(graph->automaticMaximum());
            EXPECT_DOUBLE_EQ(graph->axisMaximum(), maximum) << graph->objectName().toStdString();
            ASSERT_TRUE(graph->axisStep().has_value());
            EXPECT_DOUBLE_EQ(*graph->axisStep(), maximum / 10);
            EXPECT_EQ(graph->barCount(), 50);
            EXPECT_FLOAT_EQ(graph->barValue(1), 100.0f); // above a 40 axis when L4 is off
            EXPECT_FLOAT_EQ(graph->barValue(5), current ? 37.2f : 3.1f);
        }
    }
}

struct TotalModeCase {
    const char* name;
    bool realMode; // option L3
    NumberFormat format;
    std::array<const char*, 4> titles; // PCC1 I, PCC1 V, PCC2 I, PCC2 V
    std::array<const char*, 4> labels;
    std::array<float, 4> fifthOrder;
};

TEST_F(GraphFillTotals, TitlesLabelsAndDataFollowTheMode) {
    // Percent mode plots the percent arrays, which are identical at both points. Real mode plots
    // the amps and volts arrays, giving 1.31, 0.9, 37.73 and 8.6 at the fifth order and empty
    // fundamental labels. The comma case changes only the grouped 7,967 to 7.967.
    const TotalModeCase cases[] = {
        {"percent",
         false,
         NumberFormat{},
         {"% (Irms)", "% (Vrms)", "% (Irms)", "% (Vrms)"},
         {"Fundamental (100%): 3.5 A", "Fundamental (100%): 7,967 V.", "Fundamental (100%): 101.4 A",
          "Fundamental (100%): 277 V."},
         {37.2f, 3.1f, 37.2f, 3.1f}},
        {"percent, comma decimal point",
         false,
         NumberFormat::fromSeparators(",", "."),
         {"% (Irms)", "% (Vrms)", "% (Irms)", "% (Vrms)"},
         {"Fundamental (100%): 3.5 A", "Fundamental (100%): 7.967 V.", "Fundamental (100%): 101.4 A",
          "Fundamental (100%): 277 V."},
         {37.2f, 3.1f, 37.2f, 3.1f}},
        {"real",
         true,
         NumberFormat{},
         {"Amps (rms)", "Volt (rms)", "Amps (rms)", "Volts (rms)"},
         {"", "", "", ""},
         {1.31f, 0.9f, 37.73f, 8.6f}},
    };
    const ChartSheet sheets[] = {Pcc1CurrentSheet, Pcc1VoltageSheet, Pcc2CurrentSheet, Pcc2VoltageSheet};
    for (const TotalModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        options.inAmpsAndVolts = c.realMode;
        fill(c.format);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(chart(sheets[i])->leftAxisTitle(), c.titles[i]);
            EXPECT_EQ(label(sheets[i]), c.labels[i]);
            EXPECT_FLOAT_EQ(chart(sheets[i])->barValue(5), c.fifthOrder[i]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// One system on the overview and in the editor, from its estimate.

struct GraphFillSystem : EstimateFixture, ::testing::Test {
    GraphFillSystem() {
        // The two editor charts are created outside the overview with the editor widget as their
        // parent. charts() adds them to the set filled by FillSystemGraphs.
        miniCurrent = CreateEditorChart(ChartQuantity::Current, format, &editor);
        miniVoltage = CreateEditorChart(ChartQuantity::Voltage, format, &editor);
    }
    SystemGraphCharts charts() {
        SystemGraphCharts all = overview.charts();
        all.miniCurrent = miniCurrent;
        all.miniVoltage = miniVoltage;
        return all;
    }
    // Estimates a 74.6 kW system at 95 % on the fixture's supply and draws it.
    void estimateAndDraw(int code, EditorChartState state = {}) {
        // A failed completion stops the helper before it draws, since a fatal assertion in a
        // helper returns only from that helper.
        const int index = addSystem(code, 74.6, 0.95);
        system = estimateSystem(index);
        ASSERT_TRUE(system.completed);
        FillSystemGraphs(charts(), &system, options, state);
    }
    HarmonicChart* chart(const char* name) {
        // The two editor charts are found by the names used in the cases. Any other name is looked
        // up among the overview's children, which gives nullptr when absent.
        if (QString(name) == "ITHD_CHART_MINI")
            return miniCurrent;
        if (QString(name) == "VTHD_CHART_MINI")
            return miniVoltage;
        return overview.findChild<HarmonicChart*>(name);
    }

    SystemEstimate system;
    ChartOptions options;
    SystemGraphsTab overview{options, NumberFormat{}};
    QWidget editor;
    HarmonicChart* miniCurrent = nullptr;
    HarmonicChart* miniVoltage = nullptr;
};

struct SystemScaleCase {
    bool realMode;           // L3
    bool includeFundamental; // L4
    const char* chart;
    double maximum;
    std::optional<double> step;
    const char* title;
};

// Code 5 (slot 4): I1 = 101.43 A at PCC2 and 3.528 A at PCC1, 5th harmonic 23.06 % (23.39 A at
// PCC2, 0.81 A at PCC1), the largest harmonic order.
TEST_F(GraphFillSystem, ScaleAndTitlesFollowTheOptions) {
    // The overview charts get no step, while the editor chart's step is a tenth of its maximum,
    // for example 30 gives 3. Real mode takes each point's own amps: 23.39 A gives 30 and 0.81 A
    // gives 0.9, and with L4, 101.43 A gives 200 and 3.528 A gives 4. The editor titles are
    // shorter, such as "A(rms)".
    const SystemScaleCase cases[] = {
        {false, false, "PCC2_MAIN_ITHD_CHART", 30, std::nullopt, "% (Irms)"},
        {false, false, "PCC1_MAIN_ITHD_CHART", 30, std::nullopt, "% (Irms)"},
        {false, false, "ITHD_CHART_MINI", 30, 3, "% (Irms)"},
        {false, true, "PCC2_MAIN_ITHD_CHART", 100, std::nullopt, "% (Irms)"},
        {false, true, "ITHD_CHART_MINI", 100, 10, "% (Irms)"},
        {true, false, "PCC2_MAIN_ITHD_CHART", 30, std::nullopt, "Amps (rms)"},
        {true, false, "PCC1_MAIN_ITHD_CHART", 0.9, std::nullopt, "Amps (rms)"},
        {true, false, "ITHD_CHART_MINI", 30, 3, "A(rms)"},
        {true, true, "PCC2_MAIN_ITHD_CHART", 200, std::nullopt, "Amps (rms)"},
        {true, true, "PCC1_MAIN_ITHD_CHART", 4, std::nullopt, "Amps (rms)"},
        {true, true, "ITHD_CHART_MINI", 200, 20, "A(rms)"},
        // voltage in real mode: order 1 is the phase voltage, 480 / √3 = 277 V
        {true, true, "PCC2_MAIN_VTHD_CHART", 300, std::nullopt, "Volt (rms)"},
        {true, true, "VTHD_CHART_MINI", 300, 30, "V (rms)"},
        {false, false, "PCC1_MAIN_VTHD_CHART", -1, std::nullopt, "% (Vrms)"},
        {false, false, "VTHD_CHART_MINI", -1, std::nullopt, "% (Vrms)"},
    };
    const int index = addSystem(5, 74.6, 0.95);
    system = estimateSystem(index);
    ASSERT_TRUE(system.completed);
    for (const SystemScaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.chart) + (c.realMode ? " real" : " percent") +
                     (c.includeFundamental ? " L4" : ""));
        options.inAmpsAndVolts = c.realMode;
        options.scaleIncludesFundamental = c.includeFundamental;
        // Every case refills all the charts with that case's options and then checks one of them.
        FillSystemGraphs(charts(), &system, options, {});
        HarmonicChart* graph = chart(c.chart);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->leftAxisTitle(), c.title);
        EXPECT_EQ(graph->barCount(), 50);
        if (c.maximum < 0)
            continue; // title only
        EXPECT_FALSE(graph->automaticMaximum());
        EXPECT_DOUBLE_EQ(graph->axisMaximum(), c.maximum);
        if (c.step) {
            ASSERT_TRUE(graph->axisStep().has_value());
            // The tolerance absorbs floating error in a step derived from the maximum.
            EXPECT_NEAR(*graph->axisStep(), *c.step, 1e-12);
        } else {
            EXPECT_FALSE(graph->axisStep().has_value());
        }
    }
}

// Each chart reads its own point and quantity of the estimate: every array is marked with its own
// 5th-order value.
TEST_F(GraphFillSystem, BarsComeFromThePointAndQuantityOfTheChart) {
    SystemEstimate marked;
    // Code 9 still draws bars, unlike codes 14 and -1 in the test further on.
    marked.system.configurationCode = 9;
    for (const Pcc pcc : {PCC1, PCC2}) {
        PccFigures& f = marked.pcc[pcc];
        // The value is the base plus 1 for percent current, 2 for percent voltage, 3 for amps and
        // 4 for volts, so a fifth-order value of 23 can only come from the PCC2 amps.
        const float base = pcc == PCC1 ? 10.0f : 20.0f;
        f.harmonicPercent[4] = base + 1;
        f.harmonicVoltPercent[4] = base + 2;
        f.harmonicAmpsByOrder[4] = base + 3;
        f.harmonicVolts[4] = base + 4;
    }
    struct MarkCase {
        bool realMode;
        const char* chart;
        float fifth;
    };
    // The editor charts read PCC2 in both modes, matching the PCC2 overview charts.
    const MarkCase cases[] = {
        {false, "PCC1_MAIN_ITHD_CHART", 11}, {false, "PCC1_MAIN_VTHD_CHART", 12},
        {false, "PCC2_MAIN_ITHD_CHART", 21}, {false, "PCC2_MAIN_VTHD_CHART", 22},
        {false, "ITHD_CHART_MINI", 21},      {false, "VTHD_CHART_MINI", 22},
        {true, "PCC1_MAIN_ITHD_CHART", 13},  {true, "PCC1_MAIN_VTHD_CHART", 14},
        {true, "PCC2_MAIN_ITHD_CHART", 23},  {true, "PCC2_MAIN_VTHD_CHART", 24},
        {true, "ITHD_CHART_MINI", 23},       {true, "VTHD_CHART_MINI", 24},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(std::string(c.chart) + (c.realMode ? " real" : " percent"));
        options.inAmpsAndVolts = c.realMode;
        FillSystemGraphs(charts(), &marked, options, {});
        EXPECT_FLOAT_EQ(chart(c.chart)->barValue(5), c.fifth);
    }
}

TEST_F(GraphFillSystem, RedOrderCodeLeavesBothEditorChartsEmpty) {
    // The voltage box is off and the second flag is on. That flag empties both editor charts,
    // while the four overview charts still get all 50 bars.
    estimateAndDraw(1, {false, true});
    EXPECT_EQ(miniCurrent->barCount(), 0);
    EXPECT_EQ(miniVoltage->barCount(), 0);
    for (const char* name :
         {"PCC1_MAIN_ITHD_CHART", "PCC1_MAIN_VTHD_CHART", "PCC2_MAIN_ITHD_CHART", "PCC2_MAIN_VTHD_CHART"})
        EXPECT_EQ(chart(name)->barCount(), 50) << name;
}

TEST_F(GraphFillSystem, VoltageBoxChoosesTheEditorChart) {
    // True, false, true shows, hides and shows again the voltage chart on the same editor. Exactly
    // one of the two editor charts is hidden each time.
    for (const bool voltage : {true, false, true}) {
        estimateAndDraw(1, {voltage, false});
        EXPECT_EQ(miniVoltage->isHidden(), !voltage);
        EXPECT_EQ(miniCurrent->isHidden(), voltage);
    }
}

TEST_F(GraphFillSystem, CodeOutsideTheTableOrNoEstimateEmptiesEveryChart) {
    estimateAndDraw(1);
    options.inAmpsAndVolts = true;
    // Codes 14 and -1 are set on copies of a completed estimate. The final 1 passes no estimate at
    // all.
    for (const int code : {14, -1, 1}) {
        SCOPED_TRACE(code);
        // The copy keeps the completed figures, so only the configuration code differs from a
        // drawable estimate.
        SystemEstimate outside = system;
        outside.system.configurationCode = code;
        // code 1 stands for no estimate at all (a failed one in the report)
        FillSystemGraphs(charts(), code == 1 ? nullptr : &outside, options, {});
        for (const char* name : {"PCC1_MAIN_ITHD_CHART", "PCC1_MAIN_VTHD_CHART", "PCC2_MAIN_ITHD_CHART",
                                 "PCC2_MAIN_VTHD_CHART", "ITHD_CHART_MINI", "VTHD_CHART_MINI"})
            EXPECT_EQ(chart(name)->barCount(), 0) << name;
        // Even with every chart emptied, the left-axis title still follows real mode.
        EXPECT_EQ(chart("PCC2_MAIN_ITHD_CHART")->leftAxisTitle(), "Amps (rms)");
    }
}

TEST_F(GraphFillSystem, LinearLoadHasNoHarmonicsAndGetsTheAxis100) {
    // Code 0 is expected to give no harmonics, so no bar sets the scale. The editor charts fall
    // back to 100 with step 10, and the PCC2 current overview chart falls back to 100.
    estimateAndDraw(0);
    for (HarmonicChart* graph : {miniCurrent, miniVoltage}) {
        EXPECT_DOUBLE_EQ(graph->axisMaximum(), 100.0);
        EXPECT_EQ(graph->axisStep(), std::optional<double>(10.0));
    }
    EXPECT_DOUBLE_EQ(chart("PCC2_MAIN_ITHD_CHART")->axisMaximum(), 100.0);
}

} // namespace
} // namespace quellix
