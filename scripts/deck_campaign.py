#!/usr/bin/env python3
"""Damaged-deck campaign: runs damaged copies of seed decks through the batch program and keeps
every run that exits 0 with fewer joints, members, loadings or loads than its undamaged seed
while its log names none of the damaged lines (a message at some other line leaves the user to
find the damage).

usage: python3 scripts/deck_campaign.py [-t seconds] [-j jobs] [-o out] [--seed n] [deck|folder ...]

Without decks the seeds are the fuzz corpora, the format test decks and the shared sample decks.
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
EXTS = {".sac", ".str", ".std", ".sol", ".dat", ".stk"}
DEF_SEEDS = ["fuzz/corpus", "tests/data/formats", "tests/data/fuzz", "/work/shared/data/samples"]
COUNTS = re.compile(r"^ulk: model (\d+) joints, (\d+) members, (\d+) loadings, (\d+) loads", re.M)
# A report at a line: "Warning (deck.sac 12, 7):" or "Error (deck.sac 12):"
AT_LINE = re.compile(r"^(Warning|Error) \([^)]*? (\d+)(, \d+)?\):", re.M)
NAMES = ("joints", "members", "loadings", "loads")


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
    """Exit status, counts (or None), log text of one batch run of data as file name."""
    with tempfile.TemporaryDirectory(prefix="ulk_deck_") as d:
        shutil.copy(lib, d)
        with open(os.path.join(d, name), "wb") as f:
            f.write(data)
        env = dict(os.environ, BATCHRUN="1", QT_QPA_PLATFORM="offscreen")
        try:
            p = subprocess.run([exe, name], cwd=d, env=env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return "timeout", None, ""
        log = ""
        if os.path.exists(os.path.join(d, "msg.log")):
            with open(os.path.join(d, "msg.log"), "rb") as f:
                log = f.read().decode("latin-1")
        m = COUNTS.search(p.stdout.decode("latin-1"))
        return p.returncode, tuple(int(x) for x in m.groups()) if m else None, log


def damage_number(line, rnd):
    nums = list(re.finditer(rb"[-+]?\d*\.?\d+(?:[eE][-+]?\d+)?", line))
    if not nums:
        return line
    m = rnd.choice(nums)
    bad = rnd.choice([b"2,5", b"35 .5", b"-1O.", b"0x10", b"1e400", b"1e-320", b"--1", b".",
                      b"1.2.3", b"NaN", b"inf", b"9" * 30, b"", b"0"])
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
                       "overlong", "misspell", "misspell", "cr", "crlf", "bom", "nul", "tab"])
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


def says_at(log, at):
    """1 when the log names one of the damaged lines at (any line for damage to the whole file)."""
    named = lines_named(log)
    return bool(named & set(at)) if at else bool(named)


def one(job):
    exe, lib, path, base, data, rnd_seed, timeout = job
    rnd = random.Random(rnd_seed)
    bad, kind, at = mutate(data, rnd)
    if bad == data:
        return None
    rc, counts, log = run(exe, lib, os.path.basename(path), bad, timeout)
    where = f"{kind} at line {'/'.join(map(str, at)) or 'all'}"
    if rc == "timeout":
        return bad, f"{path}: {where}: the run did not end"
    if rc < 0:
        return bad, f"{path}: {where}: the run ended on signal {-rc}"
    # A deleted card says nothing; a run that exits non-zero has said something.
    if rc != 0 or kind in ("delete", "cut-whole") or counts is None or base is None:
        return None
    lost = [f"{nm} {b}->{c}" for nm, b, c in zip(NAMES, base, counts) if c < b]
    if lost and not says_at(log, at):
        others = sorted(lines_named(log))
        said = f"messages at lines {', '.join(map(str, others[:8]))}" if others else "no message at a line"
        return bad, f"{path}: {where}: exit 0, {', '.join(lost)}, {said}"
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
        rc, counts, _ = run(a.exe, lib, os.path.basename(p), data, a.timeout)
        decks.append((p, counts if rc == 0 else None, data))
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
