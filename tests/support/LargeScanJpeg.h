#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace quellix::testing {

// A colour JPEG whose header declares 12,000 x 9,000 pixels, as a letterhead scanned at 1,200 dpi
// does. Its scan holds the pixels of a small picture only (the decoder fills the rest), which keeps
// the file small; the header is what makes a reader that does not scale refuse it.
inline QByteArray LargeScanJpeg() {
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(QColor(0, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(small.save(&buffer, "JPEG"));
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2)); // baseline frame header
    EXPECT_GT(frame, 0);
    // Marker (2), length (2), precision (1), then the height and the width, big-endian.
    const auto put16 = [&](qsizetype at, int value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value & 0xFF);
    };
    put16(frame + 5, 9000);
    put16(frame + 7, 12000);
    return bytes;
}

} // namespace quellix::testing
