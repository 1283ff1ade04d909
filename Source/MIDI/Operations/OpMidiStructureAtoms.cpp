/*
 * Inserts and deletes systems, tracks, measures and events, moves events and changes the division,
 * each as an undoable step. An insertion and its deletion create each other as inverse and pass on
 * the ids plus what rebuilding needs: position, index and name, or event time and kind. Insertions
 * resolve ids only down to the container, because their own object does not exist yet; deletions
 * resolve down to the object. System, track and event deletions refresh their record while
 * executing, so the inverse should be created after Execute. Content such as event data needs
 * atoms of its own.
 */
#include "MIDI/Operations/OpMidiStructureAtoms.h"

#include "MIDI/Events/MidiEventKinds.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"

namespace vq {

COpMidiSystemIns::COpMidiSystemIns(CMidiPart* pPart, uint32_t nSystemID, int32_t nPosition)
    : COpMidiSystemIns(pPart ? pPart->GetID() : 0, nSystemID, nPosition)
{}

COpMidiSystemIns::COpMidiSystemIns(uint32_t nPartID, uint32_t nSystemID, int32_t nPosition)
    : m_nSystemID(nSystemID), m_nPosition(nPosition)
{
    // Only the part slot is filled. The id of the system to come stays in m_nSystemID, and
    // CreateInverted hands it to the deletion, which puts it into the system slot.
    m_nIDs[kPartSlot] = nPartID;
    SetResolutionDepth(kResolvePart);
}

std::unique_ptr<COperation> COpMidiSystemIns::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiSystemDel>(m_nIDs[kPartSlot], m_nSystemID, m_nPosition);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiSystemIns::Execute()
{
    ObjectSet objects;
    // A slot of 0 stems from a null part at construction and ends the execution before any lookup.
    if (m_nIDs[kPartSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pPart)
        return false;
    objects.pPart->InsertNewSystem(m_nSystemID, m_nPosition, false);
    return true;
}

COpMidiSystemDel::COpMidiSystemDel(CMidiSystem* pSystem) : m_nPosition(-1)
{
    CMidiPart* pPart = pSystem ? pSystem->GetPart() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    // A provisional position, -1 without a part; Execute looks it up again before the removal.
    m_nPosition = pPart ? pPart->FindSystem(pSystem) : -1;
    SetResolutionDepth(kResolveSystem);
}

COpMidiSystemDel::COpMidiSystemDel(uint32_t nPartID, uint32_t nSystemID, int32_t nPosition) : m_nPosition(nPosition)
{
    m_nIDs[kPartSlot] = nPartID;
    m_nIDs[kSystemSlot] = nSystemID;
    SetResolutionDepth(kResolveSystem);
}

std::unique_ptr<COperation> COpMidiSystemDel::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiSystemIns>(m_nIDs[kPartSlot], m_nIDs[kSystemSlot], m_nPosition);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiSystemDel::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kSystemSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pSystem)
        return false;
    // Has to be read before the removal, as the system has no position afterwards. Atoms executed
    // since construction may have shifted it: recorded at 3, it stands at 2 once a system ahead of
    // it is gone, and the inverse must insert at 2.
    m_nPosition = objects.pPart->FindSystem(objects.pSystem);
    objects.pPart->RemoveSystem(objects.pSystem, false);
    // RemoveSystem, called with false, leaves the detached system to this method, which destroys
    // it here; the pointer must not be used after this.
    delete objects.pSystem;
    return true;
}

COpMidiMeasureIns::COpMidiMeasureIns(CMidiTrack* pTrack, CMidiSystem* pSystem, uint32_t nMeasureID)
{
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    m_nIDs[kTrackSlot] = pTrack ? pTrack->GetID() : 0;
    m_nIDs[kMeasureSlot] = nMeasureID;
    // The measure slot already holds the id the new measure will get, so the lookup has to stop at
    // the track: a search for the measure itself would find nothing.
    SetResolutionDepth(kResolveTrack);
}

COpMidiMeasureIns::COpMidiMeasureIns(const IDArray& ids)
{
    m_nIDs = ids;
    SetResolutionDepth(kResolveTrack);
}

std::unique_ptr<COperation> COpMidiMeasureIns::CreateInverted()
{
    // The four ids are the whole state, so the same array serves both directions; no position is
    // kept, because Execute derives it from the system.
    auto pInverse = std::make_unique<COpMidiMeasureDel>(m_nIDs);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiMeasureIns::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kSystemSlot] == 0 || m_nIDs[kTrackSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects)
        || !objects.pSystem || !objects.pTrack)
        return false;
    auto* pMeasure = new CMidiMeasure(m_nIDs[kMeasureSlot]);
    // A measure's index in its track is the index of its system in the part, so the third system
    // gives index 2. If the track refuses the measure, it still belongs to this method and must be
    // deleted.
    if (!objects.pTrack->InsertMeasure(objects.pPart->FindSystem(objects.pSystem), pMeasure, objects.pSystem)) {
        delete pMeasure;
        return false;
    }
    return true;
}

COpMidiMeasureDel::COpMidiMeasureDel(CMidiMeasure* pMeasure)
{
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    m_nIDs[kTrackSlot] = pTrack ? pTrack->GetID() : 0;
    m_nIDs[kMeasureSlot] = pMeasure ? pMeasure->GetID() : 0;
    SetResolutionDepth(kResolveMeasure);
}

COpMidiMeasureDel::COpMidiMeasureDel(const IDArray& ids)
{
    m_nIDs = ids;
    SetResolutionDepth(kResolveMeasure);
}

std::unique_ptr<COperation> COpMidiMeasureDel::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiMeasureIns>(m_nIDs);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiMeasureDel::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kMeasureSlot] == 0 || m_nIDs[kTrackSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects)
        || !objects.pMeasure || !objects.pTrack)
        return false;
    return objects.pTrack->RemoveMeasure(objects.pMeasure, false, true);
}

COpMidiDivisionChg::COpMidiDivisionChg(CMidi* pMidi, int64_t nDivision)
    : m_nOld(pMidi ? pMidi->GetDivision() : 0), m_nNew(nDivision)
{
    SetResolutionDepth(kResolvePart);
}

COpMidiDivisionChg::COpMidiDivisionChg(int64_t nOld, int64_t nNew) : m_nOld(nOld), m_nNew(nNew)
{
    SetResolutionDepth(kResolvePart);
}

std::unique_ptr<COperation> COpMidiDivisionChg::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiDivisionChg>(m_nNew, m_nOld);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiDivisionChg::Execute()
{
    // The change concerns the whole model, so no ids are recorded or looked up. A model that is
    // absent or not a CMidi casts to null and the atom answers false.
    auto* pMidi = dynamic_cast<CMidi*>(GetMidi());
    if (!pMidi)
        return false;
    pMidi->ChangeDivision(m_nNew);
    return true;
}

COpMidiTrackIns::COpMidiTrackIns(CMidiPart* pPart, uint32_t nTrackID, int32_t nIndex, const CString& strName)
    : COpMidiTrackIns(pPart ? pPart->GetID() : 0, nTrackID, nIndex, strName)
{}

COpMidiTrackIns::COpMidiTrackIns(uint32_t nPartID, uint32_t nTrackID, int32_t nIndex, const CString& strName)
    : m_nTrackID(nTrackID), m_nIndex(nIndex), m_strName(strName)
{
    m_nIDs[kPartSlot] = nPartID;
    SetResolutionDepth(kResolvePart);
}

std::unique_ptr<COperation> COpMidiTrackIns::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiTrackDel>(m_nIDs[kPartSlot], m_nTrackID, m_nIndex, m_strName);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiTrackIns::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kPartSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pPart)
        return false;
    auto* pTrack = new CMidiTrack(m_nTrackID, objects.pPart, false);
    pTrack->SetName(m_strName);
    // The part takes over the track only when the insertion succeeds; a refused track is deleted
    // here.
    if (!objects.pPart->InsertTrack(m_nIndex, pTrack)) {
        delete pTrack;
        return false;
    }
    return true;
}

COpMidiTrackDel::COpMidiTrackDel(CMidiTrack* pTrack) : m_nIndex(-1)
{
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kTrackSlot] = pTrack ? pTrack->GetID() : 0;
    m_nIndex = pPart ? pPart->FindTrack(pTrack) : -1;
    if (pTrack)
        m_strName = pTrack->GetName();
    SetResolutionDepth(kResolveTrack);
}

COpMidiTrackDel::COpMidiTrackDel(uint32_t nPartID, uint32_t nTrackID, int32_t nIndex, const CString& strName)
    : m_nIndex(nIndex), m_strName(strName)
{
    m_nIDs[kPartSlot] = nPartID;
    m_nIDs[kTrackSlot] = nTrackID;
    SetResolutionDepth(kResolveTrack);
}

std::unique_ptr<COperation> COpMidiTrackDel::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiTrackIns>(m_nIDs[kPartSlot], m_nIDs[kTrackSlot], m_nIndex, m_strName);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiTrackDel::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kTrackSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pTrack)
        return false;
    // Index and name must be read while the track still exists. Either may have changed since
    // construction, and the inverse has to rebuild the track as it was just before this removal.
    m_nIndex = objects.pPart->FindTrack(objects.pTrack);
    m_strName = objects.pTrack->GetName();
    objects.pPart->RemoveTrack(objects.pTrack, true);
    return true;
}

COpMidiEventIns::COpMidiEventIns(CMidiMeasure* pMeasure, uint32_t nEventID, int64_t nTime, int32_t nStatus,
                                 int32_t nSubType)
    : m_nTime(nTime), m_nStatus(nStatus), m_nSubType(nSubType)
{
    m_nIDs = IDsOfMeasure(pMeasure);
    // The measure's ids give the path; the event slot is not for finding anything but holds the id
    // the new event will carry, which the inverse later uses to find it.
    m_nIDs[kEventSlot] = nEventID;
    SetResolutionDepth(kResolveMeasure);
}

COpMidiEventIns::COpMidiEventIns(const IDArray& ids, int64_t nTime, int32_t nStatus, int32_t nSubType)
    : m_nTime(nTime), m_nStatus(nStatus), m_nSubType(nSubType)
{
    m_nIDs = ids;
    SetResolutionDepth(kResolveMeasure);
}

std::unique_ptr<COperation> COpMidiEventIns::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiEventDel>(m_nIDs, m_nTime, m_nStatus, m_nSubType);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

CMidiTrackEvent* COpMidiEventIns::CreateMidiEvent(uint32_t nEventID, int32_t nStatus, int32_t nSubType)
{
    return CreateMidiEventOfKind(MidiEventRoad::kEdit, nEventID, static_cast<uint32_t>(nStatus), nSubType);
}

bool COpMidiEventIns::DoIt(CMidiMeasure* pMeasure, uint32_t nEventID, int64_t nTime, int32_t nStatus, int32_t nSubType)
{
    if (!pMeasure)
        return false;
    CMidiTrackEvent* pEvent = CreateMidiEvent(nEventID, nStatus, nSubType);
    // Tested before the measure is touched, so a kind without an event class leaves the measure as
    // it was.
    if (!pEvent)
        return false;
    pEvent->SetTimes(nTime, nTime);
    pMeasure->InsertEvent(pEvent);
    return true;
}

bool COpMidiEventIns::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kMeasureSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pMeasure)
        return false;
    return DoIt(objects.pMeasure, m_nIDs[kEventSlot], m_nTime, m_nStatus, m_nSubType);
}

// The sub-type is asked for only from kSysEx upward; types below it record 0. Status and sub-type
// stay as recorded here, while Execute refreshes the time.
COpMidiEventDel::COpMidiEventDel(CMidiTrackEvent* pEvent)
    : m_nTime(pEvent ? pEvent->GetTime() : 0), m_nStatus(pEvent ? int32_t(pEvent->GetEventType()) : 0),
      m_nSubType(pEvent && pEvent->GetEventType() >= CMidiTrackEvent::kSysEx ? pEvent->GetSubType() : 0)
{
    m_nIDs = IDsOfEvent(pEvent);
    SetResolutionDepth(kResolveEvent);
}

COpMidiEventDel::COpMidiEventDel(const IDArray& ids, int64_t nTime, int32_t nStatus, int32_t nSubType)
    : m_nTime(nTime), m_nStatus(nStatus), m_nSubType(nSubType)
{
    m_nIDs = ids;
    SetResolutionDepth(kResolveEvent);
}

std::unique_ptr<COperation> COpMidiEventDel::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiEventIns>(m_nIDs, m_nTime, m_nStatus, m_nSubType);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiEventDel::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kEventSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pEvent)
        return false;
    // Read before the removal destroys the event, since an earlier atom may have changed its
    // offset after this one was constructed.
    m_nTime = objects.pEvent->GetTime();
    return objects.pEvent->RemoveSelfFromMeasure(objects.pMeasure, true);
}

// An event at the end of a measure and one at the start of the next share one absolute time, so
// undo needs the flag to choose the measure. In a measure that starts at 3840 and lasts 1920, an
// event at offset 1920 has absolute time 5760 and sets m_bOldAtEnd; one at offset 0 of the next
// measure also has 5760 but leaves it false. Offset 0 never counts as an end, even in a measure of
// no length. Without a measure the old time is 0.
COpMidiEventTimeChg::COpMidiEventTimeChg(CMidiTrackEvent* pEvent, int64_t nNewTime, bool bAtEnd)
    : m_nOldTime(pEvent && pEvent->GetMeasure() ? pEvent->GetAbsTime() : 0), m_nNewTime(nNewTime), m_bAtEnd(bAtEnd),
      m_bOldAtEnd(pEvent && pEvent->GetMeasure() && pEvent->GetTime() > 0
                  && pEvent->GetTime() >= pEvent->GetMeasure()->GetMeasureDuration())
{
    m_nIDs = IDsOfEvent(pEvent);
    m_nNewIDs = m_nIDs;
    SetResolutionDepth(kResolveEvent);
}

COpMidiEventTimeChg::COpMidiEventTimeChg(const IDArray& ids, int64_t nOldTime, int64_t nNewTime, bool bAtEnd,
                                         bool bOldAtEnd)
    : m_nOldTime(nOldTime), m_nNewTime(nNewTime), m_bAtEnd(bAtEnd), m_bOldAtEnd(bOldAtEnd)
{
    m_nIDs = ids;
    m_nNewIDs = ids;
    SetResolutionDepth(kResolveEvent);
}

std::unique_ptr<COperation> COpMidiEventTimeChg::CreateInverted()
{
    // Times and end flags change places, and the ids are those after the move. An inverse created
    // before Execute would still look in the old measure.
    auto pInverse = std::make_unique<COpMidiEventTimeChg>(m_nNewIDs, m_nNewTime, m_nOldTime, m_bOldAtEnd, m_bAtEnd);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiEventTimeChg::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kEventSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pEvent || !objects.pTrack)
        return false;
    // A refused move still counts as done when the event already stands at the target time; the
    // recorded ids then remain as they were.
    if (!objects.pTrack->MoveEvent(objects.pEvent, m_nNewTime, m_bAtEnd))
        return objects.pEvent->GetAbsTime() == m_nNewTime;
    m_nNewIDs = IDsOfEvent(objects.pEvent);
    return true;
}

} // namespace vq
