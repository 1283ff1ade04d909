#!/usr/bin/python3
"""Writes a small band with mido for the channel strip tests: format 1 at division 96, a tempo
track, two string tracks sharing channel 0 (program 48, volume 100 at time 0), a bass on
channel 1 (program 32, volume 100, pan centre) and drums on channel 10. With --mixed the file
has one track playing on channels 3, 1 and 2 instead; with --empty only the tempo track.
Usage: write_strips.py OUTPUT [--mixed | --empty]
"""
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack


def notes(channel, keys, length=96):
    out = []
    for key in keys:
        out += [Message("note_on", channel=channel, note=key, velocity=90),
                Message("note_off", channel=channel, note=key, velocity=0, time=length)]
    return out


def band(mode):
    mid = MidiFile(type=1, ticks_per_beat=96)
    tempo = MidiTrack()
    tempo += [MetaMessage("set_tempo", tempo=500000, time=0),
              MetaMessage("time_signature", numerator=4, denominator=4, clocks_per_click=24,
                          notated_32nd_notes_per_beat=8)]
    mid.tracks.append(tempo)
    if mode == "--empty":
        return mid
    if mode == "--mixed":
        mixed = MidiTrack([MetaMessage("track_name", name="Mixed")])
        for channel in (2, 0, 1):
            mixed += [Message("program_change", channel=channel, program=10 + channel)]
        for channel in (2, 0, 1):
            mixed += notes(channel, [60 + channel])
        mid.tracks.append(mixed)
        return mid
    strings = MidiTrack([MetaMessage("track_name", name="Strings"),
                         Message("program_change", channel=0, program=48),
                         Message("control_change", channel=0, control=7, value=100)])
    strings += notes(0, [60, 64, 67, 72])
    second = MidiTrack([MetaMessage("track_name", name="Strings II")])
    second += notes(0, [55, 59, 62, 67])
    bass = MidiTrack([MetaMessage("track_name", name="Bass"),
                      Message("program_change", channel=1, program=32),
                      Message("control_change", channel=1, control=7, value=100),
                      Message("control_change", channel=1, control=10, value=64)])
    bass += notes(1, [36, 43, 36, 43])
    drums = MidiTrack([MetaMessage("track_name", name="Drums")])
    drums += notes(9, [36, 38, 36, 38])
    mid.tracks += [strings, second, bass, drums]
    return mid


def main():
    band(sys.argv[2] if len(sys.argv) > 2 else "").save(sys.argv[1])


if __name__ == "__main__":
    main()
