#include "persistence/RecentProjects.h"
#include "persistence/SettingsStore.h"

#include <gtest/gtest.h>

#include <set>

using namespace quellix;

namespace {

TEST(RecentProjects, NewestFirstWithDuplicatesLeavingGaps) {
    MemorySettingsStore store;
    Settings reg(store);
    RecentList list{"X", "Y", "Z", "W"};
    AddRecentProject(list, "A", reg);
    AddRecentProject(list, "B", reg);
    AddRecentProject(list, "A", reg);
    EXPECT_EQ(list, (RecentList{"A", "B", "A", "X"}));
    EXPECT_EQ(ReadRecentProjects(reg), list); // stored as it stands

    RemoveDuplicateRecentProjects(list);
    EXPECT_EQ(list, (RecentList{"A", "B", "", "X"}));
    const std::set<std::string> existing{"A", "B", "X"};
    const auto visible =
        VisibleRecentProjects(list, [&](const std::string& p) { return existing.count(p) > 0; });
    EXPECT_EQ(visible, (std::array<bool, 4>{true, true, false, true}));
}

TEST(RecentProjects, HiddenEntries) {
    const RecentList list{"*C:/old.QLXProj", "gone.QLXProj", "", "ok.QLXProj"};
    const auto visible =
        VisibleRecentProjects(list, [](const std::string& p) { return p != "gone.QLXProj"; });
    EXPECT_EQ(visible, (std::array<bool, 4>{false, false, false, true}));
}

} // namespace
