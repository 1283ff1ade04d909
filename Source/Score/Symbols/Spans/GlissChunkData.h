#pragma once
// A glissando ("gli-"): a straight line from one note to a following note, played as a glide
// through the pitches between them, with one piece in every measure from the begin note's to
// the end note's. Both notes link back to it.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/NotePairSpan.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <cstdint>
#include <map>

namespace vq {

class CGlissChunkData;
class CPasteAssociationsMap;
class CStaffRect;

class CGlissChunk : public TSpanPiece<CGlissChunk, CGlissChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("gli~");

    CGlissChunk(uint32_t id, CGlissChunkData* pData);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    int GetVoice() const override { return -1; }
    // From the piece's begin to its end x at the measure's x, at a fixed height.
    void CalculateChunkRectangle(int32_t nMeasureX, CStaffRect& rect);
};

class CGlissChunkData : public TNotePairSpan<CGlissChunkData, CGlissChunk, CLongChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("gli-");
    // "Insert glissando", "Delete glissando".
    static constexpr uint32_t kInsertName = 44079;
    static constexpr uint32_t kDeleteName = 44080;

    explicit CGlissChunkData(uint32_t id);
    // Clears the links of its notes, end note first.
    ~CGlissChunkData() override;
    // The MIDI glissando takes the MIDI notes of its two notes again.
    void ReassociateMidi() override;

    bool SelectedToCopy() override;
    // Span base fields, begin and end note ids.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void RecalculateSelf() override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    void RecalculateDistances();
    // A copy in the target staff between the copies of its notes found in the map.
    CGlissChunkData* PasteCopyOfSelf(CStaff* pTarget, CScoreOperator* pOperator,
                                     const CPasteAssociationsMap& map) const;
    static CGlissChunkData* Create(CScoreOperator* pOperator, CStaff* pStaff, CNoteChunk* pBegin, CNoteChunk* pEnd);

    double GetBeginInset() const { return m_fBeginInset; }
    double GetEndInset() const { return m_fEndInset; }
    int32_t GetTotalLength() const { return m_nTotalLength; }

private:
    double m_fBeginInset = 1.3;
    double m_fEndInset = 0.3;
    int32_t m_nTotalLength = 1;
};

} // namespace vq
