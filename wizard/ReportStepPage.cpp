#include "wizard/ReportStepPage.h"

#include "core/Messages.h"
#include "persistence/ProgramOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quellix {

namespace {

constexpr const char* kGraphCaptions[6] = {
    "Total System: Current Graph", "Total System: Voltage Graph",  "PCC1 Harmonic Current Graph",
    "PCC1 Harmonic Voltage Graph", "PCC2: Harmonic Current Graph", "PCC2: Harmonic Voltage Graph",
};

} // namespace

ReportStepPage::ReportStepPage(Messages& messages, QWidget* parent) : QWidget(parent), m_messages(messages) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("Final Report", this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(18);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* group = new QGroupBox("Report Layout", this);
    auto* options = new QVBoxLayout(group);
    m_summary = new QRadioButton("Quellix Summary Page", group);
    m_summary->setObjectName("PAGE_R1");
    m_full = new QRadioButton("Full Quellix Report", group);
    m_full->setObjectName("PAGE_R2");
    m_systemData = new QCheckBox("System Data", group);
    m_systemData->setObjectName("PAGE_R2B");
    m_chartPages = new QCheckBox("Chart Page(s)", group);
    m_chartPages->setObjectName("PAGE_R2C");
    options->addWidget(m_summary);
    options->addWidget(m_full);
    options->addWidget(m_systemData);
    options->addWidget(m_chartPages);
    for (int i = 1; i <= 6; ++i) {
        auto* box = new QCheckBox(kGraphCaptions[i - 1], group);
        box->setObjectName(QString("G%1").arg(i));
        m_graphs[static_cast<size_t>(i - 1)] = box;
        options->addWidget(box);
        if (i >= 3)
            connect(box, &QCheckBox::clicked, this, &ReportStepPage::pccGraphClicked);
    }
    layout->addWidget(group);
    layout->addStretch();
    auto* disclaimer =
        new QLabel("DISCLAIMER: Software to be used for estimation purposes only. The results of this "
                   "estimation may not represent the actual installed system due to insufficient "
                   "system data and / or limits of the estimating software.",
                   this);
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);

    connect(m_summary, &QRadioButton::clicked, this, &ReportStepPage::summaryChosen);
    connect(m_full, &QRadioButton::clicked, this, &ReportStepPage::fullReportChosen);
    connect(m_systemData, &QCheckBox::clicked, this, &ReportStepPage::systemDataClicked);
    connect(m_chartPages, &QCheckBox::clicked, this, &ReportStepPage::chartPagesClicked);
}

void ReportStepPage::loadOptions(const Settings& reg) {
    for (int i = 1; i <= 6; ++i)
        graph(i)->setChecked(reg.ReadBoolean(kSectionReportChoices, "G" + std::to_string(i), true));
    m_full->setChecked(reg.ReadBoolean(kSectionReportChoices, "PR2", true));
    m_systemData->setChecked(reg.ReadBoolean(kSectionReportChoices, "PR2B", true));
    m_chartPages->setChecked(reg.ReadBoolean(kSectionReportChoices, "PR2C", true));
    if (reg.ReadBoolean(kSectionReportChoices, "PR1", false))
        m_summary->setChecked(true);
    else if (!m_full->isChecked())
        m_full->setChecked(true);
    if (m_summary->isChecked())
        summaryChosen();
    else
        fullReportChosen();
}

void ReportStepPage::saveOptions(Settings& reg) const {
    for (int i = 1; i <= 6; ++i)
        reg.WriteBoolean(kSectionReportChoices, "G" + std::to_string(i), graph(i)->isChecked());
    reg.WriteBoolean(kSectionReportChoices, "PR1", m_summary->isChecked());
    reg.WriteBoolean(kSectionReportChoices, "PR2", m_full->isChecked());
    reg.WriteBoolean(kSectionReportChoices, "PR2B", m_systemData->isChecked());
    reg.WriteBoolean(kSectionReportChoices, "PR2C", m_chartPages->isChecked());
}

void ReportStepPage::summaryChosen() {
    m_systemData->setEnabled(false);
    m_chartPages->setEnabled(false);
    for (int i = 1; i <= 6; ++i)
        graph(i)->setEnabled(false);
}

void ReportStepPage::fullReportChosen() {
    m_systemData->setEnabled(true);
    m_chartPages->setEnabled(true);
    for (int i = 1; i <= 6; ++i)
        graph(i)->setEnabled(true);
}

void ReportStepPage::systemDataClicked() {
    if (!m_systemData->isChecked() && !m_chartPages->isChecked()) {
        for (int i = 3; i <= 6; ++i)
            graph(i)->setChecked(true);
        m_chartPages->setChecked(true);
        m_messages.information("Atleast one report section has to be selected!");
    }
}

void ReportStepPage::chartPagesClicked() {
    if (!m_chartPages->isChecked() && !m_systemData->isChecked()) {
        m_systemData->setChecked(true);
        m_messages.information("Atleast one report section has to be selected!");
        return;
    }
    if (m_chartPages->isChecked()) {
        bool any = false;
        for (int i = 3; i <= 6; ++i)
            any = any || graph(i)->isChecked();
        if (!any)
            for (int i = 3; i <= 6; ++i)
                graph(i)->setChecked(true);
    }
}

void ReportStepPage::pccGraphClicked() {
    bool any = false;
    for (int i = 3; i <= 6; ++i)
        any = any || graph(i)->isChecked();
    m_chartPages->setChecked(any);
}

} // namespace quellix
