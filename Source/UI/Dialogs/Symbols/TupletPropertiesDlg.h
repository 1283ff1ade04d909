#pragma once
// The tuplet dialog: the two numbers (1..100), the one-number and hide checks, and the scopes
// of the visibility and of the numbers.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CTupletPropertiesDlg : public TupletDialogFields
{
public:
    explicit CTupletPropertiesDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
