#pragma once
// A beam: the run of duration chunks of one staff drawn with beam lines instead of flags, and
// its per-measure pieces. The data owns the member list and the two end heights; the pieces,
// rebuilt whenever the members change, lay out and draw the part of the beam in their measure.

#include "Score/File/ZAZTag.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <cstdint>
#include <vector>

namespace vq {

class CBeamChunkData;
class CDurationChunk;
class CMeasure;
class CStaff;
class CEditShapePoint;

class CBeamChunk : public TSpanPiece<CBeamChunk, CBeamChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("bea~");

    // One drawing record per stem of the piece plus the nearest stems before and after it.
    struct DrawRecord
    {
        int32_t x = 0;
        int left = 0;
        int right = 0;
        int own = 0;
        bool hookLeft = false;
    };

    CBeamChunk(uint32_t id, CBeamChunkData* pData);
    // Clears its stems' piece links and leaves the data's piece list.
    ~CBeamChunk() override;

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // From the piece's begin to its end x at the measure's page x, and over the heights its
    // levels are drawn at.
    void CalculateChunkRectangle(int32_t nMeasureX, CStaffRect& rect);
    // The first piece's handle (kind 0) moves the left end, the last piece's (kind 1) the right.
    static constexpr int kLeftEndPoint = 0;
    static constexpr int kRightEndPoint = 1;
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    void RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t nPitchEx);
    using CChunk::RealizeMoveTo;

    void AssociateStem(CDurationChunk* pChunk);
    void UnassociateStem(CDurationChunk* pChunk);
    void UnassociateAllStems();
    const std::vector<CDurationChunk*>& GetStems() const { return m_stems; }
    CDurationChunk* GetFirstStem() const { return m_stems.empty() ? nullptr : m_stems.front(); }
    CDurationChunk* GetLastStem() const { return m_stems.empty() ? nullptr : m_stems.back(); }
    bool IsTabulatureBeam() const;
    // The records from the stems and the nearest stems of the beam outside the piece.
    void CalculateDrawingData(const CDurationChunk* pPrev, const CDurationChunk* pNext);
    // Lets every chord stem of the piece meet the beam line.
    void CorrectStemsHeights();
    const std::vector<DrawRecord>& GetDrawRecords() const { return m_records; }

private:
    // The straight line whose levels the piece draws: the upper edge of the primary level at
    // the beam's start and its rise to the beam's end, in extended pitches.
    struct BeamLine
    {
        int32_t height = 0;
        int32_t slope = 0;
        bool upward = false;
        bool small = false;
    };
    BeamLine GetBeamLine(const CMeasure& measure) const;

    std::vector<CDurationChunk*> m_stems;
    std::vector<DrawRecord> m_records;
};

class CBeamChunkData : public TSpanData<CBeamChunk, CLongChunkData>
{
public:
    static constexpr uint32_t kTag = ZAZTag("bea-");
    // Eight staff steps above the top line of a five-line staff.
    static constexpr int32_t kDefaultHeight = 0x08801000;
    static constexpr uint32_t kStaffBits = 0x2f000000;
    static constexpr int32_t kOwnStaff = 0x08000000;

    explicit CBeamChunkData(uint32_t id);
    // Lets go of every member.
    ~CBeamChunkData() override;

    bool IsToCopy() const override;
    // Span fields, member ids, then the two end heights.
    void Load(CZAZLoader& loader) override;
    // Takes a stem whose own record names this beam, and a rest, each once and only when no
    // other beam took it; other objects go to the span's connection.
    void ConnectSelfTo(CScoreObject* pObject) override;
    void OnFinishLoading() override;
    bool IsHidden() const override;
    void CheckMeasures() override;
    void RecalculateSelf() override;
    bool IsUsefull() override;
    void SetEnd(CLongChunkEnd* pMarker) override;
    void RemoveEnd(CLongChunkEnd* pMarker) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetVoice() const override;
    bool IsComplete() const override;

    // Sets the chunk's beam link, lists it once and rebuilds the pieces.
    void AssociateDirect(CDurationChunk* pChunk);
    // Clears the link, removes every entry of the chunk and rebuilds the pieces.
    void DeassociateDirect(CDurationChunk* pChunk);
    // A member that is being destroyed: removed from the list without rebuilding anything.
    void ForgetMember(CDurationChunk* pChunk);
    void Associate(CScoreOperator* pOperator, CDurationChunk* pChunk);
    void Deassociate(CScoreOperator* pOperator, CDurationChunk* pChunk);

    int32_t GetLeftPitchEx() const { return m_nLeftHeight; }
    int32_t GetRightPitchEx() const { return m_nRightHeight; }
    // Both ends always refer to the same staff: a change of staff bits goes to the other end.
    void SetLeftPitchExDirect(int32_t nHeight);
    void SetRightPitchExDirect(int32_t nHeight);
    void SetLeftPitchEx(CScoreOperator* pOperator, int32_t nHeight);
    void SetRightPitchEx(CScoreOperator* pOperator, int32_t nHeight);
    int32_t GetTotalLength() const { return m_nTotalLength; }
    // A beam stays in one voice: every stem takes the voice, or the permanent voice. The
    // stems are walked on a copy of the list, since a voice change may regroup the beam.
    void ChangeStemVoices(CScoreOperator* pOperator, int nVoice);
    void ChangeStemPermanentVoices(CScoreOperator* pOperator, int nVoice);

    size_t GetNumStems() const { return m_stems.size(); }
    const std::vector<CDurationChunk*>& GetStems() const { return m_stems; }
    CDurationChunk* GetFirstStem() const { return m_stems.empty() ? nullptr : m_stems.front(); }
    CDurationChunk* GetLastStem() const { return m_stems.empty() ? nullptr : m_stems.back(); }
    CDurationChunk* GetNextStem(const CDurationChunk* pChunk) const;
    CDurationChunk* GetPrevStem(const CDurationChunk* pChunk) const;
    // The first stem of the nearest later piece with stems, the last of the nearest earlier one.
    CDurationChunk* GetNextStem(const CBeamChunk* pPiece) const;
    CDurationChunk* GetPrevStem(const CBeamChunk* pPiece) const;
    bool IsFirstStem(const CDurationChunk* pChunk) const;
    bool IsLastStem(const CDurationChunk* pChunk) const;
    bool IsSecondStem(const CDurationChunk* pChunk) const;
    bool IsSecondLastStem(const CDurationChunk* pChunk) const;
    bool IsInverted() const;
    bool IsGrace() const;
    bool IsCrossMeasureBeam() const;
    bool IsTabulatureBeam() const;

    // An empty beam in the staff with a new id from the staff's id generator.
    static CBeamChunkData* CreateBeam(CScoreOperator* pOperator, CStaff* pStaff);
    // Moves the stems after (before) the chunk to a new beam; nothing at the beam's end.
    CBeamChunkData* BreakBeamAfterStem(CScoreOperator* pOperator, CDurationChunk* pChunk);
    CBeamChunkData* BreakBeamBeforeStem(CScoreOperator* pOperator, CDurationChunk* pChunk);
    // Takes over the other beam's stems and removes it.
    void JoinBeamWith(CScoreOperator* pOperator, CBeamChunkData* pOther);

    // A beam whose stems lie on two staves goes; one whose stems moved together follows them.
    void CorrectStaffAttachment(CScoreOperator* pOperator);

    // Both ends at the outer stem ends, the last stem turned to the first stem's side, kept
    // five staff steps clear of every note; then recalculated. A group written across two
    // staves gets its beam between them instead.
    void GetPitchesFromStems(CScoreOperator* pOperator);
    // Mirrors both ends over their outer stems' notes; stems that pointed up then point down.
    void Flip(CScoreOperator* pOperator);
    void SetWholeBeamInversion(CScoreOperator* pOperator, bool bDown);

    void SortStems();
    void AssociateStemsInMeasures();
    void CorrectStemsHeights();
    void CalculateDrawingData();

private:
    bool IsListed(const CDurationChunk* pChunk) const;
    // A group whose notes lie on its own staff and on one staff next to it: both ends level
    // half way across the gap between the two staves, clear of the heads on either side, so
    // that the upper staff's stems point down to the beam and the lower staff's up; then
    // recalculated. False, with nothing changed, for any other group.
    bool SetAcrossTheStaves(CScoreOperator* pOperator);

    std::vector<CDurationChunk*> m_stems;
    int32_t m_nTotalLength = -1;
    int32_t m_nLeftHeight = kDefaultHeight;
    int32_t m_nRightHeight = kDefaultHeight;
    // Between reading and finishing: links are made without rebuilding pieces.
    bool m_bConnecting = false;
};

} // namespace vq
