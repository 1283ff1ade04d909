#!/usr/bin/python3
"""Prints the notes of a Standard MIDI File as "pitch onset length", onset and length in quarter
notes as exact fractions, all tracks together, sorted. A note runs from its note-on to the
note-off (or note-on of velocity 0) of its channel and pitch; velocities are left out. Starts
and ends are rounded to the nearest 48th of a quarter, finer than any written value the tests
use: abc2midi starts every note a tick late and ends it a tick early. With --grid=N they are
rounded to the nearest N-th of a quarter instead, as notation made from the file is quantised
(abc2midi also starts some notes of a chord a little late).
Usage: notes_in_quarters.py FILE [--grid=N]
"""
import sys
from fractions import Fraction

import mido


GRID = 48


def snap(ticks, beat):
    return Fraction(round(Fraction(ticks * GRID, beat)), GRID)


def main():
    global GRID
    for arg in sys.argv[2:]:
        if arg.startswith("--grid="):
            GRID = int(arg[len("--grid="):])
    midi = mido.MidiFile(sys.argv[1])
    beat = midi.ticks_per_beat
    notes = []
    for track in midi.tracks:
        now = 0
        open_notes = {}
        for message in track:
            now += message.time
            if message.type == "note_on" and message.velocity > 0:
                open_notes.setdefault((message.channel, message.note), []).append(now)
            elif message.type in ("note_off", "note_on"):
                starts = open_notes.get((message.channel, message.note))
                if starts:
                    start = starts.pop(0)
                    begin, end = snap(start, beat), snap(now, beat)
                    notes.append((message.note, begin, end - begin))
    for pitch, onset, length in sorted(notes, key=lambda n: (n[1], n[0], n[2])):
        print(pitch, onset, length)


if __name__ == "__main__":
    main()
