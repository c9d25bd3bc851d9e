#pragma once

#include "core/Compliance.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPrinter;

namespace quellix {

struct AppServices;

// "IEEE 519 Information" (`LimitsInfoDialog`): the IEEE 519 current distortion limits by Isc/IL and the
// voltage distortion limits the program currently checks against, which are read again every time
// the window is shown. "&Print" prints the window as it looks.
class LimitsInfoDialog : public QDialog {
    Q_OBJECT
public:
    using LimitsSource = std::function<VoltageLimits()>;

    LimitsInfoDialog(AppServices& services, LimitsSource currentLimits, QWidget* parent = nullptr);

    // Draws the window onto the printer's first page, as large as on screen where it fits.
    void printTo(QPrinter& printer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshVoltageLimits();
    void printClick();

    AppServices& m_services;
    LimitsSource m_currentLimits;
    QLabel* m_special;
    QLabel* m_general;
    QLabel* m_dedicated;
};

} // namespace quellix
