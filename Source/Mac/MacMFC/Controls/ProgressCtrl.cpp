/*
 * Passes the Windows progress-bar calls on to the QProgressBar found through ProgressBar(), which
 * is looked up anew on each call. Without such a widget the setters do nothing and GetPos answers
 * 0.
 */
#include "Mac/MacMFC/Controls/ProgressCtrl.h"

#include <QtWidgets/QProgressBar>

namespace vq {

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

CProgressCtrl::CProgressCtrl()
{
    m_nControlKind = kControlKindProgress;
}

CProgressCtrl::~CProgressCtrl()
{
    DestroyWindow();
}

bool CProgressCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("msctls_progress", nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CProgressCtrl::CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    const bool bCreated = Create(dwStyle, rect, pParentWnd, nID);
    if (bCreated)
        ModifyStyleEx(0, dwExStyle);
    return bCreated;
}

QProgressBar* CProgressCtrl::ProgressBar() const
{
    // The cast gives null both for no widget and for a widget of another kind, so callers need a
    // single null check.
    return qobject_cast<QProgressBar*>(m_hControlWidget);
}

int CProgressCtrl::SetPos(int nPos)
{
    if (QProgressBar* pBar = ProgressBar())
        pBar->setValue(nPos);
    return 1;
}

int CProgressCtrl::GetPos() const
{
    const QProgressBar* pBar = ProgressBar();
    return pBar != nullptr ? pBar->value() : 0;
}

void CProgressCtrl::SetRange(int16_t nLower, int16_t nUpper)
{
    SetRange32(nLower, nUpper);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (QProgressBar* pBar = ProgressBar()) {
        // Qt keeps minimum <= maximum between the two calls: going from 0..100 to 200..300 passes
        // through 200..200. A value outside the new range resets the bar.
        pBar->setMinimum(nLower);
        pBar->setMaximum(nUpper);
    }
}

int CProgressCtrl::OffsetPos(int)
{
    return 0;
}

int CProgressCtrl::SetStep(int)
{
    return 0;
}

int CProgressCtrl::StepIt()
{
    return 0;
}

uint32_t CProgressCtrl::SetBkColor(uint32_t)
{
    return 0;
}

void CProgressCtrl::MakeInterminate() {}

void CProgressCtrl::MakeNotInterminate() {}

} // namespace vq
