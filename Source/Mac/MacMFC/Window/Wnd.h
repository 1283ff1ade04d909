#pragma once
// The framework's window object. A CWnd stands for one Qt widget (its handle, m_hWnd): the
// widget leads back to it through its "CWnd" property, and a control widget carries its
// ControlID in "WPID". Qt input reaches the object's virtual handlers through the Qt event
// filters the window registers (Qt2MfcEventFilter); window messages reach them through
// WindowProc and the message maps. A default handler lets the Qt event go on to the widget;
// an override that does not call its base consumes it.

#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"
#include "Mac/MacMFC/Window/WndTimer.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QIcon;
class QMenu;
class QPainter;
class QWidget;

namespace vq {

class CBitmap;
class CBrush;
class CCreateContext;
class CCursor;
class CDC;
class CDataExchange;
class CFont;
class CFrameWnd;
class CListBox;
class CRgn;
class CMenu;
class CScrollBar;
class CString;
class Qt2MfcEventFilter;
struct tagCOMPAREITEMSTRUCT;
struct tagCREATESTRUCTA;
struct tagDELETEITEMSTRUCT;
struct tagDRAWITEMSTRUCT;
struct tagMEASUREITEMSTRUCT;
struct tagMSG;
struct tagPAINTSTRUCT;
struct tagSCROLLINFO;
struct tagSTYLESTRUCT;
struct tagWINDOWPLACEMENT;
struct tagWINDOWPOS;

// The control-colour request a WM_CTLCOLOR message points to.
struct AFX_CTLCOLOR
{
    QWidget* hWnd;
    QPainter* hDC;
    uint32_t nCtlType;
};

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)

public:
    // Names of the widget properties the window layer keeps.
    static constexpr const char* kControlPropertyCWndPtr = "CWnd";
    static constexpr const char* kWindowPropertyIdTag = "WPID";
    static constexpr const char* kControlPropertyWindowStyle = "CPWS";
    static constexpr const char* kControlPropertyWindowExStyle = "CPES";

    // The insert-after arguments of SetWindowPos; they stand for no widget.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // The window that holds the mouse capture; only recorded, Qt's grabbing is not used.
    static CWnd* sm_mouseCapturer;

    CWnd();
    explicit CWnd(QWidget* hWnd);
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A reference that expires with the object, for timers and posted tasks.
    std::weak_ptr<CWnd> GetWeakPtr() const;

    // Command target.
    void InstallHandlers() override;
    void SetHandlerResult(bool bHandled) override;
    bool GetHandlerResult() override;

    // Binding to the widget.
    bool RememberPtrToProperty();
    void RemovePtrFromProperty();
    static CWnd* GetPtrFromProperty(QWidget* hWnd);
    static CWnd* FromHandle(QWidget* hWnd);
    static CWnd* FromHandlePermanent(QWidget* hWnd);
    bool Attach(QWidget* hWndNew);
    QWidget* Detach();
    bool SubclassWindow(QWidget* hWnd);
    bool SubclassDlgItem(uint32_t nID, CWnd* pParent);
    QWidget* UnsubclassWindow();

    // Styles.
    uint32_t GetStyle() const;
    uint32_t GetExStyle() const;
    bool ModifyStyle(uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags = 0);
    bool ModifyStyleEx(uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags = 0);
    static bool ModifyStyle(QWidget* hWnd, uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags);
    static bool ModifyStyleEx(QWidget* hWnd, uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags);

    // Control identity and child windows.
    // Stores {id, kind} in the widget; kind 0 infers the kind from the widget's class.
    static int SetControlID(QWidget* hWnd, int nID, uint32_t nKind);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    int MacSetChild(int nID, CWnd* pChild);
    void MacRemoveChild(CWnd* pChild);
    int MacGetChildId(CWnd* pChild) const;
    // The window object of a child control, made and kept as an auto-delete wrapper when the
    // control had none; null when there is no such control or its kind has no wrapper.
    CWnd* GetDlgItem(int nID);
    // Only what the children map holds.
    CWnd* GetDlgItem(int nID) const;
    // The control's widget, also stored in *phWnd.
    QWidget* GetDlgItem(int nID, QWidget** phWnd);
    CWnd* GetDescendantWindow(int nID, bool bOnlyPerm = false) const;
    static CWnd* GetDescendantWindow(QWidget* hWnd, int nID, bool bOnlyPerm);

    // Relations; null when the relation is missing.
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetParentOwner() const;
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    static CWnd* GetForegroundWindow();
    static CWnd* GetActiveWindow();
    CWnd* GetLastActivePopup() const;
    bool IsTopParentActive() const;
    CWnd* GetWindow(unsigned int nCmd) const;
    CWnd* GetNextWindow(unsigned int nFlag = 2) const;
    CWnd* GetTopWindow() const;
    // The nearest frame ancestor as a window; what GetParentFrame answers.
    CWnd* MacGetParentFrameWnd() const;

    // Qt events. Registers the event types on the widget (the window's own when null).
    void RegisterForQtEvents(const std::vector<int>& types, QWidget* pWidget = nullptr);
    void UnregisterFromQtEvents(QWidget* pWidget);

    // Messages.
    static int64_t ReflectLastMsg(QWidget* hWndChild, int64_t* pResult = nullptr);
    bool SendChildNotifyLastMsg(int64_t* pResult = nullptr);
    bool ReflectChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult);
    int64_t Default();
    // Delivers nothing: code that needs another window's answer calls its method.
    int64_t SendMessage(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0);
    bool SendNotifyMessage(uint32_t message, uint64_t wParam, int64_t lParam);
    int64_t SendDlgItemMessage(int nID, uint32_t message, uint64_t wParam = 0, int64_t lParam = 0);
    // Posts wParam as a command id to the command actions; the rest is not used.
    bool PostMessageA(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0);
    // The message being dispatched; null outside a dispatch. Defined with CMacCurrentMessage.
    static const tagMSG* GetCurrentMessage();
    void SendMessageToDescendants(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0, bool bDeep = true,
                                  bool bOnlyPerm = false);
    static void SendMessageToDescendants(QWidget* hWnd, uint32_t message, uint64_t wParam, int64_t lParam, bool bDeep,
                                         bool bOnlyPerm);
    bool PreTranslateInput(tagMSG* pMsg);
    bool IsDialogMessageA(tagMSG* pMsg);
    static bool WalkPreTranslateTree(QWidget* hWndStop, tagMSG* pMsg);
    int RunModalLoop(uint32_t dwFlags = 0);
    void UpdateDialogControls(CCmdTarget* pTarget, bool bDisableIfNoHndler);

    // Showing, geometry and text.
    bool ShowWindow(int nCmdShow);
    bool IsWindowVisible() const;
    bool IsWindowEnabled() const;
    bool EnableWindow(bool bEnable = true);
    bool IsIconic() const;
    bool IsZoomed() const;
    void GetWindowRect(tagRECT* pRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, bool bRepaint = true);
    void MoveWindow(const tagRECT* pRect, bool bRepaint = true);
    bool SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, uint32_t nFlags);
    void ClientToScreen(tagPOINT* pPoint) const;
    void ClientToScreen(tagRECT* pRect) const;
    void ScreenToClient(tagPOINT* pPoint) const;
    void ScreenToClient(tagRECT* pRect) const;
    void BringWindowToTop();
    // The widget's saved geometry; empty without widget.
    std::vector<uint8_t> GetGeometry() const;
    bool SetGeometry(const std::vector<uint8_t>& geometry);
    // Only an invalidation without region does anything: a repaint now with 0x0100, else later.
    bool RedrawWindow(const tagRECT* lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr, uint32_t flags = 0x0105);
    void Invalidate(bool bErase = true);
    void InvalidateRect(const tagRECT* pRect, bool bErase = true);
    void UpdateWindow();
    void SetWindowText(const char* lpszString);
    void GetWindowText(CString& rString) const;
    // At most nMaxCount - 1 bytes and a terminating zero; nothing for a size below 1.
    int GetWindowText(char* lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    // The font is not owned; a non-null one becomes the widget's font.
    void SetFont(CFont* pFont, bool bRedraw = true);
    CFont* GetFont() const;

    // A context for drawing outside a paint event: a widget's painting context while a view
    // lends one, else the window's own, counted per GetDC until the last ReleaseDC.
    CDC* GetDC();
    bool ReleaseDC(CDC* pDC);
    // A new painter on a process-wide 1 x 1 pixmap, for measuring text; the caller owns it.
    static QPainter* MacGetHDC();

    // Dialog items.
    int GetDlgItemText(int nID, CString& rString);
    int GetDlgItemText(int nID, char* lpStr, int nMaxCount);
    void SetDlgItemText(int nID, const char* lpszString);
    void SetDlgItemInt(int nID, unsigned int nValue, bool bSigned = true);
    unsigned int GetDlgItemInt(int nID, bool* lpTrans = nullptr, bool bSigned = true);
    void CheckDlgButton(int nIDButton, unsigned int nCheck);
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    unsigned int IsDlgButtonChecked(int nIDButton);
    // The first id in ascending order whose button is checked; 0 when none is or the range is
    // empty. A missing button does not count as checked. Defined with the button control.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);

    // Timers: OnTimer(id) at every expiry while the window lives.
    uint64_t SetTimer(uint64_t nIDEvent, uint32_t nElapse, TIMERPROC lpfnTimer);
    bool KillTimer(uint64_t nIDEvent);

    // Capture and focus.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static bool ReleaseCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // No window can be brought to the foreground or made active from here.
    bool SetForegroundWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetDesktopWindow();

    // The window's scroll bars when it has no scroll-bar objects: nothing to show or enable.
    void ShowScrollBar(unsigned int nBar, bool bShow = true);
    bool EnableScrollBar(int nSBFlags, unsigned int nArrowFlags = 0);
    // The scroll-bar objects that GetScrollBarCtrl gives (bar 0 horizontal, 1 vertical).
    int SetScrollPos(int nBar, int nPos, bool bRedraw = true);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, bool bRedraw = true);
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
    int GetScrollLimit(int nBar);
    bool SetScrollInfo(int nBar, tagSCROLLINFO* lpScrollInfo, bool bRedraw = true);
    bool GetScrollInfo(int nBar, tagSCROLLINFO* lpScrollInfo, uint32_t nMask = 0x17);
    // Bar 3 stands for both; a disabled bar object first loses its range.
    void EnableScrollBarCtrl(int nBar, bool bEnable = true);
    int ScrollWindowEx(int dx, int dy, const tagRECT* lpRectScroll, const tagRECT* lpRectClip, CRgn* prgnUpdate,
                       tagRECT* lpRectUpdate, uint32_t flags);

    CCursor* SetCursor(CCursor* pCursor);

    // Only a query (flags 1) answers: the client rectangle when stretched, else empty. No
    // bar is moved.
    void RepositionBars(uint32_t nIDFirst, uint32_t nIDLast, uint32_t nIDLeftOver, uint32_t nFlags = 0,
                        tagRECT* lpRectParam = nullptr, const tagRECT* lpRectClient = nullptr, bool bStretch = true);
    // The window layer answers no icon messages: no icon is shown.
    QIcon* GetIcon(bool bBigIcon) const;
    QIcon* SetIcon(QIcon* hIcon, bool bBigIcon);
    bool ExecuteDlgInit(const char* lpszResourceName);
    bool ExecuteDlgInit(void* lpResource);
    bool CreateDlg(const char* lpszTemplateName, CWnd* pParentWnd);
    static CPoint GetCaretPos();

    // Windows operations without a Qt counterpart: no effect, and 0, false or null.
    CDC* GetWindowDC();
    CDC* GetDCEx(CRgn* prgnClip, uint32_t flags);
    CDC* BeginPaint(tagPAINTSTRUCT* lpPaint);
    void EndPaint(tagPAINTSTRUCT* lpPaint);
    bool GetWindowPlacement(tagWINDOWPLACEMENT* lpwndpl) const;
    bool SetWindowPlacement(const tagWINDOWPLACEMENT* lpwndpl);
    void ActivateTopParent();
    void CancelToolTips(bool bKeys = false);
    bool PrepareForHelp();
    CWnd* GetSafeOwner(CWnd* pParent = nullptr, QWidget** pWndTop = nullptr);
    CMenu* GetMenu() const;
    bool SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(bool bRevert) const;
    bool HiliteMenuItem(CMenu* pMenu, uint32_t nIDHiliteItem, uint32_t nHilite);
    void DragAcceptFiles(bool bAccept = true);
    uint32_t ArrangeIconicWindows();
    int SetWindowRgn(void* hRgn, bool bRedraw);
    int GetWindowRgn(void* hRgn) const;
    void MapWindowPoints(CWnd* pwndTo, tagRECT* lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, tagPOINT* lpPoint, uint32_t nCount) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void SetRedraw(bool bRedraw = true);
    bool GetUpdateRect(tagRECT* lpRect, bool bErase = false);
    int GetUpdateRgn(CRgn* pRgn, bool bErase = false);
    void InvalidateRgn(CRgn* pRgn, bool bErase = true);
    void ValidateRect(const tagRECT* lpRect);
    void ValidateRgn(CRgn* pRgn);
    bool LockWindowUpdate();
    void UnlockWindowUpdate();
    void ShowOwnedPopups(bool bShow = true);
    void ScrollWindow(int xAmount, int yAmount, const tagRECT* lpRect = nullptr, const tagRECT* lpClipRect = nullptr);
    bool DrawAnimatedRects(int idAni, const tagRECT* lprcFrom, const tagRECT* lprcTo);
    bool DrawCaption(CDC* pDC, const tagRECT* lprc, uint32_t uFlags);
    CWnd* ChildWindowFromPoint(CPoint point) const;
    CWnd* ChildWindowFromPoint(CPoint point, uint32_t nFlags) const;
    static CWnd* WindowFromPoint(CPoint point);
    static CWnd* FindWindow(const char* lpszClassName, const char* lpszWindowName);
    static CWnd* FindWindowEx(QWidget* hwndParent, QWidget* hwndChildAfter, const char* lpszClass,
                              const char* lpszWindow);
    bool IsChild(const CWnd* pWnd) const;
    CWnd* SetParent(CWnd* pWndNewParent);
    bool FlashWindow(bool bInvert);
    bool ChangeClipboardChain(QWidget* hWndNext);
    QWidget* SetClipboardViewer();
    bool OpenClipboard();
    static CWnd* GetOpenClipboardWindow();
    static CWnd* GetClipboardOwner();
    static CWnd* GetClipboardViewer();
    void CreateCaret(CBitmap* pBitmap);
    void CreateSolidCaret(int nWidth, int nHeight);
    void CreateGrayCaret(int nWidth, int nHeight);
    static void SetCaretPos(CPoint point);
    void HideCaret();
    void ShowCaret();
    void Print(CDC* pDC, uint32_t dwFlags) const;
    void PrintClient(CDC* pDC, uint32_t dwFlags) const;
    bool SetWindowContextHelpId(uint32_t dwContextHelpId);
    uint32_t GetWindowContextHelpId() const;
    bool DragDetect(CPoint pt) const;
    bool EnableToolTips(bool bEnable = true);
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, bool bPrevious = false) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, bool bPrevious = false) const;
    int DlgDirList(char* lpPathSpec, int nIDListBox, int nIDStaticPath, uint32_t nFileType);
    int DlgDirListComboBox(char* lpPathSpec, int nIDComboBox, int nIDStaticPath, uint32_t nFileType);
    bool DlgDirSelect(char* lpString, int nSize, int nIDListBox);
    bool DlgDirSelectComboBox(char* lpString, int nSize, int nIDComboBox);
    bool GrayCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor, CBrush* pbrBackground, uint32_t clrText);
    bool HandleFloatingSysCommand(uint32_t nID, int64_t lParam);

    // A modal message box over the window; a null caption is the application's name.
    int MessageBoxA(const char* lpszText, const char* lpszCaption = nullptr, uint32_t nType = 0);

    // Framework virtuals.
    virtual void PreSubclassWindow();
    virtual void SetControlAction();
    virtual void SetControlEditTextProc();
    virtual bool Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                        CWnd* pParentWnd, uint32_t nID, CCreateContext* pContext = nullptr);
    virtual bool CreateEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle,
                          int x, int y, int nWidth, int nHeight, QWidget* hWndParent, uint32_t nIDorHMenu,
                          void* lpParam = nullptr);
    virtual bool CreateEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle,
                          const tagRECT& rect, CWnd* pParentWnd, uint32_t nID, void* lpParam = nullptr);
    virtual bool DestroyWindow();
    virtual bool PreCreateWindow(tagCREATESTRUCTA& cs);
    virtual void CalcWindowRect(tagRECT* lpClientRect, uint32_t nAdjustType = 0);
    virtual void GetClientRect(tagRECT* lpRect) const;
    virtual void Update();
    virtual void Update(const tagRECT& rect);
    virtual int64_t OnToolHitTest(CPoint point, void* pTI) const;
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    virtual void OnHelp();
    virtual void OnHelpIndex();
    virtual void OnHelpFinder();
    virtual void OnHelpUsing();
    virtual void WinHelp(uint64_t dwData, uint32_t nCmd = 1);
    virtual void HtmlHelp(uint64_t dwData, uint32_t nCmd = 0x000F);
    virtual void WinHelpInternal(uint64_t dwData, uint32_t nCmd = 1);
    virtual bool ContinueModal();
    virtual void EndModalLoop(int nResult);
    virtual bool OnCommand(uint64_t wParam, int64_t lParam);
    virtual bool OnNotify(uint64_t wParam, int64_t lParam, int64_t* pResult);

    // Message handlers. Mouse handlers get key flags and a client point.
    virtual void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized);
    virtual void OnActivateApp(bool bActive, uint32_t dwThreadID);
    virtual int64_t OnActivateTopLevel(uint64_t wParam, int64_t lParam);
    virtual void OnCancelMode();
    virtual void OnChildActivate();
    virtual void OnClose();
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual int OnCreate(tagCREATESTRUCTA* lpCreateStruct);
    virtual CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor);
    virtual void OnDestroy();
    virtual void OnEnable(bool bEnable);
    virtual void OnEndSession(bool bEnding);
    virtual void OnEnterIdle(uint32_t nWhy, CWnd* pWho);
    virtual bool OnEraseBkgnd(CDC* pDC);
    virtual void OnIconEraseBkgnd(CDC* pDC);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual int64_t OnMenuChar(uint32_t nChar, uint32_t nFlags, CMenu* pMenu);
    virtual void OnMenuSelect(uint32_t nItemID, uint32_t nFlags, QMenu* hSysMenu);
    virtual void OnMove(int x, int y);
    virtual void OnPaint();
    virtual void OnParentNotify(uint32_t message, int64_t lParam);
    virtual CCursor* OnQueryDragIcon();
    virtual bool OnQueryEndSession();
    virtual bool OnQueryNewPalette();
    virtual bool OnQueryOpen();
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnShowWindow(bool bShow, uint32_t nStatus);
    virtual void OnSize(uint32_t nType, int cx, int cy);
    virtual void OnTCard(uint32_t idAction, uint32_t dwActionData);
    virtual void OnWindowPosChanging(tagWINDOWPOS* lpwndpos);
    virtual void OnWindowPosChanged(tagWINDOWPOS* lpwndpos);
    virtual void OnChangeUIState(uint32_t nAction, uint32_t nUIElement);
    virtual void OnUpdateUIState(uint32_t nAction, uint32_t nUIElement);
    virtual uint32_t OnQueryUIState();
    virtual bool OnNcActivate(bool bActive);
    virtual bool OnNcCreate(tagCREATESTRUCTA* lpCreateStruct);
    virtual void OnNcDestroy();
    virtual uint32_t OnNcHitTest(CPoint point);
    virtual void OnNcLButtonDblClk(uint32_t nHitTest, CPoint point);
    virtual void OnNcLButtonDown(uint32_t nHitTest, CPoint point);
    virtual void OnNcLButtonUp(uint32_t nHitTest, CPoint point);
    virtual void OnNcMButtonDblClk(uint32_t nHitTest, CPoint point);
    virtual void OnNcMButtonDown(uint32_t nHitTest, CPoint point);
    virtual void OnNcMButtonUp(uint32_t nHitTest, CPoint point);
    virtual void OnNcMouseMove(uint32_t nHitTest, CPoint point);
    virtual void OnNcPaint();
    virtual void OnNcRButtonDblClk(uint32_t nHitTest, CPoint point);
    virtual void OnNcRButtonDown(uint32_t nHitTest, CPoint point);
    virtual void OnNcRButtonUp(uint32_t nHitTest, CPoint point);
    virtual void OnChar(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags);
    virtual void OnDeadChar(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags);
    virtual void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar);
    virtual void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags);
    virtual void OnKeyUp(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags);
    virtual void OnLButtonDblClk(uint32_t nFlags, CPoint point);
    virtual void OnLButtonDown(uint32_t nFlags, CPoint point);
    virtual void OnLButtonUp(uint32_t nFlags, CPoint point);
    virtual void OnMButtonDblClk(uint32_t nFlags, CPoint point);
    virtual void OnMButtonDown(uint32_t nFlags, CPoint point);
    virtual void OnMButtonUp(uint32_t nFlags, CPoint point);
    virtual int OnMouseActivate(CWnd* pDesktopWnd, uint32_t nHitTest, uint32_t message);
    virtual void OnMouseMove(uint32_t nFlags, CPoint point);
    virtual void OnMouseLeave();
    // The point is in screen pixels.
    virtual bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt);
    virtual int64_t OnRegisteredMouseWheel(uint64_t wParam, int64_t lParam);
    virtual void OnRButtonDblClk(uint32_t nFlags, CPoint point);
    virtual void OnRButtonDown(uint32_t nFlags, CPoint point);
    virtual void OnRButtonUp(uint32_t nFlags, CPoint point);
    virtual bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message);
    virtual void OnTimer(uint64_t nIDEvent);
    virtual void OnInitMenu(CMenu* pMenu);
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, uint32_t nIndex, bool bSysMenu);
    virtual void OnAskCbFormatName(uint32_t nMaxCount, char* lpszString);
    virtual void OnChangeCbChain(QWidget* hWndRemove, QWidget* hWndAfter);
    virtual void OnDestroyClipboard();
    virtual void OnDrawClipboard();
    virtual void OnHScrollClipboard(CWnd* pClipAppWnd, uint32_t nSBCode, uint32_t nPos);
    virtual void OnPaintClipboard(CWnd* pClipAppWnd, void* hPaintStruct);
    virtual void OnRenderAllFormats();
    virtual void OnRenderFormat(uint32_t nFormat);
    virtual void OnSizeClipboard(CWnd* pClipAppWnd, void* hRect);
    virtual void OnVScrollClipboard(CWnd* pClipAppWnd, uint32_t nSBCode, uint32_t nPos);
    virtual int OnCompareItem(int nIDCtl, tagCOMPAREITEMSTRUCT* lpCompareItemStruct);
    virtual void OnDeleteItem(int nIDCtl, tagDELETEITEMSTRUCT* lpDeleteItemStruct);
    virtual void OnDrawItem(int nIDCtl, tagDRAWITEMSTRUCT* lpDrawItemStruct);
    virtual uint32_t OnGetDlgCode();
    virtual void OnMeasureItem(int nIDCtl, tagMEASUREITEMSTRUCT* lpMeasureItemStruct);
    virtual int OnCharToItem(uint32_t nChar, CListBox* pListBox, uint32_t nIndex);
    virtual int OnVKeyToItem(uint32_t nKey, CListBox* pListBox, uint32_t nIndex);
    virtual void OnMDIActivate(bool bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    virtual void OnEnterMenuLoop(bool bIsTrackPopupMenu);
    virtual void OnExitMenuLoop(bool bIsTrackPopupMenu);
    virtual void OnStyleChanged(int nStyleType, tagSTYLESTRUCT* lpStyleStruct);
    virtual void OnStyleChanging(int nStyleType, tagSTYLESTRUCT* lpStyleStruct);
    virtual void OnSizing(uint32_t nSide, tagRECT* lpRect);
    virtual void OnMoving(uint32_t nSide, tagRECT* lpRect);
    virtual void OnCaptureChanged(CWnd* pWnd);
    virtual bool OnDeviceChange(uint32_t nEventType, uint64_t dwData);

    virtual void DoDataExchange(CDataExchange* pDX);
    // Runs DoDataExchange in the direction (true saves and validates); false when an exchange
    // or check failed, which has then been reported.
    bool UpdateData(bool bSaveAndValidate = true);
    // Binds a dialog's control object to its control widget.
    friend void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
    virtual void BeginModalState();
    virtual void EndModalState();
    virtual bool PreTranslateMessage(tagMSG* pMsg);
    virtual int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam);
    // True when the message was handled; only then is the result written.
    virtual bool OnWndMsg(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult);
    virtual int64_t DefWindowProc(uint32_t message, uint64_t wParam, int64_t lParam);
    virtual void PostNcDestroy();
    virtual bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult);
    virtual bool CheckAutoCenter();
    virtual bool IsFrameWnd() const;
    virtual void OnFinalRelease();
    virtual int64_t OnNTCtlColor(uint64_t wParam, int64_t lParam);
    virtual int64_t OnDisplayChange(uint64_t wParam, int64_t lParam);
    virtual int64_t OnDragList(uint64_t wParam, int64_t lParam);
    virtual void OnDraw(CDC* pDC);
    // Targets of the Qt signals that a control class connects in SetControlAction.
    virtual void OnControlSelChanged();
    virtual void OnControlValueFieldChanged();
    virtual void OnControlSetData();
    virtual void OnTextFieldDidChange();
    virtual void OnTextFieldAccepted();
    // Makes the control's Qt widget; the base makes none.
    virtual bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                               uint32_t nID);

    // Map entries for handlers whose declared shape is not the one their message kind
    // delivers; they convert the arguments and call the virtual handler.
    void _AfxMsgOnEnable(uint64_t wParam);
    void _AfxMsgOnDrawItem(int nIDCtl, int64_t lParam);
    void _AfxMsgOnMeasureItem(int nIDCtl, int64_t lParam);
    void _AfxMsgOnDeleteItem(int nIDCtl, int64_t lParam);

    // The widget (the Windows handle); the placement windows hold 0, 1, -1 and -2 here.
    QWidget* m_hWnd = nullptr;

    DECLARE_MESSAGE_MAP()

protected:
    // Drops every child object: each loses its widget; wrappers made by GetDlgItem are deleted.
    void MacRemoveChildren();
    // Unbinds the object from its widget without destroying the widget.
    void MacUnbindWidget();

    CRect m_rectRestore{0, 0, 0, 0};
    std::map<int32_t, CWnd*> m_children;
    uint32_t m_nControlKind = 0;
    int32_t m_nControlActions = 0;
    CFont* m_pFont = nullptr;
    CDC* m_pDC = nullptr;
    int32_t m_nDCUses = 0;
    bool m_bOwnsWidget = false;
    QWidget* m_hControlWidget = nullptr;
    QWidget* m_hWindowWidget = nullptr;
    CWnd* m_pParentWnd = nullptr;
    QWidget* m_hWndOwner = nullptr;
    uint32_t m_nFlags = 0;
    int32_t m_nModalResult = 0;
    bool m_bAutoDelete = false;
    std::unique_ptr<std::map<uint32_t, std::unique_ptr<CWndTimer>>> m_pTimers;
    std::map<QWidget*, Qt2MfcEventFilter*> m_eventFilters;

private:
    // The wrapper class of a control kind, default-constructed; null for kinds without one.
    static CWnd* MacCreateDlgItemWrapper(uint32_t nKind);
    bool IsPlacementWindow() const;
    // The widget whose property leads back here, while it lives.
    QWidget* MacLiveWidget() const;
    // Calls the handler of a map entry in the shape its kind names.
    bool DispatchEntry(const AFX_MSGMAP_ENTRY* pEntry, uint64_t wParam, int64_t lParam, int64_t* pResult);

    QPointer<QWidget> m_boundWidget;
    std::unique_ptr<WeakPtrFactory<CWnd>> m_pWeakFactory;
};

// Asks the top-level parent of a window that is activated from another top-level window to
// activate itself (message 0x036E); nothing for child windows.
void _AfxHandleActivate(CWnd* pWnd, uint64_t nState, CWnd* pWndOther);
// A button press on a disabled area brings the top-level window's active pop-up forward;
// true when it did.
bool _AfxHandleSetCursor(CWnd* pWnd, int nHitTest, uint32_t nMsg);
// The window procedure of a widget: its permanent window object's WindowProc, else 1.
int64_t AfxWndProc(QWidget* hWnd, uint32_t nMsg, uint64_t wParam, int64_t lParam);
// Empties the message lookup cache.
void AfxResetMsgCache();
// Delivers a message to the window's WindowProc; 0 for a null window.
int64_t AfxCallWndProc(CWnd* pWnd, QWidget* hWnd, uint32_t nMsg, uint64_t wParam, int64_t lParam);

} // namespace vq
