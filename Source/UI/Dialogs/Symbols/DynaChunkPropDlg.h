#pragma once
// The range dialog of slurs, crescendi, hairpins, dynamic marks, accelerandi and tempo words:
// one or two values, the no-value check, the name, the apply-to-all and save-as-default checks,
// and the buttons that load the user's defaults or reset them to the factory's.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CDynaChunkPropDlg : public RangeDialogFields
{
public:
    // "None", the no-value check's own text.
    static constexpr uint32_t kIdsNone = 63507;

    explicit CDynaChunkPropDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
