#pragma once
// Picks one template of a library by name from a list. A derived dialog fills the list in its
// OnInitDialog; after OK the chosen name is read from the dialog.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CLoadTemplateDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 368;
    static constexpr int kIdTemplateCombo = 2177;

    explicit CLoadTemplateDlg(CWnd* pParent = nullptr);
    ~CLoadTemplateDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;

    CComboBox m_templateCombo;
    CString m_strName;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
