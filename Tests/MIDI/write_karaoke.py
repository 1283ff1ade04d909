#!/usr/bin/python3
"""Writes a sung file with mido for the karaoke view's tests: format 1 at division 96 (or the
division given), 4/4, a tempo track and two voices whose lyric events start at the same times
with texts of different widths; the second bar has notes and no lyrics.
Usage: write_karaoke.py OUTPUT [DIVISION]
"""
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack


def voice(name, channel, words):
    track = MidiTrack()
    track.append(MetaMessage("track_name", name=name))
    pitch = 60 + channel * 4
    for i, word in enumerate(words):
        if word is not None:
            track.append(MetaMessage("lyrics", text=word, time=0))
        track.append(Message("note_on", channel=channel, note=pitch + i % 5, velocity=90))
        track.append(Message("note_off", channel=channel, note=pitch + i % 5, velocity=0, time=DIVISION))
    return track


DIVISION = int(sys.argv[2]) if len(sys.argv) > 2 else 96


def main():
    mid = MidiFile(type=1, ticks_per_beat=DIVISION)
    tempo = MidiTrack()
    tempo += [
        MetaMessage("set_tempo", tempo=500000, time=0),
        MetaMessage("time_signature", numerator=4, denominator=4, clocks_per_click=24, notated_32nd_notes_per_beat=8),
    ]
    rest = [None] * 4
    mid.tracks += [
        tempo,
        voice("Voice", 0, ["Hal-", "lo ", "my ", "friend "] + rest + ["sing ", "a ", "song ", "now "]),
        voice("Echo", 1, ["Heeeeey-", "o ", "my ", "dear "] + rest + ["la ", "la ", "la ", "la "]),
    ]
    mid.save(sys.argv[1])


if __name__ == "__main__":
    main()
