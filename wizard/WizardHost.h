#pragma once

namespace quellix {

// What the wizard asks of the window that owns the project commands.
class WizardHost {
public:
    virtual ~WizardHost() = default;
    virtual void saveProject() = 0;
    virtual void saveProjectAs() = 0;
    virtual void updateStatusPanels() = 0;
    // Program Setup, modal, opened on a page (0 "Preferences", 2 "Report Layout").
    virtual void showProgramSetup(int page) = 0;
    virtual void showCalculator() = 0;
    virtual void showLimits() = 0;
};

} // namespace quellix
