#!/usr/bin/python3
"""Writes a rising scale of quarter notes with mido for the console's tempo tests, all in one
track as mido writes a single-track file: format 1 at division 480, a flute (program 73) on
channel 0, 4/4, and each tempo given at the quarter note where it takes over.
Usage: write_scale.py OUTPUT QUARTERS BPM@QUARTER...
"""
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack, bpm2tempo

DIVISION = 480
STEPS = [0, 2, 4, 5, 7, 9, 11]


def main():
    out, quarters = sys.argv[1], int(sys.argv[2])
    tempos = {}
    for token in sys.argv[3:]:
        bpm, _, quarter = token.partition("@")
        tempos[int(quarter or 0)] = bpm2tempo(int(bpm))
    track = MidiTrack([MetaMessage("track_name", name="Flute")])
    if 0 in tempos:
        track.append(MetaMessage("set_tempo", tempo=tempos.pop(0)))
    track += [MetaMessage("time_signature", numerator=4, denominator=4, clocks_per_click=24,
                          notated_32nd_notes_per_beat=8),
              Message("program_change", channel=0, program=73)]
    for quarter in range(quarters):
        if quarter in tempos:
            track.append(MetaMessage("set_tempo", tempo=tempos.pop(quarter)))
        key = 60 + 12 * (quarter // 7 % 2) + STEPS[quarter % 7]
        track += [Message("note_on", channel=0, note=key, velocity=80),
                  Message("note_off", channel=0, note=key, velocity=0, time=DIVISION)]
    mid = MidiFile(type=1, ticks_per_beat=DIVISION)
    mid.tracks.append(track)
    mid.save(out)


if __name__ == "__main__":
    main()
