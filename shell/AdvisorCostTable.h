#pragma once

#include "core/ConfigurationCosts.h"
#include "core/NumberFormat.h"

#include <QTableWidget>

#include <functional>

namespace quellix {

// The mitigation advisor's cost table: one row per front-end configuration with its relative cost per
// kW of motor power, typed in the user's number format. A value that is not a number from 0 to
// kMaxCostPerKw is refused where it is typed: the cell shows its last good value again. A linear load
// costs nothing and cannot be changed.
class AdvisorCostTable : public QTableWidget {
    Q_OBJECT
public:
    AdvisorCostTable(const NumberFormat& format, std::function<void()> beep, QWidget* parent = nullptr);

    void setCosts(const ConfigurationCosts& costs);
    const ConfigurationCosts& costs() const { return m_costs; }
    // Puts back the defaults.
    void restoreDefaults();

private:
    void costEdited(QTableWidgetItem* item);
    void showCost(int code);

    NumberFormat m_format;
    std::function<void()> m_beep;
    ConfigurationCosts m_costs = DefaultConfigurationCosts();
    bool m_showing = false;
};

} // namespace quellix
