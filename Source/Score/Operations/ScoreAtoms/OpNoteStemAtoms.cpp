/*
 * Runs the recorded edits of notes, stems and rests inside a vertical event: changes of a value,
 * insertion, deletion and the move of a note to another stem. RecordEventPath stores the ids of
 * the event, its duration chunk and its note, and the chunk depth says how far down that path an
 * atom resolves. The traits supply the recording, reading and writing of one value for the shared
 * value atoms. A note insertion keeps the id of the instrument it locks, so that the deletion that
 * undoes it can release the lock.
 */
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/RecordKinds.h"
#include "Score/Model/Measure/AccidentalPassBatch.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/MidiLookup.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

namespace vq {

// A path that ends above the note is recorded with null for the lower levels; a null event leaves
// the measure null as well.
void RecordEventPath(CScoreAtomOperation& atom, CVerticalEventChunk* pVE, CChunk* pDuration, CChunk* pNote)
{
    atom.SetMeasure(pVE ? pVE->GetMeasure() : nullptr);
    atom.SetChunk(CScoreAtomOperation::kChunkSlot, pVE);
    atom.SetChunk(CScoreAtomOperation::kSubChunkSlot, pDuration);
    atom.SetChunk(CScoreAtomOperation::kSubSubChunkSlot, pNote);
}

// Writes the path into a separate array, for an atom that needs a second place such as the target
// of a move. The atom's own ids stay as they are.
void RecordEventPath(const CScoreAtomOperation& atom, CVerticalEventChunk* pVE, CChunk* pDuration,
                     CScoreAtomOperation::IDArray& ids)
{
    // Zeroed first, so that a missing level reads as 0 and so does the note slot, which is not
    // filled here.
    ids.fill(0);
    atom.SetMeasure(pVE ? pVE->GetMeasure() : nullptr, ids);
    ids[CScoreAtomOperation::kChunkSlot] = pVE ? pVE->GetID() : 0;
    ids[CScoreAtomOperation::kSubChunkSlot] = pDuration ? pDuration->GetID() : 0;
}

namespace {

// Null for a note that hangs on no stem, so callers must be ready for a note without an event.
CVerticalEventChunk* EventOf(const CNoteBaseChunk* pNote)
{
    return pNote->GetParent() ? pNote->GetParent()->GetVE() : nullptr;
}

// The stored value of a note parameter, as the direct setter takes it back.
int32_t StoredNoteParam(const CNoteBaseChunk& note, int nParam)
{
    return nParam == CNoteChunk::kParamBaseVelocity ? note.GetBaseVelocity() : note.GetParam(nParam);
}

} // namespace

void NoteParamTraits::Record(CValueAtomBase& atom, CNoteBaseChunk* pNote)
{
    RecordEventPath(atom, EventOf(pNote), pNote->GetParent(), pNote);
}

CNoteBaseChunk* NoteParamTraits::Resolved(const CValueAtomBase& atom)
{
    return atom.GetResolvedChunk<CNoteBaseChunk>(CScoreAtomOperation::kSubSubChunkSlot);
}

int32_t NoteParamTraits::Read(const CNoteBaseChunk& note, int nParam)
{
    return StoredNoteParam(note, nParam);
}

void NoteParamTraits::Write(CNoteBaseChunk& note, int nParam, int32_t nValue)
{
    // The value is stored before anything else, because the accidental pass and the mirrored pitch
    // below work from the note as it now stands.
    note.SetParamDirect(nParam, nValue);
    // What the later notes of the measure sound depends on the accidentals in force, so an undo
    // or redo of a notation note's place or sign brings them up to date.
    const bool bPlace = nParam == CNoteChunk::kParamAccidental || nParam == CNoteChunk::kParamPitch
                        || nParam == CNoteChunk::kParamPitchOwn;
    if (bPlace && note.GetTag() == CNoteChunk::kTag) {
        if (CVerticalEventChunk* pVE = EventOf(&note))
            pVE->OnChangeAccidentalPitch();
        // A note is mirrored while still bare, before its place is set: its MIDI note takes the
        // pitch now, so that what is heard at once (the entry's preview) is the written pitch.
        if (note.GetCorrespondingMidiNote())
            CAccidentalPassBatch::Settle();
        // Comes after Settle, since the pitch to mirror depends on the accidentals that the
        // pending pass works out.
        MirrorNotePitch(note);
    }
}

template <class Chunk>
void DurationChunkTraits<Chunk>::Record(CValueAtomBase& atom, Chunk* pChunk)
{
    RecordEventPath(atom, pChunk->GetVE(), pChunk);
}

// The template's body stands in this source file, so each chunk type that uses it must be
// instantiated here or the program will not link.
template struct DurationChunkTraits<CStemChunk>;
template struct DurationChunkTraits<CDurationChunk>;
template struct DurationChunkTraits<CRestChunk>;

// A duration at or below kWhole reads as height 0, whatever the stem has stored.
int32_t StemHeightTraits::Read(const CStemChunk& stem, int)
{
    // The own height, not a beam's line through the stem: undo must give back what is stored.
    return stem.GetDuration() <= CDurationChunk::kWhole ? 0 : stem.GetOwnHeight();
}

void StemHeightTraits::Write(CStemChunk& stem, int, int32_t nHeight)
{
    stem.SetHeightDirect(nHeight);
    // Follows the new height, so that the notes are arranged for the stem as it now stands, on
    // undo and redo too.
    stem.ManageNoteSides();
}

int32_t StemParamTraits::Read(const CDurationChunk& chunk, int nParam)
{
    return chunk.GetParam(nParam);
}

void StemParamTraits::Write(CDurationChunk& chunk, int nParam, int32_t nValue)
{
    chunk.SetParamDirect(nParam, nValue);
}

CStemArticulation StemArticulationTraits::Read(const CStemChunk& stem, int)
{
    return stem.GetArticulation();
}

void StemArticulationTraits::Write(CStemChunk& stem, int, const CStemArticulation& articulation)
{
    stem.SetArticulationDirect(articulation);
}

int32_t RestBasePitchTraits::Read(const CRestChunk& rest, int)
{
    // The rest holds an unsigned value and the atom a signed one. The casts here and in Write
    // cancel out: 0xFFFFFFFF is recorded as -1 and written back as 0xFFFFFFFF.
    return static_cast<int32_t>(rest.GetBasePitch());
}

void RestBasePitchTraits::Write(CRestChunk& rest, int, int32_t nPosition)
{
    rest.SetBasePitchDirect(static_cast<uint32_t>(nPosition));
}

void CNoteLockAtom::SetDocument(IOperationDocument* pDocument)
{
    CScoreAtomOperation::SetDocument(pDocument);
    // Without a document the pointer is null, and UnlockInstrument then does nothing.
    m_pMidi = pDocument ? pDocument->GetOperationMidi() : nullptr;
}

void CNoteLockAtom::UnlockInstrument() const
{
    // An insertion that locked nothing leaves kNoInstrument, and there is then nothing to release.
    // The instrument may also be gone by now, so the lookup below is checked as well.
    if (m_nInstrumentID == kNoInstrument || !m_pMidi || !m_pMidi->HasInstrumentList())
        return;
    if (CMidiInstrument* pInstrument = m_pMidi->LookupInstrument(m_nInstrumentID))
        pInstrument->SetLock(false);
}

COpNoteIns::COpNoteIns(CDurationChunk* pStem, uint32_t nNoteID)
{
    RecordEventPath(*this, pStem->GetVE(), pStem);
    m_nIDs[kSubSubChunkSlot] = nNoteID;
    // Depth 2 stops the path at the stem, because the note does not exist before Execute; the
    // deletion uses 3 to reach the note itself.
    SetChunkDepth(2);
}

COpNoteIns::COpNoteIns(const IDArray& ids, uint32_t nInstrumentID)
{
    m_nIDs = ids;
    m_nInstrumentID = nInstrumentID;
    SetChunkDepth(2);
}

bool COpNoteIns::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pStem = ResolvedChunk<CDurationChunk>(kSubChunkSlot);
    // m_nInstrumentID is passed by reference and receives the instrument locked in this run, which
    // CreateInverted then hands to the deletion.
    return pStem && DoIt(pStem, m_nIDs[kSubSubChunkSlot], m_nInstrumentID, m_nNoteIndex);
}

std::unique_ptr<COperation> COpNoteIns::CreateInverted()
{
    auto pInverse = MakeInverse<COpNoteDel>(m_nIDs, m_nInstrumentID);
    static_cast<COpNoteDel&>(*pInverse).TakeMidiOf(*this);
    return pInverse;
}

// A chord is given only the new note's id, while a tablature stem is also told the index at which
// the note is to stand.
bool COpNoteIns::DoIt(CDurationChunk* pStem, uint32_t nNoteID, uint32_t& nInstrumentID, int nNoteIndex)
{
    if (auto* pChord = dynamic_cast<CStemChunk*>(pStem))
        pChord->CreateNote(nNoteID);
    else if (auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pStem))
        pTab->CreateNote(nNoteID, nNoteIndex);
    // Undo unlocks the instrument locked here again.
    CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr);
    // The new note is looked up by its id, in the same way for both kinds of stem; pNote ends as
    // null if no note carries that id.
    while (pNote && pNote->GetID() != nNoteID)
        pNote = pStem->GetNextNote(pNote);
    nInstrumentID = LockTrackInstrument(pNote);
    return true;
}

uint32_t COpNoteIns::LockTrackInstrument(const CNoteBaseChunk* pNote)
{
    const CMidiInstrument* pInstrument = MirrorLockTrackInstrument(pNote);
    // The id is kept instead of the pointer, so an instrument removed later is simply not found
    // when the lock is to be released.
    return pInstrument ? pInstrument->GetID() : kNoInstrument;
}

COpNoteDel::COpNoteDel(CNoteBaseChunk* pNote)
{
    RecordEventPath(*this, EventOf(pNote), pNote->GetParent(), pNote);
    SetChunkDepth(3);
    // Only a tablature stem needs the index, to put the note back in its old place on undo.
    if (const auto* pTab = dynamic_cast<const CTabulatureStemChunk*>(pNote->GetParent()))
        m_nNoteIndex = pTab->FindNote(pNote);
}

COpNoteDel::COpNoteDel(const IDArray& ids, uint32_t nInstrumentID)
{
    m_nIDs = ids;
    m_nInstrumentID = nInstrumentID;
    SetChunkDepth(3);
}

bool COpNoteDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pNote = ResolvedChunk<CNoteBaseChunk>(kSubSubChunkSlot);
    if (!pNote)
        return false;
    // Releases the lock that the undone insertion took, by the id its CreateInverted passed on.
    UnlockInstrument();
    return DoIt(pNote);
}

std::unique_ptr<COperation> COpNoteDel::CreateInverted()
{
    // No instrument is passed on, since the insertion locks the track's instrument afresh and
    // records which one it was.
    auto pInverse = MakeInverse<COpNoteIns>(m_nIDs, kNoInstrument);
    static_cast<COpNoteIns&>(*pInverse).TakeMidiOf(*this);
    return pInverse;
}

bool COpNoteDel::DoIt(CNoteBaseChunk* pNote)
{
    if (CDurationChunk* pStem = pNote->GetParent())
        pStem->RemoveNote(pNote);
    // The note's MIDI note goes with it; undo makes the note, and so its MIDI note, anew.
    MirrorDropNote(pNote);
    // The object goes last: RemoveNote only detaches it, and the mirror still needs it to find the
    // MIDI note.
    delete pNote;
    return true;
}

COpNoteHeadChgStem::COpNoteHeadChgStem(CNoteBaseChunk* pNote, CDurationChunk* pTarget)
{
    RecordEventPath(*this, EventOf(pNote), pNote->GetParent(), pNote);
    // The target path ends at the stem, because the note is not there yet.
    RecordEventPath(*this, pTarget->GetVE(), pTarget, m_nTargetIDs);
    SetChunkDepth(3);
}

COpNoteHeadChgStem::COpNoteHeadChgStem(const IDArray& ids, const IDArray& targetIDs) : m_nTargetIDs(targetIDs)
{
    m_nIDs = ids;
    SetChunkDepth(3);
}

bool COpNoteHeadChgStem::Execute()
{
    if (!ResolvePointers())
        return false;
    // Cleared first, so that pointers from an earlier run cannot pass for objects found in this
    // one.
    m_pTargetObjects.fill(nullptr);
    if (!FindPointers(GetScore(), m_nTargetIDs, m_pTargetObjects))
        return false;
    auto* pNote = ResolvedChunk<CNoteBaseChunk>(kSubSubChunkSlot);
    auto* pTarget = dynamic_cast<CDurationChunk*>(m_pTargetObjects[kSubChunkSlot]);
    return pNote && pTarget && DoIt(pNote, pTarget);
}

std::unique_ptr<COperation> COpNoteHeadChgStem::CreateInverted()
{
    // If note 9 went from stem 4 to stem 5, the inverse looks for note 9 on stem 5 and has stem 4
    // as its target, with the note slot back at 0.
    IDArray ids = m_nTargetIDs;
    ids[kSubSubChunkSlot] = m_nIDs[kSubSubChunkSlot];
    IDArray from = m_nIDs;
    from[kSubSubChunkSlot] = 0;
    return MakeInverse<COpNoteHeadChgStem>(ids, from);
}

// Moves the same note object, so it keeps its id and its data. The target is tested before the
// note leaves its stem, because a refusal after that would leave the note without one.
bool COpNoteHeadChgStem::DoIt(CNoteBaseChunk* pNote, CDurationChunk* pTarget)
{
    // A stem that cannot hold the note (a rest, a chord of the other kind) leaves it in place.
    if (!pTarget->CanHaveNotes() || (pNote->GetTag() == CNoteChunk::kTag) != (pTarget->GetTag() == CStemChunk::kTag))
        return false;
    if (CDurationChunk* pStem = pNote->GetParent())
        pStem->RemoveNote(pNote);
    return pTarget->InsertNote(pNote);
}

namespace {

CDurationChunk* MakeDurationChunk(uint32_t nTag, uint32_t nID, ZAZ_DURATION nDuration)
{
    return CreateRecordObjectAs<CDurationChunk>(nTag, RecordRoad::kDurationChunk, nID, nDuration, "COpStemIns");
}

} // namespace

COpStemIns::COpStemIns(CVerticalEventChunk* pVE, int32_t nVoice, uint32_t nTag, ZAZ_DURATION nDuration, uint32_t nID)
    : m_kind{nVoice, nTag, nDuration}
{
    RecordEventPath(*this, pVE);
    m_nIDs[kSubChunkSlot] = nID;
    // The event is the last existing level of the path; the id below it belongs to the chunk still
    // to be made.
    SetChunkDepth(1);
}

COpStemIns::COpStemIns(const IDArray& ids, const DurationChunkKind& kind) : m_kind(kind)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpStemIns::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pVE = ResolvedChunk<CVerticalEventChunk>();
    return pVE && DoIt(pVE, m_kind.nVoice, m_kind.nTag, m_kind.nDuration, m_nIDs[kSubChunkSlot]);
}

std::unique_ptr<COperation> COpStemIns::CreateInverted()
{
    return MakeInverse<COpStemDel>(m_nIDs, m_kind);
}

// nVoice is both wish and result. If voice 2 is asked for and the event uses voice 0, it comes
// back as 0, and Execute thereby stores the real voice in m_kind for undo and redo.
CDurationChunk* COpStemIns::DoIt(CVerticalEventChunk* pVE, int32_t& nVoice, uint32_t nTag, ZAZ_DURATION nDuration,
                                 uint32_t nID)
{
    CDurationChunk* pChunk = MakeDurationChunk(nTag, nID, nDuration);
    if (!pChunk)
        return nullptr;
    // A stored voice taken in the meantime leaves the choice of the slot to the event.
    pChunk->SetVoice(pVE->CanAddVoice(nVoice) ? nVoice : -1);
    if (!pChunk->InsertSelfToVE(pVE)) {
        // Nothing else holds the refused chunk.
        delete pChunk;
        return nullptr;
    }
    // The event may have placed it in another voice than the one asked for.
    if (auto* pPlaced = dynamic_cast<CDurationChunk*>(pVE->FindSubChunkByID(nID)))
        nVoice = pPlaced->GetVoice();
    return pChunk;
}

// Undo makes a bare chunk from these three values; notes or other data on the chunk are not
// recorded by this atom.
COpStemDel::COpStemDel(CDurationChunk* pChunk) : m_kind{pChunk->GetVoice(), pChunk->GetTag(), pChunk->GetDuration()}
{
    RecordEventPath(*this, pChunk->GetVE(), pChunk);
    SetChunkDepth(2);
}

COpStemDel::COpStemDel(const IDArray& ids, const DurationChunkKind& kind) : m_kind(kind)
{
    m_nIDs = ids;
    SetChunkDepth(2);
}

bool COpStemDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CDurationChunk>(kSubChunkSlot);
    return pChunk && DoIt(pChunk);
}

std::unique_ptr<COperation> COpStemDel::CreateInverted()
{
    return MakeInverse<COpStemIns>(m_nIDs, m_kind);
}

bool COpStemDel::DoIt(CDurationChunk* pChunk)
{
    // Undo makes a new object under the same id, so no pointer to this chunk may be kept beyond
    // the call.
    pChunk->RemoveSelf(true);
    return true;
}

} // namespace vq
