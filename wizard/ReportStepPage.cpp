/*
 * Builds the final report step: four command rows (view, print, export, e-mail) that only emit
 * request signals, wait labels for the commands, a button to edit the report layout, and the
 * "Report Layout" option group. The options move between the widgets and the report choices
 * section of the settings through loadOptions and saveOptions, and reportOptions packs them into a
 * ReportOptions for whoever builds the report. Click handlers keep the group consistent: the
 * summary choice greys the full report's sections, "System Data" and "Chart Page(s)" are not both
 * left cleared, and "Chart Page(s)" follows the four PCC graph boxes. Enabled states are only set
 * by loadOptions or by clicks, so loadOptions should run once the page is built.
 */
#include "wizard/ReportStepPage.h"

#include "core/Messages.h"
#include "persistence/ProgramOptions.h"
#include "present/Ieee519OrderTexts.h"

#include "report/ReportExport.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Indexed by graph number minus one, so "G1" gets the first caption. G1 and G2 are the total
// system graphs; G3 to G6 are the PCC graphs that the section handlers and pccGraphClicked look
// at.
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

    // Each row's icon and link emit the same request signal; the page itself does no report work.
    layout->addWidget(commandRow("View Quellix Report", "URL", "Image1",
                                 "This option will show a preview of the final Quellix Report.",
                                 &ReportStepPage::previewRequested));
    layout->addWidget(commandRow("Print Quellix Report", "Link1", "Image2",
                                 "This option will directly print the final Quellix Report.",
                                 &ReportStepPage::printRequested));
    auto* exportRow = commandRow("Export Quellix Report", "Link2", "Image4",
                                 "This option will export the final Quellix Report in the selected format.",
                                 &ReportStepPage::exportRequested);
    // The combo goes into the export row's own layout after the explanation, so it ends that row.
    // Index 0 selects the first entry of ReportFormatEntries.
    m_exportSelection = new QComboBox(exportRow);
    m_exportSelection->setObjectName("ExportSelection");
    m_exportSelection->setToolTip("Select export format");
    m_exportSelection->addItems(ReportFormatEntries());
    m_exportSelection->setCurrentIndex(0);
    exportRow->layout()->addWidget(m_exportSelection);
    layout->addWidget(exportRow);
    layout->addWidget(
        commandRow("E-mail Quellix Report", "Link3", "Image7",
                   "This option will create a new E-mail using the default e-mail program and adds "
                   "the Quellix Report as an attachment (PDF).",
                   &ReportStepPage::emailRequested));
    // Indexed by Command (Preview, Print, Export, Email). The Export slot is null, so
    // m_waitLabels[2] stays null and the loop skips it; this array must keep as many entries as
    // m_waitLabels.
    const char* waitNames[] = {"WaitLabel01", "WaitLabel02", nullptr, "WaitLabel04"};
    for (size_t i = 0; i < m_waitLabels.size(); ++i) {
        if (!waitNames[i])
            continue;
        // Every label starts hidden; showWaiting shows it while that command's report is being
        // prepared.
        m_waitLabels[i] = new QLabel("Please wait preparing report....", this);
        m_waitLabels[i]->setObjectName(waitNames[i]);
        m_waitLabels[i]->hide();
        layout->addWidget(m_waitLabels[i]);
    }

    auto* editRow = new QHBoxLayout;
    auto* editReport = new QPushButton("&Edit Report", this);
    editReport->setObjectName("EditReportButton");
    editReport->setToolTip("Edit report layout");
    connect(editReport, &QPushButton::clicked, this, &ReportStepPage::editReportRequested);
    editRow->addWidget(editReport);
    editRow->addWidget(new QLabel("This option allows for customizing the Quellix Report.", this), 1);
    layout->addLayout(editRow);

    auto* group = new QGroupBox("Report Layout", this);
    auto* options = new QVBoxLayout(group);
    // Both radio buttons share the group box as parent, so Qt keeps them mutually exclusive and
    // checking one unchecks the other.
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
    // Object names G1 to G6 match the settings keys used in loadOptions and saveOptions. Only G3
    // to G6 are wired to pccGraphClicked, so clicking G1 or G2 never changes "Chart Page(s)".
    for (int i = 1; i <= 6; ++i) {
        auto* box = new QCheckBox(kGraphCaptions[i - 1], group);
        box->setObjectName(QString("G%1").arg(i));
        m_graphs[static_cast<size_t>(i - 1)] = box;
        options->addWidget(box);
        if (i >= 3)
            connect(box, &QCheckBox::clicked, this, &ReportStepPage::pccGraphClicked);
    }
    // Created without text; showIeee519Edition sets its caption and tooltip, first for the 2014
    // edition and again whenever the edition changes.
    m_ieee519ByOrder = new QCheckBox(group);
    m_ieee519ByOrder->setObjectName("PAGE_R3");
    showIeee519Edition(Ieee519Edition::Y2014);
    options->addWidget(m_ieee519ByOrder);
    m_mitigation = new QCheckBox("Mitigation Proposal", group);
    m_mitigation->setObjectName("PAGE_R4");
    m_mitigation->setToolTip(
        "Add a page with the cheapest design the catalog offers that passes IEEE 519 General at "
        "PCC2, beside the current one");
    options->addWidget(m_mitigation);
    layout->addWidget(group);
    layout->addStretch();
    auto* disclaimer =
        new QLabel("DISCLAIMER: Software to be used for estimation purposes only. The results of this "
                   "estimation may not represent the actual installed system due to insufficient "
                   "system data and / or limits of the estimating software.",
                   this);
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);

    // Only user clicks are connected, so the setChecked calls in loadOptions fire none of these
    // handlers; loadOptions calls summaryChosen or fullReportChosen itself.
    connect(m_summary, &QRadioButton::clicked, this, &ReportStepPage::summaryChosen);
    connect(m_full, &QRadioButton::clicked, this, &ReportStepPage::fullReportChosen);
    connect(m_systemData, &QCheckBox::clicked, this, &ReportStepPage::systemDataClicked);
    connect(m_chartPages, &QCheckBox::clicked, this, &ReportStepPage::chartPagesClicked);
}

// The row's zero margins line it up with the page's other widgets. Callers may add more widgets to
// row->layout(), as the export row does.
QWidget* ReportStepPage::commandRow(const QString& caption, const char* linkName, const char* imageName,
                                    const QString& explanation, void (ReportStepPage::*signal)()) {
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* image = new QToolButton(row);
    image->setObjectName(imageName);
    image->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    image->setAutoRaise(true);
    auto* link = new QPushButton(caption, row);
    link->setObjectName(linkName);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet("QPushButton { color: #0000c0; text-decoration: underline; text-align: left; }");
    auto* note = new QLabel(explanation, row);
    note->setWordWrap(true);
    rowLayout->addWidget(image);
    rowLayout->addWidget(link);
    rowLayout->addWidget(note, 1);
    // Connecting a clicked signal to another signal re-emits it, so both the icon and the link
    // raise the request signal passed in.
    connect(image, &QToolButton::clicked, this, signal);
    connect(link, &QPushButton::clicked, this, signal);
    return row;
}

// The same edition name goes into the caption and the tooltip, e.g. "<name> by Order (Total
// System)".
void ReportStepPage::showIeee519Edition(Ieee519Edition edition) {
    const QString name = toQ(Ieee519EditionName(edition));
    m_ieee519ByOrder->setText(name + " by Order (Total System)");
    m_ieee519ByOrder->setToolTip("Add a page with the " + name +
                                 " check by harmonic order of the total system (the edition is chosen on "
                                 "the by-order sheet of step 4)");
}

// Reads checked states only: in summary mode the disabled section boxes still report their last
// checked values, and summaryOnly tells the consumer to ignore them. m_full is not read, because
// the exclusive pair makes it the opposite of summaryOnly.
ReportOptions ReportStepPage::reportOptions() const {
    ReportOptions options;
    options.summaryOnly = m_summary->isChecked();
    options.systemData = m_systemData->isChecked();
    options.chartPages = m_chartPages->isChecked();
    options.ieee519ByOrderPage = m_ieee519ByOrder->isChecked();
    options.mitigationProposalPage = m_mitigation->isChecked();
    for (int i = 1; i <= 6; ++i)
        options.graphs[static_cast<size_t>(i - 1)] = graph(i)->isChecked();
    return options;
}

// QComboBox returns -1 when nothing is selected; the clamp turns that into the first format.
int ReportStepPage::exportFormatIndex() const {
    return std::max(0, m_exportSelection->currentIndex());
}

// A null slot (Export) makes this a no-op.
void ReportStepPage::showWaiting(Command command, bool waiting) {
    if (QLabel* label = m_waitLabels[static_cast<size_t>(command)])
        label->setVisible(waiting);
}

// Missing keys default to checked for the six graphs, PR2, PR2B and PR2C, and to unchecked for the
// by-order page, the mitigation page and PR1.
void ReportStepPage::loadOptions(const Settings& settings) {
    for (int i = 1; i <= 6; ++i)
        graph(i)->setChecked(settings.ReadBoolean(kSectionReportChoices, "G" + std::to_string(i), true));
    m_full->setChecked(settings.ReadBoolean(kSectionReportChoices, "PR2", true));
    m_systemData->setChecked(settings.ReadBoolean(kSectionReportChoices, "PR2B", true));
    m_chartPages->setChecked(settings.ReadBoolean(kSectionReportChoices, "PR2C", true));
    m_ieee519ByOrder->setChecked(
        settings.ReadBoolean(kSectionReportChoices, kValueIeee519ByOrderPage, false));
    m_mitigation->setChecked(settings.ReadBoolean(kSectionReportChoices, kValueMitigationPage, false));
    // PR1 wins over PR2; when neither is stored as checked, "Full" is checked anyway, so one radio
    // button is always selected. Example: PR1 false and PR2 false leave "Full Quellix Report"
    // checked.
    if (settings.ReadBoolean(kSectionReportChoices, "PR1", false))
        m_summary->setChecked(true);
    else if (!m_full->isChecked())
        m_full->setChecked(true);
    // Applies the enabled states that a click would have applied, since setChecked above triggers
    // no handler.
    if (m_summary->isChecked())
        summaryChosen();
    else
        fullReportChosen();
}

// Writes both PR1 and PR2 even though one follows from the other, so loadOptions finds every key
// it reads.
void ReportStepPage::saveOptions(Settings& settings) const {
    for (int i = 1; i <= 6; ++i)
        settings.WriteBoolean(kSectionReportChoices, "G" + std::to_string(i), graph(i)->isChecked());
    settings.WriteBoolean(kSectionReportChoices, "PR1", m_summary->isChecked());
    settings.WriteBoolean(kSectionReportChoices, "PR2", m_full->isChecked());
    settings.WriteBoolean(kSectionReportChoices, "PR2B", m_systemData->isChecked());
    settings.WriteBoolean(kSectionReportChoices, "PR2C", m_chartPages->isChecked());
    settings.WriteBoolean(kSectionReportChoices, kValueIeee519ByOrderPage, m_ieee519ByOrder->isChecked());
    settings.WriteBoolean(kSectionReportChoices, kValueMitigationPage, m_mitigation->isChecked());
}

// Only enabled states change, so switching back to the full report brings back the earlier section
// and graph choices.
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

// Unchecking "System Data" while "Chart Page(s)" is off brings back the chart pages, with all four
// PCC graphs (G3 to G6), rather than re-checking "System Data".
void ReportStepPage::systemDataClicked() {
    if (!m_systemData->isChecked() && !m_chartPages->isChecked()) {
        for (int i = 3; i <= 6; ++i)
            graph(i)->setChecked(true);
        m_chartPages->setChecked(true);
        m_messages.information("Atleast one report section has to be selected!");
    }
}

// Unchecking "Chart Page(s)" while "System Data" is off re-checks "System Data" instead.
void ReportStepPage::chartPagesClicked() {
    if (!m_chartPages->isChecked() && !m_systemData->isChecked()) {
        m_systemData->setChecked(true);
        m_messages.information("Atleast one report section has to be selected!");
        return;
    }
    // Turning chart pages on with none of G3 to G6 checked checks all four, so the chart pages
    // have a PCC graph to show.
    if (m_chartPages->isChecked()) {
        bool any = false;
        for (int i = 3; i <= 6; ++i)
            any = any || graph(i)->isChecked();
        if (!any)
            for (int i = 3; i <= 6; ++i)
                graph(i)->setChecked(true);
    }
}

// "Chart Page(s)" ends up checked exactly when at least one of G3 to G6 is. Example: G3 to G5 off
// and G6 just cleared makes any false and clears "Chart Page(s)".
void ReportStepPage::pccGraphClicked() {
    bool any = false;
    for (int i = 3; i <= 6; ++i)
        any = any || graph(i)->isChecked();
    m_chartPages->setChecked(any);
}

} // namespace quellix
