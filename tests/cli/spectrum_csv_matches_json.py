#!/usr/bin/env python3
"""Reads `quellix-cli estimate FILE --csv` back with Python's csv module and compares every figure
with `quellix-cli estimate FILE --json`: the totals' currents and every system's currents and
voltages, order by order, as the stored single-precision values."""
import csv
import io
import json
import struct
import subprocess
import sys


def as_float32(value):
    return struct.unpack("f", struct.pack("f", float(value)))[0]


def main(cli, project):
    csv_text = subprocess.run([cli, "estimate", project, "--csv"], check=True, capture_output=True).stdout
    estimate = json.loads(subprocess.run([cli, "estimate", project, "--json"], check=True,
                                         capture_output=True).stdout)
    assert b"\r\n" in csv_text, "rows end with CR LF"
    rows = list(csv.reader(io.StringIO(csv_text.decode("utf-8"), newline="")))
    header, body = rows[0], rows[1:]
    systems = estimate["systems"]
    assert header[0] == "Order", header[0]
    assert len(header) == 1 + 8 * (1 + len(systems)), len(header)
    assert len(body) == 50, len(body)

    def column(name):
        assert header.count(name) == 1, f"column {name!r} in {header}"
        return header.index(name)

    checks = []  # (column heading, list of 50 expected values)
    for pcc in ("pcc1", "pcc2"):
        point = pcc.upper()
        totals = estimate["totals"][pcc]
        checks.append((f"Total {point} current (A)", totals["harmonic_amps_by_order"]))
        checks.append((f"Total {point} current (% of fundamental)", totals["harmonic_percent"]))
        for system in systems:
            owner = f"System {system['index']} {system['name']}"
            figures = system[pcc]
            checks.append((f"{owner} {point} current (A)", figures["harmonic_amps_by_order"]))
            checks.append((f"{owner} {point} current (% of fundamental)", figures["harmonic_percent"]))
            checks.append((f"{owner} {point} voltage (V)", figures["harmonic_volts"]))
            checks.append((f"{owner} {point} voltage (% of nominal)", figures["harmonic_volt_percent"]))

    compared = 0
    for heading, expected in checks:
        index = column(heading)
        for order, row in enumerate(body, start=1):
            assert int(row[0]) == order
            got = as_float32(row[index])
            want = as_float32(expected[order - 1])
            assert got == want, f"{heading}, order {order}: CSV {row[index]} JSON {expected[order - 1]}"
            compared += 1
    # Every voltage column of the totals holds numbers too, order 1 the phase voltage.
    for pcc in ("PCC1", "PCC2"):
        assert float(body[0][column(f"Total {pcc} voltage (% of nominal)")]) == 100.0
        assert float(body[0][column(f"Total {pcc} voltage (V)")]) > 0.0
    print(f"{compared} figures of {len(systems)} systems agree")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
