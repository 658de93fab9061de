#!/usr/bin/env python3
"""Yardstick for prediction_bench (bench/PredictionBench.cpp): the same work
as a vectorised numpy program. For N stumps (first argument, default 100,000) of the benchmark's
case it evaluates the DBH and 14 further models of every stump (the forms
in the benchmark's rotation), writes the 22 text cells of each
StumpPredict row ("%5.1f", "%9.1f", "%7.1f" as the program does), sums
the volume page's species-product groups, builds the negative-value
warning lines and writes cells and pages to a file. Prints its CPU time
(process time, start-up and imports excluded) and peak memory. Optional:
needs numpy (Debian: python3-numpy); nothing in the build or the tests
uses it.

    python3 bench/prediction_yardstick.py 100000 [every|tenth|none]

The second argument chooses the negative values as prediction_bench's does.
"""
import os
import resource
import sys
import tempfile
import time

import numpy as np


def fixed(values, width, decimals):
    """printf "%<width>.<decimals>f" of each value, as an (n, width) uint8 array."""
    scale = 10 ** decimals
    units = np.rint(np.abs(values) * scale).astype(np.int64)
    negative = np.signbit(values)
    out = np.full((values.size, width), ord(" "), dtype=np.uint8)
    digits = units.copy()
    col = width - 1
    for _ in range(decimals):
        out[:, col] = ord("0") + digits % 10
        digits //= 10
        col -= 1
    out[:, col] = ord(".")
    col -= 1
    out[:, col] = ord("0") + digits % 10
    digits //= 10
    length = np.full(values.size, decimals + 2)
    col -= 1
    while col >= 0 and digits.any():
        more = digits > 0
        out[more, col] = ord("0") + digits[more] % 10
        length[more] += 1
        digits //= 10
        col -= 1
    sign_col = width - 1 - length
    rows = np.nonzero(negative & (sign_col >= 0))[0]
    out[rows, sign_col[rows]] = ord("-")
    return out


def evaluate(form, x, b0, b1, b2):
    if form == "Linear":
        return (b1 * x + b0).astype(np.float32)
    if form == "Quadratic":
        return ((b2 * x + b1) * x + b0).astype(np.float32)
    if form == "Log":
        return (b1 * np.log(x) + b0).astype(np.float32)
    return (b0 * np.power(x, b1)).astype(np.float32)


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    mode = sys.argv[2] if len(sys.argv) > 2 else "every"
    i = np.arange(n)
    diam = (6.0 + (i * 37 % 300) / 10.0).astype(np.float32)
    count = np.where(i % 3 != 0, 1.0, 2.0).astype(np.float32)
    species = (i // 7) % 5
    start = time.process_time()

    # DBH from two diameter groups meeting at 15.0, product by Minsaw 7.0.
    dbh = np.where(diam <= 15.0, 0.5 + 0.8 * diam, 1.0 + 0.78 * diam).astype(np.float32)
    prod01 = dbh >= 7.0
    forms = ["Linear", "Quadratic", "Log", "Power"]
    values = []
    for label in range(14):
        value = np.zeros(n, dtype=np.float32)
        for p, mask in ((0, prod01), (1, ~prod01)):
            form = forms[(label * 2 + p) % 4] if mode == "every" else "Linear"
            power = form == "Power"
            b0 = 0.05 if power else (2.0 if (mode != "every" and label >= 9) else 1.0)
            if mode == "tenth" and label == 6:
                b0 = -8.1
            if mode == "every" and label == 7 and p == 1:
                b0 = -0.05
            b1 = 2.0 if power else (1.0 if (mode != "every" and label >= 9) else 0.9)
            b2 = 0.01 if form == "Quadratic" else 0.0
            value[mask] = evaluate(form, diam[mask], np.float32(b0), np.float32(b1), np.float32(b2))
        if label >= 2:
            value = value * count
        if label in (8, 13):
            value = np.trunc(value + 0.5)
        values.append(value)
    for sec, prim in ((9, 3), (10, 4), (11, 5), (12, 6)):
        top = np.where(prod01 & (values[prim] > 0), values[sec] - values[prim], 0).astype(np.float32)
        values[sec] = np.where(values[sec] > 0, top, values[sec])
    top = np.where(prod01, values[13] - values[8], 0).astype(np.float32)
    values[13] = np.where(values[13] > 0, top, values[13])

    # The 22 cells of a row: Plot, StumpNum, Species, StumpDiam, Count,
    # EstProd, the 15 predicted values (Cords with four decimals, topwood
    # in seven characters) and MinDbh, as fixed-width text.
    plot = np.char.encode(np.char.mod("%d", i // 20 + 1))
    stump = np.char.encode(np.char.mod("%d", i + 1))
    codes = np.array([b"DF", b"WH", b"RC", b"PP", b"LP"])
    texts = [plot.astype("S8"), stump.astype("S8"), codes[species], fixed(diam, 4, 1).view("S4").ravel(),
             np.where(count > 1, b"2", b"1"), np.where(prod01, b"01", b"02")]
    cells = [t.view(np.uint8).reshape(n, -1) for t in texts] + [fixed(dbh, 5, 1)]
    for label, v in enumerate(values):
        cells.append(fixed(v, 7 if label in (9, 10, 11, 12, 13) else 9, 4 if label == 7 else 1))
    cells.append(np.where(prod01, b"  7.0", b"  3.0").view(np.uint8).reshape(n, -1))
    table = np.concatenate(cells, axis=1)

    # Volume page: species-product group sums, negatives as 0.
    key = species * 2 + prod01
    volumes = np.stack(values[2:])
    sums = np.stack([np.bincount(key, weights=np.maximum(np.rint(v * 10) / 10, 0), minlength=10) for v in volumes])
    totals = sums.sum(axis=1)
    page = "\n".join(" ".join("%9.1f" % s for s in row) for row in sums.T)
    page += "\n" + " ".join("%9.1f" % t for t in totals)

    # Warning lines of negative values, a stump's lines together.
    labels = np.array([b"Total Cubic Volume", b"Merch Cubic Volume Gross", b"Merch Cubic Volume Net",
                       b"Board Foot Volume Gross", b"Board Foot Volume Net", b"Cords", b"Number of Logs",
                       b"Merch Cubic Volume Gross Secondary", b"Merch Cubic Volume Net Secondary",
                       b"Board Foot Volume Gross Secondary", b"Board Foot Volume Net Secondary",
                       b"Number of Logs Secondary"])
    rows, cols = np.nonzero(np.rint(volumes.T * 10) < 0)  # as the cells read back: "-0.0" is no negative
    diam_text = np.char.encode(np.char.mod("%.1f", diam))
    value_text = fixed(volumes.T[rows, cols], 7, 1).view("S7").ravel()
    warning = b"".join(np.char.add(np.char.add(np.char.add(np.char.add(np.char.add(np.char.add(
        plot[rows], b"\t\t"), stump[rows]), b"\t\t"), diam_text[rows]), b"\t\t"),
        np.char.add(np.char.add(value_text, b"  "), np.char.add(labels[cols], b"\n"))))

    with tempfile.NamedTemporaryFile(delete=False) as out:
        out.write(table.tobytes())
        out.write(page.encode())
        out.write(warning)
        name = out.name
    seconds = time.process_time() - start
    os.unlink(name)
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print("stumps %d negative lines %d warning characters %d" % (n, rows.size, len(warning)))
    print("total CPU s               %.3f" % seconds)
    print("peak MB                   %.1f" % peak)


if __name__ == "__main__":
    main()
