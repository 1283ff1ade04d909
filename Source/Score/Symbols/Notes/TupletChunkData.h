#pragma once
// A tuplet: a run of stems and rests of one staff that plays in the time of another count of
// notes (three in the time of two). The data sits between a begin and an end marker, collects
// its members from the chunks between them and keeps one bracket piece in every measure.

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Setup/DurString.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

class CBeamChunkData;
class CDurationChunk;
class CMeasure;
class CTupletChunkData;
class CVerticalEventChunk;
class CEditShapePoint;

class CTupletChunk : public TSpanPiece<CTupletChunk, CTupletChunkData, CLongChunk>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tup~");

    CTupletChunk(uint32_t id, CTupletChunkData* pData);

    bool IsSelected() const override;
    void Select() override;
    void Unselect() override;
    // Draws in the document's bracket style (flat, number outside, without a document).
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;

    // Bracket styles: flat, beamed, round, none. Flat and none keep the bracket level at the
    // left height.
    static constexpr int kStyleFlat = 0;
    static constexpr int kStyleRound = 2;
    static constexpr int kStyleNone = 3;
    static bool KeepLeftRightPitchTogether(int nStyle) { return nStyle == kStyleFlat || nStyle == kStyleNone; }
    void DrawBracket(CScoreDC* pDC, const CStaffRect& rect, unsigned int nFlags, int nStyle, bool bInside);
    // From the piece's begin to its end x at the measure's page x, the last piece reaching the
    // end offset further; half a line distance beyond both bracket heights, and on the number's
    // side (bInside as the drawing takes it) as far as the number's text reaches.
    void CalculateChunkRectangle(int32_t nMeasureX, int nLineDistance, int nStyle, CStaffRect& rect,
                                 bool bInside = false);

    // Edit points: kind 1 at the left end of the first piece, kind 2 at the right end of the
    // last; both drag freely.
    static constexpr int kBeginPoint = 1;
    static constexpr int kEndPoint = 2;
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list, const CStaffRect& rect,
                               int nStyle);
    // The same in the span's own bracket style.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // A drag sets the height of the dragged end, or of both ends in a level style.
    void RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t y, int nStyle);
    // The same drag on a line: the dragged end's marker also moves to x (relative to the line
    // staff) less the point's offset, into a neighbouring measure when x lies there.
    void RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y, int nStyle, CZAZStaff* pLineStaff,
                       int32_t nOffset);
    // A drag of one of its points to x (relative to the point's line staff), in the document's
    // bracket style; the point carries its kind, offset and line staff.
    bool RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator) override;
};

class CTupletChunkData : public TSpanData<CTupletChunk, CLongChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("tup-");
    static constexpr int32_t kDefaultHeight = 0x08801000;
    // The versions that added the bracket heights and the voice byte.
    static constexpr int kHeightsVersion = 514;
    static constexpr int kVoiceVersion = 524;

    // (normal count, actual count).
    struct Ratio
    {
        int first = 2;
        int second = 3;
        // The written duration for a played one, and the remainder.
        std::pair<int64_t, int64_t> GetNoteDuration(int64_t nDuration) const;
    };

    explicit CTupletChunkData(uint32_t id);
    // A new tuplet with its markers at the logical positions of the two measures, pieces and
    // members made; null when the measures lie on two staves or no id can be had.
    static CTupletChunkData* Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                    int32_t nEnd);
    // Lets every member go and deletes the pieces.
    ~CTupletChunkData() override;

    // Span fields, voice (524 on), counts, text, bracket heights (514 on).
    void Load(CZAZLoader& loader) override;
    void CheckMeasures() override;
    void RecalculateSelf() override;
    bool IsUsefull() override { return true; }
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetVoice() const override { return m_nVoice; }
    void SetVoiceDirect(int nVoice) override;
    int GetEndOffset(int nLineDistance) const override;
    void Reassociate() override;
    bool IsOnTabulature() const;
    // The ratio and text, then the voice of the other tuplet.
    void CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource) override;

    // The document's "Triplet Angle" (0 to 3) and "Inside Bracket"; flat and outside without a
    // document.
    static constexpr uint32_t kPropBracketStyle = 8208;
    static constexpr uint32_t kPropInsideBracket = 8209;
    int GetBracketStyle(bool& bInside) const;
    // The size of the number's text style in per cent of its standard size; 100 without a
    // document.
    static constexpr uint32_t kPropNumberSize = 8266;
    int GetNumberSizePercent() const;

    static CString GetStringFor(int nFirst, int nSecond);
    static std::vector<Ratio> GetMostCommonRatios();
    int GetActual() const { return m_nActual; }
    int GetNormal() const { return m_nNormal; }
    const CString& GetText() const { return m_strText; }
    // Counts below 1 are refused: every member's length divides by the actual count.
    bool SetData(int nActual, int nNormal, const CString& strText);
    bool SetData(CScoreOperator* pOperator, const Ratio& ratio);
    // The counts with a text of the caller's own (a custom group's "5:3"), undoable as one.
    bool SetData(CScoreOperator* pOperator, int nActual, int nNormal, const CString& strText);
    // 2 to 10 notes in the usual time; other counts change nothing.
    void SetStringNumber(int n);
    int GetParam(int nWhich) const;
    void SetParamDirect(int nWhich, int nValue);
    void SetParam(CScoreOperator* pOperator, int nWhich, int nValue);
    // One entry per member in order: rest or not, duration code and dots.
    CDurString CreateDurationDataString() const;
    // Whether the members' stems make up exactly one beam (skipping rests and tablature stems
    // at the ends when asked); the beam is handed out then, out is emptied in every case.
    bool IsSingleBeamTuplet(bool bSkipNonStems, CBeamChunkData** ppBeam) const;
    // The note type and dots a MusicXML reader shows for the group's members at q divisions
    // per quarter; false without members, for a sum the actual count does not divide, or for
    // a member longer than 1.75 breves.
    bool InferTupletType(int nDivisions, int& nType, int& nDots) const;
    // Places the bracket three staff steps beyond the members' stem ends: below while the
    // bracket lies low, else above.
    void GetPitchesFromStems(CScoreOperator* pOperator);
    // After recognition: takes the voice of the member farthest out on the bracket's side,
    // widens or narrows the markers so that the bracket does not cut a beam, then places the
    // bracket from the members. Nothing is recorded.
    void PostRecog_SetupPositionAndVoice();

    void AssociateStem(CDurationChunk* pChunk);
    void DeassociateStem(CDurationChunk* pChunk);
    void DeassociateAllStems();
    void ReassociateStems();
    const std::vector<CDurationChunk*>& GetStems() const { return m_stems; }
    CDurationChunk* GetNextStem(const CDurationChunk* pChunk) const;
    CDurationChunk* GetPrevStem(const CDurationChunk* pChunk) const;
    using TSpanData::IsFirst;
    using TSpanData::IsLast;
    bool IsFirst(const CDurationChunk* pChunk) const;
    bool IsLast(const CDurationChunk* pChunk) const;
    bool IsFirst(const CVerticalEventChunk* pVE) const;
    bool IsLast(const CVerticalEventChunk* pVE) const;
    int32_t GetTotalLength() const { return m_nTotalLength; }

private:
    std::vector<CDurationChunk*> m_stems;
    int32_t m_nTotalLength = 1;
    int32_t m_nActual = 3;
    int32_t m_nNormal = 2;
    CString m_strText;
    int m_nVoice = -1;
    int32_t m_nParam[2] = {kDefaultHeight, kDefaultHeight};
};

} // namespace vq
