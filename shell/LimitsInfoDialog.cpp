/*
 * Builds a fixed-size dialog with the IEEE 519 current distortion table and the three voltage
 * distortion limits, and prints it. The current table is static text, built once. The voltage
 * values come from the LimitsSource callback, read in the constructor and again in showEvent, so
 * each showing reflects what the program checks against at that moment. Print asks the
 * application's printer dialogs for a printer and then renders the widget itself, scaled, onto the
 * page.
 */
#include "shell/LimitsInfoDialog.h"

#include "core/NumberFormat.h"
#include "ui/AppServices.h"
#include "ui/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace quellix {

namespace {

// The constructor fixes the window at this size. printTo compares the page against the window's
// width and height to find how far it can scale.
constexpr int kClientWidth = 605;
constexpr int kClientHeight = 465;

// Bold blue heading for each section. The colour is set through the palette's WindowText, so
// render() draws it the same way when printing.
QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

// A centred label with an object name, used for the voltage grid's column titles and value cells.
QLabel* centred(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The TDD limits of IEEE 519 for general distribution systems, as the window states them.
QTableWidget* currentLimitsTable(QWidget* parent) {
    // Each pair is an Isc/IL range and its TDD limit, shown as text exactly as written here.
    static const std::array<std::pair<const char*, const char*>, 5> rows = {{
        {"<20", "5.0 %"},
        {"20 - 50", "8.0 %"},
        {"50 - 100", "12.0%"},
        {"100 - 1000", "15.0%"},
        {"> 1000", "20.0%"},
    }};
    // Read-only, unselectable, without focus or scroll bars: the table only displays the rows.
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, parent);
    table->setObjectName("tblCurrentLimits");
    table->setHorizontalHeaderLabels({"Isc/IL", "TDD"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? rows[static_cast<size_t>(r)].first
                                                     : rows[static_cast<size_t>(r)].second);
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(r, c, item);
        }
    }
    table->setColumnWidth(0, 110);
    table->setColumnWidth(1, 80);
    // Rows must be sized before their heights are summed. The fixed size then fits the content
    // exactly: both column widths plus two frames across, and the header, two frames and every row
    // down, so no scroll bar is ever needed.
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedSize(110 + 80 + 2 * table->frameWidth(), height);
    return table;
}

} // namespace

// The flags give a title bar and a close button only. Together with setFixedSize below, the window
// cannot be resized.
LimitsInfoDialog::LimitsInfoDialog(AppServices& services, LimitsSource currentLimits, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_services(services), m_currentLimits(std::move(currentLimits)) {
    setObjectName("TLimInfo");
    setWindowTitle("IEEE 519 Information");
    setFixedSize(kClientWidth, kClientHeight);

    auto* heading = new QLabel("IEEE 519", this);
    heading->setObjectName("lblHeading");
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(20);
    heading->setFont(headingFont);

    auto* currentTitle = sectionTitle("Current Distortion Limits", this);
    currentTitle->setObjectName("lblCurrentLimitsTitle");
    auto* currentScope = new QLabel(
        "Harmonic Current Distortion Limits for general distribution systems (120V through 69kV)", this);

    auto* notes = new QVBoxLayout;
    for (const char* note : {"TDD = Total Demand Distortion, in percent of IL",
                             "Isc = Maximum short circuit current at PCC (Point of Common Coupling)",
                             "IL = Maximum demand load current at PCC (Point of Common Coupling)"}) {
        auto* label = new QLabel(note, this);
        label->setWordWrap(true);
        notes->addWidget(label);
    }
    notes->addStretch();
    auto* currentRow = new QHBoxLayout;
    currentRow->addWidget(currentLimitsTable(this), 0, Qt::AlignTop);
    currentRow->addSpacing(16);
    // The notes get stretch factor 1, so they fill the width beside the fixed-size table. Their
    // trailing stretch keeps them at the top.
    currentRow->addLayout(notes, 1);

    auto* voltageTitle = sectionTitle("Voltage Distortion Limits *", this);
    voltageTitle->setObjectName("lblVoltageLimitsTitle");
    // Row 0 holds the column titles from column 1 on. Row 1 holds the TDD label in column 0 and
    // the three values. Column 4 takes the spare width, so the value columns stay at their minimum
    // widths on the left.
    auto* voltageGrid = new QGridLayout;
    voltageGrid->setHorizontalSpacing(24);
    voltageGrid->addWidget(centred("Special", "lblSpecialTitle", this), 0, 1);
    voltageGrid->addWidget(centred("General", "lblGeneralTitle", this), 0, 2);
    voltageGrid->addWidget(centred("Dedicated", "lblDedicatedTitle", this), 0, 3);
    voltageGrid->addWidget(new QLabel("TDD", this), 1, 0);
    // The values start empty. refreshVoltageLimits fills them, and both the constructor and
    // showEvent call it.
    m_special = centred({}, "lblSpecialValue", this);
    m_general = centred({}, "lblGeneralValue", this);
    m_dedicated = centred({}, "lblDedicatedValue", this);
    voltageGrid->addWidget(m_special, 1, 1);
    voltageGrid->addWidget(m_general, 1, 2);
    voltageGrid->addWidget(m_dedicated, 1, 3);
    voltageGrid->setColumnMinimumWidth(0, 60);
    for (int c = 1; c <= 3; ++c)
        voltageGrid->setColumnMinimumWidth(c, 90);
    voltageGrid->setColumnStretch(4, 1);

    auto* footnote = new QLabel("* Voltage Distortion Limits can be modified in the program setup.", this);
    footnote->setObjectName("lblFootnote");
    QPalette grey = footnote->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    footnote->setPalette(grey);

    auto* print = new QPushButton("&Print", this);
    print->setObjectName("btnPrint");
    print->setToolTip("Print Information");
    connect(print, &QPushButton::clicked, this, &LimitsInfoDialog::printClick);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("btnClose");
    close->setToolTip("Close window");
    close->setDefault(true);
    // Close rejects the dialog. As the default button it also answers Enter.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addWidget(currentTitle);
    layout->addWidget(currentScope);
    layout->addSpacing(4);
    layout->addLayout(currentRow);
    layout->addSpacing(12);
    layout->addWidget(voltageTitle);
    layout->addLayout(voltageGrid);
    layout->addSpacing(8);
    layout->addWidget(footnote);
    layout->addStretch();
    layout->addLayout(buttons);

    // Filled once here, so the labels hold values even before the window is first shown.
    refreshVoltageLimits();
}

// The limits are read again before the base class handles the show, so limits changed since the
// last showing, for example in program setup, appear at once.
void LimitsInfoDialog::showEvent(QShowEvent* event) {
    refreshVoltageLimits();
    QDialog::showEvent(event);
}

void LimitsInfoDialog::refreshVoltageLimits() {
    // Without a source, a default-constructed VoltageLimits is shown.
    const VoltageLimits limits = m_currentLimits ? m_currentLimits() : VoltageLimits{};
    // Each value goes through FormatNumber with 1 and the application's number format, then gets "
    // %" appended.
    const auto shown = [this](float value) { return toQ(FormatNumber(value, 1, m_services.format)) + " %"; };
    m_special->setText(shown(limits.specialThdPercent));
    m_general->setText(shown(limits.generalThdPercent));
    m_dedicated->setText(shown(limits.dedicatedThdPercent));
}

void LimitsInfoDialog::printClick() {
    // HighResolution makes the printer work at its device resolution. When no printer is chosen,
    // nothing is printed.
    QPrinter printer(QPrinter::HighResolution);
    if (m_services.printerDialogs.choosePrinter(this, printer))
        printTo(printer);
}

void LimitsInfoDialog::printTo(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return; // the print system reports its own failures
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // natural keeps the window at its screen size on paper: at 600 dpi with a 96 dpi screen it is
    // 6.25. The smallest of the three factors wins. A 605-pixel-wide window on a 4800-pixel-wide
    // printable area allows 4800/605 ≈ 7.9, so 6.25 is used unless the height ratio is smaller.
    const qreal natural = static_cast<qreal>(printer.resolution()) / logicalDpiX();
    const qreal scale = std::min(
        {natural, static_cast<qreal>(page.width()) / width(), static_cast<qreal>(page.height()) / height()});
    painter.scale(scale, scale);
    // Draws the dialog with its background and all child widgets from the painter's origin,
    // enlarged by the painter's scale.
    render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
}

} // namespace quellix
