/*
 * Lets the user choose how a paste works, and writes each choice into the clipboard's options as
 * soon as a button changes. RunFor ties a clipboard to the dialog and runs it, and opening the
 * dialog turns the stored flags into button states. After that, a radio button's handler first
 * clears the rival buttons and then calls a shared routine, which reads the buttons back and
 * stores the flags. The clipboard pointer is the shared state: without one the buttons still work,
 * but nothing is stored.
 */
#include "UI/Dialogs/Score/DialogPaste.h"

#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Score/Model/Selection/Clipboard.h"

#include "ui_DialogPaste.h"

#include <QtWidgets/QAbstractButton>

namespace vq {

namespace {

using PasteForm = VQQtDialogUIImpl<Ui::CDialogPaste>;

} // namespace

BEGIN_MESSAGE_MAP(CDialogPaste, CDialog)
ON_CONTROL(CDialogPaste::kBnClicked, CDialogPaste::kIdInsert, OnPasteInsert)
ON_CONTROL(CDialogPaste::kBnClicked, CDialogPaste::kIdMerge, OnPasteMerge)
ON_CONTROL(CDialogPaste::kBnClicked, CDialogPaste::kIdReplace, OnPasteReplace)
ON_CONTROL(CDialogPaste::kBnClicked, CDialogPaste::kIdBefore, OnPasteBefore)
ON_CONTROL(CDialogPaste::kBnClicked, CDialogPaste::kIdAfter, OnPasteAfter)
ON_CONTROL(CDialogPaste::kBnClicked, CDialogPaste::kIdShow, OnBnClickedChkshow)
END_MESSAGE_MAP()

CDialogPaste::CDialogPaste(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

bool CDialogPaste::RunFor(CClipboard& clipboard)
{
    CDialogPaste dialog;
    // Must come before DoModal, because OnInitDialog reads the clipboard to set the buttons.
    dialog.SetClipboard(&clipboard);
    return dialog.DoModal() == kIdOk;
}

VQQtDialog* CDialogPaste::CreateQtDialog()
{
    auto* pUI = new PasteForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CDialogPaste* pForm = pUI->Ui();
    const struct
    {
        QAbstractButton* pButton;
        int nID;
        void (CDialogPaste::*handler)();
    } controls[] = {
        {pForm->radioButtonInsert, kIdInsert, &CDialogPaste::OnPasteInsert},
        {pForm->radioButtonMerge, kIdMerge, &CDialogPaste::OnPasteMerge},
        {pForm->radioButtonReplace, kIdReplace, &CDialogPaste::OnPasteReplace},
        {pForm->radioButtonPasteBefore, kIdBefore, &CDialogPaste::OnPasteBefore},
        {pForm->radioButtonPasteAfter, kIdAfter, &CDialogPaste::OnPasteAfter},
        {pForm->checkBoxShowBefore, kIdShow, &CDialogPaste::OnBnClickedChkshow},
    };
    for (const auto& control : controls) {
        SetControlID(control.pButton, control.nID, 0);
        // The toggled signal fires when a button goes off as well as on, so clearing the show box
        // is stored too. The handler is copied into the lambda because the controls array is gone
        // once this function returns.
        QObject::connect(control.pButton, &QAbstractButton::toggled, this,
                         [this, handler = control.handler] { (this->*handler)(); });
    }
    return pDialog;
}

bool CDialogPaste::IsChecked(int nID)
{
    return IsDlgButtonChecked(nID) != 0;
}

// The side means something only for an insertion, so callers pass true just for Insert.
void CDialogPaste::EnableBeforeAfter(bool bEnable)
{
    for (int nID : {kIdBefore, kIdAfter}) {
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->EnableWindow(bEnable);
    }
}

bool CDialogPaste::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pClipboard) {
        const ClipboardData& data = m_pClipboard->GetData();
        // Insert wins over replace, and neither flag means merge, so one of the three is chosen:
        // insert = true with replace = true asks for Insert alone.
        CheckDlgButton(kIdInsert, data.insert ? 1 : 0);
        CheckDlgButton(kIdReplace, !data.insert && data.replace ? 1 : 0);
        CheckDlgButton(kIdMerge, !data.insert && !data.replace ? 1 : 0);
        EnableBeforeAfter(data.insert);
        CheckDlgButton(kIdBefore, data.before ? 1 : 0);
        CheckDlgButton(kIdAfter, data.before ? 0 : 1);
    }
    CheckDlgButton(kIdShow, 1);
    SetSizeConstraint(kSizeFixed, kSizeFixed);
    AdjustSize();
    return true;
}

void CDialogPaste::OnBnClickedPasteBeforeAfter()
{
    if (!m_pClipboard)
        return;
    // With neither button on, the stored side stays as it was.
    if (IsChecked(kIdBefore))
        m_pClipboard->GetData().before = true;
    else if (IsChecked(kIdAfter))
        m_pClipboard->GetData().before = false;
}

void CDialogPaste::OnBnClickedPasteInsertMerge()
{
    if (!m_pClipboard)
        return;
    ClipboardData& data = m_pClipboard->GetData();
    // Insert is tested first and Replace last, so a rival that is still on could win; the callers
    // clear the rivals beforehand. As insert/replace, Insert is stored as true/false, Merge as
    // false/false and Replace as false/true.
    if (IsChecked(kIdInsert)) {
        EnableBeforeAfter(true);
        data.insert = true;
        data.replace = false;
    } else if (IsChecked(kIdMerge)) {
        EnableBeforeAfter(false);
        data.insert = false;
        data.replace = false;
    } else if (IsChecked(kIdReplace)) {
        EnableBeforeAfter(false);
        data.insert = false;
        data.replace = true;
    }
}

void CDialogPaste::OnBnClickedChkshow()
{
    if (m_pClipboard)
        m_pClipboard->SetShowDialog(IsChecked(kIdShow));
}

void CDialogPaste::OnPasteBefore()
{
    Uncheck(kIdAfter);
    OnBnClickedPasteBeforeAfter();
}

void CDialogPaste::OnPasteAfter()
{
    // Before is tested first in the shared routine, so leaving it on would store before = true
    // here.
    Uncheck(kIdBefore);
    OnBnClickedPasteBeforeAfter();
}

void CDialogPaste::OnPasteInsert()
{
    Uncheck(kIdReplace);
    Uncheck(kIdMerge);
    OnBnClickedPasteInsertMerge();
}

void CDialogPaste::OnPasteMerge()
{
    Uncheck(kIdReplace);
    Uncheck(kIdInsert);
    OnBnClickedPasteInsertMerge();
}

void CDialogPaste::OnPasteReplace()
{
    Uncheck(kIdInsert);
    Uncheck(kIdMerge);
    OnBnClickedPasteInsertMerge();
}

} // namespace vq
