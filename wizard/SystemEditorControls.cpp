// The system editor's controls: their layout, object names, input filters and the signals by which
// the user's actions reach the editor.
#include "wizard/SystemEditorPage.h"

#include "charts/HarmonicChart.h"
#include "charts/HarmonicGraphs.h"
#include "core/TextLengths.h"
#include "ui/KeyFilters.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"
#include "wizard/FieldBinding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Resource paths of the series pictures, indexed by series code. There are kSeriesCount entries,
// one for each picture label the loop below builds.
const char* const kSeriesPictureFiles[kSeriesCount] = {
    ":/images/series_linear.svg", ":/images/series_alder.svg", ":/images/series_birch.svg",
    ":/images/series_cedar.svg"};

inline constexpr const char* kDisclaimer =
    "DISCLAIMER: Software to be used for estimation purposes only. The results of this estimation may not "
    "represent the actual installed system due to insufficient system data and / or limits of the "
    "estimating software.";

} // namespace

// Builds the editor's controls once, from the constructor before anything else; the other methods
// dereference the member pointers set here. The left half holds the inputs and the series
// pictures, the right half the preview charts and the notes.
void SystemEditorPage::buildControls() {
    auto* layout = new QHBoxLayout(this);

    // Left: the inputs, top to bottom.
    auto* inputs = new QWidget(this);
    inputs->setObjectName("pnlSystemInputs");
    auto* grid = new QGridLayout(inputs);
    // row counts down the grid. A row++ in an addWidget call moves the next caption to a new line,
    // while a plain row leaves the caption and its control on the same line.
    int row = 0;

    m_title = new QLabel("Add System", inputs);
    m_title->setObjectName("lblStep3e");
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    m_title->setFont(titleFont);
    grid->addWidget(m_title, row++, 0, 1, 2);

    grid->addWidget(new QLabel("System Identification", inputs), row, 0);
    m_name = new QLineEdit(inputs);
    m_name->setObjectName("SystemIndentification");
    m_name->setMaxLength(kSystemNameLength);
    grid->addWidget(m_name, row++, 1);

    grid->addWidget(new QLabel("Drive Series:", inputs), row, 0);
    m_series = new QComboBox(inputs);
    m_series->setObjectName("DriveSeries");
    // One item per series code from SeriesLinearLoad up to kSeriesCount - 1. Each item carries its
    // code as item data, so selection and reading go by code rather than by position.
    for (int code = SeriesLinearLoad; code < kSeriesCount; ++code)
        AddCodedItem(m_series, toQ(SeriesName(code)), code);
    // Starting on the linear load matches the state the constructor then applies through
    // applySeries.
    SelectItemByCode(m_series, SeriesLinearLoad);
    grid->addWidget(m_series, row++, 1, Qt::AlignLeft);

    grid->addWidget(new QLabel("Motor Power:", inputs), row, 0);
    auto* powerRow = new QHBoxLayout;
    // The power, count and efficiency edits are also bound to field parameters below, so their
    // values pass between the text and the field table through the binding.
    m_power = MakeNumberEdit(inputs, "A109");
    m_powerUnits = new QLabel("HP", inputs);
    m_powerUnits->setObjectName("POWER_LABEL_01");
    powerRow->addWidget(m_power);
    powerRow->addWidget(m_powerUnits);
    powerRow->addStretch();
    grid->addLayout(powerRow, row++, 1);

    grid->addWidget(new QLabel("Motor Efficiency:", inputs), row, 0);
    m_efficiency = MakeNumberEdit(inputs, "A112");
    grid->addWidget(m_efficiency, row++, 1, Qt::AlignLeft);

    grid->addWidget(new QLabel("Configuration:", inputs), row, 0, Qt::AlignTop);
    auto* configuration = new QVBoxLayout;
    auto* sixPulseRow = new QHBoxLayout;
    m_sixPulse = new QRadioButton("6 Pulse System with", inputs);
    m_sixPulse->setObjectName("rbSystem6P");
    m_dcLink = new QComboBox(inputs);
    m_dcLink->setObjectName("cbDCR");
    // Item 1 of both reactor lists holds the three-percent text. applyCatalogResult and
    // loadDefaults rewrite that item's text, and storeSystem reads index 1 as a built-in reactor,
    // so the order of these items matters.
    m_dcLink->addItems({"No", toQ(kReactorThreePercentItemText)});
    m_acReactor = new QComboBox(inputs);
    m_acReactor->setObjectName("cbACR");
    m_acReactor->addItems({"No", toQ(kReactorThreePercentItemText), "5%"});
    // The reactor choices go on a line of their own under "6 Pulse System with", so that every
    // caption stays readable at the wizard's fixed width.
    configuration->addWidget(m_sixPulse);
    sixPulseRow->addSpacing(22);
    sixPulseRow->addWidget(m_dcLink);
    sixPulseRow->addWidget(new QLabel("DC Link Reactor and ", inputs));
    sixPulseRow->addWidget(m_acReactor);
    sixPulseRow->addWidget(new QLabel("AC Line Reactor", inputs));
    sixPulseRow->addStretch();
    configuration->addLayout(sixPulseRow);
    m_eighteenPulse = new QRadioButton("18 Pulse System", inputs);
    m_eighteenPulse->setObjectName("rbSystem18P");
    m_passiveFilter = new QRadioButton("Passive Filter", inputs);
    m_passiveFilter->setObjectName("rbSystemPFE");
    m_activeFilter = new QRadioButton("Active Filter", inputs);
    m_activeFilter->setObjectName("rbSystemAFE");
    configuration->addWidget(m_eighteenPulse);
    configuration->addWidget(m_passiveFilter);
    configuration->addWidget(m_activeFilter);
    grid->addLayout(configuration, row++, 1);
    // A QButtonGroup is exclusive by default, so at most one configuration is checked at a time;
    // six pulse starts checked, as applySeries also sets it.
    m_configurationGroup = new QButtonGroup(this);
    m_configurationGroup->addButton(m_sixPulse);
    m_configurationGroup->addButton(m_eighteenPulse);
    m_configurationGroup->addButton(m_passiveFilter);
    m_configurationGroup->addButton(m_activeFilter);
    m_sixPulse->setChecked(true);

    grid->addWidget(new QLabel("Number of Systems:", inputs), row, 0);
    m_count = MakeNumberEdit(inputs, "A110");
    grid->addWidget(m_count, row++, 1, Qt::AlignLeft);
    // Each binding ties an edit to its field parameter: storeFieldsToParameters copies the edits'
    // text into m_context.state.fields, which loadSystem and storeSystem read and write.
    m_context.binding().bind(FieldMotorPower, m_power);
    m_context.binding().bind(FieldSystemCount, m_count);
    m_context.binding().bind(FieldMotorEfficiency, m_efficiency);

    grid->addWidget(new QLabel("Order Code:", inputs), row, 0);
    m_orderCode = new QLabel(inputs);
    m_orderCode->setObjectName("lblOrderCode");
    m_orderCode->setTextFormat(Qt::PlainText);
    QFont bold = m_orderCode->font();
    bold.setBold(true);
    m_orderCode->setFont(bold);
    // Hidden at start because the series starts as the linear load; applyCatalogResult shows or
    // hides it when a result carries its visibility.
    m_orderCode->hide(); // as for "Linear Load"
    grid->addWidget(m_orderCode, row++, 1);

    // Kept without being shown: the configuration code, the matched catalog number and the motor's
    // estimated full-load current.
    m_configurations = new QComboBox(inputs);
    m_configurations->setObjectName("cboApplicationType");
    // Each configuration list entry becomes an item coded by its configuration code.
    // applicationType reads the selected code back, so this hidden list carries the configuration
    // that storeSystem writes.
    for (const ConfigurationListEntry& entry : ConfigurationList())
        AddCodedItem(m_configurations, toQ(entry.text), entry.code);
    SelectItemByCode(m_configurations, AppLinearLoad);
    m_configurations->hide();
    m_catalogNumber = new QLineEdit(inputs);
    m_catalogNumber->setObjectName("CatNumber");
    m_catalogNumber->hide();
    m_fullLoadCurrent = new QLineEdit(inputs);
    m_fullLoadCurrent->setObjectName("MotorFLA");
    m_fullLoadCurrent->setReadOnly(true);
    m_fullLoadCurrent->hide();

    auto* pictures = new QHBoxLayout;
    // A missing or unreadable picture file leaves its label empty rather than failing. The label
    // is still stored, so applySeries can show or hide it by series code.
    for (int code = 0; code < kSeriesCount; ++code) {
        auto* picture = new QLabel(inputs);
        picture->setObjectName(QString("pnlSeriesPicture%1").arg(code));
        picture->setAlignment(Qt::AlignCenter);
        const QString file = kSeriesPictureFiles[code];
        if (QFile::exists(file)) {
            const QPixmap pixmap(file);
            if (!pixmap.isNull())
                picture->setPixmap(pixmap.scaled(260, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        m_pictures[static_cast<size_t>(code)] = picture;
        pictures->addWidget(picture);
    }
    grid->addLayout(pictures, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(inputs, 1);

    // Right: the preview graphs in one place, the switch between them and the notes.
    auto* preview = new QWidget(this);
    preview->setObjectName("pnlSystemPreview");
    auto* previewLayout = new QVBoxLayout(preview);
    auto* charts = new QGridLayout;
    m_voltageChart = CreateEditorChart(ChartQuantity::Voltage, m_context.format(), preview);
    m_currentChart = CreateEditorChart(ChartQuantity::Current, m_context.format(), preview);
    m_voltageChart->setMinimumSize(420, 300);
    m_currentChart->setMinimumSize(420, 300);
    charts->addWidget(m_voltageChart, 0, 0);
    // Both charts share cell 0, 0; showChosenGraph keeps one of them visible, so they take turns
    // in the same place.
    charts->addWidget(m_currentChart, 0, 0);
    previewLayout->addLayout(charts, 1);
    m_voltage = new QCheckBox("Voltage", preview);
    m_voltage->setObjectName("Voltage");
    m_voltage->setToolTip("Check for voltage graph, uncheck for current graph");
    previewLayout->addWidget(m_voltage);
    previewLayout->addWidget(new QLabel("Note: Fundamental (base frequency) is always 100%.", preview));
    auto* disclaimer = new QLabel(kDisclaimer, preview);
    disclaimer->setObjectName("lblSystemDisclaimer");
    disclaimer->setWordWrap(true);
    previewLayout->addWidget(disclaimer);
    layout->addWidget(preview, 1);

    // The key filters limit what can be typed: project text for the name and catalog number, a
    // combo lock on the two coded lists, numbers in the format's convention for power, efficiency
    // and current, and digits only for the count.
    KeyFilter::projectText(this)->attach(m_name);
    KeyFilter::projectText(this)->attach(m_catalogNumber);
    KeyFilter* comboLock = KeyFilter::comboLock(this);
    comboLock->attach(m_series);
    comboLock->attach(m_configurations);
    KeyFilter* numeric = KeyFilter::numeric(m_context.format(), this);
    numeric->attach(m_power);
    numeric->attach(m_efficiency);
    numeric->attach(m_fullLoadCurrent);
    KeyFilter::digits(this)->attach(m_count);

    // What the user changes of a stored system; the rest of it is kept as stored. Connected first,
    // so that a change is known as the user's before the editor acts on it.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_userChanges.name = true; });
    connect(m_count, &QLineEdit::textEdited, this, [this] { m_userChanges.count = true; });
    connect(m_efficiency, &QLineEdit::textEdited, this, [this] { m_userChanges.efficiency = true; });
    // Power, catalog number, series, configuration list, both reactor lists and the four
    // configuration buttons all count as a drive change. A drive change makes keepUnchanged keep
    // the written drive fields instead of restoring the stored ones.
    auto driveChanged = [this] { m_userChanges.drive = true; };
    connect(m_power, &QLineEdit::textEdited, this, driveChanged);
    connect(m_catalogNumber, &QLineEdit::textEdited, this, driveChanged);
    for (QComboBox* list : {m_series, m_configurations, m_dcLink, m_acReactor})
        connect(list, &QComboBox::activated, this, driveChanged);
    for (QRadioButton* button : {m_sixPulse, m_eighteenPulse, m_passiveFilter, m_activeFilter})
        connect(button, &QRadioButton::clicked, this, driveChanged);

    // User actions only: program code changes the controls without these signals.
    connect(m_series, &QComboBox::activated, this, &SystemEditorPage::applySeries);
    connect(m_configurations, &QComboBox::activated, this, &SystemEditorPage::updatePreview);
    for (QRadioButton* button : {m_sixPulse, m_eighteenPulse, m_passiveFilter, m_activeFilter})
        connect(button, &QRadioButton::clicked, this, &SystemEditorPage::applyConfigurationControls);
    connect(m_dcLink, &QComboBox::activated, this, &SystemEditorPage::applyConfigurationControls);
    connect(m_acReactor, &QComboBox::activated, this, &SystemEditorPage::applyConfigurationControls);
    // The event filter catches focus-in on the power edit, so motorPowerEntered notes the value on
    // entry. motorPowerLeft compares against it to decide whether efficiency and full-load current
    // are filled in again.
    m_power->installEventFilter(this);
    connect(m_power, &QLineEdit::editingFinished, this, &SystemEditorPage::motorPowerLeft);
    connect(m_count, &QLineEdit::editingFinished, this, &SystemEditorPage::systemCountLeft);
    connect(m_efficiency, &QLineEdit::editingFinished, this, &SystemEditorPage::efficiencyLeft);
    // toggled also fires when code changes the check box, so the visible chart follows the check
    // box in every case.
    connect(m_voltage, &QCheckBox::toggled, this, &SystemEditorPage::showChosenGraph);
}

} // namespace quellix
