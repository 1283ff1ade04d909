/*
 * Translates both ways between a Qt slider or scroll bar in m_hWnd and the Windows scroll
 * interface. A user's action goes from the widget through sliderActionHandler to
 * scrollActionTriggered and, once MacNotifyParentOfActions has run, on to the parent's OnVScroll
 * or OnHScroll. Calls that set position or range go to the widget with its signals blocked. The
 * page size lives in m_nPage because Windows counts the page into the range and Qt does not, so
 * SetScrollInfo and GetScrollInfo both convert with it.
 */
#include "Mac/MacMFC/Controls/ScrollBar.h"

#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>

#include <algorithm>

namespace vq {

namespace {

constexpr int kSbCtl = 2;

} // namespace

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar::CScrollBar() : QObject(nullptr)
{
    m_nControlKind = kControlKindScrollBar;
}

CScrollBar::~CScrollBar()
{
    DestroyWindow();
    DisconnectScrollActions();
}

bool CScrollBar::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Only the length can keep its given size; the thickness is replaced. With the vertical bit, left
// 10, top 20, right 40, bottom 25 becomes right 25 and bottom 50.
CRect CScrollBar::MacAdjustRect(const CRect& rect, uint32_t dwStyle)
{
    CRect adjusted = rect;
    if ((dwStyle & kSbsVert) != 0) {
        adjusted.bottom = std::max(adjusted.top + kMinLength, adjusted.bottom);
        adjusted.right = adjusted.left + kThickness;
    } else {
        adjusted.bottom = adjusted.top + kThickness;
        adjusted.right = std::max(adjusted.left + kMinLength, adjusted.right);
    }
    return adjusted;
}

bool CScrollBar::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t dwStyle, const char*, uint32_t)
{
    // The rectangle is not applied to the widget (the window layer never does that), so its
    // adjustment (MacAdjustRect) has no reader here.
    auto* pScrollBar = new QScrollBar((dwStyle & kSbsVert) != 0 ? Qt::Vertical : Qt::Horizontal, hWndOwner);
    // The new widget is handed over directly, so connecting does not depend on the members set
    // below.
    ReconnectScrollActions(pScrollBar);
    m_hControlWidget = pScrollBar;
    m_nPage = kCreatedPage;
    m_nControlKind = kControlKindScrollBar;
    return true;
}

void CScrollBar::SetControlAction()
{
    // A widget that is not a slider casts to null, and the connections then stay as they were.
    ReconnectScrollActions(qobject_cast<QAbstractSlider*>(m_hWnd));
    CWnd::SetControlAction();
}

namespace {

// A static inside the function is built on first use, so installing builders does not depend on
// the order in which globals are initialised.
CScrollBar::BitmapSheetBuilders& SheetBuilders()
{
    static CScrollBar::BitmapSheetBuilders builders;
    return builders;
}

} // namespace

void CScrollBar::SetBitmapSheetBuilders(const BitmapSheetBuilders& builders)
{
    // Replaces the whole set, so a builder left null in the argument is removed. Widgets already
    // styled keep their sheet until their bitmaps are set again.
    SheetBuilders() = builders;
}

void CScrollBar::SetBitmaps(unsigned int nGroove, unsigned int nHandle, unsigned int nPressed, unsigned int nHover,
                            unsigned int nDisabled)
{
    if (!m_hWnd)
        return;
    const FiveBitmapSheet pBuild = SheetBuilders().slider;
    const QString sheet =
        qobject_cast<QSlider*>(m_hWnd) && pBuild ? pBuild(nGroove, nHandle, nPressed, nHover, nDisabled) : QString();
    // The same sheet again would only be parsed and its images loaded anew.
    if (m_hWnd->styleSheet() != sheet)
        m_hWnd->setStyleSheet(sheet);
}

void CScrollBar::SetHorizontalBitmaps(unsigned int n1, unsigned int n2, unsigned int n3, unsigned int n4)
{
    // Both builders are passed because the kind of widget is only examined in SetFourBitmapSheet.
    SetFourBitmapSheet(SheetBuilders().scrollBarHorizontal, SheetBuilders().sliderHorizontal, n1, n2, n3, n4);
}

void CScrollBar::SetVerticalBitmaps(unsigned int n1, unsigned int n2, unsigned int n3, unsigned int n4)
{
    SetFourBitmapSheet(SheetBuilders().scrollBarVertical, SheetBuilders().sliderVertical, n1, n2, n3, n4);
}

void CScrollBar::SetFourBitmapSheet(FourBitmapSheet pScrollBar, FourBitmapSheet pSlider, unsigned int n1,
                                    unsigned int n2, unsigned int n3, unsigned int n4)
{
    if (!m_hWnd)
        return;
    FourBitmapSheet pBuild = nullptr;
    if (qobject_cast<QScrollBar*>(m_hWnd))
        pBuild = pScrollBar;
    else if (qobject_cast<QSlider*>(m_hWnd))
        pBuild = pSlider;
    // The empty string clears any sheet set earlier, for other widgets as well as for a missing
    // builder.
    m_hWnd->setStyleSheet(pBuild ? pBuild(n1, n2, n3, n4) : QString());
}

QAbstractSlider* CScrollBar::MacSlider() const
{
    return qobject_cast<QAbstractSlider*>(m_hWnd);
}

void CScrollBar::ReconnectScrollActions(QAbstractSlider* pSlider)
{
    if (pSlider == nullptr)
        return;
    // Old connections go first; otherwise binding twice would emit every action twice.
    DisconnectScrollActions();
    m_connections.push_back(
        QObject::connect(pSlider, &QAbstractSlider::actionTriggered, this, &CScrollBar::sliderActionHandler));
    // Letting go of the handle is not a slider action, so it needs its own connection. A drag to
    // 40 reports kSbThumbTrack while moving and kSbThumbPosition with 40 at release.
    m_connections.push_back(QObject::connect(pSlider, &QAbstractSlider::sliderReleased, this, [this, pSlider]() {
        emit scrollActionTriggered(kSbThumbPosition, static_cast<uint32_t>(pSlider->sliderPosition()), this);
    }));
}

void CScrollBar::DisconnectScrollActions()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
}

void CScrollBar::sliderActionHandler(int action)
{
    const QAbstractSlider* pSlider = MacSlider();
    // Qt emits actionTriggered after moving sliderPosition but before updating value. For a single
    // step up from 10, sliderPosition is already 11 while GetScrollPos still answers 10.
    const int nPos = pSlider != nullptr ? pSlider->sliderPosition() : 0;
    // A negative position wraps in the unsigned argument, -1 becoming 4294967295; converting back
    // to a 32-bit int restores it.
    emit scrollActionTriggered(ScrollCodeForSliderAction(action), static_cast<uint32_t>(nPos), this);
}

int CScrollBar::GetScrollPos() const
{
    const QAbstractSlider* pSlider = MacSlider();
    return pSlider != nullptr ? pSlider->value() : 0;
}

int CScrollBar::SetScrollPos(int nPos, bool)
{
    if (QAbstractSlider* pSlider = MacSlider()) {
        const VQQtSignalBlock block{pSlider};
        pSlider->setValue(nPos);
    }
    // The answer is 1 with or without a slider, not the previous position.
    return 1;
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const
{
    const QAbstractSlider* pSlider = MacSlider();
    if (lpMinPos != nullptr)
        *lpMinPos = pSlider != nullptr ? pSlider->minimum() : 0;
    if (lpMaxPos != nullptr)
        *lpMaxPos = pSlider != nullptr ? pSlider->maximum() : 0;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, bool)
{
    QAbstractSlider* pSlider = MacSlider();
    if (pSlider == nullptr)
        return;
    {
        // The inner scope ends the block before the scroll area is refreshed. The area normally
        // learns of a new range from the rangeChanged signal, which is held back here, hence the
        // explicit refresh.
        const VQQtSignalBlock block{pSlider};
        pSlider->setRange(nMinPos, nMaxPos);
    }
    MacRefreshScrollArea();
}

void CScrollBar::MacRefreshScrollArea()
{
    // A scroll bar installed in a scroll area sits in the area's scroll-bar container; setting
    // the policies again makes the area decide anew whether to show its bars.
    QWidget* pContainer = m_hWnd != nullptr ? m_hWnd->parentWidget() : nullptr;
    // Two levels up from the bar: first the container, then the area. A bar placed anywhere else
    // gives null and needs no refresh.
    auto* pArea = pContainer != nullptr ? qobject_cast<QAbstractScrollArea*>(pContainer->parentWidget()) : nullptr;
    if (pArea == nullptr)
        return;
    pArea->setVerticalScrollBarPolicy(pArea->verticalScrollBarPolicy());
    pArea->setHorizontalScrollBarPolicy(pArea->horizontalScrollBarPolicy());
}

int CScrollBar::SetScrollInfo(const tagSCROLLINFO* lpScrollInfo, bool)
{
    if (lpScrollInfo == nullptr)
        return 1;
    const uint32_t nMask = lpScrollInfo->fMask;
    // Stored before the slider is looked up, so GetScrollInfo reports the page even without a
    // widget.
    if ((nMask & kSifPage) != 0)
        m_nPage = static_cast<int32_t>(lpScrollInfo->nPage);
    QAbstractSlider* pSlider = MacSlider();
    if (pSlider == nullptr)
        return 1;
    bool bRangeChanged = false;
    {
        const VQQtSignalBlock block{pSlider};
        if ((nMask & kSifPage) != 0)
            pSlider->setPageStep(m_nPage);
        if ((nMask & kSifLineStep) != 0)
            pSlider->setSingleStep(lpScrollInfo->nLineStep);
        if ((nMask & kSifRange) != 0) {
            // Windows' nMax is the last unit of content, Qt's maximum the last position of the
            // page's start. For 0..99 with page 10 the slider gets 0..90. The page must therefore
            // be stored first; without kSifPage the earlier one counts. A maximum below nMin is
            // raised to nMin by Qt.
            pSlider->setRange(lpScrollInfo->nMin, lpScrollInfo->nMax - m_nPage + 1);
            bRangeChanged = true;
        }
        // Comes after the range, because Qt clamps the value to the range in force.
        if ((nMask & kSifPos) != 0)
            pSlider->setValue(lpScrollInfo->nPos);
    }
    if (bRangeChanged)
        MacRefreshScrollArea();
    return 1;
}

int CScrollBar::GetScrollInfo(tagSCROLLINFO* lpScrollInfo, uint32_t nMask)
{
    if (lpScrollInfo == nullptr)
        return 1;
    // The caller's fMask is overwritten; nMask alone selects the fields, and those not selected
    // keep their contents. The default mask leaves out kSifLineStep.
    lpScrollInfo->fMask = nMask;
    const QAbstractSlider* pSlider = MacSlider();
    const int nValue = pSlider != nullptr ? pSlider->value() : 0;
    if ((nMask & kSifPage) != 0)
        lpScrollInfo->nPage = static_cast<uint32_t>(m_nPage);
    if ((nMask & kSifPos) != 0)
        lpScrollInfo->nPos = nValue;
    if ((nMask & kSifRange) != 0) {
        lpScrollInfo->nMin = pSlider != nullptr ? pSlider->minimum() : 0;
        // Reverses the conversion in SetScrollInfo: maximum 90 with page 10 gives 99 again.
        lpScrollInfo->nMax = (pSlider != nullptr ? pSlider->maximum() : 0) + m_nPage - 1;
    }
    if ((nMask & kSifTrackPos) != 0)
        lpScrollInfo->nTrackPos = nValue;
    if ((nMask & kSifLineStep) != 0)
        lpScrollInfo->nLineStep = pSlider != nullptr ? pSlider->singleStep() : 0;
    return 1;
}

int CScrollBar::GetScrollLimit()
{
    // The window's own limit for SB_CTL: the scroll bar has no scroll-bar controls of its own
    // and the window-API range reports 0.
    return CWnd::GetScrollLimit(kSbCtl);
}

void CScrollBar::ShowScrollBar(bool bShow)
{
    ::vq::ShowScrollBar(m_hWnd, kSbCtl, bShow ? 1 : 0);
}

int CScrollBar::EnableScrollBar(uint32_t nArrowFlags)
{
    ::vq::EnableScrollBar(m_hWnd, kSbCtl, nArrowFlags);
    return 0;
}

void CScrollBar::MacNotify(uint32_t nCode)
{
    // The parent is looked up once and then kept, so a later change of parent does not redirect
    // these notifications.
    if (m_pNotificationTarget == nullptr)
        m_pNotificationTarget = GetParent();
    if (m_pNotificationTarget == nullptr)
        return;
    const auto nPos = static_cast<uint32_t>(GetScrollPos());
    if (IsVertical())
        m_pNotificationTarget->OnVScroll(nCode, nPos, this);
    else
        m_pNotificationTarget->OnHScroll(nCode, nPos, this);
}

bool CScrollBar::IsVertical() const
{
    // A form's bar carries no window style; the way it lies is its widget's.
    if (const QAbstractSlider* pSlider = MacSlider())
        return pSlider->orientation() == Qt::Vertical;
    return (GetStyle() & kSbsVert) != 0;
}

void CScrollBar::MacNotifyParentOfActions()
{
    // Disconnecting a connection that was never made is harmless, so the first call needs no
    // special case.
    QObject::disconnect(m_parentConnection);
    m_parentConnection = QObject::connect(this, &CScrollBar::scrollActionTriggered, this,
                                          [this](uint32_t nCode, uint32_t nPos, CScrollBar* pBar) {
                                              // Parent and orientation are read when the signal
                                              // arrives, so a parent assigned after connecting is
                                              // still reached.
                                              CWnd* pParent = m_pParentWnd;
                                              if (pParent == nullptr)
                                                  return;
                                              if (IsVertical())
                                                  pParent->OnVScroll(nCode, nPos, pBar);
                                              else
                                                  pParent->OnHScroll(nCode, nPos, pBar);
                                          });
}

// Like the four handlers below, this only reports a code with the current position; moving the bar
// is left to the target.
void CScrollBar::OnUp()
{
    MacNotify(kSbLineUp);
}

void CScrollBar::OnDown()
{
    MacNotify(kSbLineDown);
}

void CScrollBar::OnPageUp()
{
    MacNotify(kSbPageUp);
}

void CScrollBar::OnPageDown()
{
    MacNotify(kSbPageDown);
}

void CScrollBar::OnIndicator()
{
    MacNotify(kSbThumbTrack);
}

} // namespace vq
