#pragma once
// Two single signs drawn by the notation font: an expression with its own text, and a breath
// mark.

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Page/SymbolRect.h"

#include <cstdint>
#include <optional>

namespace vq {

class CMeasure;

class CExpressionChunk : public CSimpleMeasureChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("expr");
    static constexpr int32_t kDefaultBasePitch = 0x8800c00;
    static constexpr int kMainCommand = 16563;

    explicit CExpressionChunk(uint32_t id);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void SetUncommonNameDirect(const CString& strName) override;
    CString GetUncommonName() const override;
    // As many line distances wide as the text has bytes.
    void CheckLen() override;

    // The shape in the measure; the line staff's pool keeps it.
    CSymbolRect CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance) const;

    static CExpressionChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id);
    // The caller records the old id against the copy.
    CExpressionChunk* PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int32_t nShift) const;

private:
    CString m_strText;
};

class CBreathChunk : public CSimpleMeasureChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("brth");
    static constexpr int32_t kDefaultBasePitch = 0x8800c00;
    static constexpr int kMainCommand = 16551;

    explicit CBreathChunk(uint32_t id);

    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    void CheckLen() override;

    // The shape in the measure; the line staff's pool keeps it.
    CSymbolRect CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance) const;
};

} // namespace vq
