#pragma once
// The metronome-mark dialog: the beat unit, its dots and the beats per minute (30..200).

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CTempoDlg : public TempoDialogFields
{
public:
    explicit CTempoDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
