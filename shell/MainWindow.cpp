/*
 * Builds the main window and wires the program's other windows to the project document. The
 * constructor creates the about box, wizard, program setup, limits dialog and calculator once. It
 * places the WizardProjectEditor and ProjectDocument between the menu actions and the wizard, and
 * connects the document's signals to the caption, the status panels and the recent-project menu.
 * Startup work waits for the first show: settings are read, options are loaded and applied, and
 * then the first-run timer or the queue of handed-over projects takes over. Closing asks to save,
 * then closes every other visible window.
 */
#include "shell/MainWindow.h"

#include "persistence/RecentProjects.h"
#include "shell/AboutBox.h"
#include "shell/CalculatorWindow.h"
#include "shell/HandedOverProjects.h"
#include "shell/HelpSystem.h"
#include "shell/InstanceChannel.h"
#include "shell/LimitsInfoDialog.h"
#include "shell/ProductInfo.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/ShellImages.h"
#include "shell/SplashWindow.h"
#include "ui/LinkLabel.h"
#include "ui/PlainText.h"
#include "ui/QtText.h"
#include "wizard/SystemsStepPage.h"
#include "wizard/WizardProjectEditor.h"
#include "wizard/WizardWindow.h"
#include "wizard/tree/SystemsTree.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Runs a function when the watched widget is clicked.
class ClickFilter : public QObject {
public:
    // The filter is parented to the main window, so it is deleted with it.
    ClickFilter(std::function<void()> onClick, QObject* parent)
        : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Only a left-button release counts. Returning true consumes the event, so the label
            // does nothing else with it.
            m_onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

// The white client area with the background drawing.
class BackgroundArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // White is filled first, so the area stays white where the drawing leaves gaps or when the
    // pixmap is null. The drawing is requested at the widget's current size on every paint, so it
    // follows the window's size.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QPixmap background = SvgPixmap(images::kBackground, size());
        if (!background.isNull())
            painter.drawPixmap(rect(), background);
    }
};

// Creates a named action. The tooltip defaults to the text without '&' ("&Close" gives "Close"),
// and the status tip copies the tooltip, so the status bar shows the same hint.
QAction* action(QObject* parent, const QString& text, const char* name, const QKeySequence& shortcut = {},
                const QString& hint = {}) {
    auto* a = new QAction(text, parent);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    a->setToolTip(hint.isEmpty() ? QString(text).remove('&') : hint);
    a->setStatusTip(a->toolTip());
    return a;
}

} // namespace

MainWindow::MainWindow(AppState& state, AppServices& services, HelpSystem& help, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_services(services), m_help(help) {
    setObjectName("TForm1");
    setWindowTitle(kProductName);
    resize(1000, 700);
    InitShellImages();

    // FormCreate: the help file, the settings path and the field parameter table.
    m_help.setHelpFile("QLXW32.chm");
    m_state.settings.setPath(kSettingsPath);
    m_state.fields = DefineFieldParameters();

    // The other windows, created once in the program's order.
    m_about = std::make_unique<AboutBox>(services.shell, this);
    // Each of these windows is owned by its unique_ptr and also has this window as its parent. The
    // members are destroyed before the QMainWindow base, so each leaves its parent's child list
    // first.
    m_wizard = std::make_unique<WizardWindow>(state, services, *this, this);
    // Modal to the main window only, so that the calculator beside it stays usable.
    m_wizard->setWindowModality(Qt::WindowModal);
    // The systems tree's images by role: root, the categories (3 unused), every system.
    const QIcon category = SvgIcon(images::kTreeCategory);
    m_wizard->systemsPage()->tree().setImages({SvgIcon(images::kTreeProject), category, category, category,
                                               category, category, category, SvgIcon(images::kTreeSystem)});
    m_programSetup = std::make_unique<ProgramSetupDialog>(services, state.settings, this);
    m_limits = std::make_unique<LimitsInfoDialog>(
        services, [this] { return m_state.limits; }, this);
    m_calculator = std::make_unique<CalculatorWindow>(services.format, this);

    // The editor gets a function that runs the wizard modally through the app services. The
    // document opens and edits projects only through this editor.
    m_editor = std::make_unique<WizardProjectEditor>(*m_wizard, [this] { m_services.runModal(*m_wizard); });
    m_document = std::make_unique<ProjectDocument>(state, services.messages, *m_editor, services.format);
    // The file dialogs reach the document as functions, parented to this window, so the document
    // never builds a window itself.
    m_document->setOpenFileDialog([this](const QString& title, const QString& folder, const QString& filter) {
        return m_services.fileDialogs.openFileName(this, title, folder, filter);
    });
    m_document->setSaveFileDialog(
        [this](const QString& title, const QString& proposed, const QString& filter) {
            return m_services.fileDialogs.saveFileName(this, title, proposed, filter);
        });
    // Program setup asks the document whether a project is active each time, instead of keeping
    // its own flag.
    m_programSetup->setProjectActiveQuery([this] { return m_document->isActive(); });
    connect(m_document.get(), &ProjectDocument::statusChanged, this, &MainWindow::updateStatusPanels);
    connect(m_document.get(), &ProjectDocument::captionChanged, this, &MainWindow::showCaption);
    // Undo or redo restoring content refreshes the status panels, just as a document change does.
    connect(&m_state.history, &ProjectHistory::contentRestored, this, &MainWindow::updateStatusPanels);
    connect(m_document.get(), &ProjectDocument::recentProjectsChanged, this, &MainWindow::rebuildRecentMenu);
    // Options the document changes are passed to the setup dialog, so it shows them the next time
    // it opens.
    connect(m_document.get(), &ProjectDocument::optionsChanged, m_programSetup.get(),
            &ProgramSetupDialog::setOptions);

    // The document must exist before buildMenus, because the actions connect directly to it.
    buildMenus();
    buildCentralArea();
    buildStatusBar();

    // Both are one-second timers that stop themselves in their handlers, so each acts once per
    // start.
    m_splashTimer = new QTimer(this);
    m_splashTimer->setObjectName("SplashTimer1");
    m_splashTimer->setInterval(1000);
    m_firstRunTimer = new QTimer(this);
    m_firstRunTimer->setObjectName("Timer1");
    m_firstRunTimer->setInterval(1000);
    // Handed-over files open through the document. The wizard is passed so the queue can tell it
    // apart from the modal windows that hold files back.
    m_handedOver = new HandedOverProjects(
        [this](const QString& fileName) { m_document->openHandedOverProject(fileName); }, *m_wizard, this);
    connect(m_splashTimer, &QTimer::timeout, this, [this] {
        m_splashTimer->stop();
        closeSplash();
    });
    connect(m_firstRunTimer, &QTimer::timeout, this, &MainWindow::finishFirstRun);
    // Saved options first become the program's copy in m_state; the wizard then applies them from
    // there.
    connect(m_programSetup.get(), &ProgramSetupDialog::optionsSaved, this,
            [this](const ProgramOptions& options) {
                m_state.setOptions(options);
                m_wizard->applyOptions();
            });
}

MainWindow::~MainWindow() = default;

// Without a file name the caption is the product name alone. Otherwise the product name is
// followed by ": " and the name as TitleShowing gives it.
void MainWindow::showCaption() {
    const QString fileName = m_document->captionFileName();
    setWindowTitle(fileName.isEmpty() ? QString(kProductName)
                                      : QString(kProductName) + ": " + TitleShowing(fileName));
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MenuBar");
    QMenu* file = bar->addMenu("File");
    auto* newProject = action(this, "New Project", "NewProject", QKeySequence("Ctrl+N"));
    auto* activeProject = action(this, "Active Project", "ActiveProject", QKeySequence("Ctrl+A"));
    auto* open = action(this, "Open Project", "Openfilebutton", QKeySequence("Ctrl+O"));
    auto* saveAs = action(this, "Save Project As...", "SaveAs", QKeySequence("F3"), "Save Project As");
    auto* save = action(this, "Save project", "btnSave", QKeySequence("F2"), "Save Project");
    auto* close = action(this, "Close Project", "closeproject");
    auto* setup = action(this, "Program Setup", "dxBarButton1", QKeySequence("F5"));
    auto* quit = action(this, "Exit Program", "Quit", QKeySequence("Alt+X"));
    file->addAction(newProject);
    file->addAction(activeProject);
    file->addSeparator();
    file->addAction(open);
    file->addSeparator();
    file->addAction(saveAs);
    file->addAction(save);
    file->addSeparator();
    file->addAction(close);
    file->addSeparator();
    file->addAction(setup);
    file->addSeparator();
    // Four hidden recent-project slots, which rebuildRecentMenu shows and names. Each lambda
    // captures its own index, so slot i reopens recent project i.
    for (int i = 0; i < 4; ++i) {
        m_recentActions[static_cast<size_t>(i)] = action(
            this, QString("Report %1").arg(i + 1), QString("HIS%1").arg(i + 1).toUtf8(), {}, "Reopen quote");
        m_recentActions[static_cast<size_t>(i)]->setVisible(false);
        file->addAction(m_recentActions[static_cast<size_t>(i)]);
        connect(m_recentActions[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { m_document->openRecentProject(i); });
    }
    file->addSeparator();
    file->addAction(quit);

    QMenu* edit = bar->addMenu("&Edit");
    edit->setObjectName("EditMenu");
    edit->addAction(m_state.history.createUndoAction(this));
    edit->addAction(m_state.history.createRedoAction(this));

    QMenu* tools = bar->addMenu("&Tools");
    auto* limits = action(this, "Limits", "dxBarButton3", {}, "IEEE 519 Definition");
    auto* calculator = action(this, "Calculator", "Calculator");
    calculator->setVisible(false); // reached from the wizard
    tools->addAction(limits);
    tools->addSeparator();
    tools->addAction(calculator);

    QMenu* help = bar->addMenu("&Help");
    auto* contents = action(this, "Contents and Index", "Contents1", QKeySequence("F1"), "Get Help!");
    auto* web = action(this, "Visit us on the web", "btnHomePage");
    auto* about = action(this, "About", "About1");
    help->addAction(contents);
    help->addAction(web);
    help->addSeparator();
    help->addAction(about);

    QToolBar* toolbar = addToolBar("Quellix");
    toolbar->setObjectName("QuellixToolBar");
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    newProject->setIcon(SvgIcon(images::StepIcon(1)));
    open->setIcon(SvgIcon(images::kTreeProject));
    activeProject->setIcon(SvgIcon(images::StepIcon(3)));
    toolbar->addAction(newProject);
    toolbar->addAction(open);
    toolbar->addAction(activeProject);

    ProjectDocument* document = m_document.get();
    connect(newProject, &QAction::triggered, document, &ProjectDocument::newProject);
    connect(activeProject, &QAction::triggered, document, &ProjectDocument::showActiveProject);
    connect(open, &QAction::triggered, document, &ProjectDocument::openProject);
    connect(saveAs, &QAction::triggered, document, &ProjectDocument::saveAs);
    connect(save, &QAction::triggered, document, &ProjectDocument::save);
    connect(close, &QAction::triggered, document, &ProjectDocument::closeProject);
    connect(setup, &QAction::triggered, this, &MainWindow::openProgramSetup);
    connect(quit, &QAction::triggered, this, &QMainWindow::close);
    connect(limits, &QAction::triggered, this, &MainWindow::showLimits);
    connect(calculator, &QAction::triggered, this, &MainWindow::showCalculator);
    connect(contents, &QAction::triggered, this, [this] { showHelp("HLP_CONTENTS"); });
    // The web item clicks the address label, so both open the address the same way.
    connect(web, &QAction::triggered, this, [this] { m_url->click(); });
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::buildCentralArea() {
    auto* area = new BackgroundArea(this);
    area->setObjectName("ClientArea");
    setCentralWidget(area);
    auto* layout = new QVBoxLayout(area);
    auto* banner = new QLabel(area);
    banner->setObjectName("Banner");
    banner->setFixedSize(215, 66);
    banner->setPixmap(SvgPixmap(images::kBanner, QSize(215, 66)));
    m_url = new LinkLabel(m_services.shell, area);
    m_url->setObjectName("URL");
    m_url->setText(kMakerWebAddress);
    m_url->adjustSize();
    layout->addWidget(banner);
    layout->addWidget(m_url);
    layout->addStretch();

    auto* literature = new LinkLabel(m_services.shell, area);
    literature->setObjectName("ProductLiteratureLink");
    literature->setText("Product Literature");
    literature->setToolTip("Click here to view available literature");
    literature->adjustSize();
    layout->addWidget(literature);

    m_documentMenu = new QMenu(this);
    m_documentMenu->setObjectName("DocumentPopupMenu");
    const std::pair<const char*, const char*> brochures[] = {{"Alder Brochure (PDF)", "btnHSK"},
                                                             {"Birch Brochure (PDF)", "btnAffinity"},
                                                             {"Cedar Brochure (PDF)", "btnH300"}};
    const char* files[] = {"Alder Brochure.pdf", "Birch Brochure.pdf", "Cedar Brochure.pdf"};
    // Each brochure action captures its file name. The file is looked up in the program folder
    // only when the action is chosen.
    for (int i = 0; i < 3; ++i) {
        QAction* a = action(this, brochures[i].first, brochures[i].second);
        const QString file = files[i];
        connect(a, &QAction::triggered, this, [this, file] { openBrochure(file); });
        m_documentMenu->addAction(a);
    }
    // The brochure menu pops up at the mouse position.
    connect(literature, &LinkLabel::clicked, this, [this] { m_documentMenu->popup(QCursor::pos()); });
}

void MainWindow::buildStatusBar() {
    // Fixed widths for the three panels: project name, project type and active state.
    static constexpr int widths[3] = {329, 281, 81};
    QFont font("Arial");
    font.setPixelSize(13);
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(this);
        m_status[i]->setObjectName(QString("StatusPanel%1").arg(i + 1));
        m_status[i]->setFixedWidth(widths[i]);
        m_status[i]->setFont(font);
        m_status[i]->setTextFormat(Qt::PlainText); // the first shows the project's name
        statusBar()->addWidget(m_status[i]);
    }
    m_status[2]->setCursor(Qt::PointingHandCursor);
    // The third panel acts as a button that shows the active project.
    m_status[2]->installEventFilter(new ClickFilter([this] { m_document->showActiveProject(); }, this));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // m_shown makes firstShow run on the first showing only, not on later shows.
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
}

// The order matters: options are loaded before setOptions and applyUnitDefaults use them, and the
// recent list is read before rebuildRecentMenu shows it. On a first run the file queue waits for
// finishFirstRun. Otherwise it starts now, and if files are already waiting the splash closes at
// once so they do not open behind it.
void MainWindow::firstShow() {
    setWindowTitle(kProductName);
    m_url->setUrl(kMakerWebAddress);
    m_url->setText(kMakerWebAddress);
    Settings& settings = m_state.settings;
    // A missing entry counts as a first run.
    m_firstRun = settings.ReadBoolean(kSectionProgram, kValueFirstRun, true);
    settings.WriteString(kSectionProgram, "PROGRAMPATH",
                         fromQ(QDir::toNativeSeparators(m_document->programFolder())));
    settings.WriteString(kSectionProgram, "PROGRAMVERSION", kProgramVersion);
    m_state.recentProjects = ReadRecentProjects(settings);
    m_programSetup->loadOptions();
    m_state.setOptions(m_programSetup->options());
    rebuildRecentMenu();
    updateStatusPanels();
    applyUnitDefaults();
    m_splashTimer->start();
    if (m_firstRun) {
        m_firstRunTimer->start();
    } else {
        if (!m_handedOver->isEmpty()) {
            m_splashTimer->stop();
            closeSplash();
        }
        m_handedOver->start();
    }
    rebuildRecentMenu();
    updateStatusPanels();
}

// Runs on the first-run timer's first timeout. Writing false means the next start is not a first
// run; only now does the queue of handed-over files start.
void MainWindow::finishFirstRun() {
    closeSplash();
    m_firstRunTimer->stop();
    m_state.settings.WriteBoolean(kSectionProgram, kValueFirstRun, false);
    applyUnitDefaults();
    m_handedOver->start();
}

// Clearing the pointer makes later calls return early. deleteLater lets the splash finish any
// events it still has pending.
void MainWindow::closeSplash() {
    if (!m_splash)
        return;
    m_splash->hide();
    m_splash->deleteLater();
    m_splash = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // If the save question is cancelled, the event is ignored and the program stays open.
    if (!m_document->askToSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program: no help, calculator or other window stays behind
    // (a window left open would keep the program running without its main window).
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

// "Active" shows in red. The project name comes from the wizard, not from the document.
void MainWindow::updateStatusPanels() {
    const bool active = m_document->isActive();
    m_status[2]->setText(active ? "Active" : "Not Active");
    m_status[2]->setStyleSheet(active ? "color: red;" : "color: black;");
    m_status[1]->setText(active ? "Project Type: Multi System Project" : "Project Type: <Not Defined>");
    const QString name = m_wizard->projectName();
    m_status[0]->setText(name.isEmpty() ? "Project Name: <No Name>" : "Project Name: " + name);
}

void MainWindow::applyUnitDefaults() {
    m_wizard->applyUnitDefaults(m_state.project.PowerUnitsKW);
}

// Always opens on the preferences page and refreshes the panels afterwards. Unit defaults are
// applied only when no project is active, so an open project's units are left as they are.
void MainWindow::openProgramSetup() {
    m_programSetup->setCurrentPage(ProgramSetupDialog::PreferencesPage);
    // The program's one copy of the options, whatever a window changed since (e.g. "Specify PCC1").
    m_programSetup->setOptions(m_state.options);
    m_services.runModal(*m_programSetup);
    updateStatusPanels();
    if (!m_document->isActive())
        applyUnitDefaults();
}

// Opens setup on the given page with the current options, without the refresh that
// openProgramSetup does afterwards.
void MainWindow::showProgramSetup(int page) {
    m_programSetup->setCurrentPage(page);
    m_programSetup->setOptions(m_state.options);
    m_services.runModal(*m_programSetup);
}

void MainWindow::showCalculator() {
    m_calculator->showCalculator();
}

void MainWindow::showLimits() {
    m_services.runModal(*m_limits);
}

void MainWindow::showAbout() {
    m_services.runModal(*m_about);
}

void MainWindow::showHelp(const QString& topic) {
    m_help.showTopic(topic);
}

void MainWindow::openBrochure(const QString& fileName) {
    const QString path = m_document->programFolder() + "/" + fileName;
    // A missing brochure gets a message instead of a shell call for a path that is not there.
    if (!QFileInfo::exists(path)) {
        m_services.messages.information("Unable to locate document!");
        return;
    }
    m_services.shell.open(QUrl::fromLocalFile(path));
}

void MainWindow::rebuildRecentMenu() {
    // Duplicates are removed before the visibility check, so visible[i] refers to the same entry
    // that slot i shows. A slot whose file no longer exists is hidden.
    RemoveDuplicateRecentProjects(m_state.recentProjects);
    const auto visible = VisibleRecentProjects(
        m_state.recentProjects, [](const std::string& path) { return QFileInfo::exists(toQ(path)); });
    for (size_t i = 0; i < m_recentActions.size(); ++i) {
        m_recentActions[i]->setVisible(visible[i]);
        if (visible[i]) // "&" would mark a shortcut key: "&&" shows it as it is
            m_recentActions[i]->setText(toQ(m_state.recentProjects[i]).replace('&', "&&"));
    }
}

void MainWindow::openHandedOverProjects(const QStringList& files) {
    m_handedOver->add(files);
}

void MainWindow::takeHandOffsFrom(InstanceServer& server) {
    // Qt calls slots in the order they were connected, so the window comes to the front before the
    // files are queued. Any question asked while they open appears over it.
    connect(&server, &InstanceServer::filesHandedOver, this, &MainWindow::comeToFront);
    connect(&server, &InstanceServer::filesHandedOver, this, &MainWindow::openHandedOverProjects);
}

void MainWindow::comeToFront() {
    // A minimised window is restored first, because raise and activateWindow alone leave it
    // minimised.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

} // namespace quellix
