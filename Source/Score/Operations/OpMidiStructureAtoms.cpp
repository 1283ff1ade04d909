/*
 * Inserts and removes systems and measures of the MIDI mirror and changes its division, finding
 * the objects by id at each execution. The atoms keep ids, positions and division values but no
 * contents, so an object inserted again by an inverse is a new one under the old id. A measure
 * needs its system and track to be found, so a system must be inserted before its measures.
 * Inverses are built from plain values and then take the MIDI object from the atom they revert.
 */
#include "Score/Operations/OpMidiStructureAtoms.h"

#include "MIDI/Midi.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/MidiTrack.h"

namespace vq {

COpMidiSystemIns::COpMidiSystemIns(CMidiPart* pPart, uint32_t nSystemID, int32_t nPosition)
    : COpMidiSystemIns(pPart ? pPart->GetID() : 0, nSystemID, nPosition)
{}

COpMidiSystemIns::COpMidiSystemIns(uint32_t nPartID, uint32_t nSystemID, int32_t nPosition)
    : m_nSystemID(nSystemID), m_nPosition(nPosition)
{
    m_nIDs[kPartSlot] = nPartID;
    // The new system's id is kept outside the id slots and resolution stops at the part, since the
    // system doesn't exist before Execute.
    SetResolutionDepth(kResolvePart);
}

std::unique_ptr<COperation> COpMidiSystemIns::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiSystemDel>(m_nIDs[kPartSlot], m_nSystemID, m_nPosition);
    // The constructor above receives no MIDI object, and without one Execute would have nothing to
    // search.
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiSystemIns::Execute()
{
    ObjectSet objects;
    // A zero part id, left by a null part in the constructor, is refused before the lookup.
    if (m_nIDs[kPartSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pPart)
        return false;
    objects.pPart->InsertNewSystem(m_nSystemID, m_nPosition, false);
    return true;
}

COpMidiSystemDel::COpMidiSystemDel(CMidiSystem* pSystem) : m_nPosition(-1)
{
    CMidiPart* pPart = pSystem ? pSystem->GetPart() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    // A null system records id 0, which makes Execute return false.
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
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
    // The index is read again because systems may have been inserted or removed since the atom was
    // made. It must be read before the removal, and an inverse built after this run inserts at
    // that place.
    m_nPosition = objects.pPart->FindSystem(objects.pSystem);
    objects.pPart->RemoveSystem(objects.pSystem, false);
    // RemoveSystem only detaches the system here; this atom has to free it.
    delete objects.pSystem;
    return true;
}

COpMidiMeasureIns::COpMidiMeasureIns(CMidiTrack* pTrack, CMidiSystem* pSystem, uint32_t nMeasureID)
{
    // The part is taken from the track, so a null track leaves both slots 0 and Execute fails.
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    m_nIDs[kTrackSlot] = pTrack ? pTrack->GetID() : 0;
    m_nIDs[kMeasureSlot] = nMeasureID;
    // The measure slot already holds the id of a measure still to be made, so resolution must end
    // at the track; the deleting atom goes one level deeper.
    SetResolutionDepth(kResolveTrack);
}

COpMidiMeasureIns::COpMidiMeasureIns(const IDArray& ids)
{
    m_nIDs = ids;
    SetResolutionDepth(kResolveTrack);
}

std::unique_ptr<COperation> COpMidiMeasureIns::CreateInverted()
{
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
    // The measure is placed at the index its system has in the part: for the third system that is
    // index 2. A refused measure still belongs to this method and is freed.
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
    // The ids are collected while the measure is still linked to its track and system; after
    // removal the inverse has only these to go by.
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
    // The same four ids serve both directions, so the measure returns with its old id in the same
    // track and system.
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
    // Old and new trade places: a change from 480 to 960 is reverted by one from 960 to 480.
    auto pInverse = std::make_unique<COpMidiDivisionChg>(m_nNew, m_nOld);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiDivisionChg::Execute()
{
    // The division belongs to the whole CMidi, so no ids are looked up; a missing object or one of
    // another type fails.
    auto* pMidi = dynamic_cast<CMidi*>(GetMidi());
    if (!pMidi)
        return false;
    pMidi->ChangeDivision(m_nNew);
    return true;
}

} // namespace vq
