/*
 * Loads the company logo for the report. The file is read with a size cap, its bytes are decoded
 * through an in-memory buffer, and large pictures are scaled down while decoding. On any failure
 * the image stays null and failure and problem say why.
 */
#include "report/CompanyLogo.h"

#include "persistence/UserFile.h"
#include "ui/QtText.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>

namespace quellix {

CompanyLogo ReadCompanyLogo(const QString& fileName) {
    CompanyLogo logo;
    const UserFileRead read = ReadUserFileWithin(fromQ(fileName), kMaxLogoFileBytes);
    if (!read.ok()) {
        // Only a missing file (ENOENT) counts as Missing; every other refusal reads FileRefused.
        logo.failure = read.problem == UserFileProblem::SystemError && read.error == ENOENT
                           ? CompanyLogo::Failure::Missing
                           : CompanyLogo::Failure::FileRefused;
        logo.problem = QString("The company logo %1 cannot be read. %2")
                           .arg(fileName, toQ(UserFileProblemText(read, kMaxLogoFileBytes)));
        return logo;
    }
    // The bytes are wrapped, not copied; `read` lives until the function returns, after decoding.
    QByteArray bytes = QByteArray::fromRawData(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The content tells the format; the name's extension stands in for a format without a signature.
    QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        format = QFileInfo(fileName).suffix().toLower().toLatin1();
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true);
    // E.g. a 4000 × 1000 picture decodes as 2000 × 500; an unknown size leaves it unscaled.
    if (const QSize size = reader.size();
        size.isValid() && (size.width() > kLogoLargestSide || size.height() > kLogoLargestSide))
        reader.setScaledSize(size.scaled(kLogoLargestSide, kLogoLargestSide, Qt::KeepAspectRatio));
    logo.image = reader.read();
    // A null image means the decode failed, and the reader's error text becomes part of the
    // message.
    if (logo.image.isNull()) {
        logo.failure = CompanyLogo::Failure::NotAPicture;
        logo.problem = QString("The company logo %1 is not a picture that can be read. %2.")
                           .arg(fileName, reader.errorString());
    }
    return logo;
}

} // namespace quellix
