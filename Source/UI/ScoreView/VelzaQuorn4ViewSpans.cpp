// What the controller's span inserts ask of the score view: the auto-tuplet question with its
// "stop asking" box. (The grand-staff notice is the property dialogs' own.)

#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtWidgets/QWidget>

namespace vq {

namespace {

// Yes and No with the question icon.
constexpr uint32_t kSpanStyleQuestion = 36;

} // namespace

int CVelzaQuorn4View::AskCheckedQuestion(const CString& strCaption, const CString& strText, const CString& strCheck,
                                         bool& bChecked)
{
    CCheckedMessageBox box(this);
    const int nAnswer =
        box.DoMessageBox(strCaption.GetString(), strText.GetString(), strCheck.GetString(), kSpanStyleQuestion, false);
    bChecked = box.IsChecked();
    return nAnswer;
}

} // namespace vq
