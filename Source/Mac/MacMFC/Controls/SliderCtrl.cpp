/*
 * Presents a QSlider through the interface of the Windows track bar. Creation builds the slider
 * and connects its actionTriggered signal to sliderActionHandler, which turns an action into a
 * scroll code and emits it again as sliderActionTriggered. The position and range methods look the
 * widget up on each call; without one, the getters give zero and the setters do nothing. The
 * methods from GetLineSize down give fixed results and never touch the slider.
 */
#include "Mac/MacMFC/Controls/SliderCtrl.h"

#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"

#include <QtWidgets/QSlider>

namespace vq {

namespace {

constexpr int kCreatedMaximum = 100;
constexpr int kCreatedValue = 50;

} // namespace

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BEGIN_MESSAGE_MAP(CSliderCtrl, CWnd)
ON_COMMAND(CSliderCtrl::kIndicatorCommand, OnIndicator)
END_MESSAGE_MAP()

CSliderCtrl::CSliderCtrl() : QObject(nullptr)
{
    m_nControlKind = kControlKindSlider;
}

// The window goes down while the object is still a CSliderCtrl, so virtual calls made on the way
// still reach this class. Disconnecting a connection that has already ended has no effect.
CSliderCtrl::~CSliderCtrl()
{
    DestroyWindow();
    QObject::disconnect(m_connection);
}

bool CSliderCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("msctls_trackbar32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// The extended style is added only once the window exists, with no bits removed; if Create fails,
// that step is left out.
bool CSliderCtrl::CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    const bool bResult = Create(dwStyle, rect, pParentWnd, nID);
    if (bResult)
        ModifyStyleEx(0, dwExStyle, 0);
    return bResult;
}

bool CSliderCtrl::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t, const char*, uint32_t)
{
    auto* pSlider = new QSlider(Qt::Vertical, hWndOwner);
    pSlider->setRange(0, kCreatedMaximum);
    pSlider->setValue(kCreatedValue);
    m_hControlWidget = pSlider;
    m_nControlKind = kControlKindSlider;
    // The connection is made on pSlider itself, because MacSlider reads m_hWnd, which this method
    // does not set.
    QObject::disconnect(m_connection);
    m_connection =
        QObject::connect(pSlider, &QAbstractSlider::actionTriggered, this, &CSliderCtrl::sliderActionHandler);
    return true;
}

// Replaces the connection instead of adding one. CreateMacView may already have connected the same
// slider, and with two connections one action would be emitted twice. Without a slider,
// m_connection stays empty.
void CSliderCtrl::SetControlAction()
{
    QObject::disconnect(m_connection);
    m_connection = QMetaObject::Connection();
    if (QSlider* pSlider = MacSlider())
        m_connection =
            QObject::connect(pSlider, &QAbstractSlider::actionTriggered, this, &CSliderCtrl::sliderActionHandler);
    CWnd::SetControlAction();
}

// Gives null both for a null m_hWnd and for a widget that is not a QSlider, so callers need just
// one check.
QSlider* CSliderCtrl::MacSlider() const
{
    return qobject_cast<QSlider*>(m_hWnd);
}

// Qt emits actionTriggered after sliderPosition has moved but before the value follows. With value
// 50 and a page step of 10, a page-step-add arrives with position 60 and value 50. The value is
// set to 60 here, so Qt's own update afterwards finds nothing to change and valueChanged stays
// silent.
void CSliderCtrl::sliderActionHandler(int action)
{
    QSlider* pSlider = MacSlider();
    if (pSlider == nullptr)
        return;
    const uint32_t nCode = ScrollCodeForSliderAction(action);
    {
        // The value follows the thumb at once, without a second round of signals.
        const VQQtSignalBlock block{pSlider};
        pSlider->setValue(pSlider->sliderPosition());
    }
    // A negative position wraps in the unsigned argument: -5 arrives as 4294967291, and a cast
    // back to int restores it.
    emit sliderActionTriggered(nCode, static_cast<uint32_t>(pSlider->sliderPosition()), this);
}

// Calls the parent's scroll handler directly, choosing it by the slider's orientation. The code is
// kSbLineUp in both cases and the slider is not moved, so nPos is its current value.
void CSliderCtrl::OnIndicator()
{
    QSlider* pSlider = MacSlider();
    CWnd* pParent = GetParent();
    if (pSlider == nullptr || pParent == nullptr)
        return;
    // The handlers take a scroll-bar pointer; a slider passes its own address, which is what
    // dialog code compares with when it casts its slider member the same way.
    auto* pAsScrollBar = reinterpret_cast<CScrollBar*>(this);
    const auto nPos = static_cast<uint32_t>(pSlider->value());
    if (pSlider->orientation() == Qt::Vertical)
        pParent->OnVScroll(kSbLineUp, nPos, pAsScrollBar);
    else
        pParent->OnHScroll(kSbLineUp, nPos, pAsScrollBar);
}

int CSliderCtrl::GetPos() const
{
    const QSlider* pSlider = MacSlider();
    return pSlider != nullptr ? pSlider->value() : 0;
}

// Qt clamps the position to the range: with 0 to 100, SetPos(150) leaves 100.
void CSliderCtrl::SetPos(int nPos)
{
    if (QSlider* pSlider = MacSlider()) {
        const VQQtSignalBlock block{pSlider};
        pSlider->setValue(nPos);
    }
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const
{
    const QSlider* pSlider = MacSlider();
    return pSlider != nullptr ? pSlider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    const QSlider* pSlider = MacSlider();
    return pSlider != nullptr ? pSlider->maximum() : 0;
}

// Each step keeps the range valid, because Qt moves the other bound when they would cross. From 0
// to 100, SetRange(200, 300) passes through 200 to 200 before it reaches 200 to 300, and a value
// of 50 ends at 200.
void CSliderCtrl::SetRange(int nMin, int nMax, bool)
{
    if (MacSlider() == nullptr)
        return;
    SetRangeMin(nMin);
    SetRangeMax(nMax);
}

void CSliderCtrl::SetRangeMin(int nMin, bool)
{
    if (QSlider* pSlider = MacSlider()) {
        const VQQtSignalBlock block{pSlider};
        pSlider->setMinimum(nMin);
    }
}

void CSliderCtrl::SetRangeMax(int nMax, bool)
{
    if (QSlider* pSlider = MacSlider()) {
        const VQQtSignalBlock block{pSlider};
        pSlider->setMaximum(nMax);
    }
}

int CSliderCtrl::SetPageSize(int nSize)
{
    if (QSlider* pSlider = MacSlider()) {
        const VQQtSignalBlock block{pSlider};
        pSlider->setPageStep(nSize);
    }
    return 1;
}

int CSliderCtrl::GetPageSize() const
{
    return 1;
}

// The track-bar messages below have no Qt counterpart.

int CSliderCtrl::GetLineSize() const
{
    return 0;
}

int CSliderCtrl::SetLineSize(int)
{
    return 0;
}

// Reports an empty selection, so the caller's variables are set even though nothing is stored.
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = 0;
    nMax = 0;
}

void CSliderCtrl::SetSelection(int, int) {}

void CSliderCtrl::ClearSel(bool) {}

void CSliderCtrl::GetChannelRect(tagRECT*) const {}

void CSliderCtrl::GetThumbRect(tagRECT*) const {}

void CSliderCtrl::ClearTics(bool) {}

unsigned int CSliderCtrl::GetNumTics() const
{
    return 0;
}

uint32_t* CSliderCtrl::GetTicArray() const
{
    return nullptr;
}

int CSliderCtrl::GetTic(int) const
{
    return 0;
}

int CSliderCtrl::GetTicPos(int) const
{
    return 0;
}

bool CSliderCtrl::SetTic(int)
{
    return false;
}

void CSliderCtrl::SetTicFreq(int) {}

int CSliderCtrl::SetTipSide(int)
{
    return 0;
}

void CSliderCtrl::SetToolTips(CToolTipCtrl*) {}

CWnd* CSliderCtrl::GetBuddy(bool) const
{
    return nullptr;
}

CWnd* CSliderCtrl::SetBuddy(CWnd*, bool)
{
    return nullptr;
}

CToolTipCtrl* CSliderCtrl::GetToolTips() const
{
    return nullptr;
}

} // namespace vq
