#pragma once
// The playback console's skinned controls: buttons and check boxes whose looks are style sheets
// made from bitmap ids, the auto-repeat mix-in and its repeat button, a scroll-bar wrapper that
// either forwards to a real slider or runs a window of its own, and the coloured channel box of
// a channel strip.
//
// A control that needs child windows derives their ids from its own id n: the wrapped real
// control gets 2n, so that its notifications can be told from the skinned control's own.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>
#include <memory>

namespace vq {

class CBrush;
class CScrollBar;
struct tagSCROLLINFO;

// Window messages the controls send to their parent.
inline constexpr uint32_t kWmCommand = 273;
inline constexpr uint32_t kWmHScroll = 0x114;
inline constexpr uint32_t kWmVScroll = 0x115;

// What the framework's SendMessage leaves out: the message reaches the window's procedure.
int64_t DeliverMessage(CWnd* pWnd, uint32_t nMsg, uint64_t wParam, int64_t lParam);
// A control's widget as the second parameter of its notifications.
int64_t WidgetParam(const CWnd& wnd);

// A button drawn from three sets of images (up, down, disabled and hover ids; 0 = none).
class CMCButton : public CButton
{
public:
    static constexpr int kSets = 3;
    static constexpr uint32_t kOwnerDrawStyle = 0xB;

    CMCButton();
    ~CMCButton() override;

    bool Create(const char* lpszCaption, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd,
                uint32_t nID) override;
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override;
    // Applies the set's images as the widget's style sheet; nothing when its up id is 0.
    virtual void SetStyleSheet(int nSet);

    // Binds the object to the dialog's button with the id and makes it owner-drawn.
    bool SubclassDlgItem(uint32_t nID, CWnd* pParent);
    bool SetBitmaps(uint32_t nUp0, uint32_t nDown0, uint32_t nUp1, uint32_t nDown1, uint32_t nUp2, uint32_t nDown2);
    bool SetOverBitmaps(uint32_t nOver0, uint32_t nOver1, uint32_t nOver2);
    bool SetDisableBitmaps(uint32_t nDisabled0, uint32_t nDisabled1, uint32_t nDisabled2);
    // A set outside 0..2, or the current one, changes nothing.
    void UseBitmap(int nSet);
    int GetCurrentSet() const { return m_nCurrentSet; }
    bool IsMouseOver() const { return m_bMouseOver; }
    void Init();
    CSize GetMaxBitmapSize() const;
    void DrawBitmap() {}

    bool OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnMouseLeave() override;

protected:
    uint32_t m_nUp[kSets] = {};
    uint32_t m_nDown[kSets] = {};
    uint32_t m_nDisabled[kSets] = {};
    uint32_t m_nOver[kSets] = {};
    CSize m_sizes[13] = {};
    int32_t m_nCurrentSet = 0;
    bool m_bMouseOver = false;
};

// The same look for a check box's indicator; a press toggles the check.
class CMCCheckBox : public CMCButton
{
public:
    void SetStyleSheet(int nSet) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
};

// Auto-repeat while the left button is held on the owner: the first repeat 7 ticks of 50 ms
// after the press, the second 3 ticks later, then one every tick; paused while the mouse is
// outside the owner.
class CMCRepetition
{
public:
    static constexpr uint32_t kTickMs = 50;
    static constexpr uint64_t kFirstTimerId = 1753;
    static constexpr uint64_t kLastTimerId = 1772;
    static constexpr int kFirstTicksPerRepeat = 7;

    virtual ~CMCRepetition();
    virtual void RepFunction() {}

    void StartRepetition();
    void StopRepetition();
    // What the owner's handlers forward; each answers whether it concerned the repetition.
    bool RepOnTimer(uint64_t nIDEvent);
    void RepOnMouseMove(uint32_t nFlags, CPoint point);
    void RepStop();

    bool IsRepeating() const { return m_bRepeating != 0; }
    bool IsInside() const { return m_bInside != 0; }
    int GetRepeatsDone() const { return m_nRepeatsDone; }
    int GetTicksSeen() const { return m_nTicksSeen; }
    uint64_t GetTimerId() const { return m_nTimerId; }

protected:
    int32_t m_nTicksSeen = 0;
    int32_t m_nRepeatsDone = 0;
    int32_t m_nTicksSinceRepeat = 0;
    int32_t m_nTicksPerRepeat = kFirstTicksPerRepeat;
    int32_t m_bInside = 0;
    int32_t m_bRepeating = 0;
    uint64_t m_nTimerId = 0;
    int32_t m_nControlId = 0;
    CWnd* m_pOwner = nullptr;
};

// A button that posts its command to its parent over and over while held.
class CMCRepButton : public CMCButton, public CMCRepetition
{
public:
    CMCRepButton();
    void RepFunction() override;
    // Takes the parent as the window to notify and the own id.
    void SetNotifyWindow(CWnd* pWnd, int nID);
    CWnd* GetNotifyWindow() const { return m_pNotify; }

    void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized) override;
    void OnEnable(bool bEnable) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnTimer(uint64_t nIDEvent) override;

private:
    CWnd* m_pNotify = nullptr;
};

// A scroll bar with images. Attached to a real scroll bar or slider it forwards range and
// position to it and never shows a window of its own; made with Create it runs its own window
// with a hidden real bar for the values, and tells its parent WM_HSCROLL or WM_VSCROLL codes.
class CMCScrollBar : public CWnd, public CMCRepetition
{
public:
    static constexpr uint32_t kVisibleStyle = 0x10000000;

    CMCScrollBar();
    ~CMCScrollBar() override;

    // Doubles the control's id, keeps it (not owned) and takes its orientation.
    bool AttachToScroll(CScrollBar* pScrollBar);
    bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::Create;
    CScrollBar* GetAttached() const { return m_pAttached; }
    bool IsHorizontal() const { return m_bHorizontal; }

    int SetScrollPos(int nPos, bool bRedraw = true);
    int GetScrollPos() const;
    void SetScrollRange(int nMin, int nMax, bool bRedraw = true);
    void GetScrollRange(int* pMin, int* pMax) const;
    bool SetScrollInfo(tagSCROLLINFO* pInfo, bool bRedraw = true);
    bool GetScrollInfo(tagSCROLLINFO* pInfo, uint32_t nMask);
    int GetScrollLimit();
    bool EnableScrollBar(uint32_t nArrowFlags);
    void SetScrollPageSize(int nPage);
    void SetScrollStepSize(int nStep);
    void SetBitmaps(uint32_t nGroove, uint32_t nHandle, uint32_t nPressed, uint32_t nHover, uint32_t nDisabled);
    void SetBitmaps(uint32_t nFirst, uint32_t nSecond, const CRect& rect, uint32_t n3, uint32_t n4, uint32_t n5,
                    uint32_t n6);
    void ShowScrollBar(bool bShow);
    void SetBackBrush(CBrush* pBrush) { m_pBackBrush = pBrush; }
    void DoMessage(uint32_t nCode, int nPos);

    int Coord2Pos(int nCoord) const;
    int Pos2Coord() const;
    const CRect& GetThumbRect() const { return m_thumbRect; }
    const CRect& GetTrackRect() const { return m_trackRect; }
    int GetTrackingPos() const { return m_nTrackingPos; }
    bool IsDragging() const { return m_bDragging; }
    static bool Register() { return true; }

    void RepFunction() override;
    void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized) override;
    void OnEnable(bool bEnable) override;
    bool OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnTimer(uint64_t nIDEvent) override;
    // The cursor in client coordinates; tests give one of their own.
    virtual CPoint GetClientCursor() const;

protected:
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

private:
    // Places the thumb at the start coordinate along the track, clamped inside it.
    void PlaceThumb(int nStart);
    int TrackStart() const { return m_bHorizontal ? m_trackRect.left : m_trackRect.top; }
    int TrackEnd() const { return m_bHorizontal ? m_trackRect.right : m_trackRect.bottom; }
    int ThumbLength() const { return m_bHorizontal ? m_thumbSize.Width() : m_thumbSize.Height(); }
    int ThumbStart() const { return m_bHorizontal ? m_thumbRect.left : m_thumbRect.top; }
    int ThumbEnd() const { return m_bHorizontal ? m_thumbRect.right : m_thumbRect.bottom; }
    int Along(CPoint point) const { return m_bHorizontal ? point.x : point.y; }

    CScrollBar* m_pAttached = nullptr;
    std::unique_ptr<CScrollBar> m_pOwned;
    bool m_bPressedBefore = false;
    bool m_bHorizontal = true;
    CRect m_clientRect{0, 0, 0, 0};
    CRect m_trackRect{0, 0, 0, 0};
    CRect m_thumbSize{0, 0, 0, 0};
    CRect m_thumbRect{0, 0, 0, 0};
    int32_t m_nDragOffset = 0;
    int32_t m_nTrackingPos = 0;
    bool m_bDragging = false;
    CBrush* m_pBackBrush = nullptr;
    COLORREF m_backColor = 0;
};

class CLScroll : public CMCScrollBar
{
public:
    // The tracking position read through the scroll info.
    int GetTrackingPos();
};

// The coloured voice or channel number of a channel strip, on the strip's push button.
class CChanBox : public CButton
{
public:
    static constexpr uint32_t kWhiteText = 0xFFFFFF;
    static constexpr uint32_t kBlackText = 0;

    // Makes no window: the box works on the push button it is attached to.
    int Create(int nChannel, COLORREF color, const CRect& rect, CWnd* pParent, uint32_t nID);
    void ChangeChannel(int nChannel);
    void ChangeColor(COLORREF color);
    int GetChannel() const { return m_nChannel; }
    COLORREF GetTextColor() const { return m_textColor; }

private:
    int32_t m_nChannel = -1;
    COLORREF m_textColor = kBlackText;
};

} // namespace vq
