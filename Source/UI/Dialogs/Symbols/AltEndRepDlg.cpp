/*
 * Builds the ending dialog's Qt form and carries the bit mask between m_nEndingNumbers and the
 * eight check boxes. The constructor only stores the creation callback; the form is made when that
 * runs, and DoDataExchange() then finds the boxes by the ids given there.
 */
#include "UI/Dialogs/Symbols/AltEndRepDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_AltEndRepDlg.h"

#include <QtWidgets/QCheckBox>

namespace vq {

namespace {

using AltEndRepForm = VQQtDialogUIImpl<Ui::CAltEndRepDlg>;

} // namespace

CAltEndRepDlg::CAltEndRepDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CAltEndRepDlg::CreateQtDialog()
{
    auto* pUI = new AltEndRepForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CAltEndRepDlg* pForm = pUI->Ui();
    QCheckBox* boxes[kEndings] = {pForm->checkBox1, pForm->checkBox2, pForm->checkBox3, pForm->checkBox4,
                                  pForm->checkBox5, pForm->checkBox6, pForm->checkBox7, pForm->checkBox8};
    for (int i = 0; i < kEndings; ++i)
        SetControlID(boxes[i], kIdFirstEnding + i, 0);
    return pDialog;
}

void CAltEndRepDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The loop serves both directions: on the way out the bit is written back unchanged, on the
    // way in DDX_Check replaces nChecked. With a mask of 0x105, unticking ending 3 gives 0x101.
    for (int i = 0; i < kEndings; ++i) {
        const uint32_t nBit = 1u << i;
        int nChecked = (m_nEndingNumbers & nBit) != 0 ? 1 : 0;
        DDX_Check(pDX, kIdFirstEnding + i, nChecked);
        m_nEndingNumbers = nChecked != 0 ? (m_nEndingNumbers | nBit) : (m_nEndingNumbers & ~nBit);
    }
}

} // namespace vq
