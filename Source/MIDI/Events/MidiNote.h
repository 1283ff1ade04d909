#pragma once
// The note of the MIDI model: a note-on with a duration, a pitch and four velocities. Notes that
// the score ties, or that a measure end splits, form a tie chain that sounds as one note with one
// end event at its last member; notes a note group makes from a main note form an added-note
// chain. In a score's mirror the note is linked to its score note, which most edits go through.

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Groups/MidiNoteGroup.h"
#include "Mac/MacMFC/String.h"

#include <vector>

namespace vq {

class CNoteBaseChunk;

class CMidiNote : public CMidiDurationEvent
{
public:
    static constexpr uint32_t kEventClass = kNoteClass;
    uint32_t GetEventClasses() const override { return CMidiDurationEvent::GetEventClasses() | kEventClass; }
    // Status 0x90 (or a note-off record of the file reader), everything else 0, voice -1.
    CMidiNote(uint32_t id, uint32_t nStatus);
    // The other note's status, values, times, play duration and voice; no links, no instrument.
    CMidiNote(uint32_t id, const CMidiNote& other);
    CMidiNote(uint32_t id, int nPitch, int nVelocity, int64_t nTime, int64_t nDuration);
    // Leaves its groups and chains; the former neighbour gets its end event back.
    ~CMidiNote() override;

    bool IsHighlighted() const override;
    bool IsSelected() const override;
    CMidiTrackEvent* Clone() const override;
    CMidiTrackEvent* GetMainEvent() override;
    bool InsertSelfToMeasure(CMidiMeasure* pMeasure) override;
    bool RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete) override;
    // A negative message is the note-off, with the off velocity.
    uint32_t GetStatus(int nMessage) const override;
    uint32_t GetShortMessage(int nMessage) const override;
    CString GetEventDescription() const override { return GetReadableNote(); }
    bool Write(CMidiFileHelper& file, MidiTimeType nType) const override;
    bool WriteEnd(CMidiFileHelper& file, MidiTimeType nType) const override;
    // Velocity 0 makes a note-off record: status 0x80, velocities 64.
    bool Read(CMidiFileHelper& file) override;
    // The velocity Read gives a note-off record of the given velocity byte (0 included).
    static int NoteOffRecordVelocity(uint8_t nVelocityByte);
    bool IsEventVisible(MidiTimeType nType) const override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    // Records duration, pitch, velocity and note-off velocity as 0 first, so that undo gives them back.
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;
    // A copy lasting the total duration, tied on into the following measures as far as it reaches.
    CMidiNote* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset, int64_t nDuration);
    // Along the tie and added chains, then one assignment update.
    void SetInstrument(CMidiInstrument* pInstrument) override;
    void UpdateEndEvent() override;

    void CopyFrom(const CMidiNote& other);
    int GetPitch() const { return m_nPitch; }
    void SetPitch(int nPitch) { m_nPitch = ClampPitch(nPitch); }
    static int ClampPitch(int nPitch);
    static int ClampVelocity(int nVelocity) { return nVelocity < 0 ? 0 : nVelocity > 127 ? 127 : nVelocity; }
    int GetVelocity() const { return m_nVelocity; }
    int GetDisplayVelocity() const { return m_nDisplayVelocity; }
    int GetOffVelocity() const { return m_nOffVelocity; }
    int GetDisplayOffVelocity() const { return m_nDisplayOffVelocity; }
    int GetVelocity(MidiTimeType nType) const { return nType == kMidiDisplayTime ? m_nDisplayVelocity : m_nVelocity; }
    // Clamped to 0..127; with bChain in every note of the tie chain.
    // The note alone is set in place: conversions and velocity groups set every note they play.
    void SetVelocity(int nVelocity, bool bChain = false) { SetOneVelocity(&CMidiNote::m_nVelocity, nVelocity, bChain); }
    void SetDisplayVelocity(int nVelocity, bool bChain = false)
    {
        SetOneVelocity(&CMidiNote::m_nDisplayVelocity, nVelocity, bChain);
    }
    void SetOffVelocity(int nVelocity, bool bChain = false)
    {
        SetOneVelocity(&CMidiNote::m_nOffVelocity, nVelocity, bChain);
    }
    void SetDisplayOffVelocity(int nVelocity, bool bChain = false)
    {
        SetOneVelocity(&CMidiNote::m_nDisplayOffVelocity, nVelocity, bChain);
    }
    void SetVelocities(int nVelocity, int nDisplayVelocity, bool bChain)
    {
        SetVelocity(nVelocity, bChain);
        SetDisplayVelocity(nDisplayVelocity, bChain);
    }
    void SetOffVelocities(int nVelocity, int nDisplayVelocity, bool bChain)
    {
        SetOffVelocity(nVelocity, bChain);
        SetDisplayOffVelocity(nDisplayVelocity, bChain);
    }
    // With the instrument's transposition, clamped to 0..127.
    int GetTransposedPitch() const;

    int GetVoice() const;
    void SetVoice(int nVoice) { m_nVoice = nVoice; }
    CNoteBaseChunk* GetCorrespondingScoreNote() const;
    void SetCorrespondingScoreNote(CNoteBaseChunk* pNote);
    bool IsGraceNote() const;
    // The first and last notation notes written for the note by a conversion into notation (a
    // note cut at beats becomes several tied ones); not owned, and only read while converting.
    CNoteBaseChunk* GetFirstScoreNote() const { return m_pFirstScoreNote; }
    CNoteBaseChunk* GetLastScoreNote() const { return m_pLastScoreNote; }
    void SetScoreNotes(CNoteBaseChunk* pFirst, CNoteBaseChunk* pLast)
    {
        m_pFirstScoreNote = pFirst;
        m_pLastScoreNote = pLast;
    }

    // Over the whole tie chain, from its first note.
    int64_t GetTotalDuration(MidiTimeType nType) const;
    CMidiNote* GetFirstTiedNote();
    CMidiNote* GetLastTiedNote();
    CMidiDurationEndEvent* GetTiedEnd();
    CMidiNote* GetPrevTiedNote() const { return m_pPrevTied; }
    CMidiNote* GetNextTiedNote() const { return m_pNextTied; }
    CMidiNote* GetPrevAddedNote() const { return m_pPrevAdded; }
    CMidiNote* GetNextAddedNote() const { return m_pNextAdded; }
    // One link set, both sides kept consistent; the tie setters bring the end events up to date.
    void SetPrevTiedNote(CMidiNote* pNote);
    void SetNextTiedNote(CMidiNote* pNote);
    void SetPrevAddedNote(CMidiNote* pNote);
    void SetNextAddedNote(CMidiNote* pNote);
    // Whether the note holds the chain's end itself, and whether the chain needs one at all.
    void ShouldHaveEnd(bool& bOwnEnd, bool& bNeedsEnd);
    // A piece of a chain being built: the end updates of the chain wait while its last piece
    // holds them, and the builder places the chain's end once it is complete (each new piece
    // would otherwise make an end of its own and hand it on to the next).
    void HoldEnd(bool bHold) { m_bEndHeld = bHold; }

    // The instrument in both counts, without the document's assignment update.
    void SetInstrumentInternal(CMidiInstrument* pInstrument);

    // False for a group already listed; otherwise the group lists the note as well.
    bool InsertToGroup(CMidiNoteGroup* pGroup);
    bool RemoveFromGroup(CMidiNoteGroup* pGroup);
    bool HasNoteGroups() const { return !m_groups.empty(); }
    const std::vector<CMidiNoteGroup*>& GetNoteGroups() const { return m_groups; }
    // Whether the group may act on this note, given the groups attached before it.
    bool ApplyGroup(const CMidiNoteGroup* pGroup) const { return CMidiNoteGroup::ApplyGroup(m_groups, pGroup); }
    void MarkAllGroupsForRecalculation();

    // Moves the score note head to the stem of the voice in its vertical event: to the stem that
    // is there, by turning a stem of one head, or to a new stem; an emptied stem goes.
    void OpChangeVoice(CScoreOperator* pOperator, int nVoice) override;
    void OpChangeNote(CScoreOperator* pOperator, int nPitch, int nVelocity);
    void OpChangePitch(CScoreOperator* pOperator, int nPitch) { OpChangeNote(pOperator, nPitch, m_nVelocity); }
    void OpChangeVelocity(CScoreOperator* pOperator, int nVelocity) { OpChangeNote(pOperator, m_nPitch, nVelocity); }
    // The total duration of the tie chain; the track splits it at measure ends.
    void OpChangeDuration(CScoreOperator* pOperator, int64_t nDuration);
    void OpChangeTimeAndDuration(CScoreOperator* pOperator, int64_t nAbsTime, int64_t nDuration);
    static CMidiNote* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument,
                               int64_t nOffset, int64_t nDuration, int nPitch, int nVelocity);

    // Octave, step 0 to 6 for C to B, and whether a sharp is needed.
    static void GetMusicPitch(int nNote, int& nOctave, int& nStep, bool& bSharp);
    // Steps 7 to 13 name the next octave; clamped to 0..127.
    static int GetMidiPitch(int nOctave, int nStep, int nAlteration);
    // "C-5" for middle C (60), "C#-5" for 61: the letter, a sharp when there is one, and the
    // octave counted from 0 at note 0.
    static CString GetReadableNote(int nNote);
    // The same without the octave.
    static CString GetReadableNoteShort(int nNote);
    CString GetReadableNote() const { return GetReadableNote(m_nPitch); }

private:
    // Each group lets go of the note; the list is emptied first.
    void LeaveAllGroups();
    // Every note of the tie chain, from its first.
    template <class F>
    void ForEachTied(F f);
    // One of the four velocities, with bChain in every note of the tie chain.
    void SetOneVelocity(int32_t CMidiNote::*pMember, int nVelocity, bool bChain)
    {
        if (bChain)
            SetChainVelocity(pMember, nVelocity);
        else
            this->*pMember = ClampVelocity(nVelocity);
    }
    void SetChainVelocity(int32_t CMidiNote::*pMember, int nVelocity);
    // Every note reached backwards and forwards along the chains, the note itself included.
    template <class F>
    void ForEachChained(F f) const;

    int32_t m_nPitch = 0;
    int32_t m_nVelocity = 0;
    int32_t m_nDisplayVelocity = 0;
    int32_t m_nOffVelocity = 0;
    int32_t m_nDisplayOffVelocity = 0;
    CMidiNote* m_pPrevTied = nullptr;
    CMidiNote* m_pNextTied = nullptr;
    CMidiNote* m_pPrevAdded = nullptr;
    CMidiNote* m_pNextAdded = nullptr;
    int32_t m_nVoice = -1;
    bool m_bEndHeld = false;
    std::vector<CMidiNoteGroup*> m_groups;
    CNoteBaseChunk* m_pFirstScoreNote = nullptr;
    CNoteBaseChunk* m_pLastScoreNote = nullptr;
};

} // namespace vq
