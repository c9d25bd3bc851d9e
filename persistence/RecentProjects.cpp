#include "persistence/RecentProjects.h"

#include "persistence/ProgramOptions.h"

namespace quellix {

namespace {

std::string historyName(size_t i) {
    return "H" + std::to_string(i + 1);
}

} // namespace

RecentList ReadRecentProjects(const Settings& reg) {
    RecentList list;
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = reg.ReadString(kSectionHistory, historyName(i), "");
    return list;
}

void AddRecentProject(RecentList& list, const std::string& path, Settings& reg) {
    for (size_t i = list.size() - 1; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = path;
    for (size_t i = 0; i < list.size(); ++i)
        reg.WriteString(kSectionHistory, historyName(i), list[i]);
    // One save for the whole list: a project opened or saved stays in the list even if the program
    // does not end normally.
    reg.Sync();
}

void RemoveDuplicateRecentProjects(RecentList& list) {
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < list.size(); ++j)
            if (i != j && !list[i].empty() && list[i] == list[j])
                list[j].clear();
}

std::array<bool, 4> VisibleRecentProjects(const RecentList& list,
                                          const std::function<bool(const std::string&)>& fileExists) {
    std::array<bool, 4> visible{};
    for (size_t i = 0; i < list.size(); ++i)
        visible[i] = !list[i].empty() && list[i][0] != '*' && fileExists(list[i]);
    return visible;
}

} // namespace quellix
