#!/usr/bin/python3
"""Writes the Standard MIDI Files of the MIDI tests' corpus (Tests/MIDI/Corpus/Files), the same
bytes on every run: formats 0, 1 and 2 at divisions 24, 96, 480 and 960, with running status,
velocity-0 note-ons, overlapping notes of one pitch, controller 7 and 39 at one tick and at a later
one, pitch-bend extremes, system exclusive with continuation packets, every meta type, and a RIFF
"RMID" wrapper made by hand. Usage: make_midi_corpus.py OUTPUT_DIR
"""
import os
import struct
import sys

import mido
from mido import Message, MetaMessage, MidiFile, MidiTrack


def vlq(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, 0x80 | (v & 0x7F))
        v >>= 7
    return bytes(out)


def chunk(tag, body):
    return tag + struct.pack(">I", len(body)) + body


def save(mid, path):
    mid.save(path)


def format0(out):
    mid = MidiFile(type=0, ticks_per_beat=24)
    t = MidiTrack()
    t += [
        MetaMessage("set_tempo", tempo=500000, time=0),
        MetaMessage("time_signature", numerator=4, denominator=4, clocks_per_click=24, notated_32nd_notes_per_beat=8),
        MetaMessage("key_signature", key="D"),
        Message("program_change", channel=0, program=5),
        Message("control_change", channel=0, control=7, value=100),
        Message("control_change", channel=0, control=39, value=17),
        Message("note_on", channel=0, note=60, velocity=90),
        Message("note_on", channel=1, note=64, velocity=70, time=6),
        Message("pitchwheel", channel=1, pitch=-8192, time=6),
        Message("pitchwheel", channel=1, pitch=8191, time=6),
        Message("note_on", channel=0, note=60, velocity=0, time=6),
        Message("control_change", channel=0, control=39, value=3, time=12),
        Message("aftertouch", channel=1, value=33),
        Message("polytouch", channel=1, note=64, value=44, time=12),
        Message("note_off", channel=1, note=64, velocity=30, time=24),
        MetaMessage("set_tempo", tempo=400000, time=48),
        Message("note_on", channel=0, note=62, velocity=80, time=0),
        Message("note_off", channel=0, note=62, velocity=40, time=120),
        MetaMessage("end_of_track", time=0),
    ]
    mid.tracks.append(t)
    save(mid, os.path.join(out, "format0-div24.mid"))


def format1(out):
    mid = MidiFile(type=1, ticks_per_beat=96)
    tempo = MidiTrack()
    tempo += [
        MetaMessage("sequence_number", number=7),
        MetaMessage("copyright", text="(c) Tavorin"),
        MetaMessage("track_name", name="Tempo"),
        MetaMessage("smpte_offset", frame_rate=25, hours=1, minutes=2, seconds=3, frames=4, sub_frames=5),
        MetaMessage("time_signature", numerator=3, denominator=4, clocks_per_click=24, notated_32nd_notes_per_beat=8),
        MetaMessage("set_tempo", tempo=600000),
        MetaMessage("marker", text="A", time=288),
        MetaMessage("set_tempo", tempo=450000, time=96),
        MetaMessage("end_of_track", time=600),
    ]
    melody = MidiTrack()
    melody += [
        MetaMessage("track_name", name="Melody"),
        MetaMessage("channel_prefix", channel=2),
        MetaMessage("instrument_name", name="Flute"),
        Message("program_change", channel=2, program=73),
        MetaMessage("lyrics", text="la", time=0),
        Message("note_on", channel=2, note=72, velocity=100),
        Message("note_on", channel=2, note=72, velocity=90, time=48),
        Message("note_off", channel=2, note=72, velocity=20, time=48),
        Message("note_off", channel=2, note=72, velocity=10, time=48),
        MetaMessage("lyrics", text="lu", time=0),
        Message("note_on", channel=2, note=74, velocity=100),
        Message("note_off", channel=2, note=74, velocity=64, time=500),
        MetaMessage("end_of_track", time=10),
    ]
    drums = MidiTrack()
    drums += [
        Message("note_on", channel=9, note=36, velocity=110, time=0),
        Message("note_on", channel=9, note=36, velocity=0, time=24),
        Message("note_on", channel=9, note=38, velocity=100, time=72),
        Message("note_on", channel=9, note=38, velocity=0, time=24),
        Message("control_change", channel=9, control=7, value=90, time=0),
        Message("control_change", channel=9, control=39, value=5, time=0),
        MetaMessage("end_of_track", time=0),
    ]
    mid.tracks += [tempo, melody, drums]
    save(mid, os.path.join(out, "format1-div96.mid"))


def format2(out):
    mid = MidiFile(type=2, ticks_per_beat=480)
    for n in range(3):
        t = MidiTrack()
        t += [
            MetaMessage("track_name", name="Song %d" % n),
            MetaMessage("set_tempo", tempo=500000 + 1000 * n),
            Message("program_change", channel=n, program=10 * n),
            Message("note_on", channel=n, note=60 + n, velocity=64 + n),
            Message("note_off", channel=n, note=60 + n, velocity=64, time=480 * (n + 1)),
            Message("note_on", channel=n, note=67, velocity=99, time=240),
            Message("note_off", channel=n, note=67, velocity=1, time=2000),
            MetaMessage("end_of_track", time=0),
        ]
        mid.tracks.append(t)
    save(mid, os.path.join(out, "format2-div480.mid"))


def metas(out):
    mid = MidiFile(type=1, ticks_per_beat=960)
    tempo = MidiTrack()
    tempo += [
        MetaMessage("time_signature", numerator=4, denominator=4, clocks_per_click=24, notated_32nd_notes_per_beat=8),
        MetaMessage("key_signature", key="A"),
        MetaMessage("text", text="text"),
        MetaMessage("cue_marker", text="cue"),
        MetaMessage("key_signature", key="Eb", time=3840),
        # Three beats into the second 4/4 measure: moves to the third measure's start.
        MetaMessage("time_signature", numerator=6, denominator=8, clocks_per_click=36, notated_32nd_notes_per_beat=8,
                    time=2880),
        MetaMessage("key_signature", key="F#m", time=960),
        MetaMessage("end_of_track", time=8000),
    ]
    other = MidiTrack()
    other += [
        MetaMessage("midi_port", port=1),
        # Program and device names are meta types this mido does not name.
        mido.UnknownMetaMessage(type_byte=0x08, data=tuple(b"prog")),
        mido.UnknownMetaMessage(type_byte=0x09, data=tuple(b"dev")),
        Message("sysex", data=[0x7E, 0x7F, 0x09, 0x01]),
        Message("note_on", channel=4, note=50, velocity=60, time=100),
        Message("note_off", channel=4, note=50, velocity=60, time=9000),
        MetaMessage("end_of_track", time=0),
    ]
    mid.tracks += [tempo, other]
    save(mid, os.path.join(out, "format1-div960-meta.mid"))


def hand_made(out):
    # Running status, an F0 packet without its end and an F7 continuation, division 96.
    events = b"".join([
        vlq(0) + bytes([0x90, 60, 100]),
        vlq(10) + bytes([62, 100]),
        vlq(10) + bytes([60, 0]),
        vlq(10) + bytes([62, 0]),
        vlq(0) + bytes([0xF0]) + vlq(3) + bytes([0x43, 0x12, 0x00]),
        vlq(5) + bytes([0xF7]) + vlq(3) + bytes([0x01, 0x02, 0xF7]),
        vlq(0) + bytes([0xB3, 64, 127]),
        vlq(20) + bytes([64, 0]),
        vlq(0) + bytes([0xFF, 0x2F, 0x00]),
    ])
    smf = chunk(b"MThd", struct.pack(">HHH", 0, 1, 96)) + chunk(b"MTrk", events)
    with open(os.path.join(out, "running-status.mid"), "wb") as f:
        f.write(smf)
    # A RIFF wrapper with a chunk of odd size (no pad byte) before "data".
    info = b"INFO" + struct.pack("<I", 3) + b"abc"
    data = b"data" + struct.pack("<I", len(smf)) + smf
    riff = b"RIFF" + struct.pack("<I", 4 + len(info) + len(data)) + b"RMID" + info + data
    with open(os.path.join(out, "wrapped.rmi"), "wb") as f:
        f.write(riff)


def malformed(out):
    # The damaged files of the reader's tests, which the fuzzer starts from as well.
    head0 = chunk(b"MThd", struct.pack(">HHH", 0, 1, 96))
    note = vlq(0) + bytes([0x90, 60, 90]) + vlq(10) + bytes([0x80, 60, 0])
    eot = bytes([0x00, 0xFF, 0x2F, 0x00])
    cases = {
        "bad-header-length.mid": b"MThd" + struct.pack(">IHHH", 0x7FFFFFF0, 0, 1, 96),
        "bad-division-0.mid": chunk(b"MThd", struct.pack(">HHH", 0, 1, 0)) + chunk(b"MTrk", eot),
        "bad-missing-chunk.mid": chunk(b"MThd", struct.pack(">HHH", 1, 2, 96)) + chunk(b"MTrk", eot),
        "bad-truncated-chunk.mid": head0 + b"MTrk" + struct.pack(">I", 4) + bytes([0, 0x90, 60]),
        "bad-chunk-past-end.mid": head0 + b"MTrk" + struct.pack(">I", 100) + note + bytes([0, 0x90, 61]),
        "bad-endless-delta.mid": head0 + chunk(b"MTrk", bytes([0x80, 0x80, 0x80])),
        "bad-delta-five-bytes.mid": head0 + chunk(b"MTrk", bytes([0x81, 0x80, 0x80, 0x80, 0x00]) + eot),
        "bad-sysex-length.mid": head0 + chunk(b"MTrk", bytes([0, 0xF0]) + vlq(0x0FFFFFF) + bytes([1, 2, 0xF7])),
        "bad-timesig-nn0.mid": head0 + chunk(b"MTrk", bytes([0, 0xFF, 0x58, 4, 0, 2, 24, 8]) + eot),
        "bad-timesig-dd255.mid": head0 + chunk(b"MTrk", bytes([0, 0xFF, 0x58, 4, 3, 255, 24, 8]) + note + eot),
        "bad-sixty-fourth-div8.mid": chunk(b"MThd", struct.pack(">HHH", 0, 1, 8))
        + chunk(b"MTrk", bytes([0, 0xFF, 0x58, 4, 1, 6, 24, 8]) + vlq(100) + bytes([0x90, 60, 1]) + eot),
        "bad-data-byte-first.mid": head0 + chunk(b"MTrk", bytes([0, 60, 90]) + eot),
        "bad-short-tempo.mid": head0 + chunk(b"MTrk", note + bytes([0, 0xFF, 0x51, 2, 7, 0xA1]) + eot),
        "bad-huge-delta.mid": chunk(b"MThd", struct.pack(">HHH", 1, 2, 96))
        + chunk(b"MTrk", note + eot)
        + chunk(b"MTrk", vlq(0) + bytes([0x91, 62, 90]) + vlq(0x0FFFFFFF) + bytes([0x81, 62, 0]) + eot),
        "note-off-other-track.mid": chunk(b"MThd", struct.pack(">HHH", 1, 2, 96))
        + chunk(b"MTrk", vlq(0) + bytes([0x90, 60, 90]) + vlq(400) + bytes([0xFF, 0x2F, 0]))
        + chunk(b"MTrk", vlq(200) + bytes([0x80, 60, 5]) + eot),
    }
    for name, data in cases.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    format0(out)
    format1(out)
    format2(out)
    metas(out)
    hand_made(out)
    malformed(out)


if __name__ == "__main__":
    main()
