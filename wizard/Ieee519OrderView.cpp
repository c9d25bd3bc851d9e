/*
 * Shows an IEEE 519 per-order check at PCC1 and PCC2: an edition selector and, for each point, a
 * box with verdict lines, a spectrum selector, a chart and a table of orders. The checks come from
 * a callback set by showChecks that takes the edition. showPoints calls it and fills both points,
 * but only while the view is visible. Otherwise m_checksShown stays false and showEvent refills
 * the view on the next show. The spectrum selector redraws its point from the stored checks
 * without calling the callback.
 */
#include "wizard/Ieee519OrderView.h"

#include "present/Ieee519OrderTexts.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quellix {

namespace {

// Pale red background for the cells of an order that exceeds its limit.
const QColor kAboveLimitBackground(255, 215, 215);

// This order must match the header labels in buildPoint and the values array in showPoint.
enum Column {
    OrderColumn,
    CurrentColumn,
    CurrentLimitColumn,
    CurrentMarginColumn,
    VoltageColumn,
    VoltageLimitColumn,
    VoltageMarginColumn,
    ColumnCount
};

// The flags leave out ItemIsEditable, so cells can be selected but not edited.
QTableWidgetItem* cell(const std::string& text) {
    auto* item = new QTableWidgetItem(toQ(text));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Expects every item of the row to exist; showPoint sets all of them before it calls this.
void markAboveLimit(QTableWidget& table, int row, int first, int last, const QString& editionName) {
    for (int column = first; column <= last; ++column) {
        QTableWidgetItem* item = table.item(row, column);
        item->setBackground(kAboveLimitBackground);
        item->setToolTip("Above its " + editionName + " limit");
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
}

} // namespace

Ieee519OrderView::Ieee519OrderView(const QString& names, const QString& chartSuffix,
                                   const NumberFormat& format, QWidget* parent)
    : QWidget(parent), m_format(format) {
    auto* layout = new QVBoxLayout(this);
    auto* editionRow = new QHBoxLayout;
    editionRow->addWidget(new QLabel("Edition:", this));
    m_editionSelector = new QComboBox(this);
    m_editionSelector->setObjectName(QString("cbo%1Ieee519Edition").arg(names));
    // The selector's index follows kIeee519Editions. The activated handler maps the index back
    // through that array, while setEdition uses index 1 for Y2022 and 0 for any other edition.
    for (const Ieee519Edition edition : kIeee519Editions)
        m_editionSelector->addItem(toQ(Ieee519EditionName(edition)));
    m_editionSelector->setToolTip("Select the edition of IEEE 519 whose limits the check uses");
    editionRow->addWidget(m_editionSelector);
    editionRow->addStretch();
    layout->addLayout(editionRow);
    auto* points = new QHBoxLayout;
    for (int pcc : {PCC1, PCC2})
        points->addWidget(buildPoint(pcc, names, chartSuffix), 1);
    layout->addLayout(points, 1);
    // `activated` fires only on a user's choice, so setEdition's setCurrentIndex does not come
    // back here. Only a user's choice emits editionChosen.
    connect(m_editionSelector, &QComboBox::activated, this, [this](int index) {
        setEdition(kIeee519Editions[static_cast<size_t>(index)]);
        emit editionChosen(m_edition);
    });
    // Fills both points once at build time; they read "N/A" until a callback is set.
    showPoints();
}

QWidget* Ieee519OrderView::buildPoint(int pcc, const QString& names, const QString& chartSuffix) {
    PointWidgets& w = m_points[static_cast<size_t>(pcc)];
    // The shown number is pcc + 1 and is used in the box title and every object name.
    const int number = pcc + 1;
    auto* box = new QGroupBox(QString("PCC%1").arg(number), this);
    box->setObjectName(QString("pnl%1Ieee2014Pcc%2").arg(names).arg(number));
    w.box = box;
    auto* layout = new QVBoxLayout(box);
    // Adds plain-text, wrapping labels in call order, so the verdict, worst, current, voltage and
    // load lines stack top to bottom.
    auto label = [&](const QString& name) {
        auto* l = new QLabel(box);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        layout->addWidget(l);
        return l;
    };
    w.verdict = label(QString("lbl%1Ieee2014Pcc%2Value").arg(names).arg(number));
    QFont bold = w.verdict->font();
    bold.setBold(true);
    w.verdict->setFont(bold);
    w.worst = label(QString("lbl%1Ieee2014WorstPcc%2Value").arg(names).arg(number));
    w.current = label(QString("lbl%1Ieee2014TddPcc%2Value").arg(names).arg(number));
    w.voltage = label(QString("lbl%1Ieee2014VThdPcc%2Value").arg(names).arg(number));
    w.load = label(QString("lbl%1Ieee2014LoadPcc%2Value").arg(names).arg(number));

    auto* spectrumRow = new QHBoxLayout;
    spectrumRow->addWidget(new QLabel("Spectrum:", box));
    w.spectrum = new QComboBox(box);
    w.spectrum->setObjectName(QString("cbo%1Ieee2014SpectrumPcc%2").arg(names).arg(number));
    w.spectrum->addItems({"Current", "Voltage"});
    w.spectrum->setToolTip("Select the spectrum the chart shows");
    spectrumRow->addWidget(w.spectrum);
    spectrumRow->addStretch();
    layout->addLayout(spectrumRow);

    w.chart = new OrderLimitChart(box);
    w.chart->setObjectName(QString("PCC%1_IEEE2014_CHART%2").arg(number).arg(chartSuffix));
    w.chart->setNumberFormat(m_format);
    layout->addWidget(w.chart, 3);

    // One row per checked order; showPoint fills every row each time.
    w.table = new QTableWidget(kCheckedOrders, ColumnCount, box);
    w.table->setObjectName(QString("grd%1Ieee2014Pcc%2").arg(names).arg(number));
    w.table->setHorizontalHeaderLabels(
        {"Order", "I\n(%)", "I limit\n(%)", "I\nmargin", "V\n(%)", "V limit\n(%)", "V\nmargin"});
    w.table->verticalHeader()->hide();
    w.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w.table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    w.table->verticalHeader()->setDefaultSectionSize(w.table->fontMetrics().height() + 4);
    layout->addWidget(w.table, 2);

    // A spectrum change redraws only this point.
    connect(w.spectrum, &QComboBox::currentIndexChanged, this, [this, pcc] { showPoint(pcc); });
    return box;
}

// Marks the checks stale. A hidden view defers the callback to its next showEvent.
void Ieee519OrderView::showChecks(ChecksOf checksOf) {
    m_checksOf = std::move(checksOf);
    m_checksShown = false;
    if (isVisible())
        showPoints();
}

void Ieee519OrderView::setEdition(Ieee519Edition edition) {
    const int index = edition == Ieee519Edition::Y2022 ? 1 : 0;
    if (m_editionSelector->currentIndex() != index)
        m_editionSelector->setCurrentIndex(index);
    // The same edition only syncs the selector, with no recompute.
    if (edition == m_edition)
        return;
    m_edition = edition;
    m_checksShown = false;
    if (isVisible())
        showPoints();
}

void Ieee519OrderView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_checksShown)
        showPoints();
}

void Ieee519OrderView::showPoints() {
    m_checksShown = true;
    // Without a callback m_checks keeps its old contents, but showPoint then shows "N/A" and never
    // reads them.
    if (m_checksOf)
        m_checks = m_checksOf(m_edition);
    for (int pcc : {PCC1, PCC2})
        showPoint(pcc);
}

void Ieee519OrderView::showPoint(int pcc) {
    PointWidgets& w = m_points[static_cast<size_t>(pcc)];
    // Clearing the cells first leaves the table empty on the "N/A" path.
    w.table->clearContents();
    const QString editionName = toQ(Ieee519EditionName(m_edition));
    if (!m_checksOf) {
        w.verdict->setText(editionName + ": N/A");
        w.verdict->setStyleSheet("");
        w.worst->clear();
        w.current->clear();
        w.voltage->clear();
        w.load->clear();
        w.chart->setSeries(OrderLimitSeries{});
        return;
    }
    const Ieee519OrderCheck& check = m_checks[static_cast<size_t>(pcc)];
    const Ieee519OrderTexts texts = Ieee519OrderViewTexts(check, m_format);
    w.verdict->setText(toQ(texts.verdict));
    // The verdict turns red only for a failing check whose scope is Point.
    w.verdict->setStyleSheet(check.scope == CheckScope::Point && !check.complies ? "color: red;" : "");
    w.worst->setText(toQ(texts.worst));
    w.current->setText(toQ(texts.currentLine));
    w.voltage->setText(toQ(texts.voltageLine));
    w.load->setText(toQ(texts.loadLine));
    // Index 1 is "Voltage", following the order of the addItems call in buildPoint.
    const auto quantity =
        w.spectrum->currentIndex() == 1 ? OrderLimitQuantity::Voltage : OrderLimitQuantity::Current;
    w.chart->setSeries(OrderLimitSeriesOf(check, quantity, pcc));
    for (int row = 0; row < kCheckedOrders; ++row) {
        const OrderRowTexts& r = texts.rows[static_cast<size_t>(row)];
        // The order must match the Column enum, since the loop indexes the array by column.
        const std::string* values[] = {&r.order,   &r.current,      &r.currentLimit, &r.currentMargin,
                                       &r.voltage, &r.voltageLimit, &r.voltageMargin};
        for (int column = 0; column < ColumnCount; ++column)
            w.table->setItem(row, column, cell(*values[column]));
        // Current and voltage are marked separately; currentOver marks columns CurrentColumn
        // through CurrentMarginColumn (1 to 3).
        if (r.currentOver)
            markAboveLimit(*w.table, row, CurrentColumn, CurrentMarginColumn, editionName);
        if (r.voltageOver)
            markAboveLimit(*w.table, row, VoltageColumn, VoltageMarginColumn, editionName);
    }
}

void Ieee519OrderView::setPcc1Visible(bool visible) {
    // Hides only PCC1's box; PCC2's box stays visible.
    m_points[PCC1].box->setVisible(visible);
}

} // namespace quellix
