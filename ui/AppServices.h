#pragma once

#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "ui/Dialogs.h"

#include <QDialog>

#include <functional>
#include <string>

namespace quellix {

// The outside world as the windows see it: message boxes, file and print dialogs, the shell, the
// help entry point and the user's number format. The program passes real ones, tests scripted ones.
struct AppServices {
    Messages& messages;
    FileDialogs& fileDialogs;
    PrinterDialogs& printerDialogs;
    ShellOpener& shell;
    NumberFormat format;
    std::function<void(const std::string& topic)> help = [](const std::string&) {};
    std::function<void()> beep = [] {};
    // Shows a window modally and returns its result; tests script the window instead of blocking.
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };
};

} // namespace quellix
