#!/usr/bin/python3
"""Writes one held organ note with mido for the channel strip's sound test: division 96 at 120
beats a minute (192 ticks a second), program 19 and volume 100 at time 0 on channel 0, middle A
held for the given seconds. With --change SECONDS VALUE a second volume controller follows at
that time, as the reference of what the strip's change must sound like.
Usage: write_held_note.py OUTPUT HELD [--change SECONDS VALUE]
"""
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack

TICKS_PER_SECOND = 192


def main():
    out, held = sys.argv[1], float(sys.argv[2])
    change = None
    if len(sys.argv) > 5 and sys.argv[3] == "--change":
        change = (float(sys.argv[4]), int(sys.argv[5]))
    mid = MidiFile(type=1, ticks_per_beat=96)
    mid.tracks.append(MidiTrack([MetaMessage("set_tempo", tempo=500000, time=0)]))
    track = MidiTrack([MetaMessage("track_name", name="Organ"),
                       Message("program_change", channel=0, program=19),
                       Message("control_change", channel=0, control=7, value=100),
                       Message("note_on", channel=0, note=69, velocity=100)])
    total = round(held * TICKS_PER_SECOND)
    if change is not None:
        at = round(change[0] * TICKS_PER_SECOND)
        track.append(Message("control_change", channel=0, control=7, value=change[1], time=at))
        total -= at
    track.append(Message("note_off", channel=0, note=69, velocity=0, time=total))
    mid.tracks.append(track)
    mid.save(out)


if __name__ == "__main__":
    main()
