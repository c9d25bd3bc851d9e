/*
 * Builds one harmonic chart with a "Show values:" list and the fundamental note under it. Choosing
 * an entry recomputes the bar value decimals from the current bars and the PCC's resolution
 * option, then shows or hides the values. AddChartSheets puts four such panels on tabs, and
 * SetPcc1SheetsVisible toggles the two PCC1 tabs. The options are held by reference and read
 * afresh at every choice.
 */
#include "charts/ChartPanel.h"

#include "charts/HarmonicChart.h"
#include "present/BarValueDecimals.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quellix {

ChartPanel::ChartPanel(const ChartPanelSetup& setup, const ChartOptions& options, const NumberFormat& format,
                       QWidget* parent)
    : QWidget(parent), m_options(options), m_pcc(setup.pcc) {
    const bool current = setup.quantity == ChartQuantity::Current;
    m_chart = new HarmonicChart(setup.title, this);
    m_chart->setObjectName(setup.chartName);
    m_chart->setNumberFormat(format);
    m_chart->setAxisLabelDecimals(AxisLabelDecimalsFor(setup.quantity));
    // Bars keep the setup's decimals and stay hidden until the first choice.
    m_chart->setValueDecimals(setup.initialDecimals);
    m_chart->setValuesVisible(false);

    m_values = new QComboBox(this);
    m_values->setObjectName(setup.valuesName);
    // Index 0 is "None" and index 1 the percentage entry; applyValuesChoice shows values only for
    // index 1.
    m_values->addItems({"None", current ? "%Irms" : "%Vrms"});
    m_values->setToolTip("Select to show values in the graph");
    m_values->setCurrentIndex(0);

    m_note = new QLabel(kFundamentalNote, this);
    m_note->setObjectName(setup.noteName);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Show values:", this));
    controls->addWidget(m_values);
    controls->addSpacing(24);
    controls->addWidget(m_note, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart, 1);
    layout->addLayout(controls);

    // Every choice applies the option as it is now, also choosing the same entry again.
    connect(m_values, &QComboBox::activated, this, &ChartPanel::applyValuesChoice);
    // setCurrentIndex at construction ran before these connections, so it triggers no choice. A
    // user picking a different entry emits both signals and applies the same state twice.
    connect(m_values, &QComboBox::currentIndexChanged, this, &ChartPanel::applyValuesChoice);
}

void ChartPanel::applyValuesChoice(int index) {
    // PCC1 panels read pcc1Resolution; any other PCC reads pcc2Resolution.
    const int resolution = m_pcc == PCC1 ? m_options.pcc1Resolution : m_options.pcc2Resolution;
    // A resolution outside 0..kMaxGraphResolution, e.g. -1, is passed on as 0.
    const bool known = resolution >= 0 && resolution <= kMaxGraphResolution;
    std::array<float, 50> bars{};
    // Copies at most 50 bars; orders past barCount stay 0, and an empty chart gives all zeros.
    for (int order = 1; order <= m_chart->barCount() && order <= 50; ++order)
        bars[static_cast<size_t>(order - 1)] = m_chart->barValue(order);
    // A resolution changed after the last choice takes effect only at the next choice.
    m_chart->setValueDecimals(BarValueDecimals(bars, m_chart->barCount(), known ? resolution : 0));
    m_chart->setValuesVisible(index == 1);
}

std::array<ChartPanel*, 4> AddChartSheets(QTabWidget& tabs, const std::array<ChartSheetSetup, 4>& sheets,
                                          const ChartOptions& options, const NumberFormat& format) {
    std::array<ChartPanel*, 4> panels{};
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Each sheet is parented to the tab widget, and its panel to the sheet.
        auto* sheet = new QWidget(&tabs);
        sheet->setObjectName(sheets[i].sheetName);
        auto* layout = new QVBoxLayout(sheet);
        panels[i] = new ChartPanel(sheets[i].panel, options, format, sheet);
        layout->addWidget(panels[i]);
        // Tab texts are taken by position, so sheets[i] must come in ChartSheet order.
        tabs.addTab(sheet, kChartSheetTexts[i]);
    }
    return panels;
}

// Relies on tabs 0 and 1 being the PCC1 sheets, as AddChartSheets places them.
void SetPcc1SheetsVisible(QTabWidget& tabs, bool visible) {
    // Every refresh calls this; the tab bar changes its current sheet and relays itself out even
    // when a tab keeps its visibility.
    for (int sheet : {Pcc1CurrentSheet, Pcc1VoltageSheet})
        if (tabs.isTabVisible(sheet) != visible)
            tabs.setTabVisible(sheet, visible);
}

} // namespace quellix
