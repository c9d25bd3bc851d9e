#include "shell/ModelessWindow.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace quellix {

void ShowModeless(QWidget* window) {
    window->winId(); // the native window must exist to be given a transient parent
    QWindow* owner = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window && !window->isAncestorOf(modal))
        owner = modal->windowHandle();
    else if (QWidget* parent = window->parentWidget())
        owner = parent->window()->windowHandle();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quellix
