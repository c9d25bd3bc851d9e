/*
 * Shows one row per application type with its name and its cost per kW, editable in the locale's
 * number format. Edits are parsed, checked and stored in m_costs, and every change ends by showing
 * the cost again through showCost. The m_showing flag separates the table's own updates from user
 * edits.
 */
#include "shell/AdvisorCostTable.h"

#include "ui/QtText.h"

#include <QHeaderView>

#include <cmath>

namespace quellix {

namespace {

// The cost column index, shared by construction, display and edit handling.
constexpr int kCostColumn = 1;
constexpr int kCostDecimals = 2;

} // namespace

AdvisorCostTable::AdvisorCostTable(const NumberFormat& format, std::function<void()> beep, QWidget* parent)
    : QTableWidget(kApplicationTypeCount, 2, parent), m_format(format), m_beep(std::move(beep)) {
    setObjectName("grdAdvisorCosts");
    setHorizontalHeaderLabels({"Configuration", "Cost per kW"});
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(kCostColumn, QHeaderView::ResizeToContents);
    setToolTip("The relative cost per kW of motor power of each front end, which the mitigation advisor "
               "compares designs by");
    for (int code = 0; code < kApplicationTypeCount; ++code) {
        auto* name = new QTableWidgetItem(toQ(std::string(ConfigurationText(code))));
        name->setFlags(Qt::ItemIsEnabled);
        setItem(code, 0, name);
        auto* cost = new QTableWidgetItem;
        cost->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The linear load row's cost can be seen but not edited.
        cost->setFlags(code == AppLinearLoad ? Qt::ItemIsEnabled
                                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        setItem(code, kCostColumn, cost);
    }
    connect(this, &QTableWidget::itemChanged, this, &AdvisorCostTable::costEdited);
    // Shows whatever m_costs holds at construction; it runs after every cost item exists, since
    // showCost dereferences them.
    setCosts(m_costs);
}

void AdvisorCostTable::setCosts(const ConfigurationCosts& costs) {
    m_costs = costs;
    for (int code = 0; code < kApplicationTypeCount; ++code)
        showCost(code);
}

void AdvisorCostTable::restoreDefaults() {
    setCosts(DefaultConfigurationCosts());
}

void AdvisorCostTable::showCost(int code) {
    // setText fires itemChanged, and the flag makes costEdited ignore that signal.
    m_showing = true;
    item(code, kCostColumn)->setText(toQ(FormatNumber(m_costs.of(code), kCostDecimals, m_format)));
    m_showing = false;
}

void AdvisorCostTable::costEdited(QTableWidgetItem* edited) {
    if (m_showing || edited->column() != kCostColumn)
        return;
    const int code = edited->row();
    const ParsedNumber typed = ParseLocalizedNumber(fromQ(edited->text().trimmed()), m_format);
    // Accepts values from 0 to kMaxCostPerKw. The value is stored rounded to two decimals, so
    // 12.347 becomes 12.35, matching what is displayed.
    if (typed.ok() && typed.value >= 0 && typed.value <= kMaxCostPerKw)
        m_costs.perKw[static_cast<size_t>(code)] = std::round(typed.value * 100.0) / 100.0; // as shown
    else if (m_beep)
        m_beep();
    // Runs either way: an accepted value is shown in the normal format, and a rejected one puts
    // the previous cost back.
    showCost(code);
}

} // namespace quellix
