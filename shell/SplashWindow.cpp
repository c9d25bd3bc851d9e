/*
 * Builds the splash window from the splash drawing at 626 x 338 and paints it before start-up goes
 * on.
 */
#include "shell/SplashWindow.h"

#include "shell/ShellImages.h"

#include <QCoreApplication>

namespace quellix {

SplashWindow::SplashWindow()
    : QSplashScreen(SvgPixmap(images::kSplash, QSize(626, 338)), Qt::WindowStaysOnTopHint) {
    setObjectName("TLOADING");
    setFixedSize(626, 338);
}

void SplashWindow::showNow() {
    show();
    repaint();
    QCoreApplication::processEvents();
}

} // namespace quellix
