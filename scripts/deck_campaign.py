#!/usr/bin/env python3
"""Damaged-deck campaign: runs damaged copies of seed decks through the batch program and keeps
every run that exits 0 while it lost or changed what the deck says: fewer joints, members,
loadings or loads than its undamaged seed, or report values other than the seed's, while its
log names none of the damaged lines (a message at some other line leaves the user to find the
damage); and every run that exits 0 after a warning at a damaged line the seed run did not
warn at (a warning that dropped or replaced input must make the run one with errors). Every run
that ends in the zero-division abort (exit 1) is kept, and so is one that exits 0 after a pile
head or a plate was put into a SACS or StruCAD3D deck, which the analysis cannot take. Among the
damage: a line repeated with a digit changed (a record under a name already used) and a list
range with its ends swapped or its last end a name without a number.

It also makes valid rewrites of the seeds, which must read exactly as their seed: a number of a
fixed-column card filling its field, left-justified in it or in exponent form, a tab after a
card's last field, a native or STAAD number at full precision or in exponent form, STAAD command
words and library section names in another case, a STAAD statement broken with "-" after a
number, indented lines and tabs between words. A rewrite whose run differs from
its seed's (exit status, model counts, report values) or warns at the rewritten line is kept.

usage: python3 scripts/deck_campaign.py [-t seconds] [-j jobs] [-o out] [--seed n]
                                        [--mode both|damage|valid] [deck|folder ...]

Without decks the seeds are the fuzz corpora (native decks among them), the examples, the format
test decks and the shared sample decks.
A finding is written to <out>/<n>.<ext> with <out>/<n>.txt saying what was damaged and lost.
"""
import argparse
import concurrent.futures as cf
import decimal
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXTS = {".i", ".sac", ".str", ".std", ".sol", ".dat", ".bdf", ".stk"}
DEF_SEEDS = ["fuzz/corpus", "examples", "tests/data/formats", "tests/data/fuzz",
             "/work/shared/data/samples"]
COUNTS = re.compile(r"^ulk: model (\d+) joints, (\d+) members, (\d+) loadings, (\d+) loads", re.M)
# A report at a line: "Warning (deck.sac 12, 7):" or "Error (deck.sac 12):"
AT_LINE = re.compile(r"^(Warning|Error|Erruer) \([^)]*? (\d+)(, \d+)?\):", re.M)
WARN_AT = re.compile(r"^Warning \([^)]*? (\d+)(, \d+)?\):", re.M)
REPORT = re.compile(r"^ulk: report (.*)$", re.M)
NUMBER = re.compile(rb"[-+]?\d+\.?\d*(?:[eE][-+]?\d+)?")
# The lines that name the deck's unit system in each format: native, STAAD, SACS, StruCAD3D.
UNIT_LINE = re.compile(rb"^\s*(units\s*:|UNIT\b|OPTIONS|UNITI)", re.I)
NAMES = ("joints", "members", "loadings", "loads")
# Damage that never makes other valid input: a report with other values after it is a finding.
# A shift is not among them: a card's fields are read where their columns put them, which no
# reader can tell from a valid deck, and in a free-format deck it may leave another number.
VALUE_KINDS = ("tab", "misspell", "overlong", "nul", "cr", "crlf", "bom")
# The warning of a tab in a card: the card is read as the tab expanded it, no input is lost.
TAB_READ = "Tab at column"
# The warning of a record typed twice alike: read once, no input is lost.
SAME_REC = "the same as the first: read once"
# A list range of a native or STAAD line: its first end, the TO and its last end.
RANGE = re.compile(rb"(?i)(?<!\S)(\S+)(\s+TO\s+)(\S+)")


def seeds(args):
    out = []
    for p in args or [os.path.join(ROOT, d) if not d.startswith("/") else d for d in DEF_SEEDS]:
        if os.path.isfile(p):
            out.append(p)
            continue
        for dp, _, fs in os.walk(p):
            out += [os.path.join(dp, f) for f in sorted(fs) if os.path.splitext(f)[1].lower() in EXTS]
    return out


def run(exe, lib, name, data, timeout):
    """Exit status, counts (or None), log text and the report's numbers of one batch run of data
    as file name."""
    with tempfile.TemporaryDirectory(prefix="ulk_deck_") as d:
        shutil.copy(lib, d)
        with open(os.path.join(d, name), "wb") as f:
            f.write(data)
        env = dict(os.environ, BATCHRUN="1", QT_QPA_PLATFORM="offscreen")
        try:
            p = subprocess.run([exe, name], cwd=d, env=env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return "timeout", None, "", None
        log = ""
        if os.path.exists(os.path.join(d, "msg.log")):
            with open(os.path.join(d, "msg.log"), "rb") as f:
                log = f.read().decode("latin-1")
        out = p.stdout.decode("latin-1")
        m = COUNTS.search(out)
        r = REPORT.search(out)
        values = None
        if r and os.path.exists(r.group(1)):
            with open(r.group(1), "rb") as f:
                # In order of size: a report that lists the same values in another order is
                # the same report.
                values = sorted(round(float(x), 6) for x in NUMBER.findall(f.read()))
        return p.returncode, tuple(int(x) for x in m.groups()) if m else None, log, values


def damage_number(line, rnd):
    nums = list(re.finditer(rb"[-+]?\d*\.?\d+(?:[eE][-+]?\d+)?", line))
    if not nums:
        return line
    m = rnd.choice(nums)
    bad = rnd.choice([b"2,5", b"35 .5", b"-1O.", b"0x10", b"1e400", b"1e-320", b"--1", b".",
                      b"1.2.3", b"NaN", b"inf", b"9" * 30, b"", b"0", b"1.E150", b"9O", b"21OOOO"])
    return line[:m.start()] + bad + line[m.end():]


def damage_unit(line, rnd):
    """A unit word of a unit line misspelt (kN -> kNN, m -> mmm, MN -> NM), or the line as it was."""
    words = list(re.finditer(rb"[A-Za-z]+", line))[1:]
    if not words:
        return line
    m = rnd.choice(words)
    w = m.group(0)
    bad = rnd.choice([w + w[-1:], w + w[-1:] * 2, w[::-1], w[:1] + b"x" + w[1:]])
    return line[:m.start()] + bad + line[m.end():]


MISSPELL = [(rb"^(\s*)([A-Za-z])([A-Za-z])", lambda m: m.group(1) + m.group(3) + m.group(2)),
            (rb"^(\s*)([A-Za-z]+)", lambda m: m.group(1) + m.group(2).lower()),
            (rb"^(\s*)([A-Za-z]+)", lambda m: m.group(1) + m.group(2) + b"X")]


def card_field(line, c1, c2, text):
    """The card line with columns c1..c2 holding text, right-aligned."""
    line = line.ljust(c2)
    return line[:c1 - 1] + text.rjust(c2 - c1 + 1)[-(c2 - c1 + 1):] + line[c2:]


def split_cr(line):
    """The line without its CR, and the CR."""
    return (line[:-1], b"\r") if line.endswith(b"\r") else (line, b"")


def damage_support(lines, rnd):
    """A supported SACS or StruCAD3D joint made a pile head (222222 or PILEHD), which the solve
    takes as a pin; its index, or None without a supported joint."""
    joints = [k for k, l in enumerate(lines) if l.startswith(b"JOINT ") and l[54:60].strip()]
    if not joints:
        return None
    i = rnd.choice(joints)
    l, cr = split_cr(lines[i])
    lines[i] = card_field(l, 55, 60, rnd.choice([b"222222", b"PILEHD"])) + cr
    return i


def damage_plate(lines, rnd):
    """A plate group and a plate on three joints of a SACS or StruCAD3D deck put before its END:
    a plate carries no stiffness; the index of the plate, or None without three joints."""
    names = [l[6:10].strip() for l in lines if l.startswith(b"JOINT ") and l[6:10].strip()]
    end = [k for k, l in enumerate(lines) if l.startswith(b"END")]
    if len(names) < 3 or not end:
        return None
    a, b, c = rnd.sample(names, 3)
    pgrup = b"PGRUP ZZP    1.0"
    plate = card_field(card_field(card_field(card_field(b"PLATE ZZP1", 12, 15, a), 16, 19, b),
                                  20, 23, c), 28, 30, b"ZZP")
    cr = split_cr(lines[end[-1]])[1]
    lines[end[-1]:end[-1]] = [pgrup + cr, plate + cr]
    return end[-1] + 1


def damage_section(lines, rnd):
    """A section whose properties once ended the run in the zero-division abort: a SACS or
    StruCAD3D wide flange no deeper than its flange thickness, or a prism of properties only; a
    native wide flange likewise, or a native prism without by, hz, ay, az. Its index, or None."""
    cands = []
    for k, l in enumerate(lines):
        if l.startswith(b"SECT ") and l[15:18] in (b"WF ", b"WFC", b"PRI"):
            cands.append(k)
        elif re.search(rb"\b(wflange|prismatic)\b", l, re.I):
            cands.append(k)
    if not cands:
        return None
    i = rnd.choice(cands)
    l, cr = split_cr(lines[i])
    if l.startswith(b"SECT "):
        if l[15:18] == b"PRI":
            lines[i] = l[:49].rstrip()
        else:
            lines[i] = card_field(l, 61, 66, l[55:60].strip() or b"1.")
    elif re.search(rb"wflange", l, re.I):
        tf = re.search(rb"\btf\s*=\s*(\S+)", l, re.I)
        lines[i] = re.sub(rb"\bd\s*=\s*\S+", b"d= " + (tf.group(1) if tf else b"1"), l, count=1,
                          flags=re.I)
    else:
        lines[i] = re.sub(rb"\s(by|hz|ay|az|ey|ez|dyy)\s*=\s*\S+", b"", l, flags=re.I)
    lines[i] += cr
    return i


# Damage that the model can never carry as the deck says: a run of it that exits 0 is a finding.
NEVER_CLEAN = ("pilehead", "plate")


def mutate(data, rnd):
    """A damaged copy of data, what was done and the 1-based lines it was done at (empty: the whole
    file), as they stand in the damaged copy."""
    lines = data.split(b"\n")
    n = len(lines)
    i = rnd.randrange(n)
    kind = rnd.choice(["delete", "duplicate", "swap", "number", "number", "number", "shift", "cut",
                       "overlong", "misspell", "misspell", "cr", "crlf", "bom", "nul", "tab",
                       "unit", "pilehead", "plate", "abort", "dupname", "range"])
    if kind in ("pilehead", "plate", "abort"):
        fn = {"pilehead": damage_support, "plate": damage_plate, "abort": damage_section}[kind]
        k = fn(lines, rnd)
        if k is not None:
            return b"\n".join(lines), kind, (k + 1,)
        kind = "misspell"
    # Unit and range damage go to a line that holds one, else to other damage.
    for k, pat, other in (("unit", UNIT_LINE.match, "misspell"), ("range", RANGE.search, "dupname")):
        if kind == k:
            held = [j for j, l in enumerate(lines) if pat(l)]
            if held:
                i = rnd.choice(held)
            else:
                kind = other
    ln = lines[i]
    at = (i + 1,)
    if kind == "delete":
        del lines[i]
    elif kind == "duplicate":
        lines.insert(i, ln)
        at = (i + 1, i + 2)
    elif kind == "swap":
        j = min(n - 1, i + 1 + rnd.randrange(3))
        lines[i], lines[j] = lines[j], lines[i]
        at = (i + 1, j + 1)
    elif kind == "dupname":
        # The line again behind itself with its last digit changed: a record under a name already
        # used that is another record (or a load that adds to the first, which is no damage).
        digits = list(re.finditer(rb"\d", ln))
        if not digits:
            return data, kind, ()
        k = digits[-1].start()
        lines.insert(i + 1, ln[:k] + (b"2" if ln[k:k + 1] == b"1" else b"1") + ln[k + 1:])
        at = (i + 2,)
    elif kind == "range":
        # Ends swapped (the range runs backwards) or the last end a name without a number.
        m = rnd.choice(list(RANGE.finditer(ln)))
        a, to, b = m.group(1), m.group(2), m.group(3)
        new = b + to + a if rnd.random() < 0.5 else a + to + b"X"
        lines[i] = ln[:m.start()] + new + ln[m.end():]
    elif kind == "number":
        lines[i] = damage_number(ln, rnd)
    elif kind == "unit":
        lines[i] = damage_unit(ln, rnd)
    elif kind == "shift":
        k = rnd.randrange(len(ln) + 1)
        lines[i] = ln[:k] + b" " * rnd.randint(1, 3) + ln[k:] if rnd.random() < 0.6 else ln[:k] + ln[k + 1:]
    elif kind == "cut":
        k = rnd.randrange(len(ln) + 1)
        lines[i] = ln[:k]
        # A line cut to nothing, or before a ';', lost whole statements: a deletion, which no
        # reader can see.
        if not lines[i].strip() or b";" in ln[k:]:
            kind = "cut-whole"
    elif kind == "overlong":
        lines[i] = ln + b" " * rnd.randint(1, 200) + b"1.0" * rnd.randint(0, 80)
    elif kind == "misspell":
        pat, fn = rnd.choice(MISSPELL)
        lines[i] = re.sub(pat, fn, ln, count=1)
    elif kind == "nul":
        k = rnd.randrange(len(ln) + 1)
        lines[i] = ln[:k] + b"\0" + ln[k:]
    elif kind == "tab":
        lines[i] = ln.replace(b" ", b"\t", rnd.randint(1, 4))
    elif kind == "cr":
        return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r"), kind, ()
    elif kind == "crlf":
        return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"), kind, ()
    elif kind == "bom":
        return b"\xef\xbb\xbf" + data, kind, ()
    return b"\n".join(lines), kind, at


# ---------------------------------------------------------------------------- valid rewrites

CARD_EXTS = (".sac", ".str", ".sol", ".dat", ".bdf")
FREE_EXTS = (".i", ".std")
CARD_KINDS = ("full", "left", "exp", "tabend")
FREE_KINDS = ("precision", "exp", "indent", "tabs")
STAAD_KINDS = FREE_KINDS + ("case", "libcase", "contnum")
# Words before a number that make it part of a list, whose "-" goes on through the list.
LIST_WORDS = (b"MEM", b"JOI", b"ELE", b"LIS", b"ALL", b"TO")
# STAAD command and unit words: their case is the user's.
STAAD_WORDS = {b"STAAD", b"SPACE", b"PLANE", b"START", b"END", b"JOB", b"INFORMATION", b"INPUT",
               b"WIDTH", b"UNIT", b"METER", b"MMS", b"CM", b"KN", b"NEWTON", b"KG", b"JOINT",
               b"COORDINATES", b"MEMBER", b"INCIDENCES", b"PROPERTY", b"PROPERTIES", b"AMERICAN",
               b"EUROPEAN", b"BRITISH", b"DEFINE", b"MATERIAL", b"ISOTROPIC", b"E", b"POISSON",
               b"DENSITY", b"ALPHA", b"DAMP", b"CONSTANTS", b"SUPPORTS", b"FIXED", b"PINNED",
               b"BUT", b"RELEASES", b"BETA", b"ALL", b"MEMB", b"TO", b"PRIS", b"PRISMATIC", b"YD",
               b"ZD", b"TABLE", b"ST", b"LOAD", b"LOADING", b"PERFORM", b"ANALYSIS", b"PRINT",
               b"FINISH", b"SELFWEIGHT", b"FYLD", b"ELEMENT", b"SHELL", b"THICKNESS"}
_tables = None


def card_tables():
    """The numeric fields (first and last column) of each card table of the readers."""
    global _tables
    if _tables is None:
        # Whole before it is shared: the runs' threads read it.
        tabs = {}
        for hdr in ("formats/sacsCards.h", "formats/rosapCards.h"):
            with open(os.path.join(ROOT, hdr)) as f:
                text = f.read()
            for m in re.finditer(r"cardCol (\w+)\[\w+\] = \{(.*?)\};", text, re.S):
                fields = re.findall(r'\{"[^"]*", (\d+), (\d+), "([^"]*)"\}', m.group(2))
                tabs[m.group(1)] = [(int(a), int(b)) for a, b, u in fields if u]
        _tables = tabs
    return _tables


def card_fields(ext, line):
    """The numeric fields of a card line, as (first, last) columns; none for other lines."""
    if ext == ".sol":
        if line[:3] == b"310" and line[20:23].strip():
            return []  # an offset card: other fields
        return card_tables().get("ROSAP_" + line[:3].decode("latin-1"), [])
    if ext in (".dat", ".bdf"):
        if not line[:1].isalpha() or b"," in line or b"*" in line[:8] or b"\t" in line:
            return []
        return [(9 + 8 * k, 16 + 8 * k) for k in range(8)]
    words = line.split()
    if len(words) < 2:
        return []
    if line.startswith(b"MEMBER") and b"OFFSET" in line[:35]:
        return card_tables()["SACS_MEMOFS"]
    if line.startswith(b"LOAD "):
        return card_tables()["SACS_JOILOAD" if b"JOIN" in line[60:] else "SACS_MEMLOAD"]
    for card in (b"JOINT", b"SECT", b"GRUP", b"PGRUP", b"MEMBER", b"PLATE"):
        if words[0] == card or (line.startswith(card) and card != b"MEMBER"):
            return card_tables()["SACS_" + card.decode()]
    return []


def decimal_of(tok):
    """The exact value of a number word, or None for any other word."""
    try:
        d = decimal.Decimal(tok.decode("latin-1"))
    except (decimal.InvalidOperation, UnicodeDecodeError):
        return None
    return d if d.is_finite() else None


def exp_form(tok):
    """The number in exponent form with all its digits ('12.5' -> '1.25E1'); None when it is none."""
    d = decimal_of(tok)
    if d is None or d == 0:
        return None
    sign, digits, e = d.normalize().as_tuple()
    ds = "".join(map(str, digits))
    mant = ds[0] + "." + ds[1:]
    return (("-" if sign else "") + mant + "E" + str(e + len(ds) - 1)).encode()


def full_form(tok, width):
    """The number with zeros added behind its decimal point up to width; None when it has an
    exponent or does not fit."""
    if decimal_of(tok) is None or re.search(rb"[eEdD]", tok):
        return None
    t = tok if b"." in tok else tok + b"."
    return t + b"0" * (width - len(t)) if len(t) <= width else None


def rewrite_card(line, c1, c2, kind, reals_only):
    """The line with its field c1..c2 rewritten by kind; None when the field holds no number or
    the rewrite would not change or not fit it. With reals_only (bulk data, whose integers are
    ids) only a number with a decimal point is written in another form."""
    w = c2 - c1 + 1
    f = line[c1 - 1:c2]
    t = f.strip()
    if len(f) < w or not t or decimal_of(t) is None:
        return None
    if reals_only and kind != "left" and b"." not in t:
        return None
    if kind == "left":
        new = t.ljust(w)
    elif kind == "full":
        new = full_form(t, w)
    else:
        e = exp_form(t)
        new = e.rjust(w) if e and len(e) <= w else None
    return None if new is None or new == f else line[:c1 - 1] + new + line[c2:]


def free_numbers(ext, line):
    """The spans of the real numbers of a free-format line that are values (in a native line those
    behind its colon; names and integers are left alone)."""
    if ext == ".i":
        colon = line.find(b":")
        if colon < 0 or b"//" in line or b"/*" in line:
            return []
        start = colon + 1
    else:
        if line.lstrip()[:1] == b"*":
            return []
        start = 0
    return [m.span() for m in re.finditer(rb"(?<![\w.])-?\d*\.\d+(?:[eE][-+]?\d+)?(?![\w.])", line)
            if m.start() >= start]


def rewrite_valid(data, ext, rnd):
    """A rewrite of data that must read as data does, its kind and its 1-based line; None when the
    drawn kind finds nothing to rewrite."""
    lines = data.split(b"\n")
    cards = ext in CARD_EXTS
    kinds = CARD_KINDS if cards else STAAD_KINDS if ext == ".std" else FREE_KINDS
    kind = rnd.choice(kinds)
    order = list(range(len(lines)))
    rnd.shuffle(order)
    for i in order[:200]:
        ln = lines[i]
        cr = ln.endswith(b"\r")
        body = ln[:-1] if cr else ln
        new = None
        if cards:
            fields = card_fields(ext, body)
            if not fields:
                continue
            if kind == "tabend":
                new = body.rstrip(b" ") + b"\t"
            else:
                for c1, c2 in rnd.sample(fields, len(fields)):
                    new = rewrite_card(body, c1, c2, kind, ext in (".dat", ".bdf"))
                    if new:
                        break
        elif kind in ("precision", "exp"):
            spans = free_numbers(ext, body)
            if spans:
                a, b = rnd.choice(spans)
                tok = body[a:b]
                rep = exp_form(tok) if kind == "exp" else full_form(tok, 24)
                if rep:
                    new = body[:a] + rep + body[b:]
        elif kind == "indent":
            if body.strip():
                new = rnd.choice([b" ", b"   ", b"\t"]) + body
        elif kind == "tabs":
            if b" " in body.strip() and b"//" not in body and b"/*" not in body:
                new = re.sub(rb"(?<=\S) +(?=\S)", lambda m: rnd.choice([b"\t", m.group(0) + b"\t"]), body)
        elif kind == "case":
            def flip(m):
                w = m.group(0)
                if w.upper() not in STAAD_WORDS:
                    return w
                return rnd.choice([w.lower(), w.capitalize(), w.upper()])
            if body.lstrip()[:1] != b"*":
                new = re.sub(rb"[A-Za-z]+", flip, body)
        elif kind == "libcase":
            # A library section's name: STAAD's names have no case.
            m = re.search(rb"\bTABLE[ \t]+ST[ \t]+([A-Za-z][A-Za-z0-9.]*)", body, re.I)
            if m and body.lstrip()[:1] != b"*":
                name = m.group(1)
                flipped = rnd.choice([name.lower(), name.capitalize(), name.swapcase()])
                new = body[:m.start(1)] + flipped + body[m.end(1):]
        elif kind == "contnum":
            # The statement broken behind a number that follows its name ("YD 0.3 -"), the rest
            # on the next line.
            if body.lstrip()[:1] != b"*" and b";" not in body:
                spots = [m.end() for m in re.finditer(
                    rb"(?<!\S)([A-Za-z]+)[ \t]+(-?[\d.]+(?:[eE][-+]?\d+)?)(?=[ \t]+\S)", body)
                    if not m.group(1).upper().startswith(LIST_WORDS)
                    and decimal_of(m.group(2)) is not None]
                if spots:
                    at = rnd.choice(spots)
                    new = (body[:at] + b" -" + (b"\r" if cr else b"") + b"\n" +
                           body[at:].lstrip(b" \t"))
        if new and new != body:
            lines[i] = new + (b"\r" if cr else b"")
            return b"\n".join(lines), kind, i + 1
    return None


def valid_one(job):
    exe, lib, path, full, data, rnd_seed, timeout = job
    rc0, counts0, warned0, values0 = full
    ext = os.path.splitext(path)[1].lower()
    r = rewrite_valid(data, ext, random.Random(rnd_seed))
    if r is None:
        return None, None
    good, kind, at = r
    kind = "valid " + kind
    rc, counts, log, values = run(exe, lib, os.path.basename(path), good, timeout)
    where = f"{kind} at line {at}"
    if rc == "timeout":
        return (good, f"{path}: {where}: the run did not end"), kind
    diff = []
    if rc != rc0:
        diff.append(f"exit {rc0}->{rc}")
    if counts != counts0:
        diff.append(f"counts {counts0}->{counts}")
    if values != values0:
        diff.append("report values changed")
    new = (lines_warned(log) - warned0) & {at}
    if new:
        diff.append(f"a warning at line {at}")
    if not diff:
        return None, kind
    said = [l for l in log.splitlines() if l.startswith("   ")][:3]
    return (good, f"{path}: {where}: {', '.join(diff)}; {' / '.join(x.strip() for x in said)}"), kind


def lines_named(log):
    """The lines the log's warnings and errors name."""
    return {int(m.group(2)) for m in AT_LINE.finditer(log)}


def lines_warned(log):
    """The lines the log's warnings name, but for a tab's in a card read as expanded."""
    return {int(m.group(1)) for m in WARN_AT.finditer(log)
            if not log[m.end():].lstrip().startswith(TAB_READ)}


def says_at(log, at):
    """1 when the log names one of the damaged lines at (any line for damage to the whole file)."""
    named = lines_named(log)
    return bool(named & set(at)) if at else bool(named)


def warnings_at(log, line):
    """The texts of the log's warnings at the line."""
    out = []
    for m in WARN_AT.finditer(log):
        if int(m.group(1)) != line:
            continue
        rest = log[m.end():]
        nxt = AT_LINE.search(rest)
        out.append(rest[:nxt.start()] if nxt else rest)
    return out


def same_lines(kind, at):
    """1 when the damage kept every line where it stood (the seed's line numbers still hold)."""
    return kind not in ("delete", "cut-whole", "duplicate", "dupname", "cr") and bool(at)


def one(job):
    exe, lib, path, base, data, rnd_seed, timeout = job
    counts0, warned0, values0 = base if base else (None, set(), None)
    rnd = random.Random(rnd_seed)
    bad, kind, at = mutate(data, rnd)
    if bad == data:
        return None
    rc, counts, log, values = run(exe, lib, os.path.basename(path), bad, timeout)
    where = f"{kind} at line {'/'.join(map(str, at)) or 'all'}"
    if rc == "timeout":
        return bad, f"{path}: {where}: the run did not end"
    if rc < 0:
        return bad, f"{path}: {where}: the run ended on signal {-rc}"
    # No deck the readers accept may end in the zero-division abort.
    if rc == 1:
        return bad, f"{path}: {where}: the run aborted (exit 1)"
    if rc == 0 and kind in NEVER_CLEAN:
        return bad, f"{path}: {where}: exit 0, the {kind} is not in the analysis"
    # A deleted card says nothing; a run that exits non-zero has said something.
    if rc != 0 or kind in ("delete", "cut-whole") or counts is None or base is None:
        return None
    # A record under a used name that is not the same record is lost: warned at the copy (which
    # the seed's line before it was not), it must not end as a run without errors.
    if kind == "dupname" and at[0] - 1 not in warned0:
        lost = [w for w in warnings_at(log, at[0]) if SAME_REC not in w]
        if lost:
            return bad, f"{path}: {where}: exit 0 after a warning at line {at[0]}"
    # A warning the damage brought at its own line: it dropped or replaced what the line held,
    # or it would not be there, yet the run counts as completed without errors.
    if same_lines(kind, at):
        new = (lines_warned(log) - warned0) & set(at)
        if new:
            return bad, f"{path}: {where}: exit 0 after a warning at line {min(new)}"
    if says_at(log, at):
        return None
    others = sorted(lines_named(log))
    said = f"messages at lines {', '.join(map(str, others[:8]))}" if others else "no message at a line"
    lost = [f"{nm} {b}->{c}" for nm, b, c in zip(NAMES, counts0, counts) if c < b]
    if lost:
        return bad, f"{path}: {where}: exit 0, {', '.join(lost)}, {said}"
    # The same counts and other numbers in the report: the model solved is another one. A
    # number, unit word or line that may still be valid input (changed, cut, moved, repeated)
    # changes the results as the user asked.
    # In a free-format deck a character taken out or a word misspelt may leave another valid
    # number or name.
    free = os.path.splitext(path)[1].lower() in (".i", ".std")
    # A tab moves a card's fields (said at its line); in a free-format deck it is a blank.
    value_kind = kind in VALUE_KINDS and not (free and kind == "misspell") and (free or kind != "tab")
    if value_kind and values0 is not None and values is not None and values != values0:
        return bad, f"{path}: {where}: exit 0, report values changed, {said}"
    return None


def damage_one(job):
    return one(job), "damage"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("-t", type=float, default=180, help="seconds to run (180)")
    ap.add_argument("-j", type=int, default=2, help="runs at a time (2)")
    ap.add_argument("-o", default=os.path.join(ROOT, "build", "deck-campaign"), help="findings folder")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "bin", "ulk"))
    ap.add_argument("--timeout", type=float, default=20)
    ap.add_argument("--mode", choices=("both", "damage", "valid"), default="both",
                    help="damaged copies, valid rewrites or both (both)")
    ap.add_argument("decks", nargs="*")
    a = ap.parse_args()
    lib = os.path.join(os.path.dirname(a.exe), "sec_pro.txt")
    if not os.path.exists(a.exe) or not os.path.exists(lib):
        sys.exit(f"no program {a.exe} beside its sec_pro.txt: build the target ulk first")
    os.makedirs(a.o, exist_ok=True)
    decks = []
    for p in seeds(a.decks):
        with open(p, "rb") as f:
            data = f.read()
        rc, counts, log, values = run(a.exe, lib, os.path.basename(p), data, a.timeout)
        warned = lines_warned(log)
        decks.append((p, (counts, warned, values) if rc == 0 else None, data,
                      (rc, counts, warned, values)))
    card_tables()
    rnd = random.Random(a.seed)
    end = time.time() + a.t
    nRun = nFound = 0
    runs, found = {}, {}
    with cf.ThreadPoolExecutor(a.j) as pool:
        pending = set()
        while time.time() < end or pending:
            while time.time() < end and len(pending) < 2 * a.j:
                p, base, data, full = rnd.choice(decks)
                valid = a.mode == "valid" or (a.mode == "both" and rnd.random() < 0.5)
                if valid and full[0] != "timeout":
                    job = (a.exe, lib, p, full, data, rnd.getrandbits(64), a.timeout)
                    pending.add(pool.submit(valid_one, job))
                else:
                    job = (a.exe, lib, p, base, data, rnd.getrandbits(64), a.timeout)
                    pending.add(pool.submit(damage_one, job))
            done, pending = cf.wait(pending, return_when=cf.FIRST_COMPLETED)
            for f in done:
                r, kind = f.result()
                if not kind:
                    continue  # a rewrite that found nothing to rewrite
                nRun += 1
                runs[kind] = runs.get(kind, 0) + 1
                if not r:
                    continue
                nFound += 1
                bad, what = r
                found[kind] = found.get(kind, 0) + 1
                ext = os.path.splitext(what.split(":")[0])[1]
                with open(os.path.join(a.o, f"{nFound}{ext}"), "wb") as out:
                    out.write(bad)
                with open(os.path.join(a.o, f"{nFound}.txt"), "w") as out:
                    out.write(what + "\n")
                print(f"{nFound}: {what}", flush=True)
    print(f"{nRun} runs of {len(decks)} seeds, {nFound} findings in {a.o}")
    print("findings of runs by kind: " +
          ", ".join(f"{k} {found.get(k, 0)}/{n}" for k, n in sorted(runs.items())))
    return 1 if nFound else 0


if __name__ == "__main__":
    sys.exit(main())
