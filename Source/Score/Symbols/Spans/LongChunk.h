#pragma once
// The piece of a spanning symbol inside one measure: it draws, hit-tests and drags the part of
// the span that the measure holds. Pieces are rebuilt from the span data and never saved.

#include "Score/Model/Chunks/MeasureChunk.h"

#include <cstdint>

namespace vq {

class CLongChunkData;
class CStaffRect;
class CZAZStaff;

class CLongChunk : public CMeasureChunk
{
public:
    // Where a piece stands in its measure's chunk list.
    static constexpr int32_t kPiecePosition = 32767;

    CLongChunk(uint32_t id, uint32_t tag);

    // Pieces have no record: nothing is read and nothing is written.
    void Load(CZAZLoader& loader) override;
    void Save(CZAZSaver& saver, bool bCopyOnly) override;
    // The span's hidden flag.
    bool IsHidden() const override;
    void SetHiddenDirect(bool bHidden) override;
    bool IsLongChunk() const override;
    uint32_t GetImportantID() const override = 0;

    virtual CLongChunkData* GetLongChunkData() const = 0;
    virtual bool IsFirst() const = 0;
    virtual bool IsLast() const = 0;
    // The vertical position of the span in this piece.
    virtual int GetBasePitchEx() const = 0;

    // The span's offsets apply only at its two ends.
    int GetBegOffset(int nLineDistance) const;
    int GetEndOffset(int nLineDistance) const;
    int GetPrevLengthWithOffset(int nLineDistance) const;
    int GetNextLengthWithOffset(int nLineDistance) const;
    // The line distance the piece's offsets scale with: that of the rectangle's line staff, or
    // of the piece's measure for a rectangle on no staff.
    int GetLineDistanceFor(const CStaffRect& rect) const;
    void HighlightAssociated(bool bHighlight);
    // A drag of the span's end (bEnd) or begin: its marker moves under x on the line staff, x
    // being the marker's own place (the edit point's x correction taken off). A missing marker
    // ends the drag.
    void MoveMarkerToScreenPos(bool bEnd, int32_t x, CZAZStaff* pLineStaff, CScoreOperator* pOperator);

    // Written by the span's recalculation: the x (drawing units inside the measure) where the
    // span starts and ends here, and the summed lengths of the pieces before and after.
    int32_t GetBeginX() const { return m_nBeginX; }
    int32_t GetEndX() const { return m_nEndX; }
    int32_t GetPrevLength() const { return m_nPrevLength; }
    int32_t GetNextLength() const { return m_nNextLength; }
    void SetExtent(int32_t nBeginX, int32_t nEndX);
    void SetLengths(int32_t nPrevLength, int32_t nNextLength);

private:
    int32_t m_nBeginX = 0;
    int32_t m_nEndX = 0;
    int32_t m_nPrevLength = 0;
    int32_t m_nNextLength = 0;
};

} // namespace vq
