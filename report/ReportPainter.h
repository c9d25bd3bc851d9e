#pragma once

#include "report/ReportDocument.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace quellix {

class HarmonicChart;

// Paints report pages with one QPainter onto any device: preview, printer, PDF, images. Positions
// are millimetres of a US Letter page, scaled to the device's resolution.
class ReportPainter {
public:
    explicit ReportPainter(const ReportDocument& document);
    ~ReportPainter();

    // Paints page `index` (0-based) into `page`, the device rectangle of the whole sheet.
    void paintPage(QPainter& painter, int index, const QRectF& page);

    // Paints every page onto a paged device (a printer or a PDF writer), a new page between pages.
    // `progress` is asked before each page; false stops. Returns false when stopped.
    bool paintAll(QPagedPaintDevice& device, const std::function<bool(int page, int count)>& progress = {});

private:
    HarmonicChart& chartTitled(const std::string& title);

    const ReportDocument& m_document;
    std::map<std::string, std::unique_ptr<HarmonicChart>> m_charts;
};

} // namespace quellix
