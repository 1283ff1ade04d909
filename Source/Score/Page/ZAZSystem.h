#pragma once
// One line of music on a page: consecutive systems of a part drawn side by side, with a line
// staff for every staff shown on the line. The line fixes the horizontal frame of its systems
// (indents, widths, beginning and end zones) and the vertical frame of its staves.
#include "Mac/MacMFC/String.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

class CScoreDC;
class CSelection;
class CBarlineChunk;
class CMeasure;
class CScoreOperator;
class CStaff;
class CSystem;
class CZAZPage;
struct CLineDrawState;

// The line staves of an arrangement being replaced, each under its first measure. A new line
// showing the same measures of the same staff takes its staff over with the rectangles and
// edit points it holds, so that laying it out again updates them where they are instead of
// giving every record back and taking it again; the staves nobody took go at Release.
class CLineStaffStock
{
public:
    CLineStaffStock() = default;
    ~CLineStaffStock() { Release(); }
    CLineStaffStock(const CLineStaffStock&) = delete;
    CLineStaffStock& operator=(const CLineStaffStock&) = delete;

    // The staff has left its line.
    void Add(CZAZStaff* pStaff);
    // The staff that showed exactly these measures of the staff with this pool, or null.
    CZAZStaff* Take(const CStaff* pStaff, const std::vector<CMeasure*>& measures, const CStaffRect::Pool* pPool);
    void Release();

private:
    static bool Fits(const CZAZStaff& staff, const CStaff* pStaff, const std::vector<CMeasure*>& measures,
                     const CStaffRect::Pool* pPool);

    // Sorted by first measure at the first Take; staves given back after it (a line remade for
    // the next page) wait in the loose list, so the sorted one is sorted once.
    std::vector<std::pair<const CMeasure*, CZAZStaff*>> m_staves;
    std::vector<CZAZStaff*> m_loose;
    bool m_bSorted = false;
};

// Where a system of the line places its opening and courtesy symbols.
struct CZAZSystemReferenceData
{
    CSystem* system = nullptr;
    int32_t clefPos = 0;
    int32_t keyPos = 0;
    int32_t timePos = 0;
    int32_t timeEnd = 0;
    int32_t begWidth = 0;
    int32_t courtesyTimePos = 0;
    int32_t courtesyKeyPos = 0;
    int32_t endWidth = 0;
    int32_t systemEndWidth = 0;
    // The share of the line the system asks for: its favourite width, or the width its notes
    // need where they need more.
    int32_t roomWidth = 0;
};

class CZAZSystem
{
public:
    static constexpr int32_t kDefaultStaffNamePos = -100;
    static constexpr uint32_t kPropShowPartNames = 8240;
    static constexpr int32_t kDontShowNames = 5;

    explicit CZAZSystem(CStaffPropRect::Pool* pStaffPropRectPool);
    ~CZAZSystem();
    CZAZSystem(const CZAZSystem&) = delete;
    CZAZSystem& operator=(const CZAZSystem&) = delete;

    // nRoomWidth: the width the system's notes need at their places, when the arrangement
    // measured it; a system asks the line for the larger of it and its favourite width.
    void AddSystemRef(CSystem* pSystem, int32_t nRoomWidth = 0);
    // Fits the systems into the page's inside width less the indents.
    void CorrectWidth(int32_t nInsideWidth);
    void CreateZAZStaffs(CStaffRect::Pool* pRectPool);
    // While set, the line takes its staves from the stock where it can and gives the staves it
    // remakes back to it.
    void SetStaffStock(CLineStaffStock* pStock) { m_pStaffStock = pStock; }
    // The line's staves leave it for the stock.
    void GiveStavesTo(CLineStaffStock& stock);
    int32_t UpdateHeight();
    int32_t GetHeight() { return m_nHeight ? m_nHeight : UpdateHeight(); }
    // Takes the excess off the height of a line too tall for its page, keeping what the staves'
    // ink needs as long as it can: first the staves' distances shrink, down to a line distance
    // each (a gap whose ink asks more keeps it as room), then the rooms their ink asks for, then
    // the distances below that. Nothing changes when even all of it cannot absorb the excess.
    void CorrectHeight(int32_t nExcess);
    // The staves' distances their measures are set to, each staff's room against them.
    void RestoreDistances();
    // For the first line under a page's title and composer: the texts it holds over its first
    // staff (a template's instructions) stand below the header, the line lowered as far as
    // they need; the texts themselves keep their places on the staff. Any other line stands
    // where its top offset says.
    void KeepTextsUnderTheHeader(bool bUnderHeader);
    // Parts the staves by what they draw: where the ink below a staff (stems, beams, texts,
    // dynamics, spans, marks) and the ink above the next one come closer than half a space,
    // the next one stands lower by what is missing; elsewhere the staves keep the distances
    // their settings give. Reads the symbols as the line's zones place them, so it runs once
    // the line's spans are checked and its zones made. Ossia staves keep their distances.
    // Returns whether any staff's room changed.
    bool PartStavesByInk();
    // Whether every staff's room was measured under the staff now above it and against the
    // distances they now have: with the line's columns drawn as before, the rooms stand.
    bool AreStavesPartedAsMeasured() const;
    // Each staff's room from the ink its staves last measured under the staff now above it,
    // against the distances they now have (a line remade of the staves of the last arrangement).
    void RoomStavesAsMeasured();
    // Parts the line from the line above it on its page as the staves of a line part: where
    // the ink below the upper line's last staff and the ink above this line's first one come
    // closer than half a space, this line stands lower by what is missing. Null for the first
    // line of a page. Reads the ink the staves last measured. Returns whether the room changed.
    bool PartFromLineAbove(const CZAZSystem* pAbove);
    // How much lower the line stands for the ink of the line above it.
    int32_t GetRoomAbove() const { return m_nRoomAbove; }
    void CalculateBegZones();
    void CalculateEndZones();
    void CreateBegEndZones()
    {
        CalculateBegZones();
        CalculateEndZones();
    }
    // Registers the staves with the drawing context, then rebuilds the staff-property
    // rectangles.
    void CalculateSelf(CScoreDC& dc);
    // Braces, grand-staff brackets and staff names; the staves draw their measures and symbols.
    void DrawFurniture(CScoreDC& dc);
    // The text a staff's name shows on this line by document property 8240 ("Show part
    // names:"); empty when none. Abbreviations and part numbers set the flag.
    CString GetStaffNameText(const CZAZStaff* pStaff, int32_t nMode, bool& bAbbreviation) const;
    // One pooled record per staff of the part: shown staves at the middle of their lines,
    // hidden ones interpolated between their shown neighbours.
    void CreateStaffPropRects();
    const std::vector<int32_t>& GetStaffPropRects() const { return m_staffPropRects; }
    // Recomputes the zones, then every staff's rectangles and edit shape points.
    void CreateRectangles(bool bOnlyLyrics);
    // Returns the staff-property rectangles to their pool.
    void RemoveStaffPropRects();
    // Recomputes the zones and drops every staff's rectangles and edit shape points; the next
    // drawing rebuilds them.
    void RecreateRectangles();
    // Furniture, the staves' lines, then every staff's symbols and lyrics (and the controller
    // lanes the view asks for), and the barlines once, through the last staff.
    void Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip);
    static constexpr uint32_t kPropLyricAppearance = 8247;

    const std::vector<CZAZSystemReferenceData>& GetReferences() const { return m_references; }
    const ZAZStaffStorageType& GetStaves() const { return m_staves; }
    CZAZPage* GetPage() const { return m_pPage; }
    void SetPage(CZAZPage* pPage) { m_pPage = pPage; }
    // Sums of widths from the file are kept in 64 bits and clamped, so they never wrap.
    int64_t GetFavouriteWidth() const { return m_nFavouriteWidth; }
    int32_t GetFavouriteWidthClamped() const;
    // The sum of what the systems ask the line for: their favourite widths, or more where
    // their notes need it.
    int64_t GetRoomWidth() const { return m_nRoomWidth; }
    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetLeftIndent() const { return m_nLeftIndent; }
    int32_t GetRightIndent() const { return m_nRightIndent; }
    int32_t GetStaffNamePos() const { return m_nStaffNamePos; }
    int32_t GetSystemDistance() const { return m_nSystemDistance; }
    int32_t GetTopOffset() const { return m_nTopOffset; }
    const std::vector<bool>& GetStaffVisibility() const { return m_staffVisibility; }

    int32_t GetTopPosOnPage() const;
    int32_t GetTopOffsetPosOnPage() const { return GetTopPosOnPage() + m_nTopOffset; }
    int32_t GetTopPosOnPageForStaff(const CZAZStaff* pStaff) const;
    bool IsFirstOnPage() const;
    bool IsLastOnPage() const;
    bool IsFirstInPart() const;
    CZAZSystem* GetPrevZAZSystem() const;
    CZAZSystem* GetNextZAZSystem() const;
    CSystem* GetFirstSystem() const;
    CSystem* GetLastSystem() const;
    CSystem* GetSystem(int nIndex) const;
    bool BreakPageBefore() const;
    CZAZStaff* GetFirstStaff() const { return m_staves.empty() ? nullptr : m_staves.front(); }
    CZAZStaff* GetLastStaff() const { return m_staves.empty() ? nullptr : m_staves.back(); }
    CZAZStaff* GetFirstNonOssiaStaff() const;
    int GetNumZAZNoOssiaStaffs() const;
    CZAZStaff* GetNoOssiaStaffOfNum(int n) const;
    int GetNumOfStaff(const CZAZStaff* pStaff) const;
    CZAZStaff* FindStaff(const CStaff* pStaff) const;
    bool IsStaffVisible(const CStaff* pStaff) const { return FindStaff(pStaff) != nullptr; }
    CZAZStaff* FindZAZStaffForMeasure(const CMeasure* pMeasure) const;
    void RemoveAllRectsForChunk(const CChunk* pChunk);
    void FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                         unsigned int nArg2);
    void FindActiveMeasures(CSelection* pSelection, CScoreDC& dc);
    void SetupBracketingInStaffs();

    // Each system's favourite width becomes its current width.
    void StoreWidths(CScoreOperator* pOperator);
    // Scales every system's width by (width + delta) / width; nothing on a line without width.
    void ChangeWidths(CScoreOperator* pOperator, int32_t nDelta);
    // The staff nearest to a point in drawing units: the squared overshoot beyond the staff
    // rectangles in page units; the first staff wins ties. The largest int without staves.
    int64_t FindClosestStaffForPoint(const CPoint& point, const CScoreDC& dc, CZAZStaff*& pStaff) const;

    // Edits of the line (ZAZSystemEdits.cpp), applied to the line's systems or, when following,
    // from its first system to the end of the part.
    static constexpr int32_t kSplitGap = 1800;
    void ChangeDistances(CScoreOperator* pOperator, int nLineStaff, int32_t nTop, int32_t nBottom,
                         int32_t nLineDistance, bool bFollowing);
    void ChangeSystemDistance(CScoreOperator* pOperator, int32_t nDistance, bool bFollowing);
    void ChangeSystemTopModifier(CScoreOperator* pOperator, int32_t nValue);
    void ChangeLeftIdent(CScoreOperator* pOperator, int32_t nValue);
    void ChangeRightIdent(CScoreOperator* pOperator, int32_t nValue);
    void ChangeStaffNamePos(CScoreOperator* pOperator, int32_t nValue);
    void ChangeTopOffset(CScoreOperator* pOperator, int32_t nValue);
    // The layout of the system after the line (on the part's last line, of its first system)
    // goes to the line's second and later systems.
    void StorePositionsFromNext(CScoreOperator* pOperator);
    void StorePositionsFromFirst(CScoreOperator* pOperator);
    void StorePositionsFrom(CScoreOperator* pOperator, const CSystem* pSource);
    // Staff indexes of the part. Hiding takes the ossia staves attached to the staff along.
    void ShowStaff(CScoreOperator* pOperator, int nStaff, bool bFollowing);
    void HideStaff(CScoreOperator* pOperator, int nStaff, bool bFollowing);
    // Shows the part staff next to the line staff (a normal neighbour not on the line, an
    // ossia of the kind the x does not fall into), or makes one of the kind modelled on the
    // line staff's; null when the line staff is not on this line. Kind 0 normal, 1 top ossia,
    // 2 bottom ossia.
    CStaff* AddStaff(CScoreOperator* pOperator, const CZAZStaff* pLineStaff, bool bBelow, int nKind, int32_t x);
    // The system right of the barline starts a line drawn beside this one, x from the line's
    // left edge; nothing at a barline without systems on both sides.
    void SplitSystem(CScoreOperator* pOperator, const CBarlineChunk* pBarline, int32_t x);

    // Merging needs a neighbouring line with as many systems; without one nothing happens.
    bool CheckIfNumberOfBarlinesIsEqualWithNextSystem() const;
    bool CheckIfNumberOfBarlinesIsEqualWithPrevSystem() const;
    // Pairs the line's n-th system with the neighbouring line's n-th and merges each pair,
    // stopping at the first that fails; false without a neighbouring line (ZAZSystemTools.cpp).
    bool MergeWithPrevSystem(CScoreOperator* pOperator);
    bool MergeWithNextSystem(CScoreOperator* pOperator);
    // Voices in use per part staff (below kVoiceTableRows) of the staves shown on the line.
    static constexpr int kVoiceTableRows = 100;
    void GetVoiceUsage(int table[kVoiceTableRows][4]) const;
    // Removes every voice whose entry is 0, on the line or to the end of each staff.
    void RemoveVoice(CScoreOperator* pOperator, const int table[kVoiceTableRows][4], bool bToTheEnd);
    void RelinkStaves(CScoreOperator* pOperator, const int* pOrder, int nCount, int nScope);

    // Each staff's rectangle from the drawing context.
    void CalculateStaffs(CScoreDC& dc);
    // The first staff whose rectangle holds the page x and whose nine line and space steps hold
    // the drawing y.
    bool FindStaffForPoint(const CPoint& point, CScoreDC& dc, CZAZStaff*& pStaff) const;
    // Index of the first staff whose rectangle contains the point; -1 if none.
    int GetStaffForPoint(const CPoint& point) const;
    // The staff-property rectangle whose drawn button holds the drawing point, or the one of a
    // part staff; null if none.
    CStaffPropRect* FindPropStaffRect(const CPoint& point) const;
    CStaffPropRect* FindPropStaffRect(const CStaff* pStaff) const;
    void DrawStaffPropRects(CScoreDC& dc);
    // From the first staff's rectangle to the last's.
    void DrawSystemHighlight(CScoreDC& dc) const;
    void DrawSpacing(CScoreDC& dc) const;
    void InvalidateContexts();

private:
    // From the line's top to its first staff's top distance: the line's distance, its top
    // offset and the rooms for the header's texts and for the ink of the line above.
    int64_t OverFirstStaff() const { return int64_t{m_nSystemDistance} + m_nTopOffset + m_nHeaderRoom + m_nRoomAbove; }
    std::vector<CSystem*> EditedSystems(bool bFollowing) const;
    static void KeepClefAndKeyAfter(CScoreOperator* pOperator, const std::vector<CMeasure*>& hidden);
    void DeleteStaves();
    int32_t LargestLineDistance(bool bTabulatureThird) const;
    // The beginning zone, at least nZone wide, that keeps the accidentals of the first events
    // of the line's system nMeasure clear of what the zone holds.
    int32_t RoomForFirstAccidentals(const CZAZSystemReferenceData& reference, int32_t nZone, int nMeasure) const;

    ZAZStaffStorageType m_staves;
    std::vector<CZAZSystemReferenceData> m_references;
    CZAZPage* m_pPage = nullptr;
    CStaffPropRect::Pool* m_pStaffPropRectPool;
    std::vector<int32_t> m_staffPropRects;
    int32_t m_nHeight = 0;
    int64_t m_nFavouriteWidth = 0;
    int64_t m_nRoomWidth = 0;
    int32_t m_nWidth = 0;
    int32_t m_nLeftIndent = 0;
    int32_t m_nRightIndent = 0;
    int32_t m_nStaffNamePos = kDefaultStaffNamePos;
    int32_t m_nSystemDistance = 0;
    int32_t m_nTopOffset = 0;
    // How far the line stands lower than its top offset says, for texts over it.
    int32_t m_nHeaderRoom = 0;
    // How far the line stands lower for the ink of the line above it on its page.
    int32_t m_nRoomAbove = 0;
    std::vector<bool> m_staffVisibility;
    CLineStaffStock* m_pStaffStock = nullptr;
};

using ZAZSystemStorageType = std::vector<CZAZSystem*>;

} // namespace vq
