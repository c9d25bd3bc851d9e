#include "wizard/UtilityStepPage.h"

#include "core/Results.h"
#include "core/SupplyFields.h"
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
#include <QVBoxLayout>

namespace quellix {

namespace {

QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(110);
    return edit;
}

QComboBox* numberList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->addItems(items);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setFixedWidth(110);
    return list;
}

QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(name);
    return l;
}

// One transformer group: rating row (kVA or Isc in the same place), voltage and impedance rows, the
// load label and its blinking "Overloaded" companion.
QGroupBox* transformerGroup(QWidget* parent, const QString& title, const char* prefix, const char* kvaEdit,
                            const char* iscEdit, QWidget* voltage, const char* impedance,
                            const char* loadName, const char* overloadName) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString("grp%1Transformer").arg(prefix));
    auto* grid = new QGridLayout(group);
    auto* ratingCaption =
        label(group, "kVA Transformer:", QString("lbl%1RatingCaption").arg(prefix).toUtf8());
    ratingCaption->setToolTip("Specify transformer kVA rating.");
    grid->addWidget(ratingCaption, 0, 0);
    auto* ratingRow = new QHBoxLayout;
    ratingRow->addWidget(numberEdit(group, kvaEdit));
    ratingRow->addWidget(numberEdit(group, iscEdit));
    grid->addLayout(ratingRow, 0, 1);
    grid->addWidget(label(group, "kVA", QString("lbl%1RatingUnits").arg(prefix).toUtf8()), 0, 2);

    auto* voltageCaption = label(group, "Secondary Voltage:");
    voltageCaption->setToolTip("Specify transformer secondary voltage.");
    grid->addWidget(voltageCaption, 1, 0);
    voltage->setParent(group);
    grid->addWidget(voltage, 1, 1);
    grid->addWidget(label(group, "V."), 1, 2);

    auto* impedanceCaption = label(group, "Impedance:");
    impedanceCaption->setToolTip("Specify transformer impedance.");
    grid->addWidget(impedanceCaption, 2, 0);
    grid->addWidget(numberEdit(group, impedance), 2, 1);
    grid->addWidget(label(group, "%Z"), 2, 2);

    auto* load = label(group, "Load: (0.0 %)", loadName);
    auto* overload = label(group, "Overloaded", overloadName);
    overload->setStyleSheet("color: red; font-weight: bold;");
    overload->hide();
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(load);
    loadRow->addWidget(overload);
    loadRow->addStretch();
    grid->addLayout(loadRow, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    return group;
}

} // namespace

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
    auto* utilityName = new QLineEdit(this);
    utilityName->setObjectName("UtilityName");
    utilityName->setMaxLength(45);
    top->addWidget(utilityName, 0, 1);
    top->addWidget(label(this, "Name of the utility company."), 0, 2);
    top->addWidget(label(this, "Source Frequency:"), 1, 0);
    auto* frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(numberList(this, "A111D", {"60", "50"}));
    frequencyRow->addWidget(label(this, "Hz"));
    frequencyRow->addStretch();
    top->addLayout(frequencyRow, 1, 1);
    auto* hiddenFrequency = new QLineEdit(this);
    hiddenFrequency->setObjectName("A111");
    hiddenFrequency->hide();
    top->addWidget(label(this, "Transformer specification based on:"), 2, 0);
    m_mode = new QComboBox(this);
    m_mode->setObjectName("KVA_ISC");
    m_mode->addItems({"kVA, Vsec and Impedance (%Z)", "Vsec, Impedance (%Z) and Isc"});
    top->addWidget(m_mode, 2, 1);
    top->setColumnStretch(2, 1);
    layout->addLayout(top);

    auto* groups = new QHBoxLayout;
    m_pcc1Group = transformerGroup(this, "Utility Transformer (PCC1)", "Pcc1", "A101", "A104",
                                   numberEdit(this, "A102"), "A103", "PCC1_TR_LOAD", "PCC1LOAD_OL");
    m_pcc2Group = transformerGroup(
        this, "Customer/User Transformer (PCC2)", "Pcc2", "A105", "A108",
        numberList(this, "A106", {"200", "208", "240", "380", "400", "415", "460", "480", "575"}), "A107",
        "PCC2_TR_LOAD", "PCC2LOAD_OL");
    groups->addWidget(m_pcc1Group);
    groups->addWidget(m_pcc2Group);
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

    KeyFilter::projectText(this)->attach(utilityName);
    KeyFilter* numeric = KeyFilter::numeric(context.format(), this);
    for (const char* name : {"A101", "A102", "A103", "A104", "A105", "A106", "A107", "A108", "A111", "A111D"})
        numeric->attach(findChild<QWidget*>(name));

    auto onLeave = [this](const char* name, auto handler) {
        QWidget* control = findChild<QWidget*>(name);
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (!edit)
            edit = qobject_cast<QComboBox*>(control)->lineEdit();
        connect(edit, &QLineEdit::editingFinished, this,
                [this, control, handler] { (this->*handler)(control); });
    };
    for (const char* name : {"A101", "A102", "A103", "A104", "A105", "A108"})
        onLeave(name, &UtilityStepPage::CheckRange);
    onLeave("A106", &UtilityStepPage::CheckRange2);
    onLeave("A111D", &UtilityStepPage::CheckRange2);
    connect(findChild<QLineEdit*>("A107"), &QLineEdit::editingFinished, this, &UtilityStepPage::A107Exit);
    connect(findChild<QComboBox*>("A106"), &QComboBox::activated, this,
            [this] { CheckRange2(findChild<QWidget*>("A106")); });
    connect(m_mode, &QComboBox::activated, this, &UtilityStepPage::KVA_ISCChange);
    connect(m_pcc1Enable, &QCheckBox::clicked, this, &UtilityStepPage::PCC1_ENABLEClick);
    connect(m_restore, &QPushButton::clicked, this, &UtilityStepPage::Restore_ButtonClick);
    connect(utilityName, &QLineEdit::textEdited, this,
            [this] { m_context.project().ProjectModified = true; });
}

void UtilityStepPage::CheckRange(QWidget* control) {
    m_context.binding().correctRange(control);
    m_context.RefreshProject();
}

void UtilityStepPage::CheckRange2(QWidget* control) {
    m_context.binding().correctRange(control);
    if (control->objectName() == "A106")
        emit supplyVoltageLeft();
}

void UtilityStepPage::A107Exit() {
    if (m_context.binding().correctRange(findChild<QWidget*>("A107")))
        m_context.services.beep();
}

void UtilityStepPage::KVA_ISCChange() {
    const bool kvaMode = m_mode->currentIndex() == kKvaMode;
    for (QGroupBox* group : {m_pcc1Group, m_pcc2Group}) {
        const QString prefix = group == m_pcc1Group ? "Pcc1" : "Pcc2";
        auto* caption = group->findChild<QLabel*>("lbl" + prefix + "RatingCaption");
        caption->setText(kvaMode ? "kVA Transformer:" : "Short Circuit Rating:");
        caption->setToolTip(kvaMode ? "Specify transformer kVA rating."
                                    : "Specify transformer short circuit rating.");
        group->findChild<QLabel*>("lbl" + prefix + "RatingUnits")->setText(kvaMode ? "kVA" : "Isc");
    }
    findChild<QWidget*>("A101")->setVisible(kvaMode);
    findChild<QWidget*>("A105")->setVisible(kvaMode);
    findChild<QWidget*>("A104")->setVisible(!kvaMode);
    findChild<QWidget*>("A108")->setVisible(!kvaMode);
    m_context.binding().correctRange(findChild<QWidget*>(kvaMode ? "A101" : "A104"));
    CheckRange(findChild<QWidget*>(kvaMode ? "A105" : "A108"));
}

void UtilityStepPage::setFieldText(int field, double value) {
    const QString name = QString("A1%1").arg(field, 2, 10, QChar('0'));
    QWidget* control = field == FieldFrequency ? findChild<QWidget*>("A111D") : findChild<QWidget*>(name);
    FieldBinding::setText(
        control, toQ(FormatNumber(value, m_context.state.fields.decimals(field), m_context.format())));
}

void UtilityStepPage::reset_PCC1_data() {
    setFieldText(FieldUtilityKva, 50000);
    setFieldText(FieldUtilityVolts, 13800);
    setFieldText(FieldUtilityImpedance, 8);
    setFieldText(FieldUtilityIsc, 10000);
}

void UtilityStepPage::applyPcc1Option() {
    m_pcc1Enable->setChecked(m_context.state.options.specifyPcc1);
    SetControlsEnabled(m_pcc1Group, !m_context.state.options.specifyPcc1, false);
}

void UtilityStepPage::setPcc1Checked(bool checked) {
    m_pcc1Enable->setChecked(checked);
}

void UtilityStepPage::PCC1_ENABLEClick() {
    const bool specified = m_pcc1Enable->isChecked();
    m_context.state.options.specifyPcc1 = specified;
    m_context.state.reg.WriteBoolean(kSectionProgram, "L51", specified);
    SetControlsEnabled(m_pcc1Group, !specified, false);
    if (!specified) {
        reset_PCC1_data();
        m_context.RefreshProject();
    }
}

void UtilityStepPage::Restore_ButtonClick() {
    findChild<QLineEdit*>("UtilityName")->clear();
    const SupplyFieldTexts defaults =
        DefaultSupplyFieldTexts(m_context.state.fields, m_context.project().PowerUnitsKW, m_context.format());
    const std::pair<const char*, const std::string*> texts[] = {
        {"A101", &defaults.utilityKva},
        {"A102", &defaults.utilityVolts},
        {"A103", &defaults.utilityImpedance},
        {"A104", &defaults.utilityIsc},
        {"A105", &defaults.userKva},
        {"A106", &defaults.userVolts},
        {"A107", &defaults.userImpedance},
        {"A108", &defaults.userIsc},
        {"A114", &defaults.existingVoltageThd},
        {"A115", &defaults.existingCurrentThd},
        {"A116", &defaults.existingRmsAmps},
        {"A111", &defaults.frequency},
        {"A111D", &defaults.frequency},
    };
    for (const auto& [name, text] : texts)
        if (QWidget* control = window()->findChild<QWidget*>(name))
            FieldBinding::setText(control, toQ(*text));
    m_mode->setCurrentIndex(kKvaMode);
    KVA_ISCChange();
    m_context.RefreshProject();
}

void UtilityStepPage::loadSupply(const CustomerInfo& info) {
    setUtilityName(toQ(info.utilityName));
    FieldParameterTable& fields = m_context.state.fields;
    SupplyInputs& supply = m_context.state.supply;
    const std::pair<int, double> values[] = {
        {FieldUtilityKva, info.KVA1},
        {FieldUtilityVolts, info.V1},
        {FieldUtilityImpedance, info.Z1},
        {FieldUtilityIsc, info.ISC1},
        {FieldUserKva, info.KVA2},
        {FieldUserVolts, info.V2},
        {FieldUserImpedance, info.Z2},
        {FieldUserIsc, info.ISC2},
        {FieldFrequency, info.LineFrequency},
        {FieldExistingVoltageThd, info.existingVoltageThd},
        {FieldExistingCurrentThd, info.existingCurrentThd},
        {FieldExistingRmsAmps, info.existingRmsAmps},
    };
    const SupplyFieldTexts texts = SupplyFieldTextsFromCustomerInfo(info, fields, m_context.format());
    const std::pair<const char*, const std::string*> controls[] = {
        {"A101", &texts.utilityKva},
        {"A102", &texts.utilityVolts},
        {"A103", &texts.utilityImpedance},
        {"A104", &texts.utilityIsc},
        {"A105", &texts.userKva},
        {"A106", &texts.userVolts},
        {"A107", &texts.userImpedance},
        {"A108", &texts.userIsc},
        {"A111D", &texts.frequency},
        {"A114", &texts.existingVoltageThd},
        {"A115", &texts.existingCurrentThd},
        {"A116", &texts.existingRmsAmps},
    };
    for (const auto& [field, value] : values)
        fields[field].value = value;
    for (const auto& [name, text] : controls)
        if (QWidget* control = window()->findChild<QWidget*>(name))
            FieldBinding::setText(control, toQ(*text));
    ReadSupplyInputs(texts, m_context.format(), supply);
    supply.LineFrequency = RoundHalfUp(fields[FieldFrequency].value);
    m_mode->setCurrentIndex(texts.modeIndex);
}

QString UtilityStepPage::utilityName() const {
    return findChild<QLineEdit*>("UtilityName")->text();
}
void UtilityStepPage::setUtilityName(const QString& name) {
    findChild<QLineEdit*>("UtilityName")->setText(name);
}
int UtilityStepPage::transformerMode() const {
    return m_mode->currentIndex();
}

void UtilityStepPage::lockSupplyInputs(bool hasSystems) {
    findChild<QWidget*>("A106")->setEnabled(!hasSystems);
    findChild<QWidget*>("A111D")->setEnabled(!hasSystems);
    m_restore->setEnabled(findChild<QWidget*>("A111D")->isEnabled());
}

QLabel* UtilityStepPage::loadLabel(int transformer) const {
    return findChild<QLabel*>(transformer == UtilityTransformer ? "PCC1_TR_LOAD" : "PCC2_TR_LOAD");
}

QLabel* UtilityStepPage::overloadLabel(int transformer) const {
    return findChild<QLabel*>(transformer == UtilityTransformer ? "PCC1LOAD_OL" : "PCC2LOAD_OL");
}

} // namespace quellix
