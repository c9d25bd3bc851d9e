/*
 * Copies precomputed figure and supply texts into their labels, and shows or blanks the PCC1
 * column without moving the rest of the layout.
 */
#include "wizard/FigureLabels.h"

#include "ui/QtText.h"

#include <QLabel>

namespace quellix {

void ShowFigures(const FigureLabels& labels, const FigureTexts& texts) {
    // Each texts entry is read at the same index as labels, so texts must cover labels.size()
    // entries.
    for (size_t p = 0; p < labels.size(); ++p) {
        const PccFigureLabels& l = labels[p];
        const PccFigureTexts& t = texts[p];
        l.iscToLoad->setText(toQ(t.iscToLoad));
        l.currentThd->setText(toQ(t.currentThd));
        l.voltageThd->setText(toQ(t.voltageThd));
        l.fundamentalAmps->setText(toQ(t.fundamentalAmps));
        l.harmonicAmps->setText(toQ(t.harmonicAmps));
        l.special->setText(toQ(t.special));
        l.general->setText(toQ(t.general));
        l.dedicated->setText(toQ(t.dedicated));
        l.iec->setText(toQ(t.iec));
    }
}

void ShowSupply(const SupplyLabels& labels, const SupplyTexts& texts) {
    labels.frequency->setText(toQ(texts.frequency));
    // Transformers are paired by index: [0] is the utility transformer and [1] the user
    // transformer.
    for (size_t t = 0; t < labels.transformers.size(); ++t) {
        const TransformerLabels& l = labels.transformers[t];
        const TransformerTexts& text = texts.transformers[t];
        l.kva->setText(toQ(text.kva));
        l.volts->setText(toQ(text.volts));
        l.impedance->setText(toQ(text.impedance));
        l.isc->setText(toQ(text.isc));
    }
}

void ShowPcc1Column(const PccFigureLabels& pcc1, const std::vector<QWidget*>& headings, bool shown) {
    // A copy of the headings, so the nine PCC1 labels can join them in one loop.
    std::vector<QWidget*> column = headings;
    for (QLabel* label : {pcc1.iscToLoad, pcc1.currentThd, pcc1.voltageThd, pcc1.fundamentalAmps,
                          pcc1.harmonicAmps, pcc1.special, pcc1.general, pcc1.dedicated, pcc1.iec})
        column.push_back(label);
    for (QWidget* widget : column) {
        // Null headings and unset labels are skipped.
        if (!widget)
            continue;
        QSizePolicy policy = widget->sizePolicy();
        // Keeping the size of a hidden widget leaves its slot in the layout, so hiding only blanks
        // it.
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
        widget->setVisible(shown);
    }
}

} // namespace quellix
