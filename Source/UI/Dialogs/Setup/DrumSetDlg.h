#pragma once
// The master percussion map: the MIDI key of each staff position of the reference staff's line
// count.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CDrumSetDlg : public DrumSetDialogFields
{
public:
    explicit CDrumSetDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
