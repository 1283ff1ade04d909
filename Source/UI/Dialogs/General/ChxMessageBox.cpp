#include "UI/Dialogs/General/ChxMessageBox.h"

#include "Mac/MacMFC/String.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"

namespace vq {

int ChxMessageBox(unsigned int nIDCaption, unsigned int nIDText, unsigned int nIDCheck, uint32_t nStyle, bool& bChecked,
                  CWnd* pParent)
{
    const CString strCaption = CString::LoadString_(nIDCaption);
    const CString strText = CString::LoadString_(nIDText);
    const CString strCheck = CString::LoadString_(nIDCheck);
    CCheckedMessageBox box(pParent);
    const int nAnswer =
        box.DoMessageBox(strCaption.GetString(), strText.GetString(), strCheck.GetString(), nStyle, bChecked);
    bChecked = box.IsChecked();
    return nAnswer;
}

} // namespace vq
