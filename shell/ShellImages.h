#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace quellix {

// The program's own pictures (SVG drawings compiled into the executable under ":/images").
namespace images {
inline const QString kBanner = QStringLiteral(":/images/banner.svg");         // 215 x 66, main window
inline const QString kBackground = QStringLiteral(":/images/background.svg"); // main window client area
inline const QString kSplash = QStringLiteral(":/images/splash.svg");         // 626 x 338
inline const QString kAbout = QStringLiteral(":/images/about.svg");           // 626 x 338
inline const QString kTreeProject = QStringLiteral(":/images/tree_project.svg");
inline const QString kTreeCategory = QStringLiteral(":/images/tree_category.svg");
inline const QString kTreeSystem = QStringLiteral(":/images/tree_system.svg");
// The application icon, the same drawing the desktop shows in its menus.
inline const QString kApplicationIcon = QStringLiteral(":/images/application.svg");

// Picture of a drive series by its code: 0 Linear Load (a motor), 1 Alder, 2 Birch, 3 Cedar.
QString SeriesPicture(int seriesCode);
// Icon of wizard step 1..5.
QString StepIcon(int step);
} // namespace images

// Makes the pictures available; the resources live in a static library, so they must be
// registered before first use. Every function below does it; call it when using the paths directly.
void InitShellImages();

// The drawing rendered at `size` logical pixels, sharp on the primary screen's pixel ratio.
// A null pixmap when the drawing cannot be read.
QPixmap SvgPixmap(const QString& path, const QSize& size);

// An icon that renders the drawing at whatever size it is shown.
QIcon SvgIcon(const QString& path);

} // namespace quellix
