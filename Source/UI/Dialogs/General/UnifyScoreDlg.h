#pragma once
// The unify score dialog: the seven unify options and the check that keeps it from running
// after a recognition.

#include "Score/Pagging/PageDialogData.h"

namespace vq {

class CUnifyScoreDlg
{
public:
    explicit CUnifyScoreDlg(UnifyScoreDialogData& data) : m_data(data) {}
    int DoModal();

    UnifyScoreDialogData& m_data;
};

} // namespace vq
