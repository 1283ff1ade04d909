#pragma once
// The drawing of a percussion map: a staff of 1 to 5 lines with its 25 positions in the middle,
// the 47 drum instruments (keys 35 to 81) in two columns of names beside it and a line from each
// instrument to the position it sounds on. Dragging from an instrument to a position (or back)
// links them, a right click on a position removes its link, a click with Shift sounds the drum.
// The control shows one row of a drum map, the row of its line count, and tells its parent
// (notification 1) after each change.

#include "Mac/MacMFC/Array.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/String.h"

#include <array>
#include <cstdint>
#include <map>

namespace vq {

class CDC;
class CDrumSet;
class CMidiInstrument;

// One clickable element of the drawing: an instrument's name or a staff position.
struct CDrumField
{
    static constexpr int kInstrument = 0;
    static constexpr int kPosition = 1;

    CRect rect;
    // An instrument's own key, or the key linked to a position (0: none).
    int32_t nKey = 0;
    int32_t nIndex = 0;
    int32_t nKind = kPosition;
    CPoint anchor1{0, 0};
    // (-1, -1) for an instrument, which has one anchor.
    CPoint anchor2{0, 0};

    bool IsSame(const CDrumField& other) const { return nKind == other.nKind && nIndex == other.nIndex; }
    // Of the valid anchor pairs, the first with the smallest horizontal distance; false when
    // there is none.
    bool GetClosestAnchors(const CDrumField& other, CPoint& anchor, CPoint& otherAnchor) const;
};

class CDrumStatic : public CStatic
{
public:
    static constexpr int kControlID = 1088;
    static constexpr uint32_t kNotifyChanged = 1;
    static constexpr int kWidth = 460;
    static constexpr int kHeight = 400;
    static constexpr int kFirstKey = 35;
    static constexpr int kLastKey = 81;
    static constexpr int kInstruments = kLastKey - kFirstKey + 1;
    // Keys 35 to 59 in the right column, 60 to 81 in the left.
    static constexpr int kFirstLeftKey = 60;
    static constexpr int kPositions = 25;
    static constexpr unsigned int kIdsNotCompleted = 125;

    CDrumStatic();
    ~CDrumStatic() override;

    void Recalculate();
    void LoadDrumNames();
    // Points the control at a map and a line count and resets its view.
    bool Init(CDrumSet* pDrumSet, int nLines);
    void SetNumLines(int nLines);
    void GetNotes(uint8_t* pNotes) const;
    void GetLinksFrom(const CDrumSet* pDrumSet, int nRow);
    bool GetDrumFieldFromPoint(CPoint point, CDrumField& field) const;
    bool IsSelected(const CDrumField& field) const;
    // False when a position has no instrument and the user declines to finish.
    bool CanFinish();

    void StartChanging(CPoint point);
    void ContinueChanging(CPoint point);
    void StopChanging(CPoint point);
    void BreakChanging();
    void Changed();
    void StartPlaying(CPoint point);
    void StopPlaying();

    void OnDraw(CDC* pDC) override;
    void DrawTemplate(CDC* pDC);
    void DrawDrum(CDC* pDC);
    void DrawDrumField(CDC* pDC, const CDrumField& field);
    void DrawDrumFields(CDC* pDC);
    void DrawLinks(CDC* pDC);
    void DrawSelected(CDC* pDC);
    void DrawBack(CDC* pDC);
    void CreateGDIObjects();
    void DestroyGDIObjects();

    bool OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnRButtonDown(uint32_t nFlags, CPoint point) override;
    void InstallHandlers() override;

    // Read and written by the owner.
    CDrumSet* m_pDrumSet = nullptr;
    int32_t m_nNumLines = 1;
    std::array<uint8_t, kPositions> m_notes{};

    CRect m_drawRect{162, 12, 297, 388};
    uint32_t m_crBack = 0xFFFFFF;
    uint32_t m_crLinks = 0x000000;
    uint32_t m_crNames = 0x000000;
    uint32_t m_crSelection = 0xFF0000;

    CArray<CDrumField, const CDrumField&> m_instruments;
    CArray<CDrumField, const CDrumField&> m_positions;
    std::map<int, int> m_keyIndex;
    std::array<CString, kInstruments> m_drumNames;

    bool m_bDragging = false;
    CDrumField m_startField;
    bool m_bTargetSet = false;
    CDrumField m_targetField;
    int32_t m_nSoundingKey = 0;

    // Shared by every control; the last control to go deletes it.
    static CMidiInstrument* m_pDrumInstrument;

    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    bool HasFont() const { return m_bGdiCreated; }

    CFont m_nameFont;
    CPen m_linkPen;
    CPen m_selectionPen;
    bool m_bGdiCreated = false;
};

} // namespace vq
