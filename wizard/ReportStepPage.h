#pragma once

#include "persistence/Settings.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace quellix {

class Messages;

// Step 5: the report options (summary or full report, per-system pages and graphs), kept in the
// settings between runs. The report commands build on these.
class ReportStepPage : public QWidget {
    Q_OBJECT
public:
    ReportStepPage(Messages& messages, QWidget* parent);

    void loadOptions(const Settings& reg);
    void saveOptions(Settings& reg) const;

    void PAGE_R1Click();
    void PAGE_R2Click();
    void PAGE_R2BClick();
    void PAGE_R2CClick();
    void G3Click();

private:
    QCheckBox* graph(int i) const;

    Messages& m_messages;
    QRadioButton* m_summary;
    QRadioButton* m_full;
    QCheckBox* m_systemData;
    QCheckBox* m_chartPages;
};

} // namespace quellix
