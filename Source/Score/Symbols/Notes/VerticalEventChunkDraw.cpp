// A time slot on a drawn staff line: its rectangles and edit points, the drawing of its voices
// and its lyric syllables with hyphens and extender lines.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vq {

namespace {

// Step 0 of the staff below to step 0xffff of the staff above: the event's column spans its
// staff and both neighbours.
constexpr int32_t kColumnBottom = 0x1000000;
constexpr int32_t kColumnTop = 0x20ffff00;
// 16 to 11 steps below the bottom line.
constexpr int32_t kLyricBottom = 0x87ff000;
constexpr int32_t kLyricTop = 0x87ff500;
// 18 steps above and 10 below the bottom line, without staff bits.
constexpr int32_t kEditPointHigh = 0x801200;
constexpr int32_t kEditPointLow = 0x7ff600;
constexpr int kEditPointKindEvent = 1;
constexpr int kEditPointKindLyric = 8;

// The event before, across the measures of the staff.
const CVerticalEventChunk* PrevOnStaff(const CVerticalEventChunk* pVE)
{
    if (CVerticalEventChunk* pPrev = pVE->GetPrevVE(false))
        return pPrev;
    const CMeasure* pMeasure = pVE->GetMeasure();
    for (pMeasure = pMeasure ? pMeasure->GetPrevMeasure() : nullptr; pMeasure; pMeasure = pMeasure->GetPrevMeasure()) {
        if (auto* pLast = dynamic_cast<CVerticalEventChunk*>(pMeasure->GetLastChunk(CVerticalEventChunk::kTag)))
            return pLast;
    }
    return nullptr;
}

int LyricLinesOfMeasure(const CMeasure* pMeasure)
{
    size_t lines = 0;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk))
            lines = std::max(lines, pVE->GetLyricLineCount());
    }
    return static_cast<int>(lines);
}

} // namespace

int32_t CVerticalEventChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nMeasureX, int32_t nUnit,
                                                      std::vector<int>& list, bool bShowHidden)
{
    const int32_t pos = GetCurrentPos();
    const int32_t x = nMeasureX + pos;
    // The pool's blocks never move, so the record stays where it is while the voices take theirs.
    const auto [own, record] = pool.TakeRecord();
    record.Set(this, x, kColumnBottom, x + 1, kColumnTop, x);
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk && (bShowHidden || !pChunk->IsHidden()))
            pChunk->CalculateChunkRectangles(pool, own, nUnit, nMeasureX, list);
    }
    if (GetArpeggio())
        GetArpeggio()->CalculateChunkRectangles(pool, x, nUnit, list, bShowHidden ? 1u : 0u);
    CRect& rect = record.m_rect;
    rect.left -= 1;
    rect.right += 1;
    const int32_t width = GetGraceType() != kGraceNone ? nUnit * 9 / 16 : nUnit * 9 / 8;
    if (rect.right - rect.left < width)
        rect.right = rect.left + width;
    list.push_back(own);
    return pos;
}

void CVerticalEventChunk::CalculateLyricRectangles(CRectManager<CStaffRect>& pool, int32_t nMeasureX, int32_t nUnit,
                                                   int32_t nPos, std::vector<int>& list)
{
    const int32_t x = nMeasureX + nUnit * 9 / 16 + nPos;
    TakeRect(pool, list, this, x, kLyricBottom, x + 1, kLyricTop, x, kRectLyric);
}

void CVerticalEventChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list,
                                                const CStaffRect& rect)
{
    const int high =
        TakeEditPoint(pool, list, this, rect.m_nAnchorX, kEditPointHigh, kESMoveHorizontal, kEditPointKindEvent);
    const int low =
        TakeEditPoint(pool, list, this, rect.m_nAnchorX, kEditPointLow, kESMoveHorizontal, kEditPointKindEvent);
    pool[high].ConnectWith(low);
}

void CVerticalEventChunk::CreateLyricEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list,
                                                     const CStaffRect& rect) const
{
    const CZAZStaff* pLine = rect.GetStaff();
    if (pLine && pLine->HasLyric())
        TakeEditPoint(pool, list, nullptr, 0, pLine->GetLyricBasePos(), kESMoveVertical, kEditPointKindLyric);
}

int CVerticalEventChunk::GetVoiceDrawingOrder(int order[kVoices]) const
{
    int count = 0;
    for (int slot = 0; slot < kVoices; ++slot) {
        if (m_voices[static_cast<size_t>(slot)])
            order[count++] = slot;
    }
    const auto priority = [this, order](int n) { return m_voices[static_cast<size_t>(order[n])]->GetDrawPriority(); };
    for (int i = 0; i < std::min(count, kVoices - 1); ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (priority(j) < priority(i))
                std::swap(order[i], order[j]);
        }
    }
    return count;
}

void CVerticalEventChunk::Draw(CScoreDC* pDC, CStaffRect*, unsigned int nFlags, bool bFlag)
{
    if (!bFlag)
        return;
    // Bit 1 of the state is repeated as bit 2 for the voices.
    const unsigned int state = nFlags | ((nFlags * 2) & 4);
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->Draw(pDC, nullptr, state, true);
    }
}

void CVerticalEventChunk::DrawLedgerLines(CScoreDC* pDC, int nStaff) const
{
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->DrawLedgerLines(pDC, nStaff);
    }
}

void CVerticalEventChunk::RecalculateLyricSize(const CScoreDC* pDC)
{
    for (CLyricSyllabe& syllable : m_lyrics) {
        const CString& text = syllable.GetText();
        syllable.SetWidth(text == CString("-") || text == CString("_") ? 0 : pDC->GetTextWidthFast(text));
    }
}

void CVerticalEventChunk::DrawLyric(CScoreDC* pDC, const CStaffRect& own, const CStaffRect* pPrev,
                                    const CStaffRect* pNext) const
{
    const CMeasure* pMeasure = GetMeasure();
    // A syllable stands on a staff line; a record no line staff holds has no line to draw on.
    const CZAZStaff* pLine = own.GetStaff();
    if (!pMeasure || !pLine)
        return;
    const auto findLyricRect = [pLine](const CVerticalEventChunk* pVE) -> const CStaffRect* {
        const int index = pLine->FindStaffRectForLyricVE(pVE);
        return index < 0 || !pLine->GetRectPool() ? nullptr : &(*pLine->GetRectPool())[index];
    };
    const auto* pPrevVE = pPrev ? dynamic_cast<const CVerticalEventChunk*>(pPrev->GetChunk()) : nullptr;
    const auto* pNextVE = pNext ? dynamic_cast<const CVerticalEventChunk*>(pNext->GetChunk()) : nullptr;
    // A score laid out before any view measured its texts draws its syllables by their widths
    // on this device: placed as if they had none, they would run over an arpeggio or their
    // neighbours.
    const auto measured = [pDC](const CLyricSyllabe& syllable) -> int32_t {
        const CString& text = syllable.GetText();
        if (syllable.GetWidth() > 0 || text.IsEmpty() || text == CString("-") || text == CString("_"))
            return std::max(0, syllable.GetWidth());
        return pDC->GetTextWidthFast(text);
    };
    const auto width = [&measured](const CVerticalEventChunk* pVE, uint32_t i) {
        return pVE ? measured(pVE->GetLyric(i)) : 0;
    };
    const int32_t x = own.m_nAnchorX;
    const int lines = LyricLinesOfMeasure(pMeasure);
    const int32_t base = pLine->GetLyricBasePos();
    const int32_t lineWidth = pLine->GetStaffRect().Width();
    const CString underline("_");
    const CString hyphen("-");
    int32_t arpeggioRight = INT32_MIN;
    if (const CArpeggioChunk* pArpeggio = GetArpeggio(); pArpeggio && pLine->GetRectPool()) {
        for (int index : pArpeggio->GetRectIndexes())
            arpeggioRight = std::max(arpeggioRight, (*pLine->GetRectPool())[index].GetRect().right);
    }
    for (uint32_t i = 0; i < m_lyrics.size(); ++i) {
        const CLyricSyllabe& syllable = m_lyrics[i];
        const int32_t syllableWidth = measured(syllable);
        const int n = static_cast<int>(i);
        const int32_t right = pNext ? pNext->m_nAnchorX - width(pNextVE, i) / 2 : x + (lineWidth - x) / 2;
        int32_t left = pPrev ? pPrev->m_nAnchorX + width(pPrevVE, i) / 2 : x / 2;
        // A syllable centred on a chord whose arpeggio runs down through the lyrics (a grand
        // staff's) starts past the wavy line instead of under it.
        int32_t at = x;
        if (arpeggioRight > INT32_MIN)
            at = static_cast<int32_t>(
                std::max<int64_t>(x, int64_t{arpeggioRight} + pLine->GetLineDistance() / 4 + syllableWidth / 2));
        if (syllable.GetText() == underline) {
            // A syllable that only carries on the extender of the word before it.
            const CVerticalEventChunk* pWord = PrevOnStaff(this);
            while (pWord && pWord->GetLyric(i).IsEmpty())
                pWord = PrevOnStaff(pWord);
            const CStaffRect* pWordRect = pWord ? findLyricRect(pWord) : nullptr;
            if (pWordRect)
                left = pWordRect->m_nAnchorX + width(pWord, i) / 2;
            pDC->DrawLyricUnderline(left, x, base, n, lines, underline, false);
        } else {
            pDC->DrawLyricSyllabe(at, base, n, lines, syllable.GetText());
            const bool noHyphen =
                pNext && ((pNextVE && pNextVE->GetLyric(i).GetText() == hyphen) || syllable.GetText() == hyphen);
            if (!syllable.IsEmpty() && syllable.GetSeparator() == '-' && !noHyphen)
                pDC->DrawLyricSyllabe((at + syllableWidth / 2 + right) / 2, base, n, lines, hyphen);
        }
        if (!pNext && !syllable.IsEmpty() && syllable.GetSeparator() == '_')
            pDC->DrawLyricUnderline(at + syllableWidth / 2, right, base, n, lines, underline, false);
    }
}

} // namespace vq
