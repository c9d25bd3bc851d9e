#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class QAction;
class QTextBrowser;

namespace quellix {

class ShellOpener;

// The help viewer: one window with the pages of the help folder, Contents / Back / Forward, links
// between pages followed inside the window and links to the web handed to the shell.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(ShellOpener& shell, QWidget* parent = nullptr);

    void setHelpDirectory(const QString& directory);
    // Shows a page of the help folder ("Step_1.htm"); a page that is not there is said so in the window.
    void showPage(const QString& fileName);
    void showContents();

    QTextBrowser* browser() const { return m_browser; }

private:
    void followLink(const QUrl& url);
    bool isHelpPage(const QString& path) const;
    void showNotFound(const QString& page);
    void updateTitle();

    ShellOpener& m_shell;
    QString m_directory;
    QTextBrowser* m_browser;
    QAction* m_contents;
    QAction* m_back;
    QAction* m_forward;
};

// The help component (`THelp`): finds the program's help beside the executable and shows its topics.
//
// The program names its help file "QLXW32.chm", a compiled HTML help file beside the executable.
// Here that help is delivered as a folder of HTML pages, `help/` beside the executable, one page per
// topic. Setting the help file keeps the resolved name of the compiled file for reference
// (executable directory + the name's file part with the extension ".chm"; a directory in the name
// is ignored) and binds the help folder when it holds the contents page `HLP_CONTENTS.htm`. When it
// does not, nothing changes: an earlier binding stays, and without one every topic request does
// nothing, silently.
class HelpSystem : public QObject {
    Q_OBJECT
public:
    explicit HelpSystem(ShellOpener& shell,
                        QString executableDirectory = QCoreApplication::applicationDirPath(),
                        QObject* parent = nullptr);
    ~HelpSystem() override;

    void setHelpFile(const QString& name);
    // Shows the topic's page (topic + ".htm", any extension replaced) in the help window and
    // returns 1; returns 0 and does nothing when no help is bound.
    int showTopic(const QString& topic);

    bool isBound() const { return !m_helpDirectory.isEmpty(); }
    QString helpFile() const { return m_helpFile; }
    QString helpDirectory() const { return m_helpDirectory; }
    // The help window, created by the first topic shown; nullptr before.
    HelpWindow* window() const { return m_window.get(); }

    static QString topicPage(const QString& topic);

private:
    ShellOpener& m_shell;
    QString m_executableDirectory;
    QString m_helpFile;
    QString m_helpDirectory;
    std::unique_ptr<HelpWindow> m_window;
};

using THelp = HelpSystem;

inline constexpr const char* kHelpFileName = "QLXW32.chm";
inline constexpr const char* kHelpFolder = "help";
inline constexpr const char* kHelpContentsTopic = "HLP_CONTENTS";

} // namespace quellix
