#pragma once
// The barline dialog ("Measure Properties"): playback, page layout, invisible, split and the
// repeat count, each enabled as the caller says.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CBarlinePropertiesDlg : public BarlineDialogFields
{
public:
    explicit CBarlinePropertiesDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
