/*
 * Builds the results step: a tab widget with a "Results" panel and an IEEE 519 by-order sheet. The
 * panel holds the supply diagram with transformer loads, the total system figures and the IEEE 519
 * and IEC verdicts per PCC, the pre-existing system inputs, and the defined systems picker. The
 * build methods store their value labels in m_supply, m_totals and the transformer load arrays,
 * and collect the PCC1 headings in m_pcc1Headings, so they must run before any results arrive. The
 * context's resultsChanged and transformerLoadingChanged signals then drive showResults and
 * showTransformerLoading, which fill those labels from a ProjectEstimate. Editing a pre-existing
 * input corrects its range and reports changed inputs back to the context.
 */
#include "wizard/ResultsStepPage.h"

#include "wizard/FigureLabel.h"
#include "wizard/Ieee519OrderView.h"

#include "core/Ieee519OrderCheck.h"
#include "core/SupplyFields.h"
#include "present/Ieee519OrderTexts.h"
#include "ui/KeyFilters.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Every value cell is built here; the "N/A" default stays until results fill it.
QLabel* valueLabel(QWidget* parent, const QString& name, const QString& text = "N/A") {
    auto* label = new FigureLabel(text, 70, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

ResultsStepPage::ResultsStepPage(WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* outer = new QVBoxLayout(this);
    m_sheets = new QTabWidget(this);
    m_sheets->setObjectName("pgcStep5Results");
    outer->addWidget(m_sheets);
    auto* panel = new QWidget(m_sheets);
    m_panel = panel;
    panel->setObjectName("Step4PanelMulti");
    m_sheets->addTab(panel, "Results");
    auto* byOrderSheet = new QWidget(m_sheets);
    byOrderSheet->setObjectName("ttsStep5Ieee2014");
    auto* byOrderLayout = new QVBoxLayout(byOrderSheet);
    // The view starts on the context's edition and the two connections keep them in step: a choice
    // in the view goes to the context, and a context change is pushed back into the view.
    m_byOrder = new Ieee519OrderView("Step5", "_M1", context.format(), byOrderSheet);
    m_byOrder->setEdition(context.ieee519Edition());
    connect(m_byOrder, &Ieee519OrderView::editionChosen, &context, &WizardContext::chooseIeee519Edition);
    connect(&context, &WizardContext::ieee519EditionChanged, m_byOrder, &Ieee519OrderView::setEdition);
    byOrderLayout->addWidget(m_byOrder);
    m_sheets->addTab(byOrderSheet, kIeee519ByOrderTitle);
    // Tabs were added in the order Results, then by-order, so the panel is the first sheet.
    auto* layout = new QVBoxLayout(panel);

    auto* headingRow = new QHBoxLayout;
    auto* heading = new QLabel("Harmonics Estimation", panel);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(18);
    heading->setFont(headingFont);
    headingRow->addWidget(heading);
    headingRow->addStretch();
    headingRow->addWidget(new QLabel("Step 4", panel));
    layout->addLayout(headingRow);

    auto* identification = new QHBoxLayout;
    identification->addWidget(new QLabel("Project Indentification:", panel));
    m_projectIdentification = new QLabel(panel);
    m_projectIdentification->setObjectName("lblStep5ProjectIdentificationValue");
    // Plain text makes a project name containing markup appear as typed.
    m_projectIdentification->setTextFormat(Qt::PlainText);
    identification->addWidget(m_projectIdentification, 1);
    layout->addLayout(identification);

    auto* top = new QHBoxLayout;
    // Stretch factors 3 and 2 give the supply diagram three fifths of the row's width.
    top->addWidget(buildDiagram(panel), 3);
    top->addWidget(buildContribution(panel), 2);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildCompliance(panel), 2);

    auto* existing = new QGroupBox("Pre-Existing System", panel);
    existing->setObjectName("pnlStep5PreExistingSystem");
    auto* grid = new QGridLayout(existing);
    // One numeric key filter, owned by the page, is shared by all three pre-existing inputs.
    KeyFilter* numeric = KeyFilter::numeric(context.format(), this);
    // Each entry gives a caption, an object name, a unit, the project field bound to the edit, and
    // the text passed to linkSupplyField with that edit.
    const struct {
        const char* caption;
        const char* name;
        const char* unit;
        int field;
        const char* edit;
    } inputs[] = {{"I (RMS):", "A116", "A", FieldExistingRmsAmps, "Pre-existing I (RMS)"},
                  {"V (THD):", "A114", "%", FieldExistingVoltageThd, "Pre-existing V (THD)"},
                  {"I (THD):", "A115", "%", FieldExistingCurrentThd, "Pre-existing I (THD)"}};
    int row = 0;
    for (const auto& input : inputs) {
        grid->addWidget(new QLabel(input.caption, existing), row, 0);
        auto* edit = new QLineEdit(existing);
        edit->setObjectName(input.name);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(90);
        // The same field number ties the edit to the binding and to the supply field link, so
        // range correction in preExistingInputLeft applies to this field.
        context.binding().bind(input.field, edit);
        numeric->attach(edit);
        context.linkSupplyField(input.field, edit, input.edit);
        // The lambda captures the edit so the handler knows which of the three controls was left.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { preExistingInputLeft(edit); });
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(input.unit, existing), row, 2);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    middle->addWidget(existing, 1);
    middle->addWidget(buildDefinedSystems(panel), 1);
    layout->addLayout(middle);

    m_preExistingNote =
        new QLabel("Note: Total system and IEEE 519 compliance calculation includes pre-existing system "
                   "defined above. Pre-existing system is not taken into account for IEC compliance.",
                   panel);
    m_preExistingNote->setObjectName("pnlStep5Note");
    m_preExistingNote->setWordWrap(true);
    // Hidden until updatePreExistingNote, called at the end of showResults, finds pre-existing
    // values.
    m_preExistingNote->hide();
    layout->addWidget(m_preExistingNote);

    auto* graphs = new QPushButton("&Harmonic Graphs Total System", panel);
    graphs->setObjectName("btnStep5HarmonicGraphsTotalSystem");
    auto* graphsRow = new QHBoxLayout;
    graphsRow->addWidget(graphs);
    graphsRow->addStretch();
    layout->addLayout(graphsRow);
    layout->addStretch();
    auto* disclaimer =
        new QLabel("DISCLAIMER: Software to be used for estimation purposes only. The results of this "
                   "estimation may not represent the actual installed system due to insufficient "
                   "system data and / or limits of the estimating software.",
                   panel);
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);

    connect(graphs, &QPushButton::clicked, this, &ResultsStepPage::harmonicGraphs);
    connect(&m_context, &WizardContext::resultsChanged, this, &ResultsStepPage::showResults);
    connect(&m_context, &WizardContext::transformerLoadingChanged, this,
            &ResultsStepPage::showTransformerLoading);
}

// Columns 0 to 2 hold PCC1 (caption, value, unit) and columns 3 to 5 hold PCC2; for example pcc 2
// gives column (2 - 1) * 3 = 3. r.label is a pointer to a member, so each value label goes into
// the matching field of m_supply.transformers[pcc - 1].
QWidget* ResultsStepPage::buildDiagram(QWidget* parent) {
    auto* box = new QGroupBox(parent);
    box->setObjectName("pnlStep5Diagram");
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("<b>Utility (PCC1)</b>", box), 0, 0, 1, 3);
    grid->addWidget(new QLabel("<b>User (PCC2)</b>", box), 0, 3, 1, 3);
    int row = 1;
    for (const SupplyRow& r : kSupplyRows) {
        for (int pcc = 1; pcc <= 2; ++pcc) {
            const int column = (pcc - 1) * 3;
            grid->addWidget(new QLabel(r.caption, box), row, column);
            QLabel* value = valueLabel(box, QString("lblStep5%1Pcc%2Value").arg(r.name).arg(pcc));
            m_supply.transformers[static_cast<size_t>(pcc - 1)].*r.label = value;
            grid->addWidget(value, row, column + 1);
            grid->addWidget(new QLabel(r.unit, box), row, column + 2);
        }
        ++row;
    }
    // The load row follows the supply rows. Each load starts at "0.0 %" and its "Overloaded"
    // marker starts hidden; both are stored per transformer in PCC order.
    for (int pcc = 1; pcc <= 2; ++pcc) {
        const int column = (pcc - 1) * 3;
        auto* load = valueLabel(box, QString("PCC%1LOAD").arg(pcc), "0.0 %");
        auto* overloaded = new QLabel("Overloaded", box);
        overloaded->setObjectName(QString("PCC%1LOAD_OL2").arg(pcc));
        overloaded->setStyleSheet("color: red; font-weight: bold;");
        overloaded->hide();
        m_transformerLoad[static_cast<size_t>(pcc - 1)] = load;
        m_transformerOverloaded[static_cast<size_t>(pcc - 1)] = overloaded;
        grid->addWidget(new QLabel("Load:", box), row, column);
        grid->addWidget(load, row, column + 1);
        grid->addWidget(overloaded, row, column + 2);
    }
    ++row;
    auto* frequencyRow = new QHBoxLayout;
    m_supply.frequency = valueLabel(box, "lblStep5FrequencyValue");
    frequencyRow->addWidget(m_supply.frequency);
    auto* hz = new QLabel("Hz", box);
    hz->setObjectName("lblStep5FrequencyUnits");
    frequencyRow->addWidget(hz);
    frequencyRow->addSpacing(20);
    frequencyRow->addWidget(new QLabel("System:", box));
    m_load = valueLabel(box, "lblStep5LoadValue");
    frequencyRow->addWidget(m_load);
    // Hidden and never placed in a layout, though showResults still sets its text.
    m_loadUnits = new QLabel(box);
    m_loadUnits->setObjectName("lblStep5LoadUnits");
    m_loadUnits->hide();
    frequencyRow->addStretch();
    // The frequency and system load row spans all six columns; row then moves on to the note and
    // buttons.
    grid->addLayout(frequencyRow, row++, 0, 1, 6);
    grid->addWidget(new QLabel("PCC = Point of Common Coupling", box), row, 0, 1, 4);
    auto* limits = new QPushButton("View Limits", box);
    limits->setObjectName("btnStep5ViewLimits");
    limits->setToolTip("Show power required graph");
    grid->addWidget(limits, row, 4, 1, 2);
    connect(limits, &QPushButton::clicked, this, &ResultsStepPage::viewLimits);
    auto* advisor = new QPushButton("What it takes to pass...", box);
    advisor->setObjectName("btnStep5WhatItTakesToPass");
    advisor->setToolTip("Find the cheapest front ends the catalog offers that make the project pass");
    grid->addWidget(advisor, row, 2, 1, 2);
    connect(advisor, &QPushButton::clicked, this, &ResultsStepPage::whatItTakesToPass);
    return box;
}

// Labels are made for pcc 1 to 3 and stored in m_totals[pcc - 1], so ShowFigures can fill all
// three sets; only PCC1 and PCC2 are placed, in grid columns 1 and 2, with the unit in column 3.
// The PCC1 heading is kept so applyPcc1Cover can blank it.
QWidget* ResultsStepPage::buildContribution(QWidget* parent) {
    auto* box = new QGroupBox("Total System", parent);
    box->setObjectName("pnlStep5Contribution");
    auto* grid = new QGridLayout(box);
    auto* pcc1Heading = new QLabel("PCC1", box);
    m_pcc1Headings.push_back(pcc1Heading);
    grid->addWidget(pcc1Heading, 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel("PCC2", box), 0, 2, Qt::AlignRight);
    int row = 1;
    for (const FigureRow& r : kFigureRows) {
        grid->addWidget(new QLabel(r.caption, box), row, 0);
        for (int pcc = 1; pcc <= 3; ++pcc) {
            QLabel* value = valueLabel(box, QString("lblStep5%1Pcc%2Value").arg(r.name).arg(pcc), "0.0");
            m_totals[static_cast<size_t>(pcc - 1)].*r.label = value;
            if (pcc == 3)
                value->hide(); // PCC3 always equals PCC2
            else
                grid->addWidget(value, row, pcc);
        }
        grid->addWidget(new QLabel(r.unit, box), row, 3);
        ++row;
    }
    return box;
}

// Row 1 holds the three IEEE 519 level captions in columns 1 to 3 and "IEC" in column 5; rows 2
// and 3 hold PCC1 and PCC2. Column 4 is left empty.
QWidget* ResultsStepPage::buildCompliance(QWidget* parent) {
    auto* box = new QGroupBox(parent);
    box->setObjectName("pnlStep5Compliance");
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("<b>Compliance IEEE 519</b>", box), 0, 0, 1, 4);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(kVerdictColumns[i].level, box), 1, i + 1, Qt::AlignCenter);
    auto* iecCaption = new QLabel("<b>Compliance IEC</b>", box);
    iecCaption->setObjectName("lblStep5ComplianceIec");
    grid->addWidget(iecCaption, 0, 5);
    grid->addWidget(new QLabel("IEC", box), 1, 5, Qt::AlignCenter);
    // As in buildContribution, PCC3 labels are created and stored but hidden, and its row gets no
    // heading.
    for (int pcc = 1; pcc <= 3; ++pcc) {
        const int row = pcc + 1;
        if (pcc < 3) {
            auto* rowHeading = new QLabel(QString("PCC%1").arg(pcc), box);
            if (pcc == 1)
                m_pcc1Headings.push_back(rowHeading);
            grid->addWidget(rowHeading, row, 0);
        }
        PccFigureLabels& labels = m_totals[static_cast<size_t>(pcc - 1)];
        for (int i = 0; i < 3; ++i) {
            QLabel* verdict =
                valueLabel(box, QString("lblStep5%1Pcc%2Value").arg(kVerdictColumns[i].level).arg(pcc));
            // kVerdictColumns[i].label is a pointer to a member of PccFigureLabels, so each
            // verdict cell lands in the field for its level.
            labels.*kVerdictColumns[i].label = verdict;
            verdict->setAlignment(Qt::AlignCenter);
            if (pcc == 3)
                verdict->hide();
            else
                grid->addWidget(verdict, row, i + 1);
        }
        QLabel* iec = valueLabel(box, QString("lblStep5IecPcc%1Value").arg(pcc));
        labels.iec = iec;
        iec->setAlignment(Qt::AlignCenter);
        if (pcc == 3)
            iec->hide();
        else
            grid->addWidget(iec, row, 5);
    }
    return box;
}

// The combo starts hidden and has the combo lock key filter attached. Its activated signal fires
// only on a user choice, not on setCurrentIndex, and forwards the item code of the chosen entry as
// definedSystemChosen.
QWidget* ResultsStepPage::buildDefinedSystems(QWidget* parent) {
    auto* box = new QGroupBox("Defined Systems", parent);
    box->setObjectName("pnlStep5DefinedSystems");
    auto* layout = new QVBoxLayout(box);
    m_definedSystems = new QComboBox(box);
    m_definedSystems->setObjectName("cboDefinedSystems");
    m_definedSystems->setToolTip("Select individual system");
    m_definedSystems->hide();
    KeyFilter::comboLock(this)->attach(m_definedSystems);
    auto* edit = new QPushButton("&Edit System", box);
    edit->setObjectName("btnStep5EditSystem");
    edit->setToolTip("Edit/View selected system");
    auto* calculation = new QPushButton("&System Calculation", box);
    calculation->setObjectName("btnStep5SystemCalculation");
    calculation->setToolTip("Show selected system calculation");
    layout->addWidget(m_definedSystems);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit);
    buttons->addWidget(calculation);
    layout->addLayout(buttons);
    connect(edit, &QPushButton::clicked, this, &ResultsStepPage::editSystem);
    connect(calculation, &QPushButton::clicked, this, &ResultsStepPage::systemCalculation);
    connect(m_definedSystems, &QComboBox::activated, this,
            [this](int index) { emit definedSystemChosen(ItemCode(m_definedSystems, index, 0)); });
    return box;
}

// Shows the "Results" panel, brings it to the front and makes it the current sheet before setting
// the project name.
void ResultsStepPage::showResultsPanel(const QString& projectName) {
    m_panel->show();
    m_panel->raise();
    m_sheets->setCurrentWidget(m_panel);
    m_projectIdentification->setText(projectName);
}

// pcc is a zero-based index into m_totals, the same indexing as m_totals[PCC1] in applyPcc1Cover,
// not the 1-based pcc of the build loops.
QString ResultsStepPage::totalFundamentalAmpsText(int pcc) const {
    return m_totals[static_cast<size_t>(pcc)].fundamentalAmps->text();
}

// Beeps when the binding's correctRange returns true for the control. inputsChanged is emitted
// either way, so every edit that is left triggers a recalculation request.
void ResultsStepPage::preExistingInputLeft(QWidget* control) {
    if (m_context.binding().correctRange(control))
        m_context.services.beep();
    emit m_context.inputsChanged();
}

// The PCC1 cover is applied on every result, so a change of the specifyPcc1 option shows with the
// next results. When TotalFigures returns no value, the total labels keep their earlier texts.
void ResultsStepPage::showResults(const ProjectEstimate& estimate) {
    applyPcc1Cover(m_context.state.options.specifyPcc1);
    if (const std::optional<FigureTexts> totals = TotalFigures(estimate, m_context.format()))
        ShowFigures(m_totals, *totals);
    m_byOrder->setPcc1Visible(m_context.state.options.specifyPcc1);
    const TotalsOutcome outcome = estimate.outcome;
    // For a completed estimate the view gets a function that holds its own copies of the PCC
    // totals and supply, so it can check both points again for any edition chosen later. With no
    // systems it gets an empty function; a failed estimate leaves the view's checks as they were.
    if (outcome == TotalsOutcome::Completed)
        m_byOrder->showChecks([totals = estimate.totals, supply = estimate.supply](Ieee519Edition edition) {
            return std::array{CheckPointIeee519Orders(totals[PCC1], supply, PCC1, edition),
                              CheckPointIeee519Orders(totals[PCC2], supply, PCC2, edition)};
        });
    else if (outcome == TotalsOutcome::NoSystems)
        m_byOrder->showChecks({});
    // The supply diagram shows the supply entered, with or without systems.
    if (outcome != TotalsOutcome::Failed) {
        // Skipped only for a failed estimate, so the diagram and loads also refresh for a project
        // without systems.
        const SummaryTexts summary =
            ProjectSummary(estimate, m_context.project().PowerUnitsKW, m_context.format());
        ShowSupply(m_supply, summary.supply);
        m_loadUnits->setText(toQ(summary.loadUnits));
        m_load->setText(toQ(summary.load));
        for (size_t t = 0; t < m_transformerLoad.size(); ++t)
            m_transformerLoad[t]->setText(toQ(summary.transformerLoad[t]));
    }
    // Run last so the note follows the customer's current pre-existing values after every result.
    updatePreExistingNote();
}

// Load percents change only with no systems (empty loads) or once the transformer load calculation
// has completed; otherwise the earlier texts stay.
void ResultsStepPage::showTransformerLoading(const ProjectEstimate& estimate) {
    const bool noSystems = estimate.outcome == TotalsOutcome::NoSystems;
    if (noSystems || estimate.transformerLoadCompleted) {
        const TransformerLoadTexts texts = noSystems ? EmptyTransformerLoads(m_context.format())
                                                     : TransformerLoads(estimate, m_context.format());
        for (size_t t = 0; t < m_transformerLoad.size(); ++t)
            m_transformerLoad[t]->setText(toQ(texts[t].percent));
    }
    // The transformer constants index both estimate.transformers and the marker array. This method
    // only hides markers: with no systems or no overload the marker goes, and an overloaded
    // transformer's marker is left as it was.
    for (int transformer : {UtilityTransformer, UserTransformer})
        if (noSystems || !estimate.transformers[static_cast<size_t>(transformer)].overloaded())
            m_transformerOverloaded[static_cast<size_t>(transformer)]->hide();
}

// The note shows when HasPreExistingSystem accepts the three pre-existing values stored in the
// project's customer data.
void ResultsStepPage::updatePreExistingNote() {
    const CustomerInfo& info = m_context.project().customer;
    m_preExistingNote->setVisible(
        HasPreExistingSystem(info.existingRmsAmps, info.existingVoltageThd, info.existingCurrentThd));
}

// Passes PCC1's figure and verdict labels plus the headings collected by buildContribution and
// buildCompliance.
void ResultsStepPage::applyPcc1Cover(bool pcc1Specified) {
    ShowPcc1Column(m_totals[PCC1], m_pcc1Headings, pcc1Specified);
}

} // namespace quellix
