/*
 * Writes a built report to disk in one of seven formats. PDF is painted by ReportPainter into an
 * in-memory buffer, while HTML and RTF come whole from ReportHtml and ReportRtf; all three then go
 * through one StagedFile that is written and committed. The image formats render each page at 150
 * dpi, encode it and stage one file per page, committing only after every page has been written,
 * and then delete page files of an earlier export that the new set does not overwrite. A progress
 * callback that returns false cancels, and the outcome carries ok with the files, an error text,
 * or cancelled.
 */
#include "report/ReportExport.h"

#include "report/GifWriter.h"
#include "report/ReportPainter.h"
#include "report/StagedFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <vector>

namespace quellix {

namespace {

// At 150 dpi a Letter page becomes 215.9 / 25.4 × 150 = 1275 by 279.4 / 25.4 × 150 = 1650 pixels.
constexpr int kImageDotsPerInch = 150;

// entry is the text of the format list, filter the file-dialog filter, and extension the default
// suffix without its dot.
struct FormatInfo {
    ReportFormat format;
    const char* entry;
    const char* filter;
    const char* extension;
};

// ReportFormatEntries lists these in this order, so an entry's position in that list is its index
// here.
constexpr FormatInfo kFormats[] = {
    {ReportFormat::Pdf, "PDF File (Adobe Acrobat Reader)", "PDF File (*.pdf)|*.pdf|", "pdf"},
    {ReportFormat::Rtf, "RTF (MS-Word)", "Rich Text Format (*.rtf)|*.rtf|", "rtf"},
    {ReportFormat::Html, "HTML File (Web Browser)", "HTML File (*.html;*.htm)|*.html;*.htm|", "html"},
    {ReportFormat::Gif, "GIF (Graphics Program)", "GIF Image (*.gif)|*.gif|", "gif"},
    {ReportFormat::Bmp, "BMP (Graphics Program)", "Bitmap (*.bmp)|*.bmp|", "bmp"},
    {ReportFormat::Jpeg, "JPG (Graphics Program)", "JPEG Image (*.jpg;*.jpeg)|*.jpg;*.jpeg|", "jpg"},
    {ReportFormat::Tiff, "TIF (Graphics Program)", "TIFF Image (*.tif;*.tiff)|*.tif;*.tiff|", "tif"},
};

// A format missing from the table falls back to the PDF row.
const FormatInfo& infoOf(ReportFormat format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format)
            return info;
    return kFormats[0];
}

// No margins, so the painted area is the whole sheet and the layout's millimetres are measured
// from its corner.
QPageLayout letterPage() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// "Plant A.jpg", 2 → "Plant A-2.jpg"
QString pageFileName(const QString& fileName, int page) {
    const QFileInfo info(fileName);
    // Without a suffix no dot is added: "Plant A", 3 gives "Plant A-3"; a bare relative name gets
    // the path ".", as in "./Plant A-2.jpg".
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    return QString("%1/%2-%3%4").arg(info.path(), info.completeBaseName()).arg(page).arg(suffix);
}

// An empty callback never cancels.
bool cancelled(const ExportProgress& progress, int done, int total) {
    return progress && !progress(done, total);
}

ExportOutcome failed(const QString& error) {
    ExportOutcome outcome;
    outcome.error = error;
    return outcome;
}

ExportOutcome written(const QStringList& files) {
    ExportOutcome outcome;
    outcome.ok = true;
    outcome.files = files;
    return outcome;
}

ExportOutcome cancelledExport() {
    ExportOutcome outcome;
    outcome.cancelled = true;
    return outcome;
}

// The file is listed as written only when both the write and the commit succeed; otherwise
// StagedFile's own failure text is returned.
ExportOutcome writeWhole(const QString& fileName, const QByteArray& bytes) {
    StagedFile file(fileName);
    if (!file.write(bytes) || !file.commit())
        return failed(file.failure());
    return written({fileName});
}

// The PDF is made in memory and then written like every other export, so that a failed write names
// the system's reason.
ExportOutcome writePdf(const ReportDocument& document, const QString& fileName,
                       const ExportProgress& progress) {
    QByteArray bytes;
    bool complete = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(letterPage());
        pdf.setResolution(600);
        pdf.setTitle(QString::fromStdString(document.title));
        pdf.setCreator("Quellix");
        ReportPainter painter(document);
        complete = painter.paintAll(pdf, progress);
    }
    // On cancel nothing is written to disk.
    if (!complete)
        return cancelledExport();
    return writeWhole(fileName, bytes);
}

QImage pageImage(ReportPainter& painter, int index) {
    // The + 0.5 rounds to the nearest pixel; for Letter both sizes are whole numbers already.
    const QSize size(static_cast<int>(kPageWidthMm / 25.4 * kImageDotsPerInch + 0.5),
                     static_cast<int>(kPageHeightMm / 25.4 * kImageDotsPerInch + 0.5));
    QImage image(size, QImage::Format_RGB32);
    // The RGB32 image starts with undefined pixels, so it is whitened before painting.
    image.fill(Qt::white);
    // 150 / 0.0254 = 5905.5, rounded to 5906, so the files record 150 dpi.
    const int dotsPerMetre = static_cast<int>(kImageDotsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter p(&image);
    painter.paintPage(p, index, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// An empty result means encoding failed; writeImages turns it into an error for that page. Any
// format other than GIF, BMP or JPEG is written as TIFF.
QByteArray encoded(const QImage& image, ReportFormat format) {
    if (format == ReportFormat::Gif)
        return GifBytes(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == ReportFormat::Bmp    ? "bmp"
                                 : format == ReportFormat::Jpeg ? "jpeg"
                                                                : "tiff");
    if (format == ReportFormat::Jpeg)
        writer.setQuality(95);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Every page goes to a temporary file beside its target; only when all are written are they renamed.
// Then the pages of an earlier export under the same name that this one did not replace are removed,
// so that the folder holds exactly the new set.
ExportOutcome writeImages(const ReportDocument& document, ReportFormat format, const QString& fileName,
                          const ExportProgress& progress) {
    const int count = static_cast<int>(document.pages.size());
    const QStringList targets = ReportImageFileNames(fileName, count);
    // The earlier files must be collected before anything is committed, or the new pages would be
    // counted among them.
    const QStringList earlier = EarlierImageExport(fileName);
    std::vector<std::unique_ptr<StagedFile>> staged;
    ReportPainter painter(document);
    for (int i = 0; i < count; ++i) {
        // done is the number of pages already rendered; cancelling here returns before any commit.
        if (cancelled(progress, i, count))
            return cancelledExport();
        const QByteArray bytes = encoded(pageImage(painter, i), format);
        if (bytes.isEmpty())
            return failed(QString("The page %1 could not be encoded.").arg(i + 1));
        // The staged files are kept alive until every page is ready, then committed in page order.
        auto file = std::make_unique<StagedFile>(targets[i]);
        if (!file->write(bytes))
            return failed(file->failure());
        staged.push_back(std::move(file));
    }
    for (const std::unique_ptr<StagedFile>& file : staged)
        if (!file->commit())
            return failed(file->failure());
    // If an earlier export had 5 pages and this one has 3, "-4" and "-5" are removed; a single
    // "Plant A.jpg" left from a one-page export is removed when the new export has several pages.
    for (const QString& stale : earlier)
        if (!targets.contains(stale) && !QFile::remove(stale))
            return failed(QString("%1 of an earlier export could not be removed.").arg(stale));
    return written(targets);
}

} // namespace

QStringList ReportFormatEntries() {
    QStringList entries;
    for (const FormatInfo& info : kFormats)
        entries << info.entry;
    return entries;
}

QString ReportFormatFilter(ReportFormat format) {
    return infoOf(format).filter;
}

bool IsImageFormat(ReportFormat format) {
    return format == ReportFormat::Gif || format == ReportFormat::Bmp || format == ReportFormat::Jpeg ||
           format == ReportFormat::Tiff;
}

QString ReportFormatExtension(ReportFormat format) {
    return infoOf(format).extension;
}

// The comparison ignores case, so "Report.PDF" is a PDF; "htm", "jpeg" and "tiff" are accepted
// besides the table's extensions, and any other suffix, or none, gives no format.
std::optional<ReportFormat> ReportFormatOfFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "htm")
        return ReportFormat::Html;
    if (suffix == "jpeg")
        return ReportFormat::Jpeg;
    if (suffix == "tiff")
        return ReportFormat::Tiff;
    for (const FormatInfo& info : kFormats)
        if (suffix == info.extension)
            return info.format;
    return std::nullopt;
}

QStringList ReportImageFileNames(const QString& fileName, int pageCount) {
    // A count of 0 or 1 keeps the name unnumbered.
    if (pageCount <= 1)
        return {fileName};
    QStringList names;
    for (int page = 1; page <= pageCount; ++page)
        names << pageFileName(fileName, page);
    return names;
}

QStringList EarlierImageExport(const QString& fileName) {
    QStringList files;
    if (QFileInfo(fileName).isFile())
        files << fileName;
    // Probing stops at the first missing number, so a "-4" that comes after a missing "-3" is not
    // found.
    for (int page = 1;; ++page) {
        const QString name = pageFileName(fileName, page);
        if (!QFileInfo(name).isFile())
            break;
        files << name;
    }
    return files;
}

// HTML and RTF are built whole before writing and never call the progress callback, so they cannot
// be cancelled.
ExportOutcome ExportReport(const ReportDocument& document, ReportFormat format, const QString& fileName,
                           const ExportProgress& progress) {
    switch (format) {
    case ReportFormat::Pdf:
        return writePdf(document, fileName, progress);
    case ReportFormat::Html:
        return writeWhole(fileName, ReportHtml(document));
    case ReportFormat::Rtf:
        return writeWhole(fileName, ReportRtf(document));
    case ReportFormat::Gif:
    case ReportFormat::Bmp:
    case ReportFormat::Jpeg:
    case ReportFormat::Tiff:
        return writeImages(document, format, fileName, progress);
    }
    return failed("Unknown format.");
}

} // namespace quellix
