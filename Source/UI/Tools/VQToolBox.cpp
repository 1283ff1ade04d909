/*
 * Builds bars of picture buttons on Qt widgets and routes presses, command states and sub boxes
 * between them. A press on a button goes to its box through OnSelectBtn, then the command id is
 * posted as a message. In a sub box, OnSelectBtn also copies the chosen button into the parent
 * button, so later presses there repeat that choice. Layout walks the box's control list, moves
 * each control and returns the bar size; the update pass walks the same list with one
 * CVQToolCmdUI. The list holds plain pointers: deleting the bar's widget deletes the control
 * widgets inside it, and each control then deletes itself.
 */
#include "UI/Tools/VQToolBox.h"

#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace vq {

IMPLEMENT_DYNAMIC(CVQToolBoxCtrl, CWnd)
IMPLEMENT_DYNAMIC(CVQToolBoxBtn, CVQToolBoxCtrl)
IMPLEMENT_DYNAMIC(CVQToolBox, CControlBar)
IMPLEMENT_DYNAMIC(CVQOpacityToolBox, CVQToolBox)

namespace {

constexpr uint32_t kMsgRButtonDown = 0x0204;
constexpr uint32_t kMsgRButtonUp = 0x0205;
constexpr uint32_t kFlagLeftButton = 0x0001;
constexpr uint32_t kFlagControl = 0x0008;
constexpr int kButtonFaceColor = 15;
constexpr int kSmallCaptionHeight = 51;
constexpr int32_t kArrowCursor = 32512;
constexpr int kHide = 0;
constexpr int kIgnoredID = -1;
constexpr uint32_t kReflectedUpdateQuery = 0xBD1100FF;
const CSize kOpacityBoxSize(124, 44);
constexpr tagRECT kOpacityControlRect{0, 0, 15, 15};

// Does nothing if the cursor fails to load or there is no widget.
void SetArrowCursor(QWidget* pWidget)
{
    if (CCursor* pArrow = CCursor::LoadCursorA(kArrowCursor); pArrow != nullptr && pWidget != nullptr)
        pArrow->SetCursor(pWidget);
}

// The window of a tool-box control: it leaves its painting to the control.
class ToolBoxCtrlWidget : public QWidget
{
public:
    explicit ToolBoxCtrlWidget(CVQToolBoxCtrl* pControl) : m_pControl(pControl) {}

    // Cuts the link before the control dies, so a late paint event finds null instead of a control
    // that is being destroyed.
    void Release() { m_pControl = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_pControl == nullptr)
            return;
        QPainter painter(this);
        m_pControl->PaintControl(painter);
    }

private:
    CVQToolBoxCtrl* m_pControl;
};

// Packs a point as a mouse message carries it: x in the low 16 bits, y in the next 16. (10, 20)
// becomes 0x0014000A. The masks keep a negative x from spilling into y: (-1, 2) becomes
// 0x0002FFFF.
int64_t PackPoint(CPoint point)
{
    return static_cast<int64_t>((static_cast<uint32_t>(point.y & 0xFFFF) << 16)
                                | static_cast<uint32_t>(point.x & 0xFFFF));
}

} // namespace

// Controls.

CVQToolBoxCtrl::CVQToolBoxCtrl(const CSize& size) : m_size(size)
{
    auto* pWidget = new ToolBoxCtrlWidget(this);
    pWidget->resize(size.cx, size.cy);
    // Without tracking, Qt reports moves only while a button is held, and OnMouseMove could not
    // show the hover picture.
    pWidget->setMouseTracking(true);
    Attach(pWidget);
    // The control goes with its window, as a window that deletes itself when destroyed.
    m_widgetGone = QObject::connect(pWidget, &QObject::destroyed, [this]() {
        // Detach must come first: the widget is already in its destructor, and the control's own
        // destructor would otherwise find it attached and delete it a second time.
        Detach();
        delete this;
    });
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove, QEvent::Leave});
}

// Handles the opposite case, a control deleted before its widget. The connection is cut first,
// since deleting the widget below would otherwise run the handler and delete this control again.
CVQToolBoxCtrl::~CVQToolBoxCtrl()
{
    QObject::disconnect(m_widgetGone);
    if (QWidget* pWidget = Detach()) {
        if (auto* pOwn = dynamic_cast<ToolBoxCtrlWidget*>(pWidget))
            pOwn->Release();
        delete pWidget;
    }
}

void CVQToolBoxCtrl::PaintControl(QPainter&) {}

void CVQToolBoxCtrl::PlaceIn(QWidget* pBarWidget)
{
    if (m_hWnd != nullptr) {
        // A control's window shows whenever its bar's does.
        m_hWnd->setParent(pBarWidget);
        // In Qt, setParent hides the widget it moves, so it has to be shown again explicitly.
        m_hWnd->show();
    }
    m_pParentWnd = FromHandle(pBarWidget);
}

void CVQToolBoxCtrl::OnDraw(CDC*) {}

void CVQToolBoxCtrl::DrawBackground(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const COLORREF crFace = GetSysColor(kButtonFaceColor);
    // The pen has the face colour too, so the rectangle shows no outline.
    CPen pen(0, 1, crFace);
    CBrush brush(crFace);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(0, 0, m_size.cx, m_size.cy);
    // The old objects go back before the local pen and brush are destroyed, so the device context
    // is not left holding either of them.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CVQToolBoxCtrl::PassToParent(uint32_t nMessage, uint32_t nFlags, CPoint point)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    // The two windows share only screen coordinates, so the point goes through them. It was passed
    // by value, so the caller's copy stays in control coordinates for the base handler.
    ClientToScreen(&point);
    pParent->ScreenToClient(&point);
    pParent->SendMessage(nMessage, nFlags, PackPoint(point));
}

void CVQToolBoxCtrl::OnRButtonDown(uint32_t nFlags, CPoint point)
{
    PassToParent(kMsgRButtonDown, nFlags, point);
    CWnd::OnRButtonDown(nFlags, point);
}

void CVQToolBoxCtrl::OnRButtonUp(uint32_t nFlags, CPoint point)
{
    PassToParent(kMsgRButtonUp, nFlags, point);
    CWnd::OnRButtonUp(nFlags, point);
}

// Buttons.

CVQToolBoxBtn::CVQToolBoxBtn(const CSize& size, int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4)
    : CVQToolBoxCtrl(size), m_bitmapIds{nBitmap1, nBitmap2, nBitmap3, nBitmap4}
{
    LoadBitmaps();
}

// The button owns its sub box, which goes first, while the button that its m_pParentBtn points to
// still exists.
CVQToolBoxBtn::~CVQToolBoxBtn()
{
    delete m_pSubToolBox;
    m_pSubToolBox = nullptr;
}

// Only records the box and the command id; the window already exists from the base constructor.
int CVQToolBoxBtn::Create(CVQToolBox* pBox, int nID)
{
    m_pToolBox = pBox;
    m_nID = nID;
    return 1;
}

void CVQToolBoxBtn::LoadBitmaps()
{
    for (int i = 0; i < 4; ++i)
        m_bitmaps[i].LoadBitmapA(static_cast<uint32_t>(m_bitmapIds[i]), CBitmap::Bitmap);
}

void CVQToolBoxBtn::FreeBitmaps()
{
    for (CBitmap& bitmap : m_bitmaps)
        bitmap.DeleteObject();
}

void CVQToolBoxBtn::ChangeBitmaps(int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4)
{
    FreeBitmaps();
    m_bitmapIds[0] = nBitmap1;
    m_bitmapIds[1] = nBitmap2;
    m_bitmapIds[2] = nBitmap3;
    m_bitmapIds[3] = nBitmap4;
    LoadBitmaps();
    Invalidate(false);
}

// Turns this button into a copy of another one: pictures, command id and check mark. Its size,
// enabled state and sub box stay its own. The ids are copied before LoadBitmaps and SetupTooltip,
// which read them.
void CVQToolBoxBtn::CopyButtonProperties(CVQToolBoxBtn* pOther)
{
    if (pOther == nullptr)
        return;
    FreeBitmaps();
    for (int i = 0; i < 4; ++i)
        m_bitmapIds[i] = pOther->m_bitmapIds[i];
    m_nID = pOther->m_nID;
    m_bChecked = pOther->m_bChecked;
    SetDlgCtrlID(m_nID);
    LoadBitmaps();
    SetupTooltip();
}

void CVQToolBoxBtn::SetupTooltip()
{
    // The texts are looked up as the command's string gives them; how a tool-box button
    // shows a tool tip is not settled, so neither is set.
    if (m_nID != kIgnoredID)
        LoadToolTips(static_cast<unsigned int>(m_nID));
}

// Gives the button a new, hidden sub box and deletes any earlier one, so pointers from a previous
// call become invalid. The returned box stays owned by the button; the caller only fills it. Its
// buttons take this button's size unless AddButton is given another.
CVQToolBox* CVQToolBoxBtn::AddToolBox(CFrameWnd* pFrame, int nID)
{
    delete m_pSubToolBox;
    m_pSubToolBox = new CVQToolBox;
    m_pSubToolBox->Create(pFrame, kSubToolBoxStyle, static_cast<unsigned int>(nID));
    m_pSubToolBox->m_btnSize = m_size;
    m_pSubToolBox->EnableDocking(0);
    if (pFrame != nullptr)
        pFrame->ShowControlBar(m_pSubToolBox, false, false);
    else
        m_pSubToolBox->ShowWindow(kHide);
    m_pSubToolBox->m_pParentBtn = this;
    m_subToolBoxMark.LoadBitmapA(kSubToolBoxMark, CBitmap::Bitmap);
    return m_pSubToolBox;
}

void CVQToolBoxBtn::ShowSubToolbox()
{
    // Opening ends the press: the bar takes the choice and the command is posted.
    OnLButtonUp(0, CPoint(0, 0));
    // The point starts at the button's right edge, raised by a small caption's height. For a
    // 40-wide button and a caption of 20 it is (40, -20) before the conversion to screen
    // coordinates.
    CPoint corner(m_size.cx, -GetSystemMetrics(kSmallCaptionHeight));
    ClientToScreen(&corner);
    if (m_pSubToolBox == nullptr)
        return;
    m_pSubToolBox->ShowSelf(corner);
    // OnSelectBtn later compares the box's rectangle with this one to tell whether the user has
    // moved or resized it.
    m_pSubToolBox->GetWindowRect(&m_pSubToolBox->m_shownRect);
}

// The sub box must be asked first, because a match there changes this button's id. If this button
// has id 5 and its sub box holds 7, ShowCommand(7) copies 7 into this button; the test below then
// succeeds and passes the choice up to the next box. Passing false leaves the boxes open.
void CVQToolBoxBtn::ShowCommand(unsigned int nID)
{
    if (m_pSubToolBox != nullptr)
        m_pSubToolBox->ShowCommand(nID);
    if (static_cast<int>(nID) == m_nID && m_pToolBox != nullptr)
        m_pToolBox->OnSelectBtn(this, false);
}

void CVQToolBoxBtn::HideTemporary()
{
    if (m_pSubToolBox != nullptr)
        m_pSubToolBox->HideTemporary();
}

void CVQToolBoxBtn::OnDraw(CDC*)
{
    IsWindowEnabled();
}

void CVQToolBoxBtn::PaintControl(QPainter& painter)
{
    // Disabled wins over pressed or checked, and these over hover, so a checked button does not
    // change under the mouse. The state values are not picture indexes: kStatePressed is 3, but
    // its picture is 2.
    int nPicture = 0;
    if (!IsWindowEnabled())
        nPicture = 3;
    else if (m_nState == kStatePressed || m_bChecked)
        nPicture = 2;
    else if (m_nState == kStateHover)
        nPicture = 1;
    const QPixmap& picture = m_bitmaps[nPicture];
    if (!picture.isNull())
        painter.drawPixmap(QRect(0, 0, m_size.cx, m_size.cy), picture);
    if (m_pSubToolBox == nullptr)
        return;
    // The mark keeps its own size and touches the bottom-right corner: an 8-wide mark on a 40-wide
    // button starts at x = 32.
    const QPixmap& mark = m_subToolBoxMark;
    if (!mark.isNull())
        painter.drawPixmap(m_size.cx - mark.width(), m_size.cy - mark.height(), mark);
}

bool CVQToolBoxBtn::IgnoresPresses() const
{
    return !IsWindowEnabled() || m_nID == kIgnoredID;
}

void CVQToolBoxBtn::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (IgnoresPresses())
        return;
    m_nState = kStatePressed;
    Invalidate();
    // Holding the button for kSubToolBoxMs opens the sub box; with Control down the delay is 0. A
    // release before that kills the timer and counts as a plain click.
    if (m_pSubToolBox != nullptr)
        SetTimer(kSubToolBoxTimer, (nFlags & kFlagControl) != 0 ? 0 : kSubToolBoxMs, nullptr);
    m_bPressed = true;
    // With the mouse captured, the release reaches this button even when it happens outside it.
    SetCapture();
    CWnd::OnLButtonDown(nFlags, point);
}

// The middle button asks for the sub box with no delay. It leaves m_bPressed unset and takes no
// capture, as no drag follows from it.
void CVQToolBoxBtn::OnMButtonDown(uint32_t nFlags, CPoint point)
{
    if (IgnoresPresses())
        return;
    Invalidate();
    if (m_pSubToolBox != nullptr)
        SetTimer(kSubToolBoxTimer, 0, nullptr);
    CWnd::OnMButtonDown(nFlags, point);
}

// Ends a press and runs the command. ShowSubToolbox calls it too, so it may run while the mouse
// button is still down. OnSelectBtn comes before the post, so the parent button already shows the
// choice when the command runs.
void CVQToolBoxBtn::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    if (IgnoresPresses())
        return;
    m_nState = kStateNormal;
    Invalidate();
    if (m_pToolBox != nullptr)
        m_pToolBox->OnSelectBtn(this, true);
    KillTimer(kSubToolBoxTimer);
    m_bPressed = false;
    ReleaseCapture();
    // The command runs later in the event loop, through its action.
    ::vq::PostMessageA(nullptr, kMsgCommand, static_cast<uint64_t>(static_cast<uint32_t>(m_nID)), 0);
    CWnd::OnLButtonUp(nFlags, point);
}

void CVQToolBoxBtn::OnMouseMove(uint32_t nFlags, CPoint point)
{
    // The flag only picks the picture. m_bPressed is set in OnLButtonDown alone, so a drag that
    // began elsewhere draws the button pressed but does not open its sub box on leaving.
    if ((nFlags & kFlagLeftButton) != 0) {
        m_nState = kStatePressed;
    } else {
        m_nState = kStateHover;
        SetTimer(kHoverTimer, kHoverMs, nullptr);
    }
    Invalidate();
    CWnd::OnMouseMove(nFlags, point);
}

void CVQToolBoxBtn::OnMouseLeave()
{
    KillTimer(kHoverTimer);
    // Dragging out of a pressed button opens the sub box at once instead of waiting for the timer.
    if (m_pSubToolBox != nullptr && m_bPressed)
        ShowSubToolbox();
    m_nState = kStateNormal;
    Invalidate();
}

bool CVQToolBoxBtn::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    SetArrowCursor(m_hWnd);
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CVQToolBoxBtn::OnTimer(uint64_t nIDEvent)
{
    // On an enabled button, ShowSubToolbox kills this timer through OnLButtonUp, so it fires once
    // per press.
    if (nIDEvent == kSubToolBoxTimer)
        ShowSubToolbox();
    CWnd::OnTimer(nIDEvent);
}

// Bars.

CVQToolBox::CVQToolBox()
{
    // The bar's window holds its controls' windows; showing and placing it are left open.
    auto* pWidget = new QWidget(nullptr, Qt::Tool);
    m_pWidget = pWidget;
    Attach(pWidget);
}

// The list is emptied first, since its pointers go stale once the widgets are deleted. The frame
// is told before the widget goes, so it keeps no pointer to a dead bar; m_pFrame must therefore
// still be alive here.
CVQToolBox::~CVQToolBox()
{
    m_controls.clear();
    if (m_pFrame != nullptr)
        m_pFrame->MacRemoveChild(this);
    QWidget* pWidget = Detach();
    // The controls' windows go with the bar's, and the controls with their windows.
    delete pWidget;
}

// Registers the bar with the frame under nID; the destructor takes it out again. Without a frame
// m_pFrame stays null, and OnSelectBtn then does not hide the bar.
int CVQToolBox::Create(CFrameWnd* pFrame, unsigned int nStyle, unsigned int nID)
{
    if (pFrame == nullptr)
        return 0;
    SetBarStyle(nStyle);
    m_pFrame = pFrame;
    pFrame->MacSetChild(static_cast<int>(nID), this);
    return 0;
}

CVQToolBoxBtn* CVQToolBox::AddButton(int nID, int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4)
{
    return AddButton(nID, nBitmap1, nBitmap2, nBitmap3, nBitmap4, m_btnSize);
}

CVQToolBoxBtn* CVQToolBox::AddButton(int nID, int nBitmap1, int nBitmap2, int nBitmap3, int nBitmap4, const CSize& size)
{
    // Once placed, the button belongs to the bar's widget. The caller gets a pointer to use, not
    // to delete: the list would keep the dead address.
    auto* pButton = new CVQToolBoxBtn(size, nBitmap1, nBitmap2, nBitmap3, nBitmap4);
    pButton->PlaceIn(m_hWnd);
    pButton->Create(this, nID);
    m_controls.push_back(pButton);
    return pButton;
}

// Searches depth first: each control, then its sub box, then the next control. With duplicate ids
// the first one met wins; null means no match at any depth.
CVQToolBoxCtrl* CVQToolBox::GetControll(int nID) const
{
    for (CVQToolBoxCtrl* pControl : m_controls) {
        if (pControl->GetID() == nID)
            return pControl;
        if (CVQToolBox* pSub = pControl->GetSubToolBox()) {
            if (CVQToolBoxCtrl* pFound = pSub->GetControll(nID))
                return pFound;
        }
    }
    return nullptr;
}

// Places controls left to right, breaking the row after m_nRowLength of them. Three 40x40 buttons
// land at x = 2, 42 and 82 and give 124x44; with a row length of 2 the third goes to (2, 42) and
// the size is 84x84. An empty bar gives 2x2. This moves the controls and stores m_size, so it is
// not a mere query.
CSize CVQToolBox::CreateLayoutH()
{
    CPoint position(kMargin, kMargin);
    CSize extent(0, 0);
    int nCount = 0;
    for (CVQToolBoxCtrl* pControl : m_controls) {
        pControl->BeforeLayoutH();
        const CSize& size = pControl->GetSize();
        // Centres a control of another height on the button height: one 20 high among 40-high
        // buttons starts 10 lower.
        const int y = position.y + (m_btnSize.cy - size.cy) / 2;
        pControl->MoveWindow(position.x, y, size.cx, size.cy, true);
        extent.cx = std::max<int>(extent.cx, position.x + size.cx);
        extent.cy = std::max<int>(extent.cy, y + size.cy);
        ++nCount;
        if (nCount < m_nRowLength) {
            position.x += size.cx;
        } else {
            position.x = kMargin;
            position.y += size.cy;
            nCount = 0;
        }
    }
    m_size = CSize(extent.cx + kMargin, extent.cy + kMargin);
    return m_size;
}

// Fills a column one button wide. A 40-wide control takes x from 2 to 42, past the button width,
// and ends its row; two 20-wide ones share a row at x = 2 and 22. Three 40x40 buttons give 44x124.
CSize CVQToolBox::CreateLayoutV()
{
    CPoint position(kMargin, kMargin);
    CSize extent(0, 0);
    for (CVQToolBoxCtrl* pControl : m_controls) {
        pControl->BeforeLayoutV();
        const CSize& size = pControl->GetSize();
        pControl->MoveWindow(position.x, position.y, size.cx, size.cy, true);
        extent.cx = std::max<int>(extent.cx, position.x + size.cx);
        extent.cy = std::max<int>(extent.cy, position.y + size.cy);
        position.x += size.cx;
        if (position.x >= m_btnSize.cx) {
            position.x = kMargin;
            position.y += size.cy;
        }
    }
    m_size = CSize(extent.cx + kMargin, extent.cy + kMargin);
    return m_size;
}

// The length is not used: rows break by m_nRowLength alone.
CSize CVQToolBox::CalcDynamicLayout(int, uint32_t nMode)
{
    return nMode == kVerticalLayoutMode ? CreateLayoutV() : CreateLayoutH();
}

CSize CVQToolBox::CalcFixedLayout(bool, bool bHorz)
{
    return bHorz ? CreateLayoutH() : CreateLayoutV();
}

// Asks for the state of each control in three steps and stops at the first answer: the bar's
// reflected handler, the bar's handler for the command id, then the target frame. Only the last
// step can disable a control for want of a handler. One record serves the whole loop, so its id
// and control must be set anew each time.
void CVQToolBox::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler)
{
    CVQToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<uint32_t>(m_controls.size());
    for (CVQToolBoxCtrl* pControl : m_controls) {
        state.m_nID = static_cast<uint32_t>(pControl->GetID());
        state.m_pControl = pControl;
        if (CWnd::OnCmdMsg(0, static_cast<int>(kReflectedUpdateQuery), &state, nullptr))
            continue;
        if (CWnd::OnCmdMsg(state.m_nID, CCmdTarget::kCodeUpdateQuery, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler ? 1 : 0);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

int64_t CVQToolBox::OnIdleUpdateCmdUI(uint64_t, int64_t)
{
    // The states come from the application's main window, not from m_pFrame; if that is no frame,
    // they stay as they are.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        OnUpdateCmdUI(pFrame, true);
    return 0;
}

// A box without a parent button is not a sub box and has nothing to pass on. ShowCommand passes
// bHide as false, so showing a command from code does not close the box.
void CVQToolBox::OnSelectBtn(CVQToolBoxBtn* pBtn, bool bHide)
{
    if (m_pParentBtn == nullptr || pBtn == nullptr)
        return;
    m_pParentBtn->CopyButtonProperties(pBtn);
    if (!bHide)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // A sub box the user moved or resized since it opened stays open.
    if (rect == m_shownRect && m_pFrame != nullptr)
        m_pFrame->ShowControlBar(this, false, false);
}

void CVQToolBox::ShowCommand(unsigned int nID)
{
    for (CVQToolBoxCtrl* pControl : m_controls)
        pControl->ShowCommand(nID);
}

void CVQToolBox::HideTemporary()
{
    for (CVQToolBoxCtrl* pControl : m_controls)
        pControl->HideTemporary();
    if (m_pParentBtn != nullptr)
        HideSelf();
}

// Closing only hides the window, so the controls and the parent button's pointer to this box stay
// valid.
void CVQToolBox::OnClose()
{
    ShowWindow(kHide);
}

bool CVQToolBox::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    SetArrowCursor(m_hWnd);
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Command states.

void CVQToolCmdUI::Enable(int bOn)
{
    if (m_pControl == nullptr)
        return;
    // The update pass repeats, so the window is touched and redrawn only when the state really
    // changes.
    if (m_pControl->IsWindowEnabled() != (bOn != 0)) {
        m_pControl->EnableWindow(bOn != 0);
        m_pControl->Invalidate(true);
    }
}

void CVQToolCmdUI::SetCheck(int nCheck)
{
    if (m_pControl == nullptr)
        return;
    // Any nonzero check value counts as checked, as the control knows only two states.
    if ((nCheck != 0) != m_pControl->GetCheck()) {
        m_pControl->SetCheck(nCheck != 0);
        m_pControl->Invalidate(true);
    }
}

void CVQToolCmdUI::SetText(const char*) {}

// The opacity bar.

CVQOpacityToolBox::CVQOpacityToolBox() = default;

// Runs before the base destructor deletes the bar's widget. If the owned widget is a child of it,
// it leaves its parent here and is not deleted twice.
CVQOpacityToolBox::~CVQOpacityToolBox()
{
    delete m_pOwnedWidget;
}

int CVQOpacityToolBox::Create(CFrameWnd*, unsigned int, unsigned int)
{
    return 0;
}

// The size is the same for both orientations and does not depend on the control, which is moved
// only if there is one.
CSize CVQOpacityToolBox::CreateLayout()
{
    if (m_pOpacityControl != nullptr)
        m_pOpacityControl->MoveWindow(&kOpacityControlRect, true);
    return kOpacityBoxSize;
}

CSize CVQOpacityToolBox::CalcDynamicLayout(int, uint32_t)
{
    return CreateLayout();
}

CSize CVQOpacityToolBox::CalcFixedLayout(bool, bool)
{
    return CreateLayout();
}

void CVQOpacityToolBox::OnUpdateCmdUI(CFrameWnd*, bool) {}

void CVQOpacityToolBox::OnUpdateCmd(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    CView* pView = pApp != nullptr ? pApp->GetActiveView() : nullptr;
    // The cast of a null document gives null, so a view without a document disables the command
    // just as one with another kind of document does.
    pCmdUI->Enable(pView != nullptr && dynamic_cast<CVelzaQuorn4Doc*>(pView->GetDocument()) != nullptr ? 1 : 0);
}

int CVQOpacityToolBox::OnToolTipNotify(unsigned int, tagNMHDR*, long long*)
{
    return 0;
}

void CVQOpacityToolBox::OnUpdateData(CVelzaQuorn4Doc*, long long, void*) {}

} // namespace vq
