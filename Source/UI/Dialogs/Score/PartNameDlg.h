#pragma once
// A small modal dialog that asks for the name of a score part: one labelled text field, OK and
// Cancel. A caller sets m_strName, runs DoModal and reads the name back after OK; Cancel leaves
// it as it was.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CPartNameDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 160;
    static constexpr int kIdName = 1152;
    // The name's limit, in bytes of its encoded form.
    static constexpr int kMaxNameBytes = 64;

    explicit CPartNameDlg(CWnd* pParent = nullptr);
    ~CPartNameDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strName;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
