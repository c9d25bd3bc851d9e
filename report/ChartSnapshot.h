#pragma once

#include "report/ReportDocument.h"

class QPainter;
class QRectF;

namespace quellix {

class HarmonicChart;

// What a chart shows, taken from a drawn chart; and the reverse, for drawing it again.
ChartSnapshot SnapshotOf(const HarmonicChart& chart);
void ApplySnapshot(const ChartSnapshot& snapshot, HarmonicChart& chart);

// Draws a by-order limit chart (a snapshot with orderLimits) into `target`.
void PaintOrderLimitSnapshot(QPainter& painter, const QRectF& target, const ChartSnapshot& snapshot);

} // namespace quellix
