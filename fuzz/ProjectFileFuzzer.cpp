// libFuzzer target for the project-file reader. Besides "no crash, no sanitizer report" it checks
// what must hold for any input:
// - a failed pass leaves the project's notes, units and systems exactly as they were;
// - a successful pass stores only plausible systems;
// - what a successful load gives, saved and read again, reads without a message and saves to the
//   same bytes (the writer never produces a file the reader refuses or reads differently);
// - the code-page conversion keeps every byte sequence.

#include "core/Messages.h"
#include "persistence/ProjectFile.h"
#include "persistence/Windows1252.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace quellix;

// Counts every message the reader shows and always answers Ok, so the reader goes on as if a user
// had dismissed it.
class CountingMessages : public Messages {
public:
    MessageButton show(MessageIcon, std::string_view, unsigned) override {
        ++shown;
        return ButtonOk;
    }
    int shown = 0;
};

// Aborting makes libFuzzer record the input as a crash and print the failed property.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "project file reader: %s\n", what);
        std::abort();
    }
}

// State a pass must not touch unless it succeeds.
void plantMarks(Project& project) {
    project.Notes = {"note before the pass"};
    project.PowerUnitsKW = true;
    project.NumSystems = 1;
    project.Systems[1].description = "system before the pass";
    project.Systems[1].unitCount = 7;
}

// With checkUnitsAndNotes false, only the planted system is compared. After a successful checking
// pass, only the systems must be untouched.
bool marksIntact(const Project& project, bool checkUnitsAndNotes) {
    const bool systems = project.NumSystems == 1 &&
                         project.Systems[1].description == "system before the pass" &&
                         project.Systems[1].unitCount == 7;
    if (!checkUnitsAndNotes)
        return systems;
    return systems && project.PowerUnitsKW &&
           project.Notes == std::vector<std::string>{"note before the pass"};
}

// Power must be 0 or 0.2..10000 HP, and kW must equal HPtoKW of it exactly. The configuration code
// must be 0..13, the series 0..3, the efficiency at most 1 and the unit count at most 250.
bool plausible(const DriveSystem& system) {
    const bool powerOk = system.motorHp == 0.0 || (system.motorHp >= 0.2 && system.motorHp <= 10000);
    return system.configurationCode >= 0 && system.configurationCode <= 13 && system.seriesCode >= 0 &&
           system.seriesCode <= 3 && powerOk && system.motorKw == HPtoKW(system.motorHp) &&
           system.motorEfficiency <= 1.0 && system.unitCount <= 250;
}

// The project a successful load leaves, saved as the program would save it.
std::string savedText(const Project& loaded) {
    auto project = std::make_unique<Project>();
    project->customer = loaded.loadedCustomer;
    // Rounds the supply values the way OpenProject does, so the text matches what the program
    // itself would write.
    TakeSupplyAsShown(project->customer, DefineFieldParameters());
    project->Notes = loaded.Notes;
    project->PowerUnitsKW = loaded.PowerUnitsKW;
    project->NumSystems = loaded.NumSystems;
    project->Systems = loaded.Systems;
    project->ProjectType = 1;
    // A fixed date keeps two saves of the same project byte-identical.
    return ProjectFileText(*project, "01/02/2024");
}

bool sameTexts(const CustomerInfo& a, const CustomerInfo& b) {
    return a.projectName == b.projectName && a.contact == b.contact && a.company == b.company &&
           a.title == b.title && a.address == b.address && a.city == b.city && a.state == b.state &&
           a.zip == b.zip && a.country == b.country && a.phoneArea == b.phoneArea &&
           a.phoneNumber == b.phoneNumber && a.faxNumber == b.faxNumber && a.email == b.email &&
           a.utilityName == b.utilityName;
}

// Power, kW and efficiency are not compared, since saving may round them. Only texts, codes,
// built-in flags and counts must survive.
bool sameSystemsApartFromRounding(const Project& a, const Project& b) {
    if (a.NumSystems != b.NumSystems)
        return false;
    for (int i = 1; i <= a.NumSystems; ++i) {
        const DriveSystem& x = a.Systems[static_cast<std::size_t>(i)];
        const DriveSystem& y = b.Systems[static_cast<std::size_t>(i)];
        if (x.description != y.description || x.catalogNumber != y.catalogNumber ||
            x.configurationCode != y.configurationCode || x.seriesCode != y.seriesCode ||
            x.dcLinkReactorBuiltIn != y.dcLinkReactorBuiltIn || x.acReactorBuiltIn != y.acReactorBuiltIn ||
            x.unitCount != y.unitCount)
            return false;
    }
    return true;
}

// Save, reload and save again must give a quiet reload and equal data. The second save must also
// give identical bytes.
void checkSaveAndReload(const Project& loaded) {
    const std::string first = savedText(loaded);
    auto reloaded = std::make_unique<Project>();
    CountingMessages messages;
    require(ReadProjectText(first, kLoadPass, *reloaded, messages), "a saved project does not load again");
    require(messages.shown == 0, "reading a saved project shows a message");
    require(sameTexts(loaded.loadedCustomer, reloaded->loadedCustomer), "texts change on saving");
    require(loaded.Notes == reloaded->Notes, "notes change on saving");
    require(loaded.PowerUnitsKW == reloaded->PowerUnitsKW, "units change on saving");
    require(sameSystemsApartFromRounding(loaded, *reloaded), "systems change on saving");
    require(savedText(*reloaded) == first, "saving the reloaded project gives other bytes");
}

void checkPass(std::string_view bytes, int mode) {
    auto project = std::make_unique<Project>();
    plantMarks(*project);
    CountingMessages messages;
    const bool ok = ReadProjectText(bytes, mode, *project, messages);
    // A failed pass must explain itself and leave notes, units and systems as planted.
    if (!ok) {
        require(messages.shown > 0, "a pass failed without a message");
        require(marksIntact(*project, true), "a failed pass changed the project");
        return;
    }
    if (mode == kCheckPass) {
        require(marksIntact(*project, false), "the checking pass changed the systems");
        return;
    }
    require(project->NumSystems >= 0 && project->NumSystems <= kMaxSystems, "system count out of range");
    for (int i = 1; i <= project->NumSystems; ++i)
        require(plausible(project->Systems[static_cast<std::size_t>(i)]), "implausible system stored");
    // Slots above the stored count must be default DriveSystems, so systems from before the load
    // do not survive.
    for (int i = project->NumSystems + 1; i <= kMaxSystems; ++i)
        require(project->Systems[static_cast<std::size_t>(i)] == DriveSystem{}, "stale system left behind");
    checkSaveAndReload(*project);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Decoding to UTF-8 and encoding back must give the original bytes for any input.
    require(Utf8ToWindows1252(Windows1252ToUtf8(bytes)) == bytes, "code page conversion lost bytes");
    // Each pass starts from its own fresh, marked project, so the load pass does not see the
    // checking pass's result.
    checkPass(bytes, kCheckPass);
    checkPass(bytes, kLoadPass);
    return 0;
}
