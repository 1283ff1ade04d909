#pragma once
// A rest: a duration chunk with a vertical place on the staff.

#include "Score/File/ZAZTag.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Notes/DurationChunk.h"

namespace vq {

class CRestChunk : public CDurationChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("rest");
    // Own staff, middle line.
    static constexpr uint32_t kDefaultPosition = 0x88004;
    static constexpr uint32_t kStaffAbove = 0x200000;
    static constexpr uint32_t kStaffOwn = 0x80000;
    static constexpr uint32_t kStaffBelow = 0x10000;

    CRestChunk(uint32_t id, ZAZ_DURATION nValue, int nDots);
    // A new rest of the value in the voice slot of the event (undoable); null when the slot is
    // taken or no id is left.
    static CRestChunk* Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot, ZAZ_DURATION nValue);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // The properties and voice tools and the hide click (insert in hidden-symbols mode, no
    // command) take it; the rules of the other tools come with their edits.
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetSubCommand1(CStaffRect* pRect) override;

    bool InsertNote(CNoteBaseChunk*) override { return false; }
    void RemoveNote(CNoteBaseChunk*) override {}
    bool CanHaveNotes() const override { return false; }
    int GetHiPitch() const override { return static_cast<int>(m_nPosition); }
    int GetLoPitch() const override { return static_cast<int>(m_nPosition); }
    bool IsVisitingUp() const { return (m_nPosition & kStaffAbove) != 0; }
    bool IsVisitingDown() const { return (m_nPosition & kStaffBelow) != 0; }
    bool IsNotVisiting() const { return (m_nPosition & kStaffOwn) != 0; }

    // Width in quarters of a notehead width.
    int GetWidth() const;
    // A rest claims its own width right of its event, as far as its offset pushes it.
    int CalculateRightSize() const override { return GetHorizontalOffset() + GetWidth(); }
    int32_t GetUpEnd(bool bOwnHeight) const override;
    int32_t GetDownEnd(bool bOwnHeight) const override;
    void CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int nUnite, int32_t nUnit, int32_t nMeasureX,
                                  std::vector<int>& list) override;
    // One point at the rest's centre that drags it up and down; none on a tablature staff.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    void RealizeMoveTo(int32_t nPitchEx);
    using CChunk::RealizeMoveTo;
    bool IsOnTabulature() const;

    uint32_t GetBasePitch() const { return m_nPosition; }
    // The voices of the event are placed again.
    void SetBasePitchDirect(uint32_t nPosition);
    void SetBasePitch(CScoreOperator* pOperator, uint32_t nPosition);

protected:
    void RecordOwnState(CScoreOperator& scoreOperator) override;

private:
    uint32_t m_nPosition = kDefaultPosition;
};

} // namespace vq
