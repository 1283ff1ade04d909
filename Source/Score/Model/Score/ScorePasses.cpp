// Passes of the score over every part that open no operation of their own: the selection and
// alignment edits, the set-ups, the page passes and drawing, the page images and the merge of
// a recognised score.

#include "Score/Drawing/ScoreDC.h"
#include "Score/File/IDRecalculator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Page/ZAZPage.h"

#include <algorithm>
#include <map>

namespace vq {

void CScore::DeleteSelected(CScoreOperator* pOperator)
{
    EveryIn(m_parts, [&](CPart& part) { part.DeleteSelected(pOperator); });
}

bool CScore::ChunksAlignBottom(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly)
{
    return AnyManager(
        m_parts, [&](CSystemManager& manager) { return manager.ChunksAlignBottom(pOperator, nTag, bSelectedOnly); });
}

bool CScore::ChunksAlignToSelected(CScoreOperator* pOperator, uint32_t nTag)
{
    return AnyManager(m_parts, [&](CSystemManager& manager) { return manager.ChunksAlignToSelected(pOperator, nTag); });
}

bool CScore::ApplyAutoBeamsInSelectedMeasures(CScoreOperator* pOperator)
{
    return AnyManager(m_parts,
                      [&](CSystemManager& manager) { return manager.ApplyAutoBeamsInSelectedMeasures(pOperator); });
}

bool CScore::ApplyAutoSpaceInSelectedMeasures(CScoreOperator* pOperator)
{
    return AnyManager(m_parts,
                      [&](CSystemManager& manager) { return manager.ApplyAutoSpaceInSelectedMeasures(pOperator); });
}

void CScore::SetupDistancesInHiddenMeasures(CScoreOperator* pOperator)
{
    EveryManager(m_parts, [&](CSystemManager& manager) { manager.SetupDistancesInHiddenMeasures(pOperator); });
}

void CScore::RemoveEmptyOssias(CScoreOperator* pOperator)
{
    EveryManager(m_parts, [&](CSystemManager& manager) { manager.RemoveEmptyOssias(pOperator); });
}

void CScore::SetupDynamics(CScoreOperator* pOperator)
{
    EveryManager(m_parts, [&](CSystemManager& manager) { manager.SetupDynamics(pOperator); });
}

void CScore::StorePositionsFromFirst(CScoreOperator* pOperator)
{
    EveryIn(m_parts, [&](CPart& part) { part.StorePositionsFromFirst(pOperator); });
}

void CScore::StorePositionsFromNext(CScoreOperator* pOperator)
{
    EveryIn(m_parts, [&](CPart& part) { part.StorePositionsFromNext(pOperator); });
}

void CScore::CreateAllChunkRectangles()
{
    for (CZAZPage* pPage : m_pages)
        pPage->CreateRectangles();
}

void CScore::DrawPages(CScoreDC& dc, const CLineDrawState* pState, const CRect& clip)
{
    EveryIn(m_parts, [&](CPart& part) { part.DrawPages(dc, pState, clip); });
}

void CScore::AssociateImage(int nPart, int nPage, const std::string& strPath, int nImagePage)
{
    if (nPart < 0 || static_cast<size_t>(nPart) >= m_parts.size())
        return;
    m_parts[static_cast<size_t>(nPart)]->AssociateImage(nPage, strPath, nImagePage, CString());
}

bool CScore::HasAnyValidAssociation() const
{
    for (CPart* pPart : m_parts) {
        if (pPart->GetImages().HasAnyValidImage())
            return true;
    }
    return false;
}

void CScore::CreateEmptyZoomedImages(std::vector<std::vector<CBitmap*>>& images) const
{
    images.resize(m_parts.size());
    for (size_t n = 0; n < m_parts.size(); ++n)
        m_parts[n]->CreateEmptyZoomedImages(images[n]);
}

void CScore::DrawImagePages(CScoreDC& dc, const CRect& clip, std::vector<std::vector<CBitmap*>>& images)
{
    const size_t count = std::min(m_parts.size(), images.size());
    for (size_t n = 0; n < count; ++n)
        m_parts[n]->DrawImagePages(dc, clip, images[n]);
}

void CScore::AddDataFromScore(CScore* pOther, bool bAsNewPart, bool bAlignFromBottom)
{
    if (!pOther || pOther == this || pOther->m_parts.empty())
        return;
    CPart* pPart = pOther->m_parts.front();
    std::multimap<int, int> styleMap;
    const CETextStyleMgr& styles = pOther->m_textStyles;
    for (int n = CETextStyleMgr::kNumDefaultStyles; n < styles.GetSize(); ++n) {
        const tagETextStyle& style = styles.GetAt(n);
        const int size = -style.height;
        const bool bItalic = style.italic != 0;
        int target = m_textStyles.FindRecogStyle(size, bItalic);
        if (target < 0)
            target = m_textStyles.AddRecogStyle(size, bItalic);
        styleMap.emplace(n, target);
    }
    if (CSystemManager* pManager = pPart->GetSystemManager())
        pManager->RenumberTextStylesInChunks(nullptr, styleMap);
    // The part's objects carry ids of the other score's document, which may be this score's
    // too: they take fresh ids here, and the grid makes its new objects on this score's ids.
    if (CScoreIdGenerator* pIds = GetIDGen()) {
        CScoreObjectList moved;
        pPart->AddToList(moved);
        CIDRecalculator{pIds}(moved);
        moved.RemoveAll();
        if (CSystemManager* pManager = pPart->GetSystemManager())
            pManager->SetIdGenerator(pIds);
    }
    // The other score lets go of the part that moves and is left without parts; any further
    // part it had is deleted with it rather than left unowned.
    pOther->m_parts.erase(pOther->m_parts.begin());
    pOther->DeleteParts();
    if (bAsNewPart || m_parts.empty()) {
        AddPart(pPart);
    } else {
        m_parts.back()->AddDataFromPart(pPart, bAlignFromBottom);
        delete pPart;
    }
}

} // namespace vq
