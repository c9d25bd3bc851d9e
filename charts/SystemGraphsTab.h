#pragma once

#include "charts/ChartPanel.h"
#include "charts/HarmonicGraphs.h"

#include <QTabWidget>

#include <array>

namespace quellix {

// The project overview's "Harmonic Data:" content: the sheets "Irms (PCC1)" (`ttsIrmsPcc1`),
// "Vrms (PCC1)" (`ttsVrmsPcc1`), "Irms (PCC2)" (`ttsIrmsPcc2`) and "Vrms (PCC2)" (`ttsVrmsPcc2`)
// holding the charts PCC1_MAIN_ITHD_CHART, PCC1_MAIN_VTHD_CHART, PCC2_MAIN_ITHD_CHART and
// PCC2_MAIN_VTHD_CHART of the selected system.
class SystemGraphsTab : public QTabWidget {
    Q_OBJECT
public:
    SystemGraphsTab(const ChartOptions& options, const NumberFormat& format, QWidget* parent = nullptr);

    ChartPanel* panel(ChartSheet sheet) const { return m_panels[static_cast<size_t>(sheet)]; }
    // The four overview charts for FillSystemGraphs; the editor adds its two small charts.
    SystemGraphCharts charts() const;

    // The PCC1 sheets are shown only while PCC1 is specified (option L5).
    void setPcc1Visible(bool specified);
    // Opening "Harmonic Data:": "Irms (PCC1)", or "Irms (PCC2)" while the PCC1 sheets are hidden.
    void selectIrmsSheet();

private:
    std::array<ChartPanel*, 4> m_panels{};
};

} // namespace quellix
