#pragma once
// A slur: an arc between a begin and an end marker over the stems of one staff, with one piece
// in every measure it crosses.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Spans/ArcChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

class CMeasure;
class CSlurChunkData;
class CStemChunk;
class CVerticalEventChunk;
class CEditShapePoint;

class CSlurChunk : public TSpanPiece<CSlurChunk, CSlurChunkData, CArcChunk>
{
public:
    static constexpr uint32_t kTag = ZAZTag("slu~");

    CSlurChunk(uint32_t id, CSlurChunkData* pData);

    bool IsSelected() const override;
    void Select() override;
    void Unselect() override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // Unlike other arcs, a slur is edited through its pieces.
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    // From the visible begin to the visible end of the piece at the measure's page x, over the
    // curve's ends and bends.
    void CalculateChunkRectangle(int32_t nMeasureX, int nLineDistance, CStaffRect& rect);

    // The curve's points for a rectangle from nLeft to nRight with the line distance: the whole
    // slur as seen from this piece. For drawing every piece shares the visible ends, and control
    // points that would cross meet at their middle, never outside the ends.
    std::array<CArcPoint, 4> CalculateControllPoints(int32_t nLeft, int32_t nRight, int nLineDistance,
                                                     bool bForDrawing) const;

    // Handles 0 and 1 (begin height, begin bend) on the first piece, 2 and 3 (end bend, end
    // height) on the last; each end's pair is connected.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // A drag of a handle from nHandleX to (x, y): an end takes y as its height, a bend moves by
    // the drag and keeps at least one staff step.
    void RealizeMoveTo(CScoreOperator* pOperator, int nHandle, int32_t nHandleX, int32_t x, int32_t y);
    // The same drag on a line: handle 0 also moves the begin marker to x (relative to the line
    // staff) plus the handle's offset, handle 3 the end marker to x less it, into a
    // neighbouring measure when x lies there.
    void RealizeMoveTo(CScoreOperator* pOperator, int nHandle, int32_t nHandleX, int32_t x, int32_t y,
                       CZAZStaff* pLineStaff, int32_t nOffset);
    // A drag of one of its points: the point carries its handle, x, offset and line staff.
    bool RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator) override;
};

class CSlurChunkData : public TSpanData<CSlurChunk, CArcChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("slu-");
    static constexpr uint32_t kStaffBits = 0x2f000000;
    static constexpr int32_t kOwnStaff = 0x08000000;
    static constexpr int32_t kDefaultHeight = 0x08800a00;
    static constexpr uint8_t kExtendOff = 0x80;
    // A new slur lengthens its notes by this much in playback, until the setting says otherwise.
    static constexpr uint32_t kExtendProperty = 1027;
    static constexpr int kFactoryExtend = 25;

    explicit CSlurChunkData(uint32_t id);
    // A new slur with its markers at the logical positions of the two measures, pieces and
    // members made; null when the measures lie on two staves or no id can be had.
    static CSlurChunkData* Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                  int32_t nEnd);
    // Lets its stems go.
    ~CSlurChunkData() override;
    // The MIDI slur takes the MIDI notes of every note of its stems again.
    void ReassociateMidi() override;

    // Arc fields, voice, extend-duration value and the carried flag byte.
    void Load(CZAZLoader& loader) override;
    void CheckMeasures() override;
    void CheckMeasuresBeforeRecalculation() override;
    void RecalculateSelf() override;
    bool IsUsefull() override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetVoice() const override { return m_nVoice; }
    void SetVoiceDirect(int nVoice) override;
    int GetBegOffset(int nLineDistance) const override;
    int GetEndOffset(int nLineDistance) const override;
    void Reassociate() override;
    // The four points, then the extension of the other slur.
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    void AssociateStem(CStemChunk* pStem);
    void DeassociateStem(CStemChunk* pStem);
    void DeassociateAllStems();
    void ReassociateStems();
    // The end goes right behind the last stem between the markers, as the next check would put
    // it, here as a step of the history: an edit that moved the slur's events (a deletion
    // respaced by the punctuation) leaves no move that its undo cannot give back.
    void PlaceEndBehindStems(CScoreOperator* pOperator);
    const std::vector<CStemChunk*>& GetStems() const { return m_stems; }
    CStemChunk* GetFirstStem() const { return m_stems.empty() ? nullptr : m_stems.front(); }
    CStemChunk* GetLastStem() const { return m_stems.empty() ? nullptr : m_stems.back(); }
    // How many times the vertical event changes along the stems.
    int GetNumVerticalEvents() const;
    using TSpanData::IsFirst;
    using TSpanData::IsLast;
    bool IsFirst(const CVerticalEventChunk* pVE) const;
    bool IsLast(const CVerticalEventChunk* pVE) const;
    // The begin (end) height; setting keeps the point's x.
    int32_t GetYPosition(bool bBegin) const { return bBegin ? GetBeginHeight() : GetEndHeight(); }
    void SetYPosition(CScoreOperator* pOperator, bool bBegin, int32_t nHeight);

    int GetExtendDuration() const { return m_nExtend & ~kExtendOff; }
    bool IsExtendDurationOff() const { return (m_nExtend & kExtendOff) != 0; }
    void SetExtendDurationValue(int nValue, bool bOn);
    void ChangeExtendDurationValue(CScoreOperator* pOperator, int nValue, bool bOn);
    uint8_t GetFlag() const { return m_nFlag; }
    bool IsSmile() const { return m_points[1].y < 0; }

    // Bends up (control offsets positive) or down.
    void SetDirection(CScoreOperator* pOperator, bool bUp);
    // Bends by the difference of the end heights: level ends get one steady bend, a slope
    // lets the lower end's control point take three quarters of the difference.
    void OptimizeShape(CScoreOperator* pOperator);
    // Two staff steps below (or above) the ends of the first and last stem, bent that way.
    void GetPositionFromStems(CScoreOperator* pOperator, bool bBelow);
    // Drags control handle 1 (begin) or 2 (end) by dx to the height y; a bend within one staff
    // step of its end becomes one step.
    void MoveControlHandle(int nHandle, int32_t nDeltaX, int32_t nY, CScoreOperator* pOperator = nullptr);

private:
    // The MIDI slur takes (or lets go of) the MIDI notes of the stem's notes at once, so that a
    // change of the stems plays before the mirror's next rebuild; the stem's measure plays again.
    void FollowStemInMidi(CStemChunk* pStem, bool bJoin);
    // Where the end goes behind the last stem, or -1 when it stays (no stem, or the last one
    // lies in an earlier measure).
    int32_t EndPlaceBehind(const CStemChunk* pLast) const;
    // The stems of the slur's voice (every voice when it has none) on the events between its markers.
    void ForEachStemBetweenMarkers(const std::function<void(CStemChunk*)>& visit) const;

    std::vector<CStemChunk*> m_stems;
    int m_nVoice = -1;
    uint8_t m_nExtend;
    uint8_t m_nFlag = 0;
};

} // namespace vq
