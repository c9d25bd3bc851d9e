#pragma once

#include <QApplication>

namespace quellix {

// The application object: turns an exception that no command handled into the program's error box
// ("EXCEPTION ERROR : … Program Aborted !") and ends the process.
class QuellixApplication : public QApplication {
public:
    QuellixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    [[noreturn]] static void abortWithError(const QString& message);
};

// Gives the running application its icon, which every window shows (and the window system in its
// task list), and the name of its desktop entry.
void ApplyDesktopIdentity(QGuiApplication& app);

// Starts the program: the single-instance guard, the splash window, the windows, the message loop.
int RunQuellix(QuellixApplication& app);

} // namespace quellix
