/*
 * Keeps a track's measures in two structures at once: the linked chain, which owns them, and the
 * slot at this track's index in each system. Appending, inserting and removing update both, and
 * stop playback before changing anything. Lookups by position or ID walk the chain, lookups by
 * time go through the part and its systems. Style changes mark every measure before one
 * recalculation pass of the part.
 */
#include "MIDI/MidiTrack.h"

#include "MIDI/Midi.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "Score/Model/Staff.h"

#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kNumberNameID = 24759;
constexpr uint32_t kNumberID = 24758;
constexpr uint32_t kPartTrackNameID = 24757;
constexpr uint32_t kPartTrackID = 24756;

} // namespace

CMidiTrack::CMidiTrack(uint32_t id, CMidiPart* pPart, bool bTempoTrack)
    : CMidiRangeSelectionObject(id), m_pPart(pPart), m_bTempoTrack(bTempoTrack)
{}

CMidiTrack::~CMidiTrack()
{
    // The link is part of the measure itself, so each item leaves the chain before its measure is
    // deleted.
    while (ILinkedItem* pItem = m_measures.GetFirst()) {
        m_measures.Remove(pItem);
        delete CMidiMeasure::FromItem(pItem);
    }
}

CMidi* CMidiTrack::GetMidi() const
{
    return m_pPart ? m_pPart->GetMidi() : nullptr;
}

int CMidiTrack::GetAbsTrackNo() const
{
    return m_pPart ? m_nIndex + m_pPart->GetFirstTrackNumber() : m_nIndex;
}

bool CMidiTrack::IsAutoDrums() const
{
    return m_pPart && m_pPart->GetAutoDrumTrack() == this;
}

CMidiMeasure* CMidiTrack::GetFirstMeasure() const
{
    ILinkedItem* pItem = m_measures.GetFirst();
    return pItem ? CMidiMeasure::FromItem(pItem) : nullptr;
}

CMidiMeasure* CMidiTrack::GetLastMeasure() const
{
    ILinkedItem* pItem = m_measures.GetLast();
    return pItem ? CMidiMeasure::FromItem(pItem) : nullptr;
}

CMidiMeasure* CMidiTrack::GetNextMeasure(const CMidiMeasure* pMeasure) const
{
    return pMeasure ? pMeasure->GetNextMeasure() : nullptr;
}

CMidiMeasure* CMidiTrack::GetPrevMeasure(const CMidiMeasure* pMeasure) const
{
    return pMeasure ? pMeasure->GetPrevMeasure() : nullptr;
}

int CMidiTrack::FindMeasure(const CMidiMeasure* pMeasure) const
{
    int nIndex = 0;
    for (const CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure(), ++nIndex) {
        // p is not null here, so a null measure, like one of another track, ends in -1;
        // FindMeasureByID relies on this for an unknown ID.
        if (p == pMeasure)
            return nIndex;
    }
    return -1;
}

CMidiMeasure* CMidiTrack::GetMeasureAtPos(int i) const
{
    CMidiMeasure* pMeasure = GetFirstMeasure();
    while (pMeasure && i-- > 0)
        pMeasure = pMeasure->GetNextMeasure();
    return pMeasure;
}

CMidiMeasure* CMidiTrack::GetMeasureByID(uint32_t id) const
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure()) {
        if (p->GetID() == id)
            return p;
    }
    return nullptr;
}

int CMidiTrack::FindMeasureByID(uint32_t id) const
{
    return FindMeasure(GetMeasureByID(id));
}

CMidiMeasure* CMidiTrack::GetMeasureForTime(int64_t nTime, bool bAtEnd) const
{
    const CMidiSystem* pSystem = m_pPart ? m_pPart->GetSystemForTime(nTime, bAtEnd) : nullptr;
    return pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
}

CMidiMeasure* CMidiTrack::GetOrCreateMeasureForTime(int64_t nTime, bool bAtEnd)
{
    const CMidiSystem* pSystem = m_pPart ? m_pPart->GetOrCreateSystemForTime(nTime, bAtEnd) : nullptr;
    return pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
}

void CMidiTrack::PlaceMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem)
{
    pMeasure->SetSystem(pSystem);
    // With the initial index of -1 the measure still learns its system, but no slot points back to
    // it.
    if (pSystem && m_nIndex >= 0 && m_nIndex < pSystem->GetNumMeasures())
        pSystem->SetMeasure(unsigned(m_nIndex), pMeasure);
}

bool CMidiTrack::AppendMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem)
{
    StopPlaybackOnMidiChange();
    if (!pSystem && m_pPart) {
        // The count is read before the measure joins the chain, so it is the new measure's place:
        // with 3 measures and 4 systems it takes system 3, with 3 systems a new one is appended.
        pSystem = m_pPart->GetNumSystems() > GetNumMeasures() ? m_pPart->GetSystem(unsigned(GetNumMeasures()))
                                                              : m_pPart->AppendNewSystem(false);
    }
    PlaceMeasure(pMeasure, pSystem);
    m_measures.Append(pMeasure->AsItem());
    return true;
}

bool CMidiTrack::InsertMeasure(int nIndex, CMidiMeasure* pMeasure, CMidiSystem* pSystem)
{
    StopPlaybackOnMidiChange();
    // An index equal to the count is allowed and means the end. On false the measure was not taken
    // over and stays with the caller.
    if (nIndex < 0 || nIndex > GetNumMeasures())
        return false;
    if (!pSystem && m_pPart)
        pSystem = m_pPart->GetSystem(unsigned(nIndex));
    PlaceMeasure(pMeasure, pSystem);
    CMidiMeasure* pBefore = nIndex < GetNumMeasures() ? GetMeasureAtPos(nIndex) : nullptr;
    m_measures.InsertBefore(pMeasure->AsItem(), pBefore ? pBefore->AsItem() : nullptr);
    return true;
}

bool CMidiTrack::RemoveMeasure(CMidiMeasure* pMeasure, bool bShiftFollowing, bool bDeleteIt)
{
    StopPlaybackOnMidiChange();
    if (!pMeasure || pMeasure->GetTrack() != this)
        return false;
    m_measures.Remove(pMeasure->AsItem());
    // The recalculator holds plain pointers, so the measure must leave its lists before it can be
    // deleted.
    if (m_pPart)
        m_pPart->GetRecalculator().RemoveDirtyMeasure(pMeasure);
    const int c = m_nIndex;
    CMidiSystem* pSystem = pMeasure->GetSystem();
    const auto validSlot = [c](const CMidiSystem* p) { return p && c >= 0 && c < p->GetNumMeasures(); };
    if (bShiftFollowing) {
        // With A, B, C, D in systems 0 to 3, removing B puts C in system 1 and D in system 2 and
        // empties the slot in system 3. The chain needs no further change, as it has already
        // closed up.
        for (CMidiSystem* pNext = pSystem ? pSystem->GetNextSystem() : nullptr; validSlot(pSystem) && validSlot(pNext);
             pNext = pNext->GetNextSystem()) {
            CMidiMeasure* pMoved = pNext->GetMeasure(unsigned(c));
            pSystem->SetMeasure(unsigned(c), pMoved);
            if (pMoved)
                pMoved->SetSystem(pSystem);
            pNext->SetMeasure(unsigned(c), nullptr);
            pSystem = pNext;
        }
    }
    // Clears the measure's own slot when nothing was shifted into it: without shifting, or when no
    // system follows. After a shift pSystem is the last system reached, whose slot is already
    // empty.
    if (validSlot(pSystem) && pSystem->GetMeasure(unsigned(c)) == pMeasure)
        pSystem->SetMeasure(unsigned(c), nullptr);
    pMeasure->SetSystem(nullptr);
    // A measure that is not deleted is left without chain or system, and the caller has to take
    // care of it.
    if (bDeleteIt)
        delete pMeasure;
    return true;
}

CStaff* CMidiTrack::GetCorrespondingStaff() const
{
    return dynamic_cast<CStaff*>(GetCorrespondingScoreObject());
}

void CMidiTrack::SetCorrespondingStaff(CStaff* pStaff)
{
    SetCorrespondingScoreObject(pStaff);
}

CString CMidiTrack::GetName() const
{
    const CStaff* pStaff = GetCorrespondingStaff();
    return pStaff ? pStaff->GetName() : m_strName;
}

void CMidiTrack::SetName(const CString& strName)
{
    m_strName = strName;
    CStaff* pStaff = GetCorrespondingStaff();
    // The staff is written to only when its name differs. The own name is set in either case and
    // shows when no staff is linked.
    if (pStaff && std::strcmp(pStaff->GetName().GetString(), strName.GetString()) != 0)
        pStaff->SetNameDirect(strName);
}

CString CMidiTrack::GetDisplayName(bool bShort) const
{
    const unsigned int n = static_cast<unsigned int>(m_nIndex < 0 ? 0 : m_nIndex);
    const CString strName = GetName();
    const CMidi* pMidi = GetMidi();
    CString strText;
    // The part number appears only in the long form with several parts. A named track with index 3
    // in the first part then gives the values 1, 3 and the name.
    if (bShort || !pMidi || pMidi->GetNumParts() <= 1) {
        if (strName.IsEmpty())
            strText.Format(kNumberID, n);
        else
            strText.Format(kNumberNameID, n, strName.GetString());
        return strText;
    }
    // GetMidi finds a model only through m_pPart, so the part is not null once a model was found.
    const unsigned int p = static_cast<unsigned int>(m_pPart->GetIndex() + 1);
    if (strName.IsEmpty())
        strText.Format(kPartTrackID, p, n);
    else
        strText.Format(kPartTrackNameID, p, n, strName.GetString());
    return strText;
}

void CMidiTrack::StopPlaybackOnMidiChange()
{
    if (m_pPart)
        m_pPart->StopPlaybackOnMidiChange();
}

void CMidiTrack::HighlightAll(bool bSelf)
{
    if (bSelf)
        Highlight();
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->HighlightAll(bSelf);
}

void CMidiTrack::UnhighlightAll(bool bSelf)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->UnhighlightAll(bSelf);
    if (bSelf)
        Unhighlight();
}

void CMidiTrack::SelectRange(long nStart, long nEnd, unsigned int nMask)
{
    // A start at or past the end of the part, or a track without a part, falls back to -1, -1.
    if (!m_pPart || m_pPart->GetTotalTicks() <= nStart) {
        nStart = -1;
        nEnd = -1;
    }
    SetRange(nStart, nEnd);
    Select();
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure()) {
        const CMidiSystem* pSystem = p->GetSystem();
        if (!pSystem)
            continue;
        const int64_t s = pSystem->GetStartTime();
        const int64_t e = pSystem->GetEndTime();
        // For a range of 500 to 900 over measures of 480 ticks, the first is skipped (500 >= 480),
        // the second gets 20 to 420 and the third, starting at 960, ends the loop. Ending early
        // relies on the chain being in time order.
        if (nStart >= 0 && nStart >= e)
            continue;
        if (nEnd >= 0 && s >= nEnd)
            break;
        p->SelectRange(long(nStart - s), long(nEnd - s), nMask);
    }
}

void CMidiTrack::SelectAll(bool bSelf)
{
    SetRange(-1, -1);
    if (bSelf)
        Select();
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->SelectAll(bSelf);
}

void CMidiTrack::UnselectAll(bool bSelf)
{
    SetRange(-1, -1);
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->UnselectAll(bSelf);
    if (bSelf)
        Unselect();
}

void CMidiTrack::ToCopyAll(bool bValue, bool bSelf)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->ToCopyAll(bValue, bSelf);
    if (bSelf)
        ToCopy(bValue);
}

void CMidiTrack::SelectedToCopyAll(bool bSelf)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->SelectedToCopyAll(bSelf);
    if (bSelf)
        SelectedToCopy();
}

bool CMidiTrack::TakesStyles() const
{
    return !m_bTempoTrack && !IsAutoDrums();
}

void CMidiTrack::AddStyle(CMidiStyle* pStyle)
{
    // The style then joins no group, so this track takes no hold on it.
    if (!TakesStyles())
        return;
    m_styles.AddStyle(pStyle);
    RecalculateForStyles();
}

void CMidiTrack::RemoveStyle(MidiGroupType nType)
{
    if (!TakesStyles())
        return;
    m_styles.RemoveStyle(nType);
    RecalculateForStyles();
}

void CMidiTrack::OnStyleChanged()
{
    if (TakesStyles())
        RecalculateForStyles();
}

void CMidiTrack::RecalculateForStyles()
{
    // All measures are marked first so that a single pass covers the track. In full mode the pass
    // marks them again with their groups, and it also works off whatever else the part had queued.
    for (CMidiMeasure* pMeasure = GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        pMeasure->MarkForRecalculation(false);
    if (m_pPart)
        m_pPart->GetRecalculator().RecalculateDirtyMeasures(true);
}

} // namespace vq
