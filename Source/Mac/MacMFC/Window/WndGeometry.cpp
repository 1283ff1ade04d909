// The window class: showing, geometry and text, device contexts, dialog items, timers, capture
// and focus.

#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Window/WndInternal.h"

namespace vq {

using namespace wnd_impl;

// Showing, geometry and text.

bool CWnd::ShowWindow(int nCmdShow)
{
    // The message is only a diagnostic and doesn't end the call. The pseudo-handle test after it
    // is what keeps m_hWnd from being used.
    if (!IsWindow(m_hWnd))
        std::printf("CWnd::ShowWindow() : not a window\n");
    if (IsPseudoWindowHandle(m_hWnd))
        return false;
    // Top-level windows are handled in this block and each case returns. Controls fall through to
    // the second switch, which knows fewer commands.
    if (IsValidWindowPtr(m_hWnd)) {
        switch (nCmdShow) {
        case kSwHide:
            HideWindow(m_hWnd);
            return true;
        case kSwShowNormal:
        case kSwShow:
            ::vq::ShowWindow(m_hWnd);
            return true;
        case kSwShowMinimized:
            ::vq::ShowWindow(m_hWnd);
            m_hWnd->showMinimized();
            return true;
        case kSwShowMaximized:
            ::vq::GetWindowRect(m_hWnd, &m_rectRestore);
            // The outer frame is saved in m_rectRestore before this call, because afterwards the
            // window would report its maximized size. The kSwRestore case reads that saved
            // rectangle.
            m_hWnd->showMaximized();
            return true;
        case kSwShowNoActivate:
        case kSwShowNA:
            ::vq::ShowWindow(m_hWnd);
            ActivateWindow(m_hWnd, false);
            return true;
        case kSwShowMinNoActive:
            ActivateWindow(m_hWnd, false);
            return true;
        case kSwMinimize:
            CollapseWindow(m_hWnd, true);
            return true;
        case kSwRestore: {
            // The saved rectangle is the outer frame; the decoration comes off its size.
            const QSize decoration = m_hWnd->frameGeometry().size() - m_hWnd->geometry().size();
            m_hWnd->move(m_rectRestore.left, m_rectRestore.top);
            // QWidget::move() places the outer frame but resize() sets the inner area, so only the
            // size is corrected. A saved frame of 400 by 300 with 2 by 24 of decoration gives
            // resize(398, 276).
            m_hWnd->resize(m_rectRestore.Width() - decoration.width(), m_rectRestore.Height() - decoration.height());
            ActivateWindow(m_hWnd, true);
            return true;
        }
        default:
            return false;
        }
    }
    // Controls can't be minimized or maximized, so those commands reach the default and return
    // false.
    switch (nCmdShow) {
    case kSwHide:
        HideControl(m_hWnd);
        return true;
    case kSwShowNormal:
    case kSwShow:
        ShowControl(m_hWnd);
        return true;
    case kSwShowNoActivate:
    case kSwShowNA:
        ShowControl(m_hWnd);
        DeactivateControl(m_hWnd);
        return true;
    case kSwShowMinNoActive:
        DeactivateControl(m_hWnd);
        return true;
    case kSwRestore:
        ActivateControl(m_hWnd);
        return true;
    default:
        return false;
    }
}

bool CWnd::IsWindowVisible() const
{
    // This is the attribute behind QWidget::isVisible(), so a child that is shown inside a hidden
    // parent counts as not visible. A pseudo handle is reported as not visible too.
    return !IsPseudoWindowHandle(m_hWnd) && m_hWnd->testAttribute(Qt::WA_WState_Visible);
}

bool CWnd::IsWindowEnabled() const
{
    // Qt sets this attribute on the children of a disabled parent as well, so a control can be
    // disabled without a call on itself. A pseudo handle counts as disabled.
    return !IsPseudoWindowHandle(m_hWnd) && !m_hWnd->testAttribute(Qt::WA_Disabled);
}

bool CWnd::EnableWindow(bool bEnable)
{
    return ::vq::EnableWindow(m_hWnd, bEnable ? 1 : 0) != 0;
}

bool CWnd::IsIconic() const
{
    return !IsPseudoWindowHandle(m_hWnd) && m_hWnd->isMinimized();
}

bool CWnd::IsZoomed() const
{
    return !IsPseudoWindowHandle(m_hWnd) && m_hWnd->isMaximized();
}

void CWnd::GetWindowRect(tagRECT* pRect) const
{
    // When there is no window the caller's rectangle stays as it was, so callers should initialize
    // it.
    if (IsWindow(m_hWnd))
        ::vq::GetWindowRect(m_hWnd, pRect);
}

// The width and height describe the outer frame, as in the saved rectangle of ShowWindow(). The
// unnamed repaint flag has no effect.
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, bool)
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    // For a child widget the two sizes are equal and the difference is zero. For a top-level
    // window with a 28 pixel title bar and no side borders, a requested 300 by 200 becomes an
    // inner area of 300 by 172.
    const QSize decoration = m_hWnd->frameGeometry().size() - m_hWnd->geometry().size();
    m_hWnd->move(x, y);
    m_hWnd->resize(nWidth - decoration.width(), nHeight - decoration.height());
}

// Converts edges to a position and a size for the overload above. A null rectangle leaves the
// window where it is.
void CWnd::MoveWindow(const tagRECT* pRect, bool bRepaint)
{
    if (pRect != nullptr)
        MoveWindow(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, bRepaint);
}

bool CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, uint32_t nFlags)
{
    // A pseudo handle is reported as success here, unlike in ShowWindow(), which returns false for
    // it.
    if (IsPseudoWindowHandle(m_hWnd))
        return true;
    // A control is placed through its Qt geometry, which is relative to its parent, and returns
    // here. The show, hide and stacking flags are looked at only on the path for windows below.
    if (m_hControlWidget != nullptr && !IsValidWindowPtr(m_hWnd)) {
        // Starting from the current geometry lets either half be left out: moveTopLeft() keeps the
        // size and setSize() keeps the corner, so a no-move or no-size flag preserves that part.
        QRect geometry = m_hWnd->geometry();
        if ((nFlags & kSwpNoMove) == 0)
            geometry.moveTopLeft(QPoint(x, y));
        if ((nFlags & kSwpNoSize) == 0)
            geometry.setSize(QSize(cx, cy));
        m_hWnd->setGeometry(geometry);
        return true;
    }
    // The separate window widget, when there is one, takes the change in place of m_hWnd. All
    // later steps must use hWindow so that they act on the same widget.
    QWidget* hWindow = m_hWindowWidget != nullptr ? m_hWindowWidget : m_hWnd;
    CRect rect(0, 0, 0, 0);
    ::vq::GetWindowRect(hWindow, &rect);
    // OffsetRect() takes a distance, not a position. With left at 100 and x at 140 the rectangle
    // shifts by 40 and keeps its size.
    if ((nFlags & kSwpNoMove) == 0)
        rect.OffsetRect(x - rect.left, y - rect.top);
    // The size is applied after the move because right and bottom are counted from the new left
    // and top. In the other order the offset would still be measured correctly, but a no-size call
    // relies on the move carrying all four edges.
    if ((nFlags & kSwpNoSize) == 0) {
        rect.right = rect.left + cx;
        rect.bottom = rect.top + cy;
    }
    SetWindowRect(hWindow, &rect);
    if ((nFlags & kSwpShowWindow) != 0)
        hWindow->show();
    if ((nFlags & kSwpHideWindow) != 0)
        hWindow->hide();
    // The test compares addresses, so only the wndTop object itself raises the window. Any other
    // pWndInsertAfter leaves the stacking order alone.
    if (pWndInsertAfter == &wndTop && (nFlags & kSwpNoZOrder) == 0)
        hWindow->raise();
    return true;
}

void CWnd::ClientToScreen(tagPOINT* pPoint) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pPoint == nullptr)
        return;
    const QPoint global = m_hWnd->mapToGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = tagPOINT{global.x(), global.y()};
}

void CWnd::ClientToScreen(tagRECT* pRect) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pRect == nullptr)
        return;
    // Only the top-left corner is mapped, and the size is carried over. If (10, 20) maps to (210,
    // 320), the rectangle 10, 20, 110, 70 becomes 210, 320, 310, 370. The new value is built in
    // full before it is assigned, so the old edges are still readable.
    const QPoint global = m_hWnd->mapToGlobal(QPoint(pRect->left, pRect->top));
    *pRect = tagRECT{global.x(), global.y(), global.x() + pRect->right - pRect->left,
                     global.y() + pRect->bottom - pRect->top};
}

void CWnd::ScreenToClient(tagPOINT* pPoint) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pPoint == nullptr)
        return;
    const QPoint local = m_hWnd->mapFromGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = tagPOINT{local.x(), local.y()};
}

void CWnd::ScreenToClient(tagRECT* pRect) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pRect == nullptr)
        return;
    // The reverse of ClientToScreen() for a rectangle: the corner is mapped and width and height
    // stay the same.
    const QPoint local = m_hWnd->mapFromGlobal(QPoint(pRect->left, pRect->top));
    *pRect =
        tagRECT{local.x(), local.y(), local.x() + pRect->right - pRect->left, local.y() + pRect->bottom - pRect->top};
}

void CWnd::BringWindowToTop()
{
    ::vq::BringWindowToTop(m_hWnd);
}

std::vector<uint8_t> CWnd::GetGeometry() const
{
    if (IsPseudoWindowHandle(m_hWnd))
        return {};
    // The bytes are Qt's own encoding of the geometry, meant to be handed back to SetGeometry()
    // and not to be interpreted or edited.
    const QByteArray bytes = m_hWnd->saveGeometry();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool CWnd::SetGeometry(const std::vector<uint8_t>& geometry)
{
    if (IsPseudoWindowHandle(m_hWnd))
        return false;
    // The length is passed explicitly since the data is binary and may contain zero bytes.
    // restoreGeometry() returns false for data it doesn't recognize, including an empty vector.
    return m_hWnd->restoreGeometry(
        QByteArray(reinterpret_cast<const char*>(geometry.data()), static_cast<qsizetype>(geometry.size())));
}

bool CWnd::RedrawWindow(const tagRECT* lpRectUpdate, CRgn* prgnUpdate, uint32_t flags)
{
    constexpr uint32_t kRdwInvalidate = 0x0001;
    constexpr uint32_t kRdwUpdateNow = 0x0100;
    // The control widget is the preferred target, and the pseudo-handle test below is made on the
    // chosen widget, not on m_hWnd.
    QWidget* hTarget = m_hControlWidget != nullptr ? m_hControlWidget : m_hWnd;
    if (IsPseudoWindowHandle(hTarget))
        return false;
    // A call with a region, or without the invalidate bit, returns true and requests no painting.
    if (prgnUpdate != nullptr || (flags & kRdwInvalidate) == 0)
        return true;
    const bool bNow = (flags & kRdwUpdateNow) != 0;
    if (lpRectUpdate != nullptr) {
        const QRect rect(lpRectUpdate->left, lpRectUpdate->top, lpRectUpdate->right - lpRectUpdate->left,
                         lpRectUpdate->bottom - lpRectUpdate->top);
        // repaint() draws before it returns, while update() queues a paint event that Qt may merge
        // with others. Flags of 0x0101 therefore draw at once and 0x0001 draws later.
        if (bNow)
            hTarget->repaint(rect);
        else
            hTarget->update(rect);
    } else if (bNow) {
        hTarget->repaint();
    } else {
        hTarget->update();
    }
    return true;
}

void CWnd::Invalidate(bool)
{
    if (IsWindow(m_hWnd))
        Update();
}

void CWnd::InvalidateRect(const tagRECT* pRect, bool)
{
    // A null rectangle stands for the whole window.
    if (pRect == nullptr)
        Update();
    else
        Update(*pRect);
}

void CWnd::UpdateWindow()
{
    Update();
}

bool CWnd::SetForegroundWindow()
{
    return false;
}

CWnd* CWnd::SetActiveWindow()
{
    return nullptr;
}

CWnd* CWnd::GetDesktopWindow()
{
    return nullptr;
}

void CWnd::ShowScrollBar(unsigned int nBar, bool bShow)
{
    ::vq::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow ? 1 : 0);
}

bool CWnd::EnableScrollBar(int nSBFlags, unsigned int nArrowFlags)
{
    return ::vq::EnableScrollBar(m_hWnd, static_cast<uint32_t>(nSBFlags), nArrowFlags) != 0;
}

void CWnd::SetWindowText(const char* lpszString)
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    // Setting a text never fires the control's change handlers.
    const VQQtSignalBlock blocker{m_hWnd};
    const QString strText = FromUtf8(lpszString);
    if (IsValidWindowPtr(m_hWnd)) {
        m_hWnd->setWindowTitle(strText);
        return;
    }
    ControlID controlID;
    // A nonzero result means the widget has no control identity, and then no text is set.
    if (GetControlID(m_hWnd, &controlID) != 0)
        return;
    switch (controlID.kind) {
    // The kind table gives this kind to both QPushButton and QToolButton, so the cast goes to
    // their common base class.
    case kControlKindButton:
        if (auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd))
            pButton->setText(strText);
        break;
    case kControlKindCheckBox:
        if (auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd))
            pButton->setText(strText);
        break;
    case kControlKindEditCombo:
        if (auto* pCombo = qobject_cast<QComboBox*>(m_hWnd))
            pCombo->setCurrentText(strText);
        break;
    case kControlKindEdit:
        if (auto* pEdit = qobject_cast<QLineEdit*>(m_hWnd))
            pEdit->setText(strText);
        break;
    case kControlKindGroupBox:
        if (auto* pGroup = qobject_cast<QGroupBox*>(m_hWnd))
            pGroup->setTitle(strText);
        break;
    // The kind table also maps a plain QFrame to the static kind. The cast then yields null and
    // the text is dropped.
    case kControlKindStatic:
        if (auto* pLabel = qobject_cast<QLabel*>(m_hWnd))
            pLabel->setText(strText);
        break;
    default:
        break;
    }
}

// rString is written only when a text is found. For a pseudo handle, a widget without an identity
// or a kind not listed below it keeps its old content, so callers that need an empty result must
// clear it first.
void CWnd::GetWindowText(CString& rString) const
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    if (IsValidWindowPtr(m_hWnd)) {
        rString = m_hWnd->windowTitle();
        return;
    }
    ControlID controlID;
    if (GetControlID(m_hWnd, &controlID) != 0)
        return;
    switch (controlID.kind) {
    case kControlKindButton:
        if (auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd))
            rString = pButton->text();
        break;
    case kControlKindEditCombo:
    case kControlKindCombo:
        if (auto* pCombo = qobject_cast<QComboBox*>(m_hWnd))
            rString = pCombo->currentText();
        break;
    case kControlKindEdit:
        if (auto* pEdit = qobject_cast<QLineEdit*>(m_hWnd))
            rString = pEdit->text();
        break;
    case kControlKindGroupBox:
        if (auto* pGroup = qobject_cast<QGroupBox*>(m_hWnd))
            rString = pGroup->title();
        break;
    case kControlKindStatic:
        if (auto* pLabel = qobject_cast<QLabel*>(m_hWnd))
            rString = pLabel->text();
        break;
    default:
        break;
    }
}

namespace {

// Copies at most nMaxCount - 1 bytes and a terminating zero; a buffer of no size gets nothing.
int CopyTextToBuffer(const CString& strText, char* lpBuffer, int nMaxCount)
{
    // Rejecting negative counts here matters because the cast to size_t below would turn -1 into a
    // huge buffer size.
    if (lpBuffer == nullptr || nMaxCount <= 0)
        return 0;
    // The vq:: prefix is needed: inside this unnamed namespace the bare name would find this
    // function and hide the shared helper.
    return static_cast<int>(vq::CopyTextToBuffer(lpBuffer, static_cast<size_t>(nMaxCount), strText.GetString(),
                                                 static_cast<size_t>(strText.GetLength())));
}

} // namespace

int CWnd::GetWindowText(char* lpszStringBuf, int nMaxCount) const
{
    CString strText;
    GetWindowText(strText);
    return CopyTextToBuffer(strText, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const
{
    // A fresh string makes the length 0 whenever GetWindowText() finds no text to store.
    CString strText;
    GetWindowText(strText);
    return strText.GetLength();
}

void CWnd::SetFont(CFont* pFont, bool)
{
    // The pointer is kept without a copy and GetFont() hands it out again, so the CFont must
    // outlive its use by this window. It is remembered even when there is no widget to apply it
    // to; a null font clears it but leaves the widget's font unchanged.
    m_pFont = pFont;
    if (pFont != nullptr && !IsPseudoWindowHandle(m_hWnd))
        m_hWnd->setFont(pFont->ToQFont(m_hWnd));
}

CFont* CWnd::GetFont() const
{
    return m_pFont;
}

// Device contexts outside a paint event.

CDC* CWnd::GetDC()
{
    // A widget context is lent out without counting, and ReleaseDC() skips it in the same way.
    // Both tests must stay alike or the count would drift.
    if (m_pDC != nullptr && m_pDC->VQQt_IsWidgetDC())
        return m_pDC;
    if (m_pDC != nullptr) {
        // m_nDCUses counts the uses beyond the first. Three GetDC() calls leave it at 2; two
        // releases bring it to 0, and the third deletes the context.
        ++m_nDCUses;
        return m_pDC;
    }
    m_pDC = new CDC(this, MacGetHDC(), nullptr);
    return m_pDC;
}

bool CWnd::ReleaseDC(CDC* pDC)
{
    if (m_pDC != nullptr && m_pDC->VQQt_IsWidgetDC())
        return true;
    if (m_nDCUses > 0) {
        --m_nDCUses;
        return true;
    }
    // The argument is deleted but m_pDC is cleared, so the caller must pass the pointer that
    // GetDC() returned.
    delete pDC;
    m_pDC = nullptr;
    return true;
}

QPainter* CWnd::MacGetHDC()
{
    // Kept until the program ends; nothing drawn on it is ever shown.
    static QPixmap* s_pMeasuringPixmap = new QPixmap(1, 1);
    return new QPainter(s_pMeasuringPixmap);
}

// Dialog items.

int CWnd::GetDlgItemText(int nID, CString& rString)
{
    // Cleared first because GetWindowText() may leave the string untouched. A missing item thus
    // gives an empty text and a length of 0.
    rString.Empty();
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, char* lpStr, int nMaxCount)
{
    CString strText;
    GetDlgItemText(nID, strText);
    return CopyTextToBuffer(strText, lpStr, nMaxCount);
}

void CWnd::SetDlgItemText(int nID, const char* lpszString)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->SetWindowText(lpszString);
}

void CWnd::SetDlgItemInt(int nID, unsigned int nValue, bool)
{
    CString strText;
    // The value is written as signed: 4294967295 appears as "-1". GetDlgItemInt() parses that to
    // -1 and its cast returns 4294967295 again.
    strText.Format("%d", static_cast<int>(nValue));
    SetDlgItemText(nID, strText);
}

unsigned int CWnd::GetDlgItemInt(int nID, bool*, bool)
{
    CString strText;
    GetDlgItemText(nID, strText);
    // atoi() gives 0 for a text that doesn't begin with a number, so an empty or missing item
    // can't be told from one that holds 0.
    return static_cast<unsigned int>(std::atoi(strText));
}

namespace {

// A button of the dialog by its id: a check box, a radio button or a push button, tried in
// that order.
QAbstractButton* FindDialogButton(QWidget* hWnd, int nID)
{
    for (uint32_t nKind : {kControlKindCheckBox, kControlKindRadio, kControlKindButton}) {
        QWidget* hButton = nullptr;
        // Zero means found. The first kind with a match ends the search, so if two buttons share
        // an id, the check box wins over the radio button.
        if (GetControlByID(hWnd, ControlID{nID, nKind}, &hButton) == 0)
            return qobject_cast<QAbstractButton*>(hButton);
    }
    return nullptr;
}

} // namespace

void CWnd::CheckDlgButton(int nIDButton, unsigned int nCheck)
{
    // Only 0 and 1 get through; the third state and anything above it leave the button as it is.
    if (nCheck >= kButtonIndeterminate)
        return;
    if (QAbstractButton* pButton = FindDialogButton(m_hWnd, nIDButton)) {
        // Keeps the change made by the program from reaching the handlers that respond to a user's
        // click.
        const VQQtSignalBlock blocker{pButton};
        pButton->setChecked(nCheck != 0);
    }
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    if (!IsWindow(m_hWnd))
        return;
    // Both ends of the range are included, and ids without a radio button are skipped. For 101 to
    // 103 with 102 chosen, setChecked() receives false, true, false.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID) {
        QWidget* hButton = nullptr;
        if (GetControlByID(m_hWnd, ControlID{nID, kControlKindRadio}, &hButton) != 0)
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(hButton))
            pButton->setChecked(nID == nIDCheckButton);
    }
}

unsigned int CWnd::IsDlgButtonChecked(int nIDButton)
{
    QAbstractButton* pButton = FindDialogButton(m_hWnd, nIDButton);
    // A missing button returns 2, which keeps it apart from an unchecked one, 0.
    if (pButton == nullptr)
        return kButtonIndeterminate;
    return pButton->isChecked() ? 1 : 0;
}

// Timers.

uint64_t CWnd::SetTimer(uint64_t nIDEvent, uint32_t nElapse, TIMERPROC lpfnTimer)
{
    // Timer ids are kept in 32 bits, and KillTimer() narrows in the same way so that both find the
    // same entry. An id of 0x100000005 is stored and returned as 5.
    const auto nID = static_cast<uint32_t>(nIDEvent);
    // Setting an id that is already running replaces its timer. The old one goes first, so if the
    // new one fails to start, no timer is left under this id.
    KillTimer(nID);
    auto pTimer = std::make_unique<CWndTimer>(this, nID);
    // The timer enters the map only once it has started; on failure the unique_ptr destroys it
    // here.
    if (!pTimer->SetTimer(nElapse, lpfnTimer))
        return 0;
    if (m_pTimers == nullptr)
        m_pTimers = std::make_unique<std::map<uint32_t, std::unique_ptr<CWndTimer>>>();
    (*m_pTimers)[nID] = std::move(pTimer);
    return nID;
}

bool CWnd::KillTimer(uint64_t nIDEvent)
{
    if (m_pTimers == nullptr)
        return false;
    const auto it = m_pTimers->find(static_cast<uint32_t>(nIDEvent));
    if (it == m_pTimers->end())
        return false;
    // Erasing the entry destroys the CWndTimer, which the map owns.
    m_pTimers->erase(it);
    // An empty map is dropped, so a null m_pTimers means no timers. SetTimer() creates the map
    // again when needed.
    if (m_pTimers->empty())
        m_pTimers.reset();
    return true;
}

// Capture and focus.

CWnd* CWnd::SetCapture()
{
    CWnd* pPrevious = sm_mouseCapturer;
    // The capture is a single pointer shared by all windows, so taking it displaces the former
    // holder, which is returned and may be null.
    sm_mouseCapturer = this;
    return pPrevious;
}

CWnd* CWnd::GetCapture()
{
    return sm_mouseCapturer;
}

bool CWnd::ReleaseCapture()
{
    // Clears the capture whichever window holds it, not just when it is this one.
    sm_mouseCapturer = nullptr;
    return true;
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::vq::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::vq::GetFocus());
}

int CWnd::MessageBoxA(const char* lpszText, const char* lpszCaption, uint32_t nType)
{
    // A null caption is replaced by the application's name; the text is passed on as given.
    return ::vq::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : kApplicationName, nType);
}

} // namespace vq
