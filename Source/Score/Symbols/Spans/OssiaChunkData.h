#pragma once
// An ossia ("oss-"): the stretch of an ossia staff, between a begin and an end marker, where that
// staff is shown. Its pieces draw nothing: each piece's rectangle becomes an ossia zone of its
// line staff, and only what lies in the zones of an ossia staff is drawn and can be hit.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <cstdint>

namespace vq {

class CMeasure;
class COssiaChunkData;
class CStaffRect;

class COssiaChunk : public TSpanPiece<COssiaChunk, COssiaChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("oss~");

    COssiaChunk(uint32_t id, COssiaChunkData* pData);

    bool IsSelected() const override;
    void Select() override;
    void Unselect() override;
    // The zone does the ossia's showing; the piece itself draws nothing.
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    int GetBasePitchEx() const override;
    // From the piece's begin to its end x at the measure's x, one step around the base height.
    void CalculateChunkRectangle(int32_t nMeasureX, CStaffRect& rect);
};

class COssiaChunkData : public TSpanData<COssiaChunk, CLongChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("oss-");
    static constexpr int32_t kBasePitchEx = 0x08800400;
    // Markers within 5 % of a measure's ends snap to them.
    static constexpr int32_t kSnapBegin = 1638;
    static constexpr int32_t kSnapEnd = 31131;
    static constexpr int32_t kMeasureBegin = 0;
    static constexpr int32_t kMeasureEnd = 0x7FFF;

    explicit COssiaChunkData(uint32_t id);
    ~COssiaChunkData() override;

    // The span base fields only.
    void Load(CZAZLoader& loader) override;
    void CheckMeasures() override;
    void RecalculateSelf() override;
    bool IsUsefull() override;
    void SetEnd(CLongChunkEnd* pMarker) override;
    void RemoveEnd(CLongChunkEnd* pMarker) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void ValidateEnsPositions(CScoreOperator* pOperator) override;
    bool HasBasePitchEx() const override;
    int GetBasePitchEx() const override;
    void SetBasePitchExDirect(int nPitchEx) override;
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    static COssiaChunkData* Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1, CMeasure* pSecond,
                                   int32_t x2);

private:
    bool m_bLoading = false;
};

} // namespace vq
