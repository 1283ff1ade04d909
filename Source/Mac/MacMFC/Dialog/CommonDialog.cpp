/*
 * Passes help, paint, cancel and OK on to Default; OK does so only after UpdateData(true) has
 * succeeded, so a failed save stops the event there.
 */
#include "Mac/MacMFC/Dialog/CommonDialog.h"

namespace vq {

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
ON_WM_HELPINFO()
ON_WM_PAINT()
END_MESSAGE_MAP()

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(pParentWnd) {}

CCommonDialog::~CCommonDialog() = default;

bool CCommonDialog::OnHelpInfo(tagHELPINFO*)
{
    Default();
    return false;
}

void CCommonDialog::OnOK()
{
    if (UpdateData(true))
        Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

void CCommonDialog::OnPaint()
{
    Default();
}

} // namespace vq
