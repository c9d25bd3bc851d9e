#include "persistence/RecentProjects.h"

#include "persistence/ProgramOptions.h"

#include <algorithm>

namespace quellix {

namespace {

std::string historyName(size_t i) {
    return "H" + std::to_string(i + 1);
}

} // namespace

RecentList ReadRecentProjects(const Settings& settings) {
    RecentList list;
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = settings.ReadString(kSectionHistory, historyName(i), "");
    return list;
}

void AddRecentProject(RecentList& list, const std::string& path, Settings& settings) {
    // The entries above the path's old place (or all but the last, for a new path) move down one.
    const auto found = std::find(list.begin(), list.end(), path);
    const auto freed = found != list.end() ? found : list.end() - 1;
    std::move_backward(list.begin(), freed, freed + 1);
    list[0] = path;
    for (size_t i = 0; i < list.size(); ++i)
        settings.WriteString(kSectionHistory, historyName(i), list[i]);
    // One save for the whole list: a project opened or saved stays in the list even if the program
    // does not end normally.
    settings.Sync();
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
