#pragma once
// The base of the framework's common dialogs: OK saves the controls and lets the event go on to
// Qt; nothing here ends the dialog.

#include "Mac/MacMFC/Dialog/Dialog.h"

namespace vq {

struct tagHELPINFO;

class CCommonDialog : public CDialog
{
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override = 0;

    virtual bool OnHelpInfo(tagHELPINFO* pHelpInfo);

    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
