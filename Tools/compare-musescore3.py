#!/usr/bin/env python3
"""Open + lay out + save of the 16 x 400 benchmark score, side by side with MuseScore 3.

Not a test: it prints figures. Both programs get the same music (the benchmark music of
Tests/Support/BenchmarkMusic.h: 16 staves by 400 measures) in their own format: ours as the
benchmark writes it, MuseScore's converted once (untimed) from a MusicXML file this script writes.
Each round runs one whole process of each, in turn, pinned to one core, and takes its CPU time
(user + system) and wall time; the ratio of the medians is the figure. On a shared machine the
CPU ratio is the one to read.

    Tools/compare-musescore3.py [--build build/release] [--rounds 5] [--core 2]

Needs the Debian package musescore3 and a built vq_score_benchmark.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STAVES = 16
MEASURES = 400
# The clef of each staff's range, from the top, again and again: sign, line, bottom line's pitch
# as a diatonic step from C0.
CLEFS = [("G", 2, 4 * 7 + 2), ("G", 2, 4 * 7 + 2), ("C", 3, 3 * 7 + 3), ("F", 4, 2 * 7 + 4)]
LETTERS = "CDEFGAB"


def c_mod(a, b):
    """The remainder as C++ gives it (the sign of the dividend)."""
    r = abs(a) % b
    return -r if a < 0 else r


def step_at(row, column, beat):
    return (column * 3 + beat * 2 + row) % 9 - 1


def pitch_xml(row, step):
    d = CLEFS[row % 4][2] + step
    letter = LETTERS[d % 7]
    alter = "<alter>1</alter>" if letter in "FC" else ""  # two sharps
    return f"<pitch><step>{letter}</step>{alter}<octave>{d // 7}</octave></pitch>"


def note(row, steps, duration, kind, beam=None, tie=None, slur=None):
    out = []
    for i, step in enumerate(steps):
        parts = ["<note>"]
        if i > 0:
            parts.append("<chord/>")
        parts.append(pitch_xml(row, step))
        parts.append(f"<duration>{duration}</duration>")
        if tie and i == 0:
            parts.append(f'<tie type="{tie}"/>')
        parts.append(f"<type>{kind}</type>")
        if beam and i == 0:
            parts.append(f'<beam number="1">{beam}</beam>')
        notations = []
        if tie and i == 0:
            notations.append(f'<tied type="{tie}"/>')
        if slur and i == 0:
            notations.append(f'<slur number="1" type="{slur}"/>')
        if notations:
            parts.append("<notations>" + "".join(notations) + "</notations>")
        parts.append("</note>")
        out.append("".join(parts))
    return "".join(out)


def direction(content):
    return f'<direction placement="below"><direction-type>{content}</direction-type></direction>'


def measure(row, column, tied_from):
    """One measure of one staff (divisions: 2 a quarter); the step the next measure is tied from."""
    step = lambda beat: step_at(row, column, beat)
    kind = (column + row) % 4
    body = []
    tied_next = None
    if kind == 0:
        if column % 16 == 0:
            body.append(direction("<dynamics><p/></dynamics>" if column % 32 == 0 else "<dynamics><f/></dynamics>"))
        body.append(note(row, [step(0)], 2, "quarter"))
        root = c_mod(step(1), 6) - 1
        body.append(note(row, [root, root + 2, root + 4], 2, "quarter"))
        body.append(note(row, [step(2)], 2, "quarter"))
        body.append(note(row, [step(3)], 2, "quarter"))
    elif kind == 1:
        slurred = column % 8 == 1
        for i in range(4):
            slur = ("start" if i == 0 else "stop" if i == 3 else None) if slurred else None
            body.append(note(row, [step(i)], 1, "eighth", beam="begin" if i % 2 == 0 else "end", slur=slur))
        body.append("<note><rest/><duration>2</duration><type>quarter</type></note>")
        body.append(note(row, [step(3)], 2, "quarter"))
    elif kind == 2:
        hairpin = column % 16 == 2
        if hairpin:
            body.append(direction('<wedge type="crescendo"/>'))
        body.append(note(row, [step(0), step(0) + 3], 4, "half"))
        body.append(note(row, [step(2)], 2, "quarter"))
        if hairpin:
            body.append(direction('<wedge type="stop"/>'))
        last = column + 1 < MEASURES
        body.append(note(row, [step(3)], 2, "quarter", tie="start" if last else None))
        tied_next = step(3)
    else:
        first = tied_from if tied_from is not None else step(0)
        body.append(note(row, [first], 2, "quarter", tie="stop" if tied_from is not None else None))
        body.append(note(row, [step(1)], 1, "eighth", beam="begin"))
        body.append(note(row, [step(2)], 1, "eighth", beam="end"))
        body.append(note(row, [step(3)], 4, "half"))
    attributes = ""
    if column == 0:
        sign, line, _ = CLEFS[row % 4]
        attributes = (
            "<attributes><divisions>2</divisions><key><fifths>2</fifths></key>"
            "<time><beats>4</beats><beat-type>4</beat-type></time>"
            f"<clef><sign>{sign}</sign><line>{line}</line></clef></attributes>"
        )
    return f'<measure number="{column + 1}">{attributes}{"".join(body)}</measure>', tied_next


def write_musicxml(path):
    parts = []
    for row in range(STAVES):
        measures = []
        tied = None
        for column in range(MEASURES):
            xml, tied = measure(row, column, tied)
            measures.append(xml)
        parts.append(f'<part id="P{row + 1}">{"".join(measures)}</part>')
    part_list = "".join(f'<score-part id="P{r + 1}"><part-name>Staff {r + 1}</part-name></score-part>'
                        for r in range(STAVES))
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<score-partwise version="3.1">'
                f"<part-list>{part_list}</part-list>{''.join(parts)}</score-partwise>\n")


def run(command, env, core):
    """CPU seconds (user + system) and wall seconds of one whole process on one core."""
    start = time.monotonic()
    process = subprocess.Popen(["taskset", "-c", str(core)] + command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build", "release"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--core", type=int, default=2)
    args = parser.parse_args()

    ours = os.path.join(args.build, "Tests", "vq_score_benchmark")
    theirs = shutil.which("mscore3") or shutil.which("musescore3")
    if not os.access(ours, os.X_OK):
        sys.exit(f"no {ours}: build the release preset first")
    if theirs is None:
        sys.exit("no mscore3: apt-get install --no-install-recommends musescore3")

    with tempfile.TemporaryDirectory(prefix="vq-compare-") as work:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"),
                   XDG_RUNTIME_DIR=work)
        zaz = os.path.join(work, "big.zaz")
        xml = os.path.join(work, "big.musicxml")
        mscz = os.path.join(work, "big.mscz")
        subprocess.run([ours, "--write-score", zaz], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        write_musicxml(xml)
        subprocess.run([theirs, "-o", mscz, xml], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        print(f"{STAVES} x {MEASURES}: ours {os.path.getsize(zaz)} bytes, MuseScore 3 {os.path.getsize(mscz)} bytes"
              f" (from {os.path.getsize(xml)} bytes of MusicXML); core {args.core}, load {os.getloadavg()[0]:.1f}")

        figures = {"ours": [], "musescore3": []}
        for n in range(args.rounds):
            for name, command in (("ours", [ours, "--open-lay-out-save", zaz, os.path.join(work, "out.zaz")]),
                                  ("musescore3", [theirs, "-o", os.path.join(work, "out.mscz"), mscz])):
                cpu, wall = run(command, env, args.core)
                figures[name].append((cpu, wall))
                print(f"round {n + 1} {name:>10}: {cpu * 1e3:8.0f} ms CPU {wall * 1e3:8.0f} ms wall")
        median = {name: (statistics.median(c for c, _ in f), statistics.median(w for _, w in f))
                  for name, f in figures.items()}
        for name, (cpu, wall) in median.items():
            print(f"median {name:>10}: {cpu * 1e3:8.0f} ms CPU {wall * 1e3:8.0f} ms wall")
        print(f"ours / MuseScore 3: {median['ours'][0] / median['musescore3'][0]:.3f} of its CPU time, "
              f"{median['ours'][1] / median['musescore3'][1]:.3f} of its wall time")


if __name__ == "__main__":
    main()
