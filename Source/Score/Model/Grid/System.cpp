/*
 * Holds one bar across the staves as a row of measures, with the two barlines beside it, the time
 * signature in force and its layout numbers, and carries them through loading, editing and saving.
 * Loading goes in steps: Load reads ids into m_IDLists, ConnectSelfTo turns them into pointers as
 * objects are offered, and OnFinishLoading drops the lookup index. A row may have no measure, so a
 * null slot is an ordinary value in the loops. Edits that take an operator record an atom when it
 * records, and otherwise use the direct setter. The timing batch at the end lets many changes in
 * one column share a single timing pass.
 */
#include "Score/Model/Grid/System.h"

#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>
#include <memory>

namespace vq {

namespace {

// Positions in m_IDLists, not the order of the saved record, where the part id comes first and the
// measure ids follow the barline and time-signature ids. The count also serves as the test for
// whether the lists have been set up.
constexpr size_t kSystemMeasureList = 0;
constexpr size_t kSystemPartList = 1;
constexpr size_t kBarlineList = 2;
constexpr size_t kTimeSignatureList = 3;
constexpr size_t kSystemLoadListCount = 4;

} // namespace

// The rows start as null slots, so the column has its full height before any measure is put in
// with SetMeasure.
CSystem::CSystem(uint32_t id, size_t nRows, CSystemManager* pManager, int nIndex)
    : CScoreObject(kTag, id), m_nIndex(nIndex), m_pManager(pManager), m_measures(nRows, nullptr)
{}

CSystem::~CSystem()
{
    // Other systems of the same run may share this time signature, so the system leaves it rather
    // than deleting it.
    if (m_pTimeSignature)
        m_pTimeSignature->DeassociateFromSystem(this, true);
    ClearBarline(true, nullptr);
    ClearBarline(false, nullptr);
    std::vector<CMeasure*> measures;
    // The rows are emptied before any measure is deleted, so a call back into this system, such as
    // ForgetMeasure, finds nothing to change and cannot disturb the list being walked.
    measures.swap(m_measures);
    for (CMeasure* pMeasure : measures) {
        if (!pMeasure)
            continue;
        // The measure loses its way back to the system first, so that its destruction does not
        // work through a system that is itself half gone.
        pMeasure->SetSystem(nullptr);
        delete pMeasure;
    }
}

void CSystem::PrepareLoadData()
{
    // Calling this again is harmless: resize keeps the ids already there and fills new places with
    // 0, which stands for no object. That lets Load and the id setters each call it, in any order.
    m_IDLists.resize(kSystemLoadListCount);
    m_IDLists[kSystemPartList].resize(1);
    m_IDLists[kBarlineList].resize(2);
    m_IDLists[kTimeSignatureList].resize(1);
}

void CSystem::SetLoadPartID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kSystemPartList][0] = id;
}

void CSystem::AddMeasureID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kSystemMeasureList].push_back(id);
    // The id and its null slot are added together, because ConnectSelfTo uses an id's place in the
    // list as the measure's row.
    m_measures.push_back(nullptr);
    m_measureIndex.Added(m_IDLists[kSystemMeasureList]);
}

void CSystem::SetBegBarlineID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kBarlineList][0] = id;
}

void CSystem::SetEndBarlineID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kBarlineList][1] = id;
}

void CSystem::SetTimeSignatureID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kTimeSignatureList][0] = id;
}

bool CSystem::HasTimeSignatureID() const
{
    // The size is tested first, since a system that was never loaded has no lists to index.
    return m_IDLists.size() >= kSystemLoadListCount && m_IDLists[kTimeSignatureList][0] != 0;
}

uint32_t CSystem::GetLoadPartID() const
{
    // Save falls back on this id when the system has no manager, so the lists have to outlive the
    // load. 0 means that none were set up.
    return m_IDLists.size() < kSystemLoadListCount ? 0 : m_IDLists[kSystemPartList][0];
}

uint32_t CSystem::GetBegBarlineID_Load() const
{
    return m_IDLists.size() < kSystemLoadListCount ? 0 : m_IDLists[kBarlineList][0];
}

uint32_t CSystem::GetEndBarlineID_Load() const
{
    return m_IDLists.size() < kSystemLoadListCount ? 0 : m_IDLists[kBarlineList][1];
}

void CSystem::Save(CZAZSaver& saver, bool bClipboardOnly)
{
    // Load reads these fields by position, so an added, dropped or reordered field has to change
    // in both methods alike. The measures' own records follow once this one is finished.
    saver.StartObject(GetTag(), GetID(), this);
    saver.AddNumber(static_cast<uint32_t>(m_pManager ? m_pManager->GetPartID() : GetLoadPartID()));
    saver.AddNumber(static_cast<uint32_t>(m_pBegBarline ? m_pBegBarline->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pEndBarline ? m_pEndBarline->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pTimeSignature ? m_pTimeSignature->GetID() : 0));
    saver.AddNumber(m_nMultiRest);
    saver.AddIDListOf(m_measures);
    saver.AddNumber(m_nFavouriteWidth);
    // The distance takes 16 bits in the record although the member has 32, and Load reads it
    // through an int16_t to match.
    saver.AddNumber(static_cast<int16_t>(m_nDistanceAbove));
    saver.AddNumber(m_nLeftIndent);
    saver.AddNumber(m_nRightIndent);
    saver.AddNumber(m_nStaffNamePosition);
    saver.AddNumber(m_nTopOffset);
    saver.AddNumber(static_cast<uint8_t>(m_bLockToTimeSignature ? 1 : 0));
    saver.FinishObject();
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->Save(saver, bClipboardOnly);
    }
    // Systems of one run share the time signature, so only the first of them writes it and it
    // appears once. A clipboard save also wants it marked for copying.
    if (m_pTimeSignature && m_pTimeSignature->IsFirst(this) && (!bClipboardOnly || m_pTimeSignature->IsToCopy()))
        m_pTimeSignature->Save(saver, bClipboardOnly);
}

void CSystem::Load(CZAZLoader& loader)
{
    PrepareLoadData();
    loader.GetNumber(m_IDLists[kSystemPartList][0]);
    loader.GetNumber(m_IDLists[kBarlineList][0]);
    loader.GetNumber(m_IDLists[kBarlineList][1]);
    loader.GetNumber(m_IDLists[kTimeSignatureList][0]);
    loader.GetNumber(m_nMultiRest);
    // The count is held to the range before anything uses it: 5000 becomes 999 and -3 becomes 0.
    m_nMultiRest = std::clamp(m_nMultiRest, 0, kMaxMultiRest);
    loader.LoadIDList(m_IDLists[kSystemMeasureList]);
    int32_t width = 0;
    loader.GetNumber(width);
    // Going through the setter sets the current width as well and raises a stored 0 to 1.
    SetFavouriteWidth(width);
    int16_t distance = 0;
    loader.GetNumber(distance);
    m_nDistanceAbove = distance;
    loader.GetNumber(m_nLeftIndent);
    loader.GetNumber(m_nRightIndent);
    loader.GetNumber(m_nStaffNamePosition);
    loader.GetNumber(m_nTopOffset);
    uint8_t lock = 0;
    loader.GetNumber(lock);
    m_bLockToTimeSignature = lock != 0;
    // One null slot per listed id, so that the measure with the n-th id later lands in row n. The
    // index is built from the same finished list.
    m_measures.assign(m_IDLists[kSystemMeasureList].size(), nullptr);
    m_measureIndex.Build(m_IDLists[kSystemMeasureList]);
    loader.CheckRecordEnd();
}

void CSystem::ConnectSelfTo(CScoreObject* pObject)
{
    if (auto* pBarline = TagCast<CBarlineChunk>(pObject)) {
        // A barline joins the side that both records agree on, and each of its sides holds one
        // system only. The first system to take it keeps it for deletion.
        const uint32_t id = pBarline->GetID();
        // Sides are named from the barline's point of view: the system it begins lies on its
        // right, so the begin slot pairs with the right system and the end slot with the left. One
        // barline object thus ends a column and begins the next.
        if (!m_pBegBarline && id == GetBegBarlineID_Load() && pBarline->GetRightSystemID_Load() == GetID()
            && !pBarline->GetRightSystem()) {
            pBarline->ClaimLoadOwnership(this);
            m_pBegBarline = pBarline;
            pBarline->SetRightSystem(this);
        }
        if (!m_pEndBarline && id == GetEndBarlineID_Load() && pBarline->GetLeftSystemID_Load() == GetID()
            && !pBarline->GetLeftSystem()) {
            pBarline->ClaimLoadOwnership(this);
            m_pEndBarline = pBarline;
            pBarline->SetLeftSystem(this);
        }
        return;
    }
    if (auto* pTime = TagCast<CTimeSignatureChunk>(pObject)) {
        // One time signature serves its whole run; the first system to name it owns it while
        // loading.
        if (!m_pTimeSignature && pTime->GetID() == m_IDLists[kTimeSignatureList][0]) {
            pTime->ClaimLoadOwnership(this);
            pTime->AssociateToSystem(this, false);
        }
        return;
    }
    auto* pMeasure = TagCast<CMeasure>(pObject);
    if (!pMeasure || pMeasure->GetSystemID_Load() != GetID())
        return;
    // Both records have to agree: the measure names this system, and this system lists the
    // measure. The place found in the list is the row. A measure that is not listed, or whose
    // claim fails, is left alone.
    const size_t row = m_measureIndex.Find(m_IDLists[kSystemMeasureList], pMeasure->GetID());
    if (row == CLoadIndex::kNotListed || !pMeasure->ClaimLoadOwnership(this))
        return;
    SetMeasure(static_cast<int>(row), pMeasure);
}

void CSystem::OnFinishLoading()
{
    // Only ConnectSelfTo needs the index. The id lists themselves stay.
    m_measureIndex.Clear();
}

void CSystem::AddToList(CScoreObjectList& list)
{
    // The contents go in before the system itself, and a shared time signature is entered only by
    // the first system of its run, so it is listed once.
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->AddToList(list);
    }
    if (m_pTimeSignature && m_pTimeSignature->IsFirst(this))
        list.AddTail(m_pTimeSignature);
    list.AddTail(this);
}

void CSystem::ToCopy(bool bToCopy)
{
    CScoreObject::ToCopy(bToCopy);
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->ToCopy(bToCopy);
    }
    if (m_pTimeSignature)
        m_pTimeSignature->ToCopy(bToCopy);
}

bool CSystem::SelectedToCopy()
{
    bool any = false;
    for (CMeasure* pMeasure : m_measures)
        any = (pMeasure && pMeasure->SelectedToCopy()) || any;
    if (m_pTimeSignature)
        any = m_pTimeSignature->SelectedToCopy() || any;
    // The base version marks the system alone. This class's own ToCopy would pass the flag on to
    // all measures and overwrite what each has just settled for itself.
    CScoreObject::ToCopy(any);
    return any;
}

void CSystem::CreateSystem(CSystemManager* pManager, const std::vector<CStaff*>& staves, int nIndex, int32_t nWidth)
{
    m_pManager = pManager;
    SetFavouriteWidth(nWidth);
    m_nIndex = nIndex;
    // The slots are cleared without deleting anything, so this is meant for a system that owns no
    // measures yet. Row k then belongs to the k-th staff of the list.
    m_measures.clear();
    CScoreIdGenerator* pIds = pManager->GetIdGenerator();
    for (CStaff* pStaff : staves) {
        auto* pMeasure = new CMeasure(pIds->GetNewID());
        pMeasure->SetSystem(this);
        m_measures.push_back(pMeasure);
        // An index of -1 is taken as column 0 here.
        pStaff->InsertMeasureAtPos(static_cast<size_t>(std::max(nIndex, 0)), pMeasure);
        // The left neighbour supplies what is in force: a column made at index 3 takes it from
        // position 2, while column 0 has nothing before it to take from.
        if (nIndex > 0)
            pMeasure->TakeInForceFrom(pStaff->GetMeasureRef(static_cast<size_t>(nIndex - 1)));
    }
}

void CSystem::CreateBasicSystem(CSystemManager* pManager, const std::vector<CStaff*>& staves, uint32_t nMeasureID,
                                int32_t nWidth)
{
    m_pManager = pManager;
    SetFavouriteWidth(nWidth);
    m_nIndex = 0;
    m_measures.clear();
    // Only the first staff gets a measure, under the id the caller chose. With no staves the
    // column keeps its manager, width and index but has no rows.
    if (staves.empty())
        return;
    auto* pMeasure = new CMeasure(nMeasureID);
    pMeasure->SetSystem(this);
    m_measures.push_back(pMeasure);
    staves.front()->InsertMeasureAtPos(0, pMeasure);
}

CSystem* CSystem::GetNextSystem() const
{
    // When there is an end barline its answer is final, even if it is null at the end of the part.
    // The index is consulted only for a system without that barline, and GetPrevSystem does the
    // same on the left.
    if (m_pEndBarline)
        return m_pEndBarline->GetRightSystem();
    return m_pManager ? m_pManager->GetSystemRef(m_nIndex + 1) : nullptr;
}

CSystem* CSystem::GetPrevSystem() const
{
    if (m_pBegBarline)
        return m_pBegBarline->GetLeftSystem();
    return m_pManager ? m_pManager->GetSystemRef(m_nIndex - 1) : nullptr;
}

int CSystem::GetPosition() const
{
    return m_pManager ? m_pManager->FindSystemPosition(this) : -1;
}

bool CSystem::IsFirst() const
{
    return m_pManager && m_pManager->GetFirstSystem() == this;
}

int CSystem::GetNumber() const
{
    return GetBeginingBarlineNumber();
}

int CSystem::GetBeginingBarlineNumber() const
{
    // The bar's number is kept on its begin barline, so a system without one reports 0.
    return m_pBegBarline ? m_pBegBarline->GetNumber() : 0;
}

void CSystem::SetBarlineNumber(bool bBegin, int nNumber)
{
    CBarlineChunk* pBarline = bBegin ? m_pBegBarline : m_pEndBarline;
    if (pBarline)
        pBarline->SetNumber(nNumber);
}

CMeasure* CSystem::GetMeasureRef(int nRow) const
{
    // The negative test comes before the cast, which would turn -1 into a huge row number.
    if (nRow < 0 || static_cast<size_t>(nRow) >= m_measures.size())
        return nullptr;
    return m_measures[static_cast<size_t>(nRow)];
}

CStaff* CSystem::GetStaffRef(int nRow) const
{
    const CMeasure* pMeasure = GetMeasureRef(nRow);
    return pMeasure ? pMeasure->GetStaff() : nullptr;
}

int CSystem::FindMeasure(const CMeasure* pMeasure) const
{
    const auto found = std::find(m_measures.begin(), m_measures.end(), pMeasure);
    // The search would match a null argument with the first empty slot, so null is answered with
    // -1 explicitly.
    return found == m_measures.end() || !pMeasure ? -1 : static_cast<int>(found - m_measures.begin());
}

CMeasure* CSystem::FindMeasureByID(uint32_t id) const
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure && pMeasure->GetID() == id)
            return pMeasure;
    }
    return nullptr;
}

CMeasure* CSystem::GetUpMeasure(const CMeasure* pMeasure, bool bLaidOutOnly) const
{
    // A measure that is not in the column gives -1, so the walk starts at -2 and ends at once with
    // null, as it does for the top row. Without bLaidOutOnly the slot directly above is the
    // answer, even when it is empty.
    for (int row = FindMeasure(pMeasure) - 1; row >= 0; --row) {
        CMeasure* pUp = m_measures[static_cast<size_t>(row)];
        if (!bLaidOutOnly || (pUp && pUp->IsLaidOut()))
            return pUp;
    }
    return nullptr;
}

CMeasure* CSystem::GetDownMeasure(const CMeasure* pMeasure, bool bLaidOutOnly) const
{
    const int start = FindMeasure(pMeasure);
    // Unlike the upward walk, this one needs the test: -1 plus 1 would start at row 0 and return
    // the top measure as the neighbour of a stranger.
    if (start < 0)
        return nullptr;
    for (size_t row = static_cast<size_t>(start) + 1; row < m_measures.size(); ++row) {
        CMeasure* pDown = m_measures[row];
        if (!bLaidOutOnly || (pDown && pDown->IsLaidOut()))
            return pDown;
    }
    return nullptr;
}

void CSystem::SetMeasure(int nRow, CMeasure* pMeasure)
{
    if (nRow < 0)
        return;
    // Setting row 5 of a column with 3 rows makes it 6 rows high, with rows 3 and 4 null.
    if (static_cast<size_t>(nRow) >= m_measures.size())
        m_measures.resize(static_cast<size_t>(nRow) + 1, nullptr);
    // A measure already in the slot is neither deleted nor told, so whoever replaces it has to
    // look after it.
    m_measures[static_cast<size_t>(nRow)] = pMeasure;
    if (pMeasure)
        pMeasure->SetSystem(this);
}

CMeasure* CSystem::RemoveMeasureAtPos(int nRow)
{
    if (nRow < 0 || static_cast<size_t>(nRow) >= m_measures.size())
        return nullptr;
    CMeasure* pMeasure = m_measures[static_cast<size_t>(nRow)];
    // The slot is emptied rather than erased, so the rows below keep their numbers. The measure
    // passes to the caller and still points to this system.
    m_measures[static_cast<size_t>(nRow)] = nullptr;
    return pMeasure;
}

void CSystem::ForgetMeasure(const CMeasure* pMeasure)
{
    // std::replace needs the old and new values in the element type, hence the cast; the measure
    // itself is not touched. The number of rows stays the same.
    std::replace(m_measures.begin(), m_measures.end(), const_cast<CMeasure*>(pMeasure),
                 static_cast<CMeasure*>(nullptr));
}

void CSystem::ReasignMeasuresToStaffs(const std::vector<CStaff*>& staves)
{
    std::vector<CMeasure*> old;
    old.swap(m_measures);
    m_measures.assign(staves.size(), nullptr);
    for (CMeasure* pMeasure : old) {
        if (!pMeasure || !pMeasure->GetStaff())
            continue;
        for (size_t row = 0; row < staves.size(); ++row) {
            // Rows are matched by staff id. With measures of staves A and B in rows 0 and 1, a new
            // order of B, A puts B's measure in row 0. A measure without a staff, or whose staff
            // is not in the list, drops out of the column without being deleted.
            if (staves[row] && staves[row]->GetID() == pMeasure->GetStaff()->GetID()) {
                m_measures[row] = pMeasure;
                break;
            }
        }
    }
}

void CSystem::CreateAllMeasures(CScoreIdGenerator* pIdGenerator)
{
    if (!m_pManager || !pIdGenerator)
        return;
    for (size_t row = 0; row < m_measures.size(); ++row) {
        CStaff* pStaff = m_pManager->GetStaffRef(static_cast<int>(row));
        // Nothing here stores the new pointer: CreateMeasure is given the system and the staff to
        // enter the measure in. Rows already filled, or without a staff in the manager, are passed
        // over.
        if (!m_measures[row] && pStaff)
            (new CMeasure(pIdGenerator->GetNewID()))->CreateMeasure(this, pStaff);
    }
}

int CSystem::GetUnhiddenMeasuresNum() const
{
    return static_cast<int>(
        std::count_if(m_measures.begin(), m_measures.end(), [](const CMeasure* m) { return m && m->IsShown(); }));
}

int CSystem::GetUnhiddenNoOssiaMeasuresNum() const
{
    return static_cast<int>(std::count_if(m_measures.begin(), m_measures.end(),
                                          [](const CMeasure* m) { return m && m->IsShown() && !m->IsOssia(); }));
}

CMeasure* CSystem::GetNoOssiaMeasureRef(int n) const
{
    for (CMeasure* pMeasure : m_measures) {
        // The count falls only for measures that pass the first two tests, because && stops before
        // n-- otherwise. With rows normal, ossia, normal, n = 1 gives the third row; a negative n
        // gives null.
        if (pMeasure && !pMeasure->IsOssia() && n-- == 0)
            return pMeasure;
    }
    return nullptr;
}

void CSystem::UpdateVisibility(std::vector<bool>& rowFlags) const
{
    // The flags can gather results over many systems: the vector grows to this column's height but
    // does not shrink, and a set flag is not looked at again.
    if (rowFlags.size() < m_measures.size())
        rowFlags.resize(m_measures.size(), false);
    // Hiding a staff empties its measures; notes in a measure whose shown flag is clear (a file
    // written elsewhere, or notes that reach it from the staff beside) would otherwise go unseen.
    for (size_t row = 0; row < m_measures.size(); ++row) {
        if (m_measures[row] && !rowFlags[row] && (m_measures[row]->IsShown() || m_measures[row]->HoldsNotes()))
            rowFlags[row] = true;
    }
}

bool CSystem::HasSelectedMeasures() const
{
    return std::any_of(m_measures.begin(), m_measures.end(),
                       [](const CMeasure* m) { return m && m->IsMeasureSelected(); });
}

bool CSystem::HasErrorsOver(int nRows) const
{
    // The row count is held between 0 and the column's height, so that the end iterator stays in
    // range: 10 over a column of 4 rows checks 4.
    const size_t rows = std::min(m_measures.size(), static_cast<size_t>(std::max(nRows, 0)));
    return std::any_of(m_measures.begin(), m_measures.begin() + static_cast<ptrdiff_t>(rows),
                       [](const CMeasure* m) { return m && m->HasError(); });
}

void CSystem::UpdateFullTime()
{
    // The maximum starts again from 0, so that a column whose longest measure got shorter comes
    // down too. GetFullTime returns this stored value and does not refresh it.
    m_nFullTime = 0;
    for (const CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            m_nFullTime = std::max(m_nFullTime, static_cast<int32_t>(pMeasure->GetContentDuration()));
    }
}

bool CSystem::HasRepeatLastMeasure() const
{
    return std::any_of(m_measures.begin(), m_measures.end(),
                       [](const CMeasure* m) { return m && m->GetRepeatLastMeasure(); });
}

bool CSystem::MergeableMeasure(int nRow) const
{
    // A negative row searches the whole column, and one past the end finds nothing.
    for (size_t row = static_cast<size_t>(std::max(nRow, 0)); row < m_measures.size(); ++row) {
        if (m_measures[row] && m_measures[row]->IsShown())
            return true;
    }
    return false;
}

CMeasure* CSystem::GetFirstVisibleMeasure() const
{
    const auto found =
        std::find_if(m_measures.begin(), m_measures.end(), [](const CMeasure* m) { return m && m->IsShown(); });
    return found == m_measures.end() ? nullptr : *found;
}

CMeasure* CSystem::GetLastVisibleMeasure() const
{
    const auto found =
        std::find_if(m_measures.rbegin(), m_measures.rend(), [](const CMeasure* m) { return m && m->IsShown(); });
    return found == m_measures.rend() ? nullptr : *found;
}

void CSystem::UnhideAllMeasures()
{
    // Ossia measures are included here, and no operator is passed on, both unlike ShowAllMeasures.
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->Show(nullptr, true);
    }
}

void CSystem::SetAllMeasuresUnhidden()
{
    for (CMeasure* pMeasure : m_measures) {
        // This sets the laid-out mark that GetUpMeasure and GetDownMeasure can ask for, not the
        // shown state that IsHidden counts.
        if (pMeasure)
            pMeasure->SetLaidOut(true);
    }
}

void CSystem::ShowAllMeasures(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure && !pMeasure->IsOssia())
            pMeasure->Show(pOperator, true);
    }
}

void CSystem::MakeAllMeasuresError()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetError(true);
    }
}

void CSystem::ClearSelection()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->ClearSelection();
    }
}

void CSystem::MeasureUnselect()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->UnselectMeasure();
    }
}

void CSystem::UnhighlightAll()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->UnhighlightAll();
    }
    if (m_nIndex == 0 && m_pBegBarline)
        m_pBegBarline->Unhighlight();
    if (m_pEndBarline)
        m_pEndBarline->Unhighlight();
}

bool CSystem::IsHidden() const
{
    // A column with no rows, or with only empty slots, counts as hidden too.
    return GetUnhiddenMeasuresNum() == 0;
}

void CSystem::SetFavouriteWidth(int32_t nWidth)
{
    if (nWidth < 2)
        nWidth = 1;
    m_nFavouriteWidth = nWidth;
    // The current width follows, so any factor applied to the old width is dropped.
    m_nCurrentWidth = nWidth;
}

void CSystem::Resize(CScoreOperator* pOperator, int32_t nWidth)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpSystemResize>(this, 0, nWidth));
    else
        SetFavouriteWidth(nWidth);
}

void CSystem::SetCurrentWidthByFactor(double dFactor)
{
    // The factor works on the favourite width, so repeated calls do not add up: 10668 at 0.5 gives
    // 5334 each time. The fraction is cut off.
    m_nCurrentWidth = static_cast<int32_t>(m_nFavouriteWidth * dFactor);
}

int32_t CSystem::GetFavouriteWidthWithNextConnected() const
{
    // Widths come from the file: summed in 64 bits and clamped so a long chain cannot wrap.
    int64_t width = m_nFavouriteWidth;
    // The number of systems bounds the walk, so a chain of barlines that leads back on itself
    // still ends. Without a manager the limit is 0 and the answer is this system's own width.
    const size_t limit = m_pManager ? m_pManager->GetNumOfSystems() : 0;
    const CSystem* pSystem = this;
    for (size_t step = 0; step < limit && pSystem->KeepInLineWithNext(); ++step) {
        // The loop condition has just shown that the end barline exists. If the first two of three
        // systems, 10000, 8000 and 9000 wide, keep in line with the next, the sum is 27000.
        pSystem = pSystem->m_pEndBarline->GetRightSystem();
        if (!pSystem)
            break;
        width += pSystem->m_nFavouriteWidth;
    }
    return ClampToInt32(width);
}

bool CSystem::KeepInLineWithNext() const
{
    // The break mode belongs to the shared barline, so this answer for one system is also
    // KeepInLineWithPrev for the next one. The page-break pair works the same way.
    return m_pEndBarline && m_pEndBarline->GetBreakMode() == CBarlineChunk::kBreakKeepInLine;
}

bool CSystem::KeepInLineWithPrev() const
{
    return m_pBegBarline && m_pBegBarline->GetBreakMode() == CBarlineChunk::kBreakKeepInLine;
}

bool CSystem::BreakPageAfter() const
{
    return m_pEndBarline && m_pEndBarline->GetBreakMode() == CBarlineChunk::kBreakPage;
}

bool CSystem::BreakPageBefore() const
{
    return m_pBegBarline && m_pBegBarline->GetBreakMode() == CBarlineChunk::kBreakPage;
}

int32_t CSystem::GetFavouriteSystemParam(int nParam) const
{
    switch (nParam) {
    case kDistanceAbove:
        return m_nDistanceAbove;
    case kLeftIndent:
        return m_nLeftIndent;
    case kRightIndent:
        return m_nRightIndent;
    case kStaffNamePosition:
        return m_nStaffNamePosition;
    case kTopOffset:
        return m_nTopOffset;
    case kLockToTimeSignature:
        // This is the system's own flag as 0 or 1, without the document's override that
        // LockToTimeSignature applies.
        return m_bLockToTimeSignature ? 1 : 0;
    default:
        return 0;
    }
}

bool CSystem::LockToTimeSignature() const
{
    // Any link missing on the way to the document's properties leaves the system's own lock to
    // decide.
    const CPart* pPart = m_pManager ? m_pManager->GetPart() : nullptr;
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    const IPropertiesOwner* pProperties = pScore ? pScore->GetDocProperties() : nullptr;
    if (pProperties && pProperties->GetPropertyValue_int(kPropPlayAsWritten) == 1)
        return false;
    return m_bLockToTimeSignature;
}

void CSystem::SetFavouriteSystemParamDirect(int nParam, int32_t nValue)
{
    switch (nParam) {
    case kDistanceAbove:
        m_nDistanceAbove = nValue;
        break;
    case kLeftIndent:
        m_nLeftIndent = nValue;
        break;
    case kRightIndent:
        m_nRightIndent = nValue;
        break;
    case kStaffNamePosition:
        m_nStaffNamePosition = nValue;
        break;
    case kTopOffset:
        m_nTopOffset = nValue;
        break;
    case kLockToTimeSignature:
        m_bLockToTimeSignature = nValue != 0;
        // The flag has to be stored first, because the effective lock handed over here depends on
        // it.
        SetupLockToTimeSignatureInMIDI();
        break;
    default:
        break;
    }
}

void CSystem::SetMultiRest(int32_t nCount)
{
    // The count is stored before the barlines are renumbered and the mirror is called, as neither
    // call is given the new value. It is taken as it comes; the limiting is done in Load.
    m_nMultiRest = nCount;
    if (m_pManager)
        m_pManager->RenumberBarlines();
    MirrorMultiRest(this);
}

void CSystem::SetFavouriteSystemParam(CScoreOperator* pOperator, int nParam, int32_t nValue)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpSystemFavSysParam>(this, nParam, nValue));
    else
        SetFavouriteSystemParamDirect(nParam, nValue);
}

void CSystem::ClearBarline(bool bBegin, CScoreObjectList* pRemoved)
{
    // A reference to the slot lets the same steps serve either side. The slot is cleared before
    // the barline is told, so no pointer to it remains here if detaching deletes it.
    CBarlineChunk*& pSlot = bBegin ? m_pBegBarline : m_pEndBarline;
    CBarlineChunk* pBarline = pSlot;
    pSlot = nullptr;
    if (pBarline)
        pBarline->RemoveSelfFromSystem(this, pRemoved);
}

void CSystem::ForgetBarline(const CBarlineChunk* pBarline)
{
    if (m_pBegBarline == pBarline)
        m_pBegBarline = nullptr;
    // Both sides are tested, not one or the other, so a barline held on both is cleared from both.
    if (m_pEndBarline == pBarline)
        m_pEndBarline = nullptr;
}

void CSystem::ChangeBarline(bool bBegin, CBarlineChunk* pBarline, CScoreObjectList* pRemoved)
{
    // Detaching can delete the old barline, so the new one must be a different object.
    ClearBarline(bBegin, pRemoved);
    (bBegin ? m_pBegBarline : m_pEndBarline) = pBarline;
}

} // namespace vq

namespace vq {

void CSystem::SetTimeSignatureDirect(CTimeSignatureChunk* pTime)
{
    // Setting the same time signature again does not leave it, but still rechecks the measures.
    // Null leaves the old one and stores none.
    if (m_pTimeSignature && m_pTimeSignature != pTime)
        m_pTimeSignature->DeassociateFromSystem(this, true);
    m_pTimeSignature = pTime;
    // The error marks follow the new meter, top row first: an unlocked measure looks at the
    // rows above it.
    bool fatal = false;
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        // Each measure reports through its own flag whether its error concerns the whole column,
        // and fatal remembers whether one did.
        bool column = false;
        pMeasure->SetError(pMeasure->CheckForErrors(&column));
        fatal = fatal || column;
    }
    // The whole column is marked only after the loop, since each pass writes its own row's result
    // and would wipe out a mark set earlier.
    if (fatal)
        MakeAllMeasuresError();
}

void CSystem::ForgetTimeSignature(const CTimeSignatureChunk* pTime)
{
    if (m_pTimeSignature == pTime)
        m_pTimeSignature = nullptr;
}

CTimeSignatureChunk* CSystem::SetTimeSignature(CScoreOperator* pOperator, int32_t nNumerator, int32_t nDenominator)
{
    CTimeSignatureChunk* pTime = m_pTimeSignature;
    if (pTime && pTime->GetNumerator() == nNumerator && pTime->GetDenominator() == nDenominator)
        return pTime;
    // Changing a time signature that begins earlier would change the earlier bars too. If 4/4
    // begins at bar 1 and bar 5 is set to 3/4, a new one is inserted at bar 5 and bars 1 to 4 keep
    // theirs.
    if (!pTime || !pTime->IsFirst(this)) {
        CScoreIdGenerator* pIds = m_pManager ? m_pManager->GetIdGenerator() : nullptr;
        const bool bRecords = RecordsAtoms(pOperator);
        // A recording operator supplies the new id itself; a direct edit needs the manager's
        // generator. With neither, the time signature in force, possibly null, is returned
        // unchanged.
        if (!bRecords && !pIds)
            return pTime;
        const uint32_t id = bRecords ? pOperator->GetNewID() : pIds->GetNewID();
        pTime = CTimeSignatureChunk::InsertTimeSignature(pOperator, this, id);
        if (!pTime)
            return nullptr;
    }
    pTime->SetNumDenom(pOperator, nNumerator, nDenominator, true);
    return pTime;
}

int32_t CSystem::GetTimeSignatureSize(int32_t nUnit) const
{
    // A system that only continues an earlier meter writes no time signature and so reserves no
    // width.
    return m_pTimeSignature && m_pTimeSignature->IsFirst(this) ? m_pTimeSignature->GetWidth(nUnit) : 0;
}

void CSystem::ShowTimeSignatureChanges(CScoreOperator* pOperator)
{
    // Undoable: the barline tidying that calls it is one undo step.
    if (m_pTimeSignature && m_pTimeSignature->IsFirst(this))
        m_pTimeSignature->SetNumDenom(pOperator, m_pTimeSignature->GetNumerator(), m_pTimeSignature->GetDenominator(),
                                      true);
}

void CSystem::RemoveContents(CScoreOperator* pOperator)
{
    // Setting the width and the barline types again lets an undo restore them.
    Resize(pOperator, m_nFavouriteWidth);
    for (CBarlineChunk* pBarline : {m_pBegBarline, m_pEndBarline}) {
        if (pBarline)
            pBarline->SetProperty(pOperator, BARLINE_PARAM_TYPE, pBarline->GetProperty(BARLINE_PARAM_TYPE));
    }
    // One that runs on from an earlier system stays, since it does not belong to this column
    // alone.
    if (m_pTimeSignature && m_pTimeSignature->IsFirst(this))
        m_pTimeSignature->Remove(pOperator, nullptr);
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->RemoveChunksAndHide(pOperator, false);
    }
}

void CSystem::SetupTimePositions()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetupTimePositions(false);
    }
}

void CSystem::SetupTimePositionsAfterChange(CMeasure* pChanged)
{
    // Owe comes last in the condition because it records the debt. A null measure or one of
    // another system therefore leaves no debt, and the whole column is timed at once, as it is
    // when no batch is open.
    if (pChanged && pChanged->GetSystem() == this && CColumnTimingBatch::Owe(this))
        pChanged->SetupEventTimePositions();
    else
        SetupTimePositions();
}

// The outermost open batch of each thread, or null when none is open there.
thread_local CColumnTimingBatch* CColumnTimingBatch::s_pCurrent = nullptr;

CColumnTimingBatch::CColumnTimingBatch() : m_pOuter(s_pCurrent)
{
    // A nested batch does not register itself, so the debts made during it go to the outermost one
    // and its own Close does nothing.
    if (m_pOuter == nullptr)
        s_pCurrent = this;
}

CColumnTimingBatch::~CColumnTimingBatch()
{
    Close();
}

void CColumnTimingBatch::Close()
{
    // The closed flag lets an explicit Close be followed by the destructor without timing the
    // columns twice.
    if (m_pOuter != nullptr || m_bClosed)
        return;
    m_bClosed = true;
    // The batch is taken off before the timing starts, so a change made during it is timed at once
    // and does not add to the list being walked.
    s_pCurrent = nullptr;
    for (CSystem* pSystem : m_owing)
        pSystem->SetupTimePositions();
}

bool CColumnTimingBatch::HasTimed(const CSystem* pSystem) const
{
    // The set is kept after closing to answer this. A nested batch, or one still open, answers
    // false.
    return m_pOuter == nullptr && m_bClosed && m_owed.count(pSystem) != 0;
}

bool CColumnTimingBatch::Owe(CSystem* pSystem)
{
    if (s_pCurrent == nullptr)
        return false;
    std::vector<CSystem*>& owing = s_pCurrent->m_owing;
    // A measure's notes come one after another; a whole part's batch owes every column, which
    // the set finds without walking the list.
    if ((owing.empty() || owing.back() != pSystem) && s_pCurrent->m_owed.insert(pSystem).second)
        owing.push_back(pSystem);
    return true;
}

void CSystem::ShowKeySignatureChanges(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        CKeySignatureChunk* pKey = pMeasure ? pMeasure->GetKeySignature() : nullptr;
        // A key signature can reach over several measures, so it is set again only from the one
        // where it begins, with its own count and kind.
        if (pKey && pKey->IsFirst(pMeasure))
            pKey->Set(pOperator, pKey->GetStoredCount(), pKey->GetKind(), true);
    }
}

} // namespace vq
