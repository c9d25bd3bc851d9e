#pragma once

#include "WizardContext.h"

#include <QWidget>

class QLabel;

namespace quellix {

// Step 4: the total-system results and the inputs of a pre-existing non-linear load at PCC2.
class ResultsStepPage : public QWidget {
    Q_OBJECT
public:
    ResultsStepPage(WizardContext& context, QWidget* parent);

    // Brings the results panel to the front with the project's name.
    void ShowResultsPanel(const QString& projectName);
    // The note on the pre-existing load is shown while one of its inputs is not zero.
    void updatePreExistingNote();

private:
    void A114Exit(QWidget* control);

    WizardContext& m_context;
    QLabel* m_projectIdentification;
};

} // namespace quellix
