#pragma once

#include "app/AppState.h"
#include "app/ProjectDocument.h"
#include "ui/AppServices.h"
#include "wizard/WizardHost.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace quellix {

class HandedOverProjects;
class HelpSystem;
class InstanceServer;
class ProgramSetupDialog;
class AboutBox;
class CalculatorWindow;
class LimitsInfoDialog;
class LinkLabel;
class SplashWindow;
class WizardWindow;

// The main window (`TForm1`): menus, toolbar, status panels and literature links. The project
// commands (New, Open, Save, Save As, Close, Active Project, the recent list, Exit's save question)
// are the project document's; the window calls it and shows what it says. It creates the program's
// other windows once and shows them on request.
class MainWindow : public QMainWindow, public WizardHost {
    Q_OBJECT
public:
    MainWindow(AppState& state, AppServices& services, HelpSystem& help, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The splash window, closed once the program has started.
    void setSplash(SplashWindow* splash) { m_splash = splash; }

    void updateStatusPanels() override;
    void applyUnitDefaults();
    void openProgramSetup();
    void showAbout();
    void showHelp(const QString& topic);
    void openBrochure(const QString& fileName);
    void rebuildRecentMenu();
    // Opens project files named on the command line or handed over by a second start of the program,
    // after those already waiting, as soon as the program is free for them (see HandedOverProjects).
    void openHandedOverProjects(const QStringList& files);
    // Later starts of the program hand their files over through `server`: each brings the window to
    // the front, then its files are opened as above (which may ask to save the open project first).
    void takeHandOffsFrom(InstanceServer& server);
    // A second start wants the program: brings the main window to the front.
    void comeToFront();

    // WizardHost
    void saveProject() override { m_document->save(); }
    void saveProjectAs() override { m_document->saveAs(); }
    void showProgramSetup(int page) override;
    void showCalculator() override;
    void showLimits() override;

    ProjectDocument& document() { return *m_document; }
    WizardWindow& wizard() { return *m_wizard; }
    ProgramSetupDialog& programSetup() { return *m_programSetup; }
    CalculatorWindow& calculator() { return *m_calculator; }
    // What the first run does once its second is over, at once: the splash closes, the first-run
    // flag is cleared, and the files handed over so far are opened.
    void finishFirstRun();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void firstShow();
    void buildMenus();
    void buildStatusBar();
    void buildCentralArea();
    void closeSplash();
    void showCaption();

    AppState& m_state;
    AppServices& m_services;
    HelpSystem& m_help;
    // Declared before the windows so that the document outlives them: the wizard asks the window
    // (and so the document) for the status panels.
    std::unique_ptr<ProjectEditor> m_editor;
    std::unique_ptr<ProjectDocument> m_document;
    std::unique_ptr<AboutBox> m_about;
    std::unique_ptr<WizardWindow> m_wizard;
    std::unique_ptr<ProgramSetupDialog> m_programSetup;
    std::unique_ptr<LimitsInfoDialog> m_limits;
    std::unique_ptr<CalculatorWindow> m_calculator;
    std::array<QAction*, 4> m_recentActions{};
    QMenu* m_documentMenu = nullptr;
    LinkLabel* m_url = nullptr;
    QLabel* m_status[3]{};
    QTimer* m_splashTimer;
    QTimer* m_firstRunTimer;
    HandedOverProjects* m_handedOver;
    SplashWindow* m_splash = nullptr;
    bool m_shown = false;
    bool m_firstRun = false;
};

} // namespace quellix
