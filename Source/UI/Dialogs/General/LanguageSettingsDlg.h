#pragma once
// The question for the interface language: the display names of the available languages, the
// stored one preselected. OK and the window's close button store the shown name; Cancel
// stores nothing.

#include "Mac/MacMFC/Dialog/Dialog.h"

namespace vq {

class CLanguageManager;
class VQQtDialog;

class CLanguageSettingsDlg : public CDialog
{
public:
    // The dialog takes the id of the command that opens it.
    static constexpr uint32_t kDialogID = 64779;

    CLanguageSettingsDlg(CLanguageManager& manager, CWnd* pParent);

    void OnOK() override;
    void OnClose() override;

private:
    VQQtDialog* CreateQtDialog();
    void StoreShownLanguage();

    CLanguageManager& m_manager;
};

} // namespace vq
