#include "UI/Dialogs/Score/GotoDlg.h"

#include <algorithm>

namespace vq {

int CGotoDlg::DoModal()
{
    const int nResult = s_pfnResponder != nullptr ? s_pfnResponder(*this) : kCancel;
    if (nResult == kOK)
        OnOK();
    return nResult;
}

void CGotoDlg::OnOK()
{
    const int nKind = std::clamp(static_cast<int>(m_enGoTo), 0, 2);
    Slot& slot = m_slots[nKind];
    // Limits from a part without measures may cross; the lower one wins then.
    slot.nValue = std::max(slot.nLower, std::min(m_nTyped, slot.nUpper));
    m_bNewWindow = m_bNewWindowCheck;
}

} // namespace vq
