#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quellix {

constexpr int kMaxSystems = 250;

// Project, customer and supply data: the texts, the supply (both transformers, frequency and how the
// transformers are given) and the pre-existing load, as the project file holds them. The reader fills
// a second record of this type, which opening a project makes the live one.
struct CustomerInfo {
    std::string projectName;
    std::string contact;
    std::string company;
    std::string title;
    std::string address;
    std::string city;
    std::string state;
    std::string zip;
    std::string country;
    std::string phoneArea;
    std::string phoneNumber;
    std::string faxNumber;
    std::string email;
    int projectType = 0;
    std::string utilityName;
    double KVA1 = 0.0;
    double V1 = 0.0;
    double Z1 = 0.0;
    double ISC1 = 0.0;
    double KVA2 = 0.0;
    double V2 = 0.0;
    double Z2 = 0.0;
    double ISC2 = 0.0;
    double LineFrequency = 0.0;
    int transformerMode = 0; // the stored mode; the live record holds the mode list's index
    double existingVoltageThd = 0.0;
    double existingCurrentThd = 0.0;
    double existingRmsAmps = 0.0;

    bool operator==(const CustomerInfo&) const = default;
};

// One defined drive system.
struct DriveSystem {
    int systemType = 0;
    std::string catalogNumber;
    std::string description;
    int configurationCode = 0;
    double motorHp = 0.0;
    double motorKw = 0.0;
    double motorEfficiency = 0.0;
    std::uint16_t unitCount = 0;
    bool dcLinkReactorBuiltIn = false;
    bool acReactorBuiltIn = false;
    int seriesCode = 0;

    bool operator==(const DriveSystem&) const = default;
};

// The one project in memory: customer record, systems at indices 1..NumSystems and the project flags.
struct Project {
    CustomerInfo customer;
    CustomerInfo loadedCustomer;
    std::array<DriveSystem, kMaxSystems + 1> Systems{}; // index 0 unused
    DriveSystem BackupSystem;
    int NumSystems = 0;
    int CurrentSystem = 0;
    std::array<int, kMaxSystems> ReportOrder{};
    bool PowerUnitsKW = false;
    int ProjectType = 0;
    bool ProjectActive = false;
    std::string ProjectFileName;
    bool ProjectModified = false;
    bool ResumeProject = false;
    std::vector<std::string> Notes; // one entry per line of the project notes
};

// Start-up state: every system cleared, no project, HP units.
void ResetProject(Project& project);

// What a project file stores of a project: the customer record with the supply, the notes, the units,
// the project type and the systems in their order. The state of the program around the project (its
// file name, whether it is active or modified, the current system) is not content.
bool SameProjectContent(const Project& a, const Project& b);
// Copies the content of `from` into `to`, leaving the state around it as it is; the current system
// stays valid.
void CopyProjectContent(const Project& from, Project& to);

bool IsValidSystemIndex(const Project& project, int index);

// Puts the systems in the order `order` gives (system indices, each at most once; the systems it
// leaves out follow in their present order), so that index order is that order. The current system
// stays the same system; the report order becomes index order.
void ReorderSystems(Project& project, const std::vector<int>& order);

// Application type codes (the configuration of a system's front end).
enum ApplicationType : int {
    AppLinearLoad = 0,
    AppSixPulse = 1,
    AppSixPulseLineReactor3 = 2,
    AppSixPulseDcLink3 = 3,
    AppSixPulseLineReactor5 = 4,
    AppSixPulseLineReactor3DcLink3 = 5,
    AppSixPulseLineReactor5DcLink3 = 6,
    AppSixPulseLineReactor8 = 7,
    AppTwelvePulseIsolation = 8,
    AppTwelvePulseAuto = 9,
    AppEighteenPulse = 10,
    AppTwentyFourPulse = 11,
    AppActiveFilter = 12,
    AppPassiveFilter = 13,
};
constexpr int kApplicationTypeCount = 14;
bool IsValidApplicationType(int code);

struct ConfigurationListEntry {
    int code;
    std::string_view text;
};
// The fourteen configurations in the order of the wizard's configuration list.
const std::array<ConfigurationListEntry, kApplicationTypeCount>& ConfigurationList();
std::string_view ConfigurationText(int code);      // list text, "" for an unknown code
std::string_view ConfigurationShortText(int code); // "6 Pulse", "Linear System", ...

// Drive series codes.
enum SeriesCode : int { SeriesLinearLoad = 0, SeriesAlder = 1, SeriesBirch = 2, SeriesCedar = 3 };
constexpr int kSeriesCount = 4;
std::string_view SeriesName(int series); // "Linear Load", "Alder", "Birch", "Cedar"; "" otherwise

// Systems tree categories.
enum TreeCategory : int {
    CategoryLinearLoad = 0,
    CategorySixPulse = 1,
    CategoryEighteenPulse = 2,
    CategoryPassiveFilter = 3,
    CategoryActiveFilter = 4,
};
constexpr int kCategoryCount = 5;
int GetSystemCategory(int applicationType); // -1 for codes without a category
std::string_view CategoryTitle(int category);
inline constexpr std::string_view kNoSystemsDefined = "No Systems Defined";

std::string SystemDescription(const Project& project, int applicationType, int systemIndex, bool detailed);

// The name a system is shown with: its description, or "Load System: " and its index as three digits
// when the description is empty; empty for an invalid index.
std::string SystemDisplayName(const Project& project, int systemIndex);

} // namespace quellix
