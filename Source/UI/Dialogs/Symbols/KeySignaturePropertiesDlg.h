#pragma once
// The key signature dialog: the key (seven flats to seven sharps) and the courtesy check.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CKeySignaturePropertiesDlg : public KeySignatureDialogFields
{
public:
    explicit CKeySignaturePropertiesDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
