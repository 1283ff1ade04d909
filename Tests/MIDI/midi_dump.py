#!/usr/bin/python3
"""Prints mido's reading of a Standard MIDI File in the play-order dump of the MIDI tests.

One block a track ("track N"), one line an event ("tick kind fields"), the lines of one tick
sorted. The reader's documented transformations are applied here, so that both sides print what
the file means: a note-on of velocity 0 is a note-off of velocity 64 (as is a note-off of
velocity 0), a note-off ends the note of
its channel and pitch opened last (none open: dropped), a note still open at the end of its track
ends there with its own velocity, and a time signature more than half a measure into a measure,
or one whose measure from that measure's start would end by its own tick, moves to the start of
the next one. A RIFF "RMID" file is read from its "data" chunk.
Usage: midi_dump.py FILE [--merge]   (--merge: all tracks as one)
"""
import io
import struct
import sys

import mido


def smf_bytes(data):
    if data[:4] != b"RIFF":
        return data
    pos = 12
    while pos + 8 <= len(data):
        tag = data[pos:pos + 4]
        size = struct.unpack("<I", data[pos + 4:pos + 8])[0]
        pos += 8
        if tag == b"data":
            return data[pos:pos + size]
        pos += size
    raise SystemExit("no data chunk")


class Grid:
    """The measures of one part, grown as time signatures arrive in time order."""

    def __init__(self, division):
        self.division = division
        self.changes = [(0, 4, 4)]  # (tick, numerator, denominator)

    def measure_at(self, tick):
        start = 0
        while True:
            num, den = [c for c in self.changes if c[0] <= start][-1][1:]
            length = self.division * 4 * num // den
            if length <= 0 or tick < start + length:
                return start, length
            start += length

    def place(self, tick, num, den):
        start, length = self.measure_at(tick)
        # Past half its measure, or making from that measure's start one that ends by its own
        # tick, the signature starts the next measure.
        if tick - start > length // 2 or (tick > start and self.division * 4 * num // den <= tick - start):
            start = tick = start + length
        # The signature holds from the start of the measure that holds the event.
        self.changes = [c for c in self.changes if c[0] < start] + [(start, num, den)]
        return tick


def meta_body(msg):
    raw = msg.bytes()
    pos = 2
    while raw[pos] & 0x80:
        pos += 1
    return bytes(raw[pos + 1:])


def dump(path, merge):
    mid = mido.MidiFile(file=io.BytesIO(smf_bytes(open(path, "rb").read())))
    tracks = []
    grids = {}
    for index, track in enumerate(mid.tracks):
        part = index if mid.type == 2 else 0
        grid = grids.setdefault(part, Grid(mid.ticks_per_beat))
        lines = []
        open_notes = {}
        tick = 0
        for msg in track:
            tick += msg.time
            t = msg.type
            if t == "note_on" and msg.velocity > 0:
                open_notes.setdefault((msg.channel, msg.note), []).append(msg.velocity)
                lines.append((tick, "on %d %d %d" % (msg.channel, msg.note, msg.velocity)))
            elif t in ("note_on", "note_off"):
                velocity = 64 if t == "note_on" or msg.velocity == 0 else msg.velocity
                stack = open_notes.get((msg.channel, msg.note))
                if stack:
                    stack.pop()
                    lines.append((tick, "off %d %d %d" % (msg.channel, msg.note, velocity)))
            elif t == "end_of_track":
                for (channel, note), stack in open_notes.items():
                    for velocity in stack:
                        lines.append((tick, "off %d %d %d" % (channel, note, velocity)))
                open_notes = {}
                break
            elif t == "program_change":
                lines.append((tick, "pc %d %d" % (msg.channel, msg.program)))
            elif t == "control_change":
                lines.append((tick, "cc %d %d %d" % (msg.channel, msg.control, msg.value)))
            elif t == "pitchwheel":
                lines.append((tick, "bend %d %d" % (msg.channel, msg.pitch)))
            elif t == "aftertouch":
                lines.append((tick, "cpress %d %d" % (msg.channel, msg.value)))
            elif t == "polytouch":
                lines.append((tick, "kpress %d %d %d" % (msg.channel, msg.note, msg.value)))
            elif t == "sysex":
                lines.append((tick, "sysex " + bytes(msg.data).hex()))
            elif msg.is_meta:
                at = tick
                if t == "time_signature":
                    at = grid.place(tick, msg.numerator, msg.denominator)
                lines.append((at, "meta %02x %s" % (msg.bytes()[1], meta_body(msg).hex())))
        tracks.append(lines)
    if merge:
        tracks = [[line for lines in tracks for line in lines]]
    out = []
    for index, lines in enumerate(tracks):
        out.append("track %d" % index)
        for tick, text in sorted(lines):
            out.append("%d %s" % (tick, text))
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.stdout.write(dump(sys.argv[1], "--merge" in sys.argv[2:]))
