/*
 * Checks the project model helpers: system descriptions in short and detailed form, index
 * validity, category lookup, display names and reordering of the systems. Each test builds a
 * Project in place and sets only the fields the helper reads.
 */
#include "core/ProjectModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quellix;

namespace {

// Sets only the system count; every slot keeps its default DriveSystem.
Project projectWith(int count) {
    Project p;
    p.NumSystems = count;
    return p;
}

TEST(ProjectModel, SystemDescriptionShortAndDetailed) {
    Project p = projectWith(3);
    p.Systems[1].seriesCode = 2;
    p.Systems[2].seriesCode = 0;
    p.Systems[3].seriesCode = 1;
    p.Systems[3].dcLinkReactorBuiltIn = true;
    struct Case {
        int code, index;
        bool detailed;
        const char* text;
    };
    // The detailed form puts the series name and " - " before the configuration, the short form
    // gives the pulse count in parentheses, and series 0 gets no series name. The Alder system
    // with its built-in reactor shows that in its code-1 text.
    const Case cases[] = {
        {5, 1, true, "Birch Drive - 6 Pulse, 3% DC-Link Reactor, 3% AC Line Reactor"},
        {5, 1, false, "Birch Drive (6 Pulse)"},
        {10, 1, false, "Birch Drive (18 Pulse)"},
        {0, 2, true, "Linear System"},
        {4, 2, true, "6 Pulse, 5% AC Line Reactor"},
        {1, 3, true, "Alder Drive - 6 Pulse, DC-Link Reactor Built-in"},
        {7, 2, true, "6 Pulse, 8% AC Line Reactor"},
        {9, 2, true, "12 Pulse"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemDescription(p, c.code, c.index, c.detailed), c.text) << c.code;
}

TEST(ProjectModel, IndicesCategoriesAndNames) {
    Project p = projectWith(12);
    // Valid indices run from 1 to NumSystems.
    EXPECT_FALSE(IsValidSystemIndex(p, 0));
    EXPECT_TRUE(IsValidSystemIndex(p, 12));
    EXPECT_FALSE(IsValidSystemIndex(p, 13));
    EXPECT_EQ(GetSystemCategory(10), CategoryEighteenPulse);
    // Code 8 has no category and gives -1.
    EXPECT_EQ(GetSystemCategory(8), -1);
    EXPECT_EQ(GetSystemCategory(13), CategoryPassiveFilter);
    // A system with no description is named by its index padded to three digits; an index past
    // NumSystems gives an empty name.
    EXPECT_EQ(SystemDisplayName(p, 3), "Load System: 003");
    p.Systems[12].description = "Chiller";
    EXPECT_EQ(SystemDisplayName(p, 12), "Chiller");
    EXPECT_EQ(SystemDisplayName(p, 13), "");
}

} // namespace

TEST(ProjectModel, ReorderingPutsTheSystemsInTheGivenOrder) {
    struct Case {
        const char* name;
        std::vector<int> order;
        std::vector<std::string> expected; // names by index after the reorder
    };
    // Valid indices are moved to the front in the given order, skipping 0, out-of-range and
    // repeated ones, and the systems not named follow in their old order.
    const Case cases[] = {
        {"whole order", {3, 1, 2}, {"C", "A", "B"}},
        {"systems left out follow in their order", {3}, {"C", "A", "B"}},
        {"unknown and repeated indices are ignored", {0, 2, 7, 2, -1}, {"B", "A", "C"}},
        {"the same order", {1, 2, 3}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        project.NumSystems = 3;
        for (int i = 1; i <= 3; ++i)
            project.Systems[static_cast<size_t>(i)].description =
                std::string(1, static_cast<char>('A' + i - 1));
        project.CurrentSystem = 1; // "A"
        ReorderSystems(project, c.order);
        std::vector<std::string> names;
        for (int i = 1; i <= 3; ++i)
            names.push_back(project.Systems[static_cast<size_t>(i)].description);
        EXPECT_EQ(names, c.expected);
        // The current system follows its system to its new slot.
        EXPECT_EQ(project.Systems[static_cast<size_t>(project.CurrentSystem)].description, "A");
        // The report order becomes 1..3 in slots 0..2, ended by 0 in slot 3.
        EXPECT_EQ(project.ReportOrder[0], 1);
        EXPECT_EQ(project.ReportOrder[2], 3);
        EXPECT_EQ(project.ReportOrder[3], 0);
        // Slots past NumSystems are left as default systems.
        EXPECT_EQ(project.Systems[4], DriveSystem{});
    }
}
