#!/usr/bin/python3
"""Writes a MuseScore 3.01 score (.mscx) from a note table, so that MuseScore itself can write the
MusicXML and MIDI of music whose every note the test knows.
Usage: write_mscx.py TABLE.json OUT.mscx [--without-grace]

The table is a JSON object {"parts": [part, ...]}. A part:
  "name": its name; "program": its General MIDI program (0-127); "clefs": one clef a staff,
  "G", "F", "C" (alto) or "P" (percussion); "transpose": -2 for a B-flat instrument, written a major second above
  its sounding pitch; "drums": true for a percussion staff (pitches are drum keys);
  "measures": a list of measures, each {"time": "3/4" (when it changes), "key": -7..7 (when it
  changes), "staves": [[voice, ...] a staff]}, a voice a list of events.
An event is a string "VALUE PITCHES", VALUE one of w h q e s t (32nd) with a "." per dot,
PITCHES "r" for a rest or sounding MIDI pitches joined by ","; "grace VALUE PITCHES" is an
acciaccatura before the next event, left out with --without-grace (MuseScore plays a grace
note in the time of the note it leads to). The first voice of every staff fills its measure.
"""
import json
import sys
from fractions import Fraction
from xml.sax.saxutils import escape

VALUES = {"w": ("whole", Fraction(1)), "h": ("half", Fraction(1, 2)), "q": ("quarter", Fraction(1, 4)),
          "e": ("eighth", Fraction(1, 8)), "s": ("16th", Fraction(1, 16)), "t": ("32nd", Fraction(1, 32))}
CLEFS = {"G": "G", "F": "F", "C": "C3", "P": "PERC"}
# Pitch classes spelt on the line of fifths (C = 14), with sharps or with flats.
SHARP_TPC = [14, 21, 16, 23, 18, 13, 20, 15, 22, 17, 12, 19]
FLAT_TPC = [14, 9, 16, 11, 18, 13, 8, 15, 10, 17, 12, 19]


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0

    def open(self, tag):
        self.lines.append("  " * self.depth + "<" + tag + ">")
        self.depth += 1

    def close(self, tag):
        self.depth -= 1
        self.lines.append("  " * self.depth + "</" + tag + ">")

    def leaf(self, tag, text=None):
        if text is None:
            self.lines.append("  " * self.depth + "<" + tag + "/>")
        else:
            name = tag.split(" ")[0]
            self.lines.append("  " * self.depth + "<%s>%s</%s>" % (tag, escape(str(text)), name))


def fail(message):
    sys.stderr.write("write_mscx.py: " + message + "\n")
    sys.exit(1)


def parse_value(token):
    dots = len(token) - len(token.rstrip("."))
    name = token.rstrip(".")
    if name not in VALUES or dots > 2:
        fail("bad value " + token)
    kind, length = VALUES[name]
    total, add = length, length
    for _ in range(dots):
        add /= 2
        total += add
    return kind, dots, total


def write_chord(w, kind, dots, pitches, key, transpose, grace):
    w.open("Chord")
    if dots:
        w.leaf("dots", dots)
    w.leaf("durationType", kind)
    if grace:
        w.leaf("acciaccatura")
    for pitch in pitches:
        w.open("Note")
        w.leaf("pitch", pitch)
        spelling = FLAT_TPC if key < 0 else SHARP_TPC
        tpc = spelling[pitch % 12]
        w.leaf("tpc", tpc)
        if transpose:
            # The written spelling: a B-flat instrument is written a major second higher.
            w.leaf("tpc2", tpc + 2)
        w.close("Note")
    w.close("Chord")


def write_voice(w, events, key, transpose):
    length = Fraction(0)
    for event in events:
        tokens = event.split()
        grace = tokens[0] == "grace"
        if grace:
            tokens = tokens[1:]
            if WITHOUT_GRACE:
                continue
        if len(tokens) != 2:
            fail("bad event " + event)
        kind, dots, total = parse_value(tokens[0])
        if tokens[1] == "r":
            if grace:
                fail("a grace rest")
            w.open("Rest")
            if dots:
                w.leaf("dots", dots)
            w.leaf("durationType", kind)
            w.close("Rest")
        else:
            pitches = [int(p) for p in tokens[1].split(",")]
            if any(p < 0 or p > 127 for p in pitches):
                fail("bad pitch in " + event)
            write_chord(w, kind, dots, pitches, key, transpose, grace)
        if not grace:
            length += total
    return length


def write_part_list(w, part, first_staff):
    w.open("Part")
    clefs = part["clefs"]
    for i, clef in enumerate(clefs):
        w.open('Staff id="%d"' % (first_staff + i))
        w.open('StaffType group="%s"' % ("percussion" if part.get("drums") else "pitched"))
        w.leaf("name", "perc5Line" if part.get("drums") else "stdNormal")
        w.close("StaffType")
        if i == 0 and len(clefs) > 1:
            w.leaf('bracket type="1" span="%d" col="0"' % len(clefs), "")
            w.leaf("barLineSpan", len(clefs) - 1)
        if clefs[i] != "G":
            w.leaf("defaultClef", CLEFS[clef])
        w.close("Staff")
    w.leaf("trackName", part["name"])
    w.open("Instrument")
    w.leaf("longName", part["name"])
    w.leaf("shortName", part["name"][:3])
    w.leaf("trackName", part["name"])
    if part.get("transpose"):
        w.leaf("transposeDiatonic", -1)
        w.leaf("transposeChromatic", -2)
    if part.get("drums"):
        w.leaf("useDrumset", 1)
    w.leaf("clef", CLEFS[clefs[0]])
    w.open("Channel")
    w.leaf('program value="%d"' % (0 if part.get("drums") else part.get("program", 0)))
    w.close("Channel")
    w.close("Instrument")
    w.close("Part")


def write_staff(w, part, staff, staff_id):
    w.open('Staff id="%d"' % staff_id)
    key, time = 0, Fraction(1)
    transpose = part.get("transpose", 0)
    for number, measure in enumerate(part["measures"]):
        w.open("Measure")
        if "time" in measure:
            count, unit = (int(x) for x in measure["time"].split("/"))
            time = Fraction(count, unit)
        voices = measure["staves"][staff]
        for v, events in enumerate(voices):
            w.open("voice")
            if v == 0:
                if number == 0:
                    w.open("Clef")
                    w.leaf("concertClefType", CLEFS[part["clefs"][staff]])
                    w.leaf("transposingClefType", CLEFS[part["clefs"][staff]])
                    w.close("Clef")
                if "key" in measure and not part.get("drums"):
                    key = measure["key"]
                    w.open("KeySig")
                    # A transposing staff's key is written as the player reads it.
                    w.leaf("accidental", key + (2 if transpose == -2 else 0))
                    w.close("KeySig")
                if "time" in measure:
                    w.open("TimeSig")
                    w.leaf("sigN", count)
                    w.leaf("sigD", unit)
                    w.close("TimeSig")
            length = write_voice(w, events, key, transpose)
            if (v == 0 and length != time) or length > time:
                fail("measure %d of staff %d lasts %s, not %s" % (number + 1, staff_id, length, time))
            w.close("voice")
        w.close("Measure")
    w.close("Staff")


WITHOUT_GRACE = False


def main():
    global WITHOUT_GRACE
    WITHOUT_GRACE = sys.argv[3:] == ["--without-grace"]
    if len(sys.argv) != 3 and not WITHOUT_GRACE:
        fail("usage: write_mscx.py TABLE.json OUT.mscx [--without-grace]")
    with open(sys.argv[1], encoding="utf-8") as source:
        table = json.load(source)
    w = Writer()
    w.lines.append('<?xml version="1.0" encoding="UTF-8"?>')
    w.open('museScore version="3.01"')
    w.open("Score")
    w.leaf("Division", 480)
    staff_id = 1
    for part in table["parts"]:
        if part.get("transpose", 0) not in (0, -2):
            fail("only B-flat instruments transpose")
        measures = len(part["measures"])
        if measures != len(table["parts"][0]["measures"]):
            fail("the parts differ in length")
        write_part_list(w, part, staff_id)
        staff_id += len(part["clefs"])
    staff_id = 1
    for part in table["parts"]:
        for staff in range(len(part["clefs"])):
            write_staff(w, part, staff, staff_id)
            staff_id += 1
    w.close("Score")
    w.close("museScore")
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(w.lines) + "\n")


if __name__ == "__main__":
    main()
