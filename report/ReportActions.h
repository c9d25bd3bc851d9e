#pragma once

#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "report/ReportMail.h"
#include "ui/AppServices.h"

#include <QString>

#include <functional>

class QWidget;

namespace quellix {

// What the report commands need to know of the project before they start.
struct ReportProjectState {
    bool active = false;
    int systemCount = 0;
    QString consistencyMessage; // the results page's transformer message, "" when none
    QString projectFileName;    // "" for a project never saved
    QString recipient;          // the customer's e-mail address
};

// The four commands of the final-report page (preview, print, export, e-mail) on a report built when
// a command runs. Every check, message and failure is handled here; the project is never changed.
class ReportActions {
public:
    using Build = std::function<ReportDocument(const std::function<bool(int, int)>& progress)>;

    ReportActions(AppServices& services, MailProgram& mail, QWidget* parent);

    // Called with true while a report is being built, false afterwards (the page shows its wait label).
    std::function<void(bool)> busy = [](bool) {};

    void preview(const ReportProjectState& state, const Build& build);
    void print(const ReportProjectState& state, const Build& build);
    void exportReport(const ReportProjectState& state, ReportFormat format, const Build& build);
    void email(const ReportProjectState& state, const Build& build);

    // The file name an export proposes: the project file's name without folder and extension, or
    // "Quellix Project", in the folder of the last export (else the user's documents folder).
    QString proposedExportName(const ReportProjectState& state) const;
    QString lastExportFolder() const { return m_lastExportFolder; }

private:
    enum class Command { Preview, Print, Export, Email };
    bool checksPass(const ReportProjectState& state, Command command);
    // The checks, then the report built and handed to `use`; any failure shows `failure`.
    void withReport(const ReportProjectState& state, Command command, const Build& build, const char* failure,
                    const std::function<void(const ReportDocument&)>& use);
    // Builds the report behind a progress dialog; none when the user cancels.
    std::optional<ReportDocument> buildWithProgress(const Build& build);

    AppServices& m_services;
    MailProgram& m_mail;
    QWidget* m_parent;
    QString m_lastExportFolder;
};

// The attachment's name: the project file's name without folder and extension, or "Quellix Project".
QString ReportBaseName(const QString& projectFileName);

} // namespace quellix
