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
    void showProject() override { m_wizard.showProject(); }
    void showNewProject() override {
        m_wizard.showProject();
        m_wizard.resetSystemEditor();
    }
    void showOpenedProject() override {
        m_wizard.showProject();
        m_wizard.loadFirstSystemIntoEditor();
    }
    void prepareToAddSystem() override { m_wizard.openEditorForAdding(); }

private:
    WizardWindow& m_wizard;
    std::function<void()> m_show;
};

} // namespace quellix
