#pragma once
// The arpeggio dialog: the playback mode, apply to all and save as default.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CArpeggioPropDlg : public ArpeggioDialogFields
{
public:
    explicit CArpeggioPropDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
