/*
 * Owns the saved bar records and maps positions saved on one screen size onto the current one.
 * SetScreenSize has to run before the scaling methods, since it records the saved size and decides
 * whether m_bScaling is on; until then they only clip.
 */
#include "Mac/MacMFC/Bars/DockState.h"

#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int kSmCxScreen = 0;
constexpr int kSmCyScreen = 1;
constexpr int kSmCxIcon = 11;
constexpr int kSmCyIcon = 12;
constexpr int kSmCyMenuSize = 51;

void DeleteInfos(CPtrArray& arrBarInfo)
{
    // The array holds untyped pointers, so the cast is what makes the record's destructor run.
    // Emptying the array afterwards keeps a second Clear or the destructor from deleting the
    // records twice.
    for (int i = 0; i < arrBarInfo.GetSize(); ++i)
        delete static_cast<CControlBarInfo*>(arrBarInfo[i]);
    arrBarInfo.RemoveAll();
}

} // namespace

CControlBarInfo::CControlBarInfo() = default;

void CControlBarInfo::Serialize(CArchive&, CDockState*) {}

int CControlBarInfo::LoadState(const char*, int, CDockState*)
{
    return 0;
}

int CControlBarInfo::SaveState(const char*, int)
{
    return 0;
}

IMPLEMENT_SERIAL(CDockState, CObject, 0)

CDockState::CDockState()
{
    m_rectDevice = CRect(0, 0, GetSystemMetrics(kSmCxScreen), GetSystemMetrics(kSmCyScreen));
    m_rectClip = m_rectDevice;
    // The margin keeps a corner placed at the limit on the screen: a width of 1000 and an icon
    // width of 32 give a right limit of 968.
    m_rectClip.right -= GetSystemMetrics(kSmCxIcon);
    m_rectClip.bottom -= GetSystemMetrics(kSmCyIcon) + GetSystemMetrics(kSmCyMenuSize);
}

CDockState::~CDockState()
{
    DeleteInfos(m_arrBarInfo);
}

void CDockState::Clear()
{
    DeleteInfos(m_arrBarInfo);
}

void CDockState::Serialize(CArchive&) {}
void CDockState::LoadState(const char*) {}
void CDockState::SaveState(const char*) {}

CSize CDockState::GetScreenSize() const
{
    return m_rectDevice.Size();
}

void CDockState::SetScreenSize(const CSize& size)
{
    m_sizeLogical = size;
    const CSize sizeDevice = m_rectDevice.Size();
    m_bScaling = (size.cx != sizeDevice.cx || size.cy != sizeDevice.cy) ? 1 : 0;
}

void CDockState::ScalePoint(CPoint& pt) const
{
    if (m_bScaling) {
        const CSize sizeDevice = m_rectDevice.Size();
        pt.x = MulDiv(pt.x, sizeDevice.cx, m_sizeLogical.cx);
        pt.y = MulDiv(pt.y, sizeDevice.cy, m_sizeLogical.cy);
    }
    // Only the right and bottom limits apply here; ScaleRectPos also enforces left and top.
    pt.x = std::min(pt.x, m_rectClip.right);
    pt.y = std::min(pt.y, m_rectClip.bottom);
}

void CDockState::ScaleRectPos(CRect& rect) const
{
    // Only the corner is scaled and the rectangle is moved by the difference, so its size stays:
    // from a width of 1000 to 2000, left 300 and right 400 become 600 and 700.
    if (m_bScaling) {
        CPoint pt = rect.TopLeft();
        const CSize sizeDevice = m_rectDevice.Size();
        pt.x = MulDiv(pt.x, sizeDevice.cx, m_sizeLogical.cx);
        pt.y = MulDiv(pt.y, sizeDevice.cy, m_sizeLogical.cy);
        rect.OffsetRect(pt.x - rect.left, pt.y - rect.top);
    }
    if (rect.left > m_rectClip.right)
        rect.OffsetRect(m_rectClip.right - rect.left, 0);
    else if (rect.left < m_rectClip.left)
        rect.OffsetRect(m_rectClip.left - rect.left, 0);
    if (rect.top > m_rectClip.bottom)
        rect.OffsetRect(0, m_rectClip.bottom - rect.top);
    else if (rect.top < m_rectClip.top)
        rect.OffsetRect(0, m_rectClip.top - rect.top);
}

} // namespace vq
