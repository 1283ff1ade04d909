#pragma once
// The add empty pages dialog: how many lines, and how many measures on each.

#include "Score/Pagging/PageDialogData.h"

namespace vq {

class CAddEmptyPagesDlg
{
public:
    explicit CAddEmptyPagesDlg(AddEmptyPagesDialogData& data) : m_data(data) {}
    int DoModal();

    AddEmptyPagesDialogData& m_data;
};

} // namespace vq
