#pragma once

#include <QByteArray>
#include <QImage>

namespace quellix {

// The image as a GIF file (256 colours: a fixed palette that holds the report's black, blue, red,
// greys and white exactly). Empty when encoding fails.
QByteArray GifBytes(const QImage& image);

} // namespace quellix
