// Edits that act on one line of music: distances, indents, shown staves and splitting.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>

namespace vq {

// Without bFollowing the result is the systems of this line, in reference order. With it, the
// chain is walked from the line's first system to its end, so the later lines are included.
// Callers loop over this list and not over m_references, so an edit does not disturb the loop.
std::vector<CSystem*> CZAZSystem::EditedSystems(bool bFollowing) const
{
    std::vector<CSystem*> systems;
    if (!bFollowing) {
        for (const CZAZSystemReferenceData& reference : m_references)
            systems.push_back(reference.system);
        return systems;
    }
    for (CSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem())
        systems.push_back(pSystem);
    return systems;
}

// nLineStaff counts the staves present on the line, while measures are found by row in the system,
// hence the conversion through Number(). On a line that holds rows 0 and 2, nLineStaff 1 changes
// row 2.
void CZAZSystem::ChangeDistances(CScoreOperator* pOperator, int nLineStaff, int32_t nTop, int32_t nBottom,
                                 int32_t nLineDistance, bool bFollowing)
{
    if (nLineStaff < 0 || static_cast<size_t>(nLineStaff) >= m_staves.size())
        return;
    const int row = m_staves[static_cast<size_t>(nLineStaff)]->Number();
    for (CSystem* pSystem : EditedSystems(bFollowing)) {
        if (CMeasure* pMeasure = pSystem->GetMeasureRef(row))
            pMeasure->SetFavouriteDistances(pOperator, nTop, nBottom, nLineDistance);
    }
}

// The distance is written to each system of the line, not just the one that begins it.
void CZAZSystem::ChangeSystemDistance(CScoreOperator* pOperator, int32_t nDistance, bool bFollowing)
{
    for (CSystem* pSystem : EditedSystems(bFollowing))
        pSystem->SetFavouriteSystemParam(pOperator, CSystem::kDistanceAbove, nDistance);
}

// Writes the same parameter as ChangeTopOffset, but in the first system alone.
void CZAZSystem::ChangeSystemTopModifier(CScoreOperator* pOperator, int32_t nValue)
{
    if (CSystem* pFirst = GetFirstSystem())
        pFirst->SetFavouriteSystemParam(pOperator, CSystem::kTopOffset, nValue);
}

// The positions are stored before the indent is set. On the last line the source of that copy is
// the line's own first system, and it has to be read while it still has its old indent.
void CZAZSystem::ChangeLeftIdent(CScoreOperator* pOperator, int32_t nValue)
{
    StorePositionsFromNext(pOperator);
    if (CSystem* pFirst = GetFirstSystem())
        pFirst->SetFavouriteSystemParam(pOperator, CSystem::kLeftIndent, nValue);
}

void CZAZSystem::ChangeRightIdent(CScoreOperator* pOperator, int32_t nValue)
{
    StorePositionsFromNext(pOperator);
    if (CSystem* pFirst = GetFirstSystem())
        pFirst->SetFavouriteSystemParam(pOperator, CSystem::kRightIndent, nValue);
}

// Limited to this line; there is no variant that goes on to the following ones.
void CZAZSystem::ChangeStaffNamePos(CScoreOperator* pOperator, int32_t nValue)
{
    for (CSystem* pSystem : EditedSystems(false))
        pSystem->SetFavouriteSystemParam(pOperator, CSystem::kStaffNamePosition, nValue);
}

void CZAZSystem::ChangeTopOffset(CScoreOperator* pOperator, int32_t nValue)
{
    for (CSystem* pSystem : EditedSystems(false))
        pSystem->SetFavouriteSystemParam(pOperator, CSystem::kTopOffset, nValue);
}

// The model is the system right after this line. When nothing follows, the line's own first system
// is used instead.
void CZAZSystem::StorePositionsFromNext(CScoreOperator* pOperator)
{
    const CSystem* pLast = GetLastSystem();
    const CSystem* pNext = pLast ? pLast->GetNextSystem() : nullptr;
    StorePositionsFrom(pOperator, pNext ? pNext : GetFirstSystem());
}

void CZAZSystem::StorePositionsFromFirst(CScoreOperator* pOperator)
{
    StorePositionsFrom(pOperator, GetFirstSystem());
}

void CZAZSystem::StorePositionsFrom(CScoreOperator* pOperator, const CSystem* pSource)
{
    if (!pSource)
        return;
    // Starts at 1, so the system that begins the line is never written; a line of one system is
    // left unchanged.
    for (size_t i = 1; i < m_references.size(); ++i)
        pSource->CopyPropertiesTo(m_references[i].system, pOperator, false, true);
}

// nStaff is a row of the system, not a position on the line as in ChangeDistances, since a hidden
// staff may have no position there.
void CZAZSystem::ShowStaff(CScoreOperator* pOperator, int nStaff, bool bFollowing)
{
    for (CSystem* pSystem : EditedSystems(bFollowing)) {
        if (CMeasure* pMeasure = pSystem->GetMeasureRef(nStaff))
            pMeasure->Show(pOperator, true);
    }
}

// Takes the attached ossia staves along: the unbroken run of ossia-above rows directly over nStaff
// and of ossia-below rows directly under it. With rows 3 to 6 being above, normal, below, below,
// hiding row 4 gives first 3 and last 6, so four rows are hidden.
void CZAZSystem::HideStaff(CScoreOperator* pOperator, int nStaff, bool bFollowing)
{
    const CSystem* pFirst = GetFirstSystem();
    const CSystemManager* pManager = pFirst ? pFirst->GetSystemManager() : nullptr;
    if (!pManager || nStaff < 0 || nStaff >= pManager->GetNumOfStaffs())
        return;
    // A row without a staff counts as normal, which ends either walk.
    const auto typeOf = [pManager](int n) {
        const CStaff* pStaff = pManager->GetStaffRef(n);
        return pStaff ? pStaff->GetStaffType() : STAFF_NORMAL;
    };
    int first = nStaff;
    while (first > 0 && typeOf(first - 1) == STAFF_OSSIA_ABOVE)
        --first;
    int last = nStaff;
    while (last + 1 < pManager->GetNumOfStaffs() && typeOf(last + 1) == STAFF_OSSIA_BELOW)
        ++last;
    const std::vector<CSystem*> systems = EditedSystems(bFollowing);
    for (int row = first; row <= last; ++row) {
        std::vector<CMeasure*> hidden;
        for (CSystem* pSystem : systems) {
            if (CMeasure* pMeasure = pSystem->GetMeasureRef(row))
                hidden.push_back(pMeasure);
        }
        // Must run while the measures are still full, because it reads the clef and key from the
        // last of them.
        KeepClefAndKeyAfter(pOperator, hidden);
        for (CMeasure* pMeasure : hidden)
            pMeasure->RemoveChunksAndHide(pOperator, true);
        // Clef and key data of the row are worked out again only after all its measures are
        // emptied and the copies are in place.
        if (CStaff* pStaff = pManager->GetStaffRef(row)) {
            pStaff->RecalculateClefInfo();
            pStaff->CheckKeySignatures();
        }
    }
}

void CZAZSystem::KeepClefAndKeyAfter(CScoreOperator* pOperator, const std::vector<CMeasure*>& hidden)
{
    // Emptying the measures takes the clef and key written in them away; the staff's music after
    // them would then start without either. The next measure starts with the clef and key in
    // force at the end of the emptied ones when those were written there.
    if (hidden.empty())
        return;
    // The list is in system order, so its last entry is the last emptied measure and the one after
    // it is where the music goes on. At the end of the staff there is no such measure and nothing
    // has to be kept.
    CMeasure* pLast = hidden.back();
    CMeasure* pNext = pLast->GetNextMeasure();
    CStaff* pStaff = pLast->GetStaff();
    if (!pNext || !pStaff)
        return;
    const auto isHidden = [&hidden](const CMeasure* pMeasure) {
        return std::find(hidden.begin(), hidden.end(), pMeasure) != hidden.end();
    };
    // The staff's generator comes first, the operator is the fallback. An id of 0 means none could
    // be had, and then no copy is inserted.
    const auto newId = [pStaff, pOperator]() -> uint32_t {
        CScoreIdGenerator* pGenerator = pStaff->GetIDGen();
        return pGenerator ? pGenerator->GetNewID() : (pOperator ? pOperator->GetNewID() : 0);
    };
    // The clef in force at the end may have been written long before the emptied measures. In that
    // case it survives and needs no copy, which is what the isHidden test finds out.
    const CClefChunk* pClef = pLast->GetEndingClef();
    const auto* pNextClef = dynamic_cast<const CClefChunk*>(pNext->GetFirstChunk(CClefChunk::kTag));
    // Only a clef at position 0 makes the copy needless; one further into the measure leaves its
    // beginning without a clef.
    const bool bNextHasClef = pNextClef && pNextClef->GetLogicalPos() == 0;
    if (pClef && isHidden(pClef->GetMeasure()) && !bNextHasClef) {
        // The type is read before the insertion, so nothing is taken from pClef once the staff is
        // being changed.
        const int32_t nType = pClef->GetClefType();
        if (const uint32_t id = newId()) {
            if (CClefChunk* pCopy = CClefChunk::InsertClef(pOperator, pNext, 0, id))
                pCopy->SetClefType(pOperator, nType);
        }
    }
    const CKeySignatureChunk* pKey = pLast->GetKeySignature();
    const bool bKeyStartsHidden =
        pKey && std::any_of(hidden.begin(), hidden.end(), [pKey](const CMeasure* p) { return pKey->IsFirst(p); });
    // Comparing pointers shows whether the next measure still depends on the same key signature.
    // If it has another one of its own, a copy would override it.
    if (bKeyStartsHidden && pNext->GetKeySignature() == pKey) {
        const int nCount = pKey->GetCount();
        const uint8_t nKind = pKey->GetKind();
        const bool bCourtesy = pKey->GetCourtesy();
        if (const uint32_t id = newId()) {
            if (CKeySignatureChunk* pCopy = CKeySignatureChunk::InsertKeySignature(pOperator, id, pNext))
                pCopy->Set(pOperator, nCount, nKind, bCourtesy);
        }
    }
}

// Divides the line at x between its first system and the one right of the barline. With width
// 1000, x 400, no earlier indents and a gap of g, the right part gets a left indent of 400 + g and
// the left part a right indent of 600 + g. Both indents are given in the line's full width, so
// each side leaves room for the other.
void CZAZSystem::SplitSystem(CScoreOperator* pOperator, const CBarlineChunk* pBarline, int32_t x)
{
    CSystem* pLeft = pBarline ? pBarline->GetLeftSystem() : nullptr;
    CSystem* pRight = pBarline ? pBarline->GetRightSystem() : nullptr;
    CSystem* pFirst = GetFirstSystem();
    if (!pLeft || !pRight || !pFirst)
        return;
    // Both indents are read before any is written. Holding them in 64 bits also lifts the sums
    // below to 64 bits, so they are clamped instead of overflowing.
    const int64_t leftIndent = pFirst->GetFavouriteSystemParam(CSystem::kLeftIndent);
    const int64_t rightIndent = pFirst->GetFavouriteSystemParam(CSystem::kRightIndent);
    pRight->SetFavouriteSystemParam(pOperator, CSystem::kLeftIndent, ClampToInt32(x + leftIndent + kSplitGap));
    pFirst->SetFavouriteSystemParam(pOperator, CSystem::kRightIndent,
                                    ClampToInt32(int64_t(m_nWidth) + rightIndent - x + kSplitGap));
    // Each side gives up one gap of music width to match the gap added to its indent.
    pLeft->Resize(pOperator, ClampToInt32(int64_t(pLeft->GetFavouriteWidth()) - kSplitGap));
    pRight->Resize(pOperator, ClampToInt32(int64_t(pRight->GetFavouriteWidth()) - kSplitGap));
    // The right part is set back by the height of this line: a top offset of 50 and a height of
    // 300 give it -250.
    pRight->SetFavouriteSystemParam(pOperator, CSystem::kTopOffset, ClampToInt32(int64_t(m_nTopOffset) - GetHeight()));
    // The system right of the barline takes its row distances from the line's first system, so the
    // staves of both parts keep the same spacing. Rows missing in either system are skipped.
    for (int row = 0; row < static_cast<int>(pFirst->GetNumMeasures()); ++row) {
        const CMeasure* pModel = pFirst->GetMeasureRef(row);
        CMeasure* pMeasure = pRight->GetMeasureRef(row);
        if (!pModel || !pMeasure)
            continue;
        for (int param :
             {CMeasure::kTopDistance, CMeasure::kLineDistance, CMeasure::kBottomDistance, CMeasure::kLyricPosition})
            pMeasure->SetFavouriteMeasureParam(pOperator, param, pModel->GetFavouriteMeasureParam(param));
    }
}

// Prefers a staff that already exists and is free on this line, and creates one only when there is
// none. Null means bad arguments, no manager, no room for another staff or a failed creation.
// nKind is checked against the enum's range because it is cast to STAFF_TYPE later.
CStaff* CZAZSystem::AddStaff(CScoreOperator* pOperator, const CZAZStaff* pLineStaff, bool bBelow, int nKind, int32_t x)
{
    if (!pLineStaff || GetNumOfStaff(pLineStaff) < 0 || nKind < STAFF_NORMAL || nKind > STAFF_OSSIA_BELOW)
        return nullptr;
    CSystemManager* pManager = pLineStaff->GetStaff() ? pLineStaff->GetStaff()->GetSystemManager() : nullptr;
    if (!pManager)
        return nullptr;
    // A row in the manager, which also counts staves that are not on this line.
    const int j = pLineStaff->Number();
    const int count = pManager->GetNumOfStaffs();
    const auto typeOf = [pManager](int n) { return pManager->GetStaffRef(n)->GetStaffType(); };
    // An ossia staff the new one can be: not on the line, or on it without an ossia at x.
    const auto freeOssia = [this, x](CStaff* pStaff) {
        const CZAZStaff* pShown = FindStaff(pStaff);
        return !pShown || pShown->IsPointInOssia(x) == 0;
    };
    CStaff* pResult = nullptr;
    // Stays -1 until a place is found; it matters only when a staff has to be created.
    int insertion = -1;
    if (nKind == STAFF_NORMAL) {
        const int step = bBelow ? 1 : -1;
        // Ossia staves between this staff and its normal neighbour belong to one of the two;
        // a new staff goes between the groups.
        const STAFF_TYPE boundary = bBelow ? STAFF_OSSIA_ABOVE : STAFF_OSSIA_BELOW;
        // Take rows normal, ossia below, ossia above, normal. Going down from row 0, the boundary
        // is the ossia above at row 2, so insertion is 2. Going up from row 3, it is the ossia
        // below at row 1, and i + 1 is again 2. Either way the new staff lands between the two
        // groups.
        int i = j + step;
        for (; i >= 0 && i < count && typeOf(i) != STAFF_NORMAL; i += step) {
            if (typeOf(i) == boundary && insertion < 0)
                insertion = bBelow ? i : i + 1;
        }
        // The walk stopped at a normal staff. If the line does not show it, that staff is the one
        // to bring back; otherwise the new one goes next to it, unless a boundary was found on the
        // way.
        if (i >= 0 && i < count) {
            CStaff* pNeighbour = pManager->GetStaffRef(i);
            if (!FindStaff(pNeighbour))
                pResult = pNeighbour;
            else if (insertion < 0)
                insertion = bBelow ? i : i + 1;
        }
        // No neighbour and no boundary on that side, so the new staff becomes the last or the
        // first row.
        if (insertion < 0)
            insertion = bBelow ? count : 0;
    } else if (nKind == STAFF_OSSIA_ABOVE) {
        // Only the row directly next to the staff can be reused, and only on the side where this
        // kind of ossia belongs.
        if (!bBelow && j > 0 && typeOf(j - 1) == STAFF_OSSIA_ABOVE && freeOssia(pManager->GetStaffRef(j - 1)))
            pResult = pManager->GetStaffRef(j - 1);
        insertion = bBelow ? j + 1 : j;
    } else {
        if (bBelow && j + 1 < count && typeOf(j + 1) == STAFF_OSSIA_BELOW && freeOssia(pManager->GetStaffRef(j + 1)))
            pResult = pManager->GetStaffRef(j + 1);
        insertion = bBelow ? j + 1 : j;
    }
    if (!pResult) {
        // The limit is asked only for a new staff, so reusing one works even when no more can be
        // added.
        if (!pManager->CanAddStaff())
            return nullptr;
        // The part makes it, so that it joins the brackets of the staff it is modelled on.
        if (CPart* pPart = pManager->GetPart()) {
            pResult =
                pPart->CreateNewStaff(pOperator, insertion, static_cast<STAFF_TYPE>(nKind), pLineStaff->GetStaff());
        } else {
            // Without a part the work takes two steps: the row is inserted first, then its
            // measures are made on the model of the line's staff.
            CStaff* pMade = pManager->InsertNewStaff(0, static_cast<STAFF_TYPE>(nKind), insertion);
            pResult = pManager->CreateMeasuresForNewStaff(pOperator, pMade->GetID(), pLineStaff->GetStaff());
        }
        if (!pResult)
            return nullptr;
    }
    if (pResult && nKind == STAFF_NORMAL) {
        // Looked up afresh, since an insertion moves the rows below it. Only this line shows the
        // staff; a reused staff stays as it was on the others.
        const int row = pManager->FindStaffPosition(pResult);
        for (CSystem* pSystem : EditedSystems(false)) {
            if (CMeasure* pMeasure = pSystem->GetMeasureRef(row))
                pMeasure->Show(pOperator, true);
        }
    }
    // Comes after the loop above, so the measures just shown on this line no longer count as
    // hidden.
    if (pResult)
        pResult->SetupDistancesInHiddenMeasures(pOperator);
    return pResult;
}

} // namespace vq
