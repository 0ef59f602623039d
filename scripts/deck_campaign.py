#!/usr/bin/env python3
"""Damaged-deck campaign: runs damaged copies of seed decks through the batch program and keeps
every run that exits 0 while it lost or changed what the deck says: fewer joints, members,
loadings or loads than its undamaged seed, or report values other than the seed's, while its
log names none of the damaged lines (a message at some other line leaves the user to find the
damage); and every run that exits 0 after a warning at a damaged line the seed run did not
warn at (a warning that dropped or replaced input must make the run one with errors).

usage: python3 scripts/deck_campaign.py [-t seconds] [-j jobs] [-o out] [--seed n] [deck|folder ...]

Without decks the seeds are the fuzz corpora (native decks among them), the examples, the format
test decks and the shared sample decks.
A finding is written to <out>/<n>.<ext> with <out>/<n>.txt saying what was damaged and lost.
"""
import argparse
import concurrent.futures as cf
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


def mutate(data, rnd):
    """A damaged copy of data, what was done and the 1-based lines it was done at (empty: the whole
    file), as they stand in the damaged copy."""
    lines = data.split(b"\n")
    n = len(lines)
    i = rnd.randrange(n)
    kind = rnd.choice(["delete", "duplicate", "swap", "number", "number", "number", "shift", "cut",
                       "overlong", "misspell", "misspell", "cr", "crlf", "bom", "nul", "tab",
                       "unit"])
    if kind == "unit":
        units = [k for k, l in enumerate(lines) if UNIT_LINE.match(l)]
        if not units:
            kind = "misspell"
        else:
            i = rnd.choice(units)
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


def same_lines(kind, at):
    """1 when the damage kept every line where it stood (the seed's line numbers still hold)."""
    return kind not in ("delete", "cut-whole", "duplicate", "cr") and bool(at)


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
    # A deleted card says nothing; a run that exits non-zero has said something.
    if rc != 0 or kind in ("delete", "cut-whole") or counts is None or base is None:
        return None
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


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("-t", type=float, default=180, help="seconds to run (180)")
    ap.add_argument("-j", type=int, default=2, help="runs at a time (2)")
    ap.add_argument("-o", default=os.path.join(ROOT, "build", "deck-campaign"), help="findings folder")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "bin", "ulk"))
    ap.add_argument("--timeout", type=float, default=20)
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
        decks.append((p, (counts, lines_warned(log), values) if rc == 0 else None, data))
    rnd = random.Random(a.seed)
    end = time.time() + a.t
    nRun = nFound = 0
    with cf.ThreadPoolExecutor(a.j) as pool:
        pending = set()
        while time.time() < end or pending:
            while time.time() < end and len(pending) < 2 * a.j:
                p, base, data = rnd.choice(decks)
                pending.add(pool.submit(one, (a.exe, lib, p, base, data, rnd.getrandbits(64), a.timeout)))
            done, pending = cf.wait(pending, return_when=cf.FIRST_COMPLETED)
            for f in done:
                nRun += 1
                r = f.result()
                if not r:
                    continue
                nFound += 1
                bad, what = r
                ext = os.path.splitext(what.split(":")[0])[1]
                with open(os.path.join(a.o, f"{nFound}{ext}"), "wb") as out:
                    out.write(bad)
                with open(os.path.join(a.o, f"{nFound}.txt"), "w") as out:
                    out.write(what + "\n")
                print(f"{nFound}: {what}", flush=True)
    print(f"{nRun} runs of {len(decks)} seeds, {nFound} findings in {a.o}")
    return 1 if nFound else 0


if __name__ == "__main__":
    sys.exit(main())
