#pragma once
// Score-to-MIDI conversion: the whole mirror of a score (parts, systems, tracks, measures, time
// and key signatures, notes with their ties and velocities, the default tempo) and the hooks
// through which single score objects reach it. Every operation is static; constructing one
// switches the note, tie and refresh hooks on.

#include <cstdint>

namespace vq {

class CMeasure;
class CMidi;
class CMidiMeasure;
class CMidiNote;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class CNoteBaseChunk;
class CNoteChunk;
class CPart;
class CScore;
class CStaff;
class CSystem;

class CScore2Midi
{
public:
    CScore2Midi() { m_bOn = true; }

    // Off while MIDI-to-notation rewrites score measures from MIDI events, so that those edits
    // do not feed back into the events they come from.
    static inline bool m_bOn = false;

    // Rebuilds the whole model; on failure the model is cleared and false returned.
    static bool Convert(CScore* pScore, CMidi* pMidi);
    static bool InternalConvertMidi(CScore* pScore, CMidi* pMidi);
    static bool InternalConvertPart(CPart* pPart, CMidiPart* pMidiPart);
    static bool InternalConvertTrack(CStaff* pStaff, CMidiTrack* pTrack);
    static bool InternalConvertMeasure(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure);

    // Hooks for score objects that were inserted.
    static CMidiPart* ConvertPart(CPart* pPart, CMidi* pMidi);
    static CMidiTrack* ConvertStaff(CStaff* pStaff, CMidiPart* pMidiPart);
    static CMidiSystem* ConvertSystem(CSystem* pSystem, CMidiPart* pMidiPart);
    static CMidiMeasure* ConvertMeasure(CMeasure* pMeasure, CMidiSystem* pMidiSystem);

    static void ConvertSignature(CSystem* pSystem, CMidiSystem* pMidiSystem);
    static void ConvertSignature(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure);
    static void ConvertKeySignature(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure);

    static CMidiNote* ConvertNote(CNoteBaseChunk* pChunk, CMidiMeasure* pMeasure, CMidiNote* pNote);
    // Refreshes a note from its score note and measure; unchanged without either.
    static CMidiNote* ConvertNote(CMidiNote* pNote);
    static CMidiNote* ConvertNotePitch(CMidiNote* pNote);
    static void ConvertTie(CNoteChunk* pFirst, CNoteChunk* pSecond);
    static void RemoveTie(CNoteChunk* pNote);

    // Converts an event again from its score symbol; null while the hooks are off.
    static CMidiTrackEvent* ConvertScoreChunk(CMidiTrackEvent* pEvent);

    // Whether the second note starts exactly where the first ends (in the same measure, or at
    // the start of the next one when the first reaches its end).
    static bool AreNotesSequential(const CMidiNote* pFirst, const CMidiNote* pSecond);
    static bool AreNotesSequential(int64_t nEnd, const CMidiMeasure* pFirst, int64_t nStart,
                                   const CMidiMeasure* pSecond);

    // A tempo in beats of a note value (with dots) as quarter notes per minute, and back.
    static int GetBPMFromScoreTempo(int nDuration, int nDots, int nCount);
    static int GetScoreTempoFromBPM(int nBPM, int nDuration, int nDots);
};

} // namespace vq
