#pragma once
// The format score dialog: the format options on the data the controller filled. Its
// automatic form takes the largest scale that fits and shows nothing.

#include "Score/Pagging/PageDialogData.h"

namespace vq {

class CFormatScoreDlg
{
public:
    static constexpr int kIdFitToPage = 10;

    explicit CFormatScoreDlg(FormatScoreDialogData& data) : m_data(data) {}
    int DoModal();
    // The scale that fits every page, within the scale control's limits.
    void AutoOptimalScale();

    FormatScoreDialogData& m_data;
};

} // namespace vq
