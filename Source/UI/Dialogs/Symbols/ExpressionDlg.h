#pragma once
// The expression dialog: one text, the words of an expression mark. Plain modal dialog; after
// OK its opener reads the text.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

namespace vq {

class CDataExchange;
class VQQtDialog;

class CExpressionDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 342;
    static constexpr int kIdText = 1001;

    explicit CExpressionDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strText;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
