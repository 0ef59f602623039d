#!/usr/bin/env python3
"""The program's three sounds, made here as short tones so that nothing is downloaded:
confirm (two rising notes), err (one falling-off note), bug (a sliding drop).
Usage: make_tones.py OUTDIR"""
import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.45 * 32767


def tone(parts):
    """parts: (seconds, start Hz, end Hz); each part fades in and out to keep clicks away."""
    out = []
    for secs, f0, f1 in parts:
        n = int(secs * RATE)
        phase = 0.0
        for i in range(n):
            f = f0 + (f1 - f0) * i / n
            phase += 2 * math.pi * f / RATE
            edge = min(1.0, i / (0.01 * RATE), (n - i) / (0.03 * RATE))
            decay = math.exp(-2.5 * i / n)
            out.append(int(PEAK * edge * decay * math.sin(phase)))
    return out


SOUNDS = {
    "confirm": [(0.12, 660, 660), (0.18, 880, 880)],
    "err": [(0.35, 440, 440)],
    "bug": [(0.40, 620, 310)],
}


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(outdir, exist_ok=True)
    for name, parts in SOUNDS.items():
        samples = tone(parts)
        with wave.open(os.path.join(outdir, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(struct.pack("<%dh" % len(samples), *samples))


if __name__ == "__main__":
    main()
