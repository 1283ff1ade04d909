#pragma once
// A block of text lines placed freely in a measure, in one of the score's text styles, and the
// rehearsal number, a text of one digit that always uses the rehearsal style.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Texts/TextData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace vq {

class CDC;
class CMeasure;

class CTextChunk : public CMeasureSimplePosChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("text");
    // The top of the text: this staff, step 0x8010.
    static constexpr int32_t kDefaultBasePitch = 0x8801000;
    static constexpr int kMainCommand = 16529;
    // Colour flag that draws in a text colour.
    static constexpr unsigned int kTextColorFlag = 64;

    explicit CTextChunk(uint32_t id, uint32_t tag = kTag);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    virtual void SetDataDirect(const CTextData& data);

    void SetData(CScoreOperator* pOperator, const CTextData& data);
    void SetTextStyle(CScoreOperator* pOperator, int nStyle);
    void RemoveTextStyle(CScoreOperator* pOperator, int nStyle);
    const CTextData& GetData() const { return m_text; }

    // The size the text drawer measured, in drawing units at zoom 100; -1 until measured.
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetMeasuredSize(int nWidth, int nHeight);
    // Measures the text on the device in the score's text styles at scale 100: the widest line
    // and the lines' height, in score units. Runs where the device lives (the UI thread).
    void RecalculateSize(CDC* pDC);
    // The shape the text takes in its measure; none before the text is measured or without a
    // line distance. The line staff keeps it in its pool: the text keeps no copy.
    std::optional<CSymbolRect> CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth,
                                                        int nLineDistance) const;

    static CTextChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id);
    // A text chunk (also for a rehearsal number) at the shifted position, its style taken through
    // the clipboard's style map and recorded as used. The caller records the old id.
    CTextChunk* PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int32_t nShift,
                                const std::map<int, int>& styleMap, std::set<int>& usedStyles) const;

protected:
    CTextData m_text;

private:
    int m_nWidth = -1;
    int m_nHeight = -1;
};

class CRehearsalChunk : public CTextChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("fing");
    static constexpr int kRehearsalStyle = 5;
    static constexpr int kMainCommand = 16577;

    explicit CRehearsalChunk(uint32_t id);
    // The text is the single character '1' + n.
    CRehearsalChunk(uint32_t id, uint8_t nNumber);

    // Older files store the number instead of the text.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // Keeps the rehearsal style whatever the data says.
    void SetDataDirect(const CTextData& data) override;

    int GetSubtype() const;

    static CRehearsalChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id);
};

} // namespace vq
