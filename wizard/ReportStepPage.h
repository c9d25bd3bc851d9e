#pragma once

#include "persistence/Settings.h"
#include "report/ReportOptions.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace quellix {

class Messages;

// Step 5: the report commands (view, print, export in the chosen format, e-mail), the report options
// (summary or full report, per-system pages and graphs, kept in the settings between runs) and the
// way to Program Setup's report layout.
class ReportStepPage : public QWidget {
    Q_OBJECT
public:
    ReportStepPage(Messages& messages, QWidget* parent);

    void loadOptions(const Settings& settings);
    void saveOptions(Settings& settings) const;
    ReportOptions reportOptions() const;
    int exportFormatIndex() const; // the entry of `ExportSelection`, in report format order

    // The by-order page's option names the edition the report will follow.
    void showIeee519Edition(Ieee519Edition edition);

    // While a report is built the command's "Please wait preparing report...." shows.
    enum class Command { Preview, Print, Export, Email };
    void showWaiting(Command command, bool waiting);

    // "Summary Page" greys the full report's sections, "Full Report" enables them.
    void summaryChosen();
    void fullReportChosen();
    // At least one of "System Data" and "Chart Page(s)" stays checked.
    void systemDataClicked();
    void chartPagesClicked();
    // "Chart Page(s)" is checked while one of the four PCC graphs is.
    void pccGraphClicked();

signals:
    void previewRequested();
    void printRequested();
    void exportRequested();
    void emailRequested();
    void editReportRequested();

private:
    QWidget* commandRow(const QString& caption, const char* linkName, const char* imageName,
                        const QString& explanation, void (ReportStepPage::*signal)());

    QCheckBox* graph(int i) const { return m_graphs[static_cast<size_t>(i - 1)]; }

    Messages& m_messages;
    std::array<QCheckBox*, 6> m_graphs{}; // G1 .. G6
    QRadioButton* m_summary;
    QRadioButton* m_full;
    QCheckBox* m_systemData;
    QCheckBox* m_chartPages;
    QCheckBox* m_ieee519ByOrder = nullptr; // the IEEE 519 by-order page
    QCheckBox* m_mitigation = nullptr;     // the mitigation proposal page
    QComboBox* m_exportSelection;
    std::array<QLabel*, 4> m_waitLabels{}; // WaitLabel01, 02, (export has none), 04
};

} // namespace quellix
