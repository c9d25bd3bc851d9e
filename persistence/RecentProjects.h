#pragma once

#include "persistence/Settings.h"

#include <array>
#include <functional>
#include <string>

namespace quellix {

// The four most recently opened or saved projects, entry 0 the newest, kept in "QHIS" "H1".."H4".
using RecentList = std::array<std::string, 4>;

RecentList ReadRecentProjects(const Settings& settings);

// Puts the path at the top and stores all four entries, saved at once. A path already in the list
// moves up from its place and nothing else drops out; a new one pushes the oldest out.
void AddRecentProject(RecentList& list, const std::string& path, Settings& settings);

// Empties later copies of an entry (the first occurrence survives), in memory only.
void RemoveDuplicateRecentProjects(RecentList& list);

// Which of the four menu entries show: an entry naming an existing file that does not begin with
// "*". Entries keep their slots, so an emptied one leaves a gap.
std::array<bool, 4> VisibleRecentProjects(const RecentList& list,
                                          const std::function<bool(const std::string&)>& fileExists);

} // namespace quellix
