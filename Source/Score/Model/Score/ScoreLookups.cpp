// The score's lookups by id for undo atoms: an atom keeps ids and finds the objects of the
// moment through these, since undo and redo may have replaced the objects it first touched.

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <algorithm>

namespace vq {

namespace {

CSystemManager* ManagerOf(CScoreObject* pPart)
{
    auto* pModelPart = dynamic_cast<CPart*>(pPart);
    return pModelPart ? pModelPart->GetSystemManager() : nullptr;
}

} // namespace

CScoreObject* CScore::LookupPart(uint32_t nPartID)
{
    return FindPartByID(nPartID);
}

CScoreObject* CScore::LookupStaff(CScoreObject* pPart, uint32_t nStaffID)
{
    CSystemManager* pManager = ManagerOf(pPart);
    return pManager ? pManager->FindStaffByID(nStaffID) : nullptr;
}

CScoreObject* CScore::LookupSystem(CScoreObject* pPart, uint32_t nSystemID)
{
    CSystemManager* pManager = ManagerOf(pPart);
    return pManager ? pManager->FindSystemByID(nSystemID) : nullptr;
}

CScoreObject* CScore::LookupMeasure(CScoreObject* pSystem, uint32_t nMeasureID)
{
    auto* pModelSystem = dynamic_cast<CSystem*>(pSystem);
    return pModelSystem ? pModelSystem->FindMeasureByID(nMeasureID) : nullptr;
}

CChunk* CScore::LookupChunk(CScoreObject* pMeasure, uint32_t nChunkID)
{
    auto* pModelMeasure = dynamic_cast<CMeasure*>(pMeasure);
    if (!pModelMeasure)
        return nullptr;
    return pModelMeasure->FindChunkByID(nChunkID);
}

void CScore::NoteChange(const ChangeReach& reach)
{
    auto* pPart = dynamic_cast<CPart*>(reach.pPart);
    if (!pPart) {
        for (CPart* pEach : m_parts)
            pEach->GetLayoutChanges().NoteUnknown();
        return;
    }
    CLayoutChanges& changes = pPart->GetLayoutChanges();
    if (const auto* pMeasure = dynamic_cast<const CMeasure*>(reach.pMeasure)) {
        // A span's marker belongs to a span over its measure, which a change there checks again.
        const bool bLocal =
            reach.nChunkTag == CVerticalEventChunk::kTag || dynamic_cast<const CLongChunkEnd*>(reach.pChunk) != nullptr;
        if (pMeasure->GetSystem() && bLocal)
            changes.NoteMeasure(pMeasure->GetSystem()->GetID(), pMeasure->GetID());
        else
            changes.NoteUnknown();
        return;
    }
    auto* pStaff = dynamic_cast<CStaff*>(reach.pStaff);
    CLongChunkData* pSpan = pStaff && reach.nSpanID ? pStaff->FindLongChunkByID(reach.nSpanID) : nullptr;
    if (!pSpan) {
        // A span being made has no measures yet: its stems and markers come by atoms of their own.
        if (!pStaff || !reach.nSpanID || !reach.bNewSpan)
            changes.NoteUnknown();
        return;
    }
    // The measures of the staff from the span's first to its last, by its pieces and markers.
    const CMeasureChunk* ends[] = {pSpan->GetFirstMeasureAssociation(), pSpan->GetLastMeasureAssociation(),
                                   pSpan->GetBeginEnd(), pSpan->GetEndEnd()};
    int nFirst = -1;
    int nLast = -1;
    for (const CMeasureChunk* pEnd : ends) {
        const auto* pMeasure = pEnd ? dynamic_cast<const CMeasure*>(pEnd->GetParentMeasureObject()) : nullptr;
        if (!pMeasure)
            continue;
        const int nIndex = pMeasure->GetStaff() == pStaff ? pStaff->FindMeasure(pMeasure) : -1;
        if (nIndex < 0) {
            changes.NoteUnknown();
            return;
        }
        nFirst = nFirst < 0 ? nIndex : std::min(nFirst, nIndex);
        nLast = std::max(nLast, nIndex);
    }
    for (int nIndex = nFirst; nFirst >= 0 && nIndex <= nLast; ++nIndex) {
        const CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<size_t>(nIndex));
        if (!pMeasure || !pMeasure->GetSystem()) {
            changes.NoteUnknown();
            return;
        }
        changes.NoteMeasure(pMeasure->GetSystem()->GetID(), pMeasure->GetID());
    }
}

} // namespace vq
