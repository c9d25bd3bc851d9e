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

namespace quellix {

// Step 4: the total-system results at both points of common coupling, the verdicts, the inputs of
// a pre-existing non-linear load at PCC2 and the list of defined systems. It fills its labels when
// the context reports new results.
class ResultsStepPage : public QWidget {
    Q_OBJECT
public:
    ResultsStepPage(WizardContext& context, QWidget* parent);

    // Brings the results panel to the front with the project's name.
    void showResultsPanel(const QString& projectName);
    QComboBox* definedSystems() const { return m_definedSystems; }
    // The total fundamental amps as shown at PCC1 (0) or PCC2 (1).
    QString totalFundamentalAmpsText(int pcc) const;

signals:
    void viewLimits();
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
    void showResults(TotalsOutcome outcome);
    void showTransformerLoading(bool noSystems);
    // The note on the pre-existing load is shown while one of its inputs is not zero.
    void updatePreExistingNote();
    // Leaves the PCC1 column of every block blank while the utility transformer is not specified.
    void applyPcc1Cover(bool pcc1Specified);

    WizardContext& m_context;
    QWidget* m_panel;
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
