#include "shell/SplashWindow.h"

#include "shell/ShellImages.h"

#include <QCoreApplication>

namespace quellix {

SplashWindow::SplashWindow(const QStringList& arguments)
    : QSplashScreen(SvgPixmap(images::kSplash, QSize(626, 338)), Qt::WindowStaysOnTopHint),
      m_startupFile(StartupFileFrom(arguments)) {
    setObjectName("TLOADING");
    setFixedSize(626, 338);
}

QString SplashWindow::StartupFileFrom(const QStringList& arguments) {
    return arguments.mid(1).join(' ');
}

void SplashWindow::showNow() {
    show();
    repaint();
    QCoreApplication::processEvents();
}

} // namespace quellix
