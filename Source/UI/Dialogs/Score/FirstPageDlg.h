#pragma once
// The score header dialog: title, composer, the part's name and whether the title and the
// composer show. The two fonts pass through unchanged until the font buttons are built.

#include "Score/Pagging/PageDialogData.h"

namespace vq {

class CFirstPageDlg
{
public:
    explicit CFirstPageDlg(HeaderDialogData& data) : m_data(data) {}
    int DoModal();

    HeaderDialogData& m_data;
};

} // namespace vq
