#pragma once

#include "app/ProjectEditor.h"
#include "wizard/WizardWindow.h"

#include <functional>
#include <utility>

namespace quellix {

// The wizard as the project document edits the project through it. `show` opens the wizard: the
// program runs it modally, tests show it and close it themselves.
class WizardProjectEditor : public ProjectEditor {
public:
    WizardProjectEditor(WizardWindow& wizard, std::function<void()> show)
        : m_wizard(wizard), m_show(std::move(show)) {}

    void edit() override { m_show(); }
    void close() override {
        if (m_wizard.isVisible())
            m_wizard.reject();
    }
    void resetInputs() override {
        m_wizard.clearCustomerInfo();
        m_wizard.restoreSupplyDefaults();
        m_wizard.resetSystemEditor();
    }
    void showLoadedProject(const CustomerInfo& loaded) override {
        m_wizard.loadCustomerInfo(loaded);
        m_wizard.updateSystemCounter();
    }
    void loadFirstSystem() override { m_wizard.loadFirstSystemIntoEditor(); }
    void prepareToAddSystem() override { m_wizard.openEditorForAdding(); }
    void clearProjectName() override { m_wizard.clearProjectName(); }
    SupplyFieldTexts inputsForSaving() override {
        m_wizard.storeCustomerInfo();
        m_wizard.buildReportOrder();
        return m_wizard.supplyFieldTexts();
    }

private:
    WizardWindow& m_wizard;
    std::function<void()> m_show;
};

} // namespace quellix
