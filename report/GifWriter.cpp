/*
 * Encodes a QImage as a one-frame GIF in memory with giflib. The image is mapped to a fixed
 * 256-entry palette, and giflib writes through a callback that appends to a QByteArray. Any
 * failing giflib step makes the result empty.
 */
#include "report/GifWriter.h"

#include <gif_lib.h>

#include <vector>

namespace quellix {

namespace {

// 6 x 6 x 6 colour cube, then greys, then the report's own colours.
QList<QRgb> reportPalette() {
    // 216 cube colours, 31 greys and 4 report colours make 251 entries; white pads the rest to
    // 256.
    QList<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 1; i < 32; ++i)
        colours.push_back(qRgb(i * 8, i * 8, i * 8));
    colours.push_back(qRgb(0, 0, 160));
    colours.push_back(qRgb(31, 95, 153));
    colours.push_back(qRgb(90, 143, 196));
    colours.push_back(qRgb(192, 0, 0));
    while (colours.size() < 256)
        colours.push_back(qRgb(255, 255, 255));
    return colours;
}

int appendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    // UserData is the QByteArray handed to EGifOpen.
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), length);
    return length;
}

} // namespace

QByteArray GifBytes(const QImage& source) {
    const QList<QRgb> palette = reportPalette();
    const QImage image = source.convertToFormat(QImage::Format_RGB32)
                             .convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToBuffer, &error);
    if (!gif)
        return {};
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(qRed(palette[i])),
                                           static_cast<GifByteType>(qGreen(palette[i])),
                                           static_cast<GifByteType>(qBlue(palette[i]))};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // A screen with 8-bit colour resolution, background index 0 and the global map, then one
    // non-interlaced image that covers it.
    bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType*>(image.constScanLine(y)), image.width()) == GIF_OK;
    // The map is freed whether or not writing succeeded.
    if (map)
        GifFreeMapObject(map);
    // The file is closed even after a failed step, and a failed close also empties the result.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? out : QByteArray();
}

} // namespace quellix
