/*
 * Draws a horizontal slider from theme bitmaps and turns thumb drags into values. Create must run
 * before use: it ties the window part to this widget and fetches the action and pictures by id. A
 * drag goes from OnMouseMove through PixelToValue to ChangeValue, which clamps the value, emits
 * ValueChanged and triggers the action. Painting goes the other way, from the value through
 * ValueToPixel to the thumb's place. The held, hover and enabled states choose the thumb picture.
 */
#include "UI/Tools/VQToolBoxSlider.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "UI/Themes/Theme.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vq {

namespace {

constexpr uint32_t kLeftButtonFlag = 0x0001;
constexpr int32_t kArrowCursor = 32512;

// Values beyond the int range become its nearest end instead of wrapping round in the cast.
int32_t ClampToInt(int64_t nValue)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(nValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

CVQToolBoxSlider::CVQToolBoxSlider(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_MouseTracking);
}

CVQToolBoxSlider::~CVQToolBoxSlider()
{
    // The widget is this object itself: the window part lets go of it without destroying it.
    Detach();
}

// The id is stored first because LoadBitmaps asks the theme for pictures by it. The action may be
// null; TriggerAction then does nothing.
int CVQToolBoxSlider::Create(int nID, const CSize& thumbSize, const CSize& size)
{
    m_nID = nID;
    m_hWnd = this;
    m_hWindowWidget = this;
    m_hControlWidget = this;
    RememberPtrToProperty();
    m_pAction = VQQtActionManager::Get()->GetAction(static_cast<uint32_t>(nID));
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove, QEvent::Leave});
    LoadBitmaps();
    m_thumbSize = thumbSize;
    setFixedSize(size);
    return 1;
}

void CVQToolBoxSlider::LoadBitmaps()
{
    const CTheme* pTheme = CTheme::Get();
    auto load = [this, pTheme](CBitmap& bitmap, CTheme::SliderIcon icon) {
        // Without a theme every picture is asked for with resource 0.
        const uint32_t nResource = pTheme != nullptr ? pTheme->GetSliderIconsId(m_nID, icon) : 0;
        bitmap.LoadBitmapA(nResource, CBitmap::Bitmap);
    };
    load(m_trackBitmaps[kTrackEnabled], CTheme::SliderIcon::Background);
    load(m_trackBitmaps[kTrackDisabled], CTheme::SliderIcon::BackgroundDisabled);
    load(m_thumbBitmaps[kThumbNormal], CTheme::SliderIcon::Handle);
    load(m_thumbBitmaps[kThumbHover], CTheme::SliderIcon::HandleHover);
    load(m_thumbBitmaps[kThumbDisabled], CTheme::SliderIcon::HandleDisabled);
    load(m_thumbBitmaps[kThumbPressed], CTheme::SliderIcon::HandlePressed);
}

void CVQToolBoxSlider::FreeBitmaps()
{
    for (CBitmap& bitmap : m_thumbBitmaps)
        bitmap.DeleteObject();
    for (CBitmap& bitmap : m_trackBitmaps)
        bitmap.DeleteObject();
}

// Takes x as the thumb's centre, which travels the width less one thumb. With width 110, thumb 10
// and range 0 to 100, x = 55 gives 50. Near the edges the result can leave the range, as x = 0
// gives -5; ApplyValue clamps it. The 64-bit sums keep the range of two distant ints from
// overflowing.
int CVQToolBoxSlider::PixelToValue(int x) const
{
    const int64_t nTravel = int64_t{width()} - m_thumbSize.cx;
    const int64_t nRange = int64_t{m_nMax} - m_nMin;
    // Both are divisors: an empty range or a thumb as wide as the control leaves nowhere to go.
    if (nTravel <= 0 || nRange == 0)
        return m_nMin;
    return ClampToInt(m_nMin + nRange * (int64_t{x} - m_thumbSize.cx / 2) / nTravel);
}

// The inverse of PixelToValue, giving the thumb's centre: in the same example 50 gives 55.
// Division drops fractions, so a round trip can lose a step: at width 60, 33 maps to pixel 21,
// which maps back to 32.
int CVQToolBoxSlider::ValueToPixel(int nValue) const
{
    const int64_t nTravel = int64_t{width()} - m_thumbSize.cx;
    const int64_t nRange = int64_t{m_nMax} - m_nMin;
    if (nTravel <= 0 || nRange == 0)
        return m_thumbSize.cx / 2;
    return ClampToInt(nTravel * (int64_t{nValue} - m_nMin) / nRange + m_thumbSize.cx / 2);
}

int CVQToolBoxSlider::ThumbLeft() const
{
    return ValueToPixel(m_nValue) - m_thumbSize.cx / 2;
}

// The flag stops recursion: a handler of the signal or the action that sets the value again during
// the change has no effect.
void CVQToolBoxSlider::ChangeValue(int nValue, bool bSilent)
{
    if (m_bChanging)
        return;
    m_bChanging = true;
    ApplyValue(nValue, bSilent);
    m_bChanging = false;
}

void CVQToolBoxSlider::ApplyValue(int nValue, bool bSilent)
{
    // Dragging past an end keeps giving the same clamped value, so the test below ends the call
    // without a signal or a trigger.
    const int nClamped = nValue < m_nMin ? m_nMin : (nValue > m_nMax ? m_nMax : nValue);
    const int nOld = m_nValue;
    m_nValue = nClamped;
    if (m_nValue == nOld)
        return;
    // The new value is already stored, so handlers that read the slider see it. bSilent holds back
    // the signal only; the action is triggered either way.
    if (!bSilent)
        emit ValueChanged(nOld, m_nValue);
    TriggerAction();
    Invalidate();
}

void CVQToolBoxSlider::TriggerAction()
{
    if (m_pAction != nullptr)
        m_pAction->activate(QAction::Trigger);
}

CVQToolBoxSlider::ThumbImage CVQToolBoxSlider::CurrentThumbImage() const
{
    // Disabled wins over held, and held over hover, so the thumb stays pressed while a drag strays
    // off the widget.
    if (!isEnabled())
        return kThumbDisabled;
    if (m_bChecked)
        return kThumbPressed;
    return m_bHover ? kThumbHover : kThumbNormal;
}

void CVQToolBoxSlider::OnLButtonDown(uint32_t, CPoint)
{
    // Taking hold of the thumb does not move it: only a drag changes the value.
    Invalidate();
    // Set before repaint, which draws at once and picks the thumb picture by this flag.
    m_bChecked = true;
    repaint();
    SetCapture();
}

void CVQToolBoxSlider::OnLButtonUp(uint32_t, CPoint)
{
    Invalidate();
    ReleaseCapture();
    m_bChecked = false;
    // Triggers the action once more at the end of a drag, and also after a click that changed
    // nothing. The thumb already counts as released by then.
    TriggerAction();
}

void CVQToolBoxSlider::OnMouseMove(uint32_t nFlags, CPoint point)
{
    // Both tests are needed: a press that began outside the slider sets the button flag but not
    // m_bChecked, and so must not move the thumb.
    if ((nFlags & kLeftButtonFlag) != 0 && m_bChecked) {
        if (!m_bChanging)
            ChangeValue(PixelToValue(point.x), false);
        Invalidate();
        m_bHover = true;
        repaint();
        return;
    }
    Invalidate();
    const bool bWasOver = m_bHover;
    m_bHover = true;
    // Repaints at once only when the mouse enters; later moves leave the picture as it is.
    if (!bWasOver)
        repaint();
}

void CVQToolBoxSlider::OnMouseLeave()
{
    m_bHover = false;
    repaint();
    Invalidate();
}

bool CVQToolBoxSlider::OnSetCursor(CWnd*, uint32_t, uint32_t)
{
    if (CCursor* pArrow = CCursor::LoadCursorA(kArrowCursor))
        pArrow->SetCursor(this);
    return true;
}

void CVQToolBoxSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& track = m_trackBitmaps[isEnabled() ? kTrackEnabled : kTrackDisabled];
    if (!track.isNull())
        painter.drawPixmap(QRect(0, 0, width(), height()), track);
    const QPixmap& thumb = m_thumbBitmaps[CurrentThumbImage()];
    if (!thumb.isNull()) {
        // The thumb is centred vertically: one 10 high in a 20-high slider starts at y = 5.
        const QRect thumbRect(ThumbLeft(), (height() - m_thumbSize.cy) / 2, m_thumbSize.cx, m_thumbSize.cy);
        painter.drawPixmap(thumbRect, thumb);
    }
}

} // namespace vq
