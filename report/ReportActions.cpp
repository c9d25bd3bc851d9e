/*
 * Runs the final-report page's commands on a report built on demand. Each command first passes
 * checksPass: an active project, and no refusal from RefuseReport for its system count and
 * consistency message. It then builds the report through buildWithProgress, which shows a modal
 * progress dialog, switches `busy` on and off, gives nothing on cancel and shows the document's
 * notices as warnings. Preview, print and e-mail go through withReport, which turns any
 * std::exception into the command's failure message; export runs its own steps, because it asks
 * for a file name and an overwrite answer before anything is built. The folder of the last export
 * is kept between calls.
 */
#include "report/ReportActions.h"

#include "report/ReportPainter.h"
#include "report/ReportRefusal.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>

#include <exception>

namespace quellix {

namespace {

// Preview and export show this text, print and e-mail the next one; the two differ only in their
// ending.
constexpr const char* kNoProjectWithStop =
    "There is currently no active project, click on New under the File menu to start a project.!";
constexpr const char* kNoProject =
    "There is currently no active project, click on New under the File menu to start a project!";
constexpr const char* kPreviewFailed = "An error has occurred during print preview.";
constexpr const char* kPrintFailed = "An error occurred while printing.";
constexpr const char* kExportFailed = "An error occurred during export of the report !";
constexpr const char* kCommandFailed = "An error occurred exporting the active report!";
constexpr const char* kMailFailed = "An error occurred during the e-mail / export process..";
constexpr const char* kMailCommandFailed = "An error occurred while e-mailing.";

// Reports of more pages than this are built and written behind a progress dialog.
constexpr int kQuietPageCount = 8;

// The folder for the e-mail's attachment: the user's own runtime folder (no other user can place
// or replace a file there), else the temporary folder. The file outlives the hand-off, because the
// mail program reads it while its compose window is open.
QString attachmentFolder() {
    // The runtime location can be empty on some platforms, and mkpath can fail; either way the
    // temporary folder is used.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString folder = QDir(runtime).filePath("quellix-mail");
        if (QDir().mkpath(folder))
            return folder;
    }
    return QDir::tempPath();
}

// What the export asks before it replaces files, "" when it replaces none. An image export replaces
// a whole earlier set of pages, and asks once for all of them.
QString replaceQuestion(const QString& fileName, ReportFormat format) {
    // Other formats write one file, so a single existence check is enough.
    if (!IsImageFormat(format))
        return QFileInfo::exists(fileName) ? fileName + " already exists!\rOverwrite file?" : QString();
    // With five earlier pages, for example, the question names the first and "4 more pages".
    const QStringList earlier = EarlierImageExport(fileName);
    if (earlier.isEmpty())
        return {};
    if (earlier.size() == 1)
        return earlier.front() + " already exists!\rOverwrite file?";
    return QString("%1 and %2 more pages of an earlier export already exist!\r"
                   "Replace them? The pages the new export does not need are removed.")
        .arg(earlier.front())
        .arg(earlier.size() - 1);
}

// The address as the user can read it in a message: characters that would not show are marked.
QString visibleText(const QString& text) {
    QString shown;
    // Characters that are not printable, such as line breaks or control characters, become U+FFFD,
    // so they can neither hide nor break up the message.
    for (const QChar c : text)
        shown += c.isPrint() || c == ' ' ? c : QChar(QChar::ReplacementCharacter);
    return shown;
}

void setUpPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Full-page mode puts the painter's origin at the paper's corner instead of the printable
    // area's corner.
    printer.setFullPage(true);
}

} // namespace

QString ReportBaseName(const QString& projectFileName) {
    if (projectFileName.isEmpty())
        return "Quellix Project";
    // completeBaseName drops the folder and only the last suffix, e.g. "plant.v2.qlx" gives
    // "plant.v2".
    return QFileInfo(projectFileName).completeBaseName();
}

ReportActions::ReportActions(AppServices& services, MailProgram& mail, QWidget* parent)
    : m_services(services), m_mail(mail), m_parent(parent),
      m_lastExportFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {}

bool ReportActions::checksPass(const ReportProjectState& state, Command command) {
    Messages& messages = m_services.messages;
    if (!state.active) {
        // Preview and export get the text ending ".!", print and e-mail the one ending "!".
        const bool withStop = command == Command::Preview || command == Command::Export;
        messages.information(withStop ? kNoProjectWithStop : kNoProject);
        return false;
    }
    // RefuseReport gives a refusal, with its icon and text, only when the report must not be made.
    if (const auto refusal = RefuseReport(state.systemCount, state.consistencyMessage.toStdString())) {
        messages.show(refusal->icon, refusal->text, ButtonOk);
        return false;
    }
    return true;
}

void ReportActions::withReport(const ReportProjectState& state, Command command, const Build& build,
                               const char* failure, const std::function<void(const ReportDocument&)>& use) {
    if (!checksPass(state, command))
        return;
    try {
        // When the build is cancelled, no document comes back and `use` is not called.
        if (const std::optional<ReportDocument> document = buildWithProgress(build))
            use(*document);
    } catch (const std::exception&) {
        m_services.messages.information(failure);
    }
}

std::optional<ReportDocument> ReportActions::buildWithProgress(const Build& build) {
    busy(true);
    // The range starts at 0..100 and is reset by every progress call; with a 500 ms minimum
    // duration, a quick build never shows the dialog.
    QProgressDialog progress("Please wait preparing report....", "Cancel", 0, 100, m_parent);
    progress.setWindowTitle("Quellix Report");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    bool cancelled = false;
    ReportDocument document = build([&](int done, int total) {
        // The maximum is kept at 1 or more, so a project with no systems does not turn the dialog
        // into a busy indicator.
        progress.setMaximum(std::max(1, total));
        progress.setValue(done);
        // Cancel is read on each call; returning false makes BuildReport stop early, and the
        // partial document it returns is dropped below.
        cancelled = progress.wasCanceled();
        return !cancelled;
    });
    // The dialog is closed before any notice is shown.
    progress.reset();
    busy(false);
    if (cancelled)
        return std::nullopt;
    for (const std::string& notice : document.notices)
        m_services.messages.warning(notice);
    return document;
}

void ReportActions::preview(const ReportProjectState& state, const Build& build) {
    withReport(state, Command::Preview, build, kPreviewFailed, [this](const ReportDocument& document) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer);
        QPrintPreviewDialog dialog(&printer, m_parent);
        dialog.setWindowTitle("Quellix Report");
        ReportPainter painter(document);
        // The painter is captured by reference, so it has to stay alive for as long as the dialog
        // can ask for pages; both are locals of this lambda, which ends only after runModal
        // returns.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&painter](QPrinter* target) { painter.paintAll(*target); });
        m_services.runModal(dialog);
    });
}

void ReportActions::print(const ReportProjectState& state, const Build& build) {
    withReport(state, Command::Print, build, kPrintFailed, [this](const ReportDocument& document) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer);
        // The user closed the printer dialog: nothing is printed and nothing is said.
        if (!m_services.printerDialogs.choosePrinter(m_parent, printer))
            return;
        ReportPainter painter(document);
        if (!painter.paintAll(printer))
            m_services.messages.information(kPrintFailed);
    });
}

QString ReportActions::proposedExportName(const ReportProjectState& state) const {
    return QDir(m_lastExportFolder).filePath(ReportBaseName(state.projectFileName));
}

void ReportActions::exportReport(const ReportProjectState& state, ReportFormat format, const Build& build) {
    if (!checksPass(state, Command::Export))
        return;
    try {
        const QString extension = ReportFormatExtension(format);
        const QString filter = ReportFormatFilter(format);
        std::optional<QString> chosen = m_services.fileDialogs.saveFileName(
            m_parent, "Export Quellix Report", proposedExportName(state) + "." + extension, filter);
        if (!chosen || chosen->isEmpty())
            return;
        QString fileName = *chosen;
        // When ReportFormatOfFile does not find this format in the name, the extension is
        // appended, e.g. "report" becomes "report.pdf" for PDF.
        if (ReportFormatOfFile(fileName) != format)
            fileName += "." + extension;
        // Asked before the build, so saying No costs no build.
        if (const QString question = replaceQuestion(fileName, format);
            !question.isEmpty() && m_services.messages.show(MessageIcon::Warning, question.toStdString(),
                                                            ButtonYes | ButtonNo) != ButtonYes)
            return;
        const std::optional<ReportDocument> document = buildWithProgress(build);
        if (!document)
            return;

        // Export progress counts pages, not systems.
        QProgressDialog progress("Exporting the Quellix Report....", "Cancel", 0,
                                 static_cast<int>(document->pages.size()), m_parent);
        progress.setWindowModality(Qt::WindowModal);
        // Reports of up to kQuietPageCount pages wait 60 s before the dialog shows, which in
        // practice hides it; longer ones show it at once.
        progress.setMinimumDuration(document->pages.size() > kQuietPageCount ? 0 : 60000);
        const ExportOutcome outcome = ExportReport(*document, format, fileName, [&](int done, int) {
            progress.setValue(done);
            return !progress.wasCanceled();
        });
        progress.reset();
        // The folder is remembered even after a cancel or a failed write.
        m_lastExportFolder = QFileInfo(fileName).absolutePath();
        if (outcome.cancelled)
            return;
        if (!outcome.ok) {
            m_services.messages.error(std::string(kExportFailed) + "\n" + outcome.error.toStdString());
            return;
        }
        // Only an RTF export is opened afterwards.
        if (format == ReportFormat::Rtf)
            m_services.shell.open(QUrl::fromLocalFile(fileName)); // the shell says when it cannot
    } catch (const std::exception&) {
        m_services.messages.error(kCommandFailed);
    }
}

void ReportActions::email(const ReportProjectState& state, const Build& build) {
    withReport(
        state, Command::Email, build, kMailCommandFailed, [this, &state](const ReportDocument& document) {
            MailRequest request;
            // The same name is used on every send of a project, so a later e-mail replaces the
            // earlier attachment file.
            request.attachment =
                QDir(attachmentFolder()).filePath(ReportBaseName(state.projectFileName) + ".pdf");
            // Written without a progress callback, so this write cannot be cancelled.
            const ExportOutcome written = ExportReport(document, ReportFormat::Pdf, request.attachment);
            if (!written.ok) {
                m_services.messages.warning(std::string(kMailFailed) + "\n" + written.error.toStdString());
                return;
            }
            // The address comes from the project file: only a plain address reaches the mail program.
            const MailAddressCheck recipient = CheckMailAddress(state.recipient);
            // The user is told why the address was refused; the request still takes whatever
            // address the check returns.
            if (!recipient.refusal.isEmpty())
                m_services.messages.information(
                    ("The customer's e-mail address \"" + visibleText(state.recipient) +
                     "\" is not given to the e-mail program because " + recipient.refusal +
                     ". The e-mail opens without a recipient.")
                        .toStdString());
            request.recipient = recipient.address;
            // NoticeForMailResult turns the mail program's result into a message; empty text means
            // nothing needs saying.
            const MailNotice notice = NoticeForMailResult(m_mail.send(request), request.attachment);
            if (notice.text.empty())
                return;
            if (notice.error)
                m_services.messages.error(notice.text);
            else
                m_services.messages.information(notice.text);
        });
}

} // namespace quellix
