#pragma once

#include "present/ResultLabels.h"

#include <array>
#include <vector>

class QLabel;
class QWidget;

namespace quellix {

// The labels of the five figures and four verdicts at one point of common coupling.
struct PccFigureLabels {
    QLabel* iscToLoad = nullptr;
    QLabel* currentThd = nullptr;
    QLabel* voltageThd = nullptr;
    QLabel* fundamentalAmps = nullptr;
    QLabel* harmonicAmps = nullptr;
    QLabel* special = nullptr;
    QLabel* general = nullptr;
    QLabel* dedicated = nullptr;
    QLabel* iec = nullptr;
};
// Shows or leaves blank the PCC1 column of the figure and compliance blocks: its figures, verdicts and
// headings keep their place, so nothing moves and nothing covers the panel they sit on.
void ShowPcc1Column(const PccFigureLabels& pcc1, const std::vector<QWidget*>& headings, bool shown);

// A figures block at the three points of common coupling (PCC3 equals PCC2 and is never shown).
using FigureLabels = std::array<PccFigureLabels, kPccCount>;

// The rows of a figures block in the order shown: caption, the part of the labels' object names,
// unit, and the label of the row.
struct FigureRow {
    const char* caption;
    const char* name;
    const char* unit;
    QLabel* PccFigureLabels::*label;
};
inline constexpr FigureRow kFigureRows[] = {
    {"Amps Fundamental:", "AmpsFundamental", "A", &PccFigureLabels::fundamentalAmps},
    {"Amps Harmonics:", "AmpsHarmonics", "A", &PccFigureLabels::harmonicAmps},
    {"Isc/ILoad:", "IscLoad", "", &PccFigureLabels::iscToLoad},
    {"V (THD):", "VThd", "%", &PccFigureLabels::voltageThd},
    {"I (TDD):", "ITdd", "%", &PccFigureLabels::currentThd},
};

// The IEEE 519 verdict columns: level (also the part of the labels' object names) and label.
struct VerdictColumn {
    const char* level;
    QLabel* PccFigureLabels::*label;
};
inline constexpr VerdictColumn kVerdictColumns[] = {
    {"Special", &PccFigureLabels::special},
    {"General", &PccFigureLabels::general},
    {"Dedicated", &PccFigureLabels::dedicated},
};

void ShowFigures(const FigureLabels& labels, const FigureTexts& texts);

// The labels of one transformer's rating, secondary voltage, impedance and short-circuit amps.
struct TransformerLabels {
    QLabel* kva = nullptr;
    QLabel* volts = nullptr;
    QLabel* impedance = nullptr;
    QLabel* isc = nullptr;
};

// The rows of a supply block: caption, the part of the labels' object names, unit and label.
struct SupplyRow {
    const char* caption;
    const char* name;
    const char* unit;
    QLabel* TransformerLabels::*label;
};
inline constexpr SupplyRow kSupplyRows[] = {
    {"KVA:", "Kva", "KVA", &TransformerLabels::kva},
    {"Voltage:", "Voltage", "V", &TransformerLabels::volts},
    {"Z:", "Z", "%", &TransformerLabels::impedance},
    {"ISC:", "Isc", "A", &TransformerLabels::isc},
};

// A supply block: frequency and both transformers.
struct SupplyLabels {
    QLabel* frequency = nullptr;
    std::array<TransformerLabels, 2> transformers; // [UtilityTransformer], [UserTransformer]
};

void ShowSupply(const SupplyLabels& labels, const SupplyTexts& texts);

} // namespace quellix
