#pragma once

#include "core/SupplyFields.h"
#include "present/ResultLabels.h"
#include "wizard/WizardContext.h"
#include "wizard/WizardInputSource.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace quellix {

class CustomerStepPage;
class UtilityStepPage;
class SystemsStepPage;
class ResultsStepPage;
class ReportStepPage;
class GraphPanel;

// Indices of the step sheets in PageControl1; sheet 3 belongs to no step and its tab is hidden.
enum WizardSheet : int {
    SheetStep1 = 0,
    SheetStep2 = 1,
    SheetStep3 = 2,
    SheetUnused = 3,
    SheetStep4 = 4,
    SheetStep5 = 5,
};

// The wizard window: the introduction panel, the five steps with their button bars, and the
// recalculation that follows every change of an input.
class WizardWindow : public QDialog {
    Q_OBJECT
public:
    WizardWindow(AppState& state, AppServices& services, WizardHost& host, QWidget* parent = nullptr);
    ~WizardWindow() override;

    void RefreshProject();
    void CONTINUECLICK();
    void GOBACKCLICK();
    void CloseButtonClick();
    void HelpButtonClick();
    void PageControl1Change(int index);
    void ReportSetupClick();

    // Used by the main window's project commands.
    void ClearInfoClick();
    void Restore_ButtonClick();
    void LoadCustomerInfoIntoForm(const CustomerInfo& info);
    void StoreCustomerInfo();
    void set_fields(int mode);
    QString projectName() const;
    // The supply and pre-existing-load inputs as typed, for the project file.
    SupplyFieldTexts supplyFieldTexts() const;
    void clearProjectName();
    // Default secondary voltage and motor power of the power units (text and parameter).
    void ApplyUnitDefaults(bool kw);
    // Re-applies the options that Program Setup may have changed.
    void applyOptions();
    void goToStep(int sheet);
    // For the main window's project commands.
    void BuildReportOrder();
    void Update_System_Counter();
    void loadFirstSystemIntoEditor();
    void openEditorForAdding();
    // "&Harmonic Graphs Total System" and the graph panel's "&Go Back".
    void showTotalGraphs();
    void hideTotalGraphs();
    SystemsStepPage* systemsPage() const { return m_step3; }
    ResultsStepPage* resultsPage() const { return m_step4; }
    int currentSheet() const;

    QString helpTopic() const;
    WizardContext& context() { return m_context; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void afterStepChange();
    void updateButtonBar();
    void applyLabels(const LabelTexts& labels);
    void applyTransformerLoading(bool noSystems);
    void blink(int transformer);
    void lockSupplyInputs();
    void rebuildCustomerAddressLines();
    void showMainPage();
    void connectSteps();
    void SystemCalculationClick();
    void fillTotalGraphs();

    WizardContext m_context;
    std::unique_ptr<WizardInputSource> m_inputs;
    QWidget* m_projectPanel;
    QWidget* m_mainPage;
    QTabWidget* m_pages;
    CustomerStepPage* m_step1;
    UtilityStepPage* m_step2;
    SystemsStepPage* m_step3;
    ResultsStepPage* m_step4;
    ReportStepPage* m_step5;
    QLabel* m_errorMessage;
    QPushButton* m_continue;
    QPushButton* m_closeButton;
    QCheckBox* m_introScreen;
    QTimer* m_timer1;
    QTimer* m_timer2;
    QTimer* m_timer3;
    QHash<QString, QLabel*> m_labels;
    GraphPanel* m_graphPanel;
    QWidget* m_buttonPanel;
    QWidget* m_standardBar;
    QWidget* m_addBar;
    QWidget* m_updateBar;

public:
    bool WizardReady = false;
};

} // namespace quellix
