#include "data/DriveCatalogData.h"
#include "core/MotorData.h"
#include "core/ProjectModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace quellix;

namespace {

struct GroupKey {
    int series;
    int voltage;
    auto operator<=>(const GroupKey&) const = default;
};

int VoltageClassDigit(int voltage) {
    return voltage <= 240 ? 2 : voltage <= 480 ? 4 : 5;
}

const CatalogModel* FindModel(int series, int voltage, double hp) {
    for (const CatalogModel& row : DriveCatalogRows())
        if (row.series == series && row.voltage == voltage && row.motorHp == hp)
            return &row;
    return nullptr;
}

// The groups of the catalog in the order they appear, each with its rows.
std::vector<std::pair<GroupKey, std::vector<const CatalogModel*>>> GroupsInOrder() {
    std::vector<std::pair<GroupKey, std::vector<const CatalogModel*>>> groups;
    for (const CatalogModel& row : DriveCatalogRows()) {
        const GroupKey key{row.series, row.voltage};
        if (groups.empty() || groups.back().first != key)
            groups.push_back({key, {}});
        groups.back().second.push_back(&row);
    }
    return groups;
}

TEST(DriveCatalogData, RowCountsPerSeriesAndVoltage) {
    // Row counts of the catalog, per series and voltage group, as the catalog publishes them.
    const std::map<GroupKey, int> expected = {
        {{1, 200}, 16}, {{1, 208}, 16}, {{1, 230}, 16}, {{1, 240}, 16}, {{1, 380}, 28},
        {{1, 400}, 28}, {{1, 415}, 28}, {{1, 460}, 28}, {{1, 480}, 28},

        {{2, 200}, 16}, {{2, 208}, 16}, {{2, 230}, 16}, {{2, 240}, 16}, {{2, 380}, 27},
        {{2, 400}, 27}, {{2, 415}, 27}, {{2, 460}, 27}, {{2, 480}, 27}, {{2, 575}, 20},

        {{3, 200}, 17}, {{3, 208}, 17}, {{3, 230}, 17}, {{3, 240}, 17}, {{3, 380}, 28},
        {{3, 400}, 28}, {{3, 415}, 28}, {{3, 460}, 28}, {{3, 480}, 28},
    };
    std::map<GroupKey, int> counted;
    for (const CatalogModel& row : DriveCatalogRows())
        ++counted[{row.series, row.voltage}];
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(DriveCatalogRows().size(), 631u);
}

// The catalog lookup relies on these: one contiguous run per (series, voltage), series ascending,
// voltages ascending within a series, powers strictly ascending within a group in both columns.
TEST(DriveCatalogData, GroupsAreContiguousAndOrdered) {
    const auto groups = GroupsInOrder();
    std::set<GroupKey> seen;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& [key, rows] = groups[g];
        EXPECT_TRUE(seen.insert(key).second) << "group " << key.series << "/" << key.voltage << " split";
        if (g > 0) {
            EXPECT_LT(groups[g - 1].first, key) << "group " << key.series << "/" << key.voltage;
        }
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_LT(rows[i - 1]->motorHp, rows[i]->motorHp) << rows[i]->catalogNumber;
            EXPECT_LT(rows[i - 1]->motorKw, rows[i]->motorKw) << rows[i]->catalogNumber;
        }
    }
    EXPECT_EQ(DriveCatalogRows().front().series, SeriesAlder);
    EXPECT_EQ(DriveCatalogRows().back().series, SeriesCedar);
}

// Within a voltage class the groups of a series list the same models; only the voltage differs.
TEST(DriveCatalogData, GroupsOfOneClassListTheSameModels) {
    std::map<std::pair<int, int>, std::vector<const CatalogModel*>> reference; // (series, class) -> rows
    for (const auto& [key, rows] : GroupsInOrder()) {
        auto [it, inserted] = reference.try_emplace({key.series, VoltageClassDigit(key.voltage)}, rows);
        if (inserted)
            continue;
        const auto& first = it->second;
        ASSERT_EQ(rows.size(), first.size()) << key.series << "/" << key.voltage;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(std::string(rows[i]->catalogNumber) + " at " + std::to_string(key.voltage) + " V");
            EXPECT_EQ(rows[i]->catalogNumber, first[i]->catalogNumber);
            EXPECT_EQ(rows[i]->motorHp, first[i]->motorHp);
            EXPECT_EQ(rows[i]->motorKw, first[i]->motorKw);
            EXPECT_EQ(rows[i]->driveAmps, first[i]->driveAmps);
            EXPECT_EQ(rows[i]->dcLinkChokeBuiltIn, first[i]->dcLinkChokeBuiltIn);
            EXPECT_EQ(rows[i]->eighteenPulseAvailable, first[i]->eighteenPulseAvailable);
        }
    }
}

// Catalog numbers: series prefix, voltage-class digit, "-", then the motor HP times ten in five digits.
TEST(DriveCatalogData, CatalogNumberEncodesSeriesClassAndPower) {
    const std::map<int, std::string> prefix = {{1, "AL"}, {2, "BR"}, {3, "CD"}};
    for (const CatalogModel& row : DriveCatalogRows()) {
        std::string digits = std::to_string(std::lround(row.motorHp * 10));
        digits.insert(0, 5 - std::min<std::size_t>(5, digits.size()), '0');
        const std::string expected =
            prefix.at(row.series) + std::to_string(VoltageClassDigit(row.voltage)) + "-" + digits;
        EXPECT_EQ(row.catalogNumber, expected) << row.voltage << " V " << row.motorHp << " HP";
    }
}

// The drive current is the 460 V motor full-load current of the motor table (590 A per 500 HP above
// the table) scaled by the voltage class: x2 at 200..240 V, x0.8 at 575 V, rounded to 0.1 A.
TEST(DriveCatalogData, DriveCurrentFollowsMotorTable) {
    std::map<double, double> amps460;
    for (const MotorFlaRow& motor : MotorFullLoadCurrentTable())
        amps460[motor.hp] = motor.amps;
    for (const CatalogModel& row : DriveCatalogRows()) {
        const double base = row.motorHp > 500 ? 590.0 * row.motorHp / 500.0 : amps460.at(row.motorHp);
        const double factor = row.voltage <= 240 ? 2.0 : row.voltage <= 480 ? 1.0 : 0.8;
        EXPECT_NEAR(row.driveAmps, base * factor, 0.05 + 1e-9) << row.catalogNumber << " at " << row.voltage;
    }
}

TEST(DriveCatalogData, SelectedRows) {
    struct Case {
        int series;
        int voltage;
        double hp;
        const char* catalog;
        double kw;
        double amps;
        bool dcLink;
        bool pulse18;
    };
    // Boundaries of the built-in features and the ends of each range.
    const Case cases[] = {
        {1, 200, 1, "AL2-00010", 0.75, 4.2, false, false}, // catalog row 1
        {1, 240, 60, "AL2-00600", 45, 154.0, false, false},
        {1, 240, 75, "AL2-00750", 55, 192.0, true, false}, // Alder 200..240 V: choke from 75 HP
        {1, 480, 75, "AL4-00750", 55, 96.0, false, false}, // Alder 380..480 V: choke from 100 HP
        {1, 480, 100, "AL4-01000", 75, 124.0, true, false},
        {1, 460, 900, "AL4-09000", 670, 1062.0, true, false}, // above the motor table: 590 A / 500 HP
        {2, 200, 1, "BR2-00010", 0.75, 4.2, true, false},     // every Birch model has a choke
        {2, 208, 60, "BR2-00600", 45, 154.0, true, false},
        {2, 208, 75, "BR2-00750", 55, 192.0, true, true}, // Birch 200..240 V: 18-pulse from 75 HP
        {2, 460, 100, "BR4-01000", 75, 124.0, true, false},
        {2, 480, 125, "BR4-01250", 90, 156.0, true, true}, // Birch 380..575 V: 18-pulse from 125 HP
        {2, 480, 1000, "BR4-10000", 750, 1180.0, true, true},
        {2, 575, 100, "BR5-01000", 75, 99.2, true, false},
        {2, 575, 125, "BR5-01250", 90, 124.8, true, true},
        {2, 575, 300, "BR5-03000", 220, 288.8, true, true},
        {3, 230, 0.5, "CD2-00005", 0.37, 2.2, false, false},
        {3, 230, 60, "CD2-00600", 45, 154.0, false, false},
        {3, 230, 75, "CD2-00750", 55, 192.0, true, false}, // Cedar: choke from 75 HP in both classes
        {3, 460, 60, "CD4-00600", 45, 77.0, false, false},
        {3, 460, 75, "CD4-00750", 55, 96.0, true, false},
        {3, 380, 900, "CD4-09000", 670, 1062.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalog);
        const CatalogModel* row = FindModel(c.series, c.voltage, c.hp);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->catalogNumber, c.catalog);
        EXPECT_DOUBLE_EQ(row->motorKw, c.kw);
        EXPECT_DOUBLE_EQ(row->driveAmps, c.amps);
        EXPECT_EQ(row->dcLinkChokeBuiltIn, c.dcLink);
        EXPECT_FALSE(row->acReactorBuiltIn);
        EXPECT_EQ(row->eighteenPulseAvailable, c.pulse18);
    }
    EXPECT_EQ(&DriveCatalogRows()[0], FindModel(1, 200, 1));
}

// Ranges by series, and the features no model has: an AC reactor, and 18-pulse outside Birch.
TEST(DriveCatalogData, SeriesCoverageAndFeatures) {
    struct Range {
        double smallest = 1e9;
        double largest = 0;
    };
    std::map<GroupKey, Range> ranges;
    for (const CatalogModel& row : DriveCatalogRows()) {
        Range& r = ranges[{row.series, row.voltage}];
        r.smallest = std::min(r.smallest, row.motorHp);
        r.largest = std::max(r.largest, row.motorHp);
        EXPECT_FALSE(row.acReactorBuiltIn) << row.catalogNumber;
        if (row.series == SeriesBirch) {
            EXPECT_TRUE(row.dcLinkChokeBuiltIn) << row.catalogNumber;
        } else {
            EXPECT_FALSE(row.eighteenPulseAvailable) << row.catalogNumber;
        }
    }
    for (const auto& [key, range] : ranges) {
        SCOPED_TRACE(std::to_string(key.series) + "/" + std::to_string(key.voltage));
        EXPECT_DOUBLE_EQ(range.smallest, key.series == SeriesCedar ? 0.5 : 1.0);
        const double largest = key.voltage <= 240          ? 125
                               : key.voltage == 575        ? 300
                               : key.series == SeriesBirch ? 1000
                                                           : 900;
        EXPECT_DOUBLE_EQ(range.largest, largest);
    }
}

} // namespace
