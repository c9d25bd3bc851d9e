/*
 * Holds the in-memory project's housekeeping and the lookup texts built on it. Content comparison
 * and copying cover only what a project file stores, and both keep to the systems at indices
 * 1..NumSystems. Reordering moves systems while keeping the current system and rebuilding the
 * report order. Configuration, series and category codes are mapped to display texts, and these
 * texts are combined into system descriptions and display names.
 */
#include "core/ProjectModel.h"

#include <algorithm>
#include <vector>

namespace quellix {

void ResetProject(Project& project) {
    // Assigning a fresh record also clears the file name, flags and loadedCustomer, not just the
    // content.
    project = Project{};
}

bool SameProjectContent(const Project& a, const Project& b) {
    if (a.NumSystems != b.NumSystems || a.PowerUnitsKW != b.PowerUnitsKW || a.ProjectType != b.ProjectType ||
        !(a.customer == b.customer) || a.Notes != b.Notes)
        return false;
    // Only the slots in use are compared, so stale systems past NumSystems do not count as a
    // difference; the clamp keeps the iterator range inside both arrays.
    const auto count = static_cast<std::ptrdiff_t>(std::clamp(a.NumSystems, 0, kMaxSystems));
    return std::equal(a.Systems.begin() + 1, a.Systems.begin() + 1 + count, b.Systems.begin() + 1) &&
           std::equal(a.ReportOrder.begin(), a.ReportOrder.begin() + count, b.ReportOrder.begin());
}

void CopyProjectContent(const Project& from, Project& to) {
    to.customer = from.customer;
    // Copies all kMaxSystems + 1 slots, including unused ones, so `to` matches `from` slot for
    // slot.
    to.Systems = from.Systems;
    to.NumSystems = from.NumSystems;
    to.ReportOrder = from.ReportOrder;
    to.PowerUnitsKW = from.PowerUnitsKW;
    to.ProjectType = from.ProjectType;
    to.Notes = from.Notes;
    // A current system past the new count falls back to the first system, or to 0 when the project
    // has none.
    if (!IsValidSystemIndex(to, to.CurrentSystem))
        to.CurrentSystem = to.NumSystems > 0 ? 1 : 0;
}

bool IsValidSystemIndex(const Project& project, int index) {
    return index >= 1 && index <= kMaxSystems && index <= project.NumSystems;
}

void ReorderSystems(Project& project, const std::vector<int>& order) {
    const int count = std::min(project.NumSystems, kMaxSystems);
    std::vector<int> sequence;
    std::vector<bool> placed(static_cast<size_t>(count) + 1, false);
    // Only valid indices that are not yet placed are taken, so duplicates and out-of-range entries
    // in `order` are skipped.
    auto place = [&](int index) {
        if (IsValidSystemIndex(project, index) && !placed[static_cast<size_t>(index)]) {
            placed[static_cast<size_t>(index)] = true;
            sequence.push_back(index);
        }
    };
    for (const int index : order)
        place(index);
    // Appends the systems that `order` left out, in ascending index order. For example, with count
    // 4 and order {3,1,3,9} the sequence becomes {3,1,2,4}.
    for (int index = 1; index <= count; ++index)
        place(index);

    std::vector<DriveSystem> systems;
    systems.reserve(sequence.size());
    // Every system is moved out first, so writing back into lower slots never overwrites a system
    // that has not been moved yet.
    for (const int index : sequence)
        systems.push_back(std::move(project.Systems[static_cast<size_t>(index)]));
    int current = 0;
    for (size_t position = 0; position < sequence.size(); ++position) {
        project.Systems[position + 1] = std::move(systems[position]);
        // This tracks where the current system lands. In the example above, CurrentSystem 2
        // becomes 3.
        if (sequence[position] == project.CurrentSystem)
            current = static_cast<int>(position) + 1;
    }
    // A current system of 0 or an invalid one matches no position and is left as it is.
    if (current > 0)
        project.CurrentSystem = current;
    project.ReportOrder.fill(0);
    for (int index = 1; index <= count; ++index)
        project.ReportOrder[static_cast<size_t>(index) - 1] = index;
}

bool IsValidApplicationType(int code) {
    return code >= 0 && code < kApplicationTypeCount;
}

const std::array<ConfigurationListEntry, kApplicationTypeCount>& ConfigurationList() {
    // The list is in wizard order, not code order (13 comes before 12), so look entries up by code
    // and never by position.
    static constexpr std::array<ConfigurationListEntry, kApplicationTypeCount> list{{
        {0, "Linear Load"},
        {1, "6 Pulse"},
        {2, "6 Pulse with 3% Input Line Reactor"},
        {3, "6 Pulse with 3% DC-Link Reactor"},
        {4, "6 Pulse with 5% Input Line Reactor"},
        {5, "6 Pulse with 3% Input Line Reactor and 3% DC-Link Reactor"},
        {6, "6 Pulse with 5% Input Line Reactor and 3% DC-Link Reactor"},
        {7, "6 Pulse with 8% Input Line Reactor"},
        {13, "6 Pulse with Passive Filter"},
        {12, "6 Pulse with Active Filter"},
        {8, "12 Pulse with isolation transformer and 3% DC-Link Reactor"},
        {9, "12 Pulse with auto transformer and 3% DC-Link Reactor"},
        {10, "18 Pulse with auto transformer and 3% DC-Link Reactor"},
        {11, "24 Pulse with isolation transformer"},
    }};
    return list;
}

std::string_view ConfigurationText(int code) {
    for (const auto& entry : ConfigurationList())
        if (entry.code == code)
            return entry.text;
    return {};
}

std::string_view ConfigurationShortText(int code) {
    // Codes 1..7 are all six-pulse variants.
    if (code >= 1 && code <= 7)
        return "6 Pulse";
    switch (code) {
    case AppTwelvePulseIsolation:
    case AppTwelvePulseAuto:
        return "12 Pulse";
    case AppEighteenPulse:
        return "18 Pulse";
    case AppTwentyFourPulse:
        return "24 Pulse";
    case AppActiveFilter:
        return "Active Filter";
    case AppPassiveFilter:
        return "Passive Filter";
    // Code 0 and any unknown code both read "Linear System".
    default:
        return "Linear System";
    }
}

std::string_view SeriesName(int series) {
    switch (series) {
    case SeriesLinearLoad:
        return "Linear Load";
    case SeriesAlder:
        return "Alder";
    case SeriesBirch:
        return "Birch";
    case SeriesCedar:
        return "Cedar";
    default:
        return {};
    }
}

int GetSystemCategory(int applicationType) {
    if (applicationType == AppLinearLoad)
        return CategoryLinearLoad;
    if (applicationType >= 1 && applicationType <= 7)
        return CategorySixPulse;
    switch (applicationType) {
    case AppEighteenPulse:
        return CategoryEighteenPulse;
    case AppPassiveFilter:
        return CategoryPassiveFilter;
    case AppActiveFilter:
        return CategoryActiveFilter;
    // The 12- and 24-pulse codes (8, 9, 11) fall through here and have no tree category.
    default:
        return -1;
    }
}

std::string_view CategoryTitle(int category) {
    switch (category) {
    case CategoryLinearLoad:
        return "Linear Load Systems";
    case CategorySixPulse:
        return "6 Pulse Systems";
    case CategoryEighteenPulse:
        return "18 Pulse Systems";
    case CategoryPassiveFilter:
        return "PFE Systems";
    case CategoryActiveFilter:
        return "AFE Systems";
    default:
        return {};
    }
}

std::string SystemDescription(const Project& project, int applicationType, int systemIndex, bool detailed) {
    // This checks only against kMaxSystems, not NumSystems. Outside that range a default system is
    // used, with no built-in reactors and series 0.
    const bool valid = systemIndex >= 1 && systemIndex <= kMaxSystems;
    const DriveSystem empty;
    const DriveSystem& system = valid ? project.Systems[static_cast<size_t>(systemIndex)] : empty;

    std::string text(ConfigurationShortText(applicationType));
    if (applicationType >= 1 && applicationType <= 7 && detailed) {
        // A built-in reactor replaces the percentage text for that reactor.
        if (system.dcLinkReactorBuiltIn)
            text += ", DC-Link Reactor Built-in";
        else if (applicationType == 3 || applicationType == 5 || applicationType == 6)
            text += ", 3% DC-Link Reactor";
        if (system.acReactorBuiltIn)
            text += ", AC Reactor Built-in";
        else if (applicationType == 2 || applicationType == 5)
            text += ", 3% AC Line Reactor";
        else if (applicationType == 4 || applicationType == 6)
            text += ", 5% AC Line Reactor";
        else if (applicationType == 7)
            text += ", 8% AC Line Reactor";
    }

    const int series = system.seriesCode;
    // Linear Load (0) and unknown series return the configuration text alone. For example, type 5
    // with Birch gives "Birch Drive - 6 Pulse, 3% DC-Link Reactor, 3% AC Line Reactor" when
    // detailed and "Birch Drive (6 Pulse)" otherwise.
    if (series < SeriesAlder || series > SeriesCedar)
        return text;
    const std::string name(SeriesName(series));
    if (detailed)
        return name + " Drive - " + text;
    return name + " Drive (" + text + ")";
}

std::string SystemDisplayName(const Project& project, int systemIndex) {
    if (!IsValidSystemIndex(project, systemIndex))
        return {};
    const std::string& name = project.Systems[static_cast<size_t>(systemIndex)].description;
    if (!name.empty())
        return name;
    std::string number = std::to_string(systemIndex);
    // Left-pads with zeros to three digits: 7 becomes "007", while 250 is left unchanged.
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
    return "Load System: " + number;
}

} // namespace quellix
