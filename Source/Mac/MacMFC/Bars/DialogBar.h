#pragma once
// A control bar built from a dialog template; no window can be made for one here.

#include "Mac/MacMFC/Bars/ControlBar.h"

namespace vq {

class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)

public:
    CDialogBar();
    ~CDialogBar() override;

    virtual bool Create(CWnd* pParentWnd, const char* lpszTemplateName, uint32_t nStyle, uint32_t nID);
    virtual bool Create(CWnd* pParentWnd, uint32_t nIDTemplate, uint32_t nStyle, uint32_t nID);

    CSize CalcFixedLayout(bool bStretch, bool bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;

    CSize m_sizeDefault{0, 0};
};

} // namespace vq
