#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "present/EditorConfiguration.h"

#include <optional>
#include <string>
#include <string_view>

namespace quellix {

inline constexpr std::string_view kNoModelsFoundText = "No models found for specified input voltage.";
inline constexpr std::string_view kReactorBuiltInItemText = "Incl.";
inline constexpr std::string_view kReactorThreePercentItemText = "3%";

// What the system editor holds when a catalog search runs.
struct CatalogSearchInputs {
    int series = SeriesLinearLoad; // code of the selected drive-series item
    std::string supplyVoltageText; // V2 as typed, in the user's number format
    std::string motorPowerText;    // motor power as typed, HP or kW by powerUnitsKW
    bool powerUnitsKW = false;
    EditorConfiguration configuration = EditorConfiguration::SixPulse; // checked configuration choice
    int dcLinkIndex = -1;                                              // selected DC-link item, -1 when none
    int acReactorIndex = -1; // selected AC-reactor item, -1 when none
};

enum class OrderCodeColour { Black, Red };

// One reactor choice after the search. An empty optional leaves that property of the control as it is.
struct ReactorChoiceUpdate {
    std::optional<std::string_view> secondItemText; // "3%" or "Incl."
    std::optional<bool> enabled;
    int selectedIndex = -1; // the selection to show; the input selection when the search leaves it
};

// Everything the editor shows after a search. An empty optional means "leave the control as it is".
struct CatalogSearchResult {
    int chosenRow = 0;                         // 1-based catalog row of the matched model, 0 when none
    std::optional<std::string> motorPowerText; // the model's rating, set only when a model was matched
    std::optional<bool> orderCodeVisible;
    std::optional<std::string> orderCodeText;
    std::optional<OrderCodeColour> orderCodeColour;
    std::optional<std::string> catalogNumberText;
    std::optional<bool> systemButtonsEnabled;        // "Add System" and "Update System"
    std::optional<bool> configurationChoicesEnabled; // 6 Pulse, Passive Filter, 18 Pulse, Active Filter
    std::optional<bool> eighteenPulseEnabled;        // applied after configurationChoicesEnabled
    EditorConfiguration configuration = EditorConfiguration::SixPulse; // the choice to check
    ReactorChoiceUpdate dcLink;
    ReactorChoiceUpdate acReactor;
};

// Interactive search, run when the series, supply voltage, motor power or configuration changes: looks
// the model up in the catalog (voltage groups within 10% of the supply voltage, FindCatalogModel) and
// sets the editor up for it, or reports that the series has no model for the voltage.
CatalogSearchResult SearchCatalog(const CatalogSearchInputs& inputs, const NumberFormat& format);

// Restoring search, run while a stored system is loaded back into the editor: exact voltage groups
// only, no message (catalog row 1 stands in when the series has no model there), and the reactor
// selections of a six-pulse system are left for the stored configuration to set.
CatalogSearchResult RestoreCatalogSelection(const CatalogSearchInputs& inputs, const NumberFormat& format);

} // namespace quellix
