#include "present/CatalogSearch.h"

#include "core/DriveCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace quellix;

namespace {

const NumberFormat kDotComma = NumberFormat::fromSeparators(".", ",");
const NumberFormat kCommaDot = NumberFormat::fromSeparators(",", ".");

// 1-based catalog row of a model, 0 when the catalog has none.
int RowOf(int series, int voltage, double hp) {
    const auto rows = DriveCatalogRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].series == series && rows[i].voltage == voltage && rows[i].motorHp == hp)
            return static_cast<int>(i) + 1;
    return 0;
}

CatalogSearchInputs Inputs(int series, std::string_view volts, std::string_view power, bool kw = false) {
    CatalogSearchInputs inputs;
    inputs.series = series;
    inputs.supplyVoltageText = volts;
    inputs.motorPowerText = power;
    inputs.powerUnitsKW = kw;
    inputs.dcLinkIndex = 0;
    inputs.acReactorIndex = 0;
    return inputs;
}

// The editor's controls as far as the searches touch them; Apply plays a result onto them the way the
// editor does, so a sequence of searches can be followed.
struct EditorControls {
    std::string motorPower;
    std::string dcSecondItem = "3%";
    bool dcEnabled = true;
    int dcIndex = 0;
    std::string acSecondItem = "3%";
    bool acEnabled = true;
    int acIndex = 0;
    EditorConfiguration configuration = EditorConfiguration::SixPulse;

    void Apply(const CatalogSearchResult& r) {
        if (r.motorPowerText)
            motorPower = *r.motorPowerText;
        if (r.dcLink.secondItemText)
            dcSecondItem = std::string(*r.dcLink.secondItemText);
        if (r.dcLink.enabled)
            dcEnabled = *r.dcLink.enabled;
        dcIndex = r.dcLink.selectedIndex;
        if (r.acReactor.secondItemText)
            acSecondItem = std::string(*r.acReactor.secondItemText);
        if (r.acReactor.enabled)
            acEnabled = *r.acReactor.enabled;
        acIndex = r.acReactor.selectedIndex;
        configuration = r.configuration;
    }
    CatalogSearchInputs Search(int series, std::string_view volts, std::string_view power) const {
        CatalogSearchInputs inputs = Inputs(series, volts, power);
        inputs.dcLinkIndex = dcIndex;
        inputs.acReactorIndex = acIndex;
        inputs.configuration = configuration;
        return inputs;
    }
};

TEST(CatalogSearch, InteractiveChoosesModelAndSnapsMotorPower) {
    struct Case {
        const char* name;
        int series;
        const char* volts;
        const char* power;
        bool kw;
        const NumberFormat* format;
        int expectedRow;
        const char* catalog;
        const char* powerText;
    };
    const Case cases[] = {
        // 460 V and 480 V groups are both candidates at 480 V; the first candidate is 460 V, 1 HP.
        {"below the smallest model", 1, "480", "0.8", false, &kDotComma, RowOf(1, 460, 1), "AL4-00010",
         "1.0"},
        {"below the smallest model, comma format", 1, "480", "0,8", false, &kCommaDot, RowOf(1, 460, 1),
         "AL4-00010", "1,0"},
        {"above the largest model: last candidate", 2, "460", "1200", false, &kDotComma, RowOf(2, 480, 1000),
         "BR4-10000", "1,000.0"},
        {"above the largest model, comma format", 2, "460", "1.200", false, &kCommaDot, RowOf(2, 480, 1000),
         "BR4-10000", "1.000,0"},
        {"exact rating", 1, "460", "40", false, &kDotComma, RowOf(1, 460, 40), "AL4-00400", "40.0"},
        {"between ratings: the next larger", 1, "460", "37", false, &kDotComma, RowOf(1, 460, 40),
         "AL4-00400", "40.0"},
        {"just above a rating, comma format", 1, "460", "40,5", false, &kCommaDot, RowOf(1, 460, 50),
         "AL4-00500", "50,0"},
        {"Birch 575 V", 2, "575", "100", false, &kDotComma, RowOf(2, 575, 100), "BR5-01000", "100.0"},
        {"600 V lies in the 575 V window", 2, "600", "5", false, &kDotComma, RowOf(2, 575, 5), "BR5-00050",
         "5.0"},
        {"supply voltage rounded half up", 3, "229.5", "10", false, &kDotComma, RowOf(3, 230, 10),
         "CD2-00100", "10.0"},
        // kW units compare against the catalog's kW column: 37 kW is the 50 HP model, while 37 HP would
        // be the 40 HP model.
        {"kW column, exact", 1, "400", "37", true, &kDotComma, RowOf(1, 400, 50), "AL4-00500", "37.0"},
        {"kW column, between ratings", 1, "400", "31", true, &kDotComma, RowOf(1, 400, 50), "AL4-00500",
         "37.0"},
        {"HP column for the same number", 1, "400", "37", false, &kDotComma, RowOf(1, 400, 40), "AL4-00400",
         "40.0"},
        {"kW below the smallest Cedar model", 3, "230", "0,3", true, &kCommaDot, RowOf(3, 230, 0.5),
         "CD2-00005", "0,4"},
        {"kW just above the smallest Cedar model", 3, "230", "0.5", true, &kDotComma, RowOf(3, 230, 1),
         "CD2-00010", "0.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.expectedRow, 0);
        const CatalogSearchResult r = SearchCatalog(Inputs(c.series, c.volts, c.power, c.kw), *c.format);
        EXPECT_EQ(r.chosenRow, c.expectedRow);
        EXPECT_EQ(r.motorPowerText, c.powerText);
        EXPECT_EQ(r.orderCodeText, c.catalog);
        EXPECT_EQ(r.catalogNumberText, c.catalog);
        EXPECT_EQ(r.orderCodeVisible, true);
        EXPECT_EQ(r.orderCodeColour, OrderCodeColour::Black);
        EXPECT_EQ(r.systemButtonsEnabled, true);
        EXPECT_FALSE(r.configurationChoicesEnabled.has_value());
    }
}

TEST(CatalogSearch, NoModelForVoltage) {
    CatalogSearchInputs inputs = Inputs(SeriesAlder, "575", "10");
    inputs.configuration = EditorConfiguration::PassiveFilter;
    inputs.dcLinkIndex = 1;
    inputs.acReactorIndex = 2;
    const CatalogSearchResult r = SearchCatalog(inputs, kDotComma);

    EXPECT_EQ(r.chosenRow, 0);
    EXPECT_EQ(r.orderCodeVisible, true);
    EXPECT_EQ(r.orderCodeText, "No models found for specified input voltage.");
    EXPECT_EQ(r.orderCodeColour, OrderCodeColour::Red);
    EXPECT_EQ(r.systemButtonsEnabled, false);
    EXPECT_EQ(r.configurationChoicesEnabled, false);
    EXPECT_EQ(r.eighteenPulseEnabled, false);
    EXPECT_EQ(r.dcLink.enabled, false);
    EXPECT_EQ(r.dcLink.selectedIndex, 0);
    EXPECT_EQ(r.acReactor.enabled, false);
    EXPECT_EQ(r.acReactor.selectedIndex, 0);
    // Left as they are: the motor power, the catalog number, the items and the checked configuration.
    EXPECT_FALSE(r.motorPowerText.has_value());
    EXPECT_FALSE(r.catalogNumberText.has_value());
    EXPECT_FALSE(r.dcLink.secondItemText.has_value());
    EXPECT_EQ(r.configuration, EditorConfiguration::PassiveFilter);

    // The same series at a coverable voltage clears the state.
    inputs.supplyVoltageText = "480";
    const CatalogSearchResult ok = SearchCatalog(inputs, kDotComma);
    EXPECT_EQ(ok.systemButtonsEnabled, true);
    EXPECT_EQ(ok.orderCodeColour, OrderCodeColour::Black);
    EXPECT_EQ(ok.orderCodeText, "AL4-00100");
}

TEST(CatalogSearch, LinearLoadHidesOrderCode) {
    CatalogSearchInputs inputs = Inputs(SeriesLinearLoad, "480", "10");
    inputs.dcLinkIndex = 1;
    inputs.acReactorIndex = 2;
    for (const bool restoring : {false, true}) {
        SCOPED_TRACE(restoring ? "restoring" : "interactive");
        const CatalogSearchResult r =
            restoring ? RestoreCatalogSelection(inputs, kDotComma) : SearchCatalog(inputs, kDotComma);
        EXPECT_EQ(r.chosenRow, 0);
        EXPECT_EQ(r.orderCodeVisible, false);
        EXPECT_EQ(r.orderCodeText, "");
        EXPECT_EQ(r.catalogNumberText, "");
        EXPECT_FALSE(r.motorPowerText.has_value());
        EXPECT_FALSE(r.eighteenPulseEnabled.has_value());
        EXPECT_FALSE(r.dcLink.enabled.has_value());
        EXPECT_EQ(r.dcLink.selectedIndex, 1);
        EXPECT_EQ(r.acReactor.selectedIndex, 2);
        // Only the interactive search resets the buttons and the colour.
        EXPECT_EQ(r.systemButtonsEnabled.has_value(), !restoring);
        EXPECT_EQ(r.orderCodeColour.has_value(), !restoring);
    }
}

TEST(CatalogSearch, BuiltInDcLinkChokeFollowsTheModel) {
    EditorControls editor;
    editor.dcIndex = 0;
    editor.acIndex = 2;

    // Birch: choke built in, the choice shows "Incl." and cannot be changed.
    editor.Apply(SearchCatalog(editor.Search(SeriesBirch, "460", "50"), kDotComma));
    EXPECT_EQ(editor.dcSecondItem, "Incl.");
    EXPECT_FALSE(editor.dcEnabled);
    EXPECT_EQ(editor.dcIndex, 1);
    EXPECT_EQ(editor.acSecondItem, "3%"); // no model has an AC reactor
    EXPECT_TRUE(editor.acEnabled);
    EXPECT_EQ(editor.acIndex, 2);

    // Alder 50 HP at 460 V has none: "3%" again, enabled, the selection stays.
    editor.Apply(SearchCatalog(editor.Search(SeriesAlder, "460", "50"), kDotComma));
    EXPECT_EQ(editor.dcSecondItem, "3%");
    EXPECT_TRUE(editor.dcEnabled);
    EXPECT_EQ(editor.dcIndex, 1);
    EXPECT_EQ(editor.acIndex, 2);

    // Alder 100 HP at 460 V has one again.
    editor.Apply(SearchCatalog(editor.Search(SeriesAlder, "460", "100"), kDotComma));
    EXPECT_EQ(editor.dcSecondItem, "Incl.");
    EXPECT_FALSE(editor.dcEnabled);

    // A choice with no selection gets its first item.
    CatalogSearchInputs none = Inputs(SeriesCedar, "230", "10");
    none.dcLinkIndex = -1;
    none.acReactorIndex = -1;
    const CatalogSearchResult r = SearchCatalog(none, kDotComma);
    EXPECT_EQ(r.dcLink.selectedIndex, 0);
    EXPECT_EQ(r.acReactor.selectedIndex, 0);
}

TEST(CatalogSearch, EighteenPulseOnlyWhereTheModelOffersIt) {
    struct Case {
        const char* name;
        int series;
        const char* volts;
        const char* power;
        EditorConfiguration selected;
        bool enabled;
        EditorConfiguration after;
    };
    using C = EditorConfiguration;
    const Case cases[] = {
        {"Birch 460 V 125 HP", 2, "460", "125", C::EighteenPulse, true, C::EighteenPulse},
        {"Birch 460 V 100 HP", 2, "460", "100", C::EighteenPulse, false, C::SixPulse},
        {"Birch 208 V 75 HP", 2, "208", "75", C::EighteenPulse, true, C::EighteenPulse},
        {"Birch 208 V 60 HP", 2, "208", "60", C::EighteenPulse, false, C::SixPulse},
        {"Birch 575 V 125 HP", 2, "575", "125", C::EighteenPulse, true, C::EighteenPulse},
        {"Alder never", 1, "480", "900", C::EighteenPulse, false, C::SixPulse},
        {"other configurations stay", 3, "480", "900", C::ActiveFilter, false, C::ActiveFilter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogSearchInputs inputs = Inputs(c.series, c.volts, c.power);
        inputs.configuration = c.selected;
        for (const bool restoring : {false, true}) {
            const CatalogSearchResult r =
                restoring ? RestoreCatalogSelection(inputs, kDotComma) : SearchCatalog(inputs, kDotComma);
            EXPECT_EQ(r.eighteenPulseEnabled, c.enabled) << restoring;
            EXPECT_EQ(r.configuration, c.after) << restoring;
        }
    }
}

TEST(CatalogSearch, RestoringUsesExactVoltageGroups) {
    struct Case {
        const char* name;
        int series;
        const char* volts;
        const char* power;
        int interactiveRow;
        int restoringRow;
    };
    const Case cases[] = {
        // Same model either way, but the interactive search's first candidate is the 460 V group.
        {"480 V below the smallest", 1, "480", "0.8", RowOf(1, 460, 1), RowOf(1, 480, 1)},
        {"480 V above the largest", 1, "460", "2000", RowOf(1, 480, 900), RowOf(1, 460, 900)},
        {"exact group, between ratings", 2, "480", "37", RowOf(2, 480, 40), RowOf(2, 480, 40)},
        // No exact group: the restoring search falls back to catalog row 1, whatever the series.
        {"600 V", 2, "600", "5", RowOf(2, 575, 5), 1},
        {"220 V", 2, "220", "37", RowOf(2, 230, 40), 1},
        {"Alder at 575 V", 1, "575", "10", 0, 1},
        {"Cedar at 575 V", 3, "575", "10", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogSearchInputs inputs = Inputs(c.series, c.volts, c.power);
        EXPECT_EQ(SearchCatalog(inputs, kDotComma).chosenRow, c.interactiveRow);
        const CatalogSearchResult r = RestoreCatalogSelection(inputs, kDotComma);
        EXPECT_EQ(r.chosenRow, c.restoringRow);
        const CatalogModel* row = CatalogRow(c.restoringRow);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(r.catalogNumberText, std::string(row->catalogNumber));
        EXPECT_EQ(r.orderCodeText, std::string(row->catalogNumber));
        EXPECT_EQ(r.orderCodeVisible, true);
        EXPECT_EQ(r.motorPowerText, FormatNumber(row->motorHp, 1, kDotComma));
        // Never the no-model state, and the buttons and colour are left alone.
        EXPECT_FALSE(r.orderCodeColour.has_value());
        EXPECT_FALSE(r.systemButtonsEnabled.has_value());
        EXPECT_FALSE(r.configurationChoicesEnabled.has_value());
    }
    EXPECT_EQ(RestoreCatalogSelection(Inputs(SeriesAlder, "575", "10"), kDotComma).motorPowerText, "1.0");
}

// The restoring search sets the reactor selections only when six-pulse is not checked; for a six-pulse
// system the stored configuration code sets them right afterwards.
TEST(CatalogSearch, RestoringReactorSelections) {
    struct Case {
        const char* name;
        int series;
        const char* power;
        EditorConfiguration configuration;
        int dcIn, acIn;
        int dcOut, acOut;
        const char* dcText;
        bool dcEnabled;
    };
    using C = EditorConfiguration;
    const Case cases[] = {
        {"built in, six-pulse: selection kept", 2, "50", C::SixPulse, 0, 2, 0, 2, "Incl.", false},
        {"built in, none selected, six-pulse", 2, "50", C::SixPulse, -1, -1, -1, -1, "Incl.", false},
        {"built in, passive filter: Incl. selected", 2, "50", C::PassiveFilter, 0, 2, 1, 0, "Incl.", false},
        {"built in, 18-pulse", 2, "125", C::EighteenPulse, 0, 1, 1, 0, "Incl.", false},
        {"not built in, six-pulse: selection kept", 1, "50", C::SixPulse, 1, 2, 1, 2, "3%", true},
        {"not built in, active filter: first item", 1, "50", C::ActiveFilter, 1, 2, 0, 0, "3%", true},
        // 18-pulse is not offered by the model, so six-pulse is checked and the selections stay.
        {"18-pulse moved to six-pulse", 2, "100", C::EighteenPulse, 0, 2, 0, 2, "Incl.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogSearchInputs inputs = Inputs(c.series, "460", c.power);
        inputs.configuration = c.configuration;
        inputs.dcLinkIndex = c.dcIn;
        inputs.acReactorIndex = c.acIn;
        const CatalogSearchResult r = RestoreCatalogSelection(inputs, kDotComma);
        EXPECT_EQ(r.dcLink.selectedIndex, c.dcOut);
        EXPECT_EQ(r.acReactor.selectedIndex, c.acOut);
        EXPECT_EQ(r.dcLink.secondItemText, c.dcText);
        EXPECT_EQ(r.dcLink.enabled, c.dcEnabled);
        EXPECT_EQ(r.acReactor.secondItemText, "3%");
        EXPECT_EQ(r.acReactor.enabled, true);

        // The interactive search always selects "Incl." for a built-in choke.
        const CatalogSearchResult interactive = SearchCatalog(inputs, kDotComma);
        EXPECT_EQ(interactive.dcLink.selectedIndex, c.series == SeriesBirch ? 1 : std::max(c.dcIn, 0));
        EXPECT_EQ(interactive.acReactor.selectedIndex, std::max(c.acIn, 0));
    }
}

} // namespace

namespace {

// Every application type the editor's controls can make for the model a search found: the enabled
// configuration choices, each with every reactor item its list lets the user pick (a disabled list
// keeps the item the search selected).
std::vector<int> EditorConfigurationsAfter(const CatalogSearchResult& r) {
    std::vector<EditorConfiguration> choices = {
        EditorConfiguration::SixPulse, EditorConfiguration::PassiveFilter, EditorConfiguration::ActiveFilter};
    if (r.eighteenPulseEnabled.value_or(false))
        choices.push_back(EditorConfiguration::EighteenPulse);
    auto items = [](const ReactorChoiceUpdate& update, int count) {
        std::vector<int> indices;
        if (update.enabled.value_or(true))
            for (int i = 0; i < count; ++i)
                indices.push_back(i);
        else
            indices.push_back(update.selectedIndex);
        return indices;
    };
    std::vector<int> codes;
    for (EditorConfiguration choice : choices)
        for (int dc : items(r.dcLink, 2))
            for (int ac : items(r.acReactor, 3)) {
                const int code = ConfigurationCodeFromEditor(SeriesAlder, {choice, dc, ac}, -1);
                if (code >= 0 && std::find(codes.begin(), codes.end(), code) == codes.end())
                    codes.push_back(code);
            }
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

// The configurations the advisor may choose for a drive are those the system editor lets a user pick
// for the model its search finds, for every model of the catalog.
TEST(CatalogSearch, EditorOffersExactlyTheConfigurationsTheCatalogOffers) {
    const auto rows = DriveCatalogRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogModel& model = rows[i];
        const CatalogSearchInputs inputs =
            Inputs(model.series, std::to_string(model.voltage), FormatNumber(model.motorHp, 1, kDotComma));
        const CatalogSearchResult r = SearchCatalog(inputs, kDotComma);
        ASSERT_GT(r.chosenRow, 0) << model.catalogNumber;
        const CatalogModel& found = *CatalogRow(r.chosenRow);
        EXPECT_EQ(EditorConfigurationsAfter(r), OfferedConfigurations(found))
            << model.catalogNumber << " at " << model.voltage << " V";
    }
}
