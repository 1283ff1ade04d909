#pragma once
// The time signature dialog: numerator, denominator and the courtesy check.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CTimeSignaturePropertiesDlg : public TimeSignatureDialogFields
{
public:
    explicit CTimeSignaturePropertiesDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
