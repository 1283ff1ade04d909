// Measuring the texts of a score on a device: every text, rehearsal number and lyric
// syllable, measure by measure.

#include "Score/Drawing/TextDataDrawer.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"

namespace vq {

namespace {

// The lyric style of the score's style table.
constexpr int kLyricStyle = 1;

} // namespace

// Stores the syllable's width in score units, or 0 when there is no device to measure on.
void CLyricSyllabe::RecalculateSize(CDC* pDC, const CETextStyleMgr* pStyles)
{
    // A lone hyphen or underscore takes no width of its own, and no font is made for it.
    if (m_strText == CString("-") || m_strText == CString("_")) {
        m_nWidth = 0;
        return;
    }
    // Declared before the drawer, which keeps a reference to it, and so destroyed after it.
    const CTextData text(CTextData::FromUtf8(m_strText.GetString()), kLyricStyle);
    CTextDataDrawer drawer(pDC, text, pStyles, 100, false);
    m_nWidth = drawer.GetTextWidthFast();
}

void CVerticalEventChunk::RecalculateLyricSize(CDC* pDC, const CETextStyleMgr* pStyles)
{
    for (CLyricSyllabe& syllable : m_lyrics)
        syllable.RecalculateSize(pDC, pStyles);
}

void CMeasure::RecalculateTextsSizes(CDC* pDC)
{
    RecalculateNumLyricLines();
    const CETextStyleMgr* pStyles = nullptr;
    for (CMeasureChunk* pChunk : GetChunks()) {
        // The tag picks the branch and the cast confirms the type; a chunk with a text tag that
        // fails the cast is skipped.
        if (pChunk->GetTag() == CTextChunk::kTag || pChunk->GetTag() == CRehearsalChunk::kTag) {
            if (auto* pText = dynamic_cast<CTextChunk*>(pChunk))
                pText->RecalculateSize(pDC);
        } else if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
            // The styles are looked up at the first event chunk and reused for the rest of the
            // measure. Without a score they stay null, and the drawer measures in its fallback
            // font.
            if (!pStyles) {
                CScore* pScore = CScore::FindScoreOf(*pChunk);
                pStyles = pScore ? &pScore->GetTextStyles() : nullptr;
            }
            pVE->RecalculateLyricSize(pDC, pStyles);
        }
    }
}

void CSystemManager::RecalculateTextSizes(CDC* pDC)
{
    for (int n = 0; n < GetNumOfStaffs(); ++n) {
        CStaff* pStaff = GetStaffRef(n);
        // A null staff ends this loop at once, and a null measure is passed over.
        for (size_t i = 0; pStaff && i < pStaff->GetNumMeasures(); ++i) {
            if (CMeasure* pMeasure = pStaff->GetMeasureRef(i))
                pMeasure->RecalculateTextsSizes(pDC);
        }
    }
}

void CPart::RecalculateTextsSizes(CDC* pDC)
{
    // A part without a manager has nothing to measure.
    if (m_pManager)
        m_pManager->RecalculateTextSizes(pDC);
}

void CScore::RecalculateTextsSizes(CDC* pDC)
{
    // Without a device the sizes stored earlier stay as they are.
    if (!pDC)
        return;
    for (CPart* pPart : m_parts)
        pPart->RecalculateTextsSizes(pDC);
}

} // namespace vq
