/*
 * Puts Qt's file and print dialogs and the desktop's URL opening behind the program's injectable
 * interfaces. Before any file dialog is shown, the program's pipe-separated filter is turned into
 * Qt's form, and a cancelled dialog, which returns an empty name, comes back as no value. The
 * shell opener first asks ShellMayOpen. Both refused targets and targets no program would take are
 * reported through Messages, so each call ends in an opened target or a message.
 */
#include "ui/Dialogs.h"

#include "ui/MailAddress.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace quellix {

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Parts come in pairs of description and patterns. "Text (*.a;*.b)|*.a;*.b|" splits into three
    // parts: the pair at 0 and 1 gives "Text (*.a *.b)", and the i + 1 bound skips the empty last
    // part, which has no partner.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (description.trimmed().isEmpty())
            continue;
        // Qt separates the patterns inside one filter with spaces and reads them from the
        // parentheses of the description.
        description.replace(';', ' ');
        filters << description;
    }
    return filters.join(";;");
}

std::optional<QString> QtFileDialogs::openFileName(QWidget* parent, const QString& title,
                                                   const QString& directory, const QString& filter) {
    const QString name = QFileDialog::getOpenFileName(parent, title, directory, QtFileFilter(filter));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> QtFileDialogs::saveFileName(QWidget* parent, const QString& title,
                                                   const QString& proposed, const QString& filter) {
    // The program asks about overwriting itself, after it has fixed the extension.
    const QString name = QFileDialog::getSaveFileName(parent, title, proposed, QtFileFilter(filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

bool QtPrinterDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QtShellOpener::QtShellOpener(Messages& messages, Opener opener)
    : m_messages(messages),
      m_opener(opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

bool ShellMayOpen(const QUrl& target) {
    if (!target.isValid())
        return false;
    const QString scheme = target.scheme();
    if (scheme == "file")
        return target.isLocalFile() && target.host().isEmpty() && !target.hasQuery();
    if (scheme == "http" || scheme == "https")
        return !target.host().isEmpty();
    // A mail link only addresses a message; its query could attach files or add recipients.
    if (scheme == "mailto") {
        // In a mailto URL the path is the address itself. CheckMailAddress leaves the address
        // empty when it refuses the text or there is none.
        const MailAddressCheck address = CheckMailAddress(target.path());
        return !target.hasQuery() && !target.hasFragment() && !address.address.isEmpty();
    }
    return false;
}

bool QtShellOpener::open(const QUrl& target) {
    if (!ShellMayOpen(target)) {
        m_messages.information(
            "Quellix opens only web pages, files and plain e-mail addresses. It did not open " +
            target.toDisplayString().toStdString() + ".");
        return false;
    }
    // A false result from the opener means nothing could be started. The message then names a file
    // by its native path and any other target by its display form.
    if (m_opener(target))
        return true;
    if (target.isLocalFile())
        m_messages.information("No program could be started to open the file. It is " +
                               QDir::toNativeSeparators(target.toLocalFile()).toStdString() + ".");
    else
        m_messages.information("No web browser or other program could be started to open " +
                               target.toDisplayString().toStdString() + ".");
    return false;
}

} // namespace quellix
