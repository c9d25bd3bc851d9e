/*
 * Checks that ConfigurationCodeFromEditor turns an editor state (a configuration plus two selector
 * values) into a configuration code. It also checks that EditorStateForConfiguration rebuilds,
 * from each code, a state that gives the same code back, and how both functions behave outside the
 * table.
 */
#include "present/EditorConfiguration.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

TEST(EditorConfiguration, ControlsAndConfigurationCodes) {
    struct Case {
        EditorConfiguration configuration;
        int dc, ac, code;
    };
    const Case cases[] = {
        {EditorConfiguration::SixPulse, 0, 0, 1},       {EditorConfiguration::SixPulse, 1, 0, 3},
        {EditorConfiguration::SixPulse, 0, 1, 2},       {EditorConfiguration::SixPulse, 0, 2, 4},
        {EditorConfiguration::SixPulse, 1, 1, 5},       {EditorConfiguration::SixPulse, 1, 2, 6},
        {EditorConfiguration::PassiveFilter, 0, 0, 13}, {EditorConfiguration::EighteenPulse, 1, 2, 10},
        {EditorConfiguration::ActiveFilter, 0, 0, 12},
    };
    for (const Case& c : cases) {
        const EditorConfigurationState state{c.configuration, c.dc, c.ac};
        EXPECT_EQ(ConfigurationCodeFromEditor(1, state, 99), c.code);
        // Starting from a default state shows that the code alone is enough to rebuild every
        // selection the first call needs.
        const EditorConfigurationState back = EditorStateForConfiguration(c.code, EditorConfigurationState{});
        EXPECT_EQ(ConfigurationCodeFromEditor(1, back, 99), c.code);
    }
    EXPECT_EQ(ConfigurationCodeFromEditor(0, {EditorConfiguration::ActiveFilter, 0, 0}, 99), 0);
    // The third argument is what comes back when no code exists for the state; SixPulse with dc 2
    // has none, so 99 is returned.
    EXPECT_EQ(ConfigurationCodeFromEditor(2, {EditorConfiguration::SixPulse, 2, 0}, 99),
              99); // no such combination
    const EditorConfigurationState keep{EditorConfiguration::PassiveFilter, 1, 2};
    // Code 8 is not among the cases, and the configuration of the state passed in is kept for it.
    EXPECT_EQ(EditorStateForConfiguration(8, keep).configuration, EditorConfiguration::PassiveFilter);
}

} // namespace
