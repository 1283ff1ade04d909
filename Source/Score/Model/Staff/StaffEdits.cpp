// Edits over a whole staff: forwarded to its measures, its spanning symbols or its stems, and
// the clef and key bookkeeping that keeps what is in force consistent.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <numeric>
#include <vector>

namespace vq {

namespace {

// CollectStems filters with this test, so a duration chunk with another tag that GetNextStem
// returns is left out.
bool IsStemTag(uint32_t tag)
{
    return tag == CStemChunk::kTag || tag == CTabulatureStemChunk::kTag;
}

// A slot range cut to the staff's slots; empty when nothing of it lies on the staff.
bool CutRange(const CStaff& staff, int& nFirst, int& nLast)
{
    // The count is made signed so that an empty staff gives a last slot of -1 and the range fails,
    // where an unsigned count would wrap. With 4 slots, -2..9 becomes 0..3, while 5..9 becomes
    // 5..3 and returns false. Both bounds are narrowed in place, so callers loop over them only
    // after a true result.
    const int count = static_cast<int>(staff.GetNumMeasures());
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, count - 1);
    return nFirst <= nLast;
}

// The time signature hangs on the measure's system, not on the measure, so marking the measure's
// own content does not reach it. A measure without a system, or a system without a time signature,
// is left alone.
void MarkTimeSignatureToCopy(const CMeasure& measure, bool bToCopy)
{
    const CSystem* pSystem = measure.GetSystem();
    if (CTimeSignatureChunk* pTime = pSystem ? pSystem->GetTimeSignature() : nullptr)
        pTime->ToCopy(bToCopy);
}

} // namespace

// Returns a snapshot in GetNextStem order, so callers can beam, flip or split the stems while they
// go through the result without disturbing the walk.
std::vector<CDurationChunk*> CStaff::CollectStems(bool bSelectedOnly) const
{
    std::vector<CDurationChunk*> stems;
    for (CDurationChunk* pChunk = GetNextStem(nullptr); pChunk; pChunk = GetNextStem(pChunk)) {
        if (IsStemTag(pChunk->GetTag()) && (!bSelectedOnly || pChunk->IsSelected()))
            stems.push_back(pChunk);
    }
    return stems;
}

// The least common multiple gives a division that every measure's own division divides: 4 and 6
// give 12. Starting from 1 makes an empty staff return 1.
int CStaff::CalculateOptimalDurationDivision() const
{
    int division = 1;
    for (const CMeasure* pMeasure : m_measures) {
        // Raising the value to at least 1 matters because a single 0 would turn the whole multiple
        // into 0.
        if (pMeasure)
            division = std::lcm(division, std::max(pMeasure->CalculateOptimalDurationDivision(), 1));
    }
    return division;
}

void CStaff::SetupTimePositions()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetupTimePositions(false);
    }
}

void CStaff::StoreMidiPitches()
{
    // Through the events, which store the pitches of tablature notes too: a conversion of the
    // staff rebuilds its notes from them.
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                pVE->StoreMidiPitches();
        }
    }
}

// The staff does not clear the array first; every measure gets the same one, so entries set by the
// caller are still there when the first measure sees them.
void CStaff::GetAllMIDIPitches(uint8_t flags[128]) const
{
    for (const CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->GetAllMIDIPitches(flags);
    }
}

void CStaff::SwapStems(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SwapStems(pOperator);
    }
}

void CStaff::HalfBeamDirection(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->HalfBeamDirection(pOperator);
    }
}

void CStaff::VerticalAlignment_split(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->VerticalAlignment_split(pOperator);
    }
    // Voices are reordered once, after the last measure has been split, and the call is made on
    // slot 0. When that slot is empty the step is skipped.
    if (CMeasure* pFirst = GetMeasureRef(0))
        pFirst->ReorderVoices(pOperator, false, false);
}

void CStaff::VerticalAlignment_join(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->VerticalAlignment_join(pOperator);
    }
    if (CMeasure* pFirst = GetMeasureRef(0))
        pFirst->ReorderVoices(pOperator, false, false);
}

// A null measure leaves that end open: a null pFirst means slot 0 and a null pLast means the last
// slot. Both ends are included.
void CStaff::RemoveVoice(CScoreOperator* pOperator, CMeasure* pFirst, CMeasure* pLast, int nVoice)
{
    if (!IsValidVoice(nVoice) || m_measures.empty())
        return;
    const int first = pFirst ? FindMeasure(pFirst) : 0;
    const int last = pLast ? FindMeasure(pLast) : static_cast<int>(m_measures.size()) - 1;
    // A negative slot for either end, or ends in the wrong order, leaves the staff untouched: a
    // negative last is below any valid first.
    if (first < 0 || last < first)
        return;
    for (int slot = first; slot <= last; ++slot) {
        if (CMeasure* pMeasure = m_measures[static_cast<size_t>(slot)])
            pMeasure->RemoveVoice(pOperator, nVoice);
    }
}

void CStaff::ToCopyVoice(int nVoice, bool bClearOthers)
{
    if (!IsValidVoice(nVoice))
        return;
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        pMeasure->ToCopyVoice(nVoice, bClearOthers);
        // The time signature is marked for every measure present, whatever the measure holds in
        // the chosen voice.
        MarkTimeSignatureToCopy(*pMeasure, true);
    }
}

void CStaff::ToCopyVoices(const int* pVoices, int nCount, bool bClearOthers)
{
    // A null list or a count below 1 marks nothing and clears nothing, even with bClearOthers set.
    if (!pVoices || nCount <= 0)
        return;
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        pMeasure->ToCopyVoices(pVoices, nCount, bClearOthers, false);
        MarkTimeSignatureToCopy(*pMeasure, true);
    }
    // Spans are kept on the staff's own list, so they are marked in a pass of their own after the
    // measures.
    for (CLongChunkData* pSpan : m_longSymbols)
        pSpan->ToCopyVoices(pVoices, nCount, bClearOthers);
}

void CStaff::InsertLongChunk(CScoreOperator*, CLongChunkData*) {}

void CStaff::RemoveLongChunk(CScoreOperator*, CLongChunkData*) {}

bool CStaff::InsertLongChunkDirect(CLongChunkData* pSpan)
{
    if (!pSpan)
        return false;
    // A span that already names this staff is simply appended. Any other one is asked to insert
    // itself, and its answer becomes the result.
    if (pSpan->GetStaffObject() == this) {
        m_longSymbols.push_back(pSpan);
        // The edit counter goes up together with the list change, here as in MoveLongSymbolTo and
        // RemoveLongChunkDirect; a new method that changes the order or content of the list in
        // this way should do the same.
        ++m_nLongSymbolEdits;
        return true;
    }
    return pSpan->InsertSelf(this);
}

// The index is a place in the list counted from 0, the same count that MoveLongSymbolTo takes, and
// -1 means the span is not on the list. The search is linear.
int32_t CStaff::GetLongSymbolIndex(const CLongChunkData* pSpan) const
{
    const auto found = std::find(m_longSymbols.begin(), m_longSymbols.end(), pSpan);
    return found == m_longSymbols.end() ? -1 : static_cast<int32_t>(std::distance(m_longSymbols.begin(), found));
}

// The index counts places after the span has been taken out. In A B C D, moving A to 2 gives B C A
// D. A span that is not on the list changes neither the list nor the counter.
void CStaff::MoveLongSymbolTo(CLongChunkData* pSpan, size_t nIndex)
{
    const auto found = std::find(m_longSymbols.begin(), m_longSymbols.end(), pSpan);
    if (found == m_longSymbols.end())
        return;
    m_longSymbols.erase(found);
    // The start is fetched after the erase, because the erased element may have been the first
    // one. The limit uses the shortened size too: with 4 spans an index of 9 becomes 3, which is
    // the end.
    auto place = m_longSymbols.begin();
    std::advance(place, static_cast<std::ptrdiff_t>(std::min(nIndex, m_longSymbols.size())));
    m_longSymbols.insert(place, pSpan);
    ++m_nLongSymbolEdits;
}

void CStaff::RemoveLongChunkDirect(CLongChunkData* pSpan)
{
    // This takes the pointer off the list but does not delete the span, which stays the caller's
    // concern. The counter rises even when the span was not found.
    m_longSymbols.remove(pSpan);
    ++m_nLongSymbolEdits;
}

// Tag 0 matches any span, so it yields the first one on the list. Null means that nothing matched.
CLongChunkData* CStaff::GetFirstLongChunk(uint32_t tag) const
{
    for (CLongChunkData* pSpan : m_longSymbols) {
        if (tag == 0 || pSpan->GetTag() == tag)
            return pSpan;
    }
    return nullptr;
}

void CStaff::RemoveAllLongSymbols(CScoreOperator* pOperator)
{
    // The front is fetched anew on each pass rather than held in an iterator, since Remove may
    // change the list under the loop.
    while (!m_longSymbols.empty()) {
        CLongChunkData* pSpan = m_longSymbols.front();
        pSpan->Remove(pOperator, nullptr);
        // A span that stays on the list after its removal leaves it directly, so the loop ends.
        if (!m_longSymbols.empty() && m_longSymbols.front() == pSpan) {
            m_longSymbols.pop_front();
            delete pSpan;
        }
    }
    // Pages are rearranged once, when the list is empty, rather than after each span. A staff
    // without a manager or a part skips this.
    if (CPart* pPart = m_pManager ? m_pManager->GetPart() : nullptr)
        pPart->RearrangePages();
}

void CStaff::RemoveUnusedLongs(CScoreOperator* pOperator)
{
    // The loop runs over a copy because Remove may take spans off the list, which would spoil an
    // iterator into it.
    const std::vector<CLongChunkData*> spans(m_longSymbols.begin(), m_longSymbols.end());
    for (CLongChunkData* pSpan : spans) {
        // The measures are checked before the span is judged, so IsUsefull answers for the state
        // that this check leaves.
        pSpan->CheckMeasures();
        if (!pSpan->IsUsefull())
            pSpan->Remove(pOperator, nullptr);
    }
}

void CStaff::RemoveIncompleteSymbols(CScoreOperator* pOperator)
{
    // Copied for the same reason as in RemoveUnusedLongs: the list may shrink while the loop runs.
    const std::vector<CLongChunkData*> spans(m_longSymbols.begin(), m_longSymbols.end());
    for (CLongChunkData* pSpan : spans) {
        if (!pSpan->IsComplete())
            pSpan->Remove(pOperator, nullptr);
    }
}

void CStaff::UnhighlightAll()
{
    for (CLongChunkData* pSpan : m_longSymbols)
        pSpan->Unhighlight();
}

void CStaff::RemoveClefs(CScoreOperator* pOperator, bool bBeginningsOnly)
{
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        // Clefs are gathered first and deleted afterwards, since deleting one while its measure's
        // chunks are being walked could invalidate the walk.
        std::vector<CClefChunk*> clefs;
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            auto* pClef = dynamic_cast<CClefChunk*>(pChunk);
            // Logical position 0 is the beginning of the measure; with bBeginningsOnly set, clefs
            // further inside stay.
            if (pClef && (!bBeginningsOnly || pClef->GetLogicalPos() == 0))
                clefs.push_back(pClef);
        }
        for (CClefChunk* pClef : clefs)
            CClefChunk::DeleteClef(pOperator, pClef);
    }
}

void CStaff::RemoveAllClefs(CScoreOperator* pOperator)
{
    RemoveClefs(pOperator, false);
}

void CStaff::RemoveAllBegClefs(CScoreOperator* pOperator)
{
    RemoveClefs(pOperator, true);
}

void CStaff::RemoveAllKeySignatures(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        // A key removed here may be the one that later measures read.
        while (pMeasure && pMeasure->GetKeySignature()) {
            CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
            pKey->Remove(pOperator, nullptr);
            // Getting the same key back means that Remove left it in place, and stopping here
            // prevents an endless loop. A different key is taken by the next pass.
            if (pMeasure->GetKeySignature() == pKey)
                break;
        }
    }
}

void CStaff::UnifyClefSigns_BasedOnFirstMeasure(CScoreOperator* pOperator, bool bBeginningsOnly)
{
    const CMeasure* pShown = GetFirstVisibleMeasure();
    const CClefChunk* pClef = pShown ? pShown->GetBeginingClef() : nullptr;
    // The type is read before the clefs are removed, because pClef may be among them and must not
    // be used afterwards. Without a visible measure or a beginning clef, treble is taken.
    const int32_t type = pClef ? pClef->GetClefType() : CLEF_TREBLE;
    RemoveClefs(pOperator, bBeginningsOnly);
    InsertFirstClef(pOperator, type);
}

void CStaff::UnifyKeySignatures_BasedOnFirstMeasure(CScoreOperator* pOperator)
{
    const CMeasure* pShown = GetFirstVisibleMeasure();
    const CKeySignatureChunk* pKey = pShown ? pShown->GetKeySignature() : nullptr;
    // Count and kind are copied out before all keys are removed, as pKey may not survive that. No
    // key in force is written as a count of 0 with the sharps kind.
    const int count = pKey ? pKey->GetCount() : 0;
    const uint8_t kind = pKey ? pKey->GetKind() : CKeySignatureChunk::kSharps;
    RemoveAllKeySignatures(pOperator);
    CMeasure* pFirst = GetMeasureRef(0);
    CScoreIdGenerator* pGenerator = GetIDGen();
    // The staff's own generator is preferred and the operator is the fallback. An id of 0 stands
    // for none, and then no key is inserted.
    const uint32_t id = pGenerator ? pGenerator->GetNewID() : (pOperator ? pOperator->GetNewID() : 0);
    if (!pFirst || id == 0)
        return;
    if (CKeySignatureChunk* pNew = CKeySignatureChunk::InsertKeySignature(pOperator, id, pFirst))
        pNew->Set(pOperator, count, kind, true);
}

void CStaff::RemoveDuplicateSignatures(CScoreOperator* pOperator)
{
    const CKeySignatureChunk* pPrevious = nullptr;
    for (CMeasure* pMeasure : m_measures) {
        CKeySignatureChunk* pKey = pMeasure ? pMeasure->GetKeySignature() : nullptr;
        // Several measures can return the same key object, so meeting it again is not a duplicate.
        if (!pKey || pKey == pPrevious)
            continue;
        // The comparison is with the last key kept. For keys of 2 sharps, 2 sharps, 1 sharp, 2
        // sharps, the second is removed and the fourth stays because the third came between. A
        // removed key never becomes pPrevious, so no pointer to it is carried on.
        if (pPrevious && pKey->GetCount() == pPrevious->GetCount() && pKey->GetKind() == pPrevious->GetKind())
            pKey->Remove(pOperator, nullptr);
        else
            pPrevious = pKey;
    }
    CheckKeySignatures();
}

bool CStaff::BeamNotes(CScoreOperator* pOperator, int nVoice, bool bGrace)
{
    if (!IsValidVoice(nVoice))
        return false;
    // The beam is created before the stems are looked at. The true result therefore says that a
    // beam was made, not how many stems joined it.
    CBeamChunkData* pBeam = CBeamChunkData::CreateBeam(pOperator, this);
    if (!pBeam)
        return false;
    for (CDurationChunk* pStem : CollectStems(true)) {
        // A stem must have a duration value beyond kQuarter, be in the given voice and match
        // bGrace, so grace notes and ordinary notes never end up in one beam here.
        if (pStem->GetDuration() > CDurationChunk::kQuarter && pStem->GetVoice() == nVoice
            && (pStem->GetGraceType() != 0) == bGrace)
            pBeam->Associate(pOperator, pStem);
    }
    // Pitches are taken from the stems, so this must follow the last Associate.
    pBeam->GetPitchesFromStems(pOperator);
    return true;
}

// Returns whether all selected stems shared one beam before the call. Beams A, A and none give
// false, yet both stems of A are still released. An empty selection gives true.
bool CStaff::UnBeamNotes(CScoreOperator* pOperator)
{
    const std::vector<CDurationChunk*> stems = CollectStems(true);
    bool bOneBeam = true;
    const CBeamChunkData* pCommon = stems.empty() ? nullptr : stems.front()->GetBeam();
    // This pass has to finish before any stem is released, since Deassociate changes what GetBeam
    // returns.
    for (const CDurationChunk* pStem : stems) {
        if (!pStem->GetBeam() || pStem->GetBeam() != pCommon)
            bOneBeam = false;
    }
    for (CDurationChunk* pStem : stems) {
        // The beam is read again for each stem, because releasing an earlier stem may have altered
        // it.
        if (CBeamChunkData* pBeam = pStem->GetBeam())
            pBeam->Deassociate(pOperator, pStem);
    }
    return bOneBeam;
}

void CStaff::UnBeamSingleNotes(CScoreOperator* pOperator)
{
    // All stems of the staff are examined, selected or not.
    for (CDurationChunk* pStem : CollectStems(false)) {
        CBeamChunkData* pBeam = pStem->GetBeam();
        if (pBeam && pBeam->GetNumStems() <= 1)
            pBeam->Deassociate(pOperator, pStem);
    }
}

bool CStaff::FlipStems(CScoreOperator* pOperator)
{
    bool bFlipped = false;
    for (CDurationChunk* pChunk : CollectStems(true)) {
        // A collected stem that is not a CStemChunk is passed over and does not count as flipped.
        if (auto* pStem = dynamic_cast<CStemChunk*>(pChunk)) {
            pStem->Flip(pOperator, false);
            bFlipped = true;
        }
    }
    // Voices are reordered once after all flips, and not at all when nothing was flipped.
    if (bFlipped) {
        if (CMeasure* pFirst = GetMeasureRef(0))
            pFirst->ReorderVoices(pOperator, false, false);
    }
    return bFlipped;
}

void CStaff::SplitVoices(CScoreOperator* pOperator)
{
    for (CDurationChunk* pChunk : CollectStems(true)) {
        if (auto* pStem = dynamic_cast<CStemChunk*>(pChunk))
            pStem->SplitVoice(pOperator);
    }
}

void CStaff::SetMeasuresTopDistance(int32_t nValue)
{
    for (CMeasure* pMeasure : m_measures) {
        // The three setters of this kind take no operator and write directly, while SetDistances
        // hands its operator to the measures.
        if (pMeasure)
            pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, nValue);
    }
}

void CStaff::SetMeasuresBottomDistance(int32_t nValue)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kBottomDistance, nValue);
    }
}

void CStaff::SetMeasuresLineDistance(int32_t nValue)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kLineDistance, nValue);
    }
}

void CStaff::SetDistances(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom, int32_t nLineDistance)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetFavouriteDistances(pOperator, nTop, nBottom, nLineDistance);
    }
}

void CStaff::SetFavouriteMeasureDistances(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom,
                                          int32_t nLineDistance)
{
    SetDistances(pOperator, nTop, nBottom, nLineDistance);
}

void CStaff::SetLineDistance(CScoreOperator* pOperator, int32_t nValue, int nFirst, int nLast)
{
    // The bounds are slot numbers with both ends included. They are this method's own copies, so
    // cutting them does not affect the caller.
    if (!CutRange(*this, nFirst, nLast))
        return;
    for (int slot = nFirst; slot <= nLast; ++slot) {
        if (CMeasure* pMeasure = m_measures[static_cast<size_t>(slot)])
            pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kLineDistance, nValue);
    }
}

void CStaff::SetNumOfStafflines(CScoreOperator* pOperator, int nFirst, int nLast, int nLines, int32_t nBottomStep,
                                int32_t nHiddenLines)
{
    if (!CutRange(*this, nFirst, nLast))
        return;
    for (int slot = nFirst; slot <= nLast; ++slot) {
        CMeasure* pMeasure = m_measures[static_cast<size_t>(slot)];
        if (!pMeasure)
            continue;
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kLineCount, nLines);
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kBottomLineStep, nBottomStep);
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kHiddenLines, nHiddenLines);
    }
}

void CStaff::ShowMeasures(CScoreOperator* pOperator, int nFirst, int nLast, bool bWithRests)
{
    if (!CutRange(*this, nFirst, nLast))
        return;
    for (int slot = nFirst; slot <= nLast; ++slot) {
        CMeasure* pMeasure = m_measures[static_cast<size_t>(slot)];
        // Measures already shown are skipped, so a whole measure rest is added only to those that
        // this call brings into view.
        if (!pMeasure || pMeasure->IsShown())
            continue;
        pMeasure->Show(pOperator, true);
        if (bWithRests)
            pMeasure->InsertWholeMeasureRest(pOperator);
    }
}

void CStaff::ShowAll(CScoreOperator* pOperator)
{
    // Unlike ShowMeasures, this calls Show on every measure, shown or not, and adds no rests.
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->Show(pOperator, true);
    }
}

void CStaff::SetupDistancesInHiddenMeasures(CScoreOperator* pOperator)
{
    const CMeasure* pShown = GetFirstVisibleMeasure();
    // A line distance of -1 is treated as not set, and then there is nothing worth passing on to
    // the hidden measures.
    if (!pShown || pShown->GetFavouriteMeasureParam(CMeasure::kLineDistance) == -1)
        return;
    const int32_t top = pShown->GetFavouriteMeasureParam(CMeasure::kTopDistance);
    const int32_t bottom = pShown->GetFavouriteMeasureParam(CMeasure::kBottomDistance);
    const int32_t lineDistance = pShown->GetFavouriteMeasureParam(CMeasure::kLineDistance);
    for (CMeasure* pMeasure : m_measures) {
        // The walk ends at the first visible measure, so only the hidden ones before it are
        // changed. With slots 0 and 1 hidden and 2 shown, 0 and 1 take the distances of 2, while a
        // hidden slot 5 keeps its own.
        if (pMeasure == pShown)
            break;
        if (pMeasure && !pMeasure->IsShown())
            pMeasure->SetFavouriteDistances(pOperator, top, bottom, lineDistance);
    }
}

void CStaff::RemoveAllChunkAndHideMeasures(CScoreOperator* pOperator)
{
    // Ossia staves directly next to this one are emptied first. With ossias above in rows 1 and 2,
    // this staff in row 3 and an ossia below in row 4, the order is 2, 1, 4, 3. The IsOssia test
    // keeps an ossia from searching for neighbours in turn.
    if (m_pManager && !IsOssia()) {
        const int row = GetPosition();
        for (int above = row - 1; above >= 0; --above) {
            CStaff* pStaff = m_pManager->GetStaffRef(above);
            // The first staff of another type ends the run, so ossias beyond it, which belong next
            // to other staves, are not touched.
            if (!pStaff || pStaff->GetStaffType() != STAFF_OSSIA_ABOVE)
                break;
            pStaff->RemoveAllChunkAndHideMeasures(pOperator);
        }
        for (int below = row + 1; below < m_pManager->GetNumOfStaffs(); ++below) {
            CStaff* pStaff = m_pManager->GetStaffRef(below);
            if (!pStaff || pStaff->GetStaffType() != STAFF_OSSIA_BELOW)
                break;
            pStaff->RemoveAllChunkAndHideMeasures(pOperator);
        }
    }
    // Spans are removed while the measures still hold their chunks; emptying the measures comes
    // after.
    RemoveAllLongSymbols(pOperator);
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->RemoveChunksAndHide(pOperator, true);
    }
}

// Acts only when slot 0 is hidden. It brings the clef and key found in the following measures
// forward to that slot, each only if the slot lacks one.
void CStaff::SetupClefKeyInFirstHiddenMeasure(CScoreOperator* pOperator)
{
    CMeasure* pFirst = GetMeasureRef(0);
    if (!pFirst || pFirst->IsShown())
        return;
    COperationScope operation(pOperator, 0);
    // The measures after the first are searched while they are hidden, the first shown one
    // included; an empty slot ends the search.
    const auto search = [this](auto found) {
        for (size_t slot = 1; slot < m_measures.size(); ++slot) {
            CMeasure* pMeasure = m_measures[slot];
            if (!pMeasure || found(*pMeasure) || pMeasure->IsShown())
                return;
        }
    };
    if (!pFirst->GetFirstChunk(CClefChunk::kTag)) {
        search([&](CMeasure& measure) {
            auto* pClef = dynamic_cast<CClefChunk*>(measure.GetFirstChunk(CClefChunk::kTag));
            if (!pClef)
                return false;
            // Only a clef at the very start of its measure is moved. One further inside stays
            // where it is, but still ends the search, so no later clef is taken past it.
            if (pClef->GetLogicalPos() == 0) {
                // When atoms are recorded, the move is left to the atom. Otherwise it is done by
                // hand: out of the old measure first, then into the new one, so that the clef is
                // not listed in two measures.
                if (RecordsAtoms(pOperator))
                    RecordAtom(*pOperator, std::make_unique<COpMeasureChunkChangeMeasure>(pClef, pFirst));
                else {
                    measure.RemoveChunk(pClef, false, nullptr);
                    pClef->InsertSelfToMeasure(pFirst);
                }
            }
            return true;
        });
    }
    if (!pFirst->GetKeySignature()) {
        search([&](CMeasure& measure) {
            CKeySignatureChunk* pKey = measure.GetKeySignature();
            if (!pKey)
                return false;
            // Unlike the clef, the key is rebuilt as a new chunk under a new id, so its values are
            // read before the old key is removed.
            const int count = pKey->GetCount();
            const uint8_t kind = pKey->GetKind();
            const bool bCourtesy = pKey->GetCourtesy();
            CScoreIdGenerator* pGenerator = GetIDGen();
            const uint32_t id = pGenerator ? pGenerator->GetNewID() : (pOperator ? pOperator->GetNewID() : 0);
            if (id == 0)
                return true;
            if (CKeySignatureChunk* pCopy = CKeySignatureChunk::InsertKeySignature(pOperator, id, pFirst))
                pCopy->Set(pOperator, count, kind, bCourtesy);
            pKey->Remove(pOperator, nullptr);
            return true;
        });
    }
    // Clef and key bookkeeping is refreshed after both searches, when the signatures are in their
    // final places.
    RecalculateClefInfo();
    CheckKeySignatures();
}

void CStaff::ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType)
{
    // Subtypes other than 1 and 2 change nothing. The begin and end values are in thousandths.
    if (nSubType != 1 && nSubType != 2)
        return;
    EverySpanOf<CHairpinChunkData>(m_longSymbols, [&](CHairpinChunkData& hairpin) {
        if (hairpin.GetSubType() == nSubType)
            hairpin.ChangeBeginEndPermill(pOperator, nBegin, nEnd);
    });
}

void CStaff::ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType)
{
    if (nSubType != 1 && nSubType != 2)
        return;
    EverySpanOf<CCrescendoChunkData>(m_longSymbols, [&](CCrescendoChunkData& crescendo) {
        if (crescendo.GetSubType() == nSubType)
            crescendo.ChangeBeginEndPermill(pOperator, nBegin, nEnd);
    });
}

void CStaff::ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nSubType)
{
    EverySpanOf<CAccelerandoChunkData>(m_longSymbols, [&](CAccelerandoChunkData& accel) {
        // No fixed set of subtypes is required here; an accelerando simply has to match the one
        // asked for.
        if (accel.GetSubType() == nSubType)
            accel.ChangeBeginEndValues(pOperator, nBegin, nEnd);
    });
}

void CStaff::CorrectLongSymbols(CScoreOperator* pOperator)
{
    // A copy is used because correcting a span's attachment may move it to another staff and so
    // change this list. Kinds not tested below are left as they are.
    const std::vector<CLongChunkData*> spans(m_longSymbols.begin(), m_longSymbols.end());
    for (CLongChunkData* pSpan : spans) {
        if (auto* pBeam = dynamic_cast<CBeamChunkData*>(pSpan))
            pBeam->CorrectStaffAttachment(pOperator);
        else if (auto* pTie = dynamic_cast<CTieChunkData*>(pSpan))
            pTie->CorrectStaffAttachment(pOperator);
        else if (auto* pTremolo = dynamic_cast<CLongTremoloChunkData*>(pSpan))
            pTremolo->CorrectStaffAttachment(pOperator);
        else if (auto* pGlissando = dynamic_cast<CGlissChunkData*>(pSpan))
            pGlissando->CorrectStaffAttachment(pOperator);
    }
}

void CStaff::ChangeAllTupletsText(CScoreOperator*, int nFirst, int nSecond, const CString& strText)
{
    for (CLongChunkData* pSpan : m_longSymbols) {
        auto* pTuplet = dynamic_cast<CTupletChunkData*>(pSpan);
        // The ratio written back equals the one just matched, so only the text changes: for 3 and
        // 2, a 3:2 tuplet gets the new text and a 5:4 one is skipped.
        if (pTuplet && pTuplet->GetActual() == nFirst && pTuplet->GetNormal() == nSecond)
            pTuplet->SetData(nFirst, nSecond, strText);
    }
}

// Follows a series of tuplets with the given ratio, starting from the begin marker of pTuplet, and
// sets the visibility of each match. A null tuplet, or a marker without a measure, changes
// nothing.
void CStaff::SetupSubsequentTupletsVisibility(CScoreOperator*, int nFirst, int nSecond, CTupletChunkData* pTuplet,
                                              bool bHidden)
{
    const CLongChunkEnd* pMarker = pTuplet ? pTuplet->GetBeginEnd() : nullptr;
    const CMeasure* pCurrent = pMarker ? dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()) : nullptr;
    if (!pCurrent)
        return;
    const CMeasureChunk* pAt = pMarker;
    for (;;) {
        const CMeasureChunk* pNext = GetNextChunk(pAt, pMarker->GetTag());
        const CMeasure* pMeasure = pNext ? dynamic_cast<CMeasure*>(pNext->GetParentMeasureObject()) : nullptr;
        // The next marker must lie in the measure of the last match or the one right after it.
        // After a match in measure 4, one in 5 carries the series on to 6, but if 5 has none, a
        // match in 6 is not reached.
        if (!pMeasure || (pMeasure != pCurrent && pMeasure != GetNextMeasure(pCurrent)))
            return;
        const auto* pEnd = dynamic_cast<const CLongChunkEnd*>(pNext);
        auto* pNextTuplet = pEnd ? dynamic_cast<CTupletChunkData*>(pEnd->GetLongChunkData()) : nullptr;
        if (pNextTuplet && pNextTuplet->GetActual() == nFirst && pNextTuplet->GetNormal() == nSecond) {
            pNextTuplet->SetHiddenDirect(bHidden);
            // Only a match moves the reference measure forward, which is what breaks the series at
            // a gap.
            pCurrent = pMeasure;
        }
        // The search position moves on past markers that do not match as well, so the loop
        // advances each time and ends when no further chunk is found.
        pAt = pNext;
    }
}

} // namespace vq
