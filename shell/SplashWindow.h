#pragma once

#include <QCoreApplication>
#include <QSplashScreen>
#include <QStringList>

namespace quellix {

// The start-up picture (`SplashWindow`): a borderless window that stays on top, centred on the screen,
// 626 x 338 pixels filled by one picture. A click on it hides it.
//
// It also collects the project file named on the command line: all arguments after the program
// name joined with single spaces, so that an unquoted path with spaces is whole again.
class SplashWindow : public QSplashScreen {
    Q_OBJECT
public:
    explicit SplashWindow(const QStringList& arguments = QCoreApplication::arguments());

    QString startupFile() const { return m_startupFile; }
    static QString StartupFileFrom(const QStringList& arguments);

    // Shows the window and paints it at once, before the program goes on creating its windows.
    void showNow();

private:
    QString m_startupFile;
};

} // namespace quellix
