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

void WriteOpenFileRequest(Settings& reg, const std::string& fileName) {
    reg.WriteString(kSectionOpenFile, kValueOpenFileActive, fileName.empty() ? "0" : "1");
    reg.WriteString(kSectionOpenFile, kValueOpenFileName, fileName);
}

std::string TakeOpenFileRequest(Settings& reg) {
    const std::string active = reg.ReadString(kSectionOpenFile, kValueOpenFileActive, "");
    reg.WriteString(kSectionOpenFile, kValueOpenFileActive, "0");
    const std::string fileName = reg.ReadString(kSectionOpenFile, kValueOpenFileName, "");
    if (active.empty() || active[0] != '1')
        return {};
    return fileName;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string joined;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            joined += ' ';
        joined += arguments[i];
    }
    return joined;
}

} // namespace quellix
