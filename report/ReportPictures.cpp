#include "report/ReportPictures.h"

#include "report/ReportResources.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>

namespace quellix {

QImage PictureImage(const ReportPicture& picture, int widthPixels) {
    if (picture.kind == PictureKind::CompanyLogo)
        return QImage::fromData(reinterpret_cast<const uchar*>(picture.png.data()),
                                static_cast<qsizetype>(picture.png.size()), "PNG");
    EnsureReportResources();
    QSvgRenderer svg(QString(picture.kind == PictureKind::MakerLogo ? ":/report/maker-logo.svg"
                                                                    : ":/report/one-line-diagram.svg"));
    if (!svg.isValid() || svg.defaultSize().isEmpty())
        return {};
    const QSize size(widthPixels, widthPixels * svg.defaultSize().height() / svg.defaultSize().width());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace quellix
