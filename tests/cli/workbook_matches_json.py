#!/usr/bin/env python3
"""Writes `quellix-cli estimate FILE --xlsx OUT.xlsx`, reads the workbook's XML back with zipfile and
compares every figure with `quellix-cli estimate FILE --json` (the totals' voltages, which the JSON
does not hold, with `--csv`): numbers must be number cells holding the stored single-precision values.
Checks the sheet names, that every spectrum sheet has a column chart of its own current spectra, and
that a workbook that cannot be written exits with 1 naming the file."""
import csv
import io
import json
import os
import posixpath
import re
import struct
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
}
FORBIDDEN = set('[]:*?/\\')


def as_float32(value):
    return struct.unpack("f", struct.pack("f", float(value)))[0]


def run(*args, check=True):
    return subprocess.run(list(args), check=check, capture_output=True)


class Workbook:
    def __init__(self, path):
        self.zip = zipfile.ZipFile(path)
        strings = []
        if "xl/sharedStrings.xml" in self.zip.namelist():
            for si in self.xml("xl/sharedStrings.xml").findall("m:si", NS):
                strings.append("".join(t.text or "" for t in si.iter(f"{{{NS['m']}}}t")))
        self.strings = strings
        targets = {r.get("Id"): r.get("Target") for r in self.xml("xl/_rels/workbook.xml.rels")}
        self.sheets = [(s.get("name"), posixpath.join("xl", targets[s.get(f"{{{NS['r']}}}id")]))
                       for s in self.xml("xl/workbook.xml").find("m:sheets", NS)]

    def xml(self, name):
        return ET.fromstring(self.zip.read(name))

    def rels(self, part):
        folder, name = posixpath.split(part)
        rels = posixpath.join(folder, "_rels", name + ".rels")
        if rels not in self.zip.namelist():
            return []
        return [posixpath.normpath(posixpath.join(folder, r.get("Target"))) for r in self.xml(rels)]

    def cells(self, part):
        """{(row, column): value}, rows and columns from 0; numbers as floats, texts as str."""
        cells = {}
        for c in self.xml(part).iter(f"{{{NS['m']}}}c"):
            letters, digits = re.fullmatch(r"([A-Z]+)(\d+)", c.get("r")).groups()
            column = 0
            for letter in letters:
                column = column * 26 + ord(letter) - ord("A") + 1
            v = c.find("m:v", NS)
            kind = c.get("t", "n")
            if v is None:
                continue
            if kind == "n":
                cells[(int(digits) - 1, column - 1)] = float(v.text)
            elif kind == "s":
                cells[(int(digits) - 1, column - 1)] = self.strings[int(v.text)]
            else:
                raise AssertionError(f"{part} {c.get('r')}: cell type {kind}")
        return cells


class Comparison:
    def __init__(self):
        self.count = 0

    def number(self, where, got, want):
        if want is None:
            assert got is None, f"{where}: {got!r}, expected an empty cell"
            return
        assert isinstance(got, float), f"{where}: {got!r} is not a number cell"
        assert as_float32(got) == as_float32(want), f"{where}: workbook {got} JSON {want}"
        self.count += 1

    def text(self, where, got, want):
        assert got == want, f"{where}: {got!r}, expected {want!r}"
        self.count += 1


def yes_no(value):
    return "Yes" if value else "No"


def check_spectrum_sheet(book, compare, name, part, points, csv_volts):
    """points: {pcc: (figures of the JSON, its ieee519_2014)}; csv_volts: {pcc: (volts, percent)} or None."""
    cells = book.cells(part)
    header = [cells.get((0, column)) for column in range(17)]
    assert header[0] == "Order", header
    for p, pcc in enumerate(("pcc1", "pcc2")):
        point = pcc.upper()
        first = 1 + 8 * p
        expected_header = [f"I {point} (A)", f"I {point} (% of fundamental)", f"V {point} (V)",
                           f"V {point} (% of nominal)", f"I {point} IEEE 519-2014 limit (%)",
                           f"I {point} margin (% points)", f"V {point} IEEE 519-2014 limit (%)",
                           f"V {point} margin (% points)"]
        assert header[first:first + 8] == expected_header, header
        figures, check = points[pcc]
        if csv_volts is None:
            volts, volt_percent = figures["harmonic_volts"], figures["harmonic_volt_percent"]
        else:
            volts, volt_percent = csv_volts[pcc]
        has_limits = check["current_limits"][0] is not None
        for order in range(1, 51):
            where = f"{name} order {order} {point}"
            compare.number(f"{where} order", cells.get((order, 0)), order)
            got = [cells.get((order, first + i)) for i in range(8)]
            compare.number(f"{where} A", got[0], figures["harmonic_amps_by_order"][order - 1])
            compare.number(f"{where} %", got[1], figures["harmonic_percent"][order - 1])
            compare.number(f"{where} V", got[2], volts[order - 1])
            compare.number(f"{where} V %", got[3], volt_percent[order - 1])
            if order == 1:
                assert got[4:] == [None] * 4, f"{where}: the fundamental has no limits: {got[4:]}"
                continue
            i = order - 2
            compare.number(f"{where} I limit", got[4], check["current_limits"][i] if has_limits else None)
            compare.number(f"{where} I margin", got[5], check["current_margins"][i] if has_limits else None)
            compare.number(f"{where} V limit", got[6], check["voltage_limits"]["individual_percent"])
            compare.number(f"{where} V margin", got[7], check["voltage_margins"][i])

    # A column chart of this sheet's current spectra, % of the fundamental, PCC1 and PCC2.
    drawings = [d for d in book.rels(part) if "/drawings/" in d]
    assert len(drawings) == 1, f"{name}: drawings {drawings}"
    charts = [c for c in book.rels(drawings[0]) if re.search(r"/charts/chart\d+\.xml$", c)]
    assert len(charts) == 1, f"{name}: charts {charts}"
    chart = book.xml(charts[0])
    assert chart.find(".//c:barChart/c:barDir", NS).get("val") == "col", f"{name}: not a column chart"
    quoted = "'" + name.replace("'", "''") + "'"
    refs = [f.text for f in chart.iter(f"{{{NS['c']}}}f")]
    for column in ("C", "K"):
        assert f"{quoted}!${column}$3:${column}$51" in refs, f"{name}: chart references {refs}"


def check_summary(book, compare, part, estimate):
    rows = {}
    section = None
    cells = book.cells(part)
    for row in range(max(r for r, _ in cells) + 1):
        label = cells.get((row, 0))
        if label is None:
            continue
        if cells.get((row, 1)) == "PCC1" or label in ("Project", "Messages") and (row, 1) not in cells:
            section = label
            continue
        rows.setdefault((section, label), []).append((cells.get((row, 1)), cells.get((row, 2))))

    def values(section_name, label):
        found = rows.get((section_name, label))
        assert found and len(found) == 1, f"Summary: {section_name} / {label}: {found}"
        return found[0]

    def points(section_name, label, want, text=False):
        got = values(section_name, label)
        for p in range(2):
            where = f"Summary {section_name} / {label} PCC{p + 1}"
            (compare.text if text else compare.number)(where, got[p], want[p])

    def single(section_name, label, want, text=False):
        (compare.text if text else compare.number)(f"Summary {section_name} / {label}",
                                                  values(section_name, label)[0], want)

    supply, network, totals = estimate["supply"], estimate["network"], estimate["totals"]
    single("Project", "Units", estimate["units"], text=True)
    single("Project", "Systems", len(estimate["systems"]))
    points("Supply", "Transformer rating (kVA)", [supply["kva1"], supply["kva2"]])
    points("Supply", "Secondary voltage (V)", [supply["v1"], supply["v2"]])
    points("Supply", "Impedance (%)", [supply["z1"], supply["z2"]])
    points("Supply", "Short-circuit current entered (A)", [supply["isc1"], supply["isc2"]])
    single("Supply", "Frequency (Hz)", supply["frequency"])
    single("Supply", "Transformers entered by", supply["mode"], text=True)
    for label, key in (("Rated current (A)", "rated_amps"), ("Short-circuit current (A)", "short_circuit_amps"),
                       ("Source inductance (µH)", "inductance_uh")):
        points("Network", label, [network["pcc1"][key], network["pcc2"][key]])

    def each(key, of=totals):
        return [of["pcc1"][key], of["pcc2"][key]]

    single("Total system", f"Total load ({estimate['units']})", totals["total_load"])
    for label, key in (("Fundamental current (A)", "fundamental_amps"), ("Harmonic current (A)", "harmonic_amps"),
                       ("RMS current (A)", "rms_amps"), ("TDD (%)", "current_thd"),
                       ("Voltage THD (%)", "voltage_thd_shown"), ("Voltage THD of these systems (%)", "voltage_thd"),
                       ("Isc/IL", "isc_to_load"), ("Transformer load (%)", "transformer_load_percent"),
                       ("K-factor", "k_factor")):
        points("Total system", label, each(key))
    for label, key in (("IEEE 519 Special", "ieee519_special"), ("IEEE 519 General", "ieee519_general"),
                       ("IEEE 519 Dedicated", "ieee519_dedicated"), ("IEC", "iec")):
        points("Verdicts", label, [yes_no(v) for v in each(key)], text=True)
    points("Verdicts", "Orders above the IEEE 519 individual limit", each("ieee519_individual_violations"))

    checks = {pcc: totals[pcc]["ieee519_2014"] for pcc in ("pcc1", "pcc2")}

    def check(get):
        return [get(checks["pcc1"]), get(checks["pcc2"])]

    section = "IEEE 519-2014 by order"
    points(section, "IEEE 519-2014",
           check(lambda c: c["error"] if c["verdict"] is None else yes_no(c["verdict"])), text=True)
    for label, get in (
            ("Isc/IL", lambda c: c["isc_to_load"]), ("Isc/IL class", lambda c: c["isc_to_load_class"]),
            ("IL, estimated full-load fundamental current (A)", lambda c: c["il_amps"]),
            ("Worst order", lambda c: c["worst"]["order"]), ("Worst order value (%)", lambda c: c["worst"]["value"]),
            ("Worst order limit (%)", lambda c: c["worst"]["limit"]),
            ("Worst order margin (% points)", lambda c: c["worst"]["margin"]), ("TDD (%)", lambda c: c["tdd"]),
            ("TDD limit (%)", lambda c: c["tdd_limit"]),
            ("Current orders over their limit", lambda c: c["current_orders_over"]),
            ("Bus voltage (V)", lambda c: c["bus_volts"]), ("Voltage THD (%)", lambda c: c["voltage_thd"]),
            ("Voltage THD of these systems (%)", lambda c: c["voltage_thd_of_systems"]),
            ("Voltage THD limit (%)", lambda c: c["voltage_limits"]["thd_percent"]),
            ("Individual voltage limit (%)", lambda c: c["voltage_limits"]["individual_percent"]),
            ("Voltage orders over their limit", lambda c: c["voltage_orders_over"])):
        points(section, label, check(get))
    for label, get in (("Near a class boundary (±10 % load)", lambda c: yes_no(c["class_boundary"]["near"])),
                       ("Worst order quantity", lambda c: c["worst"]["quantity"]),
                       ("TDD over its limit", lambda c: yes_no(c["tdd_over"])),
                       ("Voltage THD over its limit", lambda c: yes_no(c["voltage_thd_over"]))):
        points(section, label, check(get), text=True)

    single("Messages", "Supply", estimate["message"] or None, text=True)
    got_errors = [row[0] for row in rows.get(("Messages", "Calculation"), []) if row[0] is not None]
    compare.text("Summary Messages / Calculation", got_errors, estimate["errors"])


def check_sheet_names(names, systems):
    assert names[:2] == ["Summary", "Total system"], names
    assert len(names) == 2 + len(systems), names
    assert len({n.casefold() for n in names}) == len(names), f"names not unique: {names}"
    for name, system in zip(names[2:], systems):
        display = system["name"] or f"Load System: {system['index']:03d}"
        assert len(name.encode("utf-16-le")) // 2 <= 31 and not FORBIDDEN & set(name), name
        assert not name.startswith("'") and not name.endswith("'"), name
        whole = f"{system['index']} {display}"
        if len(whole) <= 31 and not FORBIDDEN & set(whole):
            assert name == whole, (name, whole)
        else:
            assert name.startswith(f"{system['index']} "), name


def main(cli, project):
    estimate = json.loads(run(cli, "estimate", project, "--json").stdout)
    spectra = list(csv.reader(io.StringIO(run(cli, "estimate", project, "--csv").stdout.decode("utf-8"),
                                          newline="")))
    header, body = spectra[0], spectra[1:]

    def csv_column(heading):
        index = header.index(heading)
        return [float(row[index]) for row in body]

    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "estimate.xlsx")
        result = run(cli, "estimate", project, "--xlsx", out)
        assert result.stdout == b"", result.stdout
        book = Workbook(out)
        names = [name for name, _ in book.sheets]
        systems = estimate["systems"]
        check_sheet_names(names, systems)
        parts = dict(book.sheets)
        compare = Comparison()
        check_summary(book, compare, parts["Summary"], estimate)
        totals = estimate["totals"]
        check_spectrum_sheet(book, compare, "Total system", parts["Total system"],
                             {pcc: (totals[pcc], totals[pcc]["ieee519_2014"]) for pcc in ("pcc1", "pcc2")},
                             {pcc: (csv_column(f"Total {pcc.upper()} voltage (V)"),
                                    csv_column(f"Total {pcc.upper()} voltage (% of nominal)"))
                              for pcc in ("pcc1", "pcc2")})
        for name, system in zip(names[2:], systems):
            check_spectrum_sheet(book, compare, name, parts[name],
                                 {pcc: (system[pcc], system[pcc]["ieee519_2014"]) for pcc in ("pcc1", "pcc2")},
                                 None)

        # A workbook that cannot be written: exit 1, the file named, nothing left behind.
        unwritable = os.path.join(folder, "missing-folder", "estimate.xlsx")
        failed = run(cli, "estimate", project, "--xlsx", unwritable, check=False)
        assert failed.returncode == 1, failed
        assert f"error: The workbook was not written to {unwritable}:".encode() in failed.stderr, failed.stderr
        assert not os.path.exists(os.path.dirname(unwritable))
        # An --xlsx without its file is bad usage.
        assert run(cli, "estimate", project, "--xlsx", check=False).returncode == 2
    print(f"{compare.count} cells of {len(names)} sheets agree")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
