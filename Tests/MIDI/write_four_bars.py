#!/usr/bin/python3
"""Writes four bars of 4/4 with mido for the MIDI clipboard's tests: format 1 at division 96, a
tempo track with a tempo change in the third bar, a melody of sixteen quarter notes on channel 0
after a program change, and a bass on channel 1 with a controller in the second bar and a note
tied over the barline into the third.
Usage: write_four_bars.py OUTPUT
"""
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack


def absolute(events):
    """A track from (tick, message) pairs in any order."""
    track = MidiTrack()
    now = 0
    for tick, msg in sorted(events, key=lambda e: e[0]):
        track.append(msg.copy(time=tick - now))
        now = tick
    return track


def main():
    mid = MidiFile(type=1, ticks_per_beat=96)
    mid.tracks.append(absolute([
        (0, MetaMessage("set_tempo", tempo=500000)),
        (0, MetaMessage("time_signature", numerator=4, denominator=4)),
        (1200, MetaMessage("set_tempo", tempo=400000)),
    ]))
    melody = [(0, MetaMessage("track_name", name="Upper")), (0, Message("program_change", channel=0, program=5))]
    for i in range(16):
        melody.append((96 * i, Message("note_on", channel=0, note=60 + i, velocity=70 + i)))
        melody.append((96 * i + 96, Message("note_off", channel=0, note=60 + i, velocity=0)))
    mid.tracks.append(absolute(melody))
    bass = [(400, Message("control_change", channel=1, control=10, value=30))]
    for note, start, length in ((40, 0, 384), (43, 720, 96), (45, 816, 288), (47, 1152, 384)):
        bass.append((start, Message("note_on", channel=1, note=note, velocity=60)))
        bass.append((start + length, Message("note_off", channel=1, note=note, velocity=0)))
    mid.tracks.append(absolute(bass))
    mid.save(sys.argv[1])


if __name__ == "__main__":
    main()
