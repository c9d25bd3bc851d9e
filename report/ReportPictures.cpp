/*
 * Turns the report's pictures and charts into PNG bytes for documents that embed images. Built-in
 * pictures are rendered from SVG resources, and the company logo's stored PNG is passed through.
 * Charts are painted into a white RGB image and cut to an 8-bit palette before encoding.
 * DocumentPictures caches every encoded result in m_encoded under a key built from everything that
 * affects the drawing, so a picture or chart placed many times is drawn once. The cache also keeps
 * one HarmonicChart per title for reuse.
 */
#include "report/ReportPictures.h"

#include "charts/HarmonicChart.h"
#include "report/ChartSnapshot.h"
#include "report/ReportResources.h"
#include "ui/QtText.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace quellix {

namespace {

// Every kind other than MakerLogo gets the one-line diagram.
const char* svgResource(PictureKind kind) {
    return kind == PictureKind::MakerLogo ? ":/report/maker-logo.svg" : ":/report/one-line-diagram.svg";
}

// Decodes the stored bytes as PNG; a null image when they are not valid PNG.
QImage companyLogo(const ReportPicture& picture) {
    return QImage::fromData(reinterpret_cast<const uchar*>(picture.png.data()),
                            static_cast<qsizetype>(picture.png.size()), "PNG");
}

// The picture's own proportions: the whole drawing of a built-in picture, the company logo's pixels.
QSizeF ownSize(const ReportPicture& picture) {
    // An undecodable logo yields an empty size, which callers treat as "cannot be drawn".
    if (picture.kind == PictureKind::CompanyLogo)
        return companyLogo(picture).size();
    EnsureReportResources();
    QSvgRenderer svg(QString(svgResource(picture.kind)));
    // An SVG that fails to load gives an empty size rather than the renderer's default view box.
    return svg.isValid() ? QSizeF(svg.viewBoxF().size()) : QSizeF();
}

// Appends the raw bytes of a value, so equal values give equal key fragments.
template <typename Value> void append(std::string& key, const Value& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything a drawn chart depends on, so that equal keys draw equal pictures.
std::string chartKey(const ReportChart& chart) {
    const ChartSnapshot& s = chart.chart;
    // The newline separators keep different title and axis-title splits from producing the same
    // key.
    std::string key = "chart\n" + s.title + '\n' + s.leftAxisTitle + '\n';
    append(key, chart.rect.width);
    append(key, chart.rect.height);
    append(key, s.bars);
    append(key, s.barCount);
    append(key, s.automaticMaximum);
    append(key, s.axisMaximum);
    // A missing step is stored as -1 so it differs from any real step.
    append(key, s.axisStep.value_or(-1.0));
    append(key, s.axisLabelDecimals);
    append(key, s.valueDecimals);
    append(key, s.valuesVisible);
    key += s.numberFormat.decimalSeparator + '\n' + s.numberFormat.thousandSeparator + '\n';
    // Order-limit data enters the key only when present, so two charts that differ only there stay
    // distinct.
    if (s.orderLimits) {
        append(key, s.orderLimits->values);
        append(key, s.orderLimits->limits);
        append(key, s.orderLimits->over);
    }
    return key;
}

// A chart is a few colours plus the shades of its smoothed edges. Eight levels a channel keep every
// line, bar and text in its own colour and the edges smooth, and an image of so few colours compresses
// to a fifth of its bytes. The 256 most used of the 512 possible colours make its palette; a rarer one
// takes the nearest of them. (Qt's own reduction maps to a fixed colour cube, which loses the light grid
// lines.)
QImage inFewColours(const QImage& rgb) {
    // Each channel is rounded to one of 8 levels: c=0 gives 0, c=128 gives (896+127)/255 = 4, and
    // c=255 gives 7.
    constexpr int kLevels = 8;
    constexpr int kColours = kLevels * kLevels * kLevels;
    std::array<int, 256> levelOf{};
    for (int c = 0; c < 256; ++c)
        levelOf[static_cast<size_t>(c)] = (c * (kLevels - 1) + 127) / 255;
    const int width = rgb.width();
    const int height = rgb.height();
    // One 9-bit code per pixel, red*64 + green*8 + blue; white is 7*64+7*8+7 = 511. Codes stay
    // below 512, so quint16 holds them.
    std::vector<quint16> codes(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::array<qsizetype, kColours> counts{};
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x, ++at) {
            const QRgb p = line[x];
            const int code =
                (levelOf[static_cast<size_t>(qRed(p))] * kLevels + levelOf[static_cast<size_t>(qGreen(p))]) *
                    kLevels +
                levelOf[static_cast<size_t>(qBlue(p))];
            codes[at] = static_cast<quint16>(code);
            ++counts[static_cast<size_t>(code)];
        }
    }
    std::array<int, kColours> byUse{};
    std::iota(byUse.begin(), byUse.end(), 0);
    // Most used codes come first; stable sorting keeps equal counts in ascending code order, so
    // the palette is deterministic.
    std::stable_sort(byUse.begin(), byUse.end(), [&](int a, int b) {
        return counts[static_cast<size_t>(a)] > counts[static_cast<size_t>(b)];
    });
    // Turns a level back into 0..255; level 4 becomes 4*255/7 = 145.
    const auto channel = [](int code, int shift) { return code / shift % kLevels * 255 / (kLevels - 1); };
    const auto colour = [&](int code) {
        return qRgb(channel(code, kLevels * kLevels), channel(code, kLevels), channel(code, 1));
    };
    QList<QRgb> palette;
    std::array<uchar, kColours> indexOf{};
    for (int code : byUse) {
        // The list is sorted by count, so the first unused code means all remaining codes are
        // unused too.
        if (counts[static_cast<size_t>(code)] == 0)
            break;
        // The first 256 codes in use get their own palette entry; the index fits a uchar.
        if (palette.size() < 256) {
            indexOf[static_cast<size_t>(code)] = static_cast<uchar>(palette.size());
            palette << colour(code);
            continue;
        }
        const QRgb c = colour(code);
        // Squared RGB distance; the nearest existing palette entry stands in for a code that did
        // not fit.
        const auto distance = [&](QRgb p) {
            const int r = qRed(p) - qRed(c), g = qGreen(p) - qGreen(c), b = qBlue(p) - qBlue(c);
            return r * r + g * g + b * b;
        };
        indexOf[static_cast<size_t>(code)] =
            static_cast<uchar>(std::min_element(palette.begin(), palette.end(),
                                                [&](QRgb a, QRgb b) { return distance(a) < distance(b); }) -
                               palette.begin());
    }
    QImage indexed(width, height, QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    at = 0;
    for (int y = 0; y < height; ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < width; ++x, ++at)
            line[x] = indexOf[codes[at]];
    }
    return indexed;
}

} // namespace

// 25.4 mm per inch, rounded and never below one pixel. For example, 50 mm at 96 dpi is 188.98,
// which becomes 189.
int PixelsOf(double mm, int dotsPerInch) {
    return std::max(1, static_cast<int>(std::lround(mm / 25.4 * dotsPerInch)));
}

QSizeF PictureSizeMm(const ReportPicture& picture) {
    QSizeF size = ownSize(picture);
    if (size.isEmpty())
        return {};
    // Fits the picture's proportions inside its place. A 200x100 view box in an 80x60 mm place
    // becomes 80x40 mm.
    size.scale(picture.rect.width, picture.rect.height, Qt::KeepAspectRatio);
    return size;
}

QImage PictureImage(const ReportPicture& picture, int widthPixels) {
    if (picture.kind == PictureKind::CompanyLogo)
        return companyLogo(picture);
    EnsureReportResources();
    QSvgRenderer svg(QString(svgResource(picture.kind)));
    const QSizeF whole = svg.viewBoxF().size();
    if (!svg.isValid() || whole.isEmpty() || widthPixels <= 0)
        return {};
    // The height follows the view box ratio, rounded, with at least one pixel.
    const QSize size(widthPixels, std::max(1, static_cast<int>(std::lround(widthPixels * whole.height() /
                                                                           whole.width()))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // White fill so the SVG's transparent areas come out white in the document.
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

DocumentPictures::DocumentPictures(int chartDotsPerInch) : m_chartDotsPerInch(chartDotsPerInch) {}

DocumentPictures::~DocumentPictures() = default;

const QByteArray& DocumentPictures::picturePng(const ReportPicture& picture) {
    // The key holds the kind and the raw bytes of the place's size, plus the logo's own bytes for
    // a company logo.
    std::string key = "picture\n" + std::to_string(static_cast<int>(picture.kind)) + '\n';
    append(key, picture.rect.width);
    append(key, picture.rect.height);
    if (picture.kind == PictureKind::CompanyLogo)
        key += picture.png;
    // The entry is inserted empty before drawing, so a picture that cannot be drawn is cached as
    // empty bytes too. References into std::map stay valid as more entries are added.
    auto [found, added] = m_encoded.try_emplace(key);
    if (!added)
        return found->second;
    if (picture.kind == PictureKind::CompanyLogo) {
        // The logo was read and stored as PNG when the report was built: its bytes go in as they are.
        if (!companyLogo(picture).isNull())
            found->second = QByteArray::fromStdString(picture.png);
        return found->second;
    }
    const QSizeF size = PictureSizeMm(picture);
    if (!size.isEmpty())
        found->second = PngBytes(PictureImage(picture, PixelsOf(size.width(), kDocumentPictureDpi)));
    return found->second;
}

void DocumentPictures::paintChart(QPainter& painter, const ReportChart& chart, const QRectF& target) {
    // Order-limit snapshots are painted directly and never use the per-title chart cache.
    if (chart.chart.orderLimits) {
        PaintOrderLimitSnapshot(painter, target, chart.chart);
        return;
    }
    // One HarmonicChart per title, created on first use as paint-only. The snapshot is reapplied
    // on every call, so a reused chart always shows the current data.
    auto& drawn = m_charts[chart.chart.title];
    if (!drawn) {
        drawn = std::make_unique<HarmonicChart>(toQ(chart.chart.title));
        drawn->setPaintOnly(true);
    }
    ApplySnapshot(chart.chart, *drawn);
    drawn->paint(painter, target);
}

const QByteArray& DocumentPictures::chartPng(const ReportChart& chart) {
    // The same key-first caching as picturePng, keyed by chartKey.
    auto [found, added] = m_encoded.try_emplace(chartKey(chart));
    if (!added)
        return found->second;
    QImage image(PixelsOf(chart.rect.width, m_chartDotsPerInch),
                 PixelsOf(chart.rect.height, m_chartDotsPerInch), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in this inner scope so that painting ends before the image is reduced
        // and encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintChart(painter, chart, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    found->second = PngBytes(inFewColours(image));
    return found->second;
}

} // namespace quellix
