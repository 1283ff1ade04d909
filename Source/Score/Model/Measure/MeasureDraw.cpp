// A measure on a line: the rectangles of its symbols and of the signatures it shows for its
// line, its staff lines, and its ledger lines.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/FreeSymbolRects.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/SpanPieceRects.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <utility>
#include <vector>

namespace vq {

namespace {

bool g_bShowHiddenSymbols = false;

// A clef repeated at the start of a line.
constexpr int32_t kRectRepeatedClef = 0x80;

bool Shown(const CChunk* pChunk, bool bShowHidden)
{
    return pChunk && (bShowHidden || !pChunk->IsHidden());
}

} // namespace

bool ShowHiddenSymbols()
{
    return g_bShowHiddenSymbols;
}

void SetShowHiddenSymbols(bool bShow)
{
    g_bShowHiddenSymbols = bShow;
}

void CMeasure::CalculateChunksRectangles(CRectManager<CStaffRect>& pool, int32_t x, int32_t nUnit,
                                         std::vector<int>& symbols, std::vector<int>& lyrics, bool bFirstOnLine,
                                         bool bLastOnLine, const CZAZSystemReferenceData& reference)
{
    const bool bShowHidden = ShowHiddenSymbols();
    const IPropertiesOwner* pDoc = GetDocProperties();

    // A damaged line can put the measure's x and width at the ends of the int range, so the
    // signatures' positions are summed with them wide.
    if (bFirstOnLine && Shown(m_pBegClef, bShowHidden)) {
        const bool bOwn = m_pBegClef->GetMeasure() == this;
        const bool bFirstSystemOnly = pDoc && pDoc->GetPropertyValue_int(kPropShowClefs) == kShowClefsFirstSystemOnly;
        if (bOwn || !bFirstSystemOnly) {
            const int32_t mode =
                bOwn && m_pBegClef->GetLogicalPos() == 0 ? kRectLineStart : kRectLineStart | kRectRepeatedClef;
            m_pBegClef->CalculateChunkRectangles(pool, ClampToInt32(int64_t{x} + reference.clefPos), nUnit, symbols,
                                                 mode);
        }
    }
    if (Shown(m_pKeySignature, bShowHidden) && (bFirstOnLine || IsKeySignatureFirst())) {
        m_pKeySignature->CalculateChunkRectangles(pool, ClampToInt32(int64_t{x} + reference.keyPos), nUnit, symbols,
                                                  bFirstOnLine ? kRectLineStart : 0, m_pBegClef);
    }
    CTimeSignatureChunk* pTime = m_pSystem ? m_pSystem->GetTimeSignature() : nullptr;
    if (Shown(pTime, bShowHidden) && pTime->IsFirst(m_pSystem))
        pTime->CalculateChunkRectangles(pool, ClampToInt32(int64_t{x} + reference.timePos), nUnit, symbols, 0,
                                        m_pBegClef);

    const int32_t chunkMode = bFirstOnLine ? kRectZeroClefInBeginZone : 0;
    // The shown events and their positions, for their lyric rectangles after all symbols: the
    // lyric pass takes the same events in the same order, so it need not walk the chunks again
    // nor place the events anew. A line laid out meanwhile (by a symbol) stacks its own above.
    static thread_local std::vector<std::pair<CVerticalEventChunk*, int32_t>> events;
    const size_t firstEvent = events.size();
    for (CMeasureChunk* pChunk : m_chunks) {
        if (!Shown(pChunk, bShowHidden))
            continue;
        // Only these classes carry these tags, so the tag stands for the cast.
        if (pChunk->GetTag() == CVerticalEventChunk::kTag) {
            auto* pEvent = static_cast<CVerticalEventChunk*>(pChunk);
            events.emplace_back(pEvent, pEvent->CalculateChunkRectangles(pool, x, nUnit, symbols, bShowHidden));
        } else if (pChunk->GetTag() == CClefChunk::kTag) {
            static_cast<CClefChunk*>(pChunk)->CalculateChunkRectangles(pool, x, nUnit, symbols, chunkMode);
        } else if (!CalculateSpanPieceRectangle(pChunk, pool, x, nUnit, symbols)) {
            // Not a span's piece (the part of a span that this measure shows on its line).
            CalculateFreeSymbolRectangles(*this, pChunk, pool, x, nUnit, symbols);
        }
    }
    for (size_t i = firstEvent; i < events.size(); ++i)
        events[i].first->CalculateLyricRectangles(pool, x, nUnit, events[i].second, lyrics);
    events.resize(firstEvent);

    CSystem* pNext = bLastOnLine && m_pSystem ? m_pSystem->GetNextSystem() : nullptr;
    if (!pNext)
        return;
    const int64_t right = int64_t{x} + GetCurrentWidth();
    CTimeSignatureChunk* pNextTime = pNext->GetTimeSignature();
    if (pNextTime && pNextTime != pTime && pNextTime->GetCourtesy() && Shown(pNextTime, bShowHidden))
        pNextTime->CalculateChunkRectangles(pool, ClampToInt32(right - reference.courtesyTimePos), nUnit, symbols, 0,
                                            m_pEndClef);
    const CMeasure* pNextMeasure = GetNextMeasure();
    CKeySignatureChunk* pNextKey = pNextMeasure ? pNextMeasure->GetKeySignature() : nullptr;
    if (pNextKey && pNextKey != m_pKeySignature && pNextKey->GetCourtesy() && Shown(pNextKey, bShowHidden))
        pNextKey->CalculateChunkRectangles(pool, ClampToInt32(right - reference.courtesyKeyPos), nUnit, symbols, 0,
                                           m_pEndClef);
}

void CMeasure::CalculateLyricRectangles(CRectManager<CStaffRect>& pool, int32_t x, int32_t nUnit,
                                        std::vector<int>& lyrics)
{
    const bool bShowHidden = ShowHiddenSymbols();
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() != CVerticalEventChunk::kTag || !Shown(pChunk, bShowHidden))
            continue;
        static_cast<CVerticalEventChunk*>(pChunk)->CalculateLyricRectangles(pool, x, nUnit, lyrics);
    }
}

void CMeasure::Draw(CScoreDC* pDC, unsigned int nFlags, CZAZStaff*, bool bBackground)
{
    bool bHighlighted = IsMeasureSelected() || IsMeasureHighlighted();
    const IPropertiesOwner* pDoc = GetDocProperties();
    bool bError = m_bError && pDoc && pDoc->GetPropertyValue_bool(kPropDisplayRhythmicErrors);
    if (nFlags & kDrawPlain)
        bHighlighted = bError = false;
    pDC->DrawStaffLines(m_nLineCount, m_nBottomLineStep, m_nHiddenLines, GetCurrentWidth(), m_bRepeatLast, bHighlighted,
                        bError, bBackground);
    const int32_t count = m_pSystem ? m_pSystem->GetMultiRest() : 0;
    if (count != 0)
        pDC->DrawMultiMeasureRest(GetCurrentBeginZoneWidth() + GetCurrentInsideWidth() / 2, count);
}

void CMeasure::HighlightStaffRects(CScoreContext* pContext, bool bOn)
{
    if (!pContext)
        return;
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetRectIndexes().size() != 1 || !pChunk->GetRectPool())
            continue;
        pContext->Hilight(&(*pChunk->GetRectPool())[pChunk->GetRectIndexes().front()], bOn, true);
    }
}

void CMeasure::DrawLedgerLines(CScoreDC* pDC) const
{
    for (const CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() != CVerticalEventChunk::kTag)
            continue;
        if (const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk))
            pVE->DrawLedgerLines(pDC, 0);
    }
}

} // namespace vq
