#!/usr/bin/python3
"""Writes a short song with mido for the tests that open MIDI files as documents: format 1 at
division 96, a tempo track with a tempo change and a 3/4 signature, a melody on channel 0 with a
program, and a chord with a controller on channel 1. With --rmi the file is wrapped in a RIFF
"RMID" file.
Usage: write_song.py OUTPUT [--rmi]
"""
import io
import struct
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack


def song():
    mid = MidiFile(type=1, ticks_per_beat=96)
    tempo = MidiTrack()
    tempo += [
        MetaMessage("set_tempo", tempo=600000, time=0),
        MetaMessage("time_signature", numerator=3, denominator=4, clocks_per_click=24, notated_32nd_notes_per_beat=8),
        MetaMessage("set_tempo", tempo=400000, time=288),
    ]
    melody = MidiTrack()
    melody += [
        MetaMessage("track_name", name="Melody"),
        Message("program_change", channel=0, program=73),
        Message("note_on", channel=0, note=72, velocity=90),
        Message("note_off", channel=0, note=72, velocity=0, time=96),
        Message("note_on", channel=0, note=74, velocity=80),
        Message("note_off", channel=0, note=74, velocity=0, time=192),
        Message("note_on", channel=0, note=76, velocity=100),
        Message("note_off", channel=0, note=76, velocity=0, time=288),
    ]
    chords = MidiTrack()
    chords += [
        Message("control_change", channel=1, control=10, value=30),
        Message("note_on", channel=1, note=48, velocity=70),
        Message("note_on", channel=1, note=55, velocity=70),
        Message("note_off", channel=1, note=48, velocity=0, time=288),
        Message("note_off", channel=1, note=55, velocity=0),
    ]
    mid.tracks += [tempo, melody, chords]
    return mid


def main():
    out = sys.argv[1]
    buffer = io.BytesIO()
    song().save(file=buffer)
    data = buffer.getvalue()
    if "--rmi" in sys.argv[2:]:
        chunk = b"data" + struct.pack("<I", len(data)) + data
        data = b"RIFF" + struct.pack("<I", 4 + len(chunk)) + b"RMID" + chunk
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
