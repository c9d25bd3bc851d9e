#pragma once

#include "persistence/ProgramOptions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace quellix {

struct AppServices;
class AdvisorCostTable;
class CompanyLogoDialog;

// The Program Setup window: preferences, voltage limits, graph resolutions, power units and the
// report's texts and logo. It holds the program-wide options: they are loaded from the settings
// store when the window is made, and replaced (and stored) only when the user confirms with "&Ok".
// "&Cancel", Esc and closing the window store nothing.
//
// The window is made once and reused: every time it is shown it takes the program-wide options
// again, so what was changed and then cancelled does not come back.
class ProgramSetupDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { PreferencesPage = 0, CalculationDisplayPage = 1, ReportLayoutPage = 2 };

    static constexpr int kMemoMaxLength = 240; // characters as stored, line breaks counting two
    static constexpr double kLimitMaximum = quellix::kLimitMaximum;

    // Loads every option from the settings store (LoadProgramOptions).
    ProgramSetupDialog(AppServices& services, Settings& settings, QWidget* parent = nullptr);

    // Reads every option from the settings store into the program-wide options and the controls.
    // The constructor does it once; call again only to pick up a store changed behind the window.
    void loadOptions();

    // The program-wide options.
    const ProgramOptions& options() const { return m_options; }
    // Replaces the program-wide options without storing them; for values other windows changed and
    // stored themselves (the power units of a loaded project, "Specify utility transformer").
    void setOptions(const ProgramOptions& options);

    // Asked every time the window is shown: while a project is active the power units are locked.
    void setProjectActiveQuery(std::function<bool()> isProjectActive);

    int currentPage() const;
    void setCurrentPage(int page);
    // Shows the window modally on the page; returns QDialog::Accepted after "&Ok".
    int execOnPage(int page);

    CompanyLogoDialog* logoDialog() const { return m_logoDialog; }

    void accept() override;

signals:
    // After "&Ok" stored the options: the options the program now works with.
    void optionsSaved(const quellix::ProgramOptions& options);
    // After "&Ok" changed the power units; true for kW.
    void powerUnitsChanged(bool kilowatts);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPreferencesPage();
    QWidget* buildCalculationDisplayPage();
    QWidget* buildReportLayoutPage();
    QWidget* buildButtonBar();

    // Puts options into the controls (the memos and logo name included).
    void showOptions(const ProgramOptions& options);
    // The options as the controls hold them; limits from the edit texts in storage form.
    ProgramOptions optionsFromControls() const;

    void showLimit(QLineEdit* edit, double value);
    void limitEditLeft(QLineEdit* edit);
    void restoreLimits();

    void setLogoFileName(const QString& fileName);
    void showLogoPreview();
    void selectLogo();
    void clearLogo();

    void goBack();
    void nextPage();
    void showHelp();

    AppServices& m_services;
    Settings& m_settings;
    ProgramOptions m_options;
    std::function<bool()> m_isProjectActive = [] { return false; };

    QTabWidget* m_pages = nullptr;
    QCheckBox* m_L1 = nullptr;
    QCheckBox* m_L2 = nullptr;
    QCheckBox* m_L3 = nullptr;
    QCheckBox* m_L4 = nullptr;
    QCheckBox* m_L5 = nullptr;
    QCheckBox* m_L6 = nullptr;
    QCheckBox* m_L7 = nullptr;
    QLineEdit* m_special = nullptr;
    QLineEdit* m_general = nullptr;
    QLineEdit* m_dedicated = nullptr;
    QComboBox* m_pcc1Resolution = nullptr;
    QComboBox* m_pcc2Resolution = nullptr;
    AdvisorCostTable* m_advisorCosts = nullptr;
    QRadioButton* m_hp = nullptr;
    QRadioButton* m_kw = nullptr;
    QPlainTextEdit* m_preparedBy = nullptr;
    QPlainTextEdit* m_companyInfo = nullptr;
    QLineEdit* m_logoFileName = nullptr;
    QLabel* m_logoPreview = nullptr;
    CompanyLogoDialog* m_logoDialog = nullptr;
};

} // namespace quellix
