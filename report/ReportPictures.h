#pragma once

#include "report/ReportDocument.h"

#include <QByteArray>
#include <QImage>

namespace quellix {

// A picture of the report as an image of the given width (the height keeps the place's proportions);
// a null image when it cannot be drawn. The company logo is the picture read when the report was
// built, at its own size.
QImage PictureImage(const ReportPicture& picture, int widthPixels);

// PNG bytes of an image.
QByteArray PngBytes(const QImage& image);

} // namespace quellix
