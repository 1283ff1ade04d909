#pragma once
// Score-to-MIDI conversion: the whole mirror of a score (parts, systems, tracks, measures, time
// and key signatures, notes with their ties and velocities, controllers and pedals, the MIDI
// event symbols, tempos, lyrics, the default tempo) and the hooks through which single score
// objects reach it. Every operation is static; constructing one
// switches the note, tie and refresh hooks on.

#include <cstdint>

namespace vq {

class CChanPressureChunk;
class CChunk;
class CDurationChunk;
class CKeyPressureChunk;
class CLongChunk;
class CLongChunkData;
class CMeasure;
class CMetaEvChunk;
class CMidi;
class CMidiChannelPressure;
class CMidiControlEvent;
class CMidiKeyPressure;
class CMidiLyricText;
class CMidiMetaEvent;
class CMidiPitchBend;
class CMidiProgramChange;
class CMidiSysExEvent;
class CMidiTempo;
class CMidiMeasure;
class CMidiNote;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class CNoteBaseChunk;
class CNoteChunk;
class CPart;
class CPitchBendChunk;
class CProgramChangeChunk;
class CScore;
class CStaff;
class CSysExEvChunk;
class CSystem;
class CVerticalEventChunk;
class IControlChange;
class ITempoChange;

class CScore2Midi
{
public:
    CScore2Midi() { m_bOn = true; }

    // Off while MIDI-to-notation rewrites score measures from MIDI events, so that those edits
    // do not feed back into the events they come from.
    static inline bool m_bOn = false;
    // Whether a full conversion recalculates each part once at its end rather than after every
    // measure; the results are the same.
    static inline bool m_bDeferRecalculation = true;
    // Whether a full conversion leaves out the steps whose results its later steps replace or
    // repeat (each track's end of track moved into every measure appended to it, each system's
    // signature asked again for every measure, the measure of a stem without marks or groups
    // looked up for them) and converts the measures system by system where every staff has one
    // in each system; the files are the same, the mirror's ids come in another order.
    static inline bool m_bShortcuts = true;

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

    // A symbol entered the measure: the MIDI events it stands for, by its tag. The given event,
    // when it is of the class the tag makes, is updated instead of a new one.
    static CMidiTrackEvent* ConvertScoreChunk(CChunk* pChunk, CMidiMeasure* pMeasure, CMidiTrackEvent* pEvent);
    // Converts an event again from its score symbol; null while the hooks are off.
    static CMidiTrackEvent* ConvertScoreChunk(CMidiTrackEvent* pEvent);
    // A controller or pedal symbol leaves its measure: its events leave theirs.
    static void RemoveScoreChunk(CChunk* pChunk, bool bDeleteEvents);
    // Events at one time in the order of their symbols in the score measure, as a conversion
    // makes them, whatever edits brought them there.
    static void OrderEventsLikeScore(CMidiMeasure* pMeasure);

    static CMidiTempo* ConvertTempo(ITempoChange* pTempo, CMidiMeasure* pMeasure, CMidiTempo* pEvent);
    static CMidiTempo* ConvertTempo(CMidiTempo* pEvent);
    // The events of a controller symbol, updated in index order; the last one made or updated.
    static CMidiControlEvent* ConvertController(IControlChange* pControl, CMidiMeasure* pMeasure,
                                                CMidiControlEvent* pEvent);
    static CMidiControlEvent* ConvertController(CMidiControlEvent* pEvent);
    static CMidiChannelPressure* ConvertChannelPressure(CChanPressureChunk* pChunk, CMidiMeasure* pMeasure,
                                                        CMidiChannelPressure* pEvent);
    static CMidiChannelPressure* ConvertChannelPressure(CMidiChannelPressure* pEvent);
    static CMidiKeyPressure* ConvertKeyPressure(CKeyPressureChunk* pChunk, CMidiMeasure* pMeasure,
                                                CMidiKeyPressure* pEvent);
    static CMidiKeyPressure* ConvertKeyPressure(CMidiKeyPressure* pEvent);
    static CMidiPitchBend* ConvertPitchBend(CPitchBendChunk* pChunk, CMidiMeasure* pMeasure, CMidiPitchBend* pEvent);
    static CMidiPitchBend* ConvertPitchBend(CMidiPitchBend* pEvent);
    static CMidiProgramChange* ConvertProgramChange(CProgramChangeChunk* pChunk, CMidiMeasure* pMeasure,
                                                    CMidiProgramChange* pEvent);
    static CMidiProgramChange* ConvertProgramChange(CMidiProgramChange* pEvent);
    static CMidiMetaEvent* ConvertMetaEvent(CMetaEvChunk* pChunk, CMidiMeasure* pMeasure, CMidiMetaEvent* pEvent);
    static CMidiMetaEvent* ConvertMetaEvent(CMidiMetaEvent* pEvent);
    static CMidiSysExEvent* ConvertSysExEvent(CSysExEvChunk* pChunk, CMidiMeasure* pMeasure, CMidiSysExEvent* pEvent);
    static CMidiSysExEvent* ConvertSysExEvent(CMidiSysExEvent* pEvent);
    // Only lyric line 0 sounds; an empty syllable removes the given event and answers null.
    static CMidiLyricText* ConvertLyric(CVerticalEventChunk* pVE, int nLine, CMidiMeasure* pMeasure,
                                        CMidiLyricText* pEvent);
    static CMidiLyricText* ConvertLyric(CMidiLyricText* pEvent);

    // Tempo and controller groups. A piece converts its span. A stem or rest with a fermata
    // gets its fermata group, a stem its velocity-as-modulation group while that is switched on.
    static void ConvertLongChunk(CLongChunk* pPiece, CMidiMeasure* pMeasure, CMidiTrackEvent* pEvent);
    static void ConvertDurationGroups(CDurationChunk* pChunk);

    // The play offset and length of a stem or rest (of a note: its stem's) in the measure,
    // clipped at the measure's end.
    static int64_t GetMidiDuration(const CDurationChunk* pChunk, const CMidiMeasure* pMeasure, int64_t& nOffset);
    static int64_t GetNoteDuration(const CNoteBaseChunk* pNote, const CMidiMeasure* pMeasure, int64_t& nOffset);
    // Turns a play time and length into the display's, which show the notated start and length;
    // answers the grace shift.
    static int64_t AdjustNoteDisplayDuration(const CNoteBaseChunk* pNote, const CMidiMeasure* pMeasure, int64_t& nTime,
                                             int64_t& nDuration);

    // Whether the second note starts exactly where the first ends (in the same measure, or at
    // the start of the next one when the first reaches its end).
    static bool AreNotesSequential(const CMidiNote* pFirst, const CMidiNote* pSecond);
    static bool AreNotesSequential(int64_t nEnd, const CMidiMeasure* pFirst, int64_t nStart,
                                   const CMidiMeasure* pSecond);

    // Notation in playback: the note groups of spans and arpeggios (ScoreToMidiGroups.cpp).
    // Whether a whole conversion runs; it recalculates each part once at its end.
    static bool IsConverting();
    // The span gets its note group when it has none (accelerando, dynamics, glissando, slur,
    // trill, two-note tremolo spans), which then takes the span's notes.
    static void ConvertLongChunk(CLongChunkData* pSpan);
    // The arpeggio of a vertical event takes its notes.
    static void ConvertArpeggio(CVerticalEventChunk* pVE);

    // A tempo in beats of a note value (with dots) as quarter notes per minute, and back.
    static int GetBPMFromScoreTempo(int nDuration, int nDots, int nCount);
    static int GetScoreTempoFromBPM(int nBPM, int nDuration, int nDots);
};

} // namespace vq
