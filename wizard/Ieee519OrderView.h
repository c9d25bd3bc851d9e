#pragma once

#include "charts/OrderLimitChart.h"
#include "core/Ieee519OrderCheck.h"
#include "core/NumberFormat.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QTableWidget;

namespace quellix {

// The IEEE 519 check by order in the chosen edition (a selector above the points,
// `cbo<names>Ieee519Edition`, "IEEE 519-2014" or "IEEE 519-2022"), for PCC1 and PCC2 side by side:
// per point the verdict with the worst
// order (for a system's contribution a title instead of a verdict), the TDD and voltage THD against
// their limits, IL with a note when the point is near a class boundary, a chart of the current or
// the voltage spectrum with its limit as a step line, and the table of orders 2..50 (value, limit,
// margin), rows above their limit marked. `names` is put into the objectNames: "Step5" gives
// `lblStep5Ieee2014Pcc1Value`, `lblStep5Ieee2014LoadPcc1Value`, `grdStep5Ieee2014Pcc1`,
// `cboStep5Ieee2014SpectrumPcc1`; the charts are `PCC1_IEEE2014_CHART` followed by `chartSuffix`.
class Ieee519OrderView : public QWidget {
    Q_OBJECT
public:
    Ieee519OrderView(const QString& names, const QString& chartSuffix, const NumberFormat& format,
                     QWidget* parent = nullptr);

    // The checks of PCC1 and PCC2 in an edition. The view asks for them in the edition it shows.
    using ChecksOf = std::function<std::array<Ieee519OrderCheck, 2>(Ieee519Edition)>;
    // The checks of the project or of a system; none shows "N/A" (no systems, nothing estimated yet).
    // The tables and charts are filled while the view is on screen, else when it next comes on
    // screen: the project is estimated again on every input change, mostly with this sheet out of
    // sight.
    void showChecks(ChecksOf checksOf);
    // Shows the checks in `edition` (the program's choice, made here or on another sheet).
    void setEdition(Ieee519Edition edition);
    // The PCC1 column is shown only while PCC1 is specified.
    void setPcc1Visible(bool visible);

    QTableWidget* table(int pcc) const { return m_points[static_cast<size_t>(pcc)].table; }
    OrderLimitChart* chart(int pcc) const { return m_points[static_cast<size_t>(pcc)].chart; }

signals:
    // The user chose another edition in the selector.
    void editionChosen(Ieee519Edition edition);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct PointWidgets {
        QWidget* box = nullptr;
        QLabel* verdict = nullptr;
        QLabel* worst = nullptr;
        QLabel* current = nullptr;
        QLabel* voltage = nullptr;
        QLabel* load = nullptr;
        QComboBox* spectrum = nullptr;
        OrderLimitChart* chart = nullptr;
        QTableWidget* table = nullptr;
    };
    QWidget* buildPoint(int pcc, const QString& names, const QString& chartSuffix);
    void showPoint(int pcc);
    void showPoints();

    NumberFormat m_format;
    QComboBox* m_editionSelector = nullptr;
    Ieee519Edition m_edition = Ieee519Edition::Y2014;
    std::array<PointWidgets, 2> m_points;
    ChecksOf m_checksOf;
    std::array<Ieee519OrderCheck, 2> m_checks{};
    bool m_checksShown = true;
};

} // namespace quellix
