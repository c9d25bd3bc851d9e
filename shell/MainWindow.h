#pragma once

#include "app/AppState.h"
#include "ui/AppServices.h"
#include "wizard/WizardHost.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace quellix {

class HelpSystem;
class ProgramSetupDialog;
class TAboutBox;
class TCalculatorForm;
class LimitsInfoDialog;
class LinkLabel;
class SplashWindow;
class WizardWindow;

// The main window (`TForm1`): menus, toolbar, status panels and literature links, and the project
// commands New, Open, Save, Save As, Close, Active Project and Exit with their save question. It
// creates the program's other windows once and shows them on request.
class MainWindow : public QMainWindow, public WizardHost {
    Q_OBJECT
public:
    MainWindow(AppState& state, AppServices& services, HelpSystem& help, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up file collected by the splash window, and the window to close once started.
    void setStartup(const QString& startupFile, SplashWindow* splash);

    bool QuerySaveActiveProject();
    void UpdateStatusPanels();
    void ApplyUnitDefaults();
    void NewProjectClick();
    void OpenfilebuttonClick();
    void Openfile(const QString& fileName, bool showWizard);
    void btnSaveClick();
    void SaveAsClick();
    void closeprojectClick();
    void ActiveProjectClick();
    void ProgramSetupClick();
    void LimitsClick();
    void AboutClick();
    void GetHelp(const QString& topic);
    void OpenBrochure(const QString& fileName);
    void HISClick(int entry);
    void Load_History_File(const QString& path);
    void MultiFileTimerTimer();
    void RebuildRecentMenu();

    // WizardHost
    void saveProject() override { btnSaveClick(); }
    void saveProjectAs() override { SaveAsClick(); }
    void updateStatusPanels() override { UpdateStatusPanels(); }
    void showProgramSetup(int page) override;
    void showCalculator() override;
    void showLimits() override { LimitsClick(); }

    WizardWindow& wizard() { return *m_wizard; }
    ProgramSetupDialog& programSetup() { return *m_programSetup; }
    TCalculatorForm& calculator() { return *m_calculator; }
    QTimer* multiFileTimer() const { return m_multiFileTimer; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void buildMenus();
    void buildStatusBar();
    void buildCentralArea();
    void closeSplash();
    void writeProject(const QString& path);
    // Makes the project just read the active one (file name, units, inputs, caption).
    void activateLoadedProject(const QString& path);
    int showWizard();
    QString programFolder() const;

    AppState& m_state;
    AppServices& m_services;
    HelpSystem& m_help;
    std::unique_ptr<TAboutBox> m_about;
    std::unique_ptr<WizardWindow> m_wizard;
    std::unique_ptr<ProgramSetupDialog> m_programSetup;
    std::unique_ptr<LimitsInfoDialog> m_limits;
    std::unique_ptr<TCalculatorForm> m_calculator;
    std::array<QAction*, 4> m_recentActions{};
    QMenu* m_documentMenu = nullptr;
    LinkLabel* m_url = nullptr;
    QLabel* m_status[3]{};
    QTimer* m_splashTimer;
    QTimer* m_firstRunTimer;
    QTimer* m_multiFileTimer;
    QString m_startupFile;
    SplashWindow* m_splash = nullptr;
    bool m_shown = false;
    bool m_firstRun = false;
};

} // namespace quellix
