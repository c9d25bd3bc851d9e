/*
 * Tests how program options are read from and written to a settings store under one setup key
 * path. It covers the defaults on an empty store, which stored value sets which field, and the
 * parsing and range rules for limits, chart resolutions, the IEEE 519 edition and advisor costs.
 * It also checks the exact order and text of every saved value, and a save-then-load round trip.
 * RecordingStore wraps MemorySettingsStore to log each write, count syncs and refuse one section.
 * The fixture seeds values through the base class so seeding is neither logged nor refused.
 */
#include "persistence/ProgramOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quellix {
// Readable failure output for whole-record comparisons.
void PrintTo(const ProgramOptions& o, std::ostream* os) {
    *os << "{L1..L7 " << o.showCustomerBlock << o.showIntroScreen << o.charts.inAmpsAndVolts
        << o.charts.scaleIncludesFundamental << o.specifyPcc1 << o.summaryReportOnly << o.showTransformerLoad
        << ", kW " << o.powerUnitsKw << ", limits " << o.voltageLimitSpecial << '/' << o.voltageLimitGeneral
        << '/' << o.voltageLimitDedicated << ", resolutions " << o.charts.pcc1Resolution << '/'
        << o.charts.pcc2Resolution << ", PREP \"" << o.preparedBy << "\", CPINFO \"" << o.companyInfo
        << "\", LOGOFN \"" << o.logoFileName << "\"}";
}
} // namespace quellix

using namespace quellix;

namespace {

// Every key path the options use starts with this prefix; RecordingStore strips its length to
// leave just the section name.
const std::string kSetup = "\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\";

// Records every write as "SECTION/Name=value" and can refuse the writes to one section.
class RecordingStore : public MemorySettingsStore {
public:
    // The write is logged before the refusal check, so refused writes still appear in writes. They
    // return false and never reach the base store, so whatever was stored before stays.
    bool writeString(const std::string& keyPath, const std::string& name, const std::string& value) override {
        const std::string section = keyPath.substr(kSetup.size());
        writes.push_back(section + "/" + name + "=" + value);
        if (section == refusedSection)
            return false;
        return MemorySettingsStore::writeString(keyPath, name, value);
    }
    // Only counts; nothing is forwarded to the base store. It remembers how many writes had been
    // made, so a test can check the sync came after the last one.
    bool sync() override {
        ++syncs;
        writesAtLastSync = writes.size();
        return true;
    }

    // Each entry is "SECTION/Name=value" in call order, refused writes included.
    std::vector<std::string> writes;
    int syncs = 0;
    size_t writesAtLastSync = 0;
    // Empty means no section is refused, since every section name the options use is non-empty.
    std::string refusedSection;
};

class ProgramOptionsTest : public ::testing::Test {
protected:
    // Calls the base class's writeString by name, bypassing the override, so seeded values are
    // neither logged nor refused.
    void put(const std::string& section, const std::string& name, const std::string& text) {
        store.MemorySettingsStore::writeString(kSetup + section, name, text);
    }
    // Gives nullopt for a value that was never written.
    std::optional<std::string> stored(const std::string& section, const std::string& name) const {
        return store.readString(kSetup + section, name);
    }

    RecordingStore store;
    // Declared after store so the store is built first; settings is constructed from it.
    Settings settings{store};
};

// An empty store must yield the built-in defaults, and loading must write nothing back: the
// store's key map stays empty.
TEST_F(ProgramOptionsTest, FirstStartWithAnEmptyStoreGivesTheDefaultsAndStoresNothing) {
    const ProgramOptions options = LoadProgramOptions(settings);
    EXPECT_TRUE(options.showCustomerBlock);      // customer block in the report
    EXPECT_TRUE(options.showIntroScreen);        // introduction screen
    EXPECT_FALSE(options.charts.inAmpsAndVolts); // charts in percent
    EXPECT_FALSE(options.charts.scaleIncludesFundamental);
    EXPECT_FALSE(options.specifyPcc1); // PCC1 not specified
    EXPECT_FALSE(options.summaryReportOnly);
    EXPECT_TRUE(options.showTransformerLoad); // full report with transformer load
    EXPECT_FALSE(options.powerUnitsKw);
    EXPECT_EQ(options.voltageLimitSpecial, 3.0f);
    EXPECT_EQ(options.voltageLimitGeneral, 5.0f);
    EXPECT_EQ(options.voltageLimitDedicated, 10.0f);
    EXPECT_EQ(options.charts.pcc1Resolution, 0);
    EXPECT_EQ(options.charts.pcc2Resolution, 0);
    EXPECT_EQ(options.preparedBy, "");
    EXPECT_EQ(options.companyInfo, "");
    EXPECT_EQ(options.logoFileName, "");
    EXPECT_TRUE(store.keys.empty());
}

// Each case seeds one value into a fresh store and expects the defaults with only that field
// changed, so a value must drive exactly one field. Both "0" and "1" are tried because some
// defaults are true and must be clearable. L5 must change nothing; the PCC1 option comes from L51.
TEST_F(ProgramOptionsTest, EachOptionComesFromItsOwnValue) {
    struct Case {
        const char* name;
        bool& (*option)(ProgramOptions&); // nullptr: the value is not an option
    };
    const Case cases[] = {
        {"L1", [](ProgramOptions& o) -> bool& { return o.showCustomerBlock; }},
        {"L2", [](ProgramOptions& o) -> bool& { return o.showIntroScreen; }},
        {"L3", [](ProgramOptions& o) -> bool& { return o.charts.inAmpsAndVolts; }},
        {"L4", [](ProgramOptions& o) -> bool& { return o.charts.scaleIncludesFundamental; }},
        {"L51", [](ProgramOptions& o) -> bool& { return o.specifyPcc1; }},
        {"L6", [](ProgramOptions& o) -> bool& { return o.summaryReportOnly; }},
        {"L7", [](ProgramOptions& o) -> bool& { return o.showTransformerLoad; }},
        {"PS", [](ProgramOptions& o) -> bool& { return o.powerUnitsKw; }},
        {"L5", nullptr},
    };
    // Taken from the fixture's store, which is still empty here.
    const ProgramOptions defaults = LoadProgramOptions(settings);
    for (const Case& c : cases) {
        for (const bool value : {false, true}) {
            RecordingStore fresh;
            fresh.MemorySettingsStore::writeString(kSetup + "PROGRAM", c.name, value ? "1" : "0");
            Settings freshSettings(fresh);
            ProgramOptions expected = defaults;
            if (c.option)
                c.option(expected) = value;
            EXPECT_EQ(LoadProgramOptions(freshSettings), expected) << c.name << '=' << value;
        }
    }
}

// Once USER holds any report text, PREP and CPINFO come from USER only. A PREP that exists only
// under CUSTOMREP gives an empty preparedBy rather than "Old preparer". The logo file name is
// still read from CUSTOMREP.
TEST_F(ProgramOptionsTest, ReportTextsFromUserReplaceTheOlderOnesEvenWhenMissing) {
    put("CUSTOMREP", "PREP", "Old preparer");
    put("CUSTOMREP", "CPINFO", "Old company");
    put("CUSTOMREP", "LOGOFN", "C:\\Logos\\tarnwell.bmp");
    put("USER", "CPINFO", "Tarnwell Drives\r\n1 Main Street");

    const ProgramOptions options = LoadProgramOptions(settings);
    EXPECT_EQ(options.preparedBy, "");
    EXPECT_EQ(options.companyInfo, "Tarnwell Drives\r\n1 Main Street");
    EXPECT_EQ(options.logoFileName, "C:\\Logos\\tarnwell.bmp");
}

// The cases show the rules. A leading space is accepted; a comma, a trailing %, empty text or
// letters fall back per field to 3, 5 and 10. 1e39 overflows a float and also falls back. 1e30
// parses and is clamped to 50, −5 becomes 0 and 50.5 becomes 50, so the range is 0 to 50.
TEST_F(ProgramOptionsTest, LimitsAreParsedWithTheDotAndFallBackToTheirDefaults) {
    struct Case {
        std::optional<std::string> text; // the same text for all three; nothing: missing
        float special, general, dedicated;
    };
    const Case cases[] = {
        {std::nullopt, 3, 5, 10},
        {"4.5", 4.5f, 4.5f, 4.5f},
        {" 7.25", 7.25f, 7.25f, 7.25f},
        {"0", 0, 0, 0},
        {"4,5", 3, 5, 10},
        {"abc", 3, 5, 10},
        {"", 3, 5, 10},
        {"4.5%", 3, 5, 10},
        {"1e39", 3, 5, 10}, // beyond a float
        {"1e30", 50, 50, 50},
        {"-5", 0, 0, 0},
        {"50.5", 50, 50, 50}, // into Program Setup's range
    };
    for (const Case& c : cases) {
        RecordingStore fresh;
        if (c.text)
            for (const char* name : {"VL_SPECIAL", "VL_GENERAL", "VL_DEDICATED"})
                fresh.MemorySettingsStore::writeString(kSetup + "LIMITS", name, *c.text);
        Settings freshSettings(fresh);
        const ProgramOptions options = LoadProgramOptions(freshSettings);
        const std::string label = c.text.value_or("<missing>");
        EXPECT_EQ(options.voltageLimitSpecial, c.special) << label;
        EXPECT_EQ(options.voltageLimitGeneral, c.general) << label;
        EXPECT_EQ(options.voltageLimitDedicated, c.dedicated) << label;
    }

    put("LIMITS", "VL_SPECIAL", "2.5");
    put("LIMITS", "VL_GENERAL", "6.5");
    put("LIMITS", "VL_DEDICATED", "12.0");
    ProgramOptions options;
    // ReadVoltageLimits fills only the three limits of an existing options object, here from the
    // fixture's seeded store.
    ReadVoltageLimits(settings, options);
    EXPECT_EQ(options.voltageLimitSpecial, 2.5f);
    EXPECT_EQ(options.voltageLimitGeneral, 6.5f);
    EXPECT_EQ(options.voltageLimitDedicated, 12.0f);
}

// Each PCC is checked on its own: a value outside 0 to 3, or text that is not a number, becomes 0
// without touching the other PCC.
TEST_F(ProgramOptionsTest, GraphResolutionsOutsideZeroToThreeBecomeNone) {
    struct Case {
        const char* pcc1;
        const char* pcc2;
        int expected1, expected2;
    };
    const Case cases[] = {
        {"2", "3", 2, 3},
        {"7", "1", 0, 1},
        {"-1", "4", 0, 0},
        {"x", "0", 0, 0},
    };
    for (const Case& c : cases) {
        RecordingStore fresh;
        fresh.MemorySettingsStore::writeString(kSetup + "GRAPHS", "PCC1RES", c.pcc1);
        fresh.MemorySettingsStore::writeString(kSetup + "GRAPHS", "PCC2RES", c.pcc2);
        Settings freshSettings(fresh);
        const ProgramOptions options = LoadProgramOptions(freshSettings);
        EXPECT_EQ(options.charts.pcc1Resolution, c.expected1) << c.pcc1;
        EXPECT_EQ(options.charts.pcc2Resolution, c.expected2) << c.pcc2;
    }
}

// Differs from the defaults in most fields so a round trip exercises them; showIntroScreen and
// scaleIncludesFundamental keep their defaults. The limits have one decimal and the cost three,
// matching the stored text, so the sample comes back unchanged.
ProgramOptions sampleOptions() {
    ProgramOptions options;
    options.showCustomerBlock = false;
    options.charts.inAmpsAndVolts = true;
    options.specifyPcc1 = true;
    options.summaryReportOnly = true;
    options.showTransformerLoad = false;
    options.powerUnitsKw = true;
    options.voltageLimitSpecial = 4.5f;
    options.voltageLimitGeneral = 6.0f;
    options.voltageLimitDedicated = 12.5f;
    options.charts.pcc1Resolution = 2;
    options.charts.pcc2Resolution = 3;
    options.preparedBy = "Jane Doe\r\nApplication Engineer";
    options.companyInfo = "Tarnwell Drives\r\nIndustriestraße 4";
    options.logoFileName = "/home/jane/logo.png";
    options.ieee519Edition = Ieee519Edition::Y2022;
    options.advisorCosts.perKw[AppEighteenPulse] = 1.825;
    return options;
}

// The edition of the check by order: 2022 only when stored so; anything else is the 2014 edition.
// Choosing one on a sheet stores it at once.
TEST_F(ProgramOptionsTest, TheIeee519EditionIs2014UnlessStoredAs2022) {
    // Only the exact text "2022" selects that edition; "2019" and unreadable text fall to 2014
    // like a missing value.
    const std::pair<const char*, Ieee519Edition> cases[] = {
        {"2022", Ieee519Edition::Y2022},
        {"2014", Ieee519Edition::Y2014},
        {"2019", Ieee519Edition::Y2014},
        {"x", Ieee519Edition::Y2014},
    };
    for (const auto& [text, edition] : cases) {
        RecordingStore fresh;
        fresh.MemorySettingsStore::writeString(kSetup + "PROGRAM", "IEEE519EDITION", text);
        Settings freshSettings(fresh);
        EXPECT_EQ(LoadProgramOptions(freshSettings).ieee519Edition, edition) << text;
    }
    EXPECT_EQ(LoadProgramOptions(settings).ieee519Edition, Ieee519Edition::Y2014) << "nothing stored";

    // Choosing an edition writes that single value and syncs once, without rewriting the other
    // options.
    SaveIeee519Edition(settings, Ieee519Edition::Y2022);
    EXPECT_EQ(store.writes, std::vector<std::string>{"PROGRAM/IEEE519EDITION=2022"});
    EXPECT_EQ(store.syncs, 1);
    EXPECT_EQ(LoadProgramOptions(settings).ieee519Edition, Ieee519Edition::Y2022);
}

// The expected order is: the logo file under CUSTOMREP, then the report texts under USER, then the
// PROGRAM flags with L51 in place of L5. Limits follow with one decimal ("6.0" keeps its zero),
// then resolutions, units, edition, and COST0 to COST13 with three decimals. COST10 carries the
// sample's 1.825; the rest are defaults.
TEST_F(ProgramOptionsTest, SaveStoresEveryValueInOrderInItsStoredForm) {
    SaveProgramOptions(settings, sampleOptions());
    const std::vector<std::string> expected = {
        "CUSTOMREP/LOGOFN=/home/jane/logo.png",
        "USER/PREP=Jane Doe\r\nApplication Engineer",
        "USER/CPINFO=Tarnwell Drives\r\nIndustriestraße 4",
        "PROGRAM/L1=0",
        "PROGRAM/L2=1",
        "PROGRAM/L3=1",
        "PROGRAM/L4=0",
        "PROGRAM/L51=1",
        "PROGRAM/L6=1",
        "PROGRAM/L7=0",
        "LIMITS/VL_SPECIAL=4.5",
        "LIMITS/VL_GENERAL=6.0",
        "LIMITS/VL_DEDICATED=12.5",
        "GRAPHS/PCC1RES=2",
        "GRAPHS/PCC2RES=3",
        "PROGRAM/PS=1",
        "PROGRAM/IEEE519EDITION=2022",
        "ADVISOR/COST0=0.000",
        "ADVISOR/COST1=1.000",
        "ADVISOR/COST2=1.060",
        "ADVISOR/COST3=1.040",
        "ADVISOR/COST4=1.080",
        "ADVISOR/COST5=1.100",
        "ADVISOR/COST6=1.120",
        "ADVISOR/COST7=1.150",
        "ADVISOR/COST8=1.600",
        "ADVISOR/COST9=1.450",
        "ADVISOR/COST10=1.825",
        "ADVISOR/COST11=2.000",
        "ADVISOR/COST12=2.600",
        "ADVISOR/COST13=2.200",
    };
    EXPECT_EQ(store.writes, expected);
    EXPECT_EQ(stored("CUSTOMREP", "PREP"), std::nullopt) << "the older report texts are never written";
    EXPECT_EQ(store.syncs, 1) << "the options are saved in one go";
    // Equal to the full list length, so the single sync follows the last write rather than coming
    // partway through.
    EXPECT_EQ(store.writesAtLastSync, expected.size()) << "after the last value";
}

// The returned options hold the limits as stored with one decimal. 12.25 is exact in binary, so
// rounding half away from zero gives 12.3; 49.96 rounds up to 50.0 and 0.04 down to 0.0.
TEST_F(ProgramOptionsTest, SaveReturnsTheLimitsAsTheStoreHoldsThem) {
    ProgramOptions options = sampleOptions();
    options.voltageLimitSpecial = 0.04f;    // one decimal in the store: "0.0"
    options.voltageLimitGeneral = 49.96f;   // "50.0"
    options.voltageLimitDedicated = 12.25f; // "12.3", halves away from zero
    ProgramOptions expected = options;
    expected.voltageLimitSpecial = 0.0f;
    expected.voltageLimitGeneral = 50.0f;
    expected.voltageLimitDedicated = 12.3f;

    EXPECT_EQ(SaveProgramOptions(settings, options), expected);
    EXPECT_EQ(stored("LIMITS", "VL_DEDICATED"), "12.3");
}

// With LIMITS refused, the returned limits are what the store still holds. The seeded 2.5 stays,
// and the other two were never stored, so they take their defaults of 5 and 10.
TEST_F(ProgramOptionsTest, SaveKeepsTheStoredLimitsWhenTheStoreRefusesNewOnes) {
    put("LIMITS", "VL_SPECIAL", "2.5");
    store.refusedSection = "LIMITS";
    const ProgramOptions saved = SaveProgramOptions(settings, sampleOptions());
    EXPECT_EQ(saved.voltageLimitSpecial, 2.5f);
    EXPECT_EQ(saved.voltageLimitGeneral, 5.0f);
    EXPECT_EQ(saved.voltageLimitDedicated, 10.0f);
    EXPECT_EQ(saved.charts.pcc2Resolution, 3) << "everything else is the dialog's";
}

// The second save writes the loaded options back and must leave the whole key map as it was,
// values and text form included.
TEST_F(ProgramOptionsTest, SavedOptionsLoadBackUnchanged) {
    const ProgramOptions options = sampleOptions();
    const ProgramOptions saved = SaveProgramOptions(settings, options);
    EXPECT_EQ(saved, options);
    EXPECT_EQ(LoadProgramOptions(settings), saved);

    // Saving what was loaded changes nothing in the store.
    const auto before = store.keys;
    SaveProgramOptions(settings, LoadProgramOptions(settings));
    EXPECT_EQ(store.keys, before);
}

} // namespace

// The advisor's cost table: "." decimals, each configuration under its own value, a bad or missing
// value (or one outside 0 .. 1000) gives that configuration's default.
TEST_F(ProgramOptionsTest, AdvisorCostsAreReadPerConfigurationWithTheirDefaultsForBadValues) {
    // An empty store gives the default table. Valid values run from 0 to 1000 inclusive. −0.5,
    // 1000.5, "nan" and 1e400 (beyond a double) each give the default. Only COST10 is seeded, so
    // AppEighteenPulse changes and AppActiveFilter must keep its default.
    const ConfigurationCosts defaults = DefaultConfigurationCosts();
    EXPECT_EQ(LoadProgramOptions(settings).advisorCosts, defaults);

    struct Case {
        const char* text;
        double expected; // -1: the default
    };
    const Case cases[] = {{"2.5", 2.5},   {" 1.25", 1.25}, {"0", 0},      {"1000", 1000},
                          {"1,5", -1},    {"abc", -1},     {"", -1},      {"-0.5", -1},
                          {"1000.5", -1}, {"nan", -1},     {"1e400", -1}, {"3%", -1}};
    for (const Case& c : cases) {
        RecordingStore fresh;
        fresh.MemorySettingsStore::writeString(kSetup + "ADVISOR", "COST10", c.text);
        Settings freshSettings(fresh);
        const ConfigurationCosts costs = LoadProgramOptions(freshSettings).advisorCosts;
        EXPECT_EQ(costs.of(AppEighteenPulse), c.expected < 0 ? defaults.of(AppEighteenPulse) : c.expected)
            << c.text;
        EXPECT_EQ(costs.of(AppActiveFilter), defaults.of(AppActiveFilter)) << c.text;
    }
}

TEST_F(ProgramOptionsTest, AdvisorCostsAreSavedAndReadBack) {
    ProgramOptions options = LoadProgramOptions(settings);
    for (int code = 0; code < kApplicationTypeCount; ++code)
        options.advisorCosts.perKw[static_cast<size_t>(code)] = 0.5 + code * 0.125;
    const ProgramOptions saved = SaveProgramOptions(settings, options);
    EXPECT_EQ(saved.advisorCosts, options.advisorCosts);
    EXPECT_EQ(stored("ADVISOR", "COST13"), "2.125");
    EXPECT_EQ(stored("ADVISOR", "COST0"), "0.500");
    EXPECT_EQ(LoadProgramOptions(settings).advisorCosts, options.advisorCosts);
}

// The defaults rank the front ends as a buyer pays for them.
TEST(ConfigurationCosts, DefaultsRankSixPulseThenReactorsThenMultiPulseThenFilters) {
    const ConfigurationCosts c = DefaultConfigurationCosts();
    EXPECT_EQ(c.of(AppLinearLoad), 0.0);
    const int ranking[] = {AppSixPulse,
                           AppSixPulseDcLink3,
                           AppSixPulseLineReactor3,
                           AppSixPulseLineReactor5,
                           AppSixPulseLineReactor3DcLink3,
                           AppSixPulseLineReactor5DcLink3,
                           AppSixPulseLineReactor8,
                           AppTwelvePulseAuto,
                           AppTwelvePulseIsolation,
                           AppEighteenPulse,
                           AppTwentyFourPulse,
                           AppPassiveFilter,
                           AppActiveFilter};
    // Starts at 1 to compare each adjacent pair; EXPECT_LT is strict, so two equal defaults would
    // fail the ranking.
    for (size_t i = 1; i < std::size(ranking); ++i)
        EXPECT_LT(c.of(ranking[i - 1]), c.of(ranking[i])) << ranking[i];
}
