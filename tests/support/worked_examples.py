#!/usr/bin/env python3
"""Recomputes the worked examples of WorkedExamples.h outside the engine.

The formulas are written out again here; the spectrum tables are read from core/SpectrumData.cpp so that
they are not copied. Run from anywhere: python3 tests/support/worked_examples.py
"""
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
SQRT3 = math.sqrt(3)
AXIS8 = [17.9, 19.9, 29.8, 49.7, 99.4, 198.8, 496.9]  # short-circuit ratio points of the 7-value tables


def spectrum_table(name):
    """Rows {order: [value at each axis point]} of one base table of core/SpectrumData.cpp."""
    source = (ROOT / "core" / "SpectrumData.cpp").read_text()
    block = source[source.index(f"k{name}[] = {{"):]
    block = block[: block.index("};")]
    return {int(m[1]): [float(v.strip().rstrip("f")) for v in m[2].split(",")]
            for m in re.finditer(r"\{(\d+), \{([^}]*)\}\}", block)}


def percents(table, scale, rsc):
    """Percent of the fundamental per order at rsc: linear between the enclosing axis points."""
    for k in range(len(AXIS8) - 1):
        if AXIS8[k] <= rsc <= AXIS8[k + 1]:
            t = (rsc - AXIS8[k]) / (AXIS8[k + 1] - AXIS8[k])
            return {h: scale * (v[k] + (v[k + 1] - v[k]) * t) for h, v in table.items()}
    raise ValueError("rsc outside the worked range")


def transformer(kva, volts, impedance_percent, frequency=60):
    rated = kva * 1000 / (SQRT3 * volts)
    isc = rated / (impedance_percent / 100)
    inductance = volts * 1e6 / (SQRT3 * isc * 2 * math.pi * frequency)
    return rated, isc, inductance


def thd(p):
    return math.sqrt(sum(v * v for v in p.values()))


def main():
    v1, v2, f = 13800, 480, 60
    ir1, isc1, l1 = transformer(50000, v1, 8)
    ir2, isc2, l2 = transformer(1500, v2, 5.75)
    print(f"supply: customer {ir2:.2f} A rated, {isc2:.1f} A Isc, {l2:.3f} uH;"
          f" utility {ir1:.2f} A, {isc1:.1f} A, {l1:.2f} uH")

    input_kw = 74.6 / 0.95
    i1 = input_kw * 1000 / (SQRT3 * v2 * 0.96 * 0.97)
    rsc = isc2 / i1
    p = percents(spectrum_table("SixPulseBase"), 0.9, rsc)
    current_thd = thd(p)
    harmonic = i1 * current_thd / 100
    x2 = 2 * math.pi * f * l2 * 1e-6
    x1 = 2 * math.pi * f * l1 * 1e-6
    i1_pcc1 = i1 * v2 / v1
    vthd2 = math.sqrt(sum((i1 * v / 100 * x2 * h) ** 2 for h, v in p.items())) / (v2 / SQRT3) * 100
    vthd1 = math.sqrt(sum((i1_pcc1 * v / 100 * x1 * h) ** 2 for h, v in p.items())) / (v1 / SQRT3) * 100
    k = (1 + sum((h * v / 100) ** 2 for h, v in p.items())) / (1 + sum((v / 100) ** 2 for v in p.values()))
    derating = math.sqrt((1 + 0.15) / (0.15 * k + 1))
    print(f"six-pulse: {input_kw:.2f} kW in, {i1:.2f} A, Rsc {rsc:.2f}, 5th {p[5]:.2f} %, THD {current_thd:.2f} %,"
          f" {harmonic:.2f} A harmonic, {math.hypot(i1, harmonic):.2f} A rms, voltage THD {vthd2:.3f} %"
          f" (PCC1 {vthd1:.4f} %), PCC1 {i1_pcc1:.3f} A, Isc/IL {isc1 / i1_pcc1:.1f}, K {k:.2f},"
          f" derating {derating:.4f}, capacity {derating * ir2:.1f} A, load {i1 / (derating * ir2) * 100:.2f} %")

    reactors = percents(spectrum_table("Reactor3Plus3Base"), 0.9, rsc)
    print(f"reactors: 5th {reactors[5]:.2f} %, THD {thd(reactors):.2f} %")
    print(f"linear load: {input_kw * 1000 / (0.91 * SQRT3 * v2):.2f} A")
    print(f"two units: THD {thd(percents(spectrum_table('SixPulseBase'), 0.9, isc2 / (2 * i1))):.2f} %")

    existing_h = 20.0
    existing_1 = math.sqrt(100**2 - existing_h**2)
    total_1 = i1 + existing_1
    total_thd = math.sqrt(sum((i1 * v / total_1) ** 2 for v in p.values()) + 20**2)
    print(f"pre-existing load: {existing_1:.2f} A, total {total_1:.2f} A, THD {total_thd:.2f} %,"
          f" harmonic {math.hypot(harmonic, existing_h):.2f} A, Isc/IL {isc2 / total_1:.2f},"
          f" {SQRT3 * existing_1 * v2 / 1000:.2f} kVA")
    # The same project on a specified utility transformer, 5 000 kVA 4 160 V 6 %Z, with 3 % voltage THD
    # already on the supply: every PCC1 figure is the PCC2 current referred by V2 / V1.
    v1s = 4160
    ir1s, isc1s, l1s = transformer(5000, v1s, 6)
    ratio = v2 / v1s
    x1s = 2 * math.pi * f * l1s * 1e-6
    total_1_pcc1 = total_1 * ratio
    harmonic_pcc1 = math.hypot(harmonic, existing_h) * ratio
    thd_pcc1 = math.sqrt(sum((i1 * ratio * v / total_1_pcc1) ** 2 for v in p.values()) + 20**2)
    vthd1s = math.sqrt(sum((i1 * ratio * v / 100 * x1s * h) ** 2 for h, v in p.items())) / (v1s / SQRT3) * 100
    vthd1s_shown = math.hypot(3.0 * ratio, vthd1s)
    utility_capacity = derating * ir1s  # the eddy-loss factor of 5 000 kVA is 0.15 as for 1 500 kVA
    print(f"specified PCC1: {ir1s:.2f} A rated, {isc1s:.1f} A Isc, {l1s:.2f} uH, ratio {ratio:.6f};"
          f" total {total_1_pcc1:.3f} A, harmonic {harmonic_pcc1:.3f} A, THD {thd_pcc1:.2f} %,"
          f" Isc/IL {isc1s / total_1_pcc1:.2f}, voltage THD {vthd1s:.4f} % (shown {vthd1s_shown:.4f} %),"
          f" capacity {utility_capacity:.1f} A, load {total_1_pcc1 / utility_capacity * 100:.2f} %")
    print(f"Isc mode: {SQRT3 * v2 * 0.0575 * 10000 / 1000:.3f} kVA, {SQRT3 * v1 * 0.08 * 30000 / 1000:.1f} kVA")


if __name__ == "__main__":
    main()
