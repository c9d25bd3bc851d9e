#pragma once

#include "core/Messages.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace quellix {

// File dialogs of the program, injectable so that tests answer them.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter` is in the program's "Description (*.a;*.b)|*.a;*.b|" form. Nothing when cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& title,
                                                const QString& directory, const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& title,
                                                const QString& proposed, const QString& filter) = 0;
};

// The print dialog: lets the user choose and set up a printer; false when cancelled.
class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The shell's "open": web addresses in the browser, documents in their program.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    virtual bool open(const QUrl& target) = 0;
};

// Converts "Description (*.a;*.b)|*.a;*.b|Other (*.c)|*.c|" into Qt's "Description (*.a *.b);;Other (*.c)".
QString QtFileFilter(const QString& filter);

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& directory,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                        const QString& filter) override;
};

class QtPrinterDialogs : public PrinterDialogs {
public:
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
};

// What the desktop may be asked to open: web pages (http, https), local files, and a mail link that is
// one plain address. Other schemes start programs or carry instructions and are never passed on.
bool ShellMayOpen(const QUrl& target);

// Opens through the desktop what ShellMayOpen allows (anything else is refused and told); when no
// program can be started, says so (and where a file is), so that a click is never answered by nothing.
class QtShellOpener : public ShellOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;
    explicit QtShellOpener(Messages& messages, Opener opener = {});
    bool open(const QUrl& target) override;

private:
    Messages& m_messages;
    Opener m_opener;
};

} // namespace quellix
