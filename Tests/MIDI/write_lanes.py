#!/usr/bin/python3
"""Writes a song with mido for the controllers lanes: format 1 at division 96, an empty first
track, 4/4 and no tempo event; a note, a note of no length after it and one more in the first
measure, a note held over the second bar line, and a volume controller of 60 in the middle of
the first measure.
Usage: write_lanes.py OUTPUT
"""
import sys

from mido import Message, MidiFile, MidiTrack


def song():
    mid = MidiFile(type=1, ticks_per_beat=96)
    track = MidiTrack()
    track += [
        Message("note_on", channel=0, note=60, velocity=64),
        Message("note_off", channel=0, note=60, velocity=0, time=96),
        Message("note_on", channel=0, note=62, velocity=50),
        Message("note_off", channel=0, note=62, velocity=0),
        Message("control_change", channel=0, control=7, value=60, time=96),
        Message("note_on", channel=0, note=64, velocity=70),
        Message("note_off", channel=0, note=64, velocity=0, time=96),
        Message("note_on", channel=0, note=65, velocity=100, time=192),
        Message("note_off", channel=0, note=65, velocity=0, time=480),
    ]
    mid.tracks += [MidiTrack(), track]
    return mid


def main():
    song().save(sys.argv[1])


if __name__ == "__main__":
    main()
