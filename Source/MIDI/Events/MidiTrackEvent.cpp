/*
 * Implements what the MIDI events share: their place in a measure, their times, the parameters
 * shown for editing, and the operations that move, delete and insert them. Times are stored as
 * offsets from the start of the system, and absolute times are worked out through the measure when
 * asked for. The event and its measure point at each other, so insertion, removal and destruction
 * must keep both sides in step. Operations go through atoms, or through the score symbol where
 * there is one, and then bring the track's end up to date.
 */
#include "MIDI/Events/MidiTrackEvent.h"

#include "MIDI/Events/MidiEventKinds.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Groups/MidiNoteGroup.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiRect.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Midi/MidiChunk.h"

#include <QtGlobal>

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kVoiceNameID = 25005;
constexpr uint32_t kChannelNameID = 20711;

struct ParamName
{
    int nIndex;
    uint32_t nStringID;
};
// Pairs a parameter index with its string. The channel is missing because its name depends on the
// measure; GetParamName deals with it first.
constexpr ParamName kParamNames[] = {{0, 20708}, {2, 20709}, {3, 20710}, {4, 20718}, {5, 20712},
                                     {6, 20713}, {7, 20714}, {8, 20715}, {9, 20716}};

} // namespace

CMidiTrackEvent::CMidiTrackEvent(uint32_t id) : CMidiObject(id) {}

CMidiTrackEvent::~CMidiTrackEvent()
{
    // The group that made the event must not keep it in its list.
    if (CMidiNoteGroup* pOwner = m_pAutomaticOwner) {
        // Cleared before the call, so the group meets an event that no longer names it as owner.
        m_pAutomaticOwner = nullptr;
        pOwner->RemoveAutomaticEvent(this);
    }
    // The rectangles outlive the event, so they must let go of their pointer to it.
    ClearViewRects();
    // An event deleted while still listed must not stay in its measure's list.
    if (CMidiMeasure* pMeasure = m_pMeasure) {
        m_pMeasure = nullptr;
        pMeasure->RemoveEvent(this, false);
    }
}

bool CMidiTrackEvent::SetTime(int64_t nOffset)
{
    m_nTime = nOffset;
    return true;
}

bool CMidiTrackEvent::SetDisplayTime(int64_t nOffset)
{
    m_nDisplayTime = nOffset;
    return true;
}

bool CMidiTrackEvent::SetTimes(int64_t nOffset, int64_t nDisplayOffset)
{
    // Both calls are virtual, so a class that fixes its times, as the time signature does with 0,
    // keeps that rule here as well.
    SetTime(nOffset);
    SetDisplayTime(nDisplayOffset);
    return true;
}

bool CMidiTrackEvent::InsertSelfToMeasure(CMidiMeasure* pMeasure)
{
    // Being in the measure already is answered with false and does not list the event twice.
    if (pMeasure == m_pMeasure)
        return false;
    // The event must have left the old measure's list by now; this method does not take it out.
    // The back pointer is set before the measure lists the event, so its track and absolute time
    // can already be found during InsertEvent.
    Q_ASSERT(!m_pMeasure || m_pMeasure->FindEvent(this) < 0);
    m_pMeasure = pMeasure;
    if (pMeasure)
        pMeasure->InsertEvent(this);
    return true;
}

bool CMidiTrackEvent::RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete)
{
    if (!pMeasure || pMeasure != m_pMeasure)
        return false;
    // The pointer is cleared first, so the destructor below finds no measure and does not remove
    // the event a second time. With bDelete set, the caller must not touch the event afterwards.
    m_pMeasure = nullptr;
    pMeasure->RemoveEvent(this, false);
    if (bDelete)
        delete this;
    return true;
}

uint32_t CMidiTrackEvent::GetStatus(int) const
{
    return m_nStatus;
}

bool CMidiTrackEvent::IsEventVisible(MidiTimeType nType) const
{
    // Events made automatically by a note group show in play time only; others show in both kinds
    // of time.
    return nType == kMidiPlayTime || !m_pAutomaticOwner;
}

std::unique_ptr<CMidiParam> CMidiTrackEvent::GetParam(int nIndex)
{
    if (nIndex != kParamTime || !m_pMeasure)
        return nullptr;
    return std::make_unique<CMidiTimeParam>(CString(), this, kParamTime);
}

bool CMidiTrackEvent::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    auto* pTime = dynamic_cast<CMidiTimeParam*>(pParam);
    if (!pOperator || !pTime || pTime->GetIndex() != kParamTime || !m_pMeasure)
        return false;
    // Read before the move, since the event's measure may be a different one afterwards. The
    // instruments are repaired only where no score measure stands behind the event.
    const bool bLinked = m_pMeasure->GetCorrespondingScoreMeasure() != nullptr;
    pOperator->BeginOperation(kChangeTimeOperationID);
    OpChangeTime(pOperator, pTime->GetValue());
    if (!bLinked)
        RepairInstrumentsAfterMove(pOperator);
    pOperator->FinishOperation();
    return true;
}

CString CMidiTrackEvent::GetParamName(int nIndex) const
{
    if (nIndex == kParamChannel) {
        const bool bVoice = m_pMeasure && m_pMeasure->GetCorrespondingScoreMeasure();
        return GetMFCString(bVoice ? kVoiceNameID : kChannelNameID);
    }
    for (const ParamName& name : kParamNames) {
        if (name.nIndex == nIndex)
            return GetMFCString(name.nStringID);
    }
    return CString();
}

CString CMidiTrackEvent::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex == kParamStatus)
        return GetEventName(static_cast<int>(m_nStatus));
    if (nIndex != kParamTime)
        return CString();
    // A temporary parameter does the formatting, so the list shows the same text as the editor.
    // The cast is there because the parameter takes a non-const event.
    CMidiTimeParam param(CString(), const_cast<CMidiTrackEvent*>(this), kParamTime);
    param.SetTimeType(nType);
    param.UpdateFromEvent();
    return param.GetString();
}

CMidiTrack* CMidiTrackEvent::GetTrack() const
{
    return m_pMeasure ? m_pMeasure->GetTrack() : nullptr;
}

CMidi* CMidiTrackEvent::GetMidi() const
{
    const CMidiTrack* pTrack = GetTrack();
    const CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    return pPart ? pPart->GetMidi() : nullptr;
}

int64_t CMidiTrackEvent::GetAbsTime() const
{
    const CMidiSystem* pSystem = m_pMeasure ? m_pMeasure->GetSystem() : nullptr;
    // With a system starting at 3840 and an offset of 480 this gives 4320. Outside a measure the
    // bare offset is returned, whereas GetAbsDisplayTime answers 0 there.
    return m_nTime + (pSystem ? pSystem->GetStartTime() : 0);
}

int64_t CMidiTrackEvent::GetAbsDisplayTime() const
{
    if (!m_pMeasure)
        return 0;
    const CMidiSystem* pSystem = m_pMeasure->GetSystem();
    return m_nDisplayTime + (pSystem ? pSystem->GetStartTime() : 0);
}

// Holds at most one rectangle for each view: a second call for the same view replaces the first.
// The list is created on first use, so the other methods must expect it to be null. The rectangles
// are not owned here.
void CMidiTrackEvent::SetViewRect(const void* pView, CMidiRect* pRect)
{
    if (!m_pViewRects)
        m_pViewRects = std::make_unique<std::vector<std::pair<const void*, CMidiRect*>>>();
    for (auto& entry : *m_pViewRects) {
        if (entry.first == pView) {
            entry.second = pRect;
            return;
        }
    }
    m_pViewRects->emplace_back(pView, pRect);
}

// The view alone decides which entry goes; the rectangle passed in is not compared.
void CMidiTrackEvent::RemoveViewRect(const void* pView, CMidiRect*)
{
    if (!m_pViewRects)
        return;
    const auto found = std::find_if(m_pViewRects->begin(), m_pViewRects->end(),
                                    [pView](const auto& entry) { return entry.first == pView; });
    if (found != m_pViewRects->end())
        m_pViewRects->erase(found);
}

CMidiRect* CMidiTrackEvent::GetViewRect(const void* pView) const
{
    if (!m_pViewRects)
        return nullptr;
    for (const auto& entry : *m_pViewRects) {
        if (entry.first == pView)
            return entry.second;
    }
    return nullptr;
}

void CMidiTrackEvent::ClearViewRects()
{
    if (!m_pViewRects)
        return;
    for (auto& entry : *m_pViewRects) {
        if (entry.second)
            entry.second->SetEvent(nullptr);
    }
    m_pViewRects->clear();
}

CString CMidiTrackEvent::GetEventName(int nStatus)
{
    // A negative status, or one without a name string, gives an empty text.
    const uint32_t nNameID = nStatus < 0 ? 0 : MidiStatusNameID(static_cast<uint32_t>(nStatus));
    return nNameID != 0 ? GetMFCString(nNameID) : CString();
}

void CMidiTrackEvent::ReorderScoreVoices(CScoreOperator* pOperator)
{
    if (m_pMeasure)
        m_pMeasure->ReorderScoreVoices(pOperator);
}

void CMidiTrackEvent::RearrangeScorePages()
{
    CMidiTrack* pTrack = GetTrack();
    if (CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr)
        pPart->RearrangeScorePages();
}

void CMidiTrackEvent::OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime)
{
    if (!pOperator || !m_pMeasure || nAbsTime == GetAbsTime())
        return;
    // An event with a score symbol is moved by moving the symbol, to a position relative to the
    // system that holds the new time. If no system is found, nothing changes.
    if (auto* pChunk = dynamic_cast<CMidiChunk*>(GetCorrespondingScoreObject())) {
        CMidiTrack* pTrack = GetTrack();
        CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
        CMidiSystem* pSystem = pPart ? pPart->GetSystemForTime(nAbsTime, false) : nullptr;
        if (!pSystem)
            return;
        const int64_t nPosition = pSystem->GetScoreTimePos(nAbsTime - pSystem->GetStartTime());
        pChunk->SetTimePos(pOperator, pSystem, static_cast<uint32_t>(nPosition));
    } else {
        pOperator->ExecuteAtom(std::make_unique<COpMidiEventTimeChg>(this, nAbsTime, false));
    }
    if (CMidiTrack* pTrack = GetTrack())
        pTrack->OpUpdateEOT(pOperator, false);
}

void CMidiTrackEvent::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !m_pMeasure)
        return;
    // Fetched beforehand, because after the atom the event can no longer be asked for its track.
    CMidiTrack* pTrack = GetTrack();
    // The atom deletes this event.
    pOperator->ExecuteAtom(std::make_unique<COpMidiEventDel>(this));
    if (pTrack)
        pTrack->OpUpdateEOT(pOperator, false);
}

CMidiTrackEvent* CMidiTrackEvent::OpInsertNewEventOf(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset,
                                                     uint32_t nStatus, int nSubType, bool bEndOfTrack)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    if (!bEndOfTrack)
        pMeasure->OpChangeRepeatLastMeasure(pOperator, false);
    // The ID is drawn first because the insertion does not hand back the event; it is found again
    // by this ID at the end.
    const uint32_t nID = pOperator->GetNewID();
    // Without an undo manager the same insertion runs directly and no atom is made.
    if (pOperator->HasUndoManager())
        pOperator->ExecuteAtom(std::make_unique<COpMidiEventIns>(pMeasure, nID, nOffset, nStatus, nSubType));
    else
        COpMidiEventIns::DoIt(pMeasure, nID, nOffset, nStatus, nSubType);
    // An end-of-track event skips this update, just as it skips the change of the measure's repeat
    // above.
    if (!bEndOfTrack) {
        if (CMidiTrack* pTrack = pMeasure->GetTrack())
            pTrack->OpUpdateEOT(pOperator, false);
    }
    // Only pMeasure is searched, so an event that places itself in another measure is not found.
    // Such kinds need their real measure passed in.
    return pMeasure->GetEventByID(nID);
}

} // namespace vq
