#pragma once
// The note and rest dialog: duration, dots, notehead, half-beam direction, the four playback
// parameters with their apply and save columns, and the ornament accidentals.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CStemPropDlg : public StemDialogFields
{
public:
    explicit CStemPropDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
