#pragma once
// One page of a part's layout: a copy of its template and the lines stacked on it from the top.
// Pages are derived from the part's systems after every change and never stored.
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZSystem.h"
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class CBitmap;
class CPart;
class CScoreDC;
class CScoreOperator;
class CSelection;
class CStaff;
struct CLineDrawState;

class CZAZPage
{
public:
    static constexpr int32_t kTitleHeight = 4572;
    static constexpr int32_t kComposerHeight = 3048;
    // Document properties of the page numbers.
    static constexpr uint32_t kPropPageNumbersShow = 8244;
    static constexpr uint32_t kPropPageNumbersHorizontal = 8245;
    static constexpr uint32_t kPropPageNumbersVertical = 8246;
    static constexpr uint32_t kPropFirstPageNumber = 8300;
    // Application property: draw the margin frame.
    static constexpr uint32_t kPropShowMargins = 66;

    CZAZPage(const CPageInfo& info, int nPageNumber, CPart* pPart);
    ~CZAZPage();
    CZAZPage(const CZAZPage&) = delete;
    CZAZPage& operator=(const CZAZPage&) = delete;

    // Places the line at the bottom of the page; on true the page owns it. A page without
    // lines always takes it, squeezing it when it is too tall.
    bool AddSystem(CZAZSystem* pLine);
    // Places a line of the last arrangement that stands as it stood, at the bottom of the page
    // it was on then, without laying it out again: the page owns it.
    void AddKeptSystem(CZAZSystem* pLine);
    // Whether the page holds its lines at the heights they have now, as when it took them: all
    // but the first within the inside height, and no room for the next page's first line (null
    // on the last page).
    bool HoldsItsLines(CZAZSystem* pNextFirst) const;
    // The height of the lines, after a line's height changed on the page.
    void UpdateSystemsHeight();
    // The lines leave the page, which no longer owns them.
    ZAZSystemStorageType TakeSystems();
    void SetHeightToSystemHeight();

    // Registers the page's geometry with the drawing context, then its lines.
    void CalculateSelf(CScoreDC& dc);
    // The page rectangle, the margin frame, the page number and the title and composer blocks.
    void DrawFurniture(CScoreDC& dc, bool bPrintPreview);
    // The furniture, then each line from the left margin, top to bottom.
    void Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip);
    // The paper of an image page, then the scanned image (zoomed already), or the text that
    // stands in for it when there is none.
    void DrawImage(CScoreDC& dc, CBitmap* pBitmap, const CRect* pClip, const CString& strAltText);
    // -1 left, 0 middle, +1 right for the page-number position property.
    int GetPageNumberAlignment(int32_t nPosition) const;
    CString GetTitleText() const;

    int32_t GetSystemPosOnPage(const CZAZSystem* pLine) const;
    int GetNumOfSystem(const CZAZSystem* pLine) const;
    bool IsFirst(const CZAZSystem* pLine) const;
    bool IsLast(const CZAZSystem* pLine) const;
    bool IsFirstInPart() const;
    CZAZPage* GetPrevPage() const;
    CZAZPage* GetNextPage() const;
    // Lines of another page answer null.
    CZAZSystem* GetPrevZAZSystem(const CZAZSystem* pLine, bool bAcrossPages) const;
    CZAZSystem* GetNextZAZSystem(const CZAZSystem* pLine, bool bAcrossPages) const;
    CSize GetDimensions() const { return CSize(m_pageInfo.width, m_pageInfo.height); }
    int32_t GetInsideWidth() const;
    int32_t GetInsideHeight() const;
    std::string GetTemplateName() const { return m_pageInfo.name; }
    CString GetTemplateSizeDescription() const;
    // Every line sets up its staves' rectangles.
    void CalculateStaffs(CScoreDC& dc);
    // The first line, top to bottom, with a staff under the point sets both outputs.
    bool FindStaffForPoint(const CPoint& point, CScoreDC& dc, CZAZStaff*& pStaff, CZAZSystem*& pLine) const;
    // Takes the staff off every line whose first system stands at the index or later.
    void RemoveAllZAZStaffsForStaff(CScoreOperator* pOperator, const CStaff* pStaff, int nFirstSystem);
    void InvalidateContexts();
    // The scanned image and its page tied to this page's number.
    bool GetAssociatedImageData(CString& strPath, int& nImagePage) const;
    CZAZStaff* FindZAZStaffForMeasure(const CMeasure* pMeasure) const;
    // Keeps the first line with the smallest distance; the outputs stay untouched without lines.
    bool FindClosestStaffForPoint(const CPoint& point, const CScoreDC& dc, CZAZStaff*& pStaff,
                                  CZAZSystem*& pLine) const;
    void FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                         unsigned int nArg2);
    void FindActiveMeasures(CSelection* pSelection, CScoreDC& dc);
    void RemoveAllRectsForChunk(const CChunk* pChunk);
    CZAZSystem* FindMeasureByNumber(int nNumber) const;
    CZAZSystem* FindMeasureByIndex(int nIndex) const;
    CZAZSystem* FindSystem(const CSystem* pSystem) const;
    // Every line builds its rectangles anew.
    void CreateRectangles();
    // Every line copies the layout of its first (next) system to its other systems.
    void StorePositionsFromFirst(CScoreOperator* pOperator);
    void StorePositionsFromNext(CScoreOperator* pOperator);

    const CPageInfo& GetPageInfo() const { return m_pageInfo; }
    const ZAZSystemStorageType& GetSystems() const { return m_systems; }
    int32_t GetSystemsHeight() const { return m_nSystemsHeight; }
    int GetPageNumber() const { return m_nPageNumber; }
    int GetScorePageIndex() const { return m_nScorePageIndex; }
    void SetScorePageIndex(int nIndex) { m_nScorePageIndex = nIndex; }
    CPart* GetPart() const { return m_pPart; }
    int32_t GetTitleHeight() const { return m_nTitleHeight; }
    int32_t GetComposerHeight() const { return m_nComposerHeight; }
    void SetTitleHeight(int32_t nHeight) { m_nTitleHeight = nHeight; }
    void SetComposerHeight(int32_t nHeight) { m_nComposerHeight = nHeight; }

private:
    CPageInfo m_pageInfo;
    ZAZSystemStorageType m_systems;
    int32_t m_nSystemsHeight = 0;
    int m_nPageNumber;
    int m_nScorePageIndex = -1;
    CPart* m_pPart;
    int32_t m_nTitleHeight = 0;
    int32_t m_nComposerHeight = 0;
};

// A part's owning list of pages.
class PagesStorageType : public std::vector<CZAZPage*>
{
public:
    PagesStorageType() = default;
    ~PagesStorageType() { TotalClear(); }
    PagesStorageType(const PagesStorageType&) = delete;
    PagesStorageType& operator=(const PagesStorageType&) = delete;
    void TotalClear();
    void RemoveAllRectsForChunk(const CChunk* pChunk);
};

} // namespace vq
