#pragma once

#include "report/ReportDocument.h"

#include <QImage>
#include <QSize>

namespace quellix {

class HarmonicChart;

// What a chart shows, taken from a drawn chart; and the reverse, for drawing it again.
ChartSnapshot SnapshotOf(const HarmonicChart& chart);
void ApplySnapshot(const ChartSnapshot& snapshot, HarmonicChart& chart);

// The chart drawn into a picture of the given size in pixels, on white.
QImage ChartImage(const ChartSnapshot& snapshot, const QSize& size);

} // namespace quellix
