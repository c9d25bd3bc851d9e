/*
 * Maps drive series codes and wizard steps to resource paths, and renders the compiled-in SVG
 * drawings as pixmaps or icons. Both rendering functions first call InitShellImages, which
 * registers the resources only once.
 */
#include "shell/ShellImages.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <array>

// Outside any namespace, as the resource macro requires.
static void RegisterQuellixResources() {
    Q_INIT_RESOURCE(quellix);
}

namespace quellix {

namespace images {

QString SeriesPicture(int seriesCode) {
    static const std::array<QString, 4> pictures = {
        QStringLiteral(":/images/series_linear.svg"), QStringLiteral(":/images/series_alder.svg"),
        QStringLiteral(":/images/series_birch.svg"), QStringLiteral(":/images/series_cedar.svg")};
    // Codes outside 0..3, negative ones included, give an empty path instead of indexing past the
    // table.
    if (seriesCode < 0 || seriesCode >= static_cast<int>(pictures.size()))
        return {};
    return pictures[static_cast<size_t>(seriesCode)];
}

QString StepIcon(int step) {
    if (step < 1 || step > 5)
        return {};
    return QStringLiteral(":/images/step%1.svg").arg(step);
}

} // namespace images

void InitShellImages() {
    // C++ initializes a function-local static once, so only the first call registers the
    // resources.
    static const bool registered = [] {
        RegisterQuellixResources();
        return true;
    }();
    (void)registered;
}

QPixmap SvgPixmap(const QString& path, const QSize& size) {
    InitShellImages();
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels: 100 x 50 on a 2.0 ratio screen makes 200 x 100, and
    // setting the ratio below makes it lay out as 100 x 50 again.
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon SvgIcon(const QString& path) {
    InitShellImages();
    return QIcon(path); // the SVG icon engine renders it at each requested size
}

} // namespace quellix
