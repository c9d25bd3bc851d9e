#pragma once

#include "WizardContext.h"

#include <QWidget>

class QLabel;

namespace quellix {

// Step 3: the project overview and the system editor. The editor's numeric inputs live here from
// the start: the motor power, the number of identical systems and the motor efficiency.
class SystemsStepPage : public QWidget {
    Q_OBJECT
public:
    SystemsStepPage(WizardContext& context, QWidget* parent);

    // The motor power unit label follows the program's power units.
    void showPowerUnits(bool kw);

private:
    WizardContext& m_context;
    QLabel* m_powerUnits;
};

} // namespace quellix
