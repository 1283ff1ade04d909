#pragma once
// Atoms on the notes, stems and rests of a staff. Each is recorded by the path of its vertical
// event's measure, then the vertical event (depth 1), the stem or rest (depth 2) and the note
// (depth 3). A deletion keeps only what re-creates a bare object under the same id; the removal
// roads record the values first, so undo gives them back after the object is made again.

#include "Score/Operations/Core/ValueAtom.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"

#include <cstdint>
#include <memory>

namespace vq {

class CNoteBaseChunk;
class CRestChunk;
class CVerticalEventChunk;
class IMidiLookup;

// The path of a chunk below a vertical event: the event's measure, the event and, when given,
// the stem or rest and the note.
void RecordEventPath(CScoreAtomOperation& atom, CVerticalEventChunk* pVE, CChunk* pDuration = nullptr,
                     CChunk* pNote = nullptr);
// Fills the ids of a second place (a target event, or a target stem below it) without touching
// the atom's own.
void RecordEventPath(const CScoreAtomOperation& atom, CVerticalEventChunk* pVE, CChunk* pDuration,
                     CScoreAtomOperation::IDArray& ids);

struct NoteParamTraits
{
    using Object = CNoteBaseChunk;
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNoteParam;
    static constexpr int32_t kChunkDepth = 3;
    static void Record(CValueAtomBase& atom, CNoteBaseChunk* pNote);
    static CNoteBaseChunk* Resolved(const CValueAtomBase& atom);
    // The base velocity as stored, not as played under the dynamic in force.
    static int32_t Read(const CNoteBaseChunk& note, int nParam);
    static void Write(CNoteBaseChunk& note, int nParam, int32_t nValue);
};
// One parameter of a note (CNoteChunk::ParamType); a drag joins into one atom per parameter.
using COpNoteParam = CValueAtom<NoteParamTraits>;

// Traits of the atoms on a stem or rest, at depth 2.
template <class Chunk>
struct DurationChunkTraits
{
    using Object = Chunk;
    static constexpr int32_t kChunkDepth = 2;
    static void Record(CValueAtomBase& atom, Chunk* pChunk);
    static Chunk* Resolved(const CValueAtomBase& atom)
    {
        return atom.GetResolvedChunk<Chunk>(CScoreAtomOperation::kSubChunkSlot);
    }
};

struct StemHeightTraits : DurationChunkTraits<CStemChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinStemHeight;
    // A breve or whole note carries no stem: its height counts as 0.
    static int32_t Read(const CStemChunk& stem, int nKey);
    static void Write(CStemChunk& stem, int nKey, int32_t nHeight);
};
using COpStemHeight = CValueAtom<StemHeightTraits>;

struct StemParamTraits : DurationChunkTraits<CDurationChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CDurationChunk& chunk, int nParam);
    static void Write(CDurationChunk& chunk, int nParam, int32_t nValue);
};
// One parameter of a stem or rest (StemParamType).
using COpStemParamChg = CValueAtom<StemParamTraits>;

struct StemArticulationTraits : DurationChunkTraits<CStemChunk>
{
    using Value = CStemArticulation;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CStemArticulation Read(const CStemChunk& stem, int nKey);
    static void Write(CStemChunk& stem, int nKey, const CStemArticulation& articulation);
};
using COpStemArticulationChg = CValueAtom<StemArticulationTraits>;

struct RestBasePitchTraits : DurationChunkTraits<CRestChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinBasePitch;
    static int32_t Read(const CRestChunk& rest, int nKey);
    static void Write(CRestChunk& rest, int nKey, int32_t nPosition);
};
using COpRestBasePitch = CValueAtom<RestBasePitchTraits>;

// The note atoms remember an instrument of the document's instrument list by its id: the
// instrument may be deleted while the atom waits in the history, and an id that no longer finds
// one unlocks nothing.
class CNoteLockAtom : public CScoreAtomOperation
{
public:
    static constexpr uint32_t kNoInstrument = 0xFFFFFFFF;

    void SetDocument(IOperationDocument* pDocument) override;
    uint32_t GetInstrumentID() const { return m_nInstrumentID; }
    // The inverse looks in the MIDI model of the atom it inverts, and puts a tablature note
    // back at its place among its stem's notes.
    void TakeMidiOf(const CNoteLockAtom& source)
    {
        m_pMidi = source.m_pMidi;
        m_nNoteIndex = source.m_nNoteIndex;
    }

protected:
    // Unlocks the remembered instrument when the document's list still has it.
    void UnlockInstrument() const;

    uint32_t m_nInstrumentID = kNoInstrument;
    // Where a tablature note stands among its stem's notes (they keep the order they were
    // entered in); -1 for a note of a chord, which sorts its notes by pitch.
    int m_nNoteIndex = -1;

private:
    IMidiLookup* m_pMidi = nullptr;
};

class COpNoteIns : public CNoteLockAtom
{
public:
    COpNoteIns(CDurationChunk* pStem, uint32_t nNoteID);
    COpNoteIns(const IDArray& ids, uint32_t nInstrumentID);

    // True even when the stem makes no note (a rest).
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // The instrument locked for the note; none when the note has no MIDI note.
    static bool DoIt(CDurationChunk* pStem, uint32_t nNoteID, uint32_t& nInstrumentID, int nNoteIndex = -1);
    // Under the document's global lock the note's track keeps its instruments where they are:
    // the first one it uses that is not locked yet is locked. Its id; kNoInstrument when none
    // was, or the note has no MIDI note.
    static uint32_t LockTrackInstrument(const CNoteBaseChunk* pNote);
};

class COpNoteDel : public CNoteLockAtom
{
public:
    explicit COpNoteDel(CNoteBaseChunk* pNote);
    COpNoteDel(const IDArray& ids, uint32_t nInstrumentID);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CNoteBaseChunk* pNote);
};

// Moves a note to another stem (a change of voice); the note keeps its id.
class COpNoteHeadChgStem : public CScoreAtomOperation
{
public:
    COpNoteHeadChgStem(CNoteBaseChunk* pNote, CDurationChunk* pTarget);
    COpNoteHeadChgStem(const IDArray& ids, const IDArray& targetIDs);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CNoteBaseChunk* pNote, CDurationChunk* pTarget);

private:
    IDArray m_nTargetIDs{};
    ObjectArray m_pTargetObjects{};
};

// What re-creates a stem or rest: its voice, tag and written value.
struct DurationChunkKind
{
    int32_t nVoice = -1;
    uint32_t nTag = 0;
    ZAZ_DURATION nDuration = CDurationChunk::kQuarter;
};

class COpStemIns : public CScoreAtomOperation
{
public:
    COpStemIns(CVerticalEventChunk* pVE, int32_t nVoice, uint32_t nTag, ZAZ_DURATION nDuration, uint32_t nID);
    COpStemIns(const IDArray& ids, const DurationChunkKind& kind);

    // False for a tag other than a stem, a tablature stem or a rest, and when the event has no
    // free slot for the new chunk, which is then destroyed.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // The new chunk, in the voice the event gave it (written back); null as Execute fails.
    static CDurationChunk* DoIt(CVerticalEventChunk* pVE, int32_t& nVoice, uint32_t nTag, ZAZ_DURATION nDuration,
                                uint32_t nID);
    const DurationChunkKind& GetKind() const { return m_kind; }

private:
    DurationChunkKind m_kind;
};

class COpStemDel : public CScoreAtomOperation
{
public:
    explicit COpStemDel(CDurationChunk* pChunk);
    COpStemDel(const IDArray& ids, const DurationChunkKind& kind);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CDurationChunk* pChunk);

private:
    DurationChunkKind m_kind;
};

} // namespace vq
