#pragma once

#include "wizard/WizardContext.h"

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;

namespace quellix {

// Step 4: the total-system results at both points of common coupling, the verdicts, the inputs of
// a pre-existing non-linear load at PCC2 and the list of defined systems.
class ResultsStepPage : public QWidget {
    Q_OBJECT
public:
    ResultsStepPage(WizardContext& context, QWidget* parent);

    // Brings the results panel to the front with the project's name.
    void ShowResultsPanel(const QString& projectName);
    // The note on the pre-existing load is shown while one of its inputs is not zero.
    void updatePreExistingNote();
    // Covers the PCC1 column of every block while the utility transformer is not specified.
    void applyPcc1Cover(bool pcc1Specified);
    QComboBox* definedSystems() const { return m_definedSystems; }

signals:
    void viewLimits();
    void harmonicGraphs();
    void editSystem();
    void systemCalculation();
    void definedSystemChosen(int systemIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void A114Exit(QWidget* control);
    QWidget* buildDiagram(QWidget* parent);
    QWidget* buildContribution(QWidget* parent);
    QWidget* buildCompliance(QWidget* parent);
    QWidget* buildDefinedSystems(QWidget* parent);
    void placeCovers();

    WizardContext& m_context;
    QLabel* m_projectIdentification;
    QComboBox* m_definedSystems;
    bool m_pcc1Specified = true;
};

} // namespace quellix
