#!/usr/bin/env python3
"""Yardstick for prediction_bench (bench/PredictionBench.cpp): its work as a
vectorised numpy program. For N stumps (first argument, default 100,000)
of the benchmark's case, with the second argument choosing the negative
values as prediction_bench's does, it

- reads the case's models from their text and the stumps' text cells,
- predicts the DBH, product and 14 further values of every stump as the
  program does (single-precision arithmetic, double for Log and Power),
- writes the 22 text cells of each StumpPredict row ("%5.1f", "%9.1f",
  Cords "%9.4f", topwood "%7.1f", the copied stump cells) into a file, one
  column after another, each cell ended by a 0 and each column followed by
  its cell sizes,
- reads the numbers the pages use back from that text, groups the stumps
  as the pages do (species, product, then the other columns as text), and
  writes the case header, descriptive summary, volume page, one appraisal
  page a species, regression summary and the negative-value warning,
- and appends the pages to the file.

Text is formatted and parsed a column at a time, with integer arithmetic
on byte arrays (eight bytes at a time where it can), a block of stumps at
a time so that the arrays stay in the cache; sums are taken in the
program's order and precision, so that the cells and pages are byte for
byte the program's. It covers the benchmark's case and says so where a case
would need more (an assertion). Prints its CPU time (process time; start-up,
imports and making the case excluded) and the peak memory of the run above
the memory before it, as prediction_bench does. Optional: needs numpy
(Debian: apt-get install python3-numpy, then run it with /usr/bin/python3);
nothing in the build or the tests uses it.

    python3 bench/prediction_yardstick.py 100000 [every|tenth|none] [file kept]
"""
import math
import os
import sys
import tempfile
import time

import numpy as np

SPECIES = [b"DF", b"WH", b"RC", b"PP", b"LP"]
FORMS = ["Linear", "Quadratic", "Log", "Power"]
# The variables after the DBH, in the order of their StumpPredict columns:
# (label, column, kind, index of the primary value or -1, decimals).
PREDICTED = [
    ("Total Height", "Totht", "tree", -1, 1),
    ("Merch Height", "MerchHt", "tree", -1, 1),
    ("Total Cubic Volume", "TotCuft", "volume", -1, 1),
    ("Merch Cubic Volume Gross", "GrsCuft", "volume", -1, 1),
    ("Merch Cubic Volume Net", "NetCuft", "volume", -1, 1),
    ("Board Foot Volume Gross", "GrsBdft", "volume", -1, 1),
    ("Board Foot Volume Net", "NetBdft", "volume", -1, 1),
    ("Cords", "Cords", "volume", -1, 4),
    ("Number of Logs", "NlogsP", "logs", -1, 1),
    ("Merch Cubic Volume Gross Secondary", "GrsTwdCuft", "volume", 3, 1),
    ("Merch Cubic Volume Net Secondary", "NetTwdCuft", "volume", 4, 1),
    ("Board Foot Volume Gross Secondary", "GrsTwdBdft", "volume", 5, 1),
    ("Board Foot Volume Net Secondary", "NetTwdBdft", "volume", 6, 1),
    ("Number of Logs Secondary", "NlogsS", "logs", 8, 1),
]
VOLUMES = PREDICTED[2:]  # the pages' volume columns, TotCuft to NlogsS
FIRST_SECONDARY = 7
REGR_COLUMNS = ["Depend", "Species", "Prod", "ModelList", "Model", "Sample", "R2", "Mse", "B0", "B1", "B2",
                "Minx", "Maxx", "Minsaw", "Nonsaw"]
FLT_MAX = float(np.finfo(np.float32).max)
# The three header words of each volume column, eleven characters each.
HEAD_WORDS = {
    "TotCuft": ("       Sum ", "      Total", "      Cubic"),
    "GrsCuft": ("       Sum ", "      Gross", "      Cubic"),
    "NetCuft": ("       Sum ", "       Net ", "      Cubic"),
    "GrsBdft": ("       Sum ", "      Gross", "      Bdft "),
    "NetBdft": ("       Sum ", "       Net ", "      Bdft "),
    "Cords": ("           ", "       Sum ", "      Cords"),
    "NlogsP": ("       Est ", "       Num ", "       Logs"),
}
HEAD_WORDS.update({"GrsTwdCuft": HEAD_WORDS["GrsCuft"], "NetTwdCuft": HEAD_WORDS["NetCuft"],
                   "GrsTwdBdft": HEAD_WORDS["GrsBdft"], "NetTwdBdft": HEAD_WORDS["NetBdft"],
                   "NlogsS": HEAD_WORDS["NlogsP"]})
BLOCK = 1 << 16  # rows formatted and parsed together: their arrays stay in the cache


# --- The case, as prediction_bench writes it (not timed) -----------------

def case(n, mode):
    """The stump cells as byte-string arrays and the models as rows of texts."""
    i = np.arange(n, dtype=np.int64)

    def texts(units, decimals):
        return np.concatenate([left_aligned(*fixed_text(units[b:b + BLOCK], decimals)) for b in range(0, n, BLOCK)])

    stumps = {
        "Plot": texts(i // 20 + 1, 0),
        "StumpNum": texts(i + 1, 0),
        "Species": np.array(SPECIES)[(i // 7) % 5],
        # "%.1f" of 6.0 + k / 10.0 is the tenths 60 + k.
        "StumpDiam": texts(60 + i * 37 % 300, 1),
        "Count": np.where(i % 3 != 0, b"1", b"2"),
    }
    del i
    regr = []

    def add(depend, species, prod, form, b0, b1, b2, minx, maxx):
        regr.append(dict(zip(REGR_COLUMNS, [
            depend, species.decode(), prod, species.decode() + "-01", form, "40", "0.9000", "1.50000", b0, b1, b2,
            minx, maxx, "  7.0", "  3.0"])))

    for species in SPECIES:
        add("DBH", species, "01", "Linear", "0.500000", "0.800000", "0.000000", "  6.0", " 16.0")
        add("DBH", species, "02", "Linear", "1.000000", "0.780000", "0.000000", " 14.0", " 40.0")
        form = 0
        for label, _, _, _, _ in PREDICTED:
            for prod in ("01", "02"):
                if mode == "every":
                    name = FORMS[form % 4]
                    form += 1
                    power, quadratic = name == "Power", name == "Quadratic"
                    negative = label == "Cords" and prod == "02"
                    add(label, species, prod, name,
                        ("-0.050000" if negative else "0.050000") if power else "1.000000",
                        "2.000000" if power else "0.900000", "0.010000" if quadratic else "0.000000",
                        "  6.0", " 40.0")
                    continue
                secondary = "Secondary" in label
                negative = mode == "tenth" and label == "Board Foot Volume Net"
                add(label, species, prod, "Linear",
                    "2.000000" if secondary else ("-8.100000" if negative else "1.000000"),
                    "1.000000" if secondary else "0.900000", "0.000000", "  6.0", " 40.0")
    return stumps, regr


# --- Text a column at a time ----------------------------------------------

def fixed_text(values, decimals, width=1):
    """printf "%<width>.<decimals>f" of each value, right-aligned.

    values: float32 (formatted as a float is printed), or whole numbers of
    the last decimal (int64). width: an int, or one per value (0: the cell
    stays empty). Returns (text, start): text a (W, n) uint8 array, one
    column a value, whose bytes text[start[j]:, j] are the value's text.
    """
    n = values.size
    negative = None
    if values.dtype == np.float32:
        units = np.rint(np.abs(values.astype(np.float64) * 10.0 ** decimals))  # halves to even, as printf
        assert not (units >= 2.0 ** 53).any(), "beyond the exact digits: snprintf's case"
        if np.signbit(values).any():
            negative = np.signbit(values)
    else:
        units = values
    most = int(units.max(initial=0))
    rest = units.astype(np.uint16 if most < 2 ** 16 else np.uint32 if most < 2 ** 32 else np.uint64)
    places = max(len(str(most)), decimals + 1)  # digits of the widest value
    most_width = int(width) if np.isscalar(width) else int(width.max(initial=0))
    full = max(most_width, places + (1 if decimals else 0) + (negative is not None))

    text = np.empty((full, n), dtype=np.uint8)
    dot = 1 if decimals else 0
    length = np.full(n, decimals + dot + 1, dtype=np.int8)
    row = full - 1
    for place in range(places):
        if decimals and place == decimals:
            text[row] = ord(".")
            row -= 1
        high = rest // 10
        digit = rest - high * 10
        digit += 48
        if place <= decimals:
            text[row] = digit
        else:  # leading zeros are blanks
            significant = rest > 0
            text[row] = np.where(significant, digit, ord(" "))
            length += significant
        rest = high
        row -= 1
    text[:row + 1] = ord(" ")
    if negative is not None:  # the sign before the first digit, a row at a time
        length += negative
        sign_row = full - length
        for row in range(full - int(length.max()), full - decimals - dot - 1):
            text[row] = np.where(negative & (sign_row == row), ord("-"), text[row])
    if np.isscalar(width):
        start = full - np.maximum(length, np.int8(width))
    else:
        start = full - np.maximum(length, width.astype(np.int8))
        start[width == 0] = full  # empty cells
    return text, start


def left_aligned(text, start):
    """The texts of fixed_text as a byte-string array (null-padded)."""
    full, n = text.shape
    at = start[:, None] + np.arange(full)[None, :]
    inside = at < full
    cells = np.where(inside, np.take_along_axis(text.T, np.minimum(at, full - 1), axis=1), 0).astype(np.uint8)
    return np.ascontiguousarray(cells).view("S%d" % full).ravel()


# Bytes eight at a time: a text row viewed as 64-bit words.
ONES, LOW, SEVENS = np.uint64(0x0101010101010101), np.uint64(0x0F0F0F0F0F0F0F0F), np.uint64(0x7F7F7F7F7F7F7F7F)
FOUR, BYTE = np.uint64(4), np.uint64(0xFF)


def text_lengths(cells):
    """The lengths of a byte-string array's texts (no 0 byte inside)."""
    width = cells.dtype.itemsize
    if width > 8:
        return np.count_nonzero(cells.view(np.uint8).reshape(cells.size, width), axis=1)
    words = eight_bytes(cells).view(np.uint64).ravel()
    nonzero = ((words & SEVENS) + SEVENS | words) & ~SEVENS  # the high bit of each byte that is not 0
    return ((nonzero >> np.uint64(7)) * ONES >> np.uint64(56)).astype(np.int64)


def right_aligned(cells):
    """A byte-string array's texts as fixed_text gives them: (text, start)."""
    width = cells.dtype.itemsize
    chars = cells.view(np.uint8).reshape(-1, width)
    start = width - text_lengths(cells)
    text = np.empty((width, cells.size), dtype=np.uint8)
    for row in range(width):  # row `row` holds character row - start
        at = row - start
        text[row] = np.where(at >= 0, chars[np.arange(cells.size), np.maximum(at, 0)], ord(" "))
    return text, start


def read_numbers(text, start, decimals, dtype=np.float32):
    """The cells' numbers as ReadCellNumber reads right-aligned decimals:
    the digits' integer over a power of ten (one exact rounding to double),
    then single precision (float64: that double, as ReadCellDouble reads
    them); an empty cell reads 0."""
    full, n = text.shape
    dot = full - 1 - decimals if decimals else full
    if decimals:
        assert ((text[dot] == ord(".")) | (start > dot)).all(), "not right-aligned decimals"
    if n % 8 or not text.flags.c_contiguous:
        padded = np.zeros((full, -(-n // 8) * 8), dtype=np.uint8)
        padded[:, :n] = text
        text = padded
    words = text.view(np.uint64)
    # A digit's byte has bit 4 set; a blank, sign or point has not.
    digits = ((words >> FOUR) & ONES) * BYTE & words & LOW
    rows = [digits[row] for row in range(full) if row != dot]
    # Neighbouring digits joined into numbers of 2, 4, 8 ... digits, the
    # first step eight numbers to a word.
    if len(rows) % 2:
        rows.insert(0, np.zeros_like(rows[0]))
    if len(rows) > 1:
        rows = [(high * np.uint64(10) + low).view(np.uint8) for high, low in zip(rows[0::2], rows[1::2])]
    else:
        rows = [rows[0].view(np.uint8)]
    scale, kinds = 100, [np.uint16, np.uint32, np.uint64, np.uint64]
    for kind in kinds:
        if len(rows) == 1:
            break
        if len(rows) % 2:
            rows.insert(0, np.zeros_like(rows[0]))
        rows = [high.astype(kind) * kind(scale) + low for high, low in zip(rows[0::2], rows[1::2])]
        scale *= scale
    assert len(rows) == 1, "more digits than a cell holds"
    values = (rows[0][:n] / 10.0 ** decimals).astype(dtype)
    negative = np.logical_or.reduce(text[:max(dot, 1), :n] == ord("-"), axis=0)
    return np.where(negative, -values, values)


def column_bytes(text, start):
    """A column as the file holds it: each cell's text ended by a 0."""
    full, n = text.shape
    cells = np.empty((n, full + 1), dtype=np.uint8)
    cells[:, :full] = text.T
    cells[:, full] = 0
    if (start == 0).all():
        return cells.ravel()
    step = 2 if full % 2 and not (start % 2).any() else 1  # cells cut in two-byte words
    units = cells.view(np.uint16) if step == 2 else cells
    keep = np.empty(units.shape, dtype=bool)
    for j in range(units.shape[1]):
        keep[:, j] = start <= j * step
    return units[keep].view(np.uint8)


def copied_bytes(cells):
    """A byte-string array as the file holds it, and its cell sizes."""
    width = cells.dtype.itemsize
    sizes = text_lengths(cells) + 1
    if (sizes == width + 1).all():  # every cell fills the width
        chars = np.zeros((cells.size, width + 1), dtype=np.uint8)
        chars[:, :width] = cells.view(np.uint8).reshape(-1, width)
        return chars.ravel(), cell_sizes(sizes, width + 1)
    parts = []
    for block in range(0, cells.size, BLOCK):
        part = cells[block:block + BLOCK]
        chars = np.zeros((part.size, width + 1), dtype=np.uint8)
        chars[:, :width] = part.view(np.uint8).reshape(-1, width)
        keep = chars != 0
        keep[:, width] = True
        parts.append(chars[keep])
    return np.concatenate(parts), cell_sizes(sizes, width + 1)


def cell_sizes(sizes, most):
    """The sizes of a column's cells (with their 0), as the file holds them."""
    return sizes.astype(np.uint8 if most < 256 else np.uint32)


def eight_bytes(cells):
    """Texts of up to 8 bytes, each padded with 0 to one 8-byte row."""
    width = cells.dtype.itemsize
    assert width <= 8
    chars = np.zeros((cells.size, 8), dtype=np.uint8)
    chars[:, :width] = cells.view(np.uint8).reshape(cells.size, width)
    return chars


def big_endian_keys(cells):
    """Texts of up to 8 bytes as numbers in strcmp's order."""
    return eight_bytes(cells).view(">u8").ravel()


# --- Models ----------------------------------------------------------------

def cell_number(text):
    try:
        value = np.float32(float(text))
    except ValueError:
        return np.float32(0)
    return value if np.isfinite(value) else np.float32(0)


def read_model(row):
    return {"form": row["Model"] if row["Model"] in FORMS else "Other",
            "b0": cell_number(row["B0"]), "b1": cell_number(row["B1"]), "b2": cell_number(row["B2"]),
            "minx": cell_number(row["Minx"]), "maxx": cell_number(row["Maxx"]), "prod": row["Prod"],
            "minsaw": row["Minsaw"], "nonsaw": row["Nonsaw"],
            "fminsaw": cell_number(row["Minsaw"]), "fnonsaw": cell_number(row["Nonsaw"])}


def evaluate_form(form, x, b0, b1, b2):
    """EvaluateModelRow over a float32 array, coefficients one or one a value."""
    with np.errstate(all="ignore"):
        if form == "Linear":
            return b1 * x + b0
        if form == "Quadratic":
            return (b2 * x + b1) * x + b0
        if form in ("Log", "Power"):  # in double, as the program's are
            x, b0, b1 = x.astype(np.float64), np.asarray(b0, np.float64), np.asarray(b1, np.float64)
            return (b1 * np.log(x) + b0 if form == "Log" else b0 * np.power(x, b1)).astype(np.float32)
    return np.zeros_like(x)


def evaluate(m, x):
    return evaluate_form(m["form"], x, m["b0"], m["b1"], m["b2"])


def group_order(rows):
    order = []
    for i, m in enumerate(rows):
        if all(rows[j]["minx"] != m["minx"] for j in order):
            order.append(i)
    return sorted(order, key=lambda i: rows[i]["minx"])  # stable


def pick_group(rows, order, diam):
    """PickDiameterGroup over a float32 array of diameters."""
    if len(rows) == 1:
        return np.where(diam.astype(np.float64) > float(rows[0]["minx"]), 0, -1)
    d = diam.astype(np.float64)
    picked = np.full(d.size, order[0])
    for k in range(1, len(order)):  # the upper boundaries win
        lower, upper = rows[order[k - 1]], rows[order[k]]
        boundary = float(lower["maxx"]) + (float(upper["minx"]) - float(lower["maxx"])) * 0.5
        picked = np.where(d > boundary, order[k], picked)
    return picked


def dbh_of(rows, order, x):
    """The DBH the rows give at each diameter: one row serves every
    diameter, several rows are diameter groups."""
    if len(rows) == 1:
        return evaluate(rows[0], x)
    picked = pick_group(rows, order, x)
    value = np.zeros(x.size, dtype=np.float32)
    for r in np.unique(picked):
        at = picked == r
        value[at] = evaluate(rows[r], x[at])
    return value


def pick_product(rows, prod):
    if len(rows) == 1 and rows[0]["prod"] in ("", prod):
        return 0
    return next((i for i, m in enumerate(rows) if m["prod"] == prod), -1)


def fold(text):
    """Texts compare as the storage compares them: ASCII letters folded."""
    return text.lower()


# --- Page text ---------------------------------------------------------------

def append_fixed(value, width, precision):
    if not math.isfinite(value):
        return "%*s" % (width, "----")
    return "%*.*f" % (width, precision, value)


class ColumnLine:
    """The fields of a table line as CColumnLine lays them out."""

    def __init__(self, line=""):
        self.line = line
        self.end = len(line)

    def fixed(self, gap, value, width, precision):
        self.place(gap, width, append_fixed(value, 0, precision))

    def fixed_many(self, gap, values, width, precision):
        """Fields of one layout: one format for the line when they fit."""
        if len(self.line) == self.end:
            fields = ((" " * gap + "%*.*f") * len(values)) % sum(((width, precision, v) for v in values), ())
            if len(fields) == len(values) * (gap + width) and "n" not in fields:  # no "inf", "nan"
                self.line += fields
                self.end = len(self.line)
                return
        for v in values:
            self.fixed(gap, v, width, precision)

    def right(self, gap, text, width):
        self.place(gap, width, text)

    def place(self, gap, width, text):
        self.end += gap + width
        used = len(self.line) + len(text)
        least = 1 if gap > 0 else 0
        self.line += " " * (self.end - used if used + least <= self.end else least) + text


def stored_number_text(text):
    t = text.lstrip(" \t").lstrip("+-")
    try:
        finite = math.isfinite(float(text))
    except ValueError:
        finite = True  # atof reads a prefix, or 0
    if t[:3].lower() in ("nan", "inf") or ".#" in t or not finite:
        return "----"
    return text


def equation(model, b0, b1, b2):
    if model == "Linear":
        return "= %s + (%s*D)" % (b0, b1)
    if model == "Quadratic":
        return "= %s + (%s*D) + (%s*D^2)" % (b0, b1, b2)
    if model == "Log":
        return "= %s + %s*(log(D))" % (b0, b1)
    if model == "Power":
        return "= %s*(D^%s)" % (b0, b1)
    return "= "


def regression_summary(regr):
    text = "\n                    REGRESSION SUMMARY REPORT FOR STUMP DIAMETERS(D)"
    labels = ["DBH"]
    for label, _, _, primary, _ in PREDICTED:
        if primary < 0:
            labels.append(label)
            labels += [s[0] for s in PREDICTED if s[3] >= 0 and PREDICTED[s[3]][0] == label]
    for label in labels:
        rows = [(i, r) for i, r in enumerate(regr) if fold(r["Depend"]) == fold(label)]
        if not rows:
            continue
        text += "\n\n " + label
        text += "\n     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
        # GroupBy's order: the key, every other column, the position.
        rows.sort(key=lambda ir: ([fold(ir[1]["ModelList"])] +
                                  [fold(ir[1][c]) for c in REGR_COLUMNS if c != "ModelList"], ir[0]))
        g = 0
        while g < len(rows):
            key = fold(rows[g][1]["ModelList"])
            h = g
            entries = []
            while h < len(rows) and fold(rows[h][1]["ModelList"]) == key:
                r = rows[h][1]
                values = "                     %4s   %5s  %5s    %6s  %9s   %-s\n" % (
                    stored_number_text(r["Sample"]), stored_number_text(r["Minx"]).rstrip(" "),
                    stored_number_text(r["Maxx"]).rstrip(" "), stored_number_text(r["R2"]),
                    stored_number_text(r["Mse"]),
                    equation(r["Model"], stored_number_text(r["B0"]), stored_number_text(r["B1"]),
                             stored_number_text(r["B2"])))
                if values not in entries:
                    entries.append(values)
                h += 1
            for entry in entries:
                text += "     " + rows[g][1]["ModelList"] + "\n" + entry
            g = h
    return text + "\n"


# --- Diameter classes (the program's DiameterClasses.cpp) ------------------------

MAX_TENTHS = 1000000  # stump diameters in tenths of an inch, 0 to 100,000 inches
F = np.float32  # the program's single-precision arithmetic, a value at a time


def diameter(tenths):
    return (np.asarray(tenths, dtype=np.float64) / 10).astype(np.float32)


def diameter_tenths(value):
    """A diameter at the 0.1-inch resolution of the class ranges, in tenths."""
    return np.trunc(np.asarray(value, dtype=np.float64) * 10 + 0.01)


def dbh_class(dbh):
    """The DBH class of an unrounded DBH: class i holds DBHs above i - 0.5 up to i + 0.5."""
    return np.ceil(np.asarray(dbh, dtype=np.float64) - 0.5)


def invert_model(m, d):
    """The stump diameter at which the row gives DBH d (NaN where it cannot
    be inverted), and whether a quadratic has no root there."""
    b0, b1, b2, d = m["b0"], m["b1"], m["b2"], F(d)
    with np.errstate(all="ignore"):
        if m["form"] == "Linear":
            return (d - b0) / b1, False
        if m["form"] == "Quadratic":
            discriminant = b1 * b1 - F(4) * b2 * (b0 - d)
            return (-b1 + np.sqrt(discriminant)) / (F(2) * b2), bool(discriminant < 0)
        # expf and powf as their double results rounded to single (rarely a last bit apart)
        if m["form"] == "Log":
            return F(np.exp(np.float64((d - b0) / b1))), False
        if m["form"] == "Power":
            return F(np.power(np.float64(d / b0), np.float64(F(1) / b1))), False
    return F(np.nan), False


def rounded_bound(value, fallback):
    """A bound rounded to tenths; the class's own DBH bound where the
    inverted model gives less, or nothing usable."""
    if not np.isfinite(value) or value < fallback:
        value = fallback
    return F(float(np.trunc(F(value) * F(10) + F(0.5))) * 0.1)


def dbh_pieces(rows, order):
    """The stump diameters cut where the prediction changes its DBH row:
    [k0, k1, row], tenths k0 to k1 served by one row."""
    cuts = {0, MAX_TENTHS}
    for g in range(1, len(order)):
        lower, upper = float(rows[order[g - 1]]["maxx"]), float(rows[order[g]]["minx"])
        boundary = math.floor((lower + (upper - lower) * 0.5) * 10)
        cuts.update(int(k) for k in (boundary - 1, boundary, boundary + 1) if 0 < k < MAX_TENTHS)
    cuts = sorted(cuts)
    pieces = []
    for j in range(len(cuts) - 1):  # the row changes only between a cut and the tenth after it
        k0, k1 = cuts[j], (cuts[j + 1] if j + 2 == len(cuts) else cuts[j + 1] - 1)
        row = 0 if len(rows) == 1 else int(pick_group(rows, order, diameter([k0]))[0])
        if pieces and pieces[-1][2] == row:
            pieces[-1][1] = k1
        else:
            pieces.append([k0, k1, row])
    return pieces


def increasing(m, x0, x1):
    """Whether the row's DBH rises from stump diameter x0 to x1."""
    if m["form"] in ("Linear", "Log"):
        return m["b1"] > 0
    if m["form"] == "Power":
        return m["b0"] > 0 and m["b1"] > 0
    if m["form"] == "Quadratic":
        b1, b2 = float(m["b1"]), float(m["b2"])
        return b1 + 2.0 * b2 * float(x0) > 0 and b1 + 2.0 * b2 * float(x1) > 0
    return False


def rises_over_stumps(rows, pieces, span, piece_spans):
    """Whether the DBH rises over the stumps' own diameters: every row from
    its smallest to its largest stump, and neighbouring rows meeting (within
    half a tenth of DBH) where the prediction changes rows among the stumps."""
    for p, (k0, _, row) in enumerate(pieces):
        own = piece_spans[p]
        if own is not None and not increasing(rows[row], diameter(own[0]), diameter(own[1])):
            return False
        if p > 0 and span[0] < k0 <= span[1]:
            x = diameter([k0 - 0.5])
            below = float(evaluate(rows[pieces[p - 1][2]], x)[0])
            above = float(evaluate(rows[row], x)[0])
            if not abs(above - below) <= 0.05:
                return False
    return True


def chained_classes(rows, order, first, last, max_dbh):
    """The ranges inverted from the classes' DBH bounds, each starting a
    tenth above the one before: (DMin, DMax) of classes first..last."""
    dmin, dmax = [], []
    previous = F(0)  # DMax of the class before
    for i in range(first, last + 1):
        lower, upper = F(i) - F(0.4), F(i) + F(0.5)
        # The row the prediction itself uses where that row gives the class's DBH.
        row = 0
        if len(rows) > 1:
            row = -1
            for r in range(len(rows)):
                x = invert_model(rows[r], i)[0]
                if np.isfinite(x) and pick_group(rows, order, np.array([x]))[0] == r:
                    row = r
                    break
            if row < 0:
                row = int(pick_group(rows, order, np.array([F(i)]))[0])
        m = rows[row]
        low = previous + F(0.1) if previous != 0 else invert_model(m, lower)[0]
        high, no_root = invert_model(m, upper)
        if m["form"] == "Quadratic" and no_root:
            high = max_dbh
        dmin.append(rounded_bound(low, lower))
        dmax.append(rounded_bound(high, upper))
        previous = dmax[-1]
    return np.array(dmin, dtype=np.float32), np.array(dmax, dtype=np.float32)


def chain_holds_stumps(dmin, dmax, span):
    """Whether chained ranges follow one another without a gap or an overlap
    and hold every stump that has a DBH."""
    lo, hi = diameter_tenths(dmin), diameter_tenths(dmax)
    previous = -1.0
    for a, b in zip(lo.tolist(), hi.tolist()):
        if not a <= b or (previous >= 0 and a != previous + 1):
            return False
        previous = b
    return lo[0] <= span[0] and span[1] <= hi[-1]


def monotone_pieces(rows, pieces):
    """The pieces cut again where a row's DBH turns (a quadratic's vertex);
    Log and Power start above 0."""
    result = []
    for k0, k1, row in pieces:
        m = rows[row]
        if m["form"] in ("Log", "Power") and k0 < 1:
            k0 = 1
        if k0 > k1:
            continue
        if m["form"] == "Quadratic" and m["b2"] != 0:
            vertex = math.floor(-float(m["b1"]) / (2.0 * float(m["b2"])) * 10)
            if k0 <= vertex < k1:
                result.append((k0, vertex, row))
                k0 = vertex + 1
        result.append((k0, k1, row))
    return result


def search_class_ranges(rows, pieces, first, last):
    """The smallest and largest stump diameter (tenths) that the pieces map
    into each class first..last, searched at 0.1 inch (all classes at once);
    lo > hi where none."""
    classes = np.arange(first, last + 1, dtype=np.float64)
    lo_all = np.full(classes.size, MAX_TENTHS + 1, dtype=np.int64)
    hi_all = np.full(classes.size, -1, dtype=np.int64)
    for k0, k1, row in monotone_pieces(rows, pieces):
        m = rows[row]

        def class_at(tenths):
            return dbh_class(evaluate(m, diameter(tenths)))

        c0, c1 = class_at([k0])[0], class_at([k1])[0]
        if math.isnan(c0) or math.isnan(c1):
            continue
        rising = c0 <= c1

        def first_where(test):
            lo = np.full(classes.size, k0, dtype=np.int64)
            hi = np.full(classes.size, k1 + 1, dtype=np.int64)
            active = lo < hi
            while active.any():
                mid = lo + (hi - lo) // 2
                holds = test(class_at(mid)) & active
                hi = np.where(holds, mid, hi)
                lo = np.where(active & ~holds, mid + 1, lo)
                active = lo < hi
            return lo

        lo = first_where(lambda v: v >= classes) if rising else first_where(lambda v: v <= classes)
        hi = (first_where(lambda v: v > classes) if rising else first_where(lambda v: v < classes)) - 1
        found = lo <= hi
        lo_all = np.where(found, np.minimum(lo_all, lo), lo_all)
        hi_all = np.where(found, np.maximum(hi_all, hi), hi_all)
    return lo_all, hi_all


def classify_stumps(rows, diam, min_dbh, max_dbh):
    """ClassifyStumps for a species whose stumps all have a DBH (stored DBHs
    from min_dbh to max_dbh): its first class, the classes' (DMin, DMax),
    NaN where no stump diameter maps into a class, and each stump's class
    (an index; -1: counted nowhere)."""
    first = int(max(math.trunc(float(min_dbh) - 1), -1000.0))
    last = int(min(math.trunc(float(max_dbh) + 0.5), first + 999.0))
    order = group_order(rows)
    pieces = dbh_pieces(rows, order)
    tenths = diameter_tenths(diam)
    # The stumps' diameters, in all and per piece.
    within = np.clip(tenths, 0, MAX_TENTHS).astype(np.int64)
    span = (int(within.min()), int(within.max()))
    piece_of = np.searchsorted(np.array([p[0] for p in pieces]), within, side="right") - 1
    piece_spans = []
    for p in range(len(pieces)):
        own = within[piece_of == p]
        piece_spans.append((int(own.min()), int(own.max())) if own.size else None)

    if rises_over_stumps(rows, pieces, span, piece_spans):
        dmin, dmax = chained_classes(rows, order, first, last, max_dbh)
        if chain_holds_stumps(dmin, dmax, span):
            # The class whose printed range holds the stump's diameter.
            low = diameter_tenths(dmin)
            assert (np.diff(low) > 0).all(), "ranges that rise, as a search needs"
            which = np.searchsorted(low, tenths, side="right") - 1
            held = (which >= 0) & (tenths <= diameter_tenths(dmax)[np.maximum(which, 0)])
            return first, dmin, dmax, np.where(held, which, -1)

    # Searched ranges, over the stumps' own diameters only.
    own = [(max(k0, span[0]), min(k1, span[1]), row) for k0, k1, row in pieces]
    lo, hi = search_class_ranges(rows, [p for p in own if p[0] <= p[1]], first, last)
    # Each stump in the class of its unrounded DBH, whose range is widened
    # to its diameter where need be.
    c = dbh_class(dbh_of(rows, order, diam))
    assert np.isfinite(c).all(), "a DBH at every stump's diameter"
    which = np.clip(c - first, 0, lo.size - 1).astype(np.int64)
    widened = np.clip(tenths, -MAX_TENTHS, MAX_TENTHS).astype(np.int64)
    outside = (widened < lo[which]) | (widened > hi[which])
    if outside.any():
        np.minimum.at(lo, which[outside], widened[outside])
        np.maximum.at(hi, which[outside], widened[outside])
    none = lo > hi
    dmin = np.where(none, np.nan, lo * 0.1).astype(np.float32)
    dmax = np.where(none, np.nan, hi * 0.1).astype(np.float32)
    return first, dmin, dmax, which


# --- The run ------------------------------------------------------------------

def run(stumps, regr, path, keep_texts=False):
    """The work, writing the file at path. Returns the predicted cells'
    texts and the pages when asked to keep them, the number of warning
    lines and the report's characters."""
    n = stumps["Plot"].size
    out = open(path, "wb")

    def write(column):
        out.write(column.data if isinstance(column, np.ndarray) else column)

    def write_copied(cells):
        for part in copied_bytes(cells):
            write(part)

    # Models by species and variable, in RegrTable order.
    models = {}
    labels = {fold(label): l for l, label in enumerate(["DBH"] + [p[0] for p in PREDICTED])}
    for row in regr:
        label = labels.get(fold(row["Depend"]))
        if label is not None:
            models.setdefault(fold(row["Species"]), [[] for _ in labels])[label].append(read_model(row))
    present = [any(fold(r["Depend"]) == fold(label) for r in regr) for label in labels]
    assert all(present), "a column for every variable"

    # The species of every stump, as an index into `names`: stumps come in
    # runs of one species.
    species_keys = big_endian_keys(stumps["Species"])
    runs = np.flatnonzero(np.concatenate(([True], species_keys[1:] != species_keys[:-1])))
    name_keys, run_species = np.unique(species_keys[runs], return_inverse=True)
    species = np.repeat(run_species.astype(np.int16), np.diff(np.append(runs, n)))
    names = name_keys.astype(">u8").view("S8")
    species_models = [models.get(fold(name.decode())) for name in names]
    assert all(m is not None and m[0] for m in species_models), "every stump has a DBH model"
    first_rows = [m[0][0] for m in species_models]  # the thresholds are the first DBH row's
    fminsaw = np.array([m["fminsaw"] for m in first_rows], dtype=np.float32)
    fnonsaw = np.array([m["fnonsaw"] for m in first_rows], dtype=np.float32)
    thresholds = np.array([m[t].encode() for m in first_rows for t in ("minsaw", "nonsaw")])
    same_dbh = all(m[0] == species_models[0][0] for m in species_models)

    # Each variable's model of each species and product (key species * 2 +
    # product): one for all, or tables of coefficients by key.
    label_models = []
    for l in range(len(PREDICTED)):
        chosen = []
        for k in range(2 * names.size):
            label_rows = species_models[k // 2][l + 1]
            r = pick_product(label_rows, ("01", "02")[k % 2])
            chosen.append(label_rows[r] if r >= 0 else None)
        used = [m for m in chosen if m is not None]
        if len(used) == len(chosen) and all(m[f] == used[0][f] for m in used for f in ("form", "b0", "b1", "b2")):
            label_models.append((used[0], None, None, None))
            continue
        coefficients = [np.array([m[f] if m else 0 for m in chosen], dtype=np.float32) for f in ("b0", "b1", "b2")]
        forms = np.array([FORMS.index(m["form"]) if m and m["form"] in FORMS else -1 for m in chosen])
        label_models.append((None, coefficients, forms, np.array([m is not None for m in chosen])))

    # A block of stumps at a time: their cells' numbers, DBH, product and
    # the 14 values; a cell's width: 9, 7 for topwood above 0, 0 for empty.
    diam, count = np.empty(n, dtype=np.float32), np.empty(n, dtype=np.float32)
    count_cells = stumps["Count"].copy()
    dbh, product = np.empty(n, dtype=np.float32), np.empty(n, dtype=np.int8)
    min_dbh = np.empty(n, dtype=thresholds.dtype)
    values = [np.empty(n, dtype=np.float32) for _ in PREDICTED]  # a column is let go once written
    widths = [np.empty(n, dtype=np.int8) for _ in PREDICTED]
    for block in range(0, n, BLOCK):
        part = slice(block, block + BLOCK)
        sp = species[part]
        x = read_numbers(*right_aligned(stumps["StumpDiam"][part]), 1)
        c = read_numbers(*right_aligned(stumps["Count"][part]), 0)
        if (c <= 0).any():
            count_cells[part] = np.where(c <= 0, b"1", count_cells[part])
            c = np.where(c <= 0, np.float32(1), c)
        diam[part], count[part] = x, c
        if same_dbh:
            d = dbh_of(species_models[0][0], group_order(species_models[0][0]), x)
        else:
            d = np.zeros(x.size, dtype=np.float32)
            for s in np.unique(sp):
                at = np.flatnonzero(sp == s)
                d[at] = dbh_of(species_models[s][0], group_order(species_models[s][0]), x[at])
        assert np.isfinite(d).all(), "every stump has a DBH"
        sawtimber = d >= fminsaw[sp]
        saw_product = (~sawtimber).astype(np.int8)
        dbh[part], product[part] = d, saw_product
        min_dbh[part] = thresholds[sp * 2 + saw_product]
        kept = d >= fnonsaw[sp]  # below it the regression page promises no volumes
        key = sp * 2 + saw_product
        for l, (_, _, kind, primary, _) in enumerate(PREDICTED):
            model, coefficients, forms, has_model = label_models[l]
            if model is not None:
                value = evaluate(model, x)
            else:
                value = np.zeros(x.size, dtype=np.float32)
                form_of_row = forms[key]
                for f in np.unique(forms[forms >= 0]):
                    rows = slice(None) if (forms == f).all() else np.flatnonzero(form_of_row == f)
                    k = key[rows]
                    value[rows] = evaluate_form(FORMS[f], x[rows], *(t[k] for t in coefficients))
            if kind == "volume":
                value = value * c
            elif kind == "logs":
                value = np.trunc(value * c + np.float32(0.5))
            keep = np.isfinite(value)
            if kind != "tree":
                keep &= kept
            if has_model is not None:
                keep &= has_model[key]
            value = np.where(keep, value, np.float32(0))
            width = np.where(keep, 9, 0).astype(np.int8)
            if primary >= 0:
                # Topwood: a secondary model predicts primary and topwood
                # together; the topwood is what it gives beyond the primary.
                above = value > 0
                primary_value = values[primary][part]
                topwood = sawtimber & ((kind != "volume") | (primary_value > 0))
                value = np.where(above, np.where(topwood, value - primary_value, np.float32(0)), value)
                width[above] = 7
            values[l][part], widths[l][part] = value, width

    # The 22 cells of every row into the file, one column after another;
    # the pages read the numbers back from the cells' text, each column
    # once, as it is written.
    cells = {}
    for name in ("Plot", "StumpNum", "Species", "StumpDiam"):
        write_copied(stumps[name])
    write_copied(count_cells)
    write_copied(np.where(product == 0, b"01", b"02"))
    number = {"StumpDiam": diam, "Count": count}
    has_dbh = np.empty(n, dtype=bool)
    columns = [("Dbhob", dbh, 1, 5)] + [
        (column, values[l], decimals if primary < 0 else 1, widths[l])  # topwood in tenths
        for l, (_, column, _, primary, decimals) in enumerate(PREDICTED)]
    del values, widths
    volume_columns = {column for _, column, _, _, _ in VOLUMES}
    while columns:
        column, value, decimals, width = columns.pop(0)
        # The pages sum the volumes in double, as read from their text.
        dtype = np.float64 if column in volume_columns else np.float32
        number[column] = np.empty(n, dtype=dtype)
        sizes = []
        for block in range(0, n, BLOCK):  # a block of rows at a time stays in the cache
            part = slice(block, block + BLOCK)
            text, start = fixed_text(value[part], decimals, width if np.isscalar(width) else width[part])
            write(column_bytes(text, start))
            sizes.append(text.shape[0] - start + 1)
            number[column][part] = read_numbers(text, start, decimals, dtype)
            if column == "Dbhob":
                has_dbh[part] = start < text.shape[0]
            if keep_texts:
                cells.setdefault(column, []).append((text, start))
        sizes = np.concatenate(sizes)
        write(cell_sizes(sizes, sizes.max()))
        del value, width
    write_copied(min_dbh)

    # Groups: species (letters folded), product, then the other columns as
    # text, which Plot and StumpNum decide when each stump has its own.
    folded = [fold(name) for name in names]
    assert len(set(folded)) == len(folded), "one spelling a species"
    rank = np.argsort(np.argsort(np.array(folded, dtype=object)))
    plot_keys, stump_keys = big_endian_keys(stumps["Plot"]), big_endian_keys(stumps["StumpNum"])
    by_text = np.lexsort((stump_keys, plot_keys)).astype(np.int32)
    plot_keys, stump_keys = plot_keys[by_text], stump_keys[by_text]
    same = (plot_keys[1:] == plot_keys[:-1]) & (stump_keys[1:] == stump_keys[:-1])
    del plot_keys, stump_keys
    assert not same.any(), "each stump its own number within its plot"
    row_rank = rank[species].astype(np.int16)
    by_product = by_text[np.argsort((row_rank * 2 + product)[by_text], kind="stable")]
    by_species = by_text[np.argsort(row_rank[by_text], kind="stable")]
    group_key = (row_rank * 2 + product)[by_product]
    bounds = np.flatnonzero(np.diff(group_key)) + 1
    starts = np.concatenate(([0], bounds))
    ends = np.concatenate((bounds, [n]))
    group_species = names[species[by_product[starts]]]
    group_product = np.where(product[by_product[starts]] == 0, "01", "02")

    pages = []
    header = (" Study/Sale Name: \n Region:        Forest:        District:        Date: \n Description: \n")
    pages.append(header)

    # Descriptive summary.
    text = ("\n\n                    SUMMARY REPORT - DECRIPTIVE ATTRIBUTES\n"
            "\n                          Min     Max      Est    Average   Average   Average "
            "\n   Stump   Est     Min    Stump   Stump    Num      Est.      Est.      Est.  "
            "\n  Species  Prod    Dbh    Diam    Diam    Stumps    Dbh     TotalHt   MerchHt\n")
    rule = "  ---------------------------------------------------------------------------\n"
    text += rule
    total = 0.0
    with np.errstate(all="ignore"):
        for g in range(starts.size):
            rows = by_product[starts[g]:ends[g]]
            d = number["StumpDiam"][rows]
            c = number["Count"][rows]
            stumps_sum = np.cumsum(c, dtype=np.float32)[-1]
            dbh_sum = np.cumsum(number["Dbhob"][rows] * c, dtype=np.float32)[-1]
            tot_sum = np.cumsum(number["Totht"][rows] * c, dtype=np.float32)[-1]
            merch_sum = np.cumsum(number["MerchHt"][rows] * c, dtype=np.float32)[-1]
            min_text = min_dbh[rows[-1]].decode()
            min_value = float(read_numbers(*right_aligned(np.array([min_text.encode()])), 1)[0]) \
                if "." in min_text else float(cell_number(min_text))
            line = ColumnLine(text)
            line.right(3, group_species[g].decode(), 6)
            line.right(4, group_product[g], 2)
            line.right(3, append_fixed(min_value, 4, 1), 4)
            line.right(3, append_fixed(float(min(np.float32(99), d.min())), 5, 1), 5)
            line.right(3, append_fixed(float(max(np.float32(0), d.max())), 5, 1), 5)
            stumps_text = append_fixed(math.trunc(float(stumps_sum) + 0.5) + 0.0, 1, 0)
            line.right(3, stumps_text, 6)
            line.right(4, append_fixed(float(dbh_sum / stumps_sum), 5, 1), 5)
            line.right(5, append_fixed(float(tot_sum / stumps_sum), 5, 1), 5)
            line.right(5, append_fixed(float(merch_sum / stumps_sum), 5, 1), 5)
            text = line.line + "\n"
            total += float(stumps_text)
    text += rule + "  Total"
    line = ColumnLine(text)
    line.fixed(34, total, 6, 0)
    pages.append(line.line + "\n\n\n")

    # Volume page: group sums in the stumps' order, negatives listed and summed as 0.
    group_index = np.repeat(np.arange(starts.size, dtype=np.int32), ends - starts)
    negative = np.empty((n, len(VOLUMES)), dtype=bool)  # a stump's columns together
    sums = np.empty((len(VOLUMES), starts.size))
    for c, (_, column, _, _, _) in enumerate(VOLUMES):
        volume = number[column][by_product]
        negative[:, c] = volume < 0
        sums[c] = np.bincount(group_index, weights=np.maximum(volume, 0), minlength=starts.size)
    del volume
    sums[np.abs(sums) > FLT_MAX] = np.inf
    title = "\n\n                    SUMMARY REPORT - VOLUME ATTRIBUTES"
    heads = [HEAD_WORDS[column] for _, column, _, _, _ in VOLUMES]

    def headers(first, texts):
        lines = list(texts)
        for c in range(len(VOLUMES)):
            if (c >= FIRST_SECONDARY) == first:
                continue
            for k in range(3):
                lines[k] += heads[c][k]
            lines[3] += "-----------"
        return lines

    primary_heads = headers(True, ["\n               ", "\n   Stump   Est ", "\n  Species  Prod", "  -------------"])
    secondary_heads = headers(False, ["\n               ", "\n   Stump   Est ", "\n  Species  Prod", "  -------------"])
    page = title + "\n                           PRIMARY PRODUCT REPORT\n"
    page += "".join(primary_heads[:3]) + "\n" + primary_heads[3] + "\n"
    secondary_body = ""
    totals = [0.0] * len(VOLUMES)
    for g in range(starts.size):
        saw = group_product[g] in ("01", "1")
        prefix = "   %6s    %2s" % (group_species[g].decode(), group_product[g])
        primary_line, secondary_line = ColumnLine(), ColumnLine()
        group_sums = sums[:, g].tolist()
        primary_line.fixed_many(2, group_sums[:FIRST_SECONDARY], 9, 1)
        secondary_line.fixed_many(2, group_sums[FIRST_SECONDARY:] if saw else
                                  [0.0] * (len(VOLUMES) - FIRST_SECONDARY), 9, 1)
        for c in range(len(VOLUMES)):
            totals[c] += group_sums[c]
        page += prefix + primary_line.line + "\n"
        secondary_body += prefix + secondary_line.line + "\n"
    page += primary_heads[3] + "\n  Total        "
    line = ColumnLine(page)
    for c in range(FIRST_SECONDARY):
        line.fixed(2, totals[c], 9, 1)
    page = line.line + "\n\n\n" + title + "\n                           SECONDARY PRODUCT REPORT\n"
    page += "".join(secondary_heads[:3]) + "\n" + secondary_heads[3] + "\n" + secondary_body
    page += secondary_heads[3] + "\n  Total        "
    line = ColumnLine(page)
    for c in range(FIRST_SECONDARY, len(VOLUMES)):
        line.fixed(2, totals[c], 9, 1)
    pages.append(line.line + "\n\n\n")

    # The warning lines, a stump's lines together, in the volume page's order.
    lines_at, columns_at = (a.astype(np.int32) for a in np.nonzero(negative))
    del negative
    label_cells = np.array([label.encode() for label, _, _, _, _ in VOLUMES])
    volume_numbers = [number[column] for _, column, _, _, _ in VOLUMES]

    def chars(cells):
        return cells.view(np.uint8).reshape(cells.size, cells.dtype.itemsize)

    warning_parts = []
    for first in range(0, lines_at.size, BLOCK):  # a block of lines at a time
        rows = by_product[lines_at[first:first + BLOCK]]
        at = columns_at[first:first + BLOCK]
        value = np.empty(rows.size, dtype=np.float32)
        for c, numbers in enumerate(volume_numbers):
            value[at == c] = numbers[rows[at == c]]
        assert not (np.abs(value) < 0.05).any(), "a negative value that one decimal shows as -0.0 (listed with four): not the benchmark's case"
        value_text, value_start = fixed_text(value, 1, 7)

        def const(text):
            return np.frombuffer(text, dtype=np.uint8)[None, :].repeat(rows.size, axis=0)

        parts = [chars(stumps["Plot"][rows]), const(b"\t\t"), chars(stumps["StumpNum"][rows]), const(b"\t\t"),
                 chars(stumps["StumpDiam"][rows]), const(b"\t\t"), value_text.T, const(b"  "),
                 chars(label_cells[at]), const(b"\n")]
        line_chars = np.concatenate(parts, axis=1)
        line_keep = line_chars != 0
        line_keep[:, sum(p.shape[1] for p in parts[:6]):][:, :value_text.shape[0]] = \
            np.arange(value_text.shape[0])[None, :] >= value_start[:, None]
        warning_parts.append(line_chars[line_keep].tobytes())
    del volume_numbers

    # Appraisal pages, one a species, rows in the species' GroupBy order.
    species_bounds = np.concatenate(([0], np.flatnonzero(np.diff(row_rank[by_species])) + 1, [n]))
    appraisal = []
    rule = "  --------------------------------" + "-----------" * FIRST_SECONDARY
    secondary_rule = "  --------------------------------" + "-----------" * (len(VOLUMES) - FIRST_SECONDARY)
    heads2 = ["\n   DBH   Stump Diameters  Number", "\n  Class    Min     Max    Stumps"]
    primary2 = [heads2[k] + "".join(heads[c][k + 1] for c in range(FIRST_SECONDARY)) for k in (0, 1)]
    secondary2 = [heads2[k] + "".join(heads[c][k + 1] for c in range(FIRST_SECONDARY, len(VOLUMES))) for k in (0, 1)]
    for s in range(species_bounds.size - 1):
        rows = by_species[species_bounds[s]:species_bounds[s + 1]]
        name = names[species[rows[0]]].decode()
        page = "\n\n              APPRAISAL REPORT - VOLUME ATTRIBUTES BY DIAMETER CLASS\n"
        page += "\n\nSpecies = " + name + "\n                                      Primary Product"
        page += primary2[0] + primary2[1] + "\n" + rule + "\n"
        dbh_rows = number["Dbhob"][rows]
        assert has_dbh[rows].all(), "every stump has a DBH"
        dbh_models = [read_model(r) for r in regr if fold(r["Depend"]) == "dbh" and fold(r["Species"]) == fold(name)]
        first, dmin, dmax, which = classify_stumps(dbh_models, number["StumpDiam"][rows],
                                                   min(np.float32(99), dbh_rows.min()),
                                                   max(np.float32(0), dbh_rows.max()))
        classes = dmin.size
        counted = which >= 0  # a stump whose diameter lies in no class's range counts nowhere
        if not counted.all():
            rows, which = rows[counted], which[counted]
        stumps_sums = np.bincount(which, weights=number["Count"][rows].astype(np.float64), minlength=classes)
        class_sums = np.stack([np.bincount(which, weights=np.maximum(number[column][rows], 0), minlength=classes)
                               for _, column, _, _, _ in VOLUMES])
        total_stumps, total_sums = 0.0, [0.0] * len(VOLUMES)
        secondary_lines = ""
        for k in range(classes):
            lo, hi = float(dmin[k]), float(dmax[k])
            if math.isnan(lo):  # no stump diameter maps into the class: no line
                continue
            fields = [ColumnLine(), ColumnLine()]
            for f in fields:
                f.right(2, str(first + k), 3)
                f.fixed(4, lo, 5, 1)
                f.fixed(3, hi, 5, 1)
                f.fixed(3, float(stumps_sums[k]), 7, 1)
            line_sums = class_sums[:, k].tolist()
            fields[0].fixed_many(2, line_sums[:FIRST_SECONDARY], 9, 1)
            fields[1].fixed_many(2, line_sums[FIRST_SECONDARY:], 9, 1)
            for c in range(len(VOLUMES)):
                total_sums[c] += line_sums[c]
            total_stumps += float(stumps_sums[k])
            page += fields[0].line + "\n"
            secondary_lines += fields[1].line + "\n"
        totals_lines = [ColumnLine("\n  Total"), ColumnLine("\n  Total")]
        for f in totals_lines:
            f.fixed(18, total_stumps, 7, 1)
        for c in range(len(VOLUMES)):
            totals_lines[c >= FIRST_SECONDARY].fixed(2, total_sums[c], 9, 1)
        page += rule + totals_lines[0].line
        page += "\n\n\n                                      Secondary Product"
        page += secondary2[0] + secondary2[1] + "\n" + secondary_rule + "\n"
        page += secondary_lines + secondary_rule + totals_lines[1].line + "\n"
        appraisal.append(page)
    pages += appraisal
    pages.append(regression_summary(regr))

    head = ("\n\n              WARNING REPORT - NEGATIVE PREDICTED VOLUMES\n"
            "          Stump          Stump \n"
            "Plot      Number         Diameter         Predicted Volume\n" + "-" * 84 + "\n")
    # The warning page is the largest: written from its blocks of lines.
    if warning_parts:
        warning = [head.encode()] + warning_parts + [b"\n\n\n"]
    else:
        warning = [(head + "No Negative Predicted Volumes Discovered\n\n\n").encode()]
    del warning_parts
    pages = [[p.encode()] for p in pages] + [warning]
    for page in pages:
        for part in page:
            write(part)
        write(b"\0")
    out.close()
    # As prediction_bench counts them: the appraisal pages joined with "\n\n\f".
    characters = sum(len(part) for page in pages for part in page) + 3 * len(appraisal)
    return cells, [b"".join(page) for page in pages] if keep_texts else None, lines_at.size, characters


def resident_mb(field):
    """VmRSS or VmHWM (the peak) of this process, in MB."""
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    mode = sys.argv[2] if len(sys.argv) > 2 else "every"
    kept = sys.argv[3] if len(sys.argv) > 3 else None  # the file is kept there
    stumps, regr = case(n, mode)
    if kept:
        path = kept
    else:
        handle, path = tempfile.mkstemp(suffix=".yardstick")
        os.close(handle)
    # The run's own peak, as prediction_bench gives it: the peak is reset
    # (Linux) after the case is made, and reported above the memory before.
    try:
        with open("/proc/self/clear_refs", "w") as clear:
            clear.write("5")
    except OSError:
        pass
    before = resident_mb("VmRSS")
    start = time.process_time()
    _, _, negative_lines, characters = run(stumps, regr, path)
    seconds = time.process_time() - start
    peak = resident_mb("VmHWM")
    size = os.path.getsize(path)
    if not kept:
        os.unlink(path)
    print("stumps %d, negative values: %s" % (n, mode))
    print("report characters         %d" % characters)
    print("negative-value lines      %d" % negative_lines)
    print("file bytes                %d" % size)
    print("total CPU s               %.3f" % seconds)
    print("peak MB                   %.1f above the %.1f before the run" % (peak - before, before))


if __name__ == "__main__":
    main()
