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

// A stored six-pulse system whose drive has its DC-link reactor built in may name its front end with
// or without that reactor (a line reactor alone, or the line reactor and the DC link); the editor
// shows the built-in reactor as "Incl." either way. The code the controls give is `derived`; when it
// is the stored code with the DC link added only because the reactor is built in, the stored code
// stands, so that opening and updating such a system without a change keeps it as it is.
int ConfigurationKeepingStoredDcLink(int derived, int stored, bool dcLinkShownBuiltIn);

// Editor controls for a stored application type; codes without a control keep `current`.
EditorConfigurationState EditorStateForConfiguration(int applicationType,
                                                     const EditorConfigurationState& current);

} // namespace quellix
