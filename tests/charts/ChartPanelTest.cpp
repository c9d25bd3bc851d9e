// A large chart with its "Show values:" list: the list switches the bar values and takes their
// decimals from the resolution option of the chart's PCC at the moment of the choice.
#include "charts/ChartPanel.h"
#include "charts/HarmonicChart.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

namespace quellix {
namespace {

// pcc picks which of the two resolution options applies; the other option is set to a different
// value to show it is ignored.
struct ResolutionCase {
    const char* name;
    Pcc pcc;
    int pcc1Resolution;
    int pcc2Resolution;
    const char* shown; // value of a 37.2 % bar
};

class ChartPanelResolution : public ::testing::TestWithParam<ResolutionCase> {};

ChartPanelSetup currentSetup(Pcc pcc) {
    return {"CHART", "Title", "Values", "Note", ChartQuantity::Current, pcc, 1};
}

TEST_P(ChartPanelResolution, ShowValuesUsesTheResolutionOfItsPcc) {
    const ResolutionCase& c = GetParam();
    ChartOptions options;
    options.pcc1Resolution = c.pcc1Resolution;
    options.pcc2Resolution = c.pcc2Resolution;
    ChartPanel panel(currentSetup(c.pcc), options, NumberFormat{});
    std::array<float, 50> bars{};
    // Bar index 4 is read back with valueText(5): the value texts count from 1 while the array
    // counts from 0.
    bars[4] = 37.2f;
    panel.chart()->setBars(bars);

    // Entry 1 is the quantity entry ("%Irms" for a current chart); choosing it turns the values
    // on.
    panel.valuesList()->setCurrentIndex(1);
    EXPECT_TRUE(panel.chart()->valuesVisible());
    EXPECT_EQ(panel.chart()->valueText(5).toStdString(), c.shown);
}

// Resolutions 1, 2 and 3 give that many decimals, so 37.2 reads "37.2", "37.20" and "37.200"; 7 is
// not one of them and falls back to whole numbers, "37".
INSTANTIATE_TEST_SUITE_P(ChartPanel, ChartPanelResolution,
                         ::testing::Values(ResolutionCase{"Pcc1TwoDecimals", PCC1, 2, 0, "37.20"},
                                           ResolutionCase{"Pcc2IgnoresPcc1Option", PCC2, 2, 0, "37"},
                                           ResolutionCase{"Pcc2OneDecimal", PCC2, 3, 1, "37.2"},
                                           ResolutionCase{"ThreeDecimals", PCC1, 3, 0, "37.200"},
                                           ResolutionCase{"UnknownResolutionIsNone", PCC1, 7, 2, "37"}),
                         [](const ::testing::TestParamInfo<ResolutionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ChartPanel, OptionChangeTakesEffectAtTheNextChoice) {
    ChartOptions options;
    options.pcc1Resolution = 2;
    ChartPanel panel(currentSetup(PCC1), options, NumberFormat{});
    std::array<float, 50> bars{};
    bars[4] = 37.2f;
    panel.chart()->setBars(bars);
    QComboBox* list = panel.valuesList();

    list->setCurrentIndex(1);
    // The options are changed after the choice; the shown text keeps its decimals until an entry
    // is chosen again.
    options.pcc1Resolution = 0; // the Program Setup changes the option
    EXPECT_EQ(panel.chart()->valueText(5), "37.20");
    // setCurrentIndex to the index already chosen would emit nothing, so the user's choice is
    // simulated by emitting activated.
    emit list->activated(1); // choosing "%Irms" again
    EXPECT_EQ(panel.chart()->valueText(5), "37");

    list->setCurrentIndex(0); // "None"
    EXPECT_FALSE(panel.chart()->valuesVisible());
}

TEST(ChartPanel, SmallVoltageBarsShowEnoughDigitsToTellThemApart) {
    ChartOptions options; // resolution "None": whole numbers would read 0 or 1
    ChartPanel panel({"CHART", "Title", "Values", "Note", ChartQuantity::Voltage, PCC2, 0}, options,
                     NumberFormat{});
    std::array<float, 50> bars{};
    bars[0] = 100.0f;
    bars[4] = 0.84f;
    bars[6] = 0.37f;
    panel.chart()->setBars(bars);
    panel.valuesList()->setCurrentIndex(1);
    // With resolution "None", small voltage bars still get two decimals, 0.84 and 0.37, rather
    // than reading 1 and 0.
    EXPECT_EQ(panel.chart()->valueText(5), "0.84");
    EXPECT_EQ(panel.chart()->valueText(7), "0.37");
}

TEST(ChartPanel, ListEntriesAndNoteFollowTheQuantity) {
    ChartOptions options;
    for (const auto& [quantity, entry] :
         {std::pair{ChartQuantity::Current, "%Irms"}, std::pair{ChartQuantity::Voltage, "%Vrms"}}) {
        ChartPanel panel({"CHART", "Title", "Values", "Note", quantity, PCC2, 0}, options, NumberFormat{});
        QComboBox* list = panel.valuesList();
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), "None");
        EXPECT_EQ(list->itemText(1), entry);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_FALSE(panel.chart()->valuesVisible());
        EXPECT_EQ(list->toolTip(), "Select to show values in the graph");
        // The note is the same for current and voltage charts.
        EXPECT_EQ(panel.noteLabel()->text(), "Note: Fundamental (base frequency) is always 100%.");
    }
}

} // namespace
} // namespace quellix
