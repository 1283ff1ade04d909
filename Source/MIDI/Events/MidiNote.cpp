/*
 * Implements the MIDI note: its values, its links to other notes and to the score, its file form
 * and its undoable edits. A held note may be several pieces linked by ties; the chain sounds one
 * end event, kept by its last piece, and UpdateEndEvent restores that rule after links change. A
 * second pair of links joins added notes, and selection, highlighting and instrument changes
 * follow both kinds. Edits go through the Op methods, which run atoms for the MIDI side, while
 * velocity and voice of a note with a score partner are changed in the score.
 */
#include "MIDI/Events/MidiNote.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Groups/MidiNoteGroup.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiNoteAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <typeinfo>

namespace vq {

namespace {

constexpr uint32_t kVelocityNameID = 25010;
constexpr uint32_t kVelocityFormatSetting = 1283;
constexpr uint32_t kChangePitchOperationID = 137;
constexpr uint32_t kChangeVelocityOperationID = 44143;
constexpr uint32_t kChangeDurationOperationID = 44153;
constexpr uint32_t kInsertNoteOperationID = 44181;
constexpr uint32_t kDeleteNoteOperationID = 44182;
constexpr int kOffVelocityOfNoteOffRecord = 64;

} // namespace

CMidiNote::CMidiNote(uint32_t id, uint32_t nStatus) : CMidiDurationEvent(id)
{
    SetStatus(nStatus);
    SetEndStatus(kNoteOff);
}

// Takes over values, times and voice under a new ID. Ties, added links, groups, instrument and
// score partner are not copied, so the new note stands alone.
CMidiNote::CMidiNote(uint32_t id, const CMidiNote& other) : CMidiDurationEvent(id)
{
    SetStatus(other.GetEventType());
    SetEndStatus(other.GetEndStatus());
    m_nPitch = other.m_nPitch;
    m_nVelocity = other.m_nVelocity;
    m_nDisplayVelocity = other.m_nDisplayVelocity;
    m_nOffVelocity = other.m_nOffVelocity;
    m_nDisplayOffVelocity = other.m_nDisplayOffVelocity;
    SetTimes(other.GetTime(), other.GetDisplayTime());
    SetDuration(other.GetDuration());
    m_nVoice = other.m_nVoice;
}

// Play and display values start out equal, and the off velocity starts as the on velocity.
CMidiNote::CMidiNote(uint32_t id, int nPitch, int nVelocity, int64_t nTime, int64_t nDuration)
    : CMidiDurationEvent(id), m_nPitch(nPitch), m_nVelocity(nVelocity), m_nDisplayVelocity(nVelocity),
      m_nOffVelocity(nVelocity), m_nDisplayOffVelocity(nVelocity)
{
    SetStatus(kNoteOn);
    SetEndStatus(kNoteOff);
    SetTimes(nTime, nTime);
    SetDurations(nDuration, nDuration);
}

// Everything that points to this note has to let go of it here. The automatic owner is cleared
// before the owner is told, so that during the call the note already counts as unowned.
CMidiNote::~CMidiNote()
{
    LeaveAllGroups();
    if (CMidiNoteGroup* pOwner = GetAutomaticOwner()) {
        SetAutomaticOwner(nullptr);
        pOwner->RemoveAutomaticEvent(this);
    }
    // The neighbours only lose their links: a note goes with its measure or by an edit that
    // brings the chain's end up to date itself.
    if (m_pPrevTied)
        m_pPrevTied->m_pNextTied = nullptr;
    if (m_pNextTied)
        m_pNextTied->m_pPrevTied = nullptr;
    if (m_pPrevAdded)
        m_pPrevAdded->m_pNextAdded = nullptr;
    if (m_pNextAdded)
        m_pNextAdded->m_pPrevAdded = nullptr;
    m_pPrevTied = m_pNextTied = m_pPrevAdded = m_pNextAdded = nullptr;
}

// Starts at the first piece, whichever piece it is called on. The next link is read after f
// returns, so f must not change the ties.
template <class F>
void CMidiNote::ForEachTied(F f)
{
    for (CMidiNote* pNote = GetFirstTiedNote(); pNote; pNote = pNote->m_pNextTied)
        f(pNote);
}

// Walks back to the start over both kinds of links, then forward. With A tied to B and C added to
// B, a call on any of them visits A, B, C. Where a note has both links in one direction the tie is
// followed, and the added note there is not visited.
template <class F>
void CMidiNote::ForEachChained(F f) const
{
    const CMidiNote* pFirst = this;
    while (const CMidiNote* pPrev = pFirst->m_pPrevTied ? pFirst->m_pPrevTied : pFirst->m_pPrevAdded)
        pFirst = pPrev;
    for (const CMidiNote* pNote = pFirst; pNote; pNote = pNote->m_pNextTied ? pNote->m_pNextTied : pNote->m_pNextAdded)
        f(const_cast<CMidiNote*>(pNote));
}

bool CMidiNote::IsHighlighted() const
{
    bool bAny = false;
    // The qualified call asks for the note's own flag. An unqualified one would come back to this
    // override and never end.
    ForEachChained([&bAny](CMidiNote* p) { bAny = bAny || p->CMidiObject::IsHighlighted(); });
    return bAny;
}

bool CMidiNote::IsSelected() const
{
    bool bAny = false;
    ForEachChained([&bAny](CMidiNote* p) { bAny = bAny || p->CMidiObject::IsSelected(); });
    return bAny;
}

// The copy keeps the ID but not the ties, groups or score partner.
CMidiTrackEvent* CMidiNote::Clone() const
{
    auto* pCopy = new CMidiNote(GetID(), kNoteOn);
    pCopy->CopyFrom(*this);
    return pCopy;
}

// Velocities are clamped on the way, unlike in the copying constructor. The target's added links
// are cut, its ties are left as they are, and the instrument is set for this one note without
// going through its chain.
void CMidiNote::CopyFrom(const CMidiNote& other)
{
    m_nPitch = other.m_nPitch;
    m_nVelocity = ClampVelocity(other.m_nVelocity);
    m_nDisplayVelocity = ClampVelocity(other.m_nDisplayVelocity);
    m_nOffVelocity = ClampVelocity(other.m_nOffVelocity);
    m_nDisplayOffVelocity = ClampVelocity(other.m_nDisplayOffVelocity);
    SetTimes(other.GetTime(), other.GetDisplayTime());
    SetDuration(other.GetDuration());
    m_nVoice = other.m_nVoice;
    SetPrevAddedNote(nullptr);
    SetNextAddedNote(nullptr);
    SetInstrumentInternal(other.GetInstrument());
}

// A note without an automatic owner stands for itself. An automatic one is represented by the
// first note of its chain, found over ties and added links.
CMidiTrackEvent* CMidiNote::GetMainEvent()
{
    if (!GetAutomaticOwner())
        return this;
    CMidiNote* pFirst = this;
    while (CMidiNote* pPrev = pFirst->m_pPrevTied ? pFirst->m_pPrevTied : pFirst->m_pPrevAdded)
        pFirst = pPrev;
    return pFirst;
}

bool CMidiNote::InsertSelfToMeasure(CMidiMeasure* pMeasure)
{
    const bool bEntered = CMidiDurationEvent::InsertSelfToMeasure(pMeasure);
    if (bEntered) {
        // The loop runs over a copy of the list, because a group that changes this note's
        // membership while reassociating would otherwise invalidate the iteration.
        const std::vector<CMidiNoteGroup*> groups = m_groups;
        for (CMidiNoteGroup* pGroup : groups)
            pGroup->Reassociate();
    }
    return bEntered;
}

bool CMidiNote::RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete)
{
    if (!pMeasure || pMeasure != GetMeasure())
        return false;
    // Groups are left only when the note is deleted, and before the base class acts, as the note
    // may be gone afterwards. A note merely taken out keeps its groups, and InsertSelfToMeasure
    // reassociates them when it enters again.
    if (bDelete)
        LeaveAllGroups();
    return CMidiDurationEvent::RemoveSelfFromMeasure(pMeasure, bDelete);
}

void CMidiNote::LeaveAllGroups()
{
    // The member list is emptied before any group is called, so a group that calls back into
    // RemoveFromGroup finds nothing to remove and the exchange stops there.
    const std::vector<CMidiNoteGroup*> groups = std::move(m_groups);
    m_groups.clear();
    for (CMidiNoteGroup* pGroup : groups)
        pGroup->RemoveNote(this);
}

bool CMidiNote::InsertToGroup(CMidiNoteGroup* pGroup)
{
    if (!pGroup || std::find(m_groups.begin(), m_groups.end(), pGroup) != m_groups.end())
        return false;
    // The group is entered in the list before it is told. Should it call InsertToGroup in turn,
    // the search above finds it and returns false instead of recursing.
    m_groups.push_back(pGroup);
    pGroup->InsertNote(this);
    return true;
}

bool CMidiNote::RemoveFromGroup(CMidiNoteGroup* pGroup)
{
    const auto found = std::find(m_groups.begin(), m_groups.end(), pGroup);
    if (found == m_groups.end())
        return false;
    // Erased before the group is told, for the same reason as in InsertToGroup: a call back finds
    // no entry and ends.
    m_groups.erase(found);
    pGroup->RemoveNote(this);
    return true;
}

void CMidiNote::MarkAllGroupsForRecalculation()
{
    for (CMidiNoteGroup* pGroup : m_groups)
        pGroup->MarkAllForRecalculation();
}

int CMidiNote::ClampPitch(int nPitch)
{
    return std::clamp(nPitch, 0, 127);
}

// The member pointer picks which of the velocities is set. All pieces of the tie chain get the
// same clamped value; added notes are left out.
void CMidiNote::SetChainVelocity(int32_t CMidiNote::*pMember, int nVelocity)
{
    const int v = ClampVelocity(nVelocity);
    ForEachTied([pMember, v](CMidiNote* p) { p->*pMember = v; });
    this->*pMember = v;
}

// The sum is clamped to the MIDI range: pitch 120 with a transposition of 12 gives 127, not 132.
// Write and WriteEnd both use this pitch, so a note's on and off records match.
int CMidiNote::GetTransposedPitch() const
{
    const CMidiInstrument* pInstrument = GetInstrument();
    return ClampPitch(m_nPitch + (pInstrument ? pInstrument->GetTransposition() : 0));
}

int CMidiNote::GetVoice() const
{
    const CNoteBaseChunk* pNote = GetCorrespondingScoreNote();
    return pNote ? pNote->GetVoice() : m_nVoice;
}

CNoteBaseChunk* CMidiNote::GetCorrespondingScoreNote() const
{
    // A written note's partner, nearly every one asked for, is known by its type at once, where
    // the cast would walk the class graph comparing type names on every conversion and ordering.
    CScoreSyncObject* pPartner = GetCorrespondingScoreObject();
    // The static cast is valid only because the types are exactly equal. Objects of classes
    // derived from CNoteChunk, and null, go to the dynamic cast below.
    if (pPartner && typeid(*pPartner) == typeid(CNoteChunk))
        return static_cast<CNoteChunk*>(pPartner);
    return dynamic_cast<CNoteBaseChunk*>(pPartner);
}

void CMidiNote::SetCorrespondingScoreNote(CNoteBaseChunk* pNote)
{
    SetCorrespondingScoreObject(pNote);
    // The voice is remembered so that GetVoice still has an answer once the partner is gone;
    // unlinking with null keeps the last one.
    if (pNote)
        m_nVoice = pNote->GetVoice();
}

bool CMidiNote::IsGraceNote() const
{
    const CNoteBaseChunk* pNote = GetCorrespondingScoreNote();
    return pNote && pNote->IsGrace();
}

// Sums the chain from its first piece, so pieces of 480, 480 and 240 give 1200 whichever of them
// is asked.
int64_t CMidiNote::GetTotalDuration(MidiTimeType nType) const
{
    const CMidiNote* pNote = this;
    while (pNote->m_pPrevTied)
        pNote = pNote->m_pPrevTied;
    int64_t nTotal = 0;
    for (; pNote; pNote = pNote->m_pNextTied)
        nTotal += pNote->GetDuration(nType);
    return nTotal;
}

CMidiNote* CMidiNote::GetFirstTiedNote()
{
    CMidiNote* pNote = this;
    while (pNote->m_pPrevTied)
        pNote = pNote->m_pPrevTied;
    return pNote;
}

CMidiNote* CMidiNote::GetLastTiedNote()
{
    CMidiNote* pNote = this;
    while (pNote->m_pNextTied)
        pNote = pNote->m_pNextTied;
    return pNote;
}

CMidiDurationEndEvent* CMidiNote::GetTiedEnd()
{
    return GetLastTiedNote()->GetEnd();
}

// Relinks both sides and keeps every chain with its end. With A tied to B and C tied to D, tying A
// to D frees B and C. B starts a chain of its own, C becomes the last piece of its chain, and both
// may need an end event they did not have. A note cannot be tied to itself.
void CMidiNote::SetNextTiedNote(CMidiNote* pNote)
{
    if (pNote == m_pNextTied || pNote == this)
        return;
    CMidiNote* pOld = m_pNextTied;
    CMidiNote* pFormerPartner = pNote ? pNote->m_pPrevTied : nullptr;
    if (pOld)
        pOld->m_pPrevTied = nullptr;
    if (pFormerPartner)
        pFormerPartner->m_pNextTied = nullptr;
    m_pNextTied = pNote;
    if (pNote)
        pNote->m_pPrevTied = this;
    // The ends are updated only after all links are in place, since UpdateEndEvent follows the
    // ties to find the last piece.
    for (CMidiNote* pChanged : {pOld, pFormerPartner, pNote, this}) {
        if (pChanged)
            pChanged->UpdateEndEvent();
    }
}

void CMidiNote::SetPrevTiedNote(CMidiNote* pNote)
{
    if (pNote == m_pPrevTied || pNote == this)
        return;
    // Handled from the other side, so that relinking and end events are dealt with in one place.
    // SetNextTiedNote also releases this note's former predecessor.
    if (pNote) {
        pNote->SetNextTiedNote(this);
        return;
    }
    if (CMidiNote* pOld = m_pPrevTied)
        pOld->SetNextTiedNote(nullptr);
}

// Relinks like SetNextTiedNote, but updates no end event: added notes do not share an end as tied
// pieces do.
void CMidiNote::SetNextAddedNote(CMidiNote* pNote)
{
    if (pNote == m_pNextAdded || pNote == this)
        return;
    if (m_pNextAdded)
        m_pNextAdded->m_pPrevAdded = nullptr;
    if (pNote && pNote->m_pPrevAdded)
        pNote->m_pPrevAdded->m_pNextAdded = nullptr;
    m_pNextAdded = pNote;
    if (pNote)
        pNote->m_pPrevAdded = this;
}

void CMidiNote::SetPrevAddedNote(CMidiNote* pNote)
{
    if (pNote == m_pPrevAdded || pNote == this)
        return;
    if (pNote) {
        pNote->SetNextAddedNote(this);
        return;
    }
    if (m_pPrevAdded) {
        m_pPrevAdded->m_pNextAdded = nullptr;
        m_pPrevAdded = nullptr;
    }
}

// bNeedsEnd tells whether the chain sounds an end at all, bOwnEnd whether this note is the one to
// hold it. A middle piece of a sounding chain gives true and false respectively. Outside a
// measure, or in a score chain of no length, both are false.
void CMidiNote::ShouldHaveEnd(bool& bOwnEnd, bool& bNeedsEnd)
{
    bOwnEnd = false;
    bNeedsEnd = false;
    if (!GetMeasure())
        return;
    if (GetCorrespondingScoreNote() && GetTotalDuration(kMidiPlayTime) <= 0)
        return;
    bOwnEnd = m_pNextTied == nullptr;
    bNeedsEnd = true;
}

// Brings the chain back to one end event on its last piece, or to none when it sounds no end.
// Depending on what it finds, it removes this note's end, hands it on to the last piece, or
// creates a missing one.
void CMidiNote::UpdateEndEvent()
{
    if (!GetMeasure()) {
        RemoveEnd();
        return;
    }
    CMidiNote* pLast = GetLastTiedNote();
    if (m_bEndHeld || pLast->m_bEndHeld) {
        // The builder of the chain places its end: a note inside the chain holds none.
        if (m_pNextTied)
            RemoveEnd();
        return;
    }
    // A negative length at the chain's end, or a score chain of no length, sounds no end. The
    // chain is summed last and only for a score's note: a piece is added to a long chain measure
    // by measure, and summing it each time would make a read quadratic in the note's length.
    if (pLast->GetDuration() < 0 || (GetCorrespondingScoreNote() != nullptr && GetTotalDuration(kMidiPlayTime) <= 0)) {
        RemoveEnd();
        if (pLast->GetDuration() < 0)
            pLast->RemoveEnd();
        return;
    }
    // This piece holds an end but is no longer the last. If the last piece has one already, this
    // one is surplus; otherwise it is moved there instead of being made anew.
    if (GetEnd() && m_pNextTied) {
        if (pLast->GetEnd()) {
            RemoveEnd();
            return;
        }
        CMidiDurationEndEvent* pEnd = GetEnd();
        // Forgotten, not removed, since the event itself lives on at the last piece.
        ForgetEnd();
        // An end still filed in a measure other than the last piece's is taken out of it
        // undeleted, before the last piece takes it over.
        if (CMidiMeasure* pEndMeasure = pEnd->GetMeasure(); pEndMeasure && pEndMeasure != pLast->GetMeasure())
            pEnd->RemoveSelfFromMeasure(pEndMeasure, false);
        pLast->SetEnd(pEnd);
        return;
    }
    if (!pLast->GetEnd()) {
        if (CMidiDurationEndEvent* pEnd = CreateEnd())
            pLast->SetEnd(pEnd);
    } else if (pLast == this && !GetEnd()->GetMeasure()) {
        // An end attached while the note was out of every measure enters with it.
        SetEnd(GetEnd());
    }
}

void CMidiNote::SetInstrumentInternal(CMidiInstrument* pInstrument)
{
    SetInstrumentDirect(pInstrument);
}

void CMidiNote::SetInstrument(CMidiInstrument* pInstrument)
{
    // The whole chain changes together, as its pieces are heard as one note. The assignment is
    // then updated once for all of them, and not at all for a note outside any CMidi.
    ForEachChained([pInstrument](CMidiNote* p) { p->SetInstrumentInternal(pInstrument); });
    if (CMidi* pMidi = GetMidi())
        pMidi->UpdateInstrumentAssignment();
}

// For message 0 and below a note-on status turns into note-off with its channel bits kept: 0x93
// becomes 0x83. Other statuses pass unchanged.
uint32_t CMidiNote::GetStatus(int nMessage) const
{
    uint32_t nStatus = CMidiDurationEvent::GetStatus(nMessage);
    if (nMessage <= 0 && (nStatus & 0xF0u) == kNoteOn)
        nStatus = (nStatus & ~0xF0u) | kNoteOff;
    return nStatus;
}

// Packs status, pitch and velocity from the lowest byte up: status 0x90, pitch 60 and velocity 100
// give 0x643C90. A negative message number takes the off velocity. The pitch goes in without the
// instrument's transposition, unlike in Write.
uint32_t CMidiNote::GetShortMessage(int nMessage) const
{
    const int nVelocity = nMessage < 0 ? m_nOffVelocity : m_nVelocity;
    return GetStatus(nMessage) | ((static_cast<uint32_t>(m_nPitch) & 0x7F) << 8)
           | ((static_cast<uint32_t>(nVelocity) & 0x7F) << 16);
}

bool CMidiNote::Write(CMidiFileHelper& file, MidiTimeType nType) const
{
    return WriteStatusAndBytes(file, {uint8_t(GetTransposedPitch()), uint8_t(GetVelocity(nType))});
}

bool CMidiNote::WriteEnd(CMidiFileHelper& file, MidiTimeType nType) const
{
    const int nOff = nType == kMidiDisplayTime ? m_nDisplayOffVelocity : m_nOffVelocity;
    // Room for all three bytes is asked for first, so a lack of space is reported before any byte
    // of the record is written.
    if (!file.SpaceAfterPointer(3))
        return false;
    const uint8_t bytes[3] = {uint8_t(GetStatus(-1)), uint8_t(GetTransposedPitch()), uint8_t(nOff)};
    return file.WriteBytes(3, bytes);
}

bool CMidiNote::Read(CMidiFileHelper& file)
{
    uint8_t bytes[2] = {0, 0};
    if (!file.ReadBytes(2, bytes))
        return false;
    m_nPitch = std::min<int>(bytes[0], 127);
    const int v = std::min<int>(bytes[1], 127);
    m_nVelocity = m_nDisplayVelocity = v;
    // By the MIDI convention a note-on with velocity 0 is a note-off. The bytes 3C 00 thus give
    // pitch 60, status kNoteOff and velocity 64, and a caller has to look at the status after
    // reading.
    if (v == 0) {
        SetStatus(kNoteOff);
        m_nVelocity = m_nDisplayVelocity = NoteOffRecordVelocity(0);
    }
    return true;
}

// A velocity byte of 0 stands for the neutral value 64; bytes above 127 are cut to 127.
int CMidiNote::NoteOffRecordVelocity(uint8_t nVelocityByte)
{
    return nVelocityByte == 0 ? kOffVelocityOfNoteOffRecord : std::min<int>(nVelocityByte, 127);
}

bool CMidiNote::IsEventVisible(MidiTimeType nType) const
{
    const CMidiMeasure* pMeasure = GetMeasure();
    // A note of no length lying exactly on the end of its measure is hidden for both time types.
    // Otherwise play time shows everything, and display time leaves out automatic and grace notes.
    if (GetDuration() == 0 && pMeasure && GetTime() == pMeasure->GetMeasureDuration())
        return false;
    if (nType == kMidiPlayTime)
        return true;
    return !GetAutomaticOwner() && !IsGraceNote();
}

std::unique_ptr<CMidiParam> CMidiNote::GetParam(int nIndex)
{
    switch (nIndex) {
    case kParamDuration:
        return std::make_unique<CMidiDurationParam>(GetParamName(nIndex), this, nIndex);
    case kParamPitch:
        return std::make_unique<CMidiPitchParam>(GetParamName(nIndex), m_nPitch, this, nIndex);
    case kParamP1:
        return std::make_unique<CMidiNumericBoundParam>(kVelocityNameID, m_nDisplayVelocity, 0, 127, this, nIndex, 10,
                                                        kVelocityFormatSetting);
    default:
        // Indices above kParamP1 have no parameter on a note; the lower ones not handled here
        // belong to the base class.
        return nIndex > kParamP1 ? nullptr : CMidiDurationEvent::GetParam(nIndex);
    }
}

bool CMidiNote::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pParam)
        return false;
    const int nIndex = pParam->GetIndex();
    if (nIndex != kParamDuration && nIndex != kParamPitch && nIndex != kParamP1)
        return CMidiDurationEvent::SetParam(pOperator, pParam);
    int64_t nValue = 0;
    // Checked before any operation is opened, so a value that cannot be read as a number leaves no
    // empty undo step.
    if (!pOperator || !GetNumericValue(pParam, nValue))
        return false;
    if (nIndex == kParamDuration) {
        // A note outside a measure has no track to lengthen it in, so the value is accepted
        // without effect.
        if (!GetMeasure())
            return true;
        pOperator->BeginOperation(kChangeDurationOperationID);
        OpChangeDuration(pOperator, nValue);
        // Instruments are repaired only for notes without a score partner, and inside the same
        // operation as the new duration.
        if (!GetCorrespondingScoreNote())
            RepairInstrumentsAfterMove(pOperator);
        pOperator->FinishOperation();
        return true;
    }
    pOperator->BeginOperation(nIndex == kParamPitch ? kChangePitchOperationID : kChangeVelocityOperationID);
    // OpChangeNote takes pitch and velocity together, so the one not being edited is passed with
    // its present value.
    if (nIndex == kParamPitch)
        OpChangeNote(pOperator, static_cast<int>(nValue), m_nVelocity);
    else
        OpChangeNote(pOperator, m_nPitch, static_cast<int>(nValue));
    pOperator->FinishOperation();
    return true;
}

CString CMidiNote::GetParamName(int nIndex) const
{
    return nIndex == kParamP1 ? GetMFCString(kVelocityNameID) : CMidiDurationEvent::GetParamName(nIndex);
}

CString CMidiNote::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex == kParamPitch)
        return GetReadableNote();
    if (nIndex == kParamDuration) {
        // The whole tie chain, as the column's parameter edits it.
        CMidiDurationParam param(CString(), const_cast<CMidiNote*>(this), nIndex);
        param.SetTimeType(nType);
        param.UpdateFromEvent();
        return param.GetString();
    }
    if (nIndex == kParamP1) {
        // The text is made by the same parameter class that GetParam returns for editing, so both
        // follow one format. No event is attached, as nothing is edited here.
        const CMidiNumericBoundParam param(kVelocityNameID, GetVelocity(nType), 0, 127, nullptr, nIndex, 10,
                                           kVelocityFormatSetting);
        return param.GetString();
    }
    return CMidiDurationEvent::GetParamString(nIndex, nType);
}

namespace {

int CountStemNotes(const CDurationChunk& stem)
{
    int nCount = 0;
    for (CNoteBaseChunk* pNote = stem.GetNextNote(nullptr); pNote; pNote = stem.GetNextNote(pNote))
        ++nCount;
    return nCount;
}

// The head moves to the stem; the stem it leaves goes once it holds no head.
void MoveHeadToStem(CScoreOperator* pOperator, CNoteChunk* pHead, CDurationChunk* pOld, CDurationChunk* pTarget)
{
    pHead->ChangeStem(pOperator, pTarget);
    if (pOld->GetNextNote(nullptr) == nullptr)
        pOld->Remove(pOperator, nullptr);
}

} // namespace

// Moves this head alone to another voice of the same vertical event. If the voice has a stem, the
// head joins it. If not, a head alone on its stem takes the stem along, and one from a chord gets
// a new stem of the same duration. Moving E out of C-E-G into an empty voice thus leaves C and G
// on the old stem. Without a score head, or with the voice unchanged, nothing happens.
void CMidiNote::OpChangeVoice(CScoreOperator* pOperator, int nVoice)
{
    auto* pHead = dynamic_cast<CNoteChunk*>(GetCorrespondingScoreNote());
    CDurationChunk* pStem = pHead ? pHead->GetParent() : nullptr;
    CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    if (!pOperator || !pVE || pHead->GetVoice() == nVoice)
        return;
    // Only voices from 0 to kVoices - 1 have a slot to look up; for others no existing stem is
    // searched.
    const bool bSlot = nVoice >= 0 && nVoice < CVerticalEventChunk::kVoices;
    if (auto* pTarget = bSlot ? dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(nVoice)) : nullptr) {
        MoveHeadToStem(pOperator, pHead, pStem, pTarget);
    } else if (CountStemNotes(*pStem) <= 1) {
        pStem->ChangeVoice(pOperator, nVoice);
        pStem->SetPermanentVoice(nVoice);
    } else if (CStemChunk* pNew = CStemChunk::Create(pOperator, pVE, nVoice, pStem->GetDuration())) {
        MoveHeadToStem(pOperator, pHead, pStem, pNew);
    }
    ReorderScoreVoices(pOperator);
}

// With a score partner only the velocity is passed on; a new pitch is refused with a warning,
// because the score owns it. Otherwise one atom sets both values. Unchanged values record nothing.
void CMidiNote::OpChangeNote(CScoreOperator* pOperator, int nPitch, int nVelocity)
{
    if (!pOperator || (nPitch == m_nPitch && nVelocity == m_nVelocity))
        return;
    if (CNoteBaseChunk* pScoreNote = GetCorrespondingScoreNote()) {
        if (nVelocity != m_nVelocity)
            pScoreNote->SetVelocity(pOperator, nVelocity);
        if (nPitch != m_nPitch)
            qCWarning(lcScore, "CMidiNote::OpChangeNote: the pitch of a score note is changed in the score");
        return;
    }
    pOperator->ExecuteAtom(std::make_unique<COpMidiNoteChg>(this, nPitch, nVelocity));
}

// The duration is that of the whole tie chain, and an equal one records nothing.
void CMidiNote::OpChangeDuration(CScoreOperator* pOperator, int64_t nDuration)
{
    CMidiTrack* pTrack = GetTrack();
    if (!pOperator || !pTrack || nDuration == GetTotalDuration(kMidiPlayTime))
        return;
    // The measures up to the new end must exist before the duration atom runs. A note at 1800
    // given a duration of 480 needs the track to reach 2280.
    pTrack->OpCreateMeasureForTime(pOperator, GetAbsTime() + nDuration, true);
    pOperator->ExecuteAtom(std::make_unique<COpMidiEventDurationChg>(this, nDuration));
}

void CMidiNote::OpChangeTimeAndDuration(CScoreOperator* pOperator, int64_t nAbsTime, int64_t nDuration)
{
    CMidiTrack* pTrack = GetTrack();
    if (!pOperator || !pTrack || (nAbsTime == GetAbsTime() && nDuration == GetTotalDuration(kMidiPlayTime)))
        return;
    pTrack->OpCreateMeasureForTime(pOperator, nAbsTime + nDuration, true);
    // Time and duration go into one atom, so the note never stands at its new place with its old
    // length between two steps.
    pOperator->ExecuteAtom(std::make_unique<COpMidiEventTimeDurationChg>(this, nAbsTime, nDuration));
}

CMidiNote* CMidiNote::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument,
                               int64_t nOffset, int64_t nDuration, int nPitch, int nVelocity)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    // The note goes in first and is then given instrument, duration, pitch and velocity by the
    // same edits a user's change would run, all in one operation. When the insertion fails the
    // operation is still finished and null is returned.
    pOperator->BeginOperation(kInsertNoteOperationID);
    auto* pNote = OpInsertNewEvent<CMidiNote>(pOperator, pMeasure, nOffset, kNoteOn, 0);
    if (pNote) {
        pNote->OpChangeInstrument(pOperator, pInstrument);
        pNote->OpChangeDuration(pOperator, nDuration);
        pNote->OpChangeNote(pOperator, nPitch, nVelocity);
    }
    pOperator->FinishOperation();
    return pNote;
}

CMidiTrackEvent* CMidiNote::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    // Copies the length of this piece only, not of the whole tie chain.
    return OpInsertCopy(pOperator, pMeasure, nOffset, GetDuration());
}

CMidiNote* CMidiNote::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                   int64_t nDuration)
{
    CMidiNote* pCopy = OpInsert(pOperator, pMeasure, GetInstrument(), nOffset, nDuration, m_nPitch, m_nVelocity);
    // OpInsert has no voice argument, so the voice is set on the finished copy directly, without
    // an atom.
    if (pCopy)
        pCopy->SetVoice(m_nVoice);
    return pCopy;
}

void CMidiNote::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    pOperator->BeginOperation(kDeleteNoteOperationID);
    // With an undo manager the values are first brought to zero by recorded edits. Undoing runs
    // backwards: the note returns first, and then its velocities, pitch and duration are restored.
    // Without an undo manager there is nothing to restore, and the note is simply deleted.
    if (pOperator->HasUndoManager()) {
        OpChangeDuration(pOperator, 0);
        OpChangeNote(pOperator, 0, 0);
        if (m_nOffVelocity != 0 || m_nDisplayOffVelocity != 0)
            pOperator->ExecuteAtom(std::make_unique<COpMidiNoteOffChg>(this, 0, 0));
    }
    CMidiDurationEvent::OpRemove(pOperator);
    pOperator->FinishOperation();
}

void CMidiNote::GetMusicPitch(int nNote, int& nOctave, int& nStep, bool& bSharp)
{
    // Octaves are counted from note 0, so 60 lies in octave 5. After the shift below, even numbers
    // are white keys, odd ones black keys, and half the number is the letter from C. For 66 the
    // semitone 6 becomes 7: a sharp on step 3, F#. Black keys are named as sharps throughout, not
    // as flats.
    nOctave = nNote / 12;
    int nSemitone = nNote % 12;
    // Numbers outside 0-127 do not occur; a negative one must still not index before the letters.
    if (nSemitone < 0)
        nSemitone += 12;
    // From E on the sharps shift by one: E and F are neighbours without a black key.
    if (nSemitone >= 5)
        ++nSemitone;
    bSharp = nSemitone % 2 != 0;
    nStep = nSemitone / 2;
}

// The reverse of GetMusicPitch: octave 5, step 3 and alteration 1 give 1 + 6 - 1 + 60 = 66. The 1
// taken off from step 3 on allows for the half tone between E and F. Step 7 is C of the next
// octave, so octave 5 gives 72. The result is clamped to 0-127.
int CMidiNote::GetMidiPitch(int nOctave, int nStep, int nAlteration)
{
    const int r = ((nStep % 7) + 7) % 7;
    const int nNumber = nAlteration + 2 * r - (r >= 3 ? 1 : 0) + 12 * (nOctave + (nStep >= 7 ? 1 : 0));
    return ClampPitch(nNumber);
}

// Gives letter, sharp and octave: 60 reads "C-5" and 61 "C#-5". The hyphen is a separator, not a
// minus sign.
CString CMidiNote::GetReadableNote(int nNote)
{
    static constexpr char kLetters[] = "CDEFGAB";
    int nOctave = 0;
    int nStep = 0;
    bool bSharp = false;
    GetMusicPitch(nNote, nOctave, nStep, bSharp);
    CString strNote;
    strNote.Format("%c%s-%d", kLetters[nStep], bSharp ? "#" : "", nOctave);
    return strNote;
}

// The same name without the octave, so 61 and 73 both read "C#".
CString CMidiNote::GetReadableNoteShort(int nNote)
{
    static constexpr char kShortLetters[] = "CDEFGAB";
    int nOctave = 0;
    int nStep = 0;
    bool bSharp = false;
    GetMusicPitch(nNote, nOctave, nStep, bSharp);
    CString strNote;
    strNote.Format("%c%s", kShortLetters[nStep], bSharp ? "#" : "");
    return strNote;
}

} // namespace vq
