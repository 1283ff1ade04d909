/*
 * Builds a combo box from separate parts: an edit or static text, an unroll button, and a
 * frameless drop-down window holding the list. A press on the static text or the button sends a
 * command to the box, which measures its place on screen and opens the drop-down. A press on a row
 * comes back through Choose to OnChosen, which updates the text, tells the parent and closes the
 * list. Escape, a right click or deactivation closes it without a choice. The box keeps its items
 * in the drop-down's list, so the item methods give fallback values until Create has made it.
 */
#include "UI/Console/MCComboBox.h"

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "UI/Console/MidiConsole.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kWmSetFont = 48;
constexpr uint32_t kVkEscape = 27;
// WS_CHILD and WS_VISIBLE together.
constexpr uint32_t kChildVisible = 0x50000000;
// The up and down buttons' images; the bitmap table has none of them.
constexpr uint32_t kUpImage = 152;
constexpr uint32_t kUpDownImage = 151;
constexpr uint32_t kUpDisabledImage = 155;
constexpr uint32_t kDownImage = 154;
constexpr uint32_t kDownDownImage = 153;
constexpr uint32_t kDownDisabledImage = 156;
constexpr uint32_t kUnrollUpImage = 148;
constexpr uint32_t kUnrollDownImage = 150;

// Packs a command as Win32 does, code in the high word and ID in the low one: ID 23 with code 1
// gives 0x10017. The ID is cut to 16 bits, so part IDs must fit in them to be recognised on
// arrival.
uint64_t CommandParam(int nID, uint32_t nCode)
{
    return (static_cast<uint64_t>(nCode & 0xFFFF) << 16) | (static_cast<uint32_t>(nID) & 0xFFFF);
}

} // namespace

// ---------------------------------------------------------------------------------------------

uint32_t CMCStatic::OnNcHitTest(CPoint point)
{
    // The point is tested as if it were 3 higher: y 20 is tested as 17.
    return CStatic::OnNcHitTest(CPoint(point.x, point.y - 3));
}

void CMCStatic::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    // The parent is the combo box, which takes this ID as a request to open the list.
    DeliverMessage(GetParent(), kWmCommand, CommandParam(GetDlgCtrlID(), 0), WidgetParam(*this));
    CStatic::OnLButtonDown(nFlags, point);
}

void CMCComboButton::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    // Sent on the press and not on the release, so the list opens as soon as the button goes down.
    DeliverMessage(GetParent(), kWmCommand, CommandParam(GetDlgCtrlID(), 0), WidgetParam(*this));
    CMCButton::OnLButtonDown(nFlags, point);
}

// The selection follows the mouse while the list is open, so it is provisional until a row is
// pressed; Close puts back the one kept in m_nOpenSelection.
void CMCListBox::OnMouseMove(uint32_t nFlags, CPoint point)
{
    bool bOutside = true;
    const auto nItem = static_cast<int>(ItemFromPoint(point, bOutside));
    if (!bOutside && nItem != GetCurSel())
        SetCurSel(nItem);
    CListBox::OnMouseMove(nFlags, point);
}

void CMCListBox::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    bool bOutside = true;
    const auto nItem = static_cast<int>(ItemFromPoint(point, bOutside));
    if (!bOutside) {
        // Selected before the notice goes out, because the drop-down reads the chosen row back
        // with GetCurSel.
        SetCurSel(nItem);
        DeliverMessage(GetParent(), kWmNotify, static_cast<uint32_t>(m_nSkinnedId), kItemPressed);
    }
    CListBox::OnLButtonDown(nFlags, point);
}

// ---------------------------------------------------------------------------------------------
// CMCPopUnrollWnd

CMCPopUnrollWnd::CMCPopUnrollWnd() = default;

CMCPopUnrollWnd::~CMCPopUnrollWnd()
{
    // A window destroyed while open must not leave the mouse captured.
    if (IsOpen())
        CWnd::ReleaseCapture();
}

bool CMCPopUnrollWnd::CreateMacView(QWidget*, const CRect& rect, uint32_t, const char*, uint32_t)
{
    // A window of its own above the box, as a drop-down list is.
    auto* pWidget = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    pWidget->setObjectName(QStringLiteral("MCComboBox-PopUnroll"));
    pWidget->setGeometry(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
    m_hWindowWidget = pWidget;
    return true;
}

// Needs SetMCIDs first, since a negative list ID is refused. After a failure some parts may
// already exist; the box's Create then destroys the box and returns false.
bool CMCPopUnrollWnd::CreatePopUp(CMCComboBox* pOwner)
{
    m_pOwner = pOwner;
    if (m_pOwner == nullptr || m_nListId < 0)
        return false;
    // The 1 by 1 size is a placeholder; Open works out the real geometry each time.
    if (!CWnd::CreateEx(0, "MCComboBox-PopUnroll", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr))
        return false;
    // The framework makes list boxes only from dialog forms: the list's widget is made here.
    auto* pListWidget = new QListWidget(m_hWnd);
    pListWidget->setObjectName(QStringLiteral("MCComboBox-List"));
    pListWidget->setSortingEnabled((pOwner->GetComboStyle() & CMCComboBox::kSortStyle) != 0);
    // Without tracking, Qt reports moves only while a button is held, and the selection could not
    // follow the mouse.
    pListWidget->setMouseTracking(true);
    CWnd::SetControlID(pListWidget, m_nListId, 0);
    if (!m_list.Attach(pListWidget))
        return false;
    m_list.SetSkinnedId(m_nListId);
    m_list.RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseMove});
    if (m_bUseScroll != 0
        && !m_scroll.Create(kChildVisible | CScrollBar::kSbsVert, CRect(0, 0, m_nScrollWidth, 20), this,
                            static_cast<uint32_t>(m_nScrollId)))
        return false;
    // A call made before the window existed could only record the flag, so the buttons are made
    // now.
    if (m_bUseUpDown != 0)
        SetUseBtnUpDown(true);
    return true;
}

// Works before and after creation: the numbers are stored for parts still to be made and passed on
// at once to those that exist. Renumber relies on the second case.
void CMCPopUnrollWnd::SetMCIDs(int nList, int nScroll, int nUp, int nDown)
{
    m_nListId = nList;
    m_nScrollId = nScroll;
    m_nUpId = nUp;
    m_nDownId = nDown;
    if (m_list.m_hWnd != nullptr) {
        m_list.SetDlgCtrlID(nList);
        m_list.SetSkinnedId(nList);
    }
    if (m_scroll.m_hWnd != nullptr)
        m_scroll.SetDlgCtrlID(nScroll);
    if (m_pUp != nullptr)
        m_pUp->SetNotifyWindow(this, nUp);
    if (m_pDown != nullptr)
        m_pDown->SetNotifyWindow(this, nDown);
}

// A value of -1 leaves that size as it is. An open drop-down is not laid out again here; the new
// sizes shape it at the next Open.
void CMCPopUnrollWnd::ChangeSizes(int nUpDownHeight, int nItemHeight, int nVisibleItems, int nScrollWidth)
{
    if (nUpDownHeight != -1)
        m_nUpDownHeight = nUpDownHeight;
    if (nItemHeight != -1)
        m_nItemHeight = nItemHeight;
    if (nVisibleItems != -1)
        m_nVisibleItems = nVisibleItems;
    if (nScrollWidth != -1)
        m_nScrollWidth = nScrollWidth;
}

void CMCPopUnrollWnd::SetRectangles(const CRect& comboScreenRect)
{
    m_comboRect = comboScreenRect;
}

void CMCPopUnrollWnd::SetUseBtnUpDown(bool bUse)
{
    m_bUseUpDown = bUse ? 1 : 0;
    if (!bUse) {
        m_pUp.reset();
        m_pDown.reset();
        return;
    }
    // Without a window only the flag is kept, and buttons that already exist are not made twice.
    if (m_hWnd == nullptr || m_pUp != nullptr)
        return;
    const auto make = [this](const char* pszName, int nID, uint32_t nImage, uint32_t nDown, uint32_t nDisabled) {
        auto pButton = std::make_unique<CMCRepButton>();
        // A button that can't be created is left null, and the code that uses the buttons tests
        // for that, so the list still works without it.
        if (!pButton->Create(pszName, kChildVisible, CRect(0, 0, 10, m_nUpDownHeight), this,
                             static_cast<uint32_t>(nID)))
            return std::unique_ptr<CMCRepButton>();
        pButton->SetBitmaps(nImage, nDown, 0, 0, 0, 0);
        pButton->SetDisableBitmaps(nDisabled, 0, 0);
        pButton->SetNotifyWindow(this, nID);
        pButton->RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove});
        return pButton;
    };
    m_pUp = make("MCComboBox-BtnUp", m_nUpId, kUpImage, kUpDownImage, kUpDisabledImage);
    m_pDown = make("MCComboBox-BtnDown", m_nDownId, kDownImage, kDownDownImage, kDownDisabledImage);
}

// Can be called before the window exists: the flag is kept and CreatePopUp makes the bar.
void CMCPopUnrollWnd::SetUseScroll(bool bUse)
{
    m_bUseScroll = bUse ? 1 : 0;
    if (!bUse && m_scroll.m_hWnd != nullptr)
        m_scroll.DestroyWindow();
    else if (bUse && m_scroll.m_hWnd == nullptr && m_hWnd != nullptr)
        m_scroll.Create(kChildVisible | CScrollBar::kSbsVert, CRect(0, 0, m_nScrollWidth, 20), this,
                        static_cast<uint32_t>(m_nScrollId));
}

void CMCPopUnrollWnd::CheckDisableButtons()
{
    const int nTop = m_nTop;
    if (m_pUp != nullptr && m_pUp->m_hWnd != nullptr)
        m_pUp->m_hWnd->setEnabled(nTop > 0);
    // With 10 items and 4 visible, a top row of 5 leaves the down button enabled, while at 6 the
    // last item is in view and it is disabled.
    if (m_pDown != nullptr && m_pDown->m_hWnd != nullptr)
        m_pDown->m_hWnd->setEnabled(nTop + m_nVisibleItems < m_list.GetCount());
}

void CMCPopUnrollWnd::SetScroll()
{
    if (m_scroll.GetAttached() == nullptr)
        return;
    // The range ends at the last possible top row, so a bar position is a row index as it stands:
    // 20 items with 8 visible give 0 to 12.
    m_scroll.SetScrollRange(0, std::max(0, m_list.GetCount() - m_nVisibleItems));
    m_scroll.SetScrollPos(m_nTop);
}

bool CMCPopUnrollWnd::IsOpen() const
{
    return m_hWnd != nullptr && m_hWnd->isVisible();
}

void CMCPopUnrollWnd::Open()
{
    if (m_hWnd == nullptr || m_pOwner == nullptr)
        return;
    const int nCount = m_list.GetCount();
    const int nRows = std::min(nCount, m_nVisibleItems);
    // The scroll bar and the up and down buttons take up room only when the items don't all fit.
    const bool bMore = nCount > m_nVisibleItems;
    const int nButtons = m_bUseUpDown != 0 && bMore ? m_nUpDownHeight : 0;
    const int nWidth = m_pOwner->GetPopUnrollWndWidth() + (bMore && m_bUseScroll != 0 ? m_nScrollWidth : 0);
    // The extra 2 is a one-pixel margin above and below, which the offsets of the list and buttons
    // further down allow for.
    const int nHeight = 2 * nButtons + nRows * m_nItemHeight + 2;
    // With nothing selected, the first row is lined up with the box.
    const int nCurrent = std::max(0, m_list.GetCurSel());
    // Puts the current item near the middle of the visible rows, without running past the end.
    // With 20 items and 8 visible, current item 10 gives top row 6; item 18 first gives 14, which
    // is pulled back to 12.
    int nTop = std::max(0, nCurrent - m_nVisibleItems / 2);
    if (nTop + m_nVisibleItems > nCount)
        nTop = std::max(0, nCount - m_nVisibleItems);
    // Centred on the box, then moved so that the current item's middle is at the box's middle.
    const int nMiddle = (m_comboRect.top + m_comboRect.bottom) / 2;
    int y = nMiddle - nHeight / 2;
    // For a box from 100 to 120, 16-pixel rows, 8 visible, no up and down buttons, current item 10
    // and top row 6: the height is 130 and y starts at 45. The item's middle is then 45 + 1 + 64 +
    // 8 = 118, so y moves up 8 to 37 and the middle falls on 110.
    const int nItemMiddle = y + 1 + nButtons + (nCurrent - nTop) * m_nItemHeight + m_nItemHeight / 2;
    y += nMiddle - nItemMiddle;
    QRect area(0, 0, 1 << 15, 1 << 15);
    // The available area leaves out the menu bar and the Dock; the full screen is used if it is
    // empty.
    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        area = pScreen->availableGeometry().isEmpty() ? pScreen->geometry() : pScreen->availableGeometry();
    // QRect::right() is one less than left plus width, hence the + 1. The inner max keeps the
    // upper bound from dropping below the lower one, which std::clamp requires; a window wider
    // than the area starts at its left edge.
    int x = std::clamp(m_comboRect.left, area.left(), std::max(area.left(), area.right() + 1 - nWidth));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - nHeight));
    m_placement = CRect(x, y, x + nWidth, y + nHeight);
    m_hWnd->setGeometry(x, y, nWidth, nHeight);
    const int nListWidth = nWidth - (bMore && m_bUseScroll != 0 ? m_nScrollWidth : 0);
    if (auto* pListWidget = qobject_cast<QListWidget*>(m_list.m_hWnd)) {
        // Rows of the item height, so that the visible rows fill the list exactly.
        for (int i = 0; i < pListWidget->count(); ++i)
            pListWidget->item(i)->setSizeHint(QSize(nListWidth, m_nItemHeight));
        pListWidget->setGeometry(0, 1 + nButtons, nListWidth, nRows * m_nItemHeight);
        pListWidget->setFrameShape(QFrame::NoFrame);
        // The drop-down has a scroll bar of its own, so Qt's is kept off.
        pListWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Laid out now, so that SetTop scrolls over rows of the new height.
        pListWidget->doItemsLayout();
    }
    SetTop(nTop);
    if (m_scroll.m_hWnd != nullptr) {
        m_scroll.m_hWnd->setGeometry(nListWidth, 1, m_nScrollWidth, nHeight - 2);
        m_scroll.m_hWnd->setVisible(bMore);
    }
    if (m_pUp != nullptr && m_pUp->m_hWnd != nullptr)
        m_pUp->m_hWnd->setGeometry(0, 1, nListWidth, nButtons);
    if (m_pDown != nullptr && m_pDown->m_hWnd != nullptr)
        m_pDown->m_hWnd->setGeometry(0, nHeight - 1 - nButtons, nListWidth, nButtons);
    // Kept because moving the mouse changes the list's selection; Close restores this row unless
    // Choose has replaced it.
    m_nOpenSelection = m_list.GetCurSel();
    CheckDisableButtons();
    SetScroll();
    m_hWnd->show();
    // Read before SetCapture replaces it, so that Close can hand the capture back.
    m_pSavedCapture = CWnd::GetCapture();
    SetCapture();
}

void CMCPopUnrollWnd::Close(bool)
{
    if (m_hWnd == nullptr)
        return;
    // The window activated behind the hiding list must not move the console to its document.
    CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    const bool bInConsole = pConsole != nullptr && pConsole->m_hWnd != nullptr && m_pOwner != nullptr
                            && m_pOwner->m_hWnd != nullptr && pConsole->m_hWnd->isAncestorOf(m_pOwner->m_hWnd);
    // The old value is kept and put back after hiding, so a console that was not following the
    // active document does not start to.
    const bool bFollowed = bInConsole && pConsole->m_bFollowActiveDocument;
    if (bInConsole)
        pConsole->m_bFollowActiveDocument = false;
    m_hWnd->hide();
    // Hiding can run other handlers, so the console is written to only if it is still the current
    // instance.
    if (bInConsole && CMidiConsole::m_pInstance == pConsole)
        pConsole->m_bFollowActiveDocument = bFollowed;
    // Undoes selection changes made by moving over the list; after a choice this is the chosen
    // row.
    m_list.SetCurSel(m_nOpenSelection);
    CWnd::ReleaseCapture();
    // The capture goes back only to a window that still exists.
    if (m_pSavedCapture != nullptr && m_pSavedCapture->m_hWnd != nullptr)
        m_pSavedCapture->SetCapture();
    m_pSavedCapture = nullptr;
}

void CMCPopUnrollWnd::Choose(int nItem)
{
    // What was chosen is the selection the list keeps once the drop-down hides.
    m_nOpenSelection = nItem;
    // OnChosen calls Close, which selects m_nOpenSelection again, so the assignment above has to
    // come first.
    if (m_pOwner != nullptr)
        m_pOwner->OnChosen(nItem);
}

// Keeps m_nTop and the list in step. It does not check the range; its callers do that beforehand.
void CMCPopUnrollWnd::SetTop(int nTop)
{
    m_nTop = nTop;
    m_list.SetTopIndex(nTop);
}

void CMCPopUnrollWnd::ScrollUp()
{
    if (m_nTop > 0)
        SetTop(m_nTop - 1);
    CheckDisableButtons();
    SetScroll();
}

void CMCPopUnrollWnd::ScrollDown()
{
    // Stops once the last item is in view, but the buttons and the bar are refreshed either way.
    if (m_nTop + m_nVisibleItems < m_list.GetCount())
        SetTop(m_nTop + 1);
    CheckDisableButtons();
    SetScroll();
}

// Turns a scroll code into a new top row, limits it to the valid range and does nothing if the row
// stays the same.
void CMCPopUnrollWnd::Scroll(uint32_t nCode, int nPos)
{
    const int nMax = std::max(0, m_list.GetCount() - m_nVisibleItems);
    const int nOld = m_nTop;
    int nNew = nOld;
    switch (nCode) {
    case kSbLineUp:
        nNew = nOld - 1;
        break;
    case kSbLineDown:
        nNew = nOld + 1;
        break;
    case kSbPageUp:
        // A page is one row less than what is visible, so a row of the old view stays in sight: 8
        // visible rows move by 7.
        nNew = nOld - (m_nVisibleItems - 1);
        break;
    case kSbPageDown:
        nNew = nOld + (m_nVisibleItems - 1);
        break;
    case kSbTop:
        nNew = 0;
        break;
    case kSbBottom:
        nNew = nMax;
        break;
    case kSbThumbPosition:
    case kSbThumbTrack:
        // The bar's range is counted in top rows, so its position needs no conversion.
        nNew = nPos;
        break;
    default:
        break;
    }
    nNew = std::clamp(nNew, 0, nMax);
    if (nNew == nOld)
        return;
    // During a thumb drag the position came from the bar itself, so it is not set back on it.
    if (nCode != kSbThumbPosition && nCode != kSbThumbTrack)
        m_scroll.SetScrollPos(nNew);
    SetTop(nNew);
    CheckDisableButtons();
}

// Gathers what the parts report: a row press from the list, commands from the up and down buttons,
// and scroll messages. Anything else goes to the base class.
int64_t CMCPopUnrollWnd::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    const int nID = static_cast<int>(wParam & 0xFFFF);
    if (message == kWmNotify && static_cast<int>(wParam) == m_nListId && lParam == CMCListBox::kItemPressed) {
        Choose(m_list.GetCurSel());
        return 0;
    }
    if (message == kWmCommand && nID == m_nUpId) {
        ScrollUp();
        return 0;
    }
    if (message == kWmCommand && nID == m_nDownId) {
        ScrollDown();
        return 0;
    }
    if (message == kWmVScroll) {
        // The low word is the scroll code and the high word the position, read as a signed 16-bit
        // number.
        Scroll(static_cast<uint32_t>(wParam & 0xFFFF), static_cast<int16_t>((wParam >> 16) & 0xFFFF));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CMCPopUnrollWnd::OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    // With the drop-down closed, Escape is left to the base class.
    if (nChar == kVkEscape && IsOpen()) {
        Close(true);
        if (m_pOwner != nullptr)
            m_pOwner->OnCancelled(true);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMCPopUnrollWnd::OnRButtonDown(uint32_t nFlags, CPoint point)
{
    if (IsOpen()) {
        Close(true);
        if (m_pOwner != nullptr)
            m_pOwner->OnCancelled(true);
        return;
    }
    CWnd::OnRButtonDown(nFlags, point);
}

void CMCPopUnrollWnd::OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized)
{
    // State 0 is WA_INACTIVE: another window has become active. The list closes, but false is
    // passed on so that the parent gets no cancel notice.
    if (nState == 0 && IsOpen()) {
        Close(true);
        if (m_pOwner != nullptr)
            m_pOwner->OnCancelled(false);
    }
    CWnd::OnActivate(nState, pWndOther, bMinimized);
}

// ---------------------------------------------------------------------------------------------
// CMCComboBox

CMCComboBox::CMCComboBox() = default;
CMCComboBox::~CMCComboBox() = default;

bool CMCComboBox::IsEditable() const
{
    // The low bits hold the Win32 combo box kind: 1 (simple) and 2 (drop-down) can be typed in, 3
    // (drop-down list) can't. A style of 0 gives -1 and is not editable either.
    const int nKind = static_cast<int>(m_nStyle & 0xF) - 1;
    return nKind == 0 || nKind == 1;
}

bool CMCComboBox::CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t, const char*, uint32_t)
{
    // Unlike the drop-down, the box is a child widget and can't exist without an owner.
    if (hWndOwner == nullptr)
        return false;
    auto* pWidget = new QWidget(hWndOwner);
    pWidget->setObjectName(QStringLiteral("MCComboBox"));
    pWidget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    m_hWindowWidget = pWidget;
    return true;
}

// Makes the box, then its parts, then the drop-down. The part IDs derive from the box's: for ID 10
// the edit is 21, the static text 22, the button 23, the list 24, the scroll bar 25, and the up
// and down buttons 26 and 27. WindowProc and Renumber use the same formulas, so they must change
// together.
bool CMCComboBox::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    m_nID = static_cast<int>(nID);
    m_nStyle = dwStyle;
    const CRect box(rect);
    if (!CWnd::Create("MCComboBox", "", 0, box, pParentWnd, nID, nullptr))
        return false;
    // Releases the parts made so far and destroys the window, and returns false so that a failing
    // step can return it directly.
    const auto fail = [this] {
        m_pEdit.reset();
        m_pStatic.reset();
        m_pUnroll.reset();
        DestroyWindow();
        return false;
    };
    const int n = m_nID;
    const bool bEditable = IsEditable();
    // An editable box gets the unroll button whatever was asked for; otherwise the earlier setting
    // stands.
    m_bUseUnroll = bEditable ? 1 : m_bUseUnroll;
    m_nButtonWidth = m_nSecondHeight = std::max(1, box.Height());
    // The button is as wide as the box is high, with a one-pixel gap: a box of 200 by 20 leaves
    // 179 for the text, and the button runs from 180 to 200.
    const int nPartRight = box.Width() - (m_bUseUnroll != 0 ? m_nButtonWidth + 1 : 0);
    const CRect part(0, std::max(0, box.Height() / 2 - 3), std::max(1, nPartRight), box.Height() / 2 + 13);
    if (bEditable) {
        m_pEdit = std::make_unique<CEdit>();
        if (!m_pEdit->Create(kChildVisible, part, this, static_cast<uint32_t>(2 * n + 1)))
            return fail();
    } else {
        m_pStatic = std::make_unique<CMCStatic>();
        if (!m_pStatic->Create("", kStaticStyle, part, this, static_cast<uint32_t>(2 * n + 2)))
            return fail();
        m_pStatic->RegisterForQtEvents({QEvent::MouseButtonPress});
    }
    if (m_bUseUnroll != 0) {
        m_pUnroll = std::make_unique<CMCComboButton>();
        if (!m_pUnroll->Create("MCComboBox-BtnUnroll", kChildVisible,
                               CRect(nPartRight + 1, 0, box.Width(), box.Height()), this,
                               static_cast<uint32_t>(2 * n + 3)))
            return fail();
        m_pUnroll->SetBitmaps(kUnrollUpImage, kUnrollDownImage, 0, 0, 0, 0);
        m_pUnroll->RegisterForQtEvents({QEvent::MouseButtonPress});
    }
    // Must come before CreatePopUp, which refuses to work without a list ID.
    m_dropDown.SetMCIDs(2 * n + 4, 2 * n + 5, 2 * n + 6, 2 * n + 7);
    if (!m_dropDown.CreatePopUp(this))
        return fail();
    CRect screen;
    GetWindowRect(&screen);
    SetRectangles(screen);
    if (m_hWnd != nullptr)
        m_hWnd->show();
    return true;
}

void CMCComboBox::Renumber(int nID)
{
    m_nID = nID;
    CWnd::SetDlgCtrlID(nID);
    if (m_pEdit != nullptr)
        m_pEdit->SetDlgCtrlID(2 * nID + 1);
    if (m_pStatic != nullptr)
        m_pStatic->SetDlgCtrlID(2 * nID + 2);
    if (m_pUnroll != nullptr)
        m_pUnroll->SetDlgCtrlID(2 * nID + 3);
    m_dropDown.SetMCIDs(2 * nID + 4, 2 * nID + 5, 2 * nID + 6, 2 * nID + 7);
}

// Moves the parts along with the box and returns the previous ID.
int CMCComboBox::SetDlgCtrlID(int nID)
{
    const int nOld = m_nID;
    Renumber(nID);
    return nOld;
}

bool CMCComboBox::SubclassDlgItem(uint32_t nID, CWnd* pParent)
{
    if (pParent == nullptr)
        return false;
    CWnd* pItem = pParent->GetDlgItem(static_cast<int>(nID));
    if (pItem == nullptr)
        return false;
    // The dialog's item is not taken over: it is hidden and moved to half its number, 1001 to 500
    // for example, which leaves the old ID free.
    pItem->SetDlgCtrlID(static_cast<int>(nID / 2));
    pItem->ShowWindow(0);
    return true;
}

void CMCComboBox::SetRectangles(const CRect& screenRect)
{
    m_dropDown.SetRectangles(screenRect);
}

// A value of -1 keeps the present size. Create sets the button width and second height from the
// box's height, so those two hold only if given after it.
void CMCComboBox::ChangeSizes(int nButtonWidth, int nSecondHeight, int nUpDownHeight, int nItemHeight,
                              int nVisibleItems, int nScrollWidth)
{
    if (nButtonWidth != -1)
        m_nButtonWidth = nButtonWidth;
    if (nSecondHeight != -1)
        m_nSecondHeight = nSecondHeight;
    m_dropDown.ChangeSizes(nUpDownHeight, nItemHeight, nVisibleItems, nScrollWidth);
}

// A positive m_nDropWidth wins; otherwise the list is as wide as the box. Open adds the scroll
// bar's width to this when it is needed.
int CMCComboBox::GetPopUnrollWndWidth() const
{
    if (m_nDropWidth > 0)
        return m_nDropWidth;
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    return client.Width();
}

bool CMCComboBox::HasList() const
{
    // The cast is needed because GetList is called on a non-const object; nothing is changed here.
    return const_cast<CMCComboBox*>(this)->m_dropDown.GetList().m_hWnd != nullptr;
}

// Calls the list if it exists and otherwise gives the fallback, without evaluating the call. The
// cast lets const methods use it too.
#define VQ_LIST(call, fallback) (HasList() ? const_cast<CMCComboBox*>(this)->m_dropDown.GetList().call : (fallback))

void CMCComboBox::ResetContent()
{
    if (HasList())
        m_dropDown.GetList().ResetContent();
}
int CMCComboBox::AddString(const char* lpszString)
{
    return VQ_LIST(AddString(lpszString), 0);
}
int CMCComboBox::InsertString(int nIndex, const char* lpszString)
{
    return VQ_LIST(InsertString(nIndex, lpszString), 0);
}
int CMCComboBox::DeleteString(unsigned int nIndex)
{
    return VQ_LIST(DeleteString(nIndex), 0);
}
int CMCComboBox::SetItemData(int nIndex, uint64_t dwData)
{
    return VQ_LIST(SetItemData(nIndex, dwData), 0);
}
int CMCComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return VQ_LIST(SetItemDataPtr(nIndex, pData), 0);
}
uint64_t CMCComboBox::GetItemData(int nIndex) const
{
    return VQ_LIST(GetItemData(nIndex), 0u);
}
void* CMCComboBox::GetItemDataPtr(int nIndex) const
{
    return VQ_LIST(GetItemDataPtr(nIndex), nullptr);
}
int CMCComboBox::GetCount() const
{
    return VQ_LIST(GetCount(), 0);
}
int CMCComboBox::GetCurSel() const
{
    return VQ_LIST(GetCurSel(), 0);
}
int CMCComboBox::GetTopIndex() const
{
    return VQ_LIST(GetTopIndex(), 0);
}
int CMCComboBox::SetTopIndex(int nIndex)
{
    return VQ_LIST(SetTopIndex(nIndex), 0);
}
int CMCComboBox::FindString(int nStartAfter, const char* lpszString) const
{
    return VQ_LIST(FindString(nStartAfter, lpszString), 0);
}
int CMCComboBox::FindStringExact(int nStartAfter, const char* lpszString) const
{
    // The fallback is -1, the usual sign of no match, since 0 would be a valid row.
    return VQ_LIST(FindStringExact(nStartAfter, lpszString), -1);
}
int CMCComboBox::SelectString(int nStartAfter, const char* lpszString)
{
    return VQ_LIST(SelectString(nStartAfter, lpszString), 0);
}
int CMCComboBox::SetItemHeight(int nIndex, int nHeight)
{
    return VQ_LIST(SetItemHeight(nIndex, nHeight), -1);
}
int CMCComboBox::InitStorage(int nItems, unsigned int)
{
    // Reserves nothing; it only reports the requested count, or -1 when there is no list.
    return HasList() ? nItems : -1;
}

#undef VQ_LIST

void CMCComboBox::GetLBText(int nIndex, CString& rString) const
{
    // Emptied first, so that the caller gets no old text when there is no list.
    rString.Empty();
    if (HasList())
        const_cast<CMCComboBox*>(this)->m_dropDown.GetList().GetText(nIndex, rString);
}

void CMCComboBox::CheckLstItems()
{
    if (HasList())
        m_dropDown.GetList().Invalidate();
}

// Brings the list, the stored text, the window text and the visible part into line. It sends no
// selection notice itself; OnChosen does that for the user's choices.
int CMCComboBox::SetCurSel(int nSelect)
{
    if (!HasList())
        return 0;
    const int nResult = m_dropDown.GetList().SetCurSel(nSelect);
    GetLBText(nSelect, m_strText);
    SetWindowText(m_strText);
    if (m_pEdit != nullptr)
        m_pEdit->SetWindowText(m_strText);
    if (m_pStatic != nullptr)
        m_pStatic->SetWindowText(m_strText);
    return nResult;
}

void CMCComboBox::CopyData(CComboBox* pSource)
{
    ResetContent();
    if (pSource == nullptr)
        return;
    for (int i = 0; i < pSource->GetCount(); ++i) {
        CString strText;
        pSource->GetLBText(i, strText);
        // A sorted list may put the text at another row than i, so the data below goes to the
        // index returned here.
        const int nIndex = AddString(strText);
        if (nIndex < 0)
            continue;
        SetItemData(nIndex, pSource->GetItemData(i));
        SetItemDataPtr(nIndex, pSource->GetItemDataPtr(i));
    }
    SetCurSel(pSource->GetCurSel());
}

void CMCComboBox::Notify(uint32_t nCode)
{
    DeliverMessage(GetParent(), kWmCommand, CommandParam(m_nID, nCode), WidgetParam(*this));
}

// The selection is set before kCbnSelChange, so a parent that asks for it then gets the new item.
// The closing notice follows once the list is hidden, and a negative item ends as a cancel.
void CMCComboBox::OnChosen(int nItem)
{
    SetCurSel(nItem);
    Notify(kCbnSelChange);
    m_dropDown.Close(false);
    Notify(nItem >= 0 ? kCbnSelEndOk : kCbnSelEndCancel);
}

void CMCComboBox::OnCancelled(bool bNotify)
{
    if (bNotify)
        Notify(kCbnSelEndCancel);
}

int64_t CMCComboBox::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    if (message == kWmCommand) {
        const int nID = static_cast<int>(wParam & 0xFFFF);
        const auto nCode = static_cast<uint32_t>((wParam >> 16) & 0xFFFF);
        if (nID == 2 * m_nID + 3 || nID == 2 * m_nID + 2) {
            // Measured at each opening, since the box may have moved since the last one.
            CRect screen;
            GetWindowRect(&screen);
            SetRectangles(screen);
            m_dropDown.Open();
            return 0;
        }
        if (nID == 2 * m_nID + 1) {
            if (nCode == kEnKillFocus) {
                Notify(kCbnKillFocus);
            } else if (nCode == kEnChange && m_pEdit != nullptr) {
                // Stored before the notice goes out, so that m_strText already holds the typed
                // text when the parent reacts. The list's selection is left alone.
                m_pEdit->GetWindowText(m_strText);
                Notify(kCbnEditChange);
            }
            // Other codes from the edit end here and do not reach the base class.
            return 0;
        }
    }
    if (message == kWmSetFont) {
        // Here wParam carries a pointer to the CFont object, and a non-zero lParam asks for a
        // redraw.
        auto* pFont = reinterpret_cast<CFont*>(static_cast<intptr_t>(wParam));
        for (CWnd* pPart : {static_cast<CWnd*>(m_pEdit.get()), static_cast<CWnd*>(m_pStatic.get()),
                            static_cast<CWnd*>(&m_dropDown.GetList())}) {
            // The edit and the static text are never both made, so at least one of these pointers
            // is null.
            if (pPart != nullptr && pPart->m_hWnd != nullptr)
                pPart->SetFont(pFont, lParam != 0);
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace vq
