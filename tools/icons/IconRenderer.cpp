// Renders an SVG icon into a square PNG at build time, for the icon theme's fixed sizes.
//
//   quellix_icon_renderer ICON.svg SIZE OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints the message after the tool's name on standard error and ends the process with a failure
// status, so the build step that runs the tool stops.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "quellix_icon_renderer: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    // arguments() lists the program name first, so the three operands give four entries.
    const QStringList args = application.arguments();
    if (args.size() != 4)
        fail("usage: quellix_icon_renderer ICON.svg SIZE OUTPUT.png");
    QSvgRenderer drawing(args[1]);
    if (!drawing.isValid())
        fail("cannot read " + args[1]);
    bool ok = false;
    const int size = args[2].toInt(&ok);
    if (!ok || size < 1 || size > 1024)
        fail("the size must be a whole number of pixels from 1 to 1024, not " + args[2]);

    // Premultiplied ARGB filled with transparent leaves whatever the drawing does not paint
    // see-through in the PNG.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is scaled into the whole square; for example, a 24 by 24 drawing at size 48 is
    // drawn twice as large.
    drawing.render(&painter, QRectF(0, 0, size, size));
    // The painter is ended before saving so that its drawing is finished in the image.
    painter.end();
    if (!image.save(args[3], "PNG"))
        fail("cannot write " + args[3]);
    return EXIT_SUCCESS;
}
