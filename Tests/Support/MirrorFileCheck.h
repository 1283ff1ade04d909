#pragma once
// For the fuzz entries of the score: the MIDI mirror of a loaded score, converted whole, is written
// as a Standard MIDI File and read back with the program's own reader.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "Score/Model/Score/Score.h"

namespace vq::test {

// A conversion that fails leaves an empty model; one that succeeds writes a file that reads
// back. The mirror is cleared again before the score goes on.
inline bool MirrorWritesAFileThatReadsBack(IMidiDocument& document, CScore& score)
{
    CMidi midi;
    midi.CreateMidi(&document);
    bool bClean = CScore2Midi::Convert(&score, &midi);
    if (!bClean) {
        bClean = midi.GetNumParts() == 0;
    } else {
        CMidiFileWriter writer(&midi);
        bClean = writer.WriteToMemory(kMidiPlayTime, false);
        if (bClean) {
            CMidi again;
            again.CreateMidi(&document);
            CMidiFileReader reader(writer.GetLength(), writer.GetData());
            bClean = reader.ReadFromMemory(&again);
            again.CreateMidi(nullptr);
        }
    }
    midi.CreateMidi(nullptr);
    return bClean;
}

} // namespace vq::test
