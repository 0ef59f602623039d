#!/usr/bin/env python3
"""Reads the drawings the DXF writer tests left in a folder with ezdxf, an independent DXF
reader, and checks each against the .expect file written beside it. Fails (never skips) when
the reader, a drawing or its expectations are missing."""
import math
import os
import sys

try:
    import ezdxf
    from ezdxf.audit import AuditError
except ImportError as e:
    sys.exit(f"FAIL: ezdxf is not installed ({e}); scripts/install_deps.sh installs python3-ezdxf")

REQUIRED = ("frame.dxf", "blocks.dxf", "empty.dxf", "cut.dxf", "plot_lines.dxf", "plot_blocks.dxf")
FORBIDDEN_FIXES = {
    AuditError.UNDEFINED_BLOCK,
    AuditError.UNDEFINED_LINETYPE,
    AuditError.UNDEFINED_TEXT_STYLE,
    AuditError.INVALID_LAYER_NAME,
    AuditError.INVALID_COLOR_INDEX,
}


def read_expect(path):
    with open(path, encoding="ascii") as f:
        return [line.split() for line in f if line.strip()]


def check_lines(doc, expect, fail):
    """One LINE per member at its joints' coordinates, within 1e-6 of the model's size."""
    n, size = int(expect[0][1]), float(expect[0][2])
    tol = 1e-6 * size
    lines = [e for e in doc.modelspace() if e.dxftype() == "LINE"]
    if len(lines) != n or len(doc.modelspace()) != n:
        fail(f"{len(lines)} LINEs of {len(doc.modelspace())} entities, expected {n} LINEs only")
    want = [[float(v) for v in row] for row in expect[1:]]
    for k, (line, w) in enumerate(zip(lines, want)):
        got = list(line.dxf.start) + list(line.dxf.end)
        if any(math.fabs(g - v) > tol for g, v in zip(got, w)):
            fail(f"LINE {k + 1} runs {got}, expected {w}")


def check_blocks(doc, expect, fail):
    """Each block 3 lines per ring point of its prisms; inserts of exactly the blocks."""
    inserts = [e.dxf.name for e in doc.modelspace() if e.dxftype() == "INSERT"]
    want_ins = [row[1] for row in expect if row[0] == "insert"]
    if inserts != want_ins:
        fail(f"INSERTs {inserts}, expected {want_ins}")
    for row in expect:
        if row[0] not in ("block", "view"):
            continue
        blk = doc.blocks.get(row[1])
        if blk is None:
            fail(f"block {row[1]} missing")
            continue
        lines = [e for e in blk if e.dxftype() == "LINE"]
        if row[0] == "block":
            # A prism draws 3 lines per ring point; "block NAME 1" stands for a single line.
            want = 3 * int(row[2]) if int(row[2]) > 1 else 1
            if len(lines) != want:
                fail(f"block {row[1]} holds {len(lines)} LINEs, expected {want}")
        if row[0] == "view" and (not lines or not any(e.dxftype() == "TEXT" for e in blk)):
            fail(f"view block {row[1]} holds no lines or no texts")


def check(folder, name):
    problems = []
    fail = problems.append
    path = os.path.join(folder, name)
    if not os.path.isfile(path) or not os.path.isfile(path + ".expect"):
        return [f"missing {path} or its .expect: the DXF writer tests did not write it"]
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # any load failure is the finding
        return [f"ezdxf cannot read it: {e}"]
    auditor = doc.audit()
    for err in auditor.errors:
        fail(f"audit error {err.code}: {err.message}")
    for fix in auditor.fixes:
        if fix.code in FORBIDDEN_FIXES:
            fail(f"audit fix {AuditError(fix.code).name}: {fix.message}")
    expect = read_expect(path + ".expect")
    if expect and expect[0][0] == "lines":
        check_lines(doc, expect, fail)
    else:
        check_blocks(doc, expect, fail)
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: dxf_check.py <folder of drawings>")
    bad = 0
    for name in REQUIRED:
        problems = check(sys.argv[1], name)
        print(f"{name}: {'ok' if not problems else 'FAIL'}")
        for p in problems:
            print(f"  {p}")
        bad += bool(problems)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
