/*
 * Builds the supply step page: a utility name, a frequency list, a selector for how transformers
 * are specified, and two transformer groups (utility PCC1 and customer PCC2) made by
 * buildTransformerGroup. The constructor binds the numeric inputs to the field binding and links
 * them to the project's supply values through WizardContext::linkSupplyField. It also wires
 * leaving an input to a range correction, which for most inputs is followed by an inputsChanged
 * request for recalculation. Edits reach the record and its history through projectEdited, which
 * ignores changes while showSupply fills the inputs under a ShowingProject guard. After each
 * recalculation, showTransformerLoading updates the load captions and runs a per-transformer timer
 * that alternates the load text with a red "Overloaded" label.
 */
#include "wizard/UtilityStepPage.h"

#include "core/SupplyFields.h"
#include "core/TextLengths.h"
#include "present/ResultLabels.h"
#include "ui/KeyFilters.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <QVBoxLayout>
#include <tuple>

namespace quellix {

namespace {

// An editable list with NoInsert: the user can type any number, but typed text is never added to
// the items, so the preset choices stay fixed.
QComboBox* numberList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->addItems(items);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setFixedWidth(110);
    return list;
}

// A null name leaves the label's object name unset.
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(name);
    return l;
}

} // namespace

// Builds one group as a four-row grid. The first row holds both the kVA and Isc edits in one cell,
// so applyTransformerMode can show one and hide the other in the same place. The next rows hold
// the secondary voltage and the impedance, and the last row holds the load, spanning three
// columns. Object names come from prefix: for example, "Pcc1" gives "grpPcc1Transformer" and
// "lblPcc1RatingCaption". The returned blink timer is still null; the constructor sets it.
UtilityStepPage::TransformerGroup
UtilityStepPage::buildTransformerGroup(const QString& title, const char* prefix, const char* kvaName,
                                       const char* iscName, QWidget* volts, const char* impedanceName,
                                       const char* loadName, const char* overloadName) {
    TransformerGroup t;
    t.group = new QGroupBox(title, this);
    QGroupBox* group = t.group;
    group->setObjectName(QString("grp%1Transformer").arg(prefix));
    auto* grid = new QGridLayout(group);
    t.ratingCaption = label(group, "kVA Transformer:", QString("lbl%1RatingCaption").arg(prefix).toUtf8());
    t.ratingCaption->setToolTip("Specify transformer kVA rating.");
    grid->addWidget(t.ratingCaption, 0, 0);
    auto* ratingRow = new QHBoxLayout;
    t.kva = MakeNumberEdit(group, kvaName);
    t.isc = MakeNumberEdit(group, iscName);
    ratingRow->addWidget(t.kva);
    ratingRow->addWidget(t.isc);
    grid->addLayout(ratingRow, 0, 1);
    t.ratingUnits = label(group, "kVA", QString("lbl%1RatingUnits").arg(prefix).toUtf8());
    grid->addWidget(t.ratingUnits, 0, 2);

    auto* voltageCaption = label(group, "Secondary Voltage:");
    voltageCaption->setToolTip("Specify transformer secondary voltage.");
    grid->addWidget(voltageCaption, 1, 0);
    t.volts = volts;
    // The caller creates volts (an edit for PCC1, a list for PCC2), so it is reparented into the
    // group before being placed in the group's grid.
    volts->setParent(group);
    grid->addWidget(volts, 1, 1);
    grid->addWidget(label(group, "V."), 1, 2);

    auto* impedanceCaption = label(group, "Impedance:");
    impedanceCaption->setToolTip("Specify transformer impedance.");
    grid->addWidget(impedanceCaption, 2, 0);
    t.impedance = MakeNumberEdit(group, impedanceName);
    grid->addWidget(t.impedance, 2, 1);
    grid->addWidget(label(group, "%Z"), 2, 2);

    t.load = label(group, "Load: (0.0 %)", loadName);
    t.overload = label(group, "Overloaded", overloadName);
    t.overload->setStyleSheet("color: red; font-weight: bold;");
    // The overload label starts hidden; only blink and showTransformerLoading change which of the
    // load and overload labels is visible.
    t.overload->hide();
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(t.load);
    loadRow->addWidget(t.overload);
    loadRow->addStretch();
    grid->addLayout(loadRow, 3, 0, 1, 3);
    // Column 3 holds nothing; its stretch absorbs extra width so the three used columns keep their
    // natural size.
    grid->setColumnStretch(3, 1);
    return t;
}

UtilityStepPage::UtilityStepPage(WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = label(this, "Utility Information");
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(18);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* top = new QGridLayout;
    top->addWidget(label(this, "Utility:"), 0, 0);
    m_utilityName = new QLineEdit(this);
    m_utilityName->setObjectName("UtilityName");
    m_utilityName->setMaxLength(kUtilityNameLength);
    top->addWidget(m_utilityName, 0, 1);
    top->addWidget(label(this, "Name of the utility company."), 0, 2);
    top->addWidget(label(this, "Source Frequency:"), 1, 0);
    auto* frequencyRow = new QHBoxLayout;
    m_frequency = numberList(this, "A111D", {"60", "50"});
    frequencyRow->addWidget(m_frequency);
    frequencyRow->addWidget(label(this, "Hz"));
    frequencyRow->addStretch();
    top->addLayout(frequencyRow, 1, 1);
    // This hidden edit is only tagged with the frequency field, not bound or linked; showSupply
    // copies the visible list's text into it, and it gets the numeric key filter like the other
    // inputs.
    m_hiddenFrequency = new QLineEdit(this);
    m_hiddenFrequency->setObjectName("A111");
    m_hiddenFrequency->hide();
    top->addWidget(label(this, "Transformer specification based on:"), 2, 0);
    m_mode = new QComboBox(this);
    m_mode->setObjectName("KVA_ISC");
    // The chosen index is stored in customer.transformerMode and compared with kKvaMode in
    // applyTransformerMode, so the order of these items matters.
    m_mode->addItems({"kVA, Vsec and Impedance (%Z)", "Vsec, Impedance (%Z) and Isc"});
    top->addWidget(m_mode, 2, 1);
    top->setColumnStretch(2, 1);
    layout->addLayout(top);

    auto* groups = new QHBoxLayout;
    // References into m_transformers are taken first, so each built group lands in the slot
    // indexed by UtilityTransformer or UserTransformer, which every later lookup uses.
    TransformerGroup& utility = m_transformers[UtilityTransformer];
    TransformerGroup& user = m_transformers[UserTransformer];
    // The PCC1 secondary voltage is a plain number edit; the PCC2 one is a list of common voltages
    // that still accepts a typed value.
    utility = buildTransformerGroup("Utility Transformer (PCC1)", "Pcc1", "A101", "A104",
                                    MakeNumberEdit(this, "A102"), "A103", "PCC1_TR_LOAD", "PCC1LOAD_OL");
    user = buildTransformerGroup(
        "Customer/User Transformer (PCC2)", "Pcc2", "A105", "A108",
        numberList(this, "A106", {"200", "208", "240", "380", "400", "415", "460", "480", "575"}), "A107",
        "PCC2_TR_LOAD", "PCC2LOAD_OL");
    groups->addWidget(utility.group);
    groups->addWidget(user.group);
    layout->addLayout(groups);

    m_pcc1Enable = new QCheckBox("Specify PCC1", this);
    m_pcc1Enable->setObjectName("PCC1_ENABLE");
    layout->addWidget(m_pcc1Enable);
    layout->addWidget(label(this,
                            "When disabled PCC1 default data will be used and PCC1 information will not be "
                            "shown on the final report."));
    m_restore = new QPushButton("Restore", this);
    m_restore->setObjectName("Restore_Button");
    m_restore->setToolTip("Restore default values for utility information");
    auto* restoreRow = new QHBoxLayout;
    restoreRow->addWidget(m_restore);
    restoreRow->addStretch();
    layout->addLayout(restoreRow);
    layout->addWidget(label(this, "PCC1 = Point of Common Coupling at the utility transformer."));
    layout->addWidget(label(this, "PCC2 = Point of Common Coupling at the customer/user transformer."));
    layout->addStretch();
    auto* disclaimer =
        label(this, "DISCLAIMER: Software to be used for estimation purposes only. The results of "
                    "this estimation may not represent the actual installed system due to "
                    "insufficient system data and / or limits of the estimating software.");
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);

    // Binding ties each input to its field, so that binding.correctRange can later correct a value
    // given only the control.
    FieldBinding& binding = context.binding();
    binding.bind(FieldUtilityKva, utility.kva);
    binding.bind(FieldUtilityVolts, utility.volts);
    binding.bind(FieldUtilityImpedance, utility.impedance);
    binding.bind(FieldUtilityIsc, utility.isc);
    binding.bind(FieldUserKva, user.kva);
    binding.bind(FieldUserVolts, user.volts);
    binding.bind(FieldUserImpedance, user.impedance);
    binding.bind(FieldUserIsc, user.isc);
    binding.bind(FieldFrequency, m_frequency);
    FieldBinding::tag(FieldFrequency, m_hiddenFrequency);

    // The utility name gets the project text filter. All numeric inputs, including both list boxes
    // and the hidden frequency edit, share one numeric filter built from the project's number
    // format.
    KeyFilter::projectText(this)->attach(m_utilityName);
    KeyFilter* numeric = KeyFilter::numeric(context.format(), this);
    for (QWidget* input :
         {static_cast<QWidget*>(utility.kva), utility.volts, static_cast<QWidget*>(utility.impedance),
          static_cast<QWidget*>(utility.isc), static_cast<QWidget*>(user.kva), user.volts,
          static_cast<QWidget*>(user.impedance), static_cast<QWidget*>(user.isc),
          static_cast<QWidget*>(m_hiddenFrequency), static_cast<QWidget*>(m_frequency)})
        numeric->attach(input);
    // Linking makes typing in each control write the number into the project record, as one
    // history step per visit named "Edit <caption>".
    const std::tuple<int, QWidget*, const char*> linked[] = {
        {FieldUtilityKva, utility.kva, "Utility Transformer kVA"},
        {FieldUtilityVolts, utility.volts, "Utility Transformer Secondary Voltage"},
        {FieldUtilityImpedance, utility.impedance, "Utility Transformer Impedance"},
        {FieldUtilityIsc, utility.isc, "Utility Transformer Short Circuit Rating"},
        {FieldUserKva, user.kva, "Customer Transformer kVA"},
        {FieldUserVolts, user.volts, "Customer Transformer Secondary Voltage"},
        {FieldUserImpedance, user.impedance, "Customer Transformer Impedance"},
        {FieldUserIsc, user.isc, "Customer Transformer Short Circuit Rating"},
        {FieldFrequency, m_frequency, "Source Frequency"},
    };
    for (const auto& [field, control, caption] : linked)
        context.linkSupplyField(field, control, caption);
    // activated fires only on a user choice, not on the setCurrentIndex call in showSupply, so
    // loading a project records no edit. This slot is connected before applyTransformerMode, and
    // Qt runs slots in connection order, so the mode is stored before the page is relabelled.
    connect(m_mode, &QComboBox::activated, this, [this](int index) {
        m_context.project().customer.transformerMode = index;
        m_context.projectEdited("Change Transformer Entry Mode");
    });
    // The name goes straight into the record unless the project is being shown; the
    // editingFinished handler below closes the history step for this visit.
    connect(m_utilityName, &QLineEdit::textChanged, this, [this](const QString& name) {
        if (m_context.showingProject())
            return;
        m_context.project().customer.utilityName = fromQ(name);
        m_context.projectEdited("Edit Utility Name", m_utilityName->objectName());
    });
    connect(m_utilityName, &QLineEdit::editingFinished, this,
            [this] { m_context.state.history.endFieldVisit(); });

    // Connects leaving a control to a member handler. A list is reached through its line edit, so
    // each control passed here is a QLineEdit or an editable QComboBox.
    auto onLeave = [this](QWidget* control, void (UtilityStepPage::*handler)(QWidget*)) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (!edit)
            edit = qobject_cast<QComboBox*>(control)->lineEdit();
        connect(edit, &QLineEdit::editingFinished, this,
                [this, control, handler] { (this->*handler)(control); });
    };
    // The PCC2 voltage and impedance are left out here: leaving them is handled by
    // correctSupplyInput and userImpedanceLeft instead, and neither of those requests a
    // recalculation.
    for (QWidget* input : {static_cast<QWidget*>(utility.kva), utility.volts,
                           static_cast<QWidget*>(utility.impedance), static_cast<QWidget*>(utility.isc),
                           static_cast<QWidget*>(user.kva), static_cast<QWidget*>(user.isc)})
        onLeave(input, &UtilityStepPage::correctRangeAndRecalculate);
    onLeave(user.volts, &UtilityStepPage::correctSupplyInput);
    onLeave(m_frequency, &UtilityStepPage::correctSupplyInput);
    connect(user.impedance, &QLineEdit::editingFinished, this, &UtilityStepPage::userImpedanceLeft);
    // Picking a PCC2 voltage from the list is handled the same way as leaving the field: it is
    // corrected and supplyVoltageLeft is emitted.
    connect(qobject_cast<QComboBox*>(user.volts), &QComboBox::activated, this,
            [this] { correctSupplyInput(m_transformers[UserTransformer].volts); });
    connect(m_mode, &QComboBox::activated, this, &UtilityStepPage::applyTransformerMode);
    connect(m_pcc1Enable, &QCheckBox::clicked, this, &UtilityStepPage::specifyPcc1Clicked);
    connect(m_restore, &QPushButton::clicked, this, [this] {
        restoreDefaults();
        m_context.projectEdited("Restore Supply Defaults");
    });
    // Each change of the project's content re-checks whether the voltage and frequency may still
    // be edited.
    connect(&m_context, &WizardContext::projectChanged, this, &UtilityStepPage::lockSupplyInputs);
    connect(&m_context, &WizardContext::transformerLoadingChanged, this,
            &UtilityStepPage::showTransformerLoading);

    // "Overloaded" blinks in place of the load of an overloaded transformer.
    const std::pair<int, const char*> blinkers[] = {{UtilityTransformer, "Timer1"},
                                                    {UserTransformer, "Timer2"}};
    // Two 500 ms timers, one per transformer. Each tick flips between the load and "Overloaded",
    // so a full cycle takes one second. Each timer is stored in the group at its transformer's
    // index.
    for (const auto& [transformer, name] : blinkers) {
        QTimer* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(500);
        connect(timer, &QTimer::timeout, this, [this, transformer] { blink(transformer); });
        m_transformers[static_cast<size_t>(transformer)].blink = timer;
    }
}

// Puts the control's value back into its allowed range, then asks the window to recalculate the
// project.
void UtilityStepPage::correctRangeAndRecalculate(QWidget* control) {
    m_context.binding().correctRange(control);
    emit m_context.inputsChanged();
}

// Corrects the range only, with no recalculation. The PCC2 voltage also emits supplyVoltageLeft;
// the frequency is only corrected.
void UtilityStepPage::correctSupplyInput(QWidget* control) {
    m_context.binding().correctRange(control);
    if (control == m_transformers[UserTransformer].volts)
        emit supplyVoltageLeft();
}

// Beeps when correctRange returns true for the customer impedance; no recalculation is requested
// here.
void UtilityStepPage::userImpedanceLeft() {
    if (m_context.binding().correctRange(m_transformers[UserTransformer].impedance))
        m_context.services.beep();
}

// Relabels both groups and shows only the active rating edit; for example, the Isc mode gives
// "Short Circuit Rating:" with units "Isc". PCC1's active rating is corrected without a
// recalculation, then PCC2's is corrected with one, so the whole change triggers a single
// recalculation.
void UtilityStepPage::applyTransformerMode() {
    const bool kvaMode = m_mode->currentIndex() == kKvaMode;
    for (const TransformerGroup& t : m_transformers) {
        t.ratingCaption->setText(kvaMode ? "kVA Transformer:" : "Short Circuit Rating:");
        t.ratingCaption->setToolTip(kvaMode ? "Specify transformer kVA rating."
                                            : "Specify transformer short circuit rating.");
        t.ratingUnits->setText(kvaMode ? "kVA" : "Isc");
    }
    const TransformerGroup& utility = m_transformers[UtilityTransformer];
    const TransformerGroup& user = m_transformers[UserTransformer];
    utility.kva->setVisible(kvaMode);
    user.kva->setVisible(kvaMode);
    utility.isc->setVisible(!kvaMode);
    user.isc->setVisible(!kvaMode);
    m_context.binding().correctRange(kvaMode ? utility.kva : utility.isc);
    correctRangeAndRecalculate(kvaMode ? user.kva : user.isc);
}

// Writes the default utility transformer into the record, then refreshes its four inputs from the
// record. showSupplyField sets its own ShowingProject guard, so this refresh records no edit.
void UtilityStepPage::resetUtilityTransformer() {
    SetDefaultUtilityTransformer(m_context.project().customer);
    for (const int field : {FieldUtilityKva, FieldUtilityVolts, FieldUtilityImpedance, FieldUtilityIsc})
        m_context.showSupplyField(field);
}

// Copies the stored option into the checkbox. setChecked does not emit clicked, so this neither
// saves the setting nor resets the transformer.
void UtilityStepPage::applyPcc1Option() {
    m_pcc1Enable->setChecked(m_context.state.options.specifyPcc1);
    SetControlsEnabled(m_transformers[UtilityTransformer].group, !m_context.state.options.specifyPcc1, false);
}

// Sets only the checkbox; the stored option and the group are left as they are.
void UtilityStepPage::setPcc1Checked(bool checked) {
    m_pcc1Enable->setChecked(checked);
}

// Stores the choice in the program state and under key "L51" in the settings. Unchecking it also
// resets the utility transformer to its defaults, records a history step and requests a
// recalculation.
void UtilityStepPage::specifyPcc1Clicked() {
    const bool specified = m_pcc1Enable->isChecked();
    m_context.state.options.specifyPcc1 = specified;
    m_context.state.settings.WriteBoolean(kSectionProgram, "L51", specified);
    SetControlsEnabled(m_transformers[UtilityTransformer].group, !specified, false);
    if (!specified) {
        resetUtilityTransformer();
        m_context.projectEdited("Reset Utility Transformer");
        emit m_context.inputsChanged();
    }
}

// Clears the name and writes the default supply for the project's power units. showSupply then
// displays it, and applyTransformerMode requests a recalculation. The Restore button's handler
// records the history step afterwards.
void UtilityStepPage::restoreDefaults() {
    CustomerInfo& info = m_context.project().customer;
    info.utilityName.clear();
    SetDefaultSupply(info, m_context.project().PowerUnitsKW);
    showSupply();
    applyTransformerMode();
}

// The whole refill runs under ShowingProject, so the textChanged handlers of the name and supply
// inputs record nothing. setCurrentIndex does not emit activated, so the mode is not stored back
// either.
void UtilityStepPage::showSupply() {
    const WizardContext::ShowingProject showing(m_context);
    const CustomerInfo& info = m_context.project().customer;
    setUtilityName(toQ(info.utilityName));
    for (const int field : kSupplyFields)
        m_context.showSupplyField(field);
    // Copies the frequency only after showSupplyField has filled the list, so the hidden edit
    // matches the record.
    m_hiddenFrequency->setText(m_frequency->currentText());
    m_mode->setCurrentIndex(info.transformerMode);
}

QString UtilityStepPage::utilityName() const {
    return m_utilityName->text();
}

void UtilityStepPage::setUtilityName(const QString& name) {
    m_utilityName->setText(name);
}

int UtilityStepPage::transformerMode() const {
    return m_mode->currentIndex();
}

// With one or more systems in the project, the PCC2 voltage and the frequency are disabled; with
// zero systems, both are enabled. Restore follows the frequency's enabled state.
void UtilityStepPage::lockSupplyInputs() {
    const bool hasSystems = m_context.project().NumSystems > 0;
    m_transformers[UserTransformer].volts->setEnabled(!hasSystems);
    m_frequency->setEnabled(!hasSystems);
    m_restore->setEnabled(m_frequency->isEnabled());
}

// Captions change only when the project has no systems (empty loads) or the loading is complete;
// otherwise the previous captions stay.
void UtilityStepPage::showTransformerLoading(const ProjectEstimate& estimate) {
    const bool noSystems = estimate.outcome == TotalsOutcome::NoSystems;
    if (noSystems || estimate.transformerLoadCompleted) {
        const TransformerLoadTexts texts = noSystems ? EmptyTransformerLoads(m_context.format())
                                                     : TransformerLoads(estimate, m_context.format());
        for (int transformer : {UtilityTransformer, UserTransformer})
            m_transformers[static_cast<size_t>(transformer)].load->setText(
                toQ(texts[static_cast<size_t>(transformer)].caption));
    }
    for (int transformer : {UtilityTransformer, UserTransformer}) {
        const TransformerGroup& t = m_transformers[static_cast<size_t>(transformer)];
        // A project without systems loads nothing, so nothing blinks.
        if (!noSystems && estimate.transformers[static_cast<size_t>(transformer)].overloaded()) {
            // A timer that is already running is left alone, so repeated recalculations do not
            // restart its blinking phase.
            if (!t.blink->isActive())
                t.blink->start();
            continue;
        }
        // Not overloaded: the blinking stops and the load caption is left showing.
        t.blink->stop();
        t.load->show();
        t.overload->hide();
    }
}

// Each tick swaps the two labels: if the load is hidden it is shown and "Overloaded" is hidden,
// and the reverse otherwise.
void UtilityStepPage::blink(int transformer) {
    const TransformerGroup& t = m_transformers[static_cast<size_t>(transformer)];
    const bool showLoad = t.load->isHidden();
    t.load->setVisible(showLoad);
    t.overload->setVisible(!showLoad);
}

// Stops the timers only; whichever of the load and overload labels was last shown stays visible.
void UtilityStepPage::stopBlinking() {
    for (const TransformerGroup& t : m_transformers)
        t.blink->stop();
}

} // namespace quellix
