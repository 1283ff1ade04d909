#include "Score/Model/Grid/SystemManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"

#include "MIDI/Mirror/CorrespondingMidi.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <algorithm>
#include <list>
#include <unordered_set>

namespace vq {

namespace {

// A barline that no system holds any more goes, as when it leaves its last system.
void DeleteDetachedBarline(CBarlineChunk* pBarline, CScoreObjectList* pRemoved)
{
    if (pRemoved)
        pRemoved->AddTail(pBarline);
    delete pBarline;
}

} // namespace

CSystemManager::CSystemManager(CScoreIdGenerator* pIdGenerator) : m_pIdGenerator(pIdGenerator) {}

CSystemManager::~CSystemManager()
{
    // A staff tells only the measures it lists that it goes. One that points at a staff without
    // being listed there (a staff record read over a built staff) lets go of it now, or its
    // own deletion below would tell the deleted staff.
    for (CSystem* pSystem : m_systems) {
        for (size_t row = 0; pSystem && row < pSystem->GetNumMeasures(); ++row) {
            CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
            const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
            if (pStaff && pStaff->FindMeasure(pMeasure) < 0)
                pMeasure->SetStaff(nullptr);
        }
    }
    std::vector<CStaff*> staves;
    staves.swap(m_staves);
    for (CStaff* pStaff : staves)
        delete pStaff;
    std::vector<CSystem*> systems;
    systems.swap(m_systems);
    for (CSystem* pSystem : systems)
        delete pSystem;
}

void CSystemManager::CreateSystemManager()
{
    InsertNewStaff(0, STAFF_NORMAL, 0);
    InsertNewSystem(0, kNewPartWidth, BARLINE_SINGLE);
}

void CSystemManager::CreateSystemManager(uint32_t nStaffID, uint32_t nSystemID, uint32_t nMeasureID,
                                         uint32_t nBegBarlineID, uint32_t nEndBarlineID)
{
    InsertNewStaff(nStaffID, STAFF_NORMAL, 0);
    CreateFirstSystem(nSystemID, nMeasureID, nBegBarlineID, nEndBarlineID);
    RenumberBarlines();
}

CSystem* CSystemManager::CreateFirstSystem(uint32_t nSystemID, uint32_t nMeasureID, uint32_t nBegBarlineID,
                                           uint32_t nEndBarlineID)
{
    auto* pSystem = new CSystem(nSystemID, 0, this, 0);
    m_systems.insert(m_systems.begin(), pSystem);
    pSystem->CreateBasicSystem(this, m_staves, nMeasureID, CSystem::kDefaultFavouriteWidth);
    (new CBarlineChunk(nBegBarlineID, BARLINE_SINGLE))->InsertSelfToSystem(pSystem, true);
    (new CBarlineChunk(nEndBarlineID, BARLINE_SINGLE))->InsertSelfToSystem(pSystem, false);
    return pSystem;
}

void CSystemManager::CreateEmptySystemManager(size_t nStaves, size_t nSystems)
{
    m_staves.assign(nStaves, nullptr);
    m_systems.assign(nSystems, nullptr);
}

CStaff* CSystemManager::InsertNewStaff(uint32_t id, STAFF_TYPE nType, int nIndex)
{
    if (id == 0)
        id = m_pIdGenerator->GetNewID();
    const size_t index = nIndex < 0 ? 0 : std::min(static_cast<size_t>(nIndex), m_staves.size());
    auto* pStaff = new CStaff(id);
    pStaff->CreateStaff(this, static_cast<int>(index), m_systems.size());
    pStaff->SetStaffType(nType);
    m_staves.insert(m_staves.begin() + static_cast<ptrdiff_t>(index), pStaff);
    RenumberStaffs();
    ReassignAllSystems();
    MirrorInsertedStaff(pStaff);
    return pStaff;
}

void CSystemManager::RemoveEmptyStaff(CStaff* pStaff)
{
    const auto found = std::find(m_staves.begin(), m_staves.end(), pStaff);
    if (found == m_staves.end())
        return;
    MirrorRemovedStaff(pStaff);
    m_staves.erase(found);
    pStaff->SetSystemManager(nullptr);
    delete pStaff;
    RenumberStaffs();
    ReassignAllSystems();
}

void CSystemManager::InsertNewMeasuresToStaff(int nRow, CScoreOperator* pOperator, CScoreIdGenerator* pIdGenerator)
{
    for (size_t column = 0; column < m_systems.size(); ++column) {
        if (!m_systems[column]->GetMeasureRef(nRow))
            InsertNewMeasure(static_cast<int>(column), nRow, pOperator, pIdGenerator);
    }
}

CMeasure* CSystemManager::InsertNewMeasure(int nColumn, int nRow, CScoreOperator* pOperator,
                                           CScoreIdGenerator* pIdGenerator)
{
    CSystem* pSystem = GetSystemRef(nColumn);
    CStaff* pStaff = GetStaffRef(nRow);
    if (!pSystem || !pStaff)
        return nullptr;
    const uint32_t id = (pIdGenerator ? pIdGenerator : m_pIdGenerator)->GetNewID();
    if (RecordsAtoms(pOperator) && m_pPart) {
        RecordAtom(*pOperator, std::make_unique<COpMeasureCreate>(pStaff, pSystem, id));
        return pSystem->GetMeasureRef(nRow);
    }
    return COpMeasureCreate::DoIt(pStaff, pSystem, id);
}

CStaff* CSystemManager::CreateMeasuresForNewStaff(CScoreOperator* pOperator, uint32_t nStaffID, const CStaff* pModel)
{
    CStaff* pStaff = FindStaffByID(nStaffID);
    if (!pStaff)
        return nullptr;
    // A cell that already holds a measure keeps it; a new one takes the model's layout.
    const int row = FindStaffPosition(pStaff);
    for (size_t column = 0; column < m_systems.size(); ++column) {
        if (m_systems[column]->GetMeasureRef(row))
            continue;
        CMeasure* pMeasure = InsertNewMeasure(static_cast<int>(column), row, pOperator, m_pIdGenerator);
        const CMeasure* pModelMeasure = pModel ? pModel->GetMeasureRef(column) : nullptr;
        if (pMeasure && pModelMeasure)
            pModelMeasure->CopyPropertiesTo(pMeasure, pOperator, false, false);
    }
    const CMeasure* pModelFirst = pModel ? pModel->GetMeasureRef(0) : nullptr;
    const CClefChunk* pModelClef = pModelFirst ? pModelFirst->GetBeginingClef() : nullptr;
    CMeasure* pFirst = pStaff->GetMeasureRef(0);
    if (pModelClef && pFirst) {
        if (CClefChunk* pClef = CClefChunk::InsertClef(pOperator, pFirst, 0, m_pIdGenerator->GetNewID()))
            pClef->SetClefType(pOperator, pModelClef->GetClefType());
    }
    return pStaff;
}

namespace {

// The measure's first track-name meta symbol, taken out of it.
CMeasureChunk* SwapTakeTrackName(CMeasure* pMeasure)
{
    if (!pMeasure)
        return nullptr;
    for (CMeasureChunk* pChunk = pMeasure->GetFirstChunk(CMetaEvChunk::kTag); pChunk;
         pChunk = pMeasure->GetNextChunk(pChunk, CMetaEvChunk::kTag)) {
        if (pChunk->GetChunkSubType() == static_cast<int>(CMetaEvChunk::kTrackName)) {
            pMeasure->RemoveChunk(pChunk, false, nullptr);
            return pChunk;
        }
    }
    return nullptr;
}

} // namespace

void CSystemManager::SwapMeasures(CStaff* pStaffA, int nColumnA, CStaff* pStaffB, int nColumnB)
{
    CSystem* pSystemA = GetSystemRef(nColumnA);
    CSystem* pSystemB = GetSystemRef(nColumnB);
    if (!pStaffA || !pStaffB || !pSystemA || !pSystemB)
        return;
    CMeasure* pA = pStaffA->GetMeasureRef(static_cast<size_t>(nColumnA));
    CMeasure* pB = pStaffB->GetMeasureRef(static_cast<size_t>(nColumnB));
    // A track's name belongs to the row, not to the music that moves.
    CMeasureChunk* pNameA = SwapTakeTrackName(pA);
    CMeasureChunk* pNameB = SwapTakeTrackName(pB);
    pStaffA->SetMeasure(static_cast<size_t>(nColumnA), pB);
    pStaffB->SetMeasure(static_cast<size_t>(nColumnB), pA);
    pSystemA->SetMeasure(pStaffA->GetNumber(), pB);
    pSystemB->SetMeasure(pStaffB->GetNumber(), pA);
    if (pNameA && pB)
        pB->InsertChunk(pNameA);
    if (pNameB && pA)
        pA->InsertChunk(pNameB);
    // The clef and key in force follow a measure's staff: a measure that changed staff reads
    // its new staff's, and the staff it left reads on without it.
    for (CStaff* pStaff : {pStaffA, pStaffB}) {
        pStaff->CheckKeySignatures(!pStaff->GetClefRecalculation());
        pStaff->RecalculateClefInfo();
        if (pStaffB == pStaffA)
            break;
    }
    if (pA && pB)
        MirrorSwappedMeasures(pA, pB);
}

CSystem* CSystemManager::InsertNewSystem(int nIndex, int32_t nWidth, BarlineType nBarlineType)
{
    const size_t index = nIndex < 0 ? 0 : std::min(static_cast<size_t>(nIndex), m_systems.size());
    auto* pSystem = new CSystem(m_pIdGenerator->GetNewID(), 0, this, -1);
    pSystem->CreateSystem(this, m_staves, static_cast<int>(index), nWidth);
    m_systems.insert(m_systems.begin() + static_cast<ptrdiff_t>(index), pSystem);
    CSystem* pPrev = index > 0 ? m_systems[index - 1] : nullptr;
    CSystem* pNext = index + 1 < m_systems.size() ? m_systems[index + 1] : nullptr;
    if (pPrev && pPrev->GetEndBarline())
        pPrev->GetEndBarline()->InsertSelfToSystem(pSystem, true);
    else
        (new CBarlineChunk(m_pIdGenerator->GetNewID(), nBarlineType))->InsertSelfToSystem(pSystem, true);
    auto* pEnd = new CBarlineChunk(m_pIdGenerator->GetNewID(), nBarlineType);
    pEnd->InsertSelfToSystem(pSystem, false);
    if (pNext)
        pEnd->InsertSelfToSystem(pNext, true);
    RenumberBarlines();
    if (pPrev && pPrev->GetTimeSignature())
        pPrev->GetTimeSignature()->AssociateToSystem(pSystem, true);
    return pSystem;
}

CSystem* CSystemManager::InsertNewSystem(uint32_t nSystemID, uint32_t nBarlineID, int nIndex, bool bBefore)
{
    if (m_systems.empty())
        return nullptr;
    const size_t index = nIndex < 0 ? 0 : std::min(static_cast<size_t>(nIndex), m_systems.size());
    auto* pSystem = new CSystem(nSystemID, m_staves.size(), this, -1);
    for (CStaff* pStaff : m_staves)
        pStaff->InsertMeasureAtPos(index, nullptr);
    CSystem* pPrev = index > 0 ? m_systems[index - 1] : nullptr;
    CSystem* pNext = index < m_systems.size() ? m_systems[index] : nullptr;
    m_systems.insert(m_systems.begin() + static_cast<ptrdiff_t>(index), pSystem);
    auto* pBarline = new CBarlineChunk(nBarlineID, BARLINE_SINGLE);
    if ((bBefore || index == 0) && pNext) {
        // The new system goes in front of N and takes N's begin barline as its end barline.
        CBarlineChunk* pShared = pNext->GetBegBarline();
        pNext->ForgetBarline(pShared);
        if (pShared) {
            pShared->SetRightSystem(nullptr);
            pShared->InsertSelfToSystem(pNext, true);
            if (pPrev)
                pPrev->ForgetBarline(pShared);
            pShared->SetLeftSystem(nullptr);
            pShared->InsertSelfToSystem(pSystem, false);
        }
        pBarline->InsertSelfToSystem(pSystem, true);
        if (pPrev)
            pBarline->InsertSelfToSystem(pPrev, false);
    } else if (bBefore) {
        // Last place: P's end barline stays the final one, now behind the new system.
        CBarlineChunk* pFinal = pPrev->GetEndBarline();
        pPrev->ForgetBarline(pFinal);
        if (pFinal) {
            pFinal->SetLeftSystem(nullptr);
            pFinal->InsertSelfToSystem(pSystem, false);
        }
        pBarline->InsertSelfToSystem(pSystem, true);
        pBarline->InsertSelfToSystem(pPrev, false);
    } else {
        CBarlineChunk* pShared = pPrev->GetEndBarline();
        if (pNext)
            pNext->ForgetBarline(pShared);
        if (pShared) {
            pShared->SetRightSystem(nullptr);
            pShared->InsertSelfToSystem(pSystem, true);
        }
        pBarline->InsertSelfToSystem(pSystem, false);
        if (pNext)
            pBarline->InsertSelfToSystem(pNext, true);
    }
    RenumberBarlines();
    MirrorInsertedSystem(pSystem);
    // The new system runs in the meter of the one before it, as one made without a history
    // does; in front of the first, a paste or the caller brings a meter forward.
    if (pPrev && pPrev->GetTimeSignature())
        pPrev->GetTimeSignature()->AssociateToSystem(pSystem, true);
    return pSystem;
}

void CSystemManager::RemoveEmptySystem(CSystem* pSystem, bool bRemoveBegin, CScoreObjectList* pRemoved)
{
    const int index = FindSystemPosition(pSystem);
    if (index == kNotFound)
        return;
    MirrorRemovedSystem(pSystem);
    CSystem* pPrev = GetSystemRef(index - 1);
    CSystem* pNext = GetSystemRef(index + 1);
    if (bRemoveBegin) {
        if (pPrev)
            pPrev->ClearBarline(false, pRemoved);
        pSystem->ClearBarline(true, pRemoved);
        CBarlineChunk* pEnd = pSystem->GetEndBarline();
        pSystem->ForgetBarline(pEnd);
        if (pEnd) {
            pEnd->SetLeftSystem(nullptr);
            if (pPrev)
                pEnd->InsertSelfToSystem(pPrev, false);
            else if (!pEnd->GetRightSystem())
                DeleteDetachedBarline(pEnd, pRemoved);
        }
    } else {
        if (pNext)
            pNext->ClearBarline(true, pRemoved);
        pSystem->ClearBarline(false, pRemoved);
        CBarlineChunk* pBegin = pSystem->GetBegBarline();
        pSystem->ForgetBarline(pBegin);
        if (pBegin) {
            pBegin->SetRightSystem(nullptr);
            if (pNext)
                pBegin->InsertSelfToSystem(pNext, true);
            else if (!pBegin->GetLeftSystem())
                DeleteDetachedBarline(pBegin, pRemoved);
        }
    }
    for (CStaff* pStaff : m_staves)
        pStaff->RemoveMeasureAtPos(static_cast<size_t>(index), false);
    m_systems.erase(m_systems.begin() + index);
    pSystem->SetSystemManager(nullptr);
    RenumberBarlines();
}

void CSystemManager::RemoveSystemAndMeasures(CSystem* pSystem, bool bRemoveBegin, CScoreObjectList* pRemoved)
{
    // The list records every pointer that goes: the system, then each measure's chunks and the
    // measure.
    if (pRemoved)
        pRemoved->AddTail(pSystem);
    for (size_t row = pSystem->GetNumMeasures(); row-- > 0;) {
        CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
        if (!pMeasure)
            continue;
        if (pRemoved)
            pMeasure->PushSelfToEmptyPointers(*pRemoved);
        pMeasure->RemoveMeasure(nullptr);
    }
    RemoveEmptySystem(pSystem, bRemoveBegin, pRemoved);
    delete pSystem;
}

void CSystemManager::RemoveAllButOne(CScoreOperator* pOperator)
{
    for (CStaff* pStaff : m_staves) {
        const std::list<CLongChunkData*> spans = pStaff->GetLongSymbols();
        for (CLongChunkData* pSpan : spans)
            pSpan->Remove(pOperator, nullptr);
    }
    for (CSystem* pSystem : m_systems)
        pSystem->RemoveContents(pOperator);
    while (m_staves.size() > 1) {
        // A normal staff takes the ossia staves above it along; when they reach up to the top
        // row they go one by one instead, so that the part keeps a staff.
        CStaff* pLast = m_staves.back();
        const bool ossiaUpToTop =
            !pLast->IsOssia() && std::all_of(m_staves.begin(), m_staves.end() - 1, [](const CStaff* pStaff) {
                return pStaff->GetStaffType() == STAFF_OSSIA_ABOVE;
            });
        (ossiaUpToTop ? m_staves.front() : pLast)->Remove(pOperator);
    }
    while (m_systems.size() > 1) {
        // With an undo history each system goes through its own recorded removal.
        if (!RecordsAtoms(pOperator) || !m_systems.back()->Remove(pOperator))
            RemoveSystemAndMeasures(m_systems.back(), true, nullptr);
    }
    if (CMeasure* pMeasure = GetFirstMeasure(false))
        pMeasure->UnselectMeasure();
}

CSystem* CSystemManager::GetSystemRef(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_systems.size())
        return nullptr;
    return m_systems[static_cast<size_t>(nIndex)];
}

CStaff* CSystemManager::GetStaffRef(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_staves.size())
        return nullptr;
    return m_staves[static_cast<size_t>(nIndex)];
}

CSystem* CSystemManager::GetFirstSystem() const
{
    return m_systems.empty() ? nullptr : m_systems.front();
}

CSystem* CSystemManager::GetLastSystem() const
{
    return m_systems.empty() ? nullptr : m_systems.back();
}

int CSystemManager::GetNumOfNoOssiaStaffs() const
{
    return static_cast<int>(
        std::count_if(m_staves.begin(), m_staves.end(), [](const CStaff* s) { return s && !s->IsOssia(); }));
}

int CSystemManager::FindSystemPosition(const CSystem* pSystem) const
{
    // The system's own index answers at once when it is right; a conversion asks for every
    // system in turn, and searching each made it quadratic in the number of systems.
    if (pSystem) {
        const int index = pSystem->GetIndex();
        if (index >= 0 && static_cast<size_t>(index) < m_systems.size()
            && m_systems[static_cast<size_t>(index)] == pSystem)
            return index;
    }
    const auto found = std::find(m_systems.begin(), m_systems.end(), pSystem);
    return found == m_systems.end() ? kNotFound : static_cast<int>(found - m_systems.begin());
}

int CSystemManager::FindStaffPosition(const CStaff* pStaff) const
{
    const auto found = std::find(m_staves.begin(), m_staves.end(), pStaff);
    return found == m_staves.end() ? kNotFound : static_cast<int>(found - m_staves.begin());
}

CSystem* CSystemManager::FindSystemByID(uint32_t id) const
{
    for (CSystem* pSystem : m_systems) {
        if (pSystem && pSystem->GetID() == id)
            return pSystem;
    }
    return nullptr;
}

CStaff* CSystemManager::FindStaffByID(uint32_t id) const
{
    for (CStaff* pStaff : m_staves) {
        if (pStaff && pStaff->GetID() == id)
            return pStaff;
    }
    return nullptr;
}

CMeasure* CSystemManager::FindMeasureByID(uint32_t id) const
{
    for (CSystem* pSystem : m_systems) {
        if (CMeasure* pMeasure = pSystem ? pSystem->FindMeasureByID(id) : nullptr)
            return pMeasure;
    }
    return nullptr;
}

CBarlineChunk* CSystemManager::FindBarlineByID(uint32_t id) const
{
    for (CSystem* pSystem : m_systems) {
        if (!pSystem)
            continue;
        if (pSystem->GetBegBarline() && pSystem->GetBegBarline()->GetID() == id)
            return pSystem->GetBegBarline();
        if (pSystem->GetEndBarline() && pSystem->GetEndBarline()->GetID() == id)
            return pSystem->GetEndBarline();
    }
    return nullptr;
}

int CSystemManager::FindNoOssiaStaffPosition(const CStaff* pStaff) const
{
    int position = 0;
    for (const CStaff* pRow : m_staves) {
        if (pRow == pStaff)
            return pRow->IsOssia() ? kNotFound : position;
        if (pRow && !pRow->IsOssia())
            ++position;
    }
    return kNotFound;
}

CStaff* CSystemManager::GetNoOssiaStaffRef(int n) const
{
    for (CStaff* pStaff : m_staves) {
        if (pStaff && !pStaff->IsOssia() && n-- == 0)
            return pStaff;
    }
    return nullptr;
}

CStaff* CSystemManager::GetFirstStaff(bool bShownOnly) const
{
    for (CStaff* pStaff : m_staves) {
        if (!bShownOnly)
            return pStaff;
        for (size_t column = 0; pStaff && column < pStaff->GetNumMeasures(); ++column) {
            const CMeasure* pMeasure = pStaff->GetMeasureRef(column);
            if (pMeasure && pMeasure->IsShown())
                return pStaff;
        }
    }
    return nullptr;
}

CMeasure* CSystemManager::GetFirstMeasure(bool bShownOnly) const
{
    const CSystem* pFirst = GetFirstSystem();
    if (!pFirst)
        return nullptr;
    return bShownOnly ? pFirst->GetFirstVisibleMeasure() : pFirst->GetMeasureRef(0);
}

bool CSystemManager::HasOssia() const
{
    return std::any_of(m_staves.begin(), m_staves.end(), [](const CStaff* s) { return s && s->IsOssia(); });
}

bool CSystemManager::HasAnyPercussionStaff() const
{
    return std::any_of(m_staves.begin(), m_staves.end(), [](const CStaff* s) { return s && s->IsPercussionStaff(); });
}

void CSystemManager::SetFavouriteMeasureDistancesForStaff(CScoreOperator* pOperator, uint32_t nStaffID, int32_t nTop,
                                                          int32_t nBottom, int32_t nLineDistance)
{
    if (CStaff* pStaff = FindStaffByID(nStaffID))
        pStaff->SetFavouriteMeasureDistances(pOperator, nTop, nBottom, nLineDistance);
}

void CSystemManager::UpdateBeginningTempo()
{
    for (size_t column = 0; column + 1 < m_systems.size(); ++column) {
        const CSystem* pSystem = m_systems[column];
        const ITempoChange* pLatest = nullptr;
        uint32_t latest = 0;
        for (size_t row = 0; row < pSystem->GetNumMeasures(); ++row) {
            const CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
            if (!pMeasure)
                continue;
            for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                const auto* pTempo = dynamic_cast<const ITempoChange*>(pChunk);
                if (!pTempo)
                    continue;
                const uint32_t time = pChunk->GetTimePosFromPosition();
                if (!pLatest || time > latest) {
                    pLatest = pTempo;
                    latest = time;
                }
            }
        }
        m_systems[column + 1]->SetBeginningTempo(pLatest ? pLatest->GetBPM() : pSystem->GetBeginningTempo());
    }
}

int CSystemManager::GetFirstMeasureNumber() const
{
    return m_systems.empty() ? 0 : m_systems.front()->GetNumber();
}

int CSystemManager::GetLastMeasureNumber() const
{
    return m_systems.empty() ? 0 : m_systems.back()->GetNumber();
}

CSystem* CSystemManager::GetSystemWithNumber(int n) const
{
    for (size_t i = 0; i < m_systems.size(); ++i) {
        const int number = m_systems[i]->GetNumber();
        if (number == n)
            return m_systems[i];
        if (number > n)
            return i > 0 ? m_systems[i - 1] : nullptr;
    }
    if (m_systems.empty())
        return nullptr;
    const CSystem* pLast = m_systems.back();
    if (pLast->GetMultiRest() > 0 && n < pLast->GetNumber() + pLast->GetMultiRest())
        return m_systems.back();
    return nullptr;
}

int32_t CSystemManager::CalculateMaximalWidth() const
{
    // Widths come from the file: summed in 64 bits so that many wide systems cannot wrap.
    int64_t width = 0;
    for (const CSystem* pSystem : m_systems)
        width += pSystem->GetFavouriteWidth();
    if (!m_systems.empty()) {
        width += int64_t(m_systems.front()->GetFavouriteSystemParam(CSystem::kLeftIndent))
                 + m_systems.front()->GetFavouriteSystemParam(CSystem::kRightIndent);
    }
    return ClampToInt32(width);
}

void CSystemManager::SaveStaffIDs(CZAZSaver& saver, bool) const
{
    std::vector<uint32_t> ids;
    for (const CStaff* pStaff : m_staves)
        ids.push_back(pStaff ? pStaff->GetID() : 0);
    saver.AddIDList(ids);
}

void CSystemManager::SaveSystemIDs(CZAZSaver& saver) const
{
    std::vector<uint32_t> ids;
    for (const CSystem* pSystem : m_systems)
        ids.push_back(pSystem ? pSystem->GetID() : 0);
    saver.AddIDList(ids);
}

void CSystemManager::SaveStaffs(CZAZSaver& saver, bool bCopyOnly) const
{
    for (CStaff* pStaff : m_staves) {
        if (pStaff)
            pStaff->Save(saver, bCopyOnly);
    }
}

void CSystemManager::SaveSystemsAndMeasures(CZAZSaver& saver, bool bCopyOnly) const
{
    if (m_systems.empty() || !m_systems.front())
        return;
    if (CBarlineChunk* pFirst = m_systems.front()->GetBegBarline())
        pFirst->Save(saver, bCopyOnly);
    for (CSystem* pSystem : m_systems) {
        if (!pSystem)
            continue;
        pSystem->Save(saver, bCopyOnly);
        if (CBarlineChunk* pEnd = pSystem->GetEndBarline())
            pEnd->Save(saver, bCopyOnly);
    }
}

void CSystemManager::SetStaff(size_t nIndex, CStaff* pStaff)
{
    if (nIndex >= m_staves.size())
        m_staves.resize(nIndex + 1, nullptr);
    m_staves[nIndex] = pStaff;
    if (pStaff)
        pStaff->SetSystemManager(this);
}

void CSystemManager::SetSystem(size_t nIndex, CSystem* pSystem)
{
    if (nIndex >= m_systems.size())
        m_systems.resize(nIndex + 1, nullptr);
    m_systems[nIndex] = pSystem;
    if (pSystem) {
        pSystem->SetSystemManager(this);
        pSystem->SetIndex(static_cast<int>(nIndex));
    }
}

void CSystemManager::AddToList(CScoreObjectList& list)
{
    for (CSystem* pSystem : m_systems) {
        pSystem->AddToList(list);
        if (pSystem->GetEndBarline())
            pSystem->GetEndBarline()->AddToList(list);
    }
    for (CStaff* pStaff : m_staves)
        pStaff->AddToList(list);
    if (!m_systems.empty() && m_systems.front()->GetBegBarline())
        m_systems.front()->GetBegBarline()->AddToList(list);
}

void CSystemManager::AddToListInSaveOrder(CScoreObjectList& list) const
{
    auto addBarline = [&list](CBarlineChunk* pBarline) {
        if (!pBarline)
            return;
        list.AddTail(pBarline);
        for (size_t i = 0; i < pBarline->GetNumJumpSymbols(); ++i)
            list.AddTail(pBarline->GetJumpSymbol(i));
    };
    for (CStaff* pStaff : m_staves) {
        list.AddTail(pStaff);
        for (CLongChunkData* pSpan : pStaff->GetLongSymbols())
            list.AddTail(pSpan);
    }
    if (CSystem* pFirst = GetFirstSystem())
        addBarline(pFirst->GetBegBarline());
    for (CSystem* pSystem : m_systems) {
        list.AddTail(pSystem);
        for (size_t row = 0; row < pSystem->GetNumMeasures(); ++row) {
            CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
            list.AddTail(pMeasure);
            for (CMeasureChunk* pChunk : pMeasure->GetChunks())
                pChunk->AddToList(list);
            if (pMeasure->IsKeySignatureFirst())
                list.AddTail(pMeasure->GetKeySignature());
        }
        if (CTimeSignatureChunk* pTime = pSystem->GetTimeSignature(); pTime && pTime->IsFirst(pSystem))
            list.AddTail(pTime);
        addBarline(pSystem->GetEndBarline());
    }
}

void CSystemManager::ToCopy(bool bToCopy)
{
    for (CSystem* pSystem : m_systems)
        pSystem->ToCopy(bToCopy);
    for (CStaff* pStaff : m_staves)
        pStaff->ToCopy(bToCopy);
}

bool CSystemManager::SelectedToCopy()
{
    bool any = false;
    for (CSystem* pSystem : m_systems)
        any = pSystem->SelectedToCopy() || any;
    for (CStaff* pStaff : m_staves)
        any = pStaff->SelectedToCopy() || any;
    return any;
}

void CSystemManager::ChceckPedals()
{
    for (CStaff* pStaff : m_staves) {
        if (pStaff)
            pStaff->CheckPedals();
    }
}

void CSystemManager::RenumberBarlines()
{
    if (m_bBarlineNumbersHeld) {
        // The columns keep their places while an expansion inserts them one by one; their
        // measure numbers come once it is done.
        for (size_t i = 0; i < m_systems.size(); ++i) {
            if (m_systems[i])
                m_systems[i]->SetIndex(static_cast<int>(i));
        }
        return;
    }
    // A part of a score numbers from the document's first measure number; a grid outside any
    // score from its own.
    const CScore* pScore = m_pPart ? m_pPart->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    int number = pDoc ? pDoc->GetPropertyValue_int(kPropFirstMeasureNumber) : m_nFirstMeasureNumber;
    for (size_t i = 0; i < m_systems.size(); ++i) {
        CSystem* pSystem = m_systems[i];
        if (!pSystem)
            continue;
        pSystem->SetIndex(static_cast<int>(i));
        if (i == 0)
            pSystem->SetBarlineNumber(true, number);
        else
            number = pSystem->GetBeginingBarlineNumber();
        const int32_t rest = pSystem->GetMultiRest();
        number += rest >= 2 ? rest : 1;
        pSystem->SetBarlineNumber(false, number);
    }
}

void CSystemManager::RenumberStaffs()
{
    for (size_t i = 0; i < m_staves.size(); ++i) {
        if (m_staves[i])
            m_staves[i]->SetNumber(static_cast<int>(i));
    }
}

void CSystemManager::ReassignAllSystems()
{
    for (CSystem* pSystem : m_systems)
        pSystem->ReasignMeasuresToStaffs(m_staves);
}

CSystemManager::GridError CSystemManager::CheckGrid() const
{
    if (m_staves.empty() || m_staves.size() > static_cast<size_t>(kMaxStaves))
        return GridError::StaffCount;
    if (m_systems.empty())
        return GridError::NoSystem;
    if (std::find(m_staves.begin(), m_staves.end(), nullptr) != m_staves.end()
        || std::find(m_systems.begin(), m_systems.end(), nullptr) != m_systems.end())
        return GridError::EmptySlot;
    // Lookups by id would find only one of two rows or columns with the same id.
    std::unordered_set<uint32_t> ids;
    for (const CStaff* pStaff : m_staves) {
        if (!ids.insert(pStaff->GetID()).second)
            return GridError::DuplicateID;
    }
    ids.clear();
    for (const CSystem* pSystem : m_systems) {
        if (!ids.insert(pSystem->GetID()).second)
            return GridError::DuplicateID;
    }
    // A measure found in its place names that place's staff and system, which are each in one
    // place only (their ids differ), so no measure can stand in two places: no set of the
    // measures seen is needed (one of a large score's would be the load's highest use of memory).
    for (size_t row = 0; row < m_staves.size(); ++row) {
        const CStaff* pStaff = m_staves[row];
        if (pStaff->GetNumMeasures() != m_systems.size())
            return GridError::EmptySlot;
        for (size_t column = 0; column < m_systems.size(); ++column) {
            const CSystem* pSystem = m_systems[column];
            if (pSystem->GetNumMeasures() != m_staves.size())
                return GridError::EmptySlot;
            const CMeasure* pMeasure = pStaff->GetMeasureRef(column);
            if (!pMeasure)
                return GridError::EmptySlot;
            if (pSystem->GetMeasureRef(static_cast<int>(row)) != pMeasure || pMeasure->GetStaff() != pStaff
                || pMeasure->GetSystem() != pSystem)
                return GridError::MeasureOutOfPlace;
        }
    }
    for (size_t column = 0; column < m_systems.size(); ++column) {
        const CSystem* pSystem = m_systems[column];
        const CBarlineChunk* pBegin = pSystem->GetBegBarline();
        const CBarlineChunk* pEnd = pSystem->GetEndBarline();
        if (!pBegin || !pEnd)
            return GridError::MissingBarline;
        const CSystem* pPrev = column > 0 ? m_systems[column - 1] : nullptr;
        const CSystem* pNext = column + 1 < m_systems.size() ? m_systems[column + 1] : nullptr;
        if (pBegin->GetRightSystem() != pSystem || pEnd->GetLeftSystem() != pSystem || pBegin->GetLeftSystem() != pPrev
            || pEnd->GetRightSystem() != pNext || (pPrev && pPrev->GetEndBarline() != pBegin))
            return GridError::BarlineLinks;
    }
    return GridError::None;
}

CSystemManager::GridError CSystemManager::FinishLoading(bool bNeighbourNotes)
{
    if (m_staves.empty() || m_staves.size() > static_cast<size_t>(kMaxStaves))
        return GridError::StaffCount;
    RenumberStaffs();
    RenumberBarlines();
    for (CStaff* pStaff : m_staves) {
        if (pStaff)
            pStaff->OnFinishLoading();
    }
    for (CSystem* pSystem : m_systems) {
        if (pSystem)
            pSystem->OnFinishLoading();
    }
    RenumberBarlines();
    const GridError error = CheckGrid();
    if (error == GridError::None && bNeighbourNotes)
        RestoreVisitingEvents();
    return error;
}

void CSystemManager::RestoreVisitingEvents()
{
    // Notes written on the staff above or below sound under that staff's clef and accidentals,
    // which the event's stand-in there carries. Stand-ins are never saved: a loaded grid makes
    // them again, or such notes would sound under their own staff's clef.
    for (CStaff* pStaff : m_staves) {
        for (size_t column = 0; pStaff && column < m_systems.size(); ++column) {
            CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<int>(column));
            if (!pMeasure)
                continue;
            for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                if (pChunk->GetTag() != CVerticalEventChunk::kTag)
                    continue;
                auto* pVE = static_cast<CVerticalEventChunk*>(pChunk);
                for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                    const auto* pStem = TagCast<CStemChunk>(pVE->GetVoiceChunk(slot));
                    if (!pStem)
                        continue;
                    for (const CNoteChunk* pNote : pStem->GetNotes()) {
                        if (pNote->IsOnNeighbourStaff())
                            pVE->GetVisitingVe(pNote->GetStaffSide(), true);
                    }
                }
            }
        }
    }
}

void CSystemManager::SetupClefsAndSignatures()
{
    for (CStaff* pStaff : m_staves) {
        if (!pStaff)
            continue;
        // A clef recalculation sets the events up again with the keys just checked.
        pStaff->CheckKeySignatures(!pStaff->GetClefRecalculation());
        pStaff->RecalculateClefInfo();
    }
}

void CSystemManager::CheckTimeSignatures()
{
    for (size_t column = 1; column < m_systems.size(); ++column) {
        CTimeSignatureChunk* pPrev = m_systems[column - 1] ? m_systems[column - 1]->GetTimeSignature() : nullptr;
        if (m_systems[column] && !m_systems[column]->GetTimeSignature() && pPrev)
            pPrev->AssociateToSystem(m_systems[column], true);
    }
}

void CSystemManager::CheckClefs()
{
    for (CStaff* pStaff : m_staves) {
        if (pStaff)
            pStaff->RecalculateClefInfo();
    }
}

} // namespace vq
