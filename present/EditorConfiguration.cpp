/*
 * Maps the system editor's controls to an application-type code and back. A configuration other
 * than six-pulse maps directly to its own code. Six-pulse is split by the pair of reactor indices
 * into six codes. For any code handled in EditorStateForConfiguration, passing the resulting state
 * back through ConfigurationCodeFromEditor (series not linear load) returns the same code.
 */
#include "present/EditorConfiguration.h"

#include "core/ProjectModel.h"

namespace quellix {

int ConfigurationCodeFromEditor(int series, const EditorConfigurationState& state, int current) {
    // A linear-load series gives AppLinearLoad whatever the controls show.
    if (series == SeriesLinearLoad)
        return AppLinearLoad;
    switch (state.configuration) {
    case EditorConfiguration::PassiveFilter:
        return AppPassiveFilter;
    case EditorConfiguration::EighteenPulse:
        return AppEighteenPulse;
    case EditorConfiguration::ActiveFilter:
        return AppActiveFilter;
    case EditorConfiguration::SixPulse:
        break;
    }
    // Only dc 0..1 with ac 0..2 has a code: for example (1, 2) is AppSixPulseLineReactor5DcLink3.
    // Any other pair, such as -1 for an empty selection, returns `current` unchanged.
    const int dc = state.dcLinkIndex;
    const int ac = state.acReactorIndex;
    if (dc == 0 && ac == 0)
        return AppSixPulse;
    if (dc == 1 && ac == 0)
        return AppSixPulseDcLink3;
    if (dc == 0 && ac == 1)
        return AppSixPulseLineReactor3;
    if (dc == 0 && ac == 2)
        return AppSixPulseLineReactor5;
    if (dc == 1 && ac == 1)
        return AppSixPulseLineReactor3DcLink3;
    if (dc == 1 && ac == 2)
        return AppSixPulseLineReactor5DcLink3;
    return current;
}

// Starts from `current`, so the filter and 18-pulse codes change only the configuration and keep
// the reactor indices. Any code not listed, AppLinearLoad among them, returns `current` unchanged.
EditorConfigurationState EditorStateForConfiguration(int applicationType,
                                                     const EditorConfigurationState& current) {
    EditorConfigurationState state = current;
    auto sixPulse = [&state](int dc, int ac) {
        state.configuration = EditorConfiguration::SixPulse;
        state.dcLinkIndex = dc;
        state.acReactorIndex = ac;
    };
    switch (applicationType) {
    case AppSixPulse:
        sixPulse(0, 0);
        break;
    case AppSixPulseDcLink3:
        sixPulse(1, 0);
        break;
    case AppSixPulseLineReactor3:
        sixPulse(0, 1);
        break;
    case AppSixPulseLineReactor5:
        sixPulse(0, 2);
        break;
    case AppSixPulseLineReactor3DcLink3:
        sixPulse(1, 1);
        break;
    case AppSixPulseLineReactor5DcLink3:
        sixPulse(1, 2);
        break;
    case AppPassiveFilter:
        state.configuration = EditorConfiguration::PassiveFilter;
        break;
    case AppEighteenPulse:
        state.configuration = EditorConfiguration::EighteenPulse;
        break;
    case AppActiveFilter:
        state.configuration = EditorConfiguration::ActiveFilter;
        break;
    default:
        break;
    }
    return state;
}

} // namespace quellix
