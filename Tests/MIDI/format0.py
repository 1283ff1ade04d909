#!/usr/bin/python3
"""Rewrites a Standard MIDI File as format 0: all its tracks merged into one, in time order,
each event on the channel it had.
Usage: format0.py IN OUT
"""
import sys

import mido


def main():
    source = mido.MidiFile(sys.argv[1])
    merged = mido.MidiFile(type=0, ticks_per_beat=source.ticks_per_beat)
    merged.tracks.append(mido.merge_tracks(source.tracks))
    merged.save(sys.argv[2])


if __name__ == "__main__":
    main()
