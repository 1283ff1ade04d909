#pragma once
// The "Score Structure" dialog: the open scores and the new documents in one tree (see
// CScrStrucTree). OK checks the new documents first and stays open on the first fault.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "UI/ScoreStructure/ScrStrucTree.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CScrStrucDlg : public CDialog
{
public:
    explicit CScrStrucDlg(CWnd* pParent = nullptr);
    ~CScrStrucDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    // The origin of the selected item in an information box.
    void OnItemInfo();

    CScrStrucTree m_tree;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
