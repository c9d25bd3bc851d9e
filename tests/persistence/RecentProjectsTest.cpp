/*
 * Tests of the recent-projects list, a fixed four-slot list in which the newest path sits first
 * and empty strings mark unused slots. AddRecentProject places a path at the top and stores the
 * result through Settings. RemoveDuplicateRecentProjects blanks repeated paths.
 * VisibleRecentProjects marks which slots are shown, given a caller's existence check. Each case
 * builds its own in-memory store, so nothing stored by one case leaks into the next.
 */
#include "persistence/RecentProjects.h"
#include "persistence/SettingsStore.h"

#include <gtest/gtest.h>

#include <set>

using namespace quellix;

namespace {

struct AddCase {
    const char* name;
    RecentList before;
    std::string added;
    RecentList after;
};

TEST(RecentProjects, AddedPathGoesToTheTopAndOnlyANewOnePushesOneOut) {
    // Only a path not already listed drops the last slot: adding "E" to A,B,C,D loses "D". A
    // listed path is lifted out and the entries above it shift down one, so "C" gives C,A,B,D.
    const AddCase cases[] = {
        {"new path pushes the oldest out", {"A", "B", "C", "D"}, "E", {"E", "A", "B", "C"}},
        {"the newest again changes nothing", {"A", "B", "C", "D"}, "A", {"A", "B", "C", "D"}},
        {"a middle entry moves up", {"A", "B", "C", "D"}, "C", {"C", "A", "B", "D"}},
        {"the oldest moves up", {"A", "B", "C", "D"}, "D", {"D", "A", "B", "C"}},
        {"into a list with gaps", {"A", "", "B", ""}, "B", {"B", "A", "", ""}},
        {"an empty list", {"", "", "", ""}, "A", {"A", "", "", ""}},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        Settings settings(store);
        RecentList list = c.before;
        // The list is changed in place and written to settings in the same call, which lets both
        // results be compared against the same expectation.
        AddRecentProject(list, c.added, settings);
        EXPECT_EQ(list, c.after) << c.name;
        EXPECT_EQ(ReadRecentProjects(settings), c.after) << c.name; // stored as it stands
    }
}

TEST(RecentProjects, OpeningTheSameFileRepeatedlyKeepsTheOthers) {
    MemorySettingsStore store;
    Settings settings(store);
    // The first add pushes "W" out. The next two find "A" already at the top and leave the list
    // alone.
    RecentList list{"X", "Y", "Z", "W"};
    for (int i = 0; i < 3; ++i)
        AddRecentProject(list, "A", settings);
    EXPECT_EQ(list, (RecentList{"A", "X", "Y", "Z"}));
}

TEST(RecentProjects, StoredDuplicatesAreHiddenLeavingGaps) {
    RecentList list{"A", "B", "A", "X"}; // as an older version could have stored it
    // The repeat is blanked where it stands rather than closed up, so "X" keeps its slot.
    RemoveDuplicateRecentProjects(list);
    EXPECT_EQ(list, (RecentList{"A", "B", "", "X"}));
    const std::set<std::string> existing{"A", "B", "X"};
    const auto visible =
        VisibleRecentProjects(list, [&](const std::string& p) { return existing.count(p) > 0; });
    EXPECT_EQ(visible, (std::array<bool, 4>{true, true, false, true}));
}

TEST(RecentProjects, HiddenEntries) {
    // The "*" entry is hidden even though the existence check accepts it. The empty slot and the
    // path the check rejects are hidden too.
    const RecentList list{"*C:/old.QLXProj", "gone.QLXProj", "", "ok.QLXProj"};
    const auto visible =
        VisibleRecentProjects(list, [](const std::string& p) { return p != "gone.QLXProj"; });
    EXPECT_EQ(visible, (std::array<bool, 4>{false, false, false, true}));
}

} // namespace
