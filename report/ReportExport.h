#pragma once

#include "report/ReportDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quellix {

// The export formats, in the order of the final-report page's list.
enum class ReportFormat { Pdf, Rtf, Html, Gif, Bmp, Jpeg, Tiff };

// The list entries of the final-report page, in ReportFormat order.
QStringList ReportFormatEntries();
// The file-dialog filter of a format in the program's "Description (*.a;*.b)|*.a;*.b|" form.
QString ReportFormatFilter(ReportFormat format);
QString ReportFormatExtension(ReportFormat format); // "pdf", "rtf", "html", "gif", "bmp", "jpg", "tif"
// The format of a file name by its extension (any letter case); none for an unknown one.
std::optional<ReportFormat> ReportFormatOfFile(const QString& fileName);

// The files an image export writes: one per page, "Plant A-1.jpg", "Plant A-2.jpg", ...; a one-page
// report writes "Plant A.jpg".
QStringList ReportImageFileNames(const QString& fileName, int pageCount);
// The files of an earlier image export under this name that are there now: the one-page file and
// the pages "-1", "-2", ... as far as they go without a gap. An image export replaces them all.
QStringList EarlierImageExport(const QString& fileName);
bool IsImageFormat(ReportFormat format);

struct ExportOutcome {
    bool ok = false;
    bool cancelled = false;
    QString error;     // what went wrong, for the message
    QStringList files; // the files written
};

using ExportProgress = std::function<bool(int done, int total)>;

// Writes the report in the format. Nothing is left behind when it fails or is cancelled: every file
// is written under a temporary name and renamed only when all of them are complete. An image export
// then removes the pages of an earlier image export under the same name (EarlierImageExport) that it
// did not replace. A failure's error names the file and the operating system's reason.
ExportOutcome ExportReport(const ReportDocument& document, ReportFormat format, const QString& fileName,
                           const ExportProgress& progress = {});

// The writers behind the export, also used on their own (tests, mail).
QByteArray ReportHtml(const ReportDocument& document);
QByteArray ReportRtf(const ReportDocument& document);

} // namespace quellix
