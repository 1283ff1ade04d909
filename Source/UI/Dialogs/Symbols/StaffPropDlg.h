#pragma once
// The staff properties dialog: part name, scope, line spacing, visibility, staff type with the
// custom tablature's tuning and the percussion map, fingerings, measures per line. Its spacing
// button ends it with 2014.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/PropertyDialogs.h"
#include "UI/Dialogs/Setup/CustTabDlg.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CStaffPropDlg : public CDialog, public StaffDialogFields
{
public:
    static constexpr uint32_t kDialogID = 367;
    static constexpr int kIdCustomTab = 1120;
    static constexpr int kIdDrumSet = 1121;

    explicit CStaffPropDlg(CWnd* pParent = nullptr);
    ~CStaffPropDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;

    // Each acts only while the chosen type is of its kind.
    virtual void OnCustomTab();
    virtual void OnDrumSet();

    // The tuning the custom tablature dialog edits, string 1 first.
    CCustTabDlgData m_tabData;
    bool m_bTabDataChanged = false;

private:
    VQQtDialog* CreateQtDialog();
    const StaffType& ChosenType() const;
    void UpdateTypeButtons();
};

} // namespace vq
