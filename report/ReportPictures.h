#pragma once

#include "report/ReportDocument.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <map>
#include <memory>
#include <string>

namespace quellix {

class HarmonicChart;

// Pictures in the document formats (HTML, RTF) are pixels at this resolution of their place on the page.
inline constexpr int kDocumentPictureDpi = 150;
// Charts are many (four for each system), so they take the resolution a page read on screen needs and
// no more, which keeps a report of hundreds of systems small enough to send.
inline constexpr int kDocumentChartDpi = 96;

// Pixels of a length in millimetres at a resolution.
int PixelsOf(double mm, int dotsPerInch);

// The size a picture takes on the page, as painted: its own proportions fitted into its place. Empty
// when it cannot be drawn.
QSizeF PictureSizeMm(const ReportPicture& picture);

// A picture of the report as an image of the given width (the height keeps the picture's own
// proportions); a null image when it cannot be drawn. The company logo is the picture read when the
// report was built, at its own size.
QImage PictureImage(const ReportPicture& picture, int widthPixels);

// PNG bytes of an image.
QByteArray PngBytes(const QImage& image);

// The pictures and charts of one written document, each drawn and encoded once however often it is
// placed (the same chart on several pages, the same picture on every page).
class DocumentPictures {
public:
    explicit DocumentPictures(int chartDotsPerInch = kDocumentChartDpi);
    ~DocumentPictures();

    // PNG of a picture at the size it takes on the page; empty when it cannot be drawn.
    const QByteArray& picturePng(const ReportPicture& picture);
    // PNG of a chart at the size of its place on the page, in at most 256 colours.
    const QByteArray& chartPng(const ReportChart& chart);

private:
    void paintChart(QPainter& painter, const ReportChart& chart, const QRectF& target);

    int m_chartDotsPerInch;
    std::map<std::string, QByteArray> m_encoded;
    std::map<std::string, std::unique_ptr<HarmonicChart>> m_charts; // by title, laid out once per size
};

} // namespace quellix
