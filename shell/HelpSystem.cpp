/*
 * Shows the help pages in a window of its own and decides which help folder is bound. HelpSystem
 * looks beside the executable for a help folder that holds the contents page, and binds that
 * folder only when the page is there. The first topic request creates the HelpWindow and hands it
 * the folder; later setHelpFile calls pass a new folder to that window. Page requests, clicked
 * links and the Contents button all go through followLink. It hands links with another scheme to
 * the shell and shows only files inside the bound folder, with a not-found page otherwise.
 */
#include "shell/HelpSystem.h"

#include "shell/ModelessWindow.h"
#include "shell/ShellImages.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Cuts the text after the last dot and appends the extension, or only appends it when there is no
// dot: "Step_1.txt" and "Step_1" with ".htm" both give "Step_1.htm".
QString withExtension(const QString& fileName, const QString& extension) {
    const qsizetype dot = fileName.lastIndexOf('.');
    return (dot < 0 ? fileName : fileName.left(dot)) + extension;
}

// The contents page's file name. setHelpFile requires this page before it binds a folder, and the
// not-found page links to it.
QString contentsPage() {
    return QString(kHelpContentsTopic) + ".htm";
}

} // namespace

// Qt::Window makes the viewer a top-level window even with a parent. Back and Forward start
// disabled and are then enabled by the browser's history signals connected below.
HelpWindow::HelpWindow(ShellOpener& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), m_shell(shell), m_browser(new QTextBrowser(this)) {
    setObjectName("HelpWindow");
    setWindowTitle(tr("Quellix Help"));
    setWindowIcon(SvgIcon(images::kTreeProject));
    resize(840, 640);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName("HelpToolBar");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_contents = toolBar->addAction(tr("&Contents"), this, &HelpWindow::showContents);
    m_contents->setObjectName("actHelpContents");
    m_back = toolBar->addAction(tr("&Back"), m_browser, &QTextBrowser::backward);
    m_back->setObjectName("actHelpBack");
    m_back->setShortcut(QKeySequence::Back);
    m_back->setEnabled(false);
    m_forward = toolBar->addAction(tr("&Forward"), m_browser, &QTextBrowser::forward);
    m_forward->setObjectName("actHelpForward");
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);

    m_browser->setObjectName("HelpBrowser");
    m_browser->setOpenLinks(false); // every link goes through followLink
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    // The title is updated after each page load, so it follows the page being shown.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    // Esc and Ctrl+W close the help window, as in any document window.
    auto* close = new QAction(tr("&Close"), this);
    close->setObjectName("actHelpClose");
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    // WindowShortcut lets Esc and Ctrl+W work from any widget in this window, including the
    // browser while it has focus.
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_browser);
}

// The folder is kept for resolving relative links and for the check in isHelpPage. The search path
// lets the browser find images referred to relative to the pages.
void HelpWindow::setHelpDirectory(const QString& directory) {
    m_directory = directory;
    m_browser->setSearchPaths({directory});
}

// Builds an absolute file URL in the help folder, so a requested page passes the same checks as a
// clicked link.
void HelpWindow::showPage(const QString& fileName) {
    followLink(QUrl::fromLocalFile(QDir(m_directory).filePath(fileName)));
}

void HelpWindow::showContents() {
    showPage(contentsPage());
}

void HelpWindow::followLink(const QUrl& url) {
    if (!url.isLocalFile() && !url.isRelative()) {
        m_shell.open(url); // the web, mail: the user's own programs
        return;
    }
    // A relative link such as "Step_2.htm" becomes <help folder>/Step_2.htm. An absolute file URL
    // keeps its own path and is left to isHelpPage to accept or refuse.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QDir(m_directory).filePath(url.path());
    if (!isHelpPage(path)) {
        showNotFound(QFileInfo(path).fileName());
        return;
    }
    // Only the checked path and the fragment reach the browser, so "page.htm#part" still scrolls
    // to its anchor. HtmlResource makes the browser read the page as HTML.
    QUrl target = QUrl::fromLocalFile(path);
    target.setFragment(url.fragment());
    m_browser->setSource(target, QTextDocument::HtmlResource);
}

bool HelpWindow::isHelpPage(const QString& path) const {
    // The window shows the pages of the help folder and nothing else on the disk.
    const QFileInfo page(path);
    // canonicalPath is empty when the folder does not exist, which refuses every page. Canonical
    // paths resolve links and "..". The trailing '/' keeps a sibling folder such as "help2" from
    // matching "help".
    const QString folder = QDir(m_directory).canonicalPath();
    return page.isFile() && !folder.isEmpty() && page.canonicalFilePath().startsWith(folder + '/');
}

// The page name is escaped before it goes into the markup. The link is relative, so clicking it
// goes through followLink to the contents page.
void HelpWindow::showNotFound(const QString& page) {
    m_browser->setHtml(tr("<h2>Help page not found</h2><p>The page <b>%1</b> is not part of the installed "
                          "help.</p><p><a href=\"%2\">Help contents</a></p>")
                           .arg(page.toHtmlEscaped(), contentsPage()));
    updateTitle();
}

// documentTitle is the page's title; a page without one gets the plain caption.
void HelpWindow::updateTitle() {
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Quellix Help") : tr("Quellix Help - %1").arg(title));
}

HelpSystem::HelpSystem(ShellOpener& shell, QString executableDirectory, QObject* parent)
    : QObject(parent), m_shell(shell), m_executableDirectory(std::move(executableDirectory)) {}

HelpSystem::~HelpSystem() = default;

void HelpSystem::setHelpFile(const QString& name) {
    const QString fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty())
        return;
    const QDir exeDir(m_executableDirectory);
    const QString helpFolder = exeDir.filePath(kHelpFolder);
    if (!QFileInfo(QDir(helpFolder).filePath(contentsPage())).isFile())
        return; // no help delivered: whatever was bound before stays
    m_helpFile = exeDir.filePath(withExtension(fileName, ".chm"));
    m_helpDirectory = helpFolder;
    // A window that already exists gets the new folder right away, so later topics come from it.
    if (m_window)
        m_window->setHelpDirectory(m_helpDirectory);
}

QString HelpSystem::topicPage(const QString& topic) {
    return withExtension(topic, ".htm");
}

int HelpSystem::showTopic(const QString& topic) {
    if (!isBound())
        return 0;
    // The window has no parent and is owned by the unique pointer, so it lives as long as this
    // object. It is created with the folder bound at that moment and reused for every later topic.
    if (!m_window) {
        m_window = std::make_unique<HelpWindow>(m_shell);
        m_window->setHelpDirectory(m_helpDirectory);
    }
    m_window->showPage(topicPage(topic));
    ShowModeless(m_window.get());
    return 1;
}

} // namespace quellix
