#pragma once
// A roadmap mark (segno, coda, "Fine", "D.C." and the like) attached to a barline and saved as
// its own record after the barline's.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"

#include <cstdint>
#include <vector>

namespace vq {

class CBarlineChunk;
class CEditShapePoint;
class CPasteAssociationsMap;
struct ClipboardData;
template <class T>
class CRectManager;
class CScoreOperator;

enum RepeatType : int32_t
{
    REPEAT_DC_AL_CODA = 1,
    REPEAT_DS_AL_CODA = 2,
    REPEAT_DC_AL_FINE = 3,
    REPEAT_DC_AL_SEGNO = 4,
    REPEAT_FINE = 5,
    REPEAT_SEGNO = 6,
    REPEAT_DS_AL_FINE = 7,
    REPEAT_CODA = 8,
    REPEAT_TO_CODA = 9,
    REPEAT_LAST_MEASURE = 10,
    REPEAT_DC = 11,
    REPEAT_DS = 12,
};

class CJumpChunk : public CChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("repe");
    // Three staff spaces above the top line.
    static constexpr int32_t kDefaultVerticalPosition = 0x8800E00;

    CJumpChunk(uint32_t id, int32_t nKind = REPEAT_SEGNO);
    // Leaves its barline.
    ~CJumpChunk() override;

    void Load(CZAZLoader& loader) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    // List 0: the barline id.
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void SetParentID(uint32_t id);
    uint32_t GetBarlineID_Load() const;

    CBarlineChunk* GetBarline() const { return m_pBarline; }
    void SetBarline(CBarlineChunk* pBarline) { m_pBarline = pBarline; }
    // Attaches itself to the end of the barline's list.
    void InsertSelfToBarline(CBarlineChunk* pBarline);
    // Leaves the barline's list, then deletes itself when asked.
    void RemoveSelf(bool bDelete);

    int32_t GetKind() const { return m_nKind; }
    int32_t GetVerticalPosition() const { return m_nVerticalPosition; }
    int32_t GetOffset() const { return m_nOffset; }
    void SetPosDirect(int32_t nVertical, int32_t nOffset);
    // The undoable forms; applied directly until the jump-symbol atoms exist.
    void SetPos(CScoreOperator* pOperator, int32_t nVertical, int32_t nOffset);
    void SetHidden(CScoreOperator* pOperator, bool bHidden);
    // A copy of the same kind and hidden state on the target barline, at the default place.
    CJumpChunk* PasteCopyOfSelfToBarlineChunk(CBarlineChunk* pTarget, CScoreOperator* pOperator,
                                              CPasteAssociationsMap* pMap, ClipboardData* pData) const;

    // Layout, drag and removal (BarlineEdits.cpp). At a line start only segno, coda and
    // last-measure marks (and unknown kinds) are laid out; at a line end segno and coda are not.
    void CalculateRectangles(CRectManager<CStaffRect>& pool, int32_t x, std::vector<int>& list, int32_t nUnit,
                             bool bLineStart, bool bLineEnd);
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    void RealizeMoveTo(CScoreOperator* pOperator, const CStaffRect& rect, int32_t x, int32_t y);
    using CChunk::RealizeMoveTo;
    // Shown again at its own place first, so that undo brings it back as it was; then it leaves
    // its barline and goes.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;

private:
    CBarlineChunk* m_pBarline = nullptr;
    int32_t m_nKind;
    int32_t m_nVerticalPosition = kDefaultVerticalPosition;
    int32_t m_nOffset = 0;
};

} // namespace vq
