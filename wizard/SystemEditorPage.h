#pragma once

#include "core/ProjectModel.h"
#include "present/CatalogSearch.h"
#include "present/EditorConfiguration.h"
#include "wizard/WizardContext.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QRadioButton;

namespace quellix {

class HarmonicChart;

// The system editor of step 3: one drive system's name, drive series, front-end configuration with
// its reactors, motor power and efficiency and number of identical systems, with a live preview of
// its spectrum and the drive catalog's order code.
//
// The wizard window owns the button bars ("Add System", "Update System", the two "Cancel"s) and the
// systems step the opening and closing of the page and the graph filling; the page tells them when
// its buttons are to be enabled (systemButtonsEnabledChanged) and when the preview has been estimated
// (previewCalculated). It binds its fields A109, A110 and A112 to their parameters.
class SystemEditorPage : public QWidget {
    Q_OBJECT
public:
    SystemEditorPage(WizardContext& context, QWidget* parent = nullptr);
    ~SystemEditorPage() override;

    // Set while program code changes the editor's controls: their change events do not recompute.
    bool suppressEditorEvents = false;
    // Set while a stored system is copied into the editor.
    bool loadingSystem = false;

    // Title "Edit System" while an existing system is changed, "Add System" otherwise.
    void setEditMode(bool editing);
    // The motor power unit label: "kW" or "HP".
    void showPowerUnits(bool kw);

    // Loads a stored system into the editor; the caller then loads the bound fields
    // (loadFieldsFromParameters).
    void loadSystem(const DriveSystem& record);
    // The same for entry `index` of the systems, whose motor power in the other unit is rewritten
    // from the one in the current units, as the editor will store it.
    void loadSystem(int index);

    // A new project's editor, as the program starts it: a linear load of `motorPower` (in the
    // project's units) with the default efficiency, one system, no name and no drive; the caller then
    // loads the bound fields.
    void loadDefaults(double motorPower);

    // Stores the editor into `target`: entry `index` of the systems, or (index not a valid system)
    // the scratch record used while adding. Errors are swallowed; the record may then be partly
    // updated. Of the stored system the editor was opened on, only what the user changed is written.
    void storeSystem(DriveSystem& target, int index);
    // Into entry `index` when it is a valid system, otherwise into the scratch record.
    void storeSystem(int index);

    // Configuration-change handling: the record of CurrentSystem (or the scratch record) takes the
    // editor, is estimated and previewCalculated is emitted (once the wizard is ready); then the
    // interactive catalog lookup. Nothing while suppressEditorEvents is set.
    void updatePreview();
    // A radio button or reactor list changed: derives the configuration code, then updatePreview.
    void applyConfigurationControls();
    // Drive-series handling; its loading form (loadingSystem set) only shows the picture and enables
    // the configuration controls.
    void applySeries();
    // The catalog lookups: interactive (editing) and restoring (loading) form.
    void searchCatalog();
    void restoreCatalogSelection();

    // Field events: entering and leaving the motor power, leaving the count and the efficiency, and
    // the choice between the voltage and the current graph.
    void motorPowerEntered();
    void motorPowerLeft();
    void systemCountLeft();
    void efficiencyLeft();
    void showChosenGraph();

    // The hidden configuration list and the drive-series list, selected by code (no change events).
    bool selectConfiguration(int code);
    bool selectSeries(int code);
    int applicationType() const; // code of the selected configuration item, 0 when none
    int seriesCode() const;      // code of the selected series item, 0 when none
    // The configuration code that the radio buttons and reactor lists give.
    int configurationFromControls() const;

    QString identification() const;
    void setIdentification(const QString& name);

    // "Add System" / "Update System" may be clicked: false while the selected series has no model
    // for the supply voltage.
    bool systemButtonsEnabled() const { return m_buttonsEnabled; }
    // The order code shows the red no-match message: the preview graphs stay empty.
    bool orderCodeIsRed() const { return m_orderCodeRed; }
    // The motor power when A109 was entered; -999 after a series change.
    double powerOnEntry() const { return m_powerOnEntry; }

    // The record the preview works on: entry CurrentSystem, or the scratch record while adding.
    const DriveSystem& previewSystem() const;
    const DriveSystem& scratchSystem() const { return m_scratch; }

    HarmonicChart* voltageChart() const { return m_voltageChart; }
    HarmonicChart* currentChart() const { return m_currentChart; }
    bool voltageGraphSelected() const;
    // The picture shown for a series code 0..3; the owner may replace its pixmap.
    QLabel* seriesPicture(int seriesCode) const;
    void setSeriesPicture(int seriesCode, const QPixmap& picture);

signals:
    // The enabled state of "Add System" and "Update System" changed.
    void systemButtonsEnabledChanged(bool enabled);
    // The preview record was stored and estimated (`estimate`): the owner draws the system graphs.
    // systemIndex is CurrentSystem, an invalid index while adding (previewSystem() is then the
    // scratch record).
    void previewCalculated(int systemIndex, const SystemEstimate& estimate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    EditorConfiguration checkedConfiguration() const;
    void checkConfiguration(EditorConfiguration configuration);
    void setConfigurationChoicesEnabled(bool enabled);
    EditorConfigurationState controlsState() const;
    void deriveApplicationType();
    void applyCatalogResult(const CatalogSearchResult& result, bool interactive);
    // The editor's inputs as the catalog searches take them.
    CatalogSearchInputs catalogInputs() const;
    void setSystemButtonsEnabled(bool enabled);
    void setOrderCodeRed(bool red);
    QString supplyVoltageText() const;
    double parse(const QString& text) const;

    WizardContext& m_context;
    DriveSystem m_scratch;
    double m_powerOnEntry = -999;
    bool m_buttonsEnabled = true;
    bool m_orderCodeRed = false;

    // Puts back into `target` what the user has not changed of the stored system `stored`.
    void keepUnchanged(const DriveSystem& stored, DriveSystem& target) const;
    // The project system the editor was opened on (-1: a new one), and what the user has changed
    // of it since.
    int m_loadedIndex = -1;
    struct UserChanges {
        bool name = false;
        bool drive = false; // series, configuration, reactors, motor power or catalog number
        bool efficiency = false;
        bool count = false;
    } m_userChanges;
    QLabel* m_title = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_series = nullptr;
    QLineEdit* m_power = nullptr;
    QLabel* m_powerUnits = nullptr;
    QLineEdit* m_efficiency = nullptr;
    QLineEdit* m_count = nullptr;
    QRadioButton* m_sixPulse = nullptr;
    QRadioButton* m_eighteenPulse = nullptr;
    QRadioButton* m_passiveFilter = nullptr;
    QRadioButton* m_activeFilter = nullptr;
    QButtonGroup* m_configurationGroup = nullptr;
    QComboBox* m_dcLink = nullptr;
    QComboBox* m_acReactor = nullptr;
    QLabel* m_orderCode = nullptr;
    QComboBox* m_configurations = nullptr;
    QLineEdit* m_catalogNumber = nullptr;
    QLineEdit* m_fullLoadCurrent = nullptr;
    std::array<QLabel*, kSeriesCount> m_pictures{};
    HarmonicChart* m_voltageChart = nullptr;
    HarmonicChart* m_currentChart = nullptr;
    QCheckBox* m_voltage = nullptr;
};

} // namespace quellix
