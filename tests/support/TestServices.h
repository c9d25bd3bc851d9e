#pragma once

#include "core/NumberFormat.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/AppServices.h"

namespace quellix::testing {

// The outside world of a window under test: message boxes recorded and answered from a script,
// scripted file and print dialogs, a shell that records what it was asked to open, and the services
// that hand them to the window. Test fixtures derive from it, so the members come first.
struct TestServices {
    explicit TestServices(NumberFormat format = NumberFormat{})
        : services{messages, fileDialogs, printerDialogs, shell, std::move(format)} {}
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    RecordingMessages messages;
    ScriptedFileDialogs fileDialogs;
    ScriptedPrinterDialogs printerDialogs;
    RecordingShell shell;
    AppServices services;
};

} // namespace quellix::testing
