// Passes over a whole part's grid that the score hands to every part: the selection, the
// alignment of one kind of symbol, automatic beams and spacing of selected measures, empty
// ossias and the hidden copies of dynamics on a grand staff.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// Carries part-wide passes from the grid down through staves, systems and measures to single
// chunks. Aligning takes two rounds, one to find the lowest height over all staves and one to
// write it, and each write is either recorded with the operator or made directly. The dynamics
// pass gives visible marks on a grand staff a hidden twin on the neighbouring staff, and hiding
// the twin is what keeps it from being copied in turn. Removals and creations run over copies of
// the lists they might disturb.
constexpr uint32_t kHairpinBeginTag = ZAZTag("dyn[");
constexpr uint32_t kCrescendoBeginTag = ZAZTag("cre[");

// The measure of the other staff in the column of the measure.
CMeasure* MeasureInColumn(const CMeasure& measure, const CStaff& other)
{
    // The staff's position serves as the row index in the system, so both must stay in step. A
    // measure without a system gives null.
    const CSystem* pSystem = measure.GetSystem();
    return pSystem ? pSystem->GetMeasureRef(other.GetPosition()) : nullptr;
}

} // namespace

int CStaff::GetMinPitchexForChunks(uint32_t nTag, bool bSelectedOnly) const
{
    // kNotFound is the starting value and also the answer when nothing matches, which works with
    // min only as long as it is greater than any real height.
    int lowest = CSystemManager::kNotFound;
    for (const CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            lowest = std::min(lowest, pMeasure->GetMinPitchexForChunks(nTag, bSelectedOnly));
    }
    return lowest;
}

void CStaff::SetPitchexForChunks(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly, int nValue)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetPitchexForChunks(pOperator, nTag, bSelectedOnly, nValue);
    }
}

// Only forwards, so a change through either setter takes the same recorded or direct way.
void CMeasureSimplePosChunk::SetPitchEx(CScoreOperator* pOperator, int nPitchEx)
{
    SetBasePitchEx(pOperator, nPitchEx);
}

void CMeasureSimplePosChunk::SetBasePitchEx(CScoreOperator* pOperator, int32_t nPitchEx)
{
    // A change is recorded only if the operator records atoms and the chunk sits in a measure; a
    // chunk not yet placed in one gets the value directly.
    if (RecordsAtoms(pOperator) && SpanPieces::MeasureOf(this))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkSimplePosPitch>(this, nPitchEx));
    else
        SetBasePitchExDirect(nPitchEx);
}

bool CSystem::ApplyAutoBeamsInSelectedMeasures(CScoreOperator* pOperator)
{
    bool bDone = false;
    for (CMeasure* pMeasure : m_measures) {
        // Ossias keep their beams even when selected, and they do not count towards the result.
        if (pMeasure && !pMeasure->IsOssia() && pMeasure->IsMeasureSelected()) {
            pMeasure->RegenerateAutoBeams(pOperator);
            bDone = true;
        }
    }
    return bDone;
}

void CSystemManager::RemoveEmptyOssias(CScoreOperator* pOperator)
{
    // Remove changes the staff list, hence the copy. ManageOssiaStaff is called for ossias only,
    // and its false answer is what marks one for removal.
    const std::vector<CStaff*> staves = m_staves;
    for (CStaff* pStaff : staves) {
        if (pStaff->IsOssia() && !pStaff->ManageOssiaStaff(pOperator))
            pStaff->Remove(pOperator);
    }
}

int CSystemManager::GetMinPitchexForChunks(uint32_t nTag, bool bSelectedOnly) const
{
    int lowest = kNotFound;
    for (const CStaff* pStaff : m_staves)
        lowest = std::min(lowest, pStaff->GetMinPitchexForChunks(nTag, bSelectedOnly));
    return lowest;
}

// Moves all the matching chunks of the part to the lowest height among them, across staves: 40, 25
// and 60 all become 25. The same filter applies to searching and moving. False means that nothing
// matched and nothing was changed.
bool CSystemManager::ChunksAlignBottom(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly)
{
    const int lowest = GetMinPitchexForChunks(nTag, bSelectedOnly);
    if (lowest == kNotFound)
        return false;
    for (CStaff* pStaff : m_staves)
        pStaff->SetPitchexForChunks(pOperator, nTag, bSelectedOnly, lowest);
    return true;
}

// Searches among the selected chunks but moves all of that tag. With a selected one at 40 and an
// unselected one at 25, both end at 40.
bool CSystemManager::ChunksAlignToSelected(CScoreOperator* pOperator, uint32_t nTag)
{
    const int lowest = GetMinPitchexForChunks(nTag, true);
    if (lowest == kNotFound)
        return false;
    for (CStaff* pStaff : m_staves)
        pStaff->SetPitchexForChunks(pOperator, nTag, false, lowest);
    return true;
}

// The number of selected events in the whole part picks the action, so two in different staves
// already mean a join; with none selected nothing happens.
void CSystemManager::VerticalAlignment(CScoreOperator* pOperator)
{
    const int selected = CalculateNumVEsWithSelection();
    if (selected == 1)
        VerticalAlignment_split(pOperator);
    else if (selected > 1)
        VerticalAlignment_join(pOperator);
}

void CSystemManager::VerticalAlignment_join(CScoreOperator* pOperator)
{
    for (CStaff* pStaff : m_staves)
        pStaff->VerticalAlignment_join(pOperator);
}

void CSystemManager::VerticalAlignment_split(CScoreOperator* pOperator)
{
    for (CStaff* pStaff : m_staves)
        pStaff->VerticalAlignment_split(pOperator);
}

bool CSystemManager::ApplyAutoBeamsInSelectedMeasures(CScoreOperator* pOperator)
{
    bool bDone = false;
    // The |= form calls every system even after one has reported true; a short-circuiting || would
    // stop beaming at the first success.
    for (CSystem* pSystem : m_systems)
        bDone |= pSystem->ApplyAutoBeamsInSelectedMeasures(pOperator);
    return bDone;
}

void CSystemManager::SetupDistancesInHiddenMeasures(CScoreOperator* pOperator)
{
    for (CStaff* pStaff : m_staves)
        pStaff->SetupDistancesInHiddenMeasures(pOperator);
}

// Goes through every visible dynamic mark of the part and lets the two methods below decide
// whether it belongs to a grand staff and needs a twin. The staves refresh their dynamics data
// once at the end, when all the twins exist.
void CSystemManager::SetupDynamics(CScoreOperator* pOperator)
{
    const std::vector<CStaff*> staves = m_staves;
    for (CStaff* pStaff : staves) {
        for (size_t slot = 0; slot < pStaff->GetNumMeasures(); ++slot) {
            CMeasure* pMeasure = pStaff->GetMeasureRef(slot);
            if (!pMeasure)
                continue;
            // Copied because the creators called below add chunks while the walk is under way.
            const std::vector<CMeasureChunk*> chunks(pMeasure->GetChunks().begin(), pMeasure->GetChunks().end());
            for (CMeasureChunk* pChunk : chunks) {
                // Keeps twins from breeding: a mark on the upper staff puts a hidden copy on the
                // lower one, and when the walk gets there this test passes over it.
                if (pChunk->IsHidden())
                    continue;
                const uint32_t tag = pChunk->GetTag();
                // A failed cast arrives as null, which both creators accept and ignore.
                if (tag == kCrescendoBeginTag || tag == kHairpinBeginTag)
                    CreateDynaLongChunkForGrandStaff(pOperator, dynamic_cast<CLongChunkEnd*>(pChunk));
                else if (tag == CDynaSymbolChunk::kTag)
                    CreateDynaSymbolChunkForGrandStaff(pOperator, dynamic_cast<CDynaSymbolChunk*>(pChunk));
            }
        }
    }
    for (CStaff* pStaff : m_staves)
        pStaff->RecalculateDynamicsInfo();
}

// Puts a hidden copy of a single mark on the other staff of the grand staff, at the same position
// and height. Both staves must carry the grand staff bit, otherwise nothing is created.
void CSystemManager::CreateDynaSymbolChunkForGrandStaff(CScoreOperator* pOperator, CDynaSymbolChunk* pSymbol)
{
    const CMeasure* pMeasure = pSymbol ? SpanPieces::MeasureOf(pSymbol) : nullptr;
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    if (!CSystemManager::InGrandStaff(pStaff))
        return;
    const int32_t pitch = pSymbol->GetBasePitchEx();
    // The height tells which neighbour the mark lies towards: below the middle line the next
    // staff, on or above it the previous one.
    const CStaff* pOther = pitch < CSystemManager::kMiddleLinePitchEx ? pStaff->GetNextStaff() : pStaff->GetPrevStaff();
    if (!CSystemManager::InGrandStaff(pOther))
        return;
    CMeasure* pTarget = MeasureInColumn(*pMeasure, *pOther);
    CDynaSymbolChunk* pCopy =
        CDynaSymbolChunk::Create(pOperator, pTarget, pSymbol->GetSubType(), pSymbol->GetLogicalPos());
    if (!pCopy)
        return;
    // Create has already set a height from the notes around the copy, so the height of the source
    // must be written after it.
    pCopy->SetBasePitchEx(pOperator, pitch);
    pCopy->SetHidden(pOperator, true);
}

// Does the same for a mark that spans time, starting from its begin marker. Here the height plays
// no part: the previous staff is taken, or the next one if there is none before.
void CSystemManager::CreateDynaLongChunkForGrandStaff(CScoreOperator* pOperator, CLongChunkEnd* pBegin)
{
    const CMeasure* pFirst = pBegin ? SpanPieces::MeasureOf(pBegin) : nullptr;
    const CStaff* pStaff = pFirst ? pFirst->GetStaff() : nullptr;
    if (!CSystemManager::InGrandStaff(pStaff))
        return;
    const CStaff* pOther = pStaff->GetPrevStaff();
    if (!pOther)
        pOther = pStaff->GetNextStaff();
    if (!CSystemManager::InGrandStaff(pOther))
        return;
    auto* pSource = dynamic_cast<CDynamicCommonChunkData*>(pBegin->GetLongChunkData());
    const CLongChunkEnd* pEnd = pSource ? pSource->GetEndEnd() : nullptr;
    const CMeasure* pLast = pEnd ? SpanPieces::MeasureOf(pEnd) : nullptr;
    // This one test covers the whole chain, since a missing source leaves pEnd and pLast null too;
    // pSource and pEnd can be used freely below.
    if (!pLast)
        return;
    const CDynamicCommonChunkData::ChunkTypes& types = pBegin->GetTag() == kHairpinBeginTag
                                                           ? CDynamicCommonChunkData::HairpinTypes()
                                                           : CDynamicCommonChunkData::CrescendoTypes();
    // Begin and end are looked up separately in the other staff, because the span may finish in a
    // later column than it starts.
    CDynamicCommonChunkData* pCopy = CDynamicCommonChunkData::Create(
        pOperator, MeasureInColumn(*pFirst, *pOther), pBegin->GetLogicalPos(), MeasureInColumn(*pLast, *pOther),
        pEnd->GetLogicalPos(), types, pSource->GetSubType());
    if (!pCopy)
        return;
    pCopy->CopyParametersFrom(pOperator, pSource);
    pCopy->SetHidden(pOperator, true);
    // The markers have to be hidden along with the data, because SetupDynamics meets the begin
    // marker as a chunk and judges by its own hidden state.
    for (CLongChunkEnd* pMarker : {pCopy->GetBeginEnd(), pCopy->GetEndEnd()}) {
        if (pMarker)
            pMarker->SetHidden(pOperator, true);
    }
}

CDynaSymbolChunk* CDynaSymbolChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nKind,
                                           int32_t nPosition)
{
    auto* pMark =
        dynamic_cast<CDynaSymbolChunk*>(CSimpleMeasureChunk::Create(pOperator, pMeasure, kTag, nKind, nPosition));
    // The height is taken only when creation gave a chunk of this type; otherwise the caller
    // receives null.
    if (pMark)
        pMark->TakeHeightFromItsNotes(pOperator);
    return pMark;
}

// Null counts as outside a grand staff, so callers can pass the result of a neighbour lookup
// straight in.
bool CSystemManager::InGrandStaff(const CStaff* pStaff)
{
    return pStaff && (pStaff->GetBracketing() & kGrandStaffBit) != 0;
}

} // namespace vq
