/*
 * Keeps a part's tracks and its chain of systems in step: slot n of a system belongs to the track
 * at index n. Inserting or removing a track or a system stops playback, renumbers what follows and
 * updates the slots or the start times. GetSystemTable caches start times and running sums of
 * measures and ticks, and the conversions between times, measures and beats search these rows
 * where they can and walk the chain where they can't. Names and systems inserted through an
 * operator go through the score partner when the part has one; selection, styles and copy flags
 * pass down to the tracks.
 */
#include "MIDI/Model/MidiPart.h"

#include "MIDI/Events/MidiProgramChange.h"

#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Time/PlaybackOrder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vq {

namespace {

constexpr uint32_t kShortNameID = 24759;
constexpr uint32_t kShortNumberID = 24758;
constexpr uint32_t kLongNameID = 24761;
constexpr uint32_t kLongNumberID = 24760;
constexpr uint32_t kInsertBarlineID = 44012;

bool IsTickMode()
{
    // The property defaults to 0, so positions are written as measure:beat:tick unless it is set
    // to exactly 1.
    return SymbolSettings::GetHiddenInt(CMidiPart::kTickModeProperty, 0) == 1;
}

// The ticks of a text in tick mode; -1 for a text that is not a number.
int64_t ParseTicks(const CString& strText)
{
    const char* pszText = strText.GetString();
    char* pEnd = nullptr;
    const long nValue = std::strtol(pszText, &pEnd, 10);
    // strtol answers 0 both for a real zero and for a failure, so only a zero needs the second
    // look: "0" gives 0, while "abc" and an empty text give -1. A nonzero value is taken whatever
    // follows it.
    if (nValue == 0 && (pEnd == pszText || *pEnd != '\0'))
        return -1;
    return nValue;
}

} // namespace

CMidiPart::CMidiPart(uint32_t id, CMidi* pMidi) : CMidiRangeSelectionObject(id), m_pMidi(pMidi) {}

CMidiPart::~CMidiPart()
{
    // The recalculator holds pointers to dirty measures, so it is emptied before the tracks go and
    // take their measures with them.
    m_recalculator.Clear();
    for (CMidiTrack* pTrack : m_tracks)
        delete pTrack;
    m_tracks.clear();
    DeleteSystems();
}

uint32_t CMidiPart::GenID() const
{
    // Without a model every object made here gets id 0, and a search by id then finds just the
    // first of them.
    return m_pMidi ? m_pMidi->GenID() : 0;
}

// The rows are made on demand and extended from the last valid one. The reference stays right only
// until a system is inserted, removed or moved in time, so fetch the table again after such a
// change instead of keeping it.
const CMidiPart::SystemTable& CMidiPart::GetSystemTable() const
{
    if (m_bTableValid)
        return m_table;
    SystemTable& table = m_table;
    // The rows still right stay; the walk goes on after the last of them.
    const size_t nKept = std::min(m_nValidRows, table.systems.size());
    table.systems.resize(nKept);
    table.starts.resize(nKept);
    // The two sums are one entry longer than the list of systems: entry n is the sum before system
    // n and the last entry is the total. Systems of 1, 4 and 1 measures give 0, 1, 5, 6. On an
    // empty table this line puts in the leading 0.
    table.measuresBefore.resize(nKept + 1, 0);
    table.ticksBefore.resize(nKept + 1, 0);
    // A fall or a linked system found in a dropped row is forgotten and looked for again; one
    // found in a kept row still counts.
    if (table.nFirstFall >= nKept)
        table.nFirstFall = SIZE_MAX;
    if (table.nFirstLinked >= nKept)
        table.nFirstLinked = SIZE_MAX;
    CMidiSystem* pSystem = nKept > 0 ? table.systems.back()->GetNextSystem() : GetFirstSystem();
    for (; pSystem; pSystem = pSystem->GetNextSystem()) {
        const size_t nRow = table.systems.size();
        // A system that starts before its predecessor makes the starts unfit for a binary search.
        // Its row is remembered, not just a flag, so that dropping that row can clear the state.
        if (!table.starts.empty() && pSystem->GetStartTime() < table.starts.back())
            table.nFirstFall = std::min(table.nFirstFall, nRow);
        // A system with a score partner that is not locked to its time signature makes the summed
        // ticks unusable: GetTimeForMeasureBeat then walks the chain and asks each system for its
        // length at the time of the call.
        if (!pSystem->IsLockedToTimeSignature() && pSystem->GetCorrespondingScoreSystem())
            table.nFirstLinked = std::min(table.nFirstLinked, nRow);
        table.systems.push_back(pSystem);
        table.starts.push_back(pSystem->GetStartTime());
        table.measuresBefore.push_back(table.measuresBefore.back() + pSystem->GetMultiRest());
        table.ticksBefore.push_back(table.ticksBefore.back()
                                    + pSystem->GetMultiRest() * pSystem->GetMeasureBaseDuration());
    }
    table.bOrdered = table.nFirstFall == SIZE_MAX;
    table.bFixedLengths = table.nFirstLinked == SIZE_MAX;
    m_nValidRows = table.systems.size();
    m_bTableValid = true;
    return table;
}

void CMidiPart::InvalidateSystemRows(size_t nFrom)
{
    // The count of valid rows only goes down here, so several changes in a row keep the lowest
    // point until GetSystemTable makes the rows again.
    m_nValidRows = std::min(m_nValidRows, nFrom);
    m_bTableValid = false;
    // Every insertion and removal of a system comes here, a removal before its system goes.
    m_pFoundSystem = nullptr;
}

void CMidiPart::InvalidateSystemTable(const CMidiSystem* pFrom)
{
    // Every change of the chain drops the rows from the change on and numbers the systems
    // after it again before the rows are made anew, so each kept row holds the system of its
    // index. A system whose index does not lead to itself among them (a new one, one being
    // appended, one no longer linked) is not among them and changes none. Searching the rows
    // instead made appending systems one by one quadratic.
    const auto& systems = m_table.systems;
    const size_t nKept = std::min(m_nValidRows, systems.size());
    const int nIndex = pFrom ? pFrom->GetIndex() : -1;
    // The range is tested before the row is read, since the index of a system outside the chain
    // can lie past the rows. When the system is found, its own row is dropped too, because its
    // start time or length may be what changed.
    const bool bKept = nIndex >= 0 && size_t(nIndex) < nKept && systems[size_t(nIndex)] == pFrom;
    InvalidateSystemRows(bKept ? size_t(nIndex) : nKept);
}

void CMidiPart::DeleteSystems()
{
    InvalidateSystemTable();
    // Each system is unlinked before it is deleted, so the list never holds a deleted item and
    // GetFirst moves on by itself.
    while (ILinkedItem* pItem = m_systems.GetFirst()) {
        m_systems.Remove(pItem);
        delete CMidiSystem::FromItem(pItem);
    }
}

// Leaves the part with no systems and one new track at index 0, the place the tempo track is
// counted at. The drum track pointer is reset because its track was just deleted with the others.
bool CMidiPart::ClearPart()
{
    m_recalculator.Clear();
    for (CMidiTrack* pTrack : m_tracks)
        delete pTrack;
    m_tracks.clear();
    m_pAutoDrumTrack = nullptr;
    DeleteSystems();
    return InsertTrack(0, new CMidiTrack(GenID(), this, true));
}

CPart* CMidiPart::GetCorrespondingPart() const
{
    // Null when the part has no score partner or when the partner is not a CPart; the methods
    // below take that as a part without a score.
    return dynamic_cast<CPart*>(GetCorrespondingScoreObject());
}

void CMidiPart::RearrangeScorePages()
{
    if (CPart* pPart = GetCorrespondingPart())
        pPart->RearrangePages();
}

void CMidiPart::SetCorrespondingPart(CPart* pPart)
{
    SetCorrespondingScoreObject(pPart);
}

CString CMidiPart::GetName() const
{
    const CPart* pPart = GetCorrespondingPart();
    // The score part's name wins over the one stored here, which serves only while there is no
    // partner. SetName writes both, so the name stays when the partner goes.
    return pPart ? pPart->GetName() : m_strName;
}

void CMidiPart::SetName(const CString& strName)
{
    m_strName = strName;
    if (CPart* pPart = GetCorrespondingPart())
        pPart->SetNameDirect(strName);
}

CString CMidiPart::GetDisplayName(bool bShort) const
{
    // The number shown counts from one, so the part at index 0 is shown as 1. The texts for a
    // named part receive the number first and then the name, and their formats must keep that
    // order.
    const unsigned int nNumber = static_cast<unsigned int>(m_nIndex + 1);
    const CString strName = GetName();
    CString strText;
    if (strName.IsEmpty())
        strText.Format(bShort ? kShortNumberID : kLongNumberID, nNumber);
    else
        strText.Format(bShort ? kShortNameID : kLongNameID, nNumber, strName.GetString());
    return strText;
}

void CMidiPart::StopPlaybackOnMidiChange()
{
    if (m_pMidi)
        m_pMidi->StopPlaybackOnMidiChange();
}

int CMidiPart::GetNumTracks(bool bWithoutTempo) const
{
    const int nCount = static_cast<int>(m_tracks.size());
    // One track is taken off for the tempo track: three tracks count as two, and an empty part
    // stays at 0 instead of going to -1.
    return bWithoutTempo && nCount > 0 ? nCount - 1 : nCount;
}

int CMidiPart::FindTrack(const CMidiTrack* pTrack) const
{
    // Every walk over a track asks for its measure in each system: the index the track holds is
    // tried first, the list searched only when it is stale.
    if (pTrack) {
        const int nIndex = pTrack->GetIndex();
        if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_tracks.size()
            && m_tracks[static_cast<size_t>(nIndex)] == pTrack)
            return nIndex;
    }
    // The index held by the track was stale or the track belongs elsewhere, so the list decides;
    // -1 means that it is not in this part.
    const auto found = std::find(m_tracks.begin(), m_tracks.end(), pTrack);
    return found == m_tracks.end() ? -1 : static_cast<int>(found - m_tracks.begin());
}

CMidiTrack* CMidiPart::GetTrackByID(uint32_t id) const
{
    const int nIndex = FindTrackByID(id);
    return nIndex < 0 ? nullptr : m_tracks[static_cast<size_t>(nIndex)];
}

int CMidiPart::FindTrackByID(uint32_t id) const
{
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (m_tracks[i]->GetID() == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Gives the tracks from nFrom on their place in the list as index, then has the model renew its
// own numbers. It must run after each change of the list, since FindTrack tries the stored index
// first.
void CMidiPart::RenumberTracks(int nFrom)
{
    for (size_t i = static_cast<size_t>(std::max(nFrom, 0)); i < m_tracks.size(); ++i)
        m_tracks[i]->SetIndex(static_cast<int>(i));
    if (m_pMidi)
        m_pMidi->UpdateTrackNumbers();
}

// The part takes ownership of the track and deletes it in ClearPart or the destructor. The track
// may arrive empty or with measures, which are then spread over the systems in order, the first
// measure to the first system.
bool CMidiPart::InsertTrack(int nIndex, CMidiTrack* pTrack)
{
    StopPlaybackOnMidiChange();
    // A negative index puts the track first and one past the end puts it last.
    nIndex = std::clamp(nIndex, 0, GetNumTracks(false));
    m_tracks.insert(m_tracks.begin() + nIndex, pTrack);
    RenumberTracks(nIndex);

    CMidiMeasure* pMeasure = pTrack->GetFirstMeasure();
    for (CMidiSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        // Every system gets a slot at the track's index, even when the track has no measure left
        // for it. Without it the slots after the index would belong to the wrong tracks, and
        // RemoveSystem pairs slot and track by number.
        pSystem->InsertTrack(nIndex);
        if (pMeasure) {
            pSystem->SetMeasure(unsigned(nIndex), pMeasure);
            pMeasure->SetSystem(pSystem);
            pMeasure = pMeasure->GetNextMeasure();
        }
    }
    // A track longer than the part brings its own systems.
    while (pMeasure) {
        // The system is asked for without measures because the track already brings the one that
        // is placed in it next.
        CMidiSystem* pSystem = InsertNewSystem(GenID(), GetNumSystems(), false);
        pSystem->SetMeasure(unsigned(nIndex), pMeasure);
        pMeasure->SetSystem(pSystem);
        pMeasure = pMeasure->GetNextMeasure();
    }

    // The tempo track and the automatic drum track play no styles.
    if (pTrack->TakesStyles())
        pTrack->SetStyles(m_styles);
    if (m_pMidi && m_pMidi->GetState())
        m_pMidi->GetState()->TrackInserted(pTrack);
    // The views are told last, when the track has its index, its measures' systems and its styles.
    if (IMidiDocument* pDocument = m_pMidi ? m_pMidi->GetDocument() : nullptr) {
        CMidiTrackInsertHint hint(pTrack);
        pDocument->UpdateMidiViews(CMidiTrackInsertHint::kCode, &hint);
    }
    return true;
}

void CMidiPart::AddStyle(CMidiStyle* pStyle)
{
    // The part keeps its own list besides the tracks' lists, so that a track inserted later can be
    // given the styles in InsertTrack.
    m_styles.AddStyle(pStyle);
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->AddStyle(pStyle);
}

void CMidiPart::RemoveStyle(MidiGroupType nType)
{
    m_styles.RemoveStyle(nType);
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->RemoveStyle(nType);
}

void CMidiPart::OnStyleChanged()
{
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->OnStyleChanged();
}

bool CMidiPart::AppendTrack(CMidiTrack* pTrack)
{
    return InsertTrack(GetNumTracks(false), pTrack);
}

// The views hear of the removal twice: before it, while the track still has its place, and after
// it, while the track still exists. With bDeleteTrack false the track goes over to the caller with
// its measures.
void CMidiPart::RemoveTrack(CMidiTrack* pTrack, bool bDeleteTrack)
{
    StopPlaybackOnMidiChange();
    const int nIndex = FindTrack(pTrack);
    // Playback has been stopped by now even when the track turns out not to be in this part.
    if (!pTrack || nIndex < 0 || pTrack->GetIndex() < 0)
        return;
    IMidiDocument* pDocument = m_pMidi ? m_pMidi->GetDocument() : nullptr;
    const uint32_t nID = pTrack->GetID();
    if (pDocument) {
        CMidiTrackRemoveHint hint(CMidiTrackRemoveHint::kBeforeCode, pTrack, nID);
        pDocument->UpdateMidiViews(CMidiTrackRemoveHint::kBeforeCode, &hint);
    }
    if (m_pMidi && m_pMidi->GetState())
        m_pMidi->GetState()->TrackRemoved(pTrack);
    if (pTrack == m_pAutoDrumTrack)
        m_pAutoDrumTrack = nullptr;
    m_tracks.erase(m_tracks.begin() + nIndex);
    RenumberTracks(nIndex);
    // The slots go at the index the track had in the list, which keeps the remaining slots matched
    // to the renumbered tracks.
    for (CMidiSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem())
        pSystem->RemoveTrack(nIndex);
    // The track keeps its measures, which leave the part's pass with it.
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        m_recalculator.RemoveDirtyMeasure(pMeasure);
    if (pDocument) {
        CMidiTrackRemoveHint hint(CMidiTrackRemoveHint::kAfterCode, pTrack, nID);
        pDocument->UpdateMidiViews(CMidiTrackRemoveHint::kAfterCode, &hint);
    }
    if (bDeleteTrack)
        delete pTrack;
}

bool CMidiPart::CanDeleteTrack(const CMidiTrack* pTrack) const
{
    const CPart* pPart = GetCorrespondingPart();
    // Without a score any track but the tempo track may go. With one, the automatic drum track has
    // to stay, and otherwise the score decides: it must keep at least one staff that is not an
    // ossia, so more than one must be there now.
    if (!pPart)
        return pTrack && pTrack != GetTempoTrack();
    if (pTrack == m_pAutoDrumTrack)
        return false;
    const CSystemManager* pManager = pPart->GetSystemManager();
    return pManager && pManager->GetNumOfNoOssiaStaffs() > 1;
}

void CMidiPart::ChangeDivision(int64_t nOld, int64_t nNew)
{
    UpdateSystemStartTimes();
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->ChangeDivision(nOld, nNew);
}

void CMidiPart::SortByTime(MidiTimeType nType)
{
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->SortByTime(nType);
}

void CMidiPart::DetachTrackEvents()
{
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->DetachMeasureEvents();
    m_recalculator.RecalculateDirtyMeasures(true);
}

CMidiSystem* CMidiPart::GetFirstSystem() const
{
    ILinkedItem* pItem = m_systems.GetFirst();
    return pItem ? CMidiSystem::FromItem(pItem) : nullptr;
}

CMidiSystem* CMidiPart::GetLastSystem() const
{
    ILinkedItem* pItem = m_systems.GetLast();
    return pItem ? CMidiSystem::FromItem(pItem) : nullptr;
}

CMidiSystem* CMidiPart::GetSystem(unsigned int n) const
{
    // The index is unsigned, so a negative number cast to it becomes very large and also ends in
    // null here.
    if (n >= unsigned(GetNumSystems()))
        return nullptr;
    return GetSystemTable().systems[n];
}

int CMidiPart::FindSystem(const CMidiSystem* pSystem) const
{
    // The stored index counts only while the system is linked in this part's chain; a system that
    // was taken out can still hold its old number.
    return pSystem && pSystem->GetPart() == this && pSystem->IsInChain() ? pSystem->GetIndex() : -1;
}

CMidiSystem* CMidiPart::GetSystemByID(uint32_t id) const
{
    // The atoms of one edit resolve the systems they change one after another: the system found
    // last or one beside it is most often the one asked for, and a walk over thousands of
    // systems for every atom would make an edit of many events quadratic.
    if (CMidiSystem* pFound = m_pFoundSystem) {
        for (CMidiSystem* pNear : {pFound, pFound->GetNextSystem(), pFound->GetPrevSystem()}) {
            if (pNear && pNear->GetID() == id)
                return m_pFoundSystem = pNear;
        }
    }
    for (CMidiSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        if (pSystem->GetID() == id)
            return m_pFoundSystem = pSystem;
    }
    return nullptr;
}

int CMidiPart::FindSystemByID(uint32_t id) const
{
    const CMidiSystem* pSystem = GetSystemByID(id);
    return pSystem ? pSystem->GetIndex() : -1;
}

CMidiSystem* CMidiPart::GetPrevSystem(const CMidiSystem* pSystem) const
{
    return pSystem ? pSystem->GetPrevSystem() : nullptr;
}

CMidiSystem* CMidiPart::GetNextystem(const CMidiSystem* pSystem) const
{
    return pSystem ? pSystem->GetNextSystem() : nullptr;
}

CMidiSystem* CMidiPart::AppendNewSystem(bool bWithMeasures)
{
    return InsertNewSystem(GetNumSystems(), bWithMeasures);
}

CMidiSystem* CMidiPart::InsertNewSystem(int nIndex, bool bWithMeasures)
{
    return InsertNewSystem(GenID(), nIndex, bWithMeasures);
}

// Numbers the systems from pFrom to the end of the chain, starting with nIndex. InsertNewSystem
// and RemoveSystem start at the place of the change, as the systems before it keep their numbers.
void CMidiPart::RenumberSystems(CMidiSystem* pFrom, int nIndex)
{
    for (CMidiSystem* pSystem = pFrom; pSystem; pSystem = pSystem->GetNextSystem())
        pSystem->SetIndex(nIndex++);
}

CMidiSystem* CMidiPart::InsertNewSystem(uint32_t id, int nIndex, bool bWithMeasures)
{
    StopPlaybackOnMidiChange();
    auto* pSystem = new CMidiSystem(id, this);
    // An index that is negative or past the end means appending: there is no system to insert
    // before, and the count taken before the insertion becomes the new index.
    CMidiSystem* pBefore = nIndex >= 0 && nIndex < GetNumSystems() ? GetSystem(unsigned(nIndex)) : nullptr;
    if (!pBefore)
        nIndex = GetNumSystems();
    pSystem->SetIndex(nIndex);
    m_systems.InsertBefore(pSystem->AsItem(), pBefore ? pBefore->AsItem() : nullptr);
    // The systems before keep their rows: the measures placed below look times up, which
    // would otherwise make the whole table again for every system a conversion appends.
    InvalidateSystemRows(size_t(nIndex));
    pSystem->UpdateStartTime();
    RenumberSystems(pSystem, nIndex);

    // With bWithMeasures each track gets a measure. Without it only the tracks of a score part
    // that have no staff get one; the slots of the others stay for the caller to fill, as
    // InsertTrack does.
    const bool bScorePart = GetCorrespondingPart() != nullptr;
    for (CMidiTrack* pTrack : m_tracks) {
        if (!bWithMeasures && !(bScorePart && !pTrack->GetCorrespondingStaff()))
            continue;
        auto* pMeasure = new CMidiMeasure(GenID());
        // A track that refuses the measure does not own it, so it is deleted here.
        if (!pTrack->InsertMeasure(nIndex, pMeasure, pSystem))
            delete pMeasure;
    }
    // The start times were set before the drum track had a measure here to fill.
    if (m_pAutoDrumTrack)
        m_pAutoDrumTrack->UpdateDrumTrack(pSystem);
    return pSystem;
}

// Takes the system out of the chain without deleting it; it stays with the caller. With
// bRemoveAllMeasures false only measures without a score measure go, and only in a part that has a
// score partner.
void CMidiPart::RemoveSystem(CMidiSystem* pSystem, bool bRemoveAllMeasures)
{
    StopPlaybackOnMidiChange();
    if (!pSystem || !m_systems.Contains(pSystem->AsItem()))
        return;
    // The successor is read before the removal, because unlinking cuts the system's own links.
    CMidiSystem* pNext = pSystem->GetNextSystem();
    m_systems.Remove(pSystem->AsItem());
    InvalidateSystemTable();
    if (pNext) {
        // The successor takes over the index of the removed system, and its start time is renewed
        // because the removed length no longer lies before it.
        RenumberSystems(pNext, pSystem->GetIndex());
        pNext->UpdateStartTime();
    }
    const bool bScorePart = GetCorrespondingPart() != nullptr;
    for (int i = 0; i < pSystem->GetNumMeasures() && i < GetNumTracks(false); ++i) {
        CMidiMeasure* pMeasure = pSystem->GetMeasure(unsigned(i));
        if (pMeasure && (bRemoveAllMeasures || (!pMeasure->GetCorrespondingScoreMeasure() && bScorePart)))
            m_tracks[size_t(i)]->RemoveMeasure(pMeasure, false, true);
    }
}

void CMidiPart::UpdateSystemStartTimes()
{
    if (CMidiSystem* pFirst = GetFirstSystem())
        pFirst->UpdateStartTime();
}

// The last system counts as one measure whatever its rest: systems of 1 and 4 measures give 2, and
// those of 1, 4 and 1 give 6. The result is thus one more than GetSystemNumberWithRests gives for
// the last system.
int CMidiPart::GetNumSystemsWithRests() const
{
    const CMidiSystem* pLast = GetLastSystem();
    if (!pLast)
        return 0;
    int nCount = 1;
    for (const CMidiSystem* pSystem = GetFirstSystem(); pSystem != pLast; pSystem = pSystem->GetNextSystem())
        nCount += pSystem->GetMultiRest();
    return nCount;
}

// The zero-based number of the system's first measure when each rest counts with all its measures:
// systems of 1, 4 and 1 measures get 0, 1 and 5.
int CMidiPart::GetSystemNumberWithRests(const CMidiSystem* pSystem) const
{
    if (!pSystem || pSystem->GetPart() != this)
        return -1;
    int nNumber = 0;
    for (const CMidiSystem* p = GetFirstSystem(); p && p != pSystem; p = p->GetNextSystem())
        nNumber += p->GetMultiRest();
    return nNumber;
}

// Here n counts from one and has to hit the last measure of a system. With systems of 1, 4 and 1
// measures, 1, 5 and 6 find a system, while 0 and the numbers 2 to 4 inside the rest give null. It
// is therefore not the plain inverse of GetSystemNumberWithRests.
CMidiSystem* CMidiPart::GetSystemWithRests(unsigned int n) const
{
    int64_t nLeft = n;
    for (CMidiSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        nLeft -= pSystem->GetMultiRest();
        if (nLeft == 0)
            return pSystem;
        if (nLeft < 0)
            return nullptr;
    }
    return nullptr;
}

// With bAtEnd a time right on a boundary belongs to the system that ends there. With starts 0, 480
// and 960, time 480 finds the second system, but with bAtEnd the first, since 480 is less than 480
// + 1. A time past the end finds the last system.
CMidiSystem* CMidiPart::GetSystemForTime(int64_t nTime, bool bAtEnd) const
{
    const int64_t f = bAtEnd ? 1 : 0;
    // An empty part leaves here, which also makes sure that the table has a first row to step over
    // in the search.
    if (!GetFirstSystem())
        return nullptr;
    const SystemTable& table = GetSystemTable();
    if (table.bOrdered) {
        // The last system that starts (plus f) at or before the time, the first one at least.
        const auto after = std::upper_bound(table.starts.begin() + 1, table.starts.end(), nTime,
                                            [f](int64_t t, int64_t nStart) { return t < nStart + f; });
        return table.systems[static_cast<size_t>(after - table.starts.begin()) - 1];
    }
    // The starts are out of order, so the walk stops at the first system that starts too late,
    // even if a later one would start in time again.
    CMidiSystem* pFound = GetFirstSystem();
    for (CMidiSystem* pSystem = pFound; pSystem && pSystem->GetStartTime() + f <= nTime;
         pSystem = pSystem->GetNextSystem())
        pFound = pSystem;
    return pFound;
}

// Searches from a system the caller already has, which is short when times come one after another
// in small steps. It goes forward when the given system starts early enough and back otherwise;
// without a system it searches the whole part.
CMidiSystem* CMidiPart::GetSystemForTimeProgressive(CMidiSystem* pSystem, int64_t nTime, bool bAtEnd) const
{
    if (!pSystem)
        return GetSystemForTime(nTime, bAtEnd);
    const int64_t f = bAtEnd ? 1 : 0;
    if (pSystem->GetStartTime() + f <= nTime) {
        CMidiSystem* pFound = pSystem;
        for (CMidiSystem* p = pSystem->GetNextSystem(); p && p->GetStartTime() + f <= nTime; p = p->GetNextSystem())
            pFound = p;
        return pFound;
    }
    for (CMidiSystem* p = pSystem; p; p = p->GetPrevSystem()) {
        CMidiSystem* pPrev = p->GetPrevSystem();
        // Going back, the system is found once its predecessor has ended by the time; the first
        // system takes all earlier times.
        if (!pPrev || pPrev->GetEndTime() + f <= nTime)
            return p;
    }
    return GetFirstSystem();
}

CMidiSystem* CMidiPart::GetOrCreateSystemForTime(int64_t nTime, bool bAtEnd)
{
    const int64_t f = bAtEnd ? 1 : 0;
    CMidiSystem* pSystem = GetSystemForTime(nTime, bAtEnd);
    // Systems are appended until the time lies before the end of the last one. With bAtEnd a time
    // equal to that end is already covered, so no further system is made for it.
    while (!pSystem || nTime >= pSystem->GetEndTime() + f) {
        pSystem = InsertNewSystem(GenID(), GetNumSystems(), true);
        // A system without length (a time signature with denominator 0) never reaches the time.
        if (pSystem->GetMeasureDuration() <= 0)
            return nullptr;
    }
    return pSystem;
}

// Does what GetOrCreateSystemForTime does, but through an operator. A system already there is
// returned even without an operator; a missing one then gives null.
CMidiSystem* CMidiPart::OpCreateSystemForTime(CScoreOperator* pOperator, int64_t nTime, bool bAtEnd)
{
    const int64_t f = bAtEnd ? 1 : 0;
    CMidiSystem* pSystem = GetSystemForTime(nTime, bAtEnd);
    if (pSystem && pSystem->GetEndTime() + f > nTime)
        return pSystem;
    if (!pOperator)
        return nullptr;
    for (;;) {
        // In a part with a score the system is inserted on the score side and its MIDI partner is
        // taken from it; otherwise it is inserted directly into this part. Each score system
        // inserted is an operation of its own.
        if (CPart* pPart = GetCorrespondingPart()) {
            pOperator->BeginOperation(kInsertBarlineID);
            CSystem* pScoreSystem = pPart->GetSystemManager()->InsertNewSystem(pOperator, GetNumSystems(), true);
            pOperator->FinishOperation();
            pSystem = pScoreSystem ? pScoreSystem->GetCorrespondingMidiSystem() : nullptr;
        } else {
            pSystem = CMidiSystem::OpInsert(pOperator, this, GetNumSystems());
        }
        if (!pSystem || pSystem->GetMeasureDuration() <= 0)
            return nullptr;
        if (nTime < pSystem->GetEndTime() + f)
            return pSystem;
    }
}

// Opens up the multi-measure rests the range touches, so that its measures can take events, and
// returns the system that holds the start. Rests outside the range stay as shorter rests before
// and after it. Null comes back when no system could be made for the start.
CMidiSystem* CMidiPart::OpRemoveMultiRestFromRange(CScoreOperator* pOperator, int64_t nStart, int64_t nLength)
{
    const int64_t nLimit = nStart + nLength;
    CMidiSystem* pSystem = OpCreateSystemForTime(pOperator, nStart, false);
    CMidiSystem* pResult = pSystem;
    // A system ending exactly on the limit is still handled and the walk goes on to the next one.
    // It stops at a system that ends later and has no rest to open.
    while (pSystem && (pSystem->GetEndTime() <= nLimit || pSystem->HasScoreMultiRest())) {
        int nIndex = FindSystem(pSystem);
        const int64_t nBase = pSystem->GetMeasureBaseDuration();
        if (nBase <= 0) {
            pSystem->OpRemoveMultiMeasureRest(pOperator);
        } else {
            // g is the number of whole measures of the rest before the range and h the number
            // after it, both taken before an edit changes the system's end. For a rest of 8
            // measures of 480 ticks from 0, with the range 960 to 1440, g is 2 and h is (3840 -
            // 1440) / 480 = 5.
            const int64_t g = (nStart - pSystem->GetStartTime()) / nBase;
            const int64_t h = (pSystem->GetEndTime() - nLimit) / nBase;
            if (g > 0) {
                // The system is shortened to the g measures before the range, and a new one after
                // it takes over as the start of the range. In the example a rest of 2, one new
                // system and a rest of 5 make up the 8 measures again.
                pSystem->OpChangeMultiMeasureRest(pOperator, static_cast<int>(g));
                pSystem = CMidiSystem::OpInsert(pOperator, this, ++nIndex);
                pResult = pSystem;
                if (!pSystem)
                    return pResult;
            }
            pSystem->OpRemoveMultiMeasureRest(pOperator);
            if (h > 0) {
                if (CMidiSystem* pRest = CMidiSystem::OpInsert(pOperator, this, nIndex + 1))
                    pRest->OpChangeMultiMeasureRest(pOperator, static_cast<int>(h));
                return pResult;
            }
        }
        CMidiSystem* pNext = pSystem->GetNextSystem();
        if (!pNext) {
            pNext = CMidiSystem::OpInsert(pOperator, this, nIndex + 1);
            // Systems without length would never reach the limit.
            if (!pNext || pNext->GetMeasureDuration() <= 0)
                return pResult;
        }
        pSystem = pNext;
    }
    return pResult;
}

int64_t CMidiPart::GetTotalTicks() const
{
    const CMidiSystem* pLast = GetLastSystem();
    return pLast ? pLast->GetEndTime() : 0;
}

// Measure and beat count from zero. An empty part gives 0 and 0 and leaves the tick untouched.
void CMidiPart::GetMeasureBeatForTime(int64_t nTime, int& nMeasure, int& nBeat, int* pTick) const
{
    nMeasure = 0;
    nBeat = 0;
    if (!GetFirstSystem())
        return;
    // The walk stops at the first system that ends after the time, or at the last one.
    const SystemTable& table = GetSystemTable();
    size_t i = 0;
    if (table.bOrdered) {
        const auto after = std::upper_bound(table.starts.begin() + 1, table.starts.end(), nTime);
        i = static_cast<size_t>(after - table.starts.begin()) - 1;
    } else {
        while (i + 1 < table.systems.size() && nTime >= table.starts[i + 1])
            ++i;
    }
    const CMidiSystem* pSystem = table.systems[i];
    nMeasure = static_cast<int>(table.measuresBefore[i]);
    nTime -= pSystem->GetStartTime();
    const int64_t nBase = pSystem->GetMeasureBaseDuration();
    // Inside a rest, or past the end of the last system, whole measures are counted off first. At
    // 1920 ticks a measure, 4000 ticks into the system add 2 measures and leave 160 ticks for the
    // beat.
    if (nBase > 0 && nTime >= nBase) {
        nMeasure += static_cast<int>(nTime / nBase);
        nTime %= nBase;
    }
    nBeat = static_cast<int>(pSystem->GetBeatForTime(nTime, pTick));
}

// The arguments count from zero, and a negative one gives 0, the same as the start of the part. A
// beat beyond its measure is carried into the measures that follow.
int64_t CMidiPart::GetTimeForMeasureBeat(int nMeasure, int nBeat, int nTick) const
{
    const CMidiSystem* pSystem = GetFirstSystem();
    if (nMeasure < 0 || nBeat < 0 || nTick < 0 || !pSystem)
        return 0;
    const SystemTable& table = GetSystemTable();
    if (table.bFixedLengths) {
        // The walk below, with each system's measures and lengths added up beforehand.
        const int64_t nTotal = table.measuresBefore.back();
        int64_t g = nMeasure;
        for (;;) {
            // Past the last system its measures are thought to go on. They all have the same
            // numerator, so extra beats are carried by one division instead of measure by measure.
            if (g >= nTotal) {
                const CMidiSystem* pLast = table.systems.back();
                const int64_t nBase = pLast->GetMeasureBaseDuration();
                const int nNumerator = pLast->GetSignature().nNumerator;
                int64_t nTime = table.ticksBefore.back() + (g - nTotal) * nBase;
                if (nNumerator > 0 && nBeat >= nNumerator) {
                    nTime += (nBeat / nNumerator) * nBase;
                    nBeat %= nNumerator;
                }
                return nTime + nBeat * pLast->GetBeatDuration() + nTick;
            }
            const auto holder = std::upper_bound(table.measuresBefore.begin(), table.measuresBefore.end(), g);
            // The last entry not above g marks the system that holds the measure. With the sums 0,
            // 1, 5, 6 measure 3 finds entry 1, the rest of 4 measures, and lies 2 measures into
            // it.
            const size_t i = static_cast<size_t>(holder - table.measuresBefore.begin()) - 1;
            const CMidiSystem* pHolder = table.systems[i];
            const int nNumerator = pHolder->GetSignature().nNumerator;
            // The carry goes one measure at a time because the next measure can have another
            // numerator: beat 8 in a 4/4 measure followed by a 3/4 one becomes 4, then 1, two
            // measures on.
            if (nNumerator > 0 && nBeat >= nNumerator) {
                nBeat -= nNumerator;
                ++g;
                continue;
            }
            return table.ticksBefore[i] + (g - table.measuresBefore[i]) * pHolder->GetMeasureBaseDuration()
                   + nBeat * pHolder->GetBeatDuration() + nTick;
        }
    }
    int64_t nTime = 0;
    int64_t nLeft = nMeasure;
    // Counts the measures of the current system already passed, so that a carried beat can go on
    // inside the same rest. Measure 2 in a rest of 4 sets it to 2, and one carried measure then
    // makes it 3.
    int nUsed = 0;
    const CMidiSystem* pLast = pSystem;
    for (;;) {
        while (nLeft > 0 && pSystem) {
            const int64_t nAvailable = pSystem->GetMultiRest() - nUsed;
            if (nLeft < nAvailable) {
                nUsed += static_cast<int>(nLeft);
                nTime += nLeft * pSystem->GetMeasureBaseDuration();
                nLeft = 0;
                break;
            }
            nTime += nAvailable * pSystem->GetMeasureBaseDuration();
            nLeft -= nAvailable;
            nUsed = 0;
            pLast = pSystem;
            pSystem = pSystem->GetNextSystem();
        }
        if (!pSystem) {
            // Past the systems the last one's measures go on.
            const int64_t nBase = pLast->GetMeasureBaseDuration();
            const int nNumerator = pLast->GetSignature().nNumerator;
            nTime += nLeft * nBase;
            if (nNumerator > 0 && nBeat >= nNumerator) {
                nTime += (nBeat / nNumerator) * nBase;
                nBeat %= nNumerator;
            }
            return nTime + nBeat * pLast->GetBeatDuration() + nTick;
        }
        const int nNumerator = pSystem->GetSignature().nNumerator;
        if (nNumerator > 0 && nBeat >= nNumerator) {
            nBeat -= nNumerator;
            // One more measure is walked from the present place, so the loop above adds its length
            // and crosses into the next system when this one is used up.
            nLeft = 1;
            continue;
        }
        return nTime + nBeat * pSystem->GetBeatDuration() + nTick;
    }
}

CString CMidiPart::GetStringForTime(int64_t nTime) const
{
    if (IsTickMode()) {
        CString strText;
        strText.Format("%lu", static_cast<unsigned long>(nTime));
        return strText;
    }
    int nMeasure = 0;
    int nBeat = 0;
    int nTick = 0;
    GetMeasureBeatForTime(nTime, nMeasure, nBeat, &nTick);
    return GetStringForTime(nMeasure, nBeat, nTick);
}

// Measure and beat are written from one and the tick from zero with at least four digits: 0, 0 and
// 5 become "1:1:0005". In tick mode the whole position becomes one number.
CString CMidiPart::GetStringForTime(int nMeasure, int nBeat, int nTick) const
{
    CString strText;
    if (IsTickMode())
        strText.Format("%lu", static_cast<unsigned long>(GetTimeForMeasureBeat(nMeasure, nBeat, nTick)));
    else
        strText.Format("%u:%u:%04u", unsigned(nMeasure + 1), unsigned(nBeat + 1), unsigned(nTick));
    return strText;
}

int64_t CMidiPart::GetTimeForString(const CString& strText) const
{
    if (IsTickMode())
        return ParseTicks(strText);
    int nMeasure = 0;
    int nBeat = 0;
    int nTick = 0;
    GetTimeForString(strText, nMeasure, nBeat, &nTick);
    // GetTimeForMeasureBeat would turn a negative value into time 0, so a text that names no
    // position is sorted out here and gives -1.
    if (nMeasure < 0 || nBeat < 0 || nTick < 0)
        return -1;
    return GetTimeForMeasureBeat(nMeasure, nBeat, nTick);
}

void CMidiPart::GetTimeForString(const CString& strText, int& nMeasure, int& nBeat, int* pTick) const
{
    if (IsTickMode()) {
        int nTick = 0;
        GetMeasureBeatForTime(ParseTicks(strText), nMeasure, nBeat, &nTick);
        if (pTick)
            *pTick = nTick;
        return;
    }
    // Numbers the text does not have stay 0. "2:1" gives measure 1, beat 0 and tick 0, while "2"
    // alone leaves the beat at -1, which the overload above answers with -1.
    int nScanned[3] = {0, 0, 0};
    std::sscanf(strText.GetString(), "%d:%d:%d", &nScanned[0], &nScanned[1], &nScanned[2]);
    nMeasure = nScanned[0] - 1;
    nBeat = nScanned[1] - 1;
    if (pTick)
        *pTick = nScanned[2];
}

// Makes a new order that the caller must delete, or null for a part without a score. Selected
// measures limit it to the first unbroken run of systems that hold them; without a selection the
// generator works out the order for the whole score.
CPlaybackOrder* CMidiPart::GetPlaybackOrder() const
{
    const CPart* pPart = GetCorrespondingPart();
    if (!pPart)
        return nullptr;
    auto* pOrder = new CPlaybackOrder;
    CSystemManager* pManager = pPart->GetSystemManager();
    for (CSystem* pSystem = pManager->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        if (pSystem->HasSelectedMeasures())
            pOrder->Add(PlaybackOrderData{pSystem->GetIndex(), pSystem, 0});
        else if (!pOrder->IsEmpty())
            break;
    }
    if (pOrder->IsEmpty())
        CPlaybackOrderGenerator(pManager).Generate(*pOrder);
    return pOrder;
}

// Looks at the part, its tracks and their measures; a selection of single events alone is not seen
// here.
bool CMidiPart::HasSelected() const
{
    if (IsSelected())
        return true;
    for (const CMidiTrack* pTrack : m_tracks) {
        if (pTrack->IsSelected())
            return true;
        for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
            if (pMeasure->IsSelected())
                return true;
        }
    }
    return false;
}

void CMidiPart::HighlightAll(bool bSelf)
{
    if (bSelf)
        Highlight();
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->HighlightAll(bSelf);
}

void CMidiPart::UnhighlightAll(bool bSelf)
{
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->UnhighlightAll(bSelf);
    if (bSelf)
        Unhighlight();
}

void CMidiPart::SelectRange(long nStart, long nEnd, unsigned int nMask)
{
    // A start at or past the end of the part sets the same -1, -1 that SelectAll sets. The tracks
    // get the range as it is stored afterwards, not the arguments.
    if (nStart < GetTotalTicks())
        SetRange(nStart, nEnd);
    else
        SetRange(-1, -1);
    Select();
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->SelectRange(long(GetRangeStart()), long(GetRangeEnd()), nMask);
}

void CMidiPart::SelectAll(bool bSelf)
{
    SetRange(-1, -1);
    if (bSelf)
        Select();
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->SelectAll(bSelf);
}

void CMidiPart::UnselectAll(bool bSelf)
{
    SetRange(-1, -1);
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->UnselectAll(bSelf);
    if (bSelf)
        Unselect();
}

void CMidiPart::ToCopyAll(bool bValue, bool bSelf)
{
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->ToCopyAll(bValue, bSelf);
    if (bSelf)
        ToCopy(bValue);
}

void CMidiPart::SelectedToCopyAll(bool bSelf)
{
    for (CMidiTrack* pTrack : m_tracks)
        pTrack->SelectedToCopyAll(bSelf);
    if (bSelf)
        ToCopy(IsSelected());
}

namespace {

// One slot for each of the 16 channels of MIDI; it has to match the mask 0x0F that turns a channel
// into an index below.
constexpr size_t kSplitChannelCount = 16;

} // namespace

// Spreads the content of the first track over new tracks, either one for each channel in use or a
// single one for everything. The tracks are made first; the first track then moves its events by
// the table of channels.
void CMidiPart::SplitMidi0(bool bByChannel)
{
    if (!GetFirstSystem() || m_tracks.empty())
        return;
    CMidiTrack* pTrack0 = m_tracks.front();
    // The new tracks end where the first track ends, or with the last system when it has no end
    // event.
    const int64_t nEnd = pTrack0->GetEOT() ? pTrack0->GetEOT()->GetAbsTime() : GetLastSystem()->GetEndTime();
    const auto makeTrack = [&](int nIndex) {
        auto* pTrack = new CMidiTrack(GenID(), this, false);
        // The track gets one measure for each system before it is inserted, so InsertTrack finds
        // them paired and neither leaves empty slots nor appends systems.
        for (CMidiSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem())
            pTrack->AppendMeasure(new CMidiMeasure(GenID()), pSystem);
        InsertTrack(nIndex, pTrack);
        pTrack->SetEOT(nEnd);
        return pTrack;
    };
    std::vector<CMidiTrack*> tracks(kSplitChannelCount, nullptr);
    CMidiTrack* pFallback = nullptr;
    if (bByChannel) {
        const CMidiTrack::UsageTable usage = pTrack0->GetUsageTable();
        for (const auto& [pInstrument, nCount] : usage) {
            if (!pInstrument || nCount <= 0)
                continue;
            const int nChannel = pInstrument->GetChannel() & 0x0F;
            // Instruments on the same channel share the track made for the first of them.
            if (tracks[size_t(nChannel)])
                continue;
            // The tracks stand in channel order after the first one, whatever order the table has.
            // Channels 9, 0 and 3 go in at 1, 1 and 2, which leaves 0, 3, 9.
            const auto nBelow = std::count_if(tracks.begin(), tracks.begin() + nChannel,
                                              [](const CMidiTrack* p) { return p != nullptr; });
            tracks[size_t(nChannel)] = makeTrack(1 + static_cast<int>(nBelow));
        }
        // When no instrument in use led to a new track and the part has just one track, the first
        // track is its own fallback.
        pFallback = GetNumTracks(false) >= 2 ? m_tracks[1] : pTrack0;
    } else {
        pFallback = makeTrack(GetNumTracks(false));
        std::fill(tracks.begin(), tracks.end(), pFallback);
    }
    pTrack0->SplitMidi0(tracks, pFallback);
}
CMidiProgramChange* CMidiPart::GetLastProgramForTime(int64_t nTime, int nChannel, int nDevice) const
{
    CMidiProgramChange* pBest = nullptr;
    for (CMidiTrack* pTrack : m_tracks) {
        CMidiProgramChange* pProgram = pTrack->GetLastProgramForTime(nTime, nChannel, nDevice);
        // Each track answers with its own latest program and the latest of these wins. At equal
        // times the track that comes first in the part keeps its program.
        if (pProgram && (!pBest || pProgram->GetAbsTime() > pBest->GetAbsTime()))
            pBest = pProgram;
    }
    return pBest;
}

CMidiInstrument* CMidiPart::GetLastInstrumentForTime(int64_t nTime, int nChannel, int nDevice) const
{
    const CMidiProgramChange* pProgram = GetLastProgramForTime(nTime, nChannel, nDevice);
    return pProgram ? pProgram->GetInstrument() : nullptr;
}

// The event's own track goes first: a program it holds counts even when another track has a later
// one for the same channel and device. The whole part is asked only when the track has none. An
// event outside a measure gets null.
CMidiProgramChange* CMidiPart::GetLastProgramForEvent(const CMidiTrackEvent* pEvent, int nChannel, int nDevice) const
{
    if (!pEvent || !pEvent->GetMeasure())
        return nullptr;
    const int64_t nTime = pEvent->GetAbsTime();
    if (const CMidiTrack* pTrack = pEvent->GetTrack()) {
        if (CMidiProgramChange* pProgram = pTrack->GetLastProgramForTime(nTime, nChannel, nDevice))
            return pProgram;
    }
    return GetLastProgramForTime(nTime, nChannel, nDevice);
}

CMidiInstrument* CMidiPart::GetLastInstrumentForEvent(const CMidiTrackEvent* pEvent, int nChannel, int nDevice) const
{
    const CMidiProgramChange* pProgram = GetLastProgramForEvent(pEvent, nChannel, nDevice);
    return pProgram ? pProgram->GetInstrument() : nullptr;
}

} // namespace vq
