#pragma once

#include "persistence/Settings.h"

#include <QWidget>

#include <array>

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

    // "Summary Page" greys the full report's sections, "Full Report" enables them.
    void summaryChosen();
    void fullReportChosen();
    // At least one of "System Data" and "Chart Page(s)" stays checked.
    void systemDataClicked();
    void chartPagesClicked();
    // "Chart Page(s)" is checked while one of the four PCC graphs is.
    void pccGraphClicked();

private:
    QCheckBox* graph(int i) const { return m_graphs[static_cast<size_t>(i - 1)]; }

    Messages& m_messages;
    std::array<QCheckBox*, 6> m_graphs{}; // G1 .. G6
    QRadioButton* m_summary;
    QRadioButton* m_full;
    QCheckBox* m_systemData;
    QCheckBox* m_chartPages;
};

} // namespace quellix
