#pragma once
// The staff properties dialog: part name, scope, line spacing, visibility, staff type with the
// custom tablature, percussion map, measures per line. Its spacing button ends it with 2014.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CStaffPropDlg : public StaffDialogFields
{
public:
    explicit CStaffPropDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
