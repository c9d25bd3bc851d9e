#pragma once

#include <QApplication>

#include <functional>

namespace quellix {

// The application object: turns an exception that no command handled into the program's error box
// ("EXCEPTION ERROR : … Program Aborted !") and ends the process.
class QuellixApplication : public QApplication {
public:
    QuellixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs before an unhandled exception in an event ends the process: what must be kept is saved.
    void setBeforeAbort(std::function<void()> beforeAbort) { m_beforeAbort = std::move(beforeAbort); }

    [[noreturn]] static void abortWithError(const QString& message);

private:
    std::function<void()> m_beforeAbort;
};

// Starts the program: the single-instance guard, the splash window, the windows, the message loop.
int RunQuellix(QuellixApplication& app);

} // namespace quellix
