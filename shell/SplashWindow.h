#pragma once

#include <QSplashScreen>

namespace quellix {

// The start-up picture (`SplashWindow`): a borderless window that stays on top, centred on the screen,
// 626 x 338 pixels filled by one picture. A click on it hides it.
class SplashWindow : public QSplashScreen {
    Q_OBJECT
public:
    SplashWindow();

    // Shows the window and paints it at once, before the program goes on creating its windows.
    void showNow();
};

} // namespace quellix
