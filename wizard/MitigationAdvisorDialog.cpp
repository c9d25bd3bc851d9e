/*
 * Builds a dialog that asks AdviseMitigation for designs passing a chosen criterion at a chosen
 * point, and lays them out one column per design beside the current one. The constructor builds
 * the two selectors, the proposals table, the changes table and the buttons, then runs advise
 * once. Every user choice in either selector runs advise again, which replaces m_advice and
 * redraws through showAdvice. m_columns holds pointers into m_current and m_advice, so showAdvice
 * rebuilds it each time m_advice is replaced. Selecting a column refreshes the changes table and
 * the Apply button; Apply copies the proposal into m_chosen and accepts.
 */
#include "wizard/MitigationAdvisorDialog.h"

#include "present/Ieee519OrderTexts.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace quellix {

namespace {

// The edition the worst order of a design is named in: the criterion's own, else 2014.
Ieee519Edition editionOf(AdviceCriterion criterion) {
    // Only Ieee519Orders2022 maps to the 2022 edition. Every other criterion, including ones that
    // do not judge orders at all, names its worst order in the 2014 edition.
    return criterion == AdviceCriterion::Ieee519Orders2022 ? Ieee519Edition::Y2022 : Ieee519Edition::Y2014;
}

} // namespace

// m_project is a reference, so the project passed in must outlive the dialog; m_request is a copy
// that advise overwrites from the selectors.
MitigationAdvisorDialog::MitigationAdvisorDialog(const Project& project, const AdviceRequest& request,
                                                 bool pcc1, const NumberFormat& format, QWidget* parent)
    : QDialog(parent), m_project(project), m_request(request), m_format(format) {
    setObjectName("frmMitigationAdvisor");
    setWindowTitle("What it takes to pass");
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel("Criterion:", this));
    m_criterion = new QComboBox(this);
    m_criterion->setObjectName("cboAdvisorCriterion");
    for (const AdviceCriterionName& name : AdviceCriteria())
        m_criterion->addItem(toQ(std::string(name.title)), static_cast<int>(name.criterion));
    // If the requested criterion is not among AdviceCriteria, findData gives -1 and the selector
    // starts with no item chosen.
    m_criterion->setCurrentIndex(m_criterion->findData(static_cast<int>(request.criterion)));
    choices->addWidget(m_criterion);
    choices->addWidget(new QLabel("at", this));
    m_point = new QComboBox(this);
    m_point->setObjectName("cboAdvisorPcc");
    // PCC1 is offered only when the project specifies it, and the PCC rows in showAdvice follow
    // this same list.
    if (pcc1)
        m_point->addItem("PCC1", PCC1);
    m_point->addItem("PCC2", PCC2);
    // std::max falls back to the first item when the requested point is not offered. For example,
    // a request for PCC1 with pcc1 false opens on PCC2, the only item.
    m_point->setCurrentIndex(std::max(0, m_point->findData(request.pcc)));
    choices->addWidget(m_point);
    choices->addStretch();
    layout->addLayout(choices);

    m_outcome = new QLabel(this);
    m_outcome->setObjectName("lblAdvisorOutcome");
    // Plain text keeps criterion titles and failure reasons from being read as rich text.
    m_outcome->setTextFormat(Qt::PlainText);
    m_outcome->setWordWrap(true);
    layout->addWidget(m_outcome);

    m_table = new QTableWidget(this);
    m_table->setObjectName("grdAdvisorProposals");
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One whole column, that is one design, is selected at a time; selectedProposal and
    // showChanges read that column.
    m_table->setSelectionBehavior(QAbstractItemView::SelectColumns);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Stretch 4 here against 1 for the changes table gives the proposals most of the height.
    layout->addWidget(m_table, 4);

    m_changesTitle = new QLabel(this);
    m_changesTitle->setObjectName("lblAdvisorChanges");
    layout->addWidget(m_changesTitle);
    m_changes = new QTableWidget(0, 4, this);
    m_changes->setObjectName("grdAdvisorChanges");
    m_changes->setHorizontalHeaderLabels({"System", "From", "To", "Catalog Number"});
    m_changes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_changes->verticalHeader()->hide();
    m_changes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_changes->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_changes, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_apply = new QPushButton("&Apply Proposal", this);
    m_apply->setObjectName("btnAdvisorApply");
    m_apply->setToolTip("Change the systems as the selected proposal does (Edit, Undo takes it back)");
    buttons->addWidget(m_apply);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("btnAdvisorClose");
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // activated fires only on a user's choice, so the setCurrentIndex calls above do not start
    // advice; the constructor calls advise itself at its end.
    connect(m_criterion, &QComboBox::activated, this, &MitigationAdvisorDialog::advise);
    connect(m_point, &QComboBox::activated, this, &MitigationAdvisorDialog::advise);
    // Apply is enabled only on a proposal column; the current design and a closest design cannot
    // be applied.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        m_apply->setEnabled(selectedProposal() >= 0);
        showChanges();
    });
    connect(m_apply, &QPushButton::clicked, this, &MitigationAdvisorDialog::applySelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 760);
    advise();
}

void MitigationAdvisorDialog::advise() {
    m_request.criterion = static_cast<AdviceCriterion>(m_criterion->currentData().toInt());
    m_request.pcc = m_point->currentData().toInt();
    // AdviseMitigation runs synchronously in the GUI thread, so the wait cursor is the only sign
    // of work while it searches.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_advice = AdviseMitigation(m_project, m_request);
    QApplication::restoreOverrideCursor();
    showAdvice();
}

void MitigationAdvisorDialog::showAdvice() {
    const QString criterion = toQ(std::string(AdviceCriterionTitle(m_advice.criterion)));
    const QString point = m_advice.pcc == PCC1 ? "PCC1" : "PCC2";
    QString outcome;
    // There are three outcomes: the project passes as it stands (with or without cheaper passing
    // designs), nothing passes, or cheaper passing designs are listed.
    if (m_advice.passesNow)
        outcome = "The project passes " + criterion + " at " + point + " as it stands." +
                  (m_advice.proposals.empty() ? QString(" No cheaper design passes.")
                                              : QString(" Cheaper designs that still pass:"));
    else if (m_advice.proposals.empty())
        outcome = "Nothing the catalog offers passes " + criterion + " at " + point +
                  ". The closest design still fails: ";
    else
        outcome = "The cheapest designs that pass " + criterion + " at " + point + ":";
    // Failure reasons are appended only in the nothing-passes case, one per line under the
    // sentence.
    if (!m_advice.passesNow && m_advice.proposals.empty())
        for (const std::string& reason : m_advice.stillFails)
            outcome += "\n" + toQ(reason);
    m_outcome->setText(outcome);

    // m_current is a member rather than a local because m_columns keeps its address for
    // showChanges to read later.
    m_current = DesignProposal{};
    m_current.cost = m_advice.currentCost;
    m_current.passes = m_advice.passesNow;
    m_current.estimate = m_advice.current;
    // Column 0 is always the current design and proposals follow in order. When there are no
    // proposals, bestReachable, if present, becomes a single extra column.
    m_columns = {&m_current};
    for (const DesignProposal& proposal : m_advice.proposals)
        m_columns.push_back(&proposal);
    if (m_advice.proposals.empty() && m_advice.bestReachable)
        m_columns.push_back(&*m_advice.bestReachable);
    const std::vector<const DesignProposal*>& columns = m_columns;

    QStringList headers{"Current design"};
    for (size_t i = 1; i < columns.size(); ++i)
        headers << (m_advice.proposals.empty() ? QString("Closest design") : QString("Proposal %1").arg(i));
    QStringList rows{"Cost (relative)", "Passes", "Systems changed"};
    std::vector<int> points;
    // Each offered point adds five rows, so with PCC1 offered the table has 3 + 2 × 5 = 13 rows.
    if (m_point->findData(PCC1) >= 0)
        points.push_back(PCC1);
    points.push_back(PCC2);
    for (int pcc : points) {
        const QString name = pcc == PCC1 ? "PCC1" : "PCC2";
        rows << "Current TDD at " + name + " (%)"
             << "Voltage THD at " + name + " (%)"
             << "Transformer load at " + name + " (%)"
             << "Worst order at " + name << criterion + " at " + name;
    }
    // clear drops the old items and headers before the table is resized for the new advice.
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(columns.size()));
    m_table->setRowCount(static_cast<int>(rows.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setVerticalHeaderLabels(rows);

    auto number = [this](double value, int decimals) { return toQ(FormatNumber(value, decimals, m_format)); };
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const DesignProposal& design = *columns[static_cast<size_t>(column)];
        const ProjectEstimate& e = design.estimate;
        QStringList cells;
        QString cost = number(design.cost, 2);
        if (column > 0) {
            // The difference is signed against the current cost. For example, current 10.00 and
            // proposal 8.50 show "8.50 (-1.50)".
            const double difference = design.cost - m_advice.currentCost;
            cost += QString(" (%1%2)").arg(difference < 0 ? "-" : "+").arg(number(std::fabs(difference), 2));
        }
        cells << cost << (design.passes ? "Yes" : "No");
        cells << QString::number(design.changes.size());
        for (int pcc : points) {
            const PccFigures& f = e.totals[static_cast<size_t>(pcc)];
            // The worst order is recomputed for every shown point in the criterion's edition, even
            // for the point that was not chosen.
            const Ieee519OrderCheck check =
                CheckPointIeee519Orders(f, e.supply, pcc, editionOf(m_advice.criterion));
            const OrderCheck& worst = check.worst.check;
            cells << number(f.currentThd, 2) << number(f.voltageThdShown, 2)
                  << number(f.transformerLoadPercent, 1)
                  << QString("%1%2, margin %3")
                         .arg(check.worst.quantity == CheckedQuantity::Voltage ? "V" : "I")
                         .arg(worst.order)
                         .arg(number(worst.margin, worst.decimals))
                  << (DesignPasses(e, m_advice.criterion, pcc) ? "Yes" : "No");
        }
        for (int row = 0; row < cells.size(); ++row) {
            auto* item = new QTableWidgetItem(cells[row]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    // The first column after the current design is preselected; with only the current column
    // nothing is selected.
    if (columns.size() > 1)
        m_table->selectColumn(1);
    // These are called directly as well as from the selection signal, so a table with only the
    // current column still gets a disabled Apply and the prompt text.
    m_apply->setEnabled(selectedProposal() >= 0);
    showChanges();
}

void MitigationAdvisorDialog::showChanges() {
    const QModelIndexList selected = m_table->selectionModel()->selectedColumns();
    const int column = selected.isEmpty() ? -1 : selected.front().column();
    m_changes->setRowCount(0);
    // Column 0 has no changes to list. A closest-design column passes this test, so its changes
    // are listed even though Apply stays disabled for it.
    if (column <= 0 || column >= static_cast<int>(m_columns.size())) {
        m_changesTitle->setText("Select a design to see the systems it changes.");
        return;
    }
    const DesignProposal& design = *m_columns[static_cast<size_t>(column)];
    m_changesTitle->setText(
        QString("Systems that %1 changes:").arg(m_table->horizontalHeaderItem(column)->text()));
    m_changes->setRowCount(static_cast<int>(design.changes.size()));
    for (int row = 0; row < static_cast<int>(design.changes.size()); ++row) {
        const ConfigurationChange& change = design.changes[static_cast<size_t>(row)];
        const QString cells[] = {
            toQ(SystemDisplayName(m_project, change.system)),
            toQ(std::string(ConfigurationText(change.fromCode))),
            toQ(std::string(ConfigurationText(change.toCode))),
            toQ(change.catalogNumber.empty() ? std::string("N/A") : change.catalogNumber)};
        for (int column = 0; column < 4; ++column)
            m_changes->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

int MitigationAdvisorDialog::selectedProposal() const {
    const QModelIndexList selected = m_table->selectionModel()->selectedColumns();
    if (selected.isEmpty())
        return -1;
    // Subtracting one undoes the current-design column. A closest-design column maps to 0 but
    // proposals is empty then, so the result is -1.
    const int proposal = selected.front().column() - 1;
    return proposal >= 0 && proposal < static_cast<int>(m_advice.proposals.size()) ? proposal : -1;
}

void MitigationAdvisorDialog::applySelected() {
    const int proposal = selectedProposal();
    if (proposal < 0)
        return;
    // The proposal is copied so chosen() stays valid whatever happens to m_advice; accept closes
    // the dialog with QDialog::Accepted.
    m_chosen = m_advice.proposals[static_cast<size_t>(proposal)];
    accept();
}

} // namespace quellix
