#!/usr/bin/python3
"""Writes a Standard MIDI File of format 1 with mido from a list of notes, for the tests that
turn MIDI into notation. The first track holds the tempo, time and key signatures; each
"track=" starts a track of its own.
Usage: write_notes.py OUTPUT TOKEN...
  div=120                 ticks per quarter (default 120)
  time=N/D@TICK           a time signature
  key=K@TICK              a key signature, K sharps (negative: flats)
  tempo=BPM@TICK          a tempo
  track=NAME,CHANNEL,PROGRAM   "~" in NAME stands for a space
  n=START,LENGTH,PITCH    a note of the current track (velocity 80)
  lyric=START,TEXT        a lyric; "~" in TEXT stands for a space
  cc=START,CONTROL,VALUE  a controller
  seed=S jitter=J         every note start and end of the tracks moves by up to J ticks
"""
import random
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack, bpm2tempo

KEYS = {-7: "Cb", -6: "Gb", -5: "Db", -4: "Ab", -3: "Eb", -2: "Bb", -1: "F", 0: "C", 1: "G", 2: "D",
        3: "A", 4: "E", 5: "B", 6: "F#", 7: "C#"}


def to_track(events):
    """(tick, order, message) triples as a track of delta times."""
    track = MidiTrack()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        track.append(message.copy(time=tick - now))
        now = tick
    return track


def main():
    out = sys.argv[1]
    division = 120
    meta = []
    tracks = []
    jitter = 0
    seed = 0
    for token in sys.argv[2:]:
        name, _, value = token.partition("=")
        if name == "div":
            division = int(value)
        elif name == "seed":
            seed = int(value)
        elif name == "jitter":
            jitter = int(value)
        elif name == "time":
            sig, _, tick = value.partition("@")
            num, den = sig.split("/")
            meta.append((int(tick or 0), 0, MetaMessage("time_signature", numerator=int(num), denominator=int(den))))
        elif name == "key":
            key, _, tick = value.partition("@")
            meta.append((int(tick or 0), 1, MetaMessage("key_signature", key=KEYS[int(key)])))
        elif name == "tempo":
            bpm, _, tick = value.partition("@")
            meta.append((int(tick or 0), 2, MetaMessage("set_tempo", tempo=bpm2tempo(int(bpm)))))
        elif name == "track":
            title, channel, program = value.split(",")
            title = title.replace("~", " ")
            tracks.append({"name": title, "channel": int(channel), "events": [
                (0, 0, MetaMessage("track_name", name=title)),
                (0, 1, Message("program_change", channel=int(channel), program=int(program)))]})
        elif name == "n":
            tracks[-1]["events"].append(("note",) + tuple(int(v) for v in value.split(",")))
        elif name == "lyric":
            start, _, text = value.partition(",")
            tracks[-1]["events"].append((int(start), 2, MetaMessage("lyrics", text=text.replace("~", " "))))
        elif name == "cc":
            start, control, amount = (int(v) for v in value.split(","))
            channel = tracks[-1]["channel"]
            tracks[-1]["events"].append((start, 2, Message("control_change", channel=channel, control=control,
                                                           value=amount)))
        else:
            raise SystemExit("unknown token " + token)
    rng = random.Random(seed)
    mid = MidiFile(type=1, ticks_per_beat=division)
    mid.tracks.append(to_track(meta))
    for track in tracks:
        events = []
        for event in track["events"]:
            if event[0] != "note":
                events.append(event)
                continue
            _, start, length, pitch = event
            end = start + length
            if jitter:
                start = max(0, start + rng.randint(-jitter, jitter))
                end = max(start + 1, end + rng.randint(-jitter, jitter))
            channel = track["channel"]
            # Ends before starts at one tick, so that a repeated pitch closes before it sounds again.
            events.append((end, -1, Message("note_off", channel=channel, note=pitch, velocity=0)))
            events.append((start, 3, Message("note_on", channel=channel, note=pitch, velocity=80)))
        mid.tracks.append(to_track(events))
    mid.save(out)


if __name__ == "__main__":
    main()
