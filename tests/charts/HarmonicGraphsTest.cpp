// Filling the harmonic charts from the results: which array, which scale, which titles and the
// fundamental labels of the graph panel.
#include "charts/HarmonicGraphs.h"
#include "charts/GraphPanel.h"
#include "charts/HarmonicChart.h"
#include "charts/SystemGraphsTab.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <optional>

namespace quellix {
namespace {

using testing::EngineFixture;

// ---------------------------------------------------------------------------------------------
// Project totals on the graph panel, from a hand-made total spectrum.

struct GraphFillTotals : ::testing::Test {
    GraphFillTotals() {
        for (const Pcc pcc : {PCC1, PCC2}) {
            OrderArray& percent = results.HarmonicPercent[pcc][TotalSlot];
            percent[1] = 100.0f;
            percent[5] = 37.2f;
            percent[7] = 12.0f;
            OrderArray& voltPercent = results.HarmonicVoltPercent[pcc][TotalSlot];
            voltPercent[1] = 100.0f;
            voltPercent[5] = 3.1f;
            voltPercent[7] = 1.5f;
        }
        results.HarmonicAmps[PCC1][TotalSlot][1] = 3.528f;
        results.HarmonicAmps[PCC1][TotalSlot][5] = 1.31f;
        results.HarmonicAmps[PCC2][TotalSlot][1] = 101.43f;
        results.HarmonicAmps[PCC2][TotalSlot][5] = 37.73f;
        results.HarmonicVolts[PCC1][TotalSlot][1] = 7967.43f;
        results.HarmonicVolts[PCC1][TotalSlot][5] = 0.9f;
        results.HarmonicVolts[PCC2][TotalSlot][1] = 277.13f;
        results.HarmonicVolts[PCC2][TotalSlot][5] = 8.6f;
        // other slots hold another system; the total graphs must not read them
        results.HarmonicPercent[PCC2][1][5] = 90.0f;
        results.HarmonicPercent[PCC2][1][1] = 100.0f;
    }

    void fill(const NumberFormat& format = NumberFormat{}) {
        FillTotalGraphs(panel.charts(), results, options, supply, {"3.5", "A", "101.4", "A"}, format);
    }
    HarmonicChart* chart(ChartSheet sheet) { return panel.panel(sheet)->chart(); }
    QString label(ChartSheet sheet) { return panel.panel(sheet)->noteLabel()->text(); }

    Results results;
    ChartOptions options;
    SupplyInputs supply; // 13 800 V and 480 V secondaries
    testing::ScriptedPrinterDialogs printers;
    GraphPanel panel{options, NumberFormat{}, printers};
};

struct TotalScaleCase {
    bool includeFundamental; // option L4
    double currentMaximum;
    double voltageMaximum;
};

TEST_F(GraphFillTotals, AxisMaximumAndStepFollowTheLargestPlottedOrder) {
    for (const TotalScaleCase& c : {TotalScaleCase{false, 40, 4}, TotalScaleCase{true, 100, 100}}) {
        SCOPED_TRACE(c.includeFundamental ? "L4 on" : "L4 off");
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
// One system on the overview and in the editor, from the engine.

struct GraphFillSystem : EngineFixture, ::testing::Test {
    GraphFillSystem() {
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
        const int index = addSystem(code, 74.6, 0.95);
        ASSERT_TRUE(engine->estimateSystem(index));
        FillSystemGraphs(charts(), results, code, options, state);
    }
    HarmonicChart* chart(const char* name) {
        if (QString(name) == "ITHD_CHART_MINI")
            return miniCurrent;
        if (QString(name) == "VTHD_CHART_MINI")
            return miniVoltage;
        return overview.findChild<HarmonicChart*>(name);
    }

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
    ASSERT_TRUE(engine->estimateSystem(index));
    for (const SystemScaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.chart) + (c.realMode ? " real" : " percent") +
                     (c.includeFundamental ? " L4" : ""));
        options.inAmpsAndVolts = c.realMode;
        options.scaleIncludesFundamental = c.includeFundamental;
        FillSystemGraphs(charts(), results, 5, options, {});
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
            EXPECT_NEAR(*graph->axisStep(), *c.step, 1e-12);
        } else {
            EXPECT_FALSE(graph->axisStep().has_value());
        }
    }
}

TEST_F(GraphFillSystem, BarsComeFromTheSlotOfTheConfigurationCode) {
    struct SlotCase {
        int code;
        int slot;
    };
    for (const SlotCase& c : {SlotCase{3, 2}, SlotCase{9, 7}, SlotCase{8, 8}, SlotCase{13, 13}}) {
        SCOPED_TRACE(c.code);
        Results marked;
        for (int slot = 0; slot < kSystemSlots; ++slot)
            for (const Pcc pcc : {PCC1, PCC2})
                marked.HarmonicPercent[pcc][slot][5] = static_cast<float>(slot + 10 * pcc);
        FillSystemGraphs(charts(), marked, c.code, options, {});
        EXPECT_FLOAT_EQ(chart("PCC1_MAIN_ITHD_CHART")->barValue(5), static_cast<float>(c.slot));
        EXPECT_FLOAT_EQ(chart("PCC2_MAIN_ITHD_CHART")->barValue(5), static_cast<float>(c.slot + 10));
        EXPECT_FLOAT_EQ(chart("ITHD_CHART_MINI")->barValue(5), static_cast<float>(c.slot + 10));
    }
}

TEST_F(GraphFillSystem, RedOrderCodeLeavesBothEditorChartsEmpty) {
    estimateAndDraw(1, {false, true});
    EXPECT_EQ(miniCurrent->barCount(), 0);
    EXPECT_EQ(miniVoltage->barCount(), 0);
    for (const char* name :
         {"PCC1_MAIN_ITHD_CHART", "PCC1_MAIN_VTHD_CHART", "PCC2_MAIN_ITHD_CHART", "PCC2_MAIN_VTHD_CHART"})
        EXPECT_EQ(chart(name)->barCount(), 50) << name;
}

TEST_F(GraphFillSystem, VoltageBoxChoosesTheEditorChart) {
    for (const bool voltage : {true, false, true}) {
        estimateAndDraw(1, {voltage, false});
        EXPECT_EQ(miniVoltage->isHidden(), !voltage);
        EXPECT_EQ(miniCurrent->isHidden(), voltage);
    }
}

TEST_F(GraphFillSystem, CodeOutsideTheTableEmptiesEveryChart) {
    estimateAndDraw(1);
    options.inAmpsAndVolts = true;
    for (const int code : {14, -1}) {
        FillSystemGraphs(charts(), results, code, options, {});
        for (const char* name : {"PCC1_MAIN_ITHD_CHART", "PCC1_MAIN_VTHD_CHART", "PCC2_MAIN_ITHD_CHART",
                                 "PCC2_MAIN_VTHD_CHART", "ITHD_CHART_MINI", "VTHD_CHART_MINI"})
            EXPECT_EQ(chart(name)->barCount(), 0) << name;
        EXPECT_EQ(chart("PCC2_MAIN_ITHD_CHART")->leftAxisTitle(), "Amps (rms)");
    }
}

TEST_F(GraphFillSystem, LinearLoadHasNoHarmonicsAndGetsTheAxis100) {
    estimateAndDraw(0);
    for (HarmonicChart* graph : {miniCurrent, miniVoltage}) {
        EXPECT_DOUBLE_EQ(graph->axisMaximum(), 100.0);
        EXPECT_EQ(graph->axisStep(), std::optional<double>(10.0));
    }
    EXPECT_DOUBLE_EQ(chart("PCC2_MAIN_ITHD_CHART")->axisMaximum(), 100.0);
}

} // namespace
} // namespace quellix
