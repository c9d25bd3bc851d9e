#pragma once

namespace quellix {

// The system editor's configuration choices (its radio buttons) and how they, with the two reactor
// lists, map to an application type.
enum class EditorConfiguration { SixPulse, PassiveFilter, EighteenPulse, ActiveFilter };

struct EditorConfigurationState {
    EditorConfiguration configuration = EditorConfiguration::SixPulse;
    int dcLinkIndex = 0;    // 0 "No", 1 "3%" or "Incl."
    int acReactorIndex = 0; // 0 "No", 1 "3%", 2 "5%"
};

// Application type from the editor's controls; combinations without a code keep `current`.
int ConfigurationCodeFromEditor(int series, const EditorConfigurationState& state, int current);

// Editor controls for a stored application type; codes without a control keep `current`.
EditorConfigurationState EditorStateForConfiguration(int applicationType,
                                                     const EditorConfigurationState& current);

} // namespace quellix
