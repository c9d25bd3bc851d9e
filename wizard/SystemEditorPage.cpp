/*
 * Edits one drive system of the project. It loads a stored system or defaults into the controls
 * and writes the controls back into a project system or a scratch record. It also previews that
 * record's harmonic estimate. The flags suppressEditorEvents and loadingSystem keep the signal
 * handlers from storing, searching the catalog or previewing while loadSystem fills the controls.
 * Catalog lookups return a CatalogSearchResult whose optional parts applyCatalogResult applies.
 * m_userChanges and m_loadedIndex together let storeSystem write back only what the user changed
 * of a loaded system.
 */
#include "wizard/SystemEditorPage.h"

#include "charts/HarmonicChart.h"
#include "core/TextLengths.h"
#include "present/MotorFieldTexts.h"
#include "ui/KeyFilters.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"
#include "wizard/FieldBinding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace quellix {

namespace {

// Upper limit of the motor power in HP; in kW mode motorPowerLeft converts it with HPtoKW.
constexpr double kMaxMotorHp = 10000;
// The corrected power text is cut to its first ten characters.
constexpr int kFieldTextLimit = 10;
constexpr double kEfficiencyScale = 1000; // the decimals of an efficiency in the project file

} // namespace

SystemEditorPage::SystemEditorPage(WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("SystemAddPage");
    buildControls();

    // The controls start as for "Linear Load", the series selected at creation.
    loadingSystem = true;
    // With loadingSystem set, applySeries only shows the series picture and sets which controls
    // are enabled. It neither selects a configuration nor searches the catalog nor previews.
    applySeries();
    loadingSystem = false;
    // toggled has not fired yet, so this call hides one of the two stacked charts.
    showChosenGraph();
}

SystemEditorPage::~SystemEditorPage() = default;

// Installed only on m_power, in buildControls. On focus-in the power is noted before editing, and
// every event is still passed on to QWidget's handling.
bool SystemEditorPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_power && event->type() == QEvent::FocusIn)
        motorPowerEntered();
    return QWidget::eventFilter(watched, event);
}

void SystemEditorPage::setEditMode(bool editing) {
    m_title->setText(editing ? "Edit System" : "Add System");
}

void SystemEditorPage::showPowerUnits(bool kw) {
    m_powerUnits->setText(kw ? "kW" : "HP");
}

QString SystemEditorPage::identification() const {
    return m_name->text();
}

void SystemEditorPage::setIdentification(const QString& name) {
    m_name->setText(name);
}

bool SystemEditorPage::selectConfiguration(int code) {
    return SelectItemByCode(m_configurations, code);
}

bool SystemEditorPage::selectSeries(int code) {
    return SelectItemByCode(m_series, code);
}

// Gives 0 when no item is selected.
int SystemEditorPage::applicationType() const {
    return SelectedItemCode(m_configurations, 0);
}

int SystemEditorPage::seriesCode() const {
    return SelectedItemCode(m_series, 0);
}

bool SystemEditorPage::voltageGraphSelected() const {
    return m_voltage->isChecked();
}

// Codes out of range give nullptr, so setSeriesPicture ignores them.
QLabel* SystemEditorPage::seriesPicture(int seriesCode) const {
    if (seriesCode < 0 || seriesCode >= kSeriesCount)
        return nullptr;
    return m_pictures[static_cast<size_t>(seriesCode)];
}

void SystemEditorPage::setSeriesPicture(int seriesCode, const QPixmap& picture) {
    if (QLabel* label = seriesPicture(seriesCode))
        label->setPixmap(picture);
}

// The current project system when CurrentSystem is a valid index, else the scratch record used
// while adding a system.
const DriveSystem& SystemEditorPage::previewSystem() const {
    const Project& project = m_context.state.project;
    if (IsValidSystemIndex(project, project.CurrentSystem))
        return project.Systems[static_cast<size_t>(project.CurrentSystem)];
    return m_scratch;
}

// Reads a number written in the user's number format, for example with "," decimals.
double SystemEditorPage::parse(const QString& text) const {
    return ParseLocalizedNumber(fromQ(text), m_context.format()).value;
}

QString SystemEditorPage::supplyVoltageText() const {
    return toQ(FormatNumber(m_context.project().customer.V2, 0, m_context.format()));
}

// Checks the buttons in order. Six pulse is the answer when none of the other three is checked,
// including when no button is.
EditorConfiguration SystemEditorPage::checkedConfiguration() const {
    if (m_eighteenPulse->isChecked())
        return EditorConfiguration::EighteenPulse;
    if (m_passiveFilter->isChecked())
        return EditorConfiguration::PassiveFilter;
    if (m_activeFilter->isChecked())
        return EditorConfiguration::ActiveFilter;
    return EditorConfiguration::SixPulse;
}

void SystemEditorPage::checkConfiguration(EditorConfiguration configuration) {
    switch (configuration) {
    case EditorConfiguration::SixPulse:
        m_sixPulse->setChecked(true);
        break;
    case EditorConfiguration::EighteenPulse:
        m_eighteenPulse->setChecked(true);
        break;
    case EditorConfiguration::PassiveFilter:
        m_passiveFilter->setChecked(true);
        break;
    case EditorConfiguration::ActiveFilter:
        m_activeFilter->setChecked(true);
        break;
    }
}

void SystemEditorPage::setConfigurationChoicesEnabled(bool enabled) {
    for (QRadioButton* button : {m_sixPulse, m_eighteenPulse, m_passiveFilter, m_activeFilter})
        button->setEnabled(enabled);
}

EditorConfigurationState SystemEditorPage::controlsState() const {
    EditorConfigurationState state;
    state.configuration = checkedConfiguration();
    state.dcLinkIndex = m_dcLink->currentIndex();
    state.acReactorIndex = m_acReactor->currentIndex();
    return state;
}

int SystemEditorPage::configurationFromControls() const {
    return ConfigurationCodeFromEditor(seriesCode(), controlsState(), applicationType());
}

void SystemEditorPage::deriveApplicationType() {
    selectConfiguration(configurationFromControls());
}

// Emits only on a change, so listeners get one signal per switch.
void SystemEditorPage::setSystemButtonsEnabled(bool enabled) {
    if (enabled == m_buttonsEnabled)
        return;
    m_buttonsEnabled = enabled;
    emit systemButtonsEnabledChanged(enabled);
}

void SystemEditorPage::setOrderCodeRed(bool red) {
    m_orderCodeRed = red;
    QPalette palette = m_orderCode->palette();
    palette.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QColor(Qt::black));
    m_orderCode->setPalette(palette);
}

// Fills the controls from a record in a fixed order. Configuration and series are selected first,
// so applySeries and the catalog restore see them. Then the reactor controls are set from
// EditorStateForConfiguration, and last the numeric fields go into the field table. The edits'
// text is stored into the parameters before the record's values replace them. Both flags are
// raised so the handlers triggered along the way neither store nor preview. m_loadedIndex stays -1
// unless the index overload sets it afterwards.
void SystemEditorPage::loadSystem(const DriveSystem& record) {
    m_context.binding().storeFieldsToParameters();
    m_userChanges = {};
    m_loadedIndex = -1;
    suppressEditorEvents = true;
    loadingSystem = true;

    m_name->setText(toQ(record.description));
    selectConfiguration(record.configurationCode);
    selectSeries(record.seriesCode);

    applySeries();
    restoreCatalogSelection();
    const EditorConfigurationState state =
        EditorStateForConfiguration(record.configurationCode, controlsState());
    checkConfiguration(state.configuration);
    m_dcLink->setCurrentIndex(state.dcLinkIndex);
    m_acReactor->setCurrentIndex(state.acReactorIndex);

    FieldParameterTable& fields = m_context.state.fields;
    const bool kw = m_context.project().PowerUnitsKW;
    // Power is kept in the project's units, so PowerUnitsKW picks the record's kW or HP value.
    fields[FieldMotorPower].value = kw ? record.motorKw : record.motorHp;
    fields[FieldSystemCount].value = record.unitCount;
    fields[FieldMotorEfficiency].value = record.motorEfficiency;

    suppressEditorEvents = false;
    loadingSystem = false;
}

void SystemEditorPage::loadSystem(int index) {
    Project& project = m_context.project();
    if (!IsValidSystemIndex(project, index))
        return;
    // Showing a system leaves it as it is.
    loadSystem(project.Systems[static_cast<size_t>(index)]);
    // Set after loading because loadSystem(record) resets it to -1; storeSystem uses it to
    // recognise the loaded system.
    m_loadedIndex = index;
}

// Prepares adding a system. A linear-load record is built with the given power, converted into the
// other unit, and with the default efficiency and count. It becomes the scratch record and is
// loaded. -999 is the same value applySeries uses to reset the power noted on entry.
void SystemEditorPage::loadDefaults(double motorPower) {
    const bool kw = m_context.project().PowerUnitsKW;
    DriveSystem fresh; // a linear load, no reactors, no name, no drive
    fresh.configurationCode = AppLinearLoad;
    fresh.seriesCode = SeriesLinearLoad;
    fresh.motorHp = kw ? KWtoHP(motorPower) : motorPower;
    fresh.motorKw = kw ? motorPower : HPtoKW(motorPower);
    const FieldParameterTable defaults = DefineFieldParameters();
    fresh.motorEfficiency = defaults[FieldMotorEfficiency].value;
    // The default count is cast straight to uint16_t, without rounding.
    fresh.unitCount = static_cast<std::uint16_t>(defaults[FieldSystemCount].value);
    m_scratch = fresh;
    loadSystem(fresh);
    // No drive picked: the reactor lists offer their own reactors again, none chosen.
    for (QComboBox* reactor : {m_dcLink, m_acReactor}) {
        reactor->setItemText(1, toQ(kReactorThreePercentItemText));
        reactor->setCurrentIndex(0);
    }
    m_catalogNumber->clear();
    m_fullLoadCurrent->clear();
    m_powerOnEntry = -999;
}

// A valid index writes into that project system. Any other index, such as -1 while adding, writes
// into m_scratch.
void SystemEditorPage::storeSystem(int index) {
    Project& project = m_context.project();
    if (IsValidSystemIndex(project, index))
        storeSystem(project.Systems[static_cast<size_t>(index)], index);
    else
        storeSystem(m_scratch, index);
}

void SystemEditorPage::storeSystem(DriveSystem& target, int index) {
    Project& project = m_context.project();
    FieldParameterTable& fields = m_context.state.fields;
    const DriveSystem stored = target;
    // The target is the loaded system only if the index is the one loadSystem(int) recorded, that
    // index is valid, and target is that very element. The scratch record never qualifies.
    const bool loadedSystem = index == m_loadedIndex && IsValidSystemIndex(project, index) &&
                              &target == &project.Systems[static_cast<size_t>(index)];
    // A std::exception ends the writing early: fields written before it keep their new values and
    // the rest keep the old ones.
    try {
        m_context.binding().storeFieldsToParameters();

        target.description = fromQ(m_name->text());
        // A project system takes its display name, so an empty name becomes "Load System: " with
        // its number. The scratch record used while adding is no project system yet:
        // SystemDisplayName would give it an empty name and wipe what was typed, so it keeps the
        // typed name (it is named again when it is appended as a system).
        if (IsValidSystemIndex(project, index) && &target == &project.Systems[static_cast<size_t>(index)])
            target.description = SystemDisplayName(project, index);
        m_name->setText(toQ(target.description));

        // The configuration code is derived from the series and the controls before it is read, so
        // target gets the code the controls imply.
        deriveApplicationType();
        target.configurationCode = applicationType();
        target.seriesCode = seriesCode();

        const double power = fields[FieldMotorPower].value;
        if (project.PowerUnitsKW) {
            target.motorKw = power;
            target.motorHp = KWtoHP(power);
        } else {
            target.motorHp = power;
            target.motorKw = HPtoKW(power);
        }

        // The count is rounded half up and a zero becomes 1, which is also shown back in the
        // field. Larger counts are clamped to 65535, so 70000 is stored as 65535.
        int count = RoundHalfUp(fields[FieldSystemCount].value);
        if (count == 0) {
            count = 1;
            fields[FieldSystemCount].value = 1;
            m_count->setText(toQ(FormatNumber(1, 0, m_context.format())));
        }
        target.unitCount = static_cast<std::uint16_t>(
            std::clamp(count, 0, static_cast<int>(std::numeric_limits<std::uint16_t>::max())));

        target.motorEfficiency = fields[FieldMotorEfficiency].value;
        // A linear load has no drive, so no reactor of its own, whatever the controls last showed.
        const bool drive = target.configurationCode != AppLinearLoad;
        // A reactor counts as built in only for a drive, when its list is not enabled within this
        // page and item 1 is selected.
        target.dcLinkReactorBuiltIn = drive && !m_dcLink->isEnabledTo(this) && m_dcLink->currentIndex() == 1;
        target.acReactorBuiltIn =
            drive && !m_acReactor->isEnabledTo(this) && m_acReactor->currentIndex() == 1;
        target.catalogNumber = fromQ(m_catalogNumber->text());
    } catch (const std::exception&) {
        // The record keeps what was stored up to the failure.
    }
    // What the editor shows of a stored system it was opened on (a catalog rating, a derived
    // configuration, a display name, a rounded efficiency) is no change of it: only what the user
    // changed is written.
    if (loadedSystem)
        keepUnchanged(stored, target);
}

// Without a name or count change, the stored name or count comes back. Without a drive change the
// whole stored record is restored, and only the count, the name and, if the user typed it, the
// efficiency taken from target are kept. With a drive change every written field stays, the
// efficiency included.
void SystemEditorPage::keepUnchanged(const DriveSystem& stored, DriveSystem& target) const {
    if (!m_userChanges.name)
        target.description = stored.description;
    if (!m_userChanges.count)
        target.unitCount = stored.unitCount;
    if (!m_userChanges.drive) {
        // The drive's choice brings its rating and efficiency with it; without it they stay.
        const std::uint16_t count = target.unitCount;
        const std::string description = target.description;
        const double efficiency = target.motorEfficiency;
        target = stored;
        target.unitCount = count;
        target.description = description;
        if (m_userChanges.efficiency)
            target.motorEfficiency = efficiency;
    }
}

// Stores the controls into the current system or the scratch record, emits an estimate of it, and
// then searches the catalog. The search also runs before m_context.ready is set.
void SystemEditorPage::updatePreview() {
    if (suppressEditorEvents)
        return;
    // Before the wizard has finished opening a configuration change does not preview.
    if (m_context.ready) {
        Project& project = m_context.project();
        const int current = project.CurrentSystem;
        storeSystem(current);
        EstimateSession& estimates = m_context.estimates();
        // A valid current index is estimated from the project, otherwise the scratch record just
        // stored is.
        const SystemEstimate estimate = IsValidSystemIndex(project, current)
                                            ? estimates.estimateSystem(current)
                                            : estimates.estimateRecord(m_scratch);
        emit previewCalculated(current, estimate);
    }
    searchCatalog();
}

void SystemEditorPage::applyConfigurationControls() {
    if (suppressEditorEvents)
        return;
    deriveApplicationType();
    updatePreview();
}

// Shows the chosen series' picture. It enables the configuration controls for a drive series and
// disables them all for the linear load. Outside loading it also resets the noted power, selects
// the default configuration, and runs the catalog search and the preview.
void SystemEditorPage::applySeries() {
    const int series = seriesCode();
    for (int code = 0; code < kSeriesCount; ++code)
        m_pictures[static_cast<size_t>(code)]->setVisible(code == series);

    if (!loadingSystem) {
        m_powerOnEntry = -999;
        selectConfiguration(series == SeriesLinearLoad ? AppLinearLoad : AppSixPulse);
    }

    // Six pulse is checked on every series change. For a drive series the 18-pulse button keeps
    // whatever enable state it had, since applyCatalogResult sets it.
    m_sixPulse->setChecked(true);
    if (series == SeriesLinearLoad) {
        setConfigurationChoicesEnabled(false);
        m_dcLink->setEnabled(false);
        m_acReactor->setEnabled(false);
    } else {
        m_sixPulse->setEnabled(true);
        m_passiveFilter->setEnabled(true);
        m_activeFilter->setEnabled(true);
        m_dcLink->setEnabled(true);
        m_acReactor->setEnabled(true);
        // "18 Pulse System" follows the drive the catalog lookup picks.
    }
    if (loadingSystem)
        return;

    deriveApplicationType();
    searchCatalog();
    updatePreview();
}

CatalogSearchInputs SystemEditorPage::catalogInputs() const {
    CatalogSearchInputs inputs;
    inputs.series = seriesCode();
    inputs.supplyVoltageText = fromQ(supplyVoltageText());
    inputs.motorPowerText = fromQ(m_power->text());
    inputs.powerUnitsKW = m_context.project().PowerUnitsKW;
    inputs.configuration = checkedConfiguration();
    inputs.dcLinkIndex = m_dcLink->currentIndex();
    inputs.acReactorIndex = m_acReactor->currentIndex();
    return inputs;
}

void SystemEditorPage::searchCatalog() {
    applyCatalogResult(quellix::SearchCatalog(catalogInputs(), m_context.format()), true);
}

void SystemEditorPage::restoreCatalogSelection() {
    applyCatalogResult(quellix::RestoreCatalogSelection(catalogInputs(), m_context.format()), false);
}

// Each optional part of the result is applied only when present; otherwise the control stays as it
// is. With interactive false, as from restoreCatalogSelection while loading, a moved configuration
// is not treated as a user change, so nothing is stored or previewed.
void SystemEditorPage::applyCatalogResult(const CatalogSearchResult& result, bool interactive) {
    if (result.systemButtonsEnabled)
        setSystemButtonsEnabled(*result.systemButtonsEnabled);
    if (result.orderCodeColour)
        setOrderCodeRed(*result.orderCodeColour == OrderCodeColour::Red);
    if (result.orderCodeText)
        m_orderCode->setText(toQ(*result.orderCodeText));
    if (result.orderCodeVisible)
        m_orderCode->setVisible(*result.orderCodeVisible);
    if (result.catalogNumberText)
        m_catalogNumber->setText(toQ(*result.catalogNumberText));
    if (result.motorPowerText)
        m_power->setText(toQ(*result.motorPowerText));
    if (result.configurationChoicesEnabled)
        setConfigurationChoicesEnabled(*result.configurationChoicesEnabled);
    if (result.eighteenPulseEnabled)
        m_eighteenPulse->setEnabled(*result.eighteenPulseEnabled);

    // Compared before checking, since checkConfiguration changes what checkedConfiguration
    // returns.
    const bool configurationMoved = result.configuration != checkedConfiguration();
    checkConfiguration(result.configuration);

    auto applyReactor = [](QComboBox* list, const ReactorChoiceUpdate& update) {
        if (update.secondItemText)
            list->setItemText(1, toQ(*update.secondItemText));
        if (update.enabled)
            list->setEnabled(*update.enabled);
        // Set only when it differs, so an unchanged selection emits no change signal.
        if (update.selectedIndex != list->currentIndex())
            list->setCurrentIndex(update.selectedIndex);
    };
    applyReactor(m_dcLink, result.dcLink);
    applyReactor(m_acReactor, result.acReactor);

    // The drive has no 18-pulse front end: "6 Pulse" took over the check, which is a change of the
    // configuration like a click on it.
    if (interactive && configurationMoved)
        applyConfigurationControls();
}

void SystemEditorPage::motorPowerEntered() {
    m_powerOnEntry = parse(m_power->text());
}

// Clamps the typed power between the parameter's minimum and the HP or kW maximum. It rewrites the
// field with the decimals of the parameter's resolution, beeps when the value was corrected, and
// searches the catalog. For example, in HP a typed 12000 is shown as 10000 with a beep. Only when
// the corrected power differs from the power noted on entry are the default efficiency and, when
// it can be estimated, the full-load current filled in.
void SystemEditorPage::motorPowerLeft() {
    const FieldParameter& parameter = m_context.state.fields[FieldMotorPower];
    const bool kw = m_context.project().PowerUnitsKW;
    const double maximum = kw ? HPtoKW(kMaxMotorHp) : kMaxMotorHp;
    const double value = parse(m_power->text());
    const double corrected = std::clamp(value, parameter.minimum, maximum);
    const QString text =
        toQ(FormatNumber(corrected, DecimalsOfResolution(parameter.resolution), m_context.format()))
            .left(kFieldTextLimit);
    if (m_power->text() != text)
        m_power->setText(text);
    if (corrected != value)
        m_context.services.beep();

    searchCatalog();

    if (corrected == m_powerOnEntry)
        return;
    m_powerOnEntry = corrected;
    // Parsed again from the field, whose text may have been replaced by the corrected value or by
    // the catalog search's motor power text.
    const double power = parse(m_power->text());
    m_efficiency->setText(toQ(DefaultMotorEfficiencyText(power, kw, m_context.format())));
    if (const auto fla = EstimateMotorFLAText(power, kw, parse(supplyVoltageText()), m_context.format()))
        m_fullLoadCurrent->setText(toQ(*fla));
}

// A true result from correctRange leads to a beep.
void SystemEditorPage::systemCountLeft() {
    if (m_context.binding().correctRange(m_count))
        m_context.services.beep();
}

void SystemEditorPage::efficiencyLeft() {
    const QString typed = m_efficiency->text();
    if (m_context.binding().correctRange(m_efficiency)) {
        m_context.services.beep();
        return;
    }
    // The field shows two decimals, the project file holds three: a typed 0.947 is stored as
    // 0.947 while the field shows 0.95 (which, unchanged, does not overwrite it).
    if (typed != m_efficiency->text()) {
        const ParsedNumber parsed = ParseLocalizedNumber(fromQ(typed), m_context.format());
        // Only a parsable typed text overwrites the field value. It is rounded to three decimals,
        // so 0.9474 becomes 0.947.
        if (parsed.ok())
            m_context.state.fields[FieldMotorEfficiency].value =
                std::round(parsed.value * kEfficiencyScale) / kEfficiencyScale;
    }
}

// The two charts share one grid cell, so exactly one of them is visible.
void SystemEditorPage::showChosenGraph() {
    const bool voltage = m_voltage->isChecked();
    m_voltageChart->setVisible(voltage);
    m_currentChart->setVisible(!voltage);
}

} // namespace quellix
