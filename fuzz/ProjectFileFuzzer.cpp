// libFuzzer target for the project-file reader. Besides "no crash, no sanitizer report" it checks
// what must hold for any input:
// - a failed pass leaves the project's notes, units and systems exactly as they were;
// - a successful pass stores the units as the program setting and only plausible systems;
// - what a successful load gives, saved and read again, reads without a message and saves to the
//   same bytes (the writer never produces a file the reader refuses or reads differently);
// - the code-page conversion keeps every byte sequence.

#include "persistence/AnsiText.h"
#include "persistence/ProjectFile.h"
#include "persistence/SettingsStore.h"
#include "persistence/TReg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace quellix;

class SilentMessages : public Messages {
public:
    MessageButton show(MessageIcon, std::string_view, unsigned) override {
        ++shown;
        return ButtonOk;
    }
    int shown = 0;
};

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
    project.Systems[1].Application_Description = "system before the pass";
    project.Systems[1].Systems = 7;
}

bool marksIntact(const Project& project, bool checkUnitsAndNotes) {
    const bool systems = project.NumSystems == 1 &&
                         project.Systems[1].Application_Description == "system before the pass" &&
                         project.Systems[1].Systems == 7;
    if (!checkUnitsAndNotes)
        return systems;
    return systems && project.PowerUnitsKW &&
           project.Notes == std::vector<std::string>{"note before the pass"};
}

bool plausible(const SYSTEM_REC& system) {
    const bool powerOk = system.Mtr_HP == 0.0 || (system.Mtr_HP >= 0.2 && system.Mtr_HP <= 10000);
    return system.Application_type >= 0 && system.Application_type <= 13 && system.intSeriesID >= 0 &&
           system.intSeriesID <= 3 && powerOk && system.Mtr_kW == HPtoKW(system.Mtr_HP) &&
           system.Mtr_Eff <= 1.0 && system.Systems <= 250;
}

// The inputs as the wizard would show the loaded values, in storage form.
SupplyFieldTexts fieldsShowing(const CustomerInfo_Rec& info) {
    SupplyFieldTexts fields;
    fields.A101 = FormatFixed(info.KVA1, 0);
    fields.A102 = FormatFixed(info.V1, 0);
    fields.A103 = FormatFixed(info.Z1, 2);
    fields.A104 = FormatFixed(info.ISC1, 0);
    fields.A105 = FormatFixed(info.KVA2, 0);
    fields.A106 = FormatFixed(info.V2, 0);
    fields.A107 = FormatFixed(info.Z2, 2);
    fields.A108 = FormatFixed(info.ISC2, 0);
    fields.A111D = FormatFixed(info.LineFrequency, 0);
    fields.A114 = FormatFixed(info.VTHD_START, 1);
    fields.A115 = FormatFixed(info.ITHD_START, 1);
    fields.A116 = FormatFixed(info.IRMS_START, 0);
    fields.KVA_ISC = info.KVAISC;
    return fields;
}

// The project a successful load leaves, saved as the program would save it.
std::string savedText(const Project& loaded) {
    auto project = std::make_unique<Project>();
    project->CustomerInfo = loaded.LoadedCustomerInfo;
    project->Notes = loaded.Notes;
    project->PowerUnitsKW = loaded.PowerUnitsKW;
    project->NumSystems = loaded.NumSystems;
    project->Systems = loaded.Systems;
    project->ProjectType = 1;
    return ProjectFileText(*project, fieldsShowing(loaded.LoadedCustomerInfo), NumberFormat{}, "01/02/2024");
}

bool sameTexts(const CustomerInfo_Rec& a, const CustomerInfo_Rec& b) {
    return a.Project == b.Project && a.Contact == b.Contact && a.Company == b.Company && a.Title == b.Title &&
           a.Address == b.Address && a.City == b.City && a.State == b.State && a.Zip == b.Zip &&
           a.Country == b.Country && a.Tel_Area == b.Tel_Area && a.Tel_Num == b.Tel_Num &&
           a.Fax_Num == b.Fax_Num && a.E_Mail == b.E_Mail && a.Utility_Name == b.Utility_Name;
}

bool sameSystemsApartFromRounding(const Project& a, const Project& b) {
    if (a.NumSystems != b.NumSystems)
        return false;
    for (int i = 1; i <= a.NumSystems; ++i) {
        const SYSTEM_REC& x = a.Systems[static_cast<std::size_t>(i)];
        const SYSTEM_REC& y = b.Systems[static_cast<std::size_t>(i)];
        if (x.Application_Description != y.Application_Description || x.Catalog_Number != y.Catalog_Number ||
            x.Application_type != y.Application_type || x.intSeriesID != y.intSeriesID ||
            x.DCRLINK_BUILTIN != y.DCRLINK_BUILTIN || x.ACRLINK_BUILTIN != y.ACRLINK_BUILTIN ||
            x.Systems != y.Systems)
            return false;
    }
    return true;
}

void checkSaveAndReload(const Project& loaded) {
    const std::string first = savedText(loaded);
    auto reloaded = std::make_unique<Project>();
    MemorySettingsStore store;
    TReg reg(store);
    SilentMessages messages;
    require(ReadProjectText(first, kLoadPass, *reloaded, messages, reg),
            "a saved project does not load again");
    require(messages.shown == 0, "reading a saved project shows a message");
    require(sameTexts(loaded.LoadedCustomerInfo, reloaded->LoadedCustomerInfo), "texts change on saving");
    require(loaded.Notes == reloaded->Notes, "notes change on saving");
    require(loaded.PowerUnitsKW == reloaded->PowerUnitsKW, "units change on saving");
    require(sameSystemsApartFromRounding(loaded, *reloaded), "systems change on saving");
    require(savedText(*reloaded) == first, "saving the reloaded project gives other bytes");
}

void checkPass(std::string_view bytes, int mode) {
    auto project = std::make_unique<Project>();
    plantMarks(*project);
    MemorySettingsStore store;
    TReg reg(store);
    SilentMessages messages;
    const bool ok = ReadProjectText(bytes, mode, *project, messages, reg);
    const std::string stored = reg.ReadString("PROGRAM", "PS", "none");
    if (!ok) {
        require(messages.shown > 0, "a pass failed without a message");
        require(marksIntact(*project, true), "a failed pass changed the project");
        require(stored == "none", "a failed pass changed the unit setting");
        return;
    }
    require(stored == (project->PowerUnitsKW ? "1" : "0"), "the unit setting does not follow the file");
    if (mode == kCheckPass) {
        require(marksIntact(*project, false), "the checking pass changed the systems");
        return;
    }
    require(project->NumSystems >= 0 && project->NumSystems <= kMaxSystems, "system count out of range");
    for (int i = 1; i <= project->NumSystems; ++i)
        require(plausible(project->Systems[static_cast<std::size_t>(i)]), "implausible system stored");
    for (int i = project->NumSystems + 1; i <= kMaxSystems; ++i)
        require(project->Systems[static_cast<std::size_t>(i)] == SYSTEM_REC{}, "stale system left behind");
    checkSaveAndReload(*project);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    require(Utf8ToWindows1252(Windows1252ToUtf8(bytes)) == bytes, "code page conversion lost bytes");
    checkPass(bytes, kCheckPass);
    checkPass(bytes, kLoadPass);
    return 0;
}
