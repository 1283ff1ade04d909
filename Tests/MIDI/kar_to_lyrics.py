#!/usr/bin/python3
"""Rewrites the karaoke text events abc2midi writes for w: lines (a leading "/" or "\\" starts a
line, a leading space a word) as lyric events at the same times: a syllable that a word goes on
from ends with "-", the last of a word with a space.
Usage: kar_to_lyrics.py FILE (rewritten in place)
"""
import sys

from mido import MetaMessage, MidiFile


def main():
    mid = MidiFile(sys.argv[1])
    for track in mid.tracks:
        # The first syllable starts a line; every text after it is a syllable too.
        syllables = []
        for i, message in enumerate(track):
            if message.is_meta and message.type == "text":
                if syllables or message.text[:1] in ("/", "\\"):
                    syllables.append(i)
        if not syllables:
            continue
        texts = [track[i].text for i in syllables]
        for k, i in enumerate(syllables):
            text = texts[k].lstrip("/\\").strip()
            ends = k + 1 == len(texts) or texts[k + 1][:1] in (" ", "/", "\\")
            track[i] = MetaMessage("lyrics", text=text + (" " if ends else "-"), time=track[i].time)
    mid.save(sys.argv[1])


if __name__ == "__main__":
    main()
