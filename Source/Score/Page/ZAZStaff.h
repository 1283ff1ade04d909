#pragma once
// One staff of a part shown on one line of a page: the staff's measures in the line's systems,
// its vertical extent and distances, and the rectangles its symbols lay out on the line.
#include "Mac/MacMFC/Rect.h"
#include "Score/IntRange.h"
#include "Score/Page/StaffInk.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Midi/ControllerRects.h"
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vq {

class CBarlineChunk;
class CEditShapePoint;
class CScoreDC;
class CScoreOperator;
class CSelection;
class CStemChunk;
class CVerticalEventChunk;
struct CLineDrawState;
class CMeasure;
class CMeasureChunk;
class CStaff;
class CZAZSystem;
struct CZAZSystemReferenceData;
struct EditShapeKey;
enum ESMoveType : int32_t;

class CZAZStaff
{
public:
    // Staff steps: 0x8000 is the bottom line of a staff, each line or space up adds one.
    static constexpr int32_t kMiddleStep = 0x8004;
    static constexpr int32_t kBottomStep = 0x8000;
    static constexpr int32_t kTopStep = 0x8008;
    static constexpr uint32_t kBarlineGroupMember = 0x1;
    // Rectangle sides count at most this much when rectangles are ordered by area.
    static constexpr int64_t kMaxAreaSide = 65535;
    // Kind bits of barline rectangles.
    static constexpr int32_t kBarlineAtLineStart = 0x4;
    static constexpr int32_t kBarlineAtLineEnd = 0x8;
    static constexpr int32_t kBarlineRepeatPart = 0x40;

    CZAZStaff(CStaff* pStaff, CZAZSystem* pLine, CStaffRect::Pool* pRectPool);
    ~CZAZStaff();
    CZAZStaff(const CZAZStaff&) = delete;
    CZAZStaff& operator=(const CZAZStaff&) = delete;

    // A staff of the arrangement being replaced leaves its line but keeps its rectangles and
    // edit points, still registered with their symbols; a new line showing the same measures
    // takes it over (ReuseOnLine), else it goes with them.
    void DetachFromLine() { m_pLine = nullptr; }
    // Back to the state of a staff just made for the line, with no measures yet; the kept
    // records are laid out again in place of new ones when the staff lays out next.
    void ReuseOnLine(CZAZSystem* pLine);
    // The staff stays on its line with its measures, but its records are laid out again when
    // it lays out next (a span over it changed).
    void LayOutRecordsAgain();
    void AddMesureRef(CMeasure* pMeasure);
    void ReserveMeasures(size_t nCount) { m_measures.reserve(nCount); }
    // Staves of three lines or fewer take the room of five lines.
    void FinishAddingMeasures();
    // The extent of the lines, without the distances.
    int32_t GetHeight() const;
    // Top distance + room + lines + bottom distance; in 64 bits, as distances read from a damaged
    // file may add up past the 32-bit range.
    int64_t GetFullHeight() const { return int64_t(m_nTopDistance) + m_nRoomAbove + GetHeight() + m_nBottomDistance; }

    CStaff* GetStaff() const { return m_pStaff; }
    CZAZSystem* GetLine() const { return m_pLine; }
    const std::vector<CMeasure*>& GetMeasures() const { return m_measures; }
    // The distances the settings give; the staff stands its room lower than its top distance says.
    int32_t GetTopDistance() const { return m_nTopDistance; }
    int32_t GetBottomDistance() const { return m_nBottomDistance; }
    // The room the line adds over the top distance, so that what the staff draws above its lines
    // keeps clear of what the staff above it draws below its own (CZAZSystem::PartStavesByInk).
    // A staff taken over by a line showing the same measures keeps its room, which the line
    // then measures again.
    int32_t GetRoomAbove() const { return m_nRoomAbove; }
    void SetRoomAbove(int32_t nRoom) { m_nRoomAbove = nRoom; }
    // What the room was measured against: the part staff above it on the line (null for the
    // first) and the gap their distances gave; no staff before the room is first measured.
    // nInkGap: the gap from the bottom line of the staff above to this one's top line that their
    // ink needs (0 where it asks none), which holds whatever their distances become.
    void NoteRoomMeasured(const CStaff* pAbove, int64_t nGap, int64_t nInkGap)
    {
        m_bRoomMeasured = true;
        m_pRoomMeasuredUnder = pAbove;
        m_nRoomMeasuredGap = nGap;
        m_nInkGap = nInkGap;
    }
    bool IsRoomMeasured(const CStaff* pAbove, int64_t nGap) const
    {
        return m_bRoomMeasured && m_pRoomMeasuredUnder == pAbove && m_nRoomMeasuredGap == nGap;
    }
    // The gap the ink needs under that staff, as last measured; 0 when it was measured under
    // another or never.
    int64_t GetInkGapUnder(const CStaff* pAbove) const
    {
        return m_bRoomMeasured && m_pRoomMeasuredUnder == pAbove ? m_nInkGap : 0;
    }
    // What the staff draws past its lines, as its line last measured it: the next line of the
    // page keeps clear of the last staff's, the line above of the first staff's.
    const StaffInkReach& GetInkReach() const { return m_ink; }
    void SetInkReach(StaffInkReach reach) { m_ink = std::move(reach); }
    // The distances its measures are set to, in place of squeezed ones.
    void RestoreDistances();
    int64_t GetPlacedTopDistance() const { return int64_t{m_nTopDistance} + m_nRoomAbove; }
    int32_t GetLineDistance() const { return m_nLineDistance; }
    void SetDistancesDirect(int32_t nTop, int32_t nBottom)
    {
        m_nTopDistance = nTop;
        m_nBottomDistance = nBottom;
    }
    int32_t GetTopPos() const { return m_nTopPos; }
    int32_t GetBottomPos() const { return m_nBottomPos; }
    uint32_t GetFlags() const { return m_nFlags; }
    void SetFlags(uint32_t nFlags) { m_nFlags = nFlags; }
    const CRect& GetStaffRect() const { return m_staffRect; }
    void SetStaffRect(const CRect& rect) { m_staffRect = rect; }

    int Number() const;
    int NumberNoOssia() const;
    bool IsOssia() const;
    bool IsTabulature() const;
    int32_t GetClefSize(int nMeasure) const;
    int32_t GetKeySize(int nMeasure) const;

    // Completes the bracket flags against the part staves shown directly above and below.
    void SetupBracketing(const CStaff* pUp, const CStaff* pDown);
    void SetupBracketingTop(const CStaff* pUp, uint32_t nMember, uint32_t nFirst);
    void SetupBracketingBottom(const CStaff* pDown, uint32_t nMember, uint32_t nLast);

    // Navigation on the line.
    int FindMeasure(const CMeasure* pMeasure) const;
    // The measure under x (relative to the staff): a measure owns its left edge, the last also
    // its right edge. With clamp, x outside the staff gives the first or last measure.
    CMeasure* FindMeasure(int32_t x, int32_t* pPosInMeasure, bool bClamp) const;
    bool FindMeasureForScreenX(int32_t x, CMeasure*& pMeasure, int32_t& nPos, bool bClamp) const;
    bool GetLocalPosInMeasure(const CMeasure* pMeasure, int32_t x, int32_t& nPos) const;
    CMeasure* GetNextMeasure(const CMeasure* pMeasure) const;
    CMeasure* GetPrevMeasure(const CMeasure* pMeasure) const;
    // The next (previous) chunk of the tag on the line, crossing into the line's neighbouring
    // measures; a null chunk starts at the first (last) measure.
    CMeasureChunk* GetNextChunk(const CMeasureChunk* pChunk, uint32_t tag) const;
    CMeasureChunk* GetPrevChunk(const CMeasureChunk* pChunk, uint32_t tag) const;
    CVerticalEventChunk* FindFirstVeInStaff() const;
    bool IsPercussionStaff() const;
    // Neither tablature nor percussion.
    bool IsMelodyStaff() const;
    void InvalidateContexts();

    // Edits of the staff within its line (ZAZStaffEdits.cpp). Each setter changes one favourite
    // distance of every measure of the line staff, keeping the two others.
    void SetTopDistance(CScoreOperator* pOperator, int32_t nValue);
    void SetBottomDistance(CScoreOperator* pOperator, int32_t nValue);
    void SetLineDistance(CScoreOperator* pOperator, int32_t nValue);
    // Written straight into the measures, without undo (a drag in progress).
    void ChangeTopDistanceBy(int32_t nDelta);
    void RemoveChunksAndHide(CScoreOperator* pOperator);
    void MassPitchChange(CScoreOperator* pOperator, int a, int b);
    bool ContainsVoice(int nVoice) const;
    // From the line's first measure to its last, or to the end of the staff.
    void RemoveVoice(CScoreOperator* pOperator, int nVoice, bool bToTheEnd);
    // Nothing unless both line staves hold as many measures (at least one).
    void MoveTextAndTempo(CScoreOperator* pOperator, CZAZStaff* pOther);
    // Takes the staff off the line as one operation: its texts and tempos go to the nearest
    // normal staff below (above for the line's last), its ossia staves are hidden, its
    // signatures move on, and its measures are emptied and hidden.
    void Remove(CScoreOperator* pOperator);
    static constexpr uint32_t kDeleteStaffName = 44004;
    int32_t GetNumLyricLines() const;
    // True on a staff without measures.
    bool IsLyricLineEmpty(uint32_t nLine) const;
    void InsertLyricLine(CScoreOperator* pOperator, uint32_t nLine);
    void RemoveLyricLine(CScoreOperator* pOperator, uint32_t nLine);

    // Rectangles of the symbols: the object list is kept ordered by area, smallest first, so a
    // hit test finds the smallest symbol under a point.
    // Rebuilds the rectangles of the line's barlines and orders the object rectangles; only
    // lyrics leaves the object and barline rectangles alone.
    void CalculateChunkRectangles(const std::vector<CZAZSystemReferenceData>& references, bool bOnlyLyrics);
    // The rectangle of a system's opening (beginning) or closing barline at x; at a line start
    // a barline that opens a repeat also gets one for its repeat part.
    void CalculateBarlineRect(const CMeasure* pMeasure, bool bBeginning, int32_t x, bool bLineStart, bool bLineEnd,
                              const CZAZSystemReferenceData& reference);
    // A barline drawn through a group runs over the gaps between the staves it joins; each
    // barline rectangle reaches over the gap above and below its staff that the line's ink
    // crosses at its x, so that a hit in the gap finds it from either staff. Reads the ossia
    // zones of the line's other staves as they stand.
    void ReachBarlineRectsOverJoins();
    int AddObjectRect(CChunk* pChunk, const CRect& rect);
    int AddBarlineRect(CChunk* pChunk, const CRect& rect);
    // Puts the object records in order of area, and the staff on each of them.
    void SortObjectRects();
    void RemoveChunkRectangles(bool bOnlyLyrics);
    void RemoveRect(int nIndex);
    void RemoveAllRectsForChunk(const CChunk* pChunk);
    // On an ossia staff: the spans of its ossia symbols, and only the rectangles that touch them.
    struct OssiaZone
    {
        int32_t start;
        int32_t end;
        uint32_t id;
    };
    void CalculateOssiaZones();
    void RemoveOssiaInvisibleRectangles();
    // The ossia id of the first zone holding x, 0 if none.
    uint32_t IsPointInOssia(int32_t x) const;
    const std::vector<OssiaZone>& GetOssiaZones() const { return m_ossiaZones; }
    // x in page units, y a position word; the first containing rectangle whose chunk allows
    // the operation, objects before barlines.
    bool FindStaffRect(int32_t x, int32_t y, unsigned int nOperation, unsigned int nArg1, unsigned int nArg2,
                       CStaffRect*& pRect);
    // The selection's rubber band collects the object rectangles that meet it and allow the
    // operation (the others are offered for removal), or the measures whose boxes meet it.
    void FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                         unsigned int nArg2);
    void FindActiveMeasures(CSelection* pSelection, CScoreDC& dc);
    const std::vector<int>& GetObjectRects() const { return m_objectRects; }
    const std::vector<int>& GetBarlineRects() const { return m_barlineRects; }
    bool AreRectsReady() const { return m_bRectsReady; }
    void SetRectsReady(bool bReady) { m_bRectsReady = bReady; }
    CStaffRect::Pool* GetRectPool() const { return m_pRectPool; }

    // Drawing (ZAZStaffDraw.cpp).
    static constexpr uint32_t kPropLyricAppearance = 8247;
    static constexpr uint32_t kPropPrintColors = 1539;
    // Makes the staff current and sets the staff rectangle from the context's running x and
    // the current staff's top line, in page units.
    void SetupRect(CScoreDC& dc);
    // Registers the staff's place on its line (index, distances, group ends, ossia zones and
    // extent) with the drawing context.
    void CalculateSelf(CScoreDC& dc, const std::vector<CZAZSystemReferenceData>& references);
    // The colour flags of the staff's drawing: 8 or 128 when printing (by "Print colors"),
    // else 8 for the active staff, plus the edit modes.
    unsigned int GetDrawFlags(const CScoreDC& dc, const CLineDrawState* pState) const;
    // The staff lines of every measure, moving the context's running x along; rectangles are
    // built first when they are not ready.
    void Draw(CScoreDC& dc, const CLineDrawState* pState, const std::vector<CZAZSystemReferenceData>& references,
              const CRect* pClip);
    void DrawObjects(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip);
    void DrawBarlines(CScoreDC& dc, const CRect* pClip);
    void DrawLyric(CScoreDC& dc);
    // The height of the line's lyrics: the lyric base position of its first measure.
    int32_t GetLyricBasePos() const;
    // Whether any measure of the line has lyric lines.
    bool HasLyric() const;
    const std::vector<int>& GetLyricRects() const { return m_lyricRects; }
    // The object rectangle of a vertical event, or its lyric rectangle; -1 if none.
    int FindStaffRectForVerticalEvent(const CChunk* pVE) const;
    int FindStaffRectForLyricVE(const CChunk* pVE) const;

    // Edit shape points (ZAZStaffEditPoints.cpp): the drag handles of the staff's symbols, taken
    // from the score's pool. The staff holds every point it took, also those without a chunk
    // (the lyric point). Rebuilding them takes the staff's handles again in place where its
    // symbols ask for as many in the same order, and gives back the rest; the staff gives them
    // all back when it goes.
    // Laying out the records leaves the handles to be made from them when first asked for:
    // only the nudge mode uses them, and a first layout of a big score would otherwise make a
    // handle or two for every symbol of every line. Everything that reads them asks through
    // GetEditPoints, which makes them from the current records when they are not ready.
    void CalculateEditShapePoints();
    void RemoveEditShapePoints();
    // Forgets the index; called by the point when it is given back.
    void RemoveEditShapePoint(int nIndex);
    const std::vector<int>& GetEditPoints();
    void DrawEditShapePoints(CScoreDC* pDC);
    // In nudge mode the current staff shows the links between paired handles (a slur's ends).
    void DrawEditShapePointConnections(CScoreDC& dc);
    // How far from a drawn handle, in drawing units each way, a point still hits it.
    static constexpr int32_t kEditPointHitDistance = 3;
    // The first listed handle drawn near the point, the handle with the key, or the handle
    // with that move type and index in its symbol; null when none.
    CEditShapePoint* FindEditShapePoint(const CPoint& point);
    CEditShapePoint* FindEditShapePoint(const EditShapeKey& key);
    CEditShapePoint* FindEditShapePoint(ESMoveType moveType, int32_t nChunkIndex);
    // Moves by (dx, dy) every handle of a selected symbol that is that handle of its symbol and
    // moves that way.
    void DoMultiMoveBy(CScoreOperator* pOperator, int32_t dx, int32_t dy, int32_t nChunkIndex, ESMoveType moveType);
    bool AreEditPointsReady() const { return m_bEditPointsReady; }
    CRectManager<CEditShapePoint>* GetEditPointPool() const { return m_pEditPointPool; }

    // Controller lanes (ControllerLanes.cpp). Both lanes share one band of the staff, in staff
    // steps times 256 without a staff flag: 7 steps below the bottom line to 7 above the top.
    static constexpr int32_t kLaneBottom = 0x7FF900;
    static constexpr int32_t kLaneTop = 0x800F00;
    static constexpr int32_t kLaneVelocityStep = 44;
    static constexpr int32_t kLaneStaffFlag = 0x8000000;
    static constexpr uint32_t kLaneColor = 33023;
    static constexpr uint32_t kLaneTempoChangeColor = 32914;
    static int32_t GetLaneYForVelocity(int nVelocity) { return kLaneBottom + kLaneVelocityStep * nVelocity; }
    void CalculateGrctControllersPitchesRectangles();
    void RemoveGrctControllersPitchesRectangles();
    void DrawVelocityControllers(CScoreDC& dc);
    CVerticalEventChunk* FindGrctVelocityControllerVerticalEvent(int32_t x, int32_t y) const;
    // Sets the velocities along a line drawn over the lane; true when any changed.
    bool UpdateGrctControllerVerticalEvents(CScoreOperator* pOperator, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Spreads a dynamic's values from a to b over its stems: the table maps a staff-rectangle
    // index to its lane y.
    void FillTableForDynamicChunks(const std::vector<CStemChunk*>& stems, int a, int b,
                                   std::map<int, int32_t>& table) const;
    void CalculateStartEndTimes(const std::vector<CStemChunk*>& stems, int32_t& nStart, int32_t& nEnd) const;
    void CalculateGrctControllersTempoRectangles();
    void RemoveGrctControllersTempoRectangles();
    // The tempo curve, continuing from the last level of the previous line's staff.
    void DrawTempoControllers(CScoreDC& dc, const CZAZStaff* pPrevLineStaff);
    bool UpdateTempoControllerBehindPosX(CScoreOperator* pOperator, int32_t x, int nUnused, int nBPM);
    void RemoveControllerRectangles();
    const std::vector<int>& GetVelocityRects() const { return m_velocityRects; }
    const std::vector<int>& GetTempoRects() const { return m_tempoRects; }
    bool AreVelocityRectsReady() const { return m_bVelocityRectsReady; }
    bool AreTempoRectsReady() const { return m_bTempoRectsReady; }
    CVelocityControllerRect::Pool* GetVelocityPool() const { return m_pVelocityPool; }
    CTempoControllerRect::Pool* GetTempoPool() const { return m_pTempoPool; }

private:
    // The score's lane pools, found once the staff needs them.
    bool FindLanePools();
    // Unlinks a record from this staff before the pool takes it back, so freeing it does not
    // edit the list being walked.
    void ReturnRect(int nIndex);
    int TakeRect(std::vector<int>& list, CChunk* pChunk, const CRect& rect, int32_t nKind, int32_t nAnchorX);
    void FreeList(std::vector<int>& list);
    // A line's lists stay as long as the line: the room a list has beyond its entries (what its
    // reserve asked for, or a doubling left) goes once the list is made, unless it is small.
    static void DropSpareRoom(std::vector<int>& list);
    void BuildChunkRectangles(const std::vector<CZAZSystemReferenceData>& references, bool bOnlyLyrics);
    // Asks the symbols of the laid-out rectangles for their handles into the empty list.
    void BuildEditShapePoints();

    std::vector<CMeasure*> m_measures;
    std::vector<OssiaZone> m_ossiaZones;
    CStaffRect::Pool* m_pRectPool;
    CStaff* m_pStaff;
    int32_t m_nTopDistance = 0;
    int32_t m_nBottomDistance = 0;
    int32_t m_nRoomAbove = 0;
    bool m_bRoomMeasured = false;
    const CStaff* m_pRoomMeasuredUnder = nullptr;
    int64_t m_nRoomMeasuredGap = 0;
    int64_t m_nInkGap = 0;
    StaffInkReach m_ink;
    int32_t m_nLineDistance = 0;
    int32_t m_nTopPos = kMiddleStep;
    int32_t m_nBottomPos = kMiddleStep;
    CRect m_staffRect{0, 0, 1, 1};
    CZAZSystem* m_pLine;
    uint32_t m_nFlags = kBarlineGroupMember;
    std::vector<int> m_objectRects;
    std::vector<int> m_barlineRects;
    std::vector<int> m_lyricRects;
    // The records of the last full layout in the order they were taken, which the next one
    // offers again first.
    std::vector<int> m_takenOrder;
    // The places in the list of the records as the last sort put them, which the next sort
    // tries first: when they give the keys in strictly rising order they are the sorted order.
    std::vector<uint32_t> m_sortedPlaces;
    bool m_bRectsReady = false;
    CVelocityControllerRect::Pool* m_pVelocityPool = nullptr;
    CTempoControllerRect::Pool* m_pTempoPool = nullptr;
    std::vector<int> m_velocityRects;
    std::vector<int> m_tempoRects;
    bool m_bVelocityRectsReady = false;
    bool m_bTempoRectsReady = false;
    CRectManager<CEditShapePoint>* m_pEditPointPool = nullptr;
    std::vector<int> m_editPoints;
    bool m_bEditPointsReady = false;
};

using ZAZStaffStorageType = std::vector<CZAZStaff*>;

// Whether the barline opens a repeat (its types 4, 6, 7 and 8).
bool OpensRepeat(const CBarlineChunk* pBarline);

} // namespace vq
