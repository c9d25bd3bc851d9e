#include "report/ReportExport.h"

#include "report/GifWriter.h"
#include "report/ReportPainter.h"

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
#include <QSaveFile>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace quellix {

namespace {

constexpr int kImageDotsPerInch = 150;

struct FormatInfo {
    ReportFormat format;
    const char* entry;
    const char* filter;
    const char* extension;
};

constexpr FormatInfo kFormats[] = {
    {ReportFormat::Pdf, "PDF File (Adobe Acrobat Reader)", "PDF File (*.pdf)|*.pdf|", "pdf"},
    {ReportFormat::Rtf, "RTF (MS-Word)", "Rich Text Format (*.rtf)|*.rtf|", "rtf"},
    {ReportFormat::Html, "HTML File (Web Browser)", "HTML File (*.html;*.htm)|*.html;*.htm|", "html"},
    {ReportFormat::Gif, "GIF (Graphics Program)", "GIF Image (*.gif)|*.gif|", "gif"},
    {ReportFormat::Bmp, "BMP (Graphics Program)", "Bitmap (*.bmp)|*.bmp|", "bmp"},
    {ReportFormat::Jpeg, "JPG (Graphics Program)", "JPEG Image (*.jpg;*.jpeg)|*.jpg;*.jpeg|", "jpg"},
    {ReportFormat::Tiff, "TIF (Graphics Program)", "TIFF Image (*.tif;*.tiff)|*.tif;*.tiff|", "tif"},
};

const FormatInfo& infoOf(ReportFormat format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format)
            return info;
    return kFormats[0];
}

QPageLayout letterPage() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool cancelled(const ExportProgress& progress, int done, int total) {
    return progress && !progress(done, total);
}

ExportOutcome failed(const QString& error) {
    ExportOutcome outcome;
    outcome.error = error;
    return outcome;
}

ExportOutcome writeWhole(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failed(file.errorString());
    ExportOutcome outcome;
    outcome.ok = true;
    outcome.files = {fileName};
    return outcome;
}

ExportOutcome writePdf(const ReportDocument& document, const QString& fileName,
                       const ExportProgress& progress) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    bool complete = false;
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(letterPage());
        pdf.setResolution(600);
        pdf.setTitle(QString::fromStdString(document.title));
        pdf.setCreator("Quellix");
        ReportPainter painter(document);
        complete = painter.paintAll(pdf, progress);
    }
    if (!complete) {
        file.cancelWriting();
        ExportOutcome outcome;
        outcome.cancelled = true;
        return outcome;
    }
    if (!file.commit())
        return failed(file.errorString());
    ExportOutcome outcome;
    outcome.ok = true;
    outcome.files = {fileName};
    return outcome;
}

QImage pageImage(ReportPainter& painter, int index) {
    const QSize size(static_cast<int>(kPageWidthMm / 25.4 * kImageDotsPerInch + 0.5),
                     static_cast<int>(kPageHeightMm / 25.4 * kImageDotsPerInch + 0.5));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(kImageDotsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter p(&image);
    painter.paintPage(p, index, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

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
ExportOutcome writeImages(const ReportDocument& document, ReportFormat format, const QString& fileName,
                          const ExportProgress& progress) {
    const int count = static_cast<int>(document.pages.size());
    const QStringList targets = ReportImageFileNames(fileName, count);
    std::vector<std::unique_ptr<QTemporaryFile>> written;
    ReportPainter painter(document);
    for (int i = 0; i < count; ++i) {
        if (cancelled(progress, i, count)) {
            ExportOutcome outcome;
            outcome.cancelled = true;
            return outcome;
        }
        const QByteArray bytes = encoded(pageImage(painter, i), format);
        if (bytes.isEmpty())
            return failed(QString("The page %1 could not be encoded.").arg(i + 1));
        auto file =
            std::make_unique<QTemporaryFile>(QFileInfo(targets[i]).absolutePath() + "/.quellix-XXXXXX");
        if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
            return failed(file->errorString());
        file->close();
        written.push_back(std::move(file));
    }
    for (int i = 0; i < count; ++i) {
        QTemporaryFile& file = *written[static_cast<size_t>(i)];
        if (QFile::exists(targets[i]) && !QFile::remove(targets[i]))
            return failed(QString("%1 could not be replaced.").arg(targets[i]));
        if (!file.rename(targets[i]))
            return failed(file.errorString());
        file.setAutoRemove(false);
        QFile::setPermissions(targets[i],
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    ExportOutcome outcome;
    outcome.ok = true;
    outcome.files = targets;
    return outcome;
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

QString ReportFormatExtension(ReportFormat format) {
    return infoOf(format).extension;
}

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
    if (pageCount <= 1)
        return {fileName};
    const QFileInfo info(fileName);
    const QString stem = info.path() + "/" + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    QStringList names;
    for (int page = 1; page <= pageCount; ++page)
        names << QString("%1-%2%3").arg(stem).arg(page).arg(suffix);
    return names;
}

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
