#include "Mac/MacMFC/Bars/DialogBar.h"

#include "Mac/MacMFC/Frame/FrameWnd.h"

#include <cstdint>

namespace vq {

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar()
{
    DestroyWindow();
}

bool CDialogBar::Create(CWnd*, const char*, uint32_t, uint32_t)
{
    return false;
}

bool CDialogBar::Create(CWnd* pParentWnd, uint32_t nIDTemplate, uint32_t nStyle, uint32_t nID)
{
    // The id stands for the template's name, as a resource name made from an integer does.
    return Create(pParentWnd, reinterpret_cast<const char*>(static_cast<uintptr_t>(nIDTemplate)), nStyle, nID);
}

CSize CDialogBar::CalcFixedLayout(bool bStretch, bool bHorz)
{
    if (!bStretch)
        return m_sizeDefault;
    return bHorz ? CSize(kStretchExtent, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, kStretchExtent);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

} // namespace vq
