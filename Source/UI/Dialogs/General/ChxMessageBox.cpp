/*
 * Both functions run a checked message box on the stack, hand it the caller's check state and copy
 * the final state back. One loads its texts here and uses a standard button set; the other passes
 * the string ids on.
 */
#include "UI/Dialogs/General/ChxMessageBox.h"

#include "Mac/MacMFC/String.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"

namespace vq {

int ChxMessageBox(unsigned int nIDCaption, unsigned int nIDText, unsigned int nIDCheck, uint32_t nStyle, bool& bChecked,
                  CWnd* pParent)
{
    // The box receives only raw pointers into these strings, so they are kept in locals that
    // outlive the call.
    const CString strCaption = CString::LoadString_(nIDCaption);
    const CString strText = CString::LoadString_(nIDText);
    const CString strCheck = CString::LoadString_(nIDCheck);
    CCheckedMessageBox box(pParent);
    const int nAnswer =
        box.DoMessageBox(strCaption.GetString(), strText.GetString(), strCheck.GetString(), nStyle, bChecked);
    // Written back whatever the answer was, so a box left by Cancel also updates the caller's
    // flag.
    bChecked = box.IsChecked();
    return nAnswer;
}

int ChxMessageBoxExt(unsigned int nIDCaption, unsigned int nIDText, unsigned int nIDCheck, unsigned int nIDFirst,
                     unsigned int nIDSecond, unsigned int nIDThird, int* pChecked)
{
    CCheckedMessageBox box(nullptr);
    const bool bChecked = pChecked != nullptr && *pChecked != 0;
    const int nAnswer = box.DoMessageBoxExt(nIDCaption, nIDText, nIDCheck, nIDFirst, nIDSecond, nIDThird, 0, bChecked);
    if (pChecked != nullptr)
        *pChecked = box.IsChecked() ? 1 : 0;
    return nAnswer;
}

} // namespace vq
