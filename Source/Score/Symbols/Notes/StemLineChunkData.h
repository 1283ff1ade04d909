#pragma once
// The lines drawn over a passage of one staff between a begin and an end marker that act on the
// stems under them (octave lines, trills): a height, a voice (-1 for all four), the stems of the
// passage and one piece per measure. The family links each stem through its own list on the stem.

#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace vq {

template <class Derived, class Piece>
class TStemLineData : public TSpanData<Piece, CLongChunkData>
{
public:
    // The voice slots a line may be limited to.
    static constexpr int kAllVoices = -1;
    static constexpr int32_t kStep = 256;

    TStemLineData(uint32_t id, uint32_t tag, int nVoice, int32_t nBase)
        : TSpanData<Piece, CLongChunkData>(id, tag), m_nVoice(nVoice), m_nBase(nBase)
    {}

    void CheckMeasures() override
    {
        RebuildSpanPieces(static_cast<Derived*>(this), this->m_pieces, dynamic_cast<CStaff*>(this->GetStaffObject()),
                          this->GetBeginEnd() && this->GetEndEnd() ? GetMarkerMeasure(this, true) : nullptr,
                          GetMarkerMeasure(this, false));
        ReassociateStems();
        RecalculateSelf();
    }
    void RecalculateSelf() override
    {
        if (this->m_pieces.empty())
            return;
        m_nTotalLength = LayOutSpanPieces(this->m_pieces, GetMarkerCurrentPos(this->GetBeginEnd()),
                                          GetMarkerCurrentPos(this->GetEndEnd()));
    }
    bool IsUsefull() override { return true; }
    bool HasBasePitchEx() const override { return true; }
    int GetBasePitchEx() const override { return m_nBase; }
    void SetBasePitchExDirect(int nPitchEx) override { m_nBase = nPitchEx; }
    int GetVoice() const override { return m_nVoice; }
    void SetVoiceDirect(int nVoice) override { m_nVoice = ReadVoice(nVoice); }
    int GetEndOffset(int nLineDistance) const override { return nLineDistance * 9 / 8; }
    void Reassociate() override { ReassociateStems(); }
    void HighlightAssociated(bool bHighlight) override
    {
        for (CStemChunk* pStem : m_stems) {
            if (bHighlight)
                pStem->Highlight();
            else
                pStem->Unhighlight();
        }
    }

    // A voice outside the four slots covers them all.
    static int ReadVoice(int nVoice) { return nVoice < kAllVoices || nVoice > 3 ? kAllVoices : nVoice; }

    // Called by the stem once it lists the line.
    void AssociateStem(CStemChunk* pStem)
    {
        if (pStem)
            m_stems.push_back(pStem);
    }
    // Every occurrence; called by the stem once it no longer lists the line.
    void DeassociateStem(CStemChunk* pStem)
    {
        m_stems.erase(std::remove(m_stems.begin(), m_stems.end(), pStem), m_stems.end());
    }
    void DeassociateAllStems()
    {
        const std::vector<CStemChunk*> stems = m_stems;
        for (CStemChunk* pStem : stems)
            UnlinkStem(pStem);
        m_stems.clear();
    }
    // The stems in the line's voice slots of every vertical event after the begin marker and
    // before the end marker; tablature stems and rests take no part.
    void ReassociateStems()
    {
        DeassociateAllStems();
        ForEachVEBetweenMarkers(this, [this](CVerticalEventChunk* pVE) {
            for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                if (m_nVoice != kAllVoices && slot != m_nVoice)
                    continue;
                CDurationChunk* pChunk = pVE->GetVoiceChunk(slot);
                if (pChunk && pChunk->GetTag() == CStemChunk::kTag)
                    LinkStem(static_cast<CStemChunk*>(pChunk));
            }
        });
    }
    const std::vector<CStemChunk*>& GetStems() const { return m_stems; }
    using TSpanData<Piece, CLongChunkData>::IsFirst;
    using TSpanData<Piece, CLongChunkData>::IsLast;
    bool IsFirst(const CStemChunk* pStem) const { return !m_stems.empty() && m_stems.front() == pStem; }
    bool IsLast(const CStemChunk* pStem) const { return !m_stems.empty() && m_stems.back() == pStem; }
    bool IsFirst(const CVerticalEventChunk* pVE) const { return !m_stems.empty() && m_stems.front()->GetVE() == pVE; }
    bool IsLast(const CVerticalEventChunk* pVE) const { return !m_stems.empty() && m_stems.back()->GetVE() == pVE; }
    int32_t GetTotalLength() const { return m_nTotalLength; }

protected:
    // The stem's own list of lines of the family takes this line, which then lists the stem.
    virtual void LinkStem(CStemChunk* pStem) = 0;
    virtual void UnlinkStem(CStemChunk* pStem) = 0;

    std::vector<CStemChunk*> m_stems;
    int32_t m_nTotalLength = 1;
    int m_nVoice;
    int32_t m_nBase;
};

// A piece of such a line: one band a staff step above and below the line's height, from the
// piece's begin to its end x, the last piece reaching the line's end offset further.
template <class Derived, class Data>
class TStemLinePiece : public TSpanPiece<Derived, Data, CLongChunk>
{
public:
    using TSpanPiece<Derived, Data, CLongChunk>::TSpanPiece;

    bool IsSelected() const override { return this->m_pData && this->m_pData->IsSelected(); }
    void Select() override
    {
        if (this->m_pData)
            this->m_pData->Select();
    }
    void Unselect() override
    {
        if (this->m_pData)
            this->m_pData->Unselect();
    }
    int GetBasePitchEx() const override { return this->m_pData ? this->m_pData->GetBasePitchEx() : 0; }

    void CalculateChunkRectangle(int32_t nXOffset, int nLineDistance, CStaffRect& rect)
    {
        // A height or an end read from a file may lie at either end of the range.
        const int32_t left = ClampToInt32(int64_t{nXOffset} + this->GetBeginX());
        const int32_t right = ClampToInt32(int64_t{nXOffset} + this->GetEndX() + this->GetEndOffset(nLineDistance));
        const int64_t base = GetBasePitchEx();
        rect.Set(this, left, ClampToInt32(base - Data::kStep), right, ClampToInt32(base + Data::kStep), left);
    }

protected:
    // Colour of the whole line, then the piece's part of it: where the line starts (s), the
    // piece's left and right edge, where the line ends (e).
    struct Extent
    {
        int32_t s;
        int32_t l;
        int32_t r;
        int32_t e;
    };
    Extent BeginDraw(CScoreDC* pDC, const CStaffRect& rect, unsigned int nFlags) const
    {
        const unsigned int color = nFlags | (IsSelected() ? CScoreDC::kColorSelected : 0u);
        pDC->SetDefaultColor(color, this->m_pData->GetVoice(), 0);
        const int32_t l = rect.m_rect.left;
        const int32_t r = rect.m_rect.right;
        return {ClampToInt32(int64_t{l} - this->GetPrevLength()), l, r,
                ClampToInt32(int64_t{r} + this->GetNextLengthWithOffset(pDC->GetLineDistance()))};
    }
};

} // namespace vq
