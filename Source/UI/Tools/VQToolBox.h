#pragma once
// Floating tool boxes: a control bar holding a row or column of command buttons drawn from
// bitmaps. A button may own a sub tool box of alternative commands that opens beside it after
// a held press; choosing in it runs the command, makes the parent button show it and closes
// the sub box unless the user moved it. Command states come from the frame's update handlers.
// No window creates a tool box yet; the family is complete for the windows that will.
//
// Each control and each bar gets a plain widget of its own as its window, so that placing,
// enabling and the mouse work on it; a control's widget lives in its bar's widget, and a
// control goes with its widget, as a window that deletes itself when it is destroyed.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Bars/ControlBar.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include <cstdint>
#include <list>

class QPainter;

namespace vq {

class CFrameWnd;
class CVQToolBox;
class CVelzaQuorn4Doc;
struct tagNMHDR;

class CVQToolBoxCtrl : public CWnd
{
    DECLARE_DYNAMIC(CVQToolBoxCtrl)

public:
    explicit CVQToolBoxCtrl(const CSize& size);
    ~CVQToolBoxCtrl() override;

    virtual int GetID() const { return 0; }
    virtual void SetCheck(bool) {}
    virtual bool GetCheck() const { return false; }
    virtual void BeforeLayoutH() {}
    virtual void BeforeLayoutV() {}
    virtual void ShowCommand(unsigned int) {}
    virtual void HideTemporary() {}
    virtual CVQToolBox* GetSubToolBox() const { return nullptr; }

    void OnDraw(CDC* pDC) override;
    // Fills the control with the button face colour. Nothing calls it.
    void DrawBackground(CDC* pDC);
    void OnRButtonDown(uint32_t nFlags, CPoint point) override;
    void OnRButtonUp(uint32_t nFlags, CPoint point) override;

    const CSize& GetSize() const { return m_size; }
    // Puts the control's window into the bar's.
    void PlaceIn(QWidget* pBarWidget);
    // Paints the control on its window; the base paints nothing.
    virtual void PaintControl(QPainter& painter);

protected:
    CSize m_size;

private:
    // Passes a right-button message on to the parent, in the parent's coordinates.
    void PassToParent(uint32_t nMessage, uint32_t nFlags, CPoint point);

    QMetaObject::Connection m_widgetGone;
};

class CVQToolBoxBtn : public CVQToolBoxCtrl
{
    DECLARE_DYNAMIC(CVQToolBoxBtn)

public:
    static constexpr int kSubToolBoxMark = 334;
    static constexpr uint64_t kHoverTimer = 11;
    static constexpr uint32_t kHoverMs = 250;
    static constexpr uint64_t kSubToolBoxTimer = 12;
    static constexpr uint32_t kSubToolBoxMs = 500;
    static constexpr uint32_t kSubToolBoxStyle = 0x2812;
    // States a button is drawn in.
    static constexpr int kStateNormal = 0;
    static constexpr int kStateHover = 1;
    static constexpr int kStatePressed = 3;

    CVQToolBoxBtn(const CSize& size, int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4);
    ~CVQToolBoxBtn() override;

    int Create(CVQToolBox* pBox, int nID);
    void LoadBitmaps();
    void FreeBitmaps();
    void ChangeBitmaps(int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4);
    void CopyButtonProperties(CVQToolBoxBtn* pOther);
    void SetupTooltip();
    CVQToolBox* AddToolBox(CFrameWnd* pFrame, int nID);
    void ShowSubToolbox();

    int GetID() const override { return m_nID; }
    void SetCheck(bool bChecked) override { m_bChecked = bChecked; }
    bool GetCheck() const override { return m_bChecked; }
    void ShowCommand(unsigned int nID) override;
    void HideTemporary() override;
    CVQToolBox* GetSubToolBox() const override { return m_pSubToolBox; }

    void OnDraw(CDC* pDC) override;
    // The picture of the state: normal, hover, pressed or checked, disabled, in the order the
    // four bitmaps are given, as the command button takes them; the sub-box mark in the
    // bottom-right corner.
    void PaintControl(QPainter& painter) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMButtonDown(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnMouseLeave() override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;
    void OnTimer(uint64_t nIDEvent) override;

    int GetState() const { return m_nState; }
    bool IsPressed() const { return m_bPressed; }
    const int* GetBitmapIds() const { return m_bitmapIds; }
    CVQToolBox* GetToolBox() const { return m_pToolBox; }

private:
    // Whether presses and releases are ignored: a disabled window, or id -1.
    bool IgnoresPresses() const;

    CBitmap m_bitmaps[4];
    int32_t m_bitmapIds[4];
    CBitmap m_subToolBoxMark;
    int32_t m_nState = kStateNormal;
    int32_t m_nID = 0;
    bool m_bChecked = false;
    bool m_bPressed = false;
    CVQToolBox* m_pSubToolBox = nullptr; // owned
    CVQToolBox* m_pToolBox = nullptr;
};

class CVQToolBox : public CControlBar
{
    DECLARE_DYNAMIC(CVQToolBox)

public:
    static constexpr int kMargin = 2;
    static constexpr uint32_t kVerticalLayoutMode = 16;

    CVQToolBox();
    ~CVQToolBox() override;

    int Create(CFrameWnd* pFrame, unsigned int nStyle, unsigned int nID);
    CVQToolBoxBtn* AddButton(int nID, int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4);
    CVQToolBoxBtn* AddButton(int nID, int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4, const CSize& size);
    void AddSeparator() {}
    CVQToolBoxCtrl* GetControll(int nID) const;
    CSize CreateLayoutH();
    CSize CreateLayoutV();

    CSize CalcDynamicLayout(int nLength, uint32_t nMode) override;
    CSize CalcFixedLayout(bool bStretch, bool bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;
    int64_t OnIdleUpdateCmdUI(uint64_t wParam, int64_t lParam) override;

    void OnSelectBtn(CVQToolBoxBtn* pBtn, bool bHide);
    void ShowCommand(unsigned int nID);
    void HideTemporary();
    void ShowSelf(CPoint&) {}
    void HideSelf() {}
    void MacMoveToDefaultPos() {}
    void OnClose() override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;

    // Fields in their documented order; the bar's list does not own its controls.
    std::list<CVQToolBoxCtrl*> m_controls;
    CVQToolBoxBtn* m_pParentBtn = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CRect m_shownRect;
    CSize m_size{40, 40};
    CPoint m_defaultPos{0, 0};
    CSize m_btnSize{40, 40};
    int32_t m_nRowLength = 0x7FFFFFFF;

private:
    QPointer<QWidget> m_pWidget;
};

// The command-state record of one tool-box control.
class CVQToolCmdUI : public CCmdUI
{
public:
    void Enable(int bOn = 1) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const char* lpszText) override;

    CVQToolBoxCtrl* m_pControl = nullptr;
};

// A bar of fixed size for an opacity control; nothing makes the control yet.
class CVQOpacityToolBox : public CVQToolBox
{
    DECLARE_DYNAMIC(CVQOpacityToolBox)

public:
    CVQOpacityToolBox();
    ~CVQOpacityToolBox() override;

    int Create(CFrameWnd* pFrame, unsigned int nStyle, unsigned int nID);
    CSize CreateLayout();
    CSize CalcDynamicLayout(int nLength, uint32_t nMode) override;
    CSize CalcFixedLayout(bool bStretch, bool bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;
    void OnUpdateCmd(CCmdUI* pCmdUI);
    virtual int OnToolTipNotify(unsigned int nID, tagNMHDR* pHeader, long long* pResult);
    void OnUpdateData(CVelzaQuorn4Doc* pDoc, long long nHint, void* pData);

    QWidget* m_pOwnedWidget = nullptr; // owned
    CWnd* m_pOpacityControl = nullptr;
};

} // namespace vq
