#pragma once
// Names a template to save: an editable list of the library's names (saving under one of them
// replaces it). OK ends the dialog only with a name that is not blank, trimmed at both ends.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CSaveTemplateDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 369;
    static constexpr int kIdNewName = 2176;

    explicit CSaveTemplateDlg(CWnd* pParent = nullptr);
    ~CSaveTemplateDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CComboBox m_nameCombo;
    CString m_strNewName;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
