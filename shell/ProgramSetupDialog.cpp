/*
 * Builds the three-page Program Setup dialog and carries a copy of the program options between the
 * settings store and its controls. The copy is loaded once at construction, and showOptions pushes
 * it into every control. Each non-spontaneous show repaints the controls from that copy, locks the
 * power units while the project query says a project is active, and reloads both memos from the
 * settings store. Ok turns the controls back into options, saves them, keeps what the save returns
 * as the new copy and emits signals. Cancel discards edits, because the next show repaints from
 * the unchanged copy.
 */
#include "shell/ProgramSetupDialog.h"

#include "core/NumberFormat.h"
#include "report/CompanyLogo.h"
#include "shell/AdvisorCostTable.h"
#include "shell/CompanyLogoDialog.h"
#include "ui/AppServices.h"
#include "ui/KeyFilters.h"
#include "ui/PlainText.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace quellix {

namespace {

constexpr const char* kHelpTopic = "PROGRAM_SETUP";
// The preview label is fixed to this size, and the logo is scaled to fit inside it with its aspect
// ratio kept.
constexpr QSize kLogoPreviewSize(250, 100);

QCheckBox* makeCheckBox(QWidget* parent, const char* objectName, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false); // Enter in a limit edit must not press a button
    return button;
}

// Memos keep line breaks as CR LF in the settings store.
QString storedToMemo(const std::string& stored) {
    QString text = toQ(stored);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// This is the inverse of storedToMemo: each '\n' becomes CR LF, so the stored length is size()
// plus the number of line breaks, which is what limitMemoLength counts.
std::string memoToStored(const QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    text.replace('\n', "\r\n");
    return fromQ(text);
}

// Limits a memo to `maxLength` characters in stored form (a line break counts as CR LF). What was
// typed or pasted last, in front of the cursor, is taken back; text the program put in is cut at
// its end.
void limitMemoLength(QPlainTextEdit* memo, int maxLength) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength] {
        const QString text = memo->toPlainText();
        // Example with maxLength 10: the memo holds "ab\ncdefghij", 11 characters including one
        // '\n', so it is 12 in stored form and the excess is 2.
        qsizetype excess = text.size() + text.count('\n') - maxLength;
        if (excess <= 0)
            return;
        QTextCursor cursor = memo->textCursor();
        qsizetype start = cursor.position();
        qsizetype end = start;
        // Walks back from the cursor and removes characters until the excess is used up. In the
        // example the cursor is at 11, so 'j' and 'i' go and "ab\ncdefgh" is left, 10 in stored
        // form. Removing a '\n' takes off 2, so the result can end one below the limit.
        while (excess > 0 && start > 0) {
            --start;
            excess -= text[start] == '\n' ? 2 : 1;
        }
        if (excess > 0) { // cursor at the start: cut the end instead
            start = text.size();
            end = text.size();
            while (excess > 0 && start > 0) {
                --start;
                excess -= text[start] == '\n' ? 2 : 1;
            }
        }
        // Anchor at start, position at end: the selection covers exactly the characters counted
        // above.
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText(); // one edit: the textChanged it causes finds nothing to cut
        memo->setTextCursor(cursor);
    });
}

} // namespace

ProgramSetupDialog::ProgramSetupDialog(AppServices& services, Settings& settings, QWidget* parent)
    : QDialog(parent), m_services(services), m_settings(settings) {
    setObjectName("TMULTIP");
    setWindowTitle("Program Setup");

    m_pages = new QTabWidget(this);
    m_pages->setObjectName("PageControl1");
    // Tab order is the page order; goBack, nextPage and setCurrentPage index these three tabs.
    m_pages->addTab(buildPreferencesPage(), "Preferences");
    m_pages->addTab(buildCalculationDisplayPage(), "Calculation - Display");
    m_pages->addTab(buildReportLayoutPage(), "Report Layout");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buildButtonBar());

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &ProgramSetupDialog::showHelp);

    // One logo dialog is created and reused for every selection. Its finished signal takes a name
    // over only when the dialog reports that a logo was accepted, so Cancel in it leaves the
    // current name and preview as they were.
    m_logoDialog = new CompanyLogoDialog(m_services, this);
    connect(m_logoDialog, &QDialog::finished, this, [this] {
        if (!m_logoDialog->isLogoAccepted())
            return;
        setLogoFileName(m_logoDialog->logoFileName());
        showLogoPreview();
    });

    // Runs last because showOptions writes to every control, so all pages must be built first.
    loadOptions();
}

void ProgramSetupDialog::loadOptions() {
    m_options = LoadProgramOptions(m_settings);
    showOptions(m_options);
}

QWidget* ProgramSetupDialog::buildPreferencesPage() {
    auto* page = new QWidget;
    page->setObjectName("Preferences");
    // m_L1 is hidden but still filled by showOptions and read by optionsFromControls, so its
    // stored value is written back unchanged unless options are set from outside.
    m_L1 = makeCheckBox(page, "L1", "Welcome message");
    m_L1->setToolTip("Show welcome message during startup");
    m_L1->hide(); // the value is only carried through
    m_L2 = makeCheckBox(page, "L2", "Project introduction screen");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_L1);
    layout->addWidget(m_L2);
    layout->addStretch();
    return page;
}

QWidget* ProgramSetupDialog::buildCalculationDisplayPage() {
    auto* page = new QWidget;
    page->setObjectName("CalculationDisplay");

    auto* limits = new QGroupBox("IEEE Voltage Limits", page);
    auto* limitsLayout = new QGridLayout(limits);
    const auto addLimit = [&](int row, const char* objectName, const QString& caption) {
        auto* edit = new QLineEdit(limits);
        edit->setObjectName(objectName);
        // Each limit edit gets a numeric key filter based on the shared number format, and leaving
        // it rewrites its text as a clamped one-decimal value through limitEditLeft.
        KeyFilter::numeric(m_services.format, edit)->attach(edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { limitEditLeft(edit); });
        auto* label = new QLabel(caption, limits);
        label->setBuddy(edit);
        limitsLayout->addWidget(label, row, 0);
        limitsLayout->addWidget(edit, row, 1);
        limitsLayout->addWidget(new QLabel("%", limits), row, 2);
        return edit;
    };
    m_special = addLimit(0, "SPECIAL1", "Special");
    m_general = addLimit(1, "GENERAL1", "General");
    m_dedicated = addLimit(2, "DEDICATED1", "Dedicated");
    QPushButton* restore = makeButton(limits, "Restore_Button", "Restore");
    limitsLayout->addWidget(restore, 3, 1);
    // Restore only refills the three edits with the defaults; nothing is saved until Ok.
    connect(restore, &QPushButton::clicked, this, &ProgramSetupDialog::restoreLimits);

    auto* resolutions = new QGroupBox("Harmonic Graph Values Resolution", page);
    auto* resolutionsLayout = new QGridLayout(resolutions);
    const auto addResolution = [&](int row, const char* objectName, const QString& caption) {
        auto* list = new QComboBox(resolutions);
        list->setObjectName(objectName);
        // The item index is the stored resolution value: 0 is None, up to 3 for 0.001.
        list->addItems({"None", "0.1", "0.01", "0.001"});
        auto* label = new QLabel(caption, resolutions);
        label->setBuddy(list);
        resolutionsLayout->addWidget(label, row, 0);
        resolutionsLayout->addWidget(list, row, 1);
        return list;
    };
    m_pcc1Resolution = addResolution(0, "PCC1RESOLUTION", "PCC1");
    m_pcc2Resolution = addResolution(1, "PCC2RESOLUTION", "PCC2");

    auto* program = new QGroupBox("Program", page);
    m_L3 = makeCheckBox(program, "L3", "Display harmonic charts using real values (A/V)");
    m_L4 = makeCheckBox(program, "L4", "Include fundamental in automatic graph scaling ");
    m_L5 = makeCheckBox(program, "L5", "Specify utility transformer");
    auto* programLayout = new QVBoxLayout(program);
    programLayout->addWidget(m_L3);
    programLayout->addWidget(m_L4);
    programLayout->addWidget(m_L5);

    auto* units = new QGroupBox("Power Units", page);
    // Both radio buttons share the units group box, so Qt keeps them exclusive; showOptions checks
    // one of them, and Ok reads kW as checked or not.
    m_hp = new QRadioButton("HP", units);
    m_hp->setObjectName("HP");
    m_kw = new QRadioButton("kW", units);
    m_kw->setObjectName("KW");
    auto* note = new QLabel("NOTE: Power units can only be changed when no project is active. To close the "
                            "active project click on \"Close Project\" located under the file menu.",
                            units);
    note->setObjectName("NOTE");
    note->setWordWrap(true);
    auto* unitsLayout = new QGridLayout(units);
    unitsLayout->addWidget(m_hp, 0, 0);
    unitsLayout->addWidget(m_kw, 1, 0);
    unitsLayout->addWidget(note, 0, 1, 2, 1);
    unitsLayout->setColumnStretch(1, 1);

    auto* advisor = new QGroupBox("Mitigation Advisor: Relative Cost per kW", page);
    m_advisorCosts = new AdvisorCostTable(m_services.format, m_services.beep, advisor);
    QPushButton* restoreCosts = makeButton(advisor, "btnRestoreAdvisorCosts", "Restore");
    // The cost table restores its own defaults directly; as with the limits, this is kept only if
    // the user presses Ok.
    connect(restoreCosts, &QPushButton::clicked, m_advisorCosts, &AdvisorCostTable::restoreDefaults);
    auto* advisorLayout = new QVBoxLayout(advisor);
    advisorLayout->addWidget(m_advisorCosts);
    advisorLayout->addWidget(restoreCosts, 0, Qt::AlignRight);

    auto* layout = new QGridLayout(page);
    layout->addWidget(limits, 0, 0);
    layout->addWidget(resolutions, 0, 1);
    layout->addWidget(program, 1, 0, 1, 2);
    layout->addWidget(units, 2, 0, 1, 2);
    // The advisor box spans rows 0 to 3 of the third column, and the empty stretched row 3 takes
    // up spare height so the left-hand groups stay at the top.
    layout->addWidget(advisor, 0, 2, 4, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* ProgramSetupDialog::buildReportLayoutPage() {
    auto* page = new QWidget;
    page->setObjectName("ReportLayout");

    const auto addMemo = [&](const char* objectName) {
        auto* memo = new QPlainTextEdit(page);
        memo->setObjectName(objectName);
        // Tab moves the focus instead of inserting a tab character, and each memo is limited to
        // kMemoMaxLength in stored form.
        memo->setTabChangesFocus(true);
        limitMemoLength(memo, kMemoMaxLength);
        return memo;
    };
    m_preparedBy = addMemo("PRBY");
    m_companyInfo = addMemo("CompanyInfo");
    auto* preparedByLabel = new QLabel("Prepared by", page);
    preparedByLabel->setBuddy(m_preparedBy);
    auto* companyLabel = new QLabel("Company Address Information", page);
    companyLabel->setBuddy(m_companyInfo);

    m_L6 = makeCheckBox(page, "L6", "Show summary report only");
    m_L6->hide(); // stored only; the report form is chosen in the wizard
    m_L7 = makeCheckBox(page, "L7", "Show estimated transformer load in final report");

    // The hidden, read-only edit holds the current logo file name. showLogoPreview and
    // optionsFromControls read it, and setLogoFileName and clearLogo write it.
    m_logoFileName = new QLineEdit(page);
    m_logoFileName->setObjectName("LOGOFILEN");
    m_logoFileName->setReadOnly(true);
    m_logoFileName->hide(); // the name shows as the hint
    m_logoPreview = new QLabel(page);
    m_logoPreview->setObjectName("LogoPreview");
    m_logoPreview->setFixedSize(kLogoPreviewSize);
    m_logoPreview->setAlignment(Qt::AlignCenter);
    m_logoPreview->hide();
    QPushButton* viewLogo = makeButton(page, "VIEWLOGO", "&View/Select Company Logo");
    QPushButton* clear = makeButton(page, "ClearButton", "&Clear");
    connect(viewLogo, &QPushButton::clicked, this, &ProgramSetupDialog::selectLogo);
    connect(clear, &QPushButton::clicked, this, &ProgramSetupDialog::clearLogo);

    auto* logoButtons = new QHBoxLayout;
    logoButtons->addWidget(viewLogo);
    logoButtons->addWidget(clear);
    logoButtons->addStretch();

    auto* layout = new QGridLayout(page);
    layout->addWidget(preparedByLabel, 0, 0);
    layout->addWidget(companyLabel, 0, 1);
    layout->addWidget(m_preparedBy, 1, 0);
    layout->addWidget(m_companyInfo, 1, 1);
    layout->addWidget(m_L6, 2, 0, 1, 2);
    layout->addWidget(m_L7, 3, 0, 1, 2);
    layout->addWidget(m_logoFileName, 4, 0, 1, 2);
    layout->addWidget(m_logoPreview, 5, 0, 1, 2, Qt::AlignLeft);
    layout->addLayout(logoButtons, 6, 0, 1, 2);
    layout->setRowStretch(1, 1);
    return page;
}

QWidget* ProgramSetupDialog::buildButtonBar() {
    auto* bar = new QWidget(this);
    QPushButton* back = makeButton(bar, "GoBackButton", "&Go Back");
    QPushButton* next = makeButton(bar, "NextPageButton", "&Next Page");
    QPushButton* help = makeButton(bar, "HelpButton", "&Help");
    QPushButton* ok = makeButton(bar, "OkButton", "&Ok");
    QPushButton* cancel = makeButton(bar, "CancelButton", "&Cancel");
    connect(back, &QPushButton::clicked, this, &ProgramSetupDialog::goBack);
    connect(next, &QPushButton::clicked, this, &ProgramSetupDialog::nextPage);
    connect(help, &QPushButton::clicked, this, &ProgramSetupDialog::showHelp);
    // Ok goes to the overridden accept, which saves; Cancel only closes, and the held options stay
    // unchanged.
    connect(ok, &QPushButton::clicked, this, &ProgramSetupDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ProgramSetupDialog::reject);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(back);
    layout->addWidget(next);
    layout->addStretch();
    layout->addWidget(help);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    return bar;
}

// Replaces the held copy and repaints the controls without saving anything; an open dialog shows
// the new values at once.
void ProgramSetupDialog::setOptions(const ProgramOptions& options) {
    m_options = options;
    showOptions(m_options);
}

void ProgramSetupDialog::setProjectActiveQuery(std::function<bool()> isProjectActive) {
    // An empty function is replaced by one that answers false, so without a query the power units
    // are never locked.
    m_isProjectActive = isProjectActive ? std::move(isProjectActive) : [] { return false; };
}

int ProgramSetupDialog::currentPage() const {
    return m_pages->currentIndex();
}

void ProgramSetupDialog::setCurrentPage(int page) {
    // Out-of-range pages are pulled to the nearest tab: with 3 tabs, 7 gives 2 and -1 gives 0.
    m_pages->setCurrentIndex(std::clamp(page, 0, m_pages->count() - 1));
}

int ProgramSetupDialog::execOnPage(int page) {
    setCurrentPage(page);
    return exec();
}

void ProgramSetupDialog::showOptions(const ProgramOptions& options) {
    m_L1->setChecked(options.showCustomerBlock);
    m_L2->setChecked(options.showIntroScreen);
    m_L3->setChecked(options.charts.inAmpsAndVolts);
    m_L4->setChecked(options.charts.scaleIncludesFundamental);
    m_L5->setChecked(options.specifyPcc1);
    m_L6->setChecked(options.summaryReportOnly);
    m_L7->setChecked(options.showTransformerLoad);
    (options.powerUnitsKw ? m_kw : m_hp)->setChecked(true);
    showLimit(m_special, options.voltageLimitSpecial);
    showLimit(m_general, options.voltageLimitGeneral);
    showLimit(m_dedicated, options.voltageLimitDedicated);
    // A stored index outside 0 to 3 leaves the list with no current item, which
    // optionsFromControls reads back as 0.
    m_pcc1Resolution->setCurrentIndex(options.charts.pcc1Resolution);
    m_pcc2Resolution->setCurrentIndex(options.charts.pcc2Resolution);
    m_preparedBy->setPlainText(storedToMemo(options.preparedBy));
    m_companyInfo->setPlainText(storedToMemo(options.companyInfo));
    setLogoFileName(toQ(options.logoFileName));
    showLogoPreview();
    m_advisorCosts->setCosts(options.advisorCosts);
}

void ProgramSetupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar: keep what the user is editing
    // Queried on every show, because a project may have been opened or closed since the last one.
    const bool unitsLocked = m_isProjectActive();
    m_hp->setEnabled(!unitsLocked);
    m_kw->setEnabled(!unitsLocked);
    showOptions(m_options);
    // The memos come straight from the settings store, overwriting what showOptions just put in
    // from the held copy.
    m_preparedBy->setPlainText(storedToMemo(m_settings.ReadString(kSectionUser, kValuePreparedBy, "")));
    m_companyInfo->setPlainText(storedToMemo(m_settings.ReadString(kSectionUser, kValueCompanyInfo, "")));
}

ProgramOptions ProgramSetupDialog::optionsFromControls() const {
    const auto limit = [this](const QLineEdit* edit) {
        // The text is normalized to one decimal with the program's number format and then parsed.
        // The value is clamped to 0 through kLimitMaximum and narrowed to float for storage.
        const std::string stored = NormalizeNumberText(fromQ(edit->text()), 1, m_services.format);
        return static_cast<float>(std::clamp(ParseNumber(stored).value, 0.0, kLimitMaximum));
    };
    // What has no control here keeps its value: the edition of the by-order check, chosen on its sheet and
    // stored at once, is read again.
    ProgramOptions options = m_options;
    options.ieee519Edition = LoadProgramOptions(m_settings).ieee519Edition;
    options.showCustomerBlock = m_L1->isChecked();
    options.showIntroScreen = m_L2->isChecked();
    options.charts.inAmpsAndVolts = m_L3->isChecked();
    options.charts.scaleIncludesFundamental = m_L4->isChecked();
    options.specifyPcc1 = m_L5->isChecked();
    options.summaryReportOnly = m_L6->isChecked();
    options.showTransformerLoad = m_L7->isChecked();
    options.powerUnitsKw = m_kw->isChecked();
    options.voltageLimitSpecial = limit(m_special);
    options.voltageLimitGeneral = limit(m_general);
    options.voltageLimitDedicated = limit(m_dedicated);
    // currentIndex is -1 when no item is selected; max turns that into 0, the None entry.
    options.charts.pcc1Resolution = std::max(0, m_pcc1Resolution->currentIndex());
    options.charts.pcc2Resolution = std::max(0, m_pcc2Resolution->currentIndex());
    options.preparedBy = memoToStored(m_preparedBy);
    options.companyInfo = memoToStored(m_companyInfo);
    options.logoFileName = fromQ(m_logoFileName->text());
    options.advisorCosts = m_advisorCosts->costs();
    return options;
}

void ProgramSetupDialog::accept() {
    // An edit still being typed in is left now, so its value is checked like any other.
    for (QLineEdit* edit : {m_special, m_general, m_dedicated})
        limitEditLeft(edit);
    // Taken before the held copy is replaced, since the comparison below needs the units that were
    // in force before this save.
    const bool unitsBefore = m_options.powerUnitsKw;
    // The held copy becomes what SaveProgramOptions returns, not the raw control values, so the
    // next show repaints exactly what was saved.
    m_options = SaveProgramOptions(m_settings, optionsFromControls());
    // optionsSaved is always emitted first; powerUnitsChanged follows only when HP and kW actually
    // switched, and both are emitted while the dialog is still open.
    emit optionsSaved(m_options);
    if (m_options.powerUnitsKw != unitsBefore)
        emit powerUnitsChanged(m_options.powerUnitsKw);
    QDialog::accept();
}

void ProgramSetupDialog::showLimit(QLineEdit* edit, double value) {
    // Every limit shown goes through this, so the edits always hold one-decimal text in the
    // program's format.
    edit->setText(toQ(FormatNumber(value, 1, m_services.format)));
}

// Text that does not parse at all gives the value of its valid leading part (0 when there is none).
void ProgramSetupDialog::limitEditLeft(QLineEdit* edit) {
    const double value = ParseLocalizedNumber(fromQ(edit->text()), m_services.format).value;
    // The clamped value is written back, so an entry above kLimitMaximum shows as the maximum and
    // a negative entry as 0.
    showLimit(edit, std::clamp(value, 0.0, kLimitMaximum));
}

void ProgramSetupDialog::restoreLimits() {
    showLimit(m_special, kDefaultLimitSpecial);
    showLimit(m_general, kDefaultLimitGeneral);
    showLimit(m_dedicated, kDefaultLimitDedicated);
}

void ProgramSetupDialog::setLogoFileName(const QString& fileName) {
    m_logoFileName->setText(fileName);
    m_logoFileName->setToolTip(ToolTipShowing(fileName));
    m_logoPreview->setToolTip(ToolTipShowing(fileName));
}

void ProgramSetupDialog::showLogoPreview() {
    const QString fileName = m_logoFileName->text();
    // An empty name skips reading, and a file that gives no image also yields a null image; both
    // hide the preview instead of showing a broken picture.
    const QImage picture = fileName.isEmpty() ? QImage() : ReadCompanyLogo(fileName).image;
    if (picture.isNull()) {
        m_logoPreview->hide();
        return;
    }
    // The pixmap is scaled to the label's fixed size while keeping its aspect ratio, so wide or
    // tall logos fit without distortion.
    m_logoPreview->setPixmap(QPixmap::fromImage(picture).scaled(m_logoPreview->size(), Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
    m_logoPreview->show();
}

void ProgramSetupDialog::selectLogo() {
    // The logo dialog starts from the current name, which may be empty after Clear.
    m_logoDialog->setLogoFileName(m_logoFileName->text());
    m_logoDialog->open(); // window-modal; the choice is taken over when it finishes
}

void ProgramSetupDialog::clearLogo() {
    setLogoFileName(QString());
    // Drops the held pixmap as well as hiding the label, so the old picture does not stay in
    // memory after the name is gone.
    m_logoPreview->clear();
    m_logoPreview->hide();
}

void ProgramSetupDialog::goBack() {
    // Stops at the first page instead of wrapping; nextPage stops at the last page the same way.
    if (m_pages->currentIndex() > 0)
        m_pages->setCurrentIndex(m_pages->currentIndex() - 1);
}

void ProgramSetupDialog::nextPage() {
    if (m_pages->currentIndex() < m_pages->count() - 1)
        m_pages->setCurrentIndex(m_pages->currentIndex() + 1);
}

void ProgramSetupDialog::showHelp() {
    // Both F1 and the Help button arrive here and open the same topic through the help callable in
    // the services.
    m_services.help(kHelpTopic);
}

} // namespace quellix
