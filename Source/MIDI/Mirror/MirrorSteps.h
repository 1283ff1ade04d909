#pragma once
// The steps by which a symbol's edit reaches the score's MIDI mirror, for the score's model and
// symbols that know no MIDI class: each finds the MIDI object that mirrors what changed and
// brings it in line, and does nothing while the score has no mirror.

namespace vq {

class CMeasure;
class CMidi;
class CMidiInstrument;
class CMidiTrackEvent;
class CNoteBaseChunk;
class CScore;
class CZAZStaff;
class CMidiChunk;
class CMidiSystem;
class CMidiSyncObject;
class CScoreOperator;
class CScoreSyncObject;
class CStaff;
class CSystem;
class CVerticalEventChunk;

// The measure's MIDI measure plays the score's events again at its track's next recalculation;
// with the flags, the MIDI measure of the staff below or above in the same column too, when it
// mirrors a score measure.
void MirrorMarkMeasure(const CMeasure* pMeasure, bool bStaffBelow = false, bool bStaffAbove = false);
// The MIDI measure's events go, through the operator: the measure plays nothing of its own.
void MirrorRemoveAllEvents(const CMeasure* pMeasure, CScoreOperator* pOperator);
// The MIDI measure repeats the measure before, as the score measure does.
void MirrorRepeatLast(const CMeasure* pMeasure);
// The MIDI system plays the column as often as its multi-measure rest counts.
void MirrorMultiRest(const CSystem* pSystem);
// The staff's track recalculates the measures its edits marked.
void MirrorRecalculateTrack(const CStaff* pStaff);
// The measure a chunk moved from the MIDI side goes to: its own, or, when its MIDI measure lies
// in another MIDI system than the one given, the measure of its staff in that system's column;
// null when there is none.
CMeasure* MeasureInMidiSystem(CMeasure* pMeasure, const CMidiSystem* pSystem);
// The MIDI measure takes the key now in force in the measure.
void MirrorKeySignature(CMeasure* pMeasure);
// The MIDI system takes the time signature now in force in the column.
void MirrorTimeSignature(CSystem* pSystem);
// The lyric event plays the event's first line of lyrics.
void MirrorLyric(CVerticalEventChunk* pEvent);
// The tempo event plays the tempo mark's or tempo symbol's tempo.
void MirrorTempo(CScoreSyncObject* pTempo);
// The MIDI event (or a controller's first) plays the symbol's data.
void MirrorMidiChunk(CMidiChunk* pChunk);
// Spans made or changed carry their notes' MIDI notes, and the staff's track plays them.
void MirrorStaffSpans(CStaff* pStaff);
// A span's or an arpeggio's note group belongs to it and goes with it.
void DeleteMirrorNoteGroup(CMidiSyncObject* pGroup);
// The ticks one measure of the column lasts in the mirror; 0 without one.
long MirrorMeasureDuration(const CSystem* pSystem);
// The notation note's MIDI note sounds the note's written pitch at once.
void MirrorNotePitch(CNoteBaseChunk& note);
// While the mirror holds its instruments, the first unlocked instrument of the note's track is
// locked for the note's edit; that instrument, or null when none was locked.
CMidiInstrument* MirrorLockTrackInstrument(const CNoteBaseChunk* pNote);
// A deleted note's MIDI note leaves with it; while notation is rewritten from MIDI it stays.
void MirrorDropNote(CNoteBaseChunk* pNote);
// The beats one automatic beam group spans under the time signature: the table notation from
// MIDI writes its beams by, so that both beam alike.
int BeamDivisionForSignature(int nNumerator, int nDenominator);
// Whether the score's mirror is playing.
bool MirrorIsPlaying(const CScore* pScore);
// The program change of the line staff's track at the screen x, found or made through an
// operator that the call opens when it makes one (bCreated); null when the staff has no track or
// x lies in no place of it. pMidi is the mirror the event belongs to.
CMidiTrackEvent* MirrorProgramChangeAt(CScore* pScore, CZAZStaff* pLineStaff, int x, CMidi*& pMidi,
                                       CScoreOperator*& pOperator, bool& bCreated);

} // namespace vq
