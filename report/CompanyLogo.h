#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace quellix {

// A logo is a picture file of a few hundred kilobytes; a scan of a letterhead may be tens of
// megabytes. Anything larger is not a logo.
inline constexpr std::uint64_t kMaxLogoFileBytes = 64ull * 1024 * 1024;
// The logo's place on page 1 is 66 mm wide: 1,559 pixels at the PDF's 600 dpi. A larger picture is
// scaled down to this longest side while it is decoded, so that a huge scan neither fails Qt's
// allocation limit nor holds hundreds of megabytes.
inline constexpr int kLogoLargestSide = 2000;

struct CompanyLogo {
    enum class Failure { None, Missing, FileRefused, NotAPicture };
    QImage image; // null when the logo cannot be used
    Failure failure = Failure::None;
    QString problem; // why it cannot be used, sentences naming the file
};

// Reads the company logo through the guarded open of user files (never waits on a pipe or device).
CompanyLogo ReadCompanyLogo(const QString& fileName);

} // namespace quellix
