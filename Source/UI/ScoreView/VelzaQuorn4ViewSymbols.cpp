// What the score view gives the controller's measure-symbol insertion: its dialogs, and the
// tablature editing that a step of the undo history must not outlive.

#include "Mac/MacMFC/Document/Document.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/Symbols/AltEndRepDlg.h"
#include "UI/Dialogs/Symbols/TempoDlg.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtWidgets/QWidget>

namespace vq {

bool CVelzaQuorn4View::RunAltEndingDialog(uint32_t& nEndings)
{
    CAltEndRepDlg dialog(nullptr);
    dialog.m_nEndingNumbers = nEndings;
    if (dialog.DoModal() != CDialog::kIdOk)
        return false;
    nEndings = dialog.m_nEndingNumbers;
    return true;
}

bool CVelzaQuorn4View::RunTempoDialog(TempoChoice& choice)
{
    // A new mark starts from the dialog's own values, a quarter at 120.
    CTempoDlg dialog(nullptr);
    if (dialog.DoModal() == kDialogCancel)
        return false;
    choice.nValue = dialog.nBeatUnit;
    choice.nDots = dialog.nDots;
    choice.nBeatsPerMinute = dialog.nBPM;
    return true;
}

void CVelzaQuorn4View::StopTablatureEditingInAllViews()
{
    CDocument* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr) {
        auto* pView = dynamic_cast<CVelzaQuorn4View*>(pDoc->GetNextView(pos));
        CScoreContext* pContext = pView != nullptr ? pView->GetContext() : nullptr;
        if (pContext != nullptr && pContext->GetEditedTabNote() != nullptr)
            pContext->StopEditingTabulatureNote();
    }
}

} // namespace vq
