#pragma once

#include "core/MitigationAdvisor.h"
#include "core/NumberFormat.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace quellix {

// "What it takes to pass": for a criterion and a point of common coupling, the cheapest designs that pass
// beside the project as it stands, one column each, with the cost and the figures that decide the
// verdicts; below, the systems the selected design changes. "Apply Proposal" closes the dialog with the
// chosen proposal.
class MitigationAdvisorDialog : public QDialog {
    Q_OBJECT
public:
    // `pcc1` lets PCC1 be chosen (the project specifies it).
    MitigationAdvisorDialog(const Project& project, const AdviceRequest& request, bool pcc1,
                            const NumberFormat& format, QWidget* parent = nullptr);

    // The proposal the user applied; none when the dialog was closed without one.
    const std::optional<DesignProposal>& chosen() const { return m_chosen; }

private:
    void advise();
    void showAdvice();
    void applySelected();
    void showChanges();
    int selectedProposal() const; // index in the advice's proposals, -1 for none

    const Project& m_project;
    AdviceRequest m_request;
    NumberFormat m_format;
    MitigationAdvice m_advice;
    std::optional<DesignProposal> m_chosen;
    std::vector<const DesignProposal*> m_columns; // the designs the table shows, the current one first
    DesignProposal m_current;
    QComboBox* m_criterion = nullptr;
    QComboBox* m_point = nullptr;
    QLabel* m_outcome = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_changesTitle = nullptr;
    QTableWidget* m_changes = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace quellix
