#include "core/DriveCatalog.h"

#include "core/ProjectModel.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

// 1-based catalog row of a model, 0 when the catalog has none.
int RowOf(int series, int voltage, double hp) {
    const auto rows = DriveCatalogRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].series == series && rows[i].voltage == voltage && rows[i].motorHp == hp)
            return static_cast<int>(i) + 1;
    return 0;
}

constexpr VoltageMatch kWindow = VoltageMatch::WithinTenPercent;
constexpr VoltageMatch kExact = VoltageMatch::Exact;

CatalogMatch Find(int series, double volts, double power, VoltageMatch match = kWindow, bool kw = false) {
    return FindCatalogModel({series, volts, power, kw, match});
}

TEST(DriveCatalog, CatalogRowIsOneBased) {
    EXPECT_EQ(CatalogRow(0), nullptr);
    EXPECT_EQ(CatalogRow(632), nullptr);
    ASSERT_NE(CatalogRow(1), nullptr);
    EXPECT_EQ(CatalogRow(1)->catalogNumber, "AL2-00010");
    ASSERT_NE(CatalogRow(631), nullptr);
    EXPECT_EQ(CatalogRow(631)->catalogNumber, "CD4-09000");
}

// Expected rows are the catalog's own rows (data/drive_catalog.csv), found by series, voltage and HP.
TEST(DriveCatalog, FindsTheModelForSupplyAndMotorPower) {
    struct Case {
        const char* name;
        int series;
        double volts;
        double power;
        VoltageMatch match;
        bool kw;
        int expectedRow;
    };
    const Case cases[] = {
        // 460 V and 480 V groups are both candidates at 480 V; the first candidate is 460 V, 1 HP.
        {"below the smallest model: first candidate", 1, 480, 0.8, kWindow, false, RowOf(1, 460, 1)},
        {"above the largest model: last candidate", 2, 460, 1200, kWindow, false, RowOf(2, 480, 1000)},
        {"exact rating", 1, 460, 40, kWindow, false, RowOf(1, 460, 40)},
        {"between ratings: the next larger", 1, 460, 37, kWindow, false, RowOf(1, 460, 40)},
        {"just above a rating", 1, 460, 40.5, kWindow, false, RowOf(1, 460, 50)},
        {"Birch 575 V", 2, 575, 100, kWindow, false, RowOf(2, 575, 100)},
        {"600 V lies in the 575 V window", 2, 600, 5, kWindow, false, RowOf(2, 575, 5)},
        {"supply voltage rounded half up", 3, 229.5, 10, kWindow, false, RowOf(3, 230, 10)},
        // kW compares with the catalog's kW column: 37 kW is the 50 HP model, 37 HP the 40 HP model.
        {"kW column, exact", 1, 400, 37, kWindow, true, RowOf(1, 400, 50)},
        {"kW column, between ratings", 1, 400, 31, kWindow, true, RowOf(1, 400, 50)},
        {"HP column for the same number", 1, 400, 37, kWindow, false, RowOf(1, 400, 40)},
        {"kW below the smallest Cedar model", 3, 230, 0.3, kWindow, true, RowOf(3, 230, 0.5)},
        {"kW just above the smallest Cedar model", 3, 230, 0.5, kWindow, true, RowOf(3, 230, 1)},
        // Exact voltage groups only: the same rules inside the one group.
        {"exact group, below the smallest", 1, 480, 0.8, kExact, false, RowOf(1, 480, 1)},
        {"exact group, above the largest", 1, 460, 2000, kExact, false, RowOf(1, 460, 900)},
        {"exact group, between ratings", 2, 480, 37, kExact, false, RowOf(2, 480, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.expectedRow, 0);
        const CatalogMatch match = Find(c.series, c.volts, c.power, c.match, c.kw);
        EXPECT_EQ(match.row, c.expectedRow);
        EXPECT_EQ(match.model, CatalogRow(c.expectedRow));
    }
}

TEST(DriveCatalog, NoModelWhenTheSeriesHasNoneInTheMatchedGroups) {
    struct Case {
        const char* name;
        int series;
        double volts;
        VoltageMatch match;
    };
    const Case cases[] = {
        {"Alder has no 575 V group", SeriesAlder, 575, kWindow},
        {"Cedar has no 575 V group", SeriesCedar, 575, kWindow},
        {"no group at exactly 600 V", SeriesBirch, 600, kExact},
        {"no group at exactly 220 V", SeriesBirch, 220, kExact},
        {"the linear load series has no models", SeriesLinearLoad, 480, kWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogMatch match = Find(c.series, c.volts, 10, c.match);
        EXPECT_FALSE(match);
        EXPECT_EQ(match.row, 0);
        EXPECT_EQ(match.model, nullptr);
    }
}

// A supply voltage between groups, with the motor power inside the candidates' range: the group nearest
// to the supply voltage is scanned (the lower one on a tie).
TEST(DriveCatalog, VoltageBetweenGroupsScansNearestGroup) {
    struct Case {
        const char* name;
        int series;
        double volts;
        double power;
        int expectedRow;
    };
    const Case cases[] = {
        {"220 V: 230 V is nearer than 208 V", 2, 220, 37, RowOf(2, 230, 40)},
        {"219 V: 208 V and 230 V tie, lower wins", 2, 219, 37, RowOf(2, 208, 40)},
        {"204 V: 200 V and 208 V tie", 1, 204, 10, RowOf(1, 200, 10)},
        {"470 V: 460 V and 480 V tie", 1, 470, 37, RowOf(1, 460, 40)},
        {"395 V: 400 V", 3, 395, 0.7, RowOf(3, 400, 1)},
        {"528 V: 575 V is nearer than 480 V", 2, 528, 250, RowOf(2, 575, 250)},
        // At 528 V the last candidate is the largest 575 V model, so a power above it takes that model
        // even though the 480 V group has larger ones.
        {"528 V above the last candidate", 2, 528, 400, RowOf(2, 575, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.expectedRow, 0);
        EXPECT_EQ(Find(c.series, c.volts, c.power).row, c.expectedRow);
    }
}

// A motor power above every model picks the last candidate, which shows the highest voltage group
// whose window (0.9..1.1 x its voltage, both bounds included) holds the supply voltage.
TEST(DriveCatalog, VoltageWindowBounds) {
    struct Case {
        int series;
        double volts;
        int lastGroup; // voltage group of the last candidate, 0 when there is none
    };
    const Case cases[] = {
        {1, 180, 200}, {1, 179, 0},     {1, 179.5, 200}, // 0.9 x 200; the voltage is rounded half up
        {1, 264, 240}, {1, 265, 0},                      // 1.1 x 240
        {1, 342, 380}, {1, 341, 0},                      // 0.9 x 380
        {1, 528, 480}, {1, 529, 0},                      // 1.1 x 480
        {1, 575, 0},   {3, 575, 0},     {2, 575, 575},
        {2, 517, 480}, {2, 517.5, 575}, // 0.9 x 575 = 517.5, rounded 518
        {2, 632, 575}, {2, 633, 0},     // 1.1 x 575 = 632.5
        {3, 300, 0},
    };
    for (const Case& c : cases) {
        const CatalogMatch match = Find(c.series, c.volts, 5000);
        EXPECT_EQ(match ? match.model->voltage : 0, c.lastGroup)
            << "series " << c.series << " at " << c.volts << " V";
        const CatalogModel* next = match ? CatalogRow(match.row + 1) : nullptr;
        if (next) {
            EXPECT_FALSE(next->series == c.series && next->voltage == c.lastGroup)
                << "not the largest model at " << c.volts << " V";
        }
    }
}

} // namespace
