#pragma once

#include "wizard/FigureLabels.h"
#include "wizard/WizardContext.h"

#include <QWidget>

#include <vector>

#include <array>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace quellix {

class Ieee519OrderView;

// Step 4: the total-system results at both points of common coupling, the verdicts, the inputs of
// a pre-existing non-linear load at PCC2 and the list of defined systems, and on a second sheet the
// IEEE 519-2014 check by order of the total system. It fills its labels when the context reports
// new results.
class ResultsStepPage : public QWidget {
    Q_OBJECT
public:
    ResultsStepPage(WizardContext& context, QWidget* parent);

    // Brings the results panel to the front with the project's name.
    void showResultsPanel(const QString& projectName);
    QComboBox* definedSystems() const { return m_definedSystems; }
    // The sheets "Total System" and "IEEE 519-2014 by order".
    QTabWidget* sheets() const { return m_sheets; }
    Ieee519OrderView* byOrderView() const { return m_byOrder; }
    // The total fundamental amps as shown at PCC1 (0) or PCC2 (1).
    QString totalFundamentalAmpsText(int pcc) const;

signals:
    void viewLimits();
    // "What it takes to pass...": the mitigation advisor.
    void whatItTakesToPass();
    void harmonicGraphs();
    void editSystem();
    void systemCalculation();
    void definedSystemChosen(int systemIndex);

private:
    void preExistingInputLeft(QWidget* control);
    QWidget* buildDiagram(QWidget* parent);
    QWidget* buildContribution(QWidget* parent);
    QWidget* buildCompliance(QWidget* parent);
    QWidget* buildDefinedSystems(QWidget* parent);
    void showResults(const ProjectEstimate& estimate);
    void showTransformerLoading(const ProjectEstimate& estimate);
    // The note on the pre-existing load is shown while one of its inputs is not zero.
    void updatePreExistingNote();
    // Leaves the PCC1 column of every block blank while the utility transformer is not specified.
    void applyPcc1Cover(bool pcc1Specified);

    WizardContext& m_context;
    QTabWidget* m_sheets;
    QWidget* m_panel;
    Ieee519OrderView* m_byOrder;
    QLabel* m_projectIdentification;
    QComboBox* m_definedSystems;
    QLabel* m_preExistingNote;
    FigureLabels m_totals;
    SupplyLabels m_supply;
    QLabel* m_load = nullptr;
    QLabel* m_loadUnits = nullptr;
    std::array<QLabel*, 2> m_transformerLoad{};       // [UtilityTransformer], [UserTransformer]
    std::array<QLabel*, 2> m_transformerOverloaded{}; // the same
    std::vector<QWidget*> m_pcc1Headings;             // the "PCC1" heading and row captions of the blocks
};

} // namespace quellix
