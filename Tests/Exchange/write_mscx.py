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
An event is a string "VALUE PITCHES [MARK ...]", VALUE one of w h q e s t (32nd) with a "." per
dot, PITCHES "r" for a rest or sounding MIDI pitches joined by ","; "grace VALUE PITCHES" is an
acciaccatura before the next event, left out with --without-grace (MuseScore plays a grace
note in the time of the note it leads to). The first voice of every staff fills its measure.
Marks: "~" ties every note to the voice's next event; "+NAME" starts and "-NAME" ends a line
named NAME, a slur ("slur..."), crescendo ("cresc...") or pedal ("ped..."), a slur ending at the
event's start on any staff, the others after the event and before the barline; "(3" starts a triplet at the event and
")" ends it after it; "a:NAME" an articulation (StaccatoBelow, AccentAbove, ...); "l1:TEXT" and
"l2:TEXT" a syllable of lyric line 1 or 2, ending in "-" before a hyphen or in "_" for an extender
over the next event; "dyn:mf" a dynamic; "h:Bb:m7[:F]" a chord symbol (root, kind name, bass);
"fret:FIRST:BARRE:D,D,D,D,D,D" a six-string, four-fret frame from fret FIRST with a barre at
fret BARRE (from the first) and each string's dot from the lowest, "x" not played or "o" open;
"tempo:N" quarters per minute; "text:WORD" a staff text.
A measure may also hold "startRepeat": true, "endRepeat": true, "volta": 1 or 2 (an ending over
the measure; a measure follows it) and "break": "line" or "page" (after the measure).
"""
import json
import sys
from fractions import Fraction
from xml.sax.saxutils import escape

VALUES = {"w": ("whole", Fraction(1)), "h": ("half", Fraction(1, 2)), "q": ("quarter", Fraction(1, 4)),
          "e": ("eighth", Fraction(1, 8)), "s": ("16th", Fraction(1, 16)), "t": ("32nd", Fraction(1, 32))}
# The marks above a frame's string: not played and open.
MARKERS = {"x": ord("X"), "o": ord("O")}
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


STEPS = {"C": 14, "D": 16, "E": 18, "F": 13, "G": 15, "A": 17, "B": 19}
SPANNERS = (("slur", "Slur"), ("cresc", "HairPin"), ("ped", "Pedal"))


def tpc_of_name(name):
    if not name or name[0] not in STEPS:
        fail("bad note name " + name)
    return STEPS[name[0]] + 7 * (name.count("#") - name.count("b"))


class Event:
    def __init__(self, staff_id, voice, measure, tick, text):
        tokens = text.split()
        self.grace = tokens[0] == "grace"
        if self.grace:
            tokens = tokens[1:]
        if len(tokens) < 2:
            fail("bad event " + text)
        self.kind, self.dots, self.length = parse_value(tokens[0])
        self.rest = tokens[1] == "r"
        self.pitches = [] if self.rest else [int(p) for p in tokens[1].split(",")]
        if any(p < 0 or p > 127 for p in self.pitches) or (self.rest and self.grace):
            fail("bad event " + text)
        self.marks = tokens[2:]
        self.staff_id, self.voice, self.measure, self.tick = staff_id, voice, measure, tick
        self.triplet = False
        self.tie_to = None
        self.tie_from = None

    def has(self, mark):
        return mark in self.marks

    def values(self, prefix):
        return [m[len(prefix):] for m in self.marks if m.startswith(prefix)]


def location(w, element, origin, target):
    w.open(element)
    w.open("location")
    for name, delta in (("staves", target[0] - origin[0]), ("measures", target[1] - origin[1])):
        if delta:
            w.leaf(name, delta)
    fraction = target[2] - origin[2]
    if fraction or (target[0] == origin[0] and target[1] == origin[1]):
        w.leaf("fractions", fraction)
    w.close("location")
    w.close(element)


def spanner_type(name):
    for prefix, kind in SPANNERS:
        if name.startswith(prefix):
            return kind
    fail("bad line name " + name)


class Score:
    """Every event of the table with its time, so that lines and ties know where they end."""

    def __init__(self, table):
        self.voices = {}
        self.starts = {}
        self.ends = {}
        staff_id = 1
        for part in table["parts"]:
            time = Fraction(1)
            for staff in range(len(part["clefs"])):
                for number, measure in enumerate(part["measures"]):
                    if "time" in measure:
                        count, unit = (int(x) for x in measure["time"].split("/"))
                        time = Fraction(count, unit)
                    for v, texts in enumerate(measure["staves"][staff]):
                        self.add_voice(staff_id, v, number, time, texts)
                staff_id += 1
        for name, start in self.starts.items():
            if name not in self.ends:
                fail("the line %s does not end" % name)
        for stream in self.voices.values():
            played = [e for e in stream if not e.grace]
            for event, following in zip(played, played[1:]):
                if event.has("~"):
                    event.tie_to, following.tie_from = following, event

    def add_voice(self, staff_id, voice, number, time, texts):
        tick = Fraction(0)
        triplet = False
        events = self.voices.setdefault((staff_id, voice), [])
        for text in texts:
            event = Event(staff_id, voice, number, tick, text)
            if WITHOUT_GRACE and event.grace:
                continue
            triplet = triplet or event.has("(3")
            event.triplet = triplet
            if triplet:
                event.length = event.length * 2 / 3
            if event.has(")"):
                triplet = False
            events.append(event)
            for name in event.values("+"):
                self.starts[name] = event
            for name in event.values("-"):
                self.ends[name] = event
            if not event.grace:
                tick += event.length
            # MuseScore loses a crescendo or pedal line that ends at the barline.
            if any(spanner_type(n) != "Slur" for n in event.values("-")) and tick == time:
                fail("a line ends at the barline of measure %d" % (number + 1))
        if (voice == 0 and tick != time) or tick > time or triplet:
            fail("measure %d of staff %d lasts %s, not %s" % (number + 1, staff_id, tick, time))

    def events(self, staff_id, voice, number):
        return [e for e in self.voices.get((staff_id, voice), []) if e.measure == number]

    @staticmethod
    def at(event, end=False):
        return (event.staff_id, event.measure, event.tick + (event.length if end else 0))

    def line_end(self, name):
        end = self.ends[name]
        return self.at(end, spanner_type(name) != "Slur")


def write_line_start(w, score, name, event):
    kind = spanner_type(name)
    w.open('Spanner type="%s"' % kind)
    w.open(kind)
    if kind == "HairPin":
        w.leaf("subtype", 0)
    if kind == "Pedal":
        w.leaf("endHookType", 1)
        w.leaf("beginHookType", 1)
    w.close(kind)
    location(w, "next", score.at(event), score.line_end(name))
    w.close("Spanner")


def write_line_end(w, score, name):
    kind = spanner_type(name)
    w.open('Spanner type="%s"' % kind)
    location(w, "prev", score.line_end(name), score.at(score.starts[name]))
    w.close("Spanner")


def write_lyrics(w, event, state):
    for line in (1, 2):
        for text in event.values("l%d:" % line):
            hyphen, extender = text.endswith("-"), text.endswith("_")
            word = text.rstrip("-_")
            joined = state.get(line, False)
            syllabic = {(False, False): None, (False, True): "begin", (True, True): "middle", (True, False): "end"}
            w.open("Lyrics")
            if syllabic[(joined, hyphen)]:
                w.leaf("syllabic", syllabic[(joined, hyphen)])
            if line == 2:
                w.leaf("no", 1)
            if extender and event.tie_to is None:
                following = event.next_played
                if following is None:
                    fail("an extender on the voice's last event")
                ticks = event.length + following.length
                w.leaf("ticks", int(ticks * 4 * 480))
                w.leaf("ticks_f", ticks)
            w.leaf("text", word)
            w.close("Lyrics")
            state[line] = hyphen


def write_event(w, score, event, key, transpose, lyrics):
    for name in event.values("+"):
        if spanner_type(name) != "Slur":
            write_line_start(w, score, name, event)
    for frame in event.values("fret:"):
        # Six strings and four frets from the first fret, a barre over every string at the
        # barre's fret; the strings from the lowest, each "x", "o" or a fret from the first.
        first, barre, dots = frame.split(":")
        w.open("FretDiagram")
        w.leaf("strings", 6)
        w.leaf("frets", 4)
        w.leaf("fretOffset", int(first) - 1)
        for number, dot in enumerate(dots.split(",")):
            w.open('string no="%d"' % number)
            if dot in MARKERS:
                w.leaf("marker", MARKERS[dot])
            else:
                w.leaf("dot", int(dot))
            w.close("string")
        w.leaf("barre", int(barre))
        w.close("FretDiagram")
    for harmony in event.values("h:"):
        fields = harmony.split(":")
        w.open("Harmony")
        w.leaf("root", tpc_of_name(fields[0]))
        if len(fields) > 1 and fields[1]:
            w.leaf("name", fields[1])
        if len(fields) > 2:
            w.leaf("base", tpc_of_name(fields[2]))
        w.close("Harmony")
    for tempo in event.values("tempo:"):
        w.open("Tempo")
        w.leaf("tempo", "%.6g" % (int(tempo) / 60))
        w.leaf("followText", 1)
        w.lines.append("  " * w.depth + "<text><sym>metNoteQuarterUp</sym> = %d</text>" % int(tempo))
        w.close("Tempo")
    for word in event.values("text:"):
        w.open("StaffText")
        w.leaf("text", word)
        w.close("StaffText")
    for dynamic in event.values("dyn:"):
        w.open("Dynamic")
        w.leaf("subtype", dynamic)
        w.close("Dynamic")
    if event.has("(3"):
        w.open("Tuplet")
        w.leaf("normalNotes", 2)
        w.leaf("actualNotes", 3)
        w.leaf("baseNote", event.kind)
        w.open("Number")
        w.leaf("text", 3)
        w.close("Number")
        w.close("Tuplet")
    element = "Rest" if event.rest else "Chord"
    w.open(element)
    if event.dots:
        w.leaf("dots", event.dots)
    w.leaf("durationType", event.kind)
    if event.grace:
        w.leaf("acciaccatura")
    write_lyrics(w, event, lyrics)
    for name in event.values("+"):
        if spanner_type(name) == "Slur":
            w.open('Spanner type="Slur"')
            w.leaf("Slur", "")
            location(w, "next", score.at(event), score.line_end(name))
            w.close("Spanner")
    for name in score.ends:
        if score.ends[name] is event and spanner_type(name) == "Slur":
            write_line_end(w, score, name)
    for articulation in event.values("a:"):
        w.open("Articulation")
        w.leaf("subtype", "artic" + articulation)
        w.close("Articulation")
    for pitch in event.pitches:
        w.open("Note")
        if event.tie_to is not None and pitch in event.tie_to.pitches:
            w.open('Spanner type="Tie"')
            w.leaf("Tie", "")
            location(w, "next", score.at(event), score.at(event.tie_to))
            w.close("Spanner")
        if event.tie_from is not None and pitch in event.tie_from.pitches:
            w.open('Spanner type="Tie"')
            location(w, "prev", score.at(event), score.at(event.tie_from))
            w.close("Spanner")
        w.leaf("pitch", pitch)
        spelling = FLAT_TPC if key < 0 else SHARP_TPC
        tpc = spelling[pitch % 12]
        w.leaf("tpc", tpc)
        if transpose:
            # The written spelling: a B-flat instrument is written a major second higher.
            w.leaf("tpc2", tpc + 2)
        w.close("Note")
    w.close(element)
    if event.has(")"):
        w.leaf("endTuplet")
    for name in score.ends:
        if score.ends[name] is event and spanner_type(name) != "Slur":
            write_line_end(w, score, name)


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


def write_staff(w, score, part, staff, staff_id):
    w.open('Staff id="%d"' % staff_id)
    key = 0
    transpose = part.get("transpose", 0)
    lyrics = {}
    measures = part["measures"]
    for number, measure in enumerate(measures):
        w.open("Measure")
        if measure.get("startRepeat"):
            w.leaf("startRepeat")
        if measure.get("endRepeat"):
            w.leaf("endRepeat", 2)
        if "break" in measure and staff_id == 1:
            w.open("LayoutBreak")
            w.leaf("subtype", measure["break"])
            w.close("LayoutBreak")
        for v in range(len(measure["staves"][staff])):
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
                    count, unit = measure["time"].split("/")
                    w.open("TimeSig")
                    w.leaf("sigN", count)
                    w.leaf("sigD", unit)
                    w.close("TimeSig")
                if staff_id == 1:
                    if number > 0 and "volta" in measures[number - 1]:
                        w.open('Spanner type="Volta"')
                        location(w, "prev", (1, 1, 0), (1, 0, 0))
                        w.close("Spanner")
                    if "volta" in measure:
                        if number + 1 == len(measures):
                            fail("an ending in the last measure")
                        w.open('Spanner type="Volta"')
                        w.open("Volta")
                        w.leaf("endHookType", 1 if measure["volta"] == 1 else 0)
                        w.leaf("beginText", measure["volta"])
                        w.leaf("endings", measure["volta"])
                        w.close("Volta")
                        location(w, "next", (1, 0, 0), (1, 1, 0))
                        w.close("Spanner")
            for event in score.events(staff_id, v, number):
                write_event(w, score, event, key, transpose, lyrics.setdefault(v, {}))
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
    score = Score(table)
    for stream in score.voices.values():
        played = [e for e in stream if not e.grace]
        for event in stream:
            later = [e for e in played if (e.measure, e.tick) > (event.measure, event.tick)]
            event.next_played = later[0] if later else None
    staff_id = 1
    for part in table["parts"]:
        for staff in range(len(part["clefs"])):
            write_staff(w, score, part, staff, staff_id)
            staff_id += 1
    w.close("Score")
    w.close("museScore")
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(w.lines) + "\n")


if __name__ == "__main__":
    main()
