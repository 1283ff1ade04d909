/*
 * Tells the user where the manual belongs, either in the dialog's label or in a separate warning
 * box, and opens the download address on OK. Both texts pass through WithFolder, which fills in
 * the folder.
 */
#include "UI/Dialogs/General/DownloadManualDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "UI/VelzaQuorn4App.h"

#include "ui_DownloadManualDlg.h"

#include <string>

namespace vq {

namespace {

using DownloadManualForm = VQQtDialogUIImpl<Ui::CDownloadManualDlg>;

// Replaces each "#" with the folder. The search resumes behind the inserted text, so a "#" within
// the folder's name is not expanded again: "In #." with folder "a#b" becomes "In a#b." and the
// search goes on at 6. An empty folder just removes the marks.
std::string WithFolder(std::string text)
{
    const std::string folder = CDownloadManualDlg::GetManualFolder().ToStdString();
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + folder.size()))
        text.replace(at, 1, folder);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDownloadManualDlg, CDialog)
END_MESSAGE_MAP()

CDownloadManualDlg::CDownloadManualDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CDownloadManualDlg::~CDownloadManualDlg() = default;

VQQtDialog* CDownloadManualDlg::CreateQtDialog()
{
    auto* pUI = new DownloadManualForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    SetControlID(pUI->Ui()->labelText, kIdText, 0);
    return pDialog;
}

CString CDownloadManualDlg::GetManualFolder()
{
    return CString();
}

bool CDownloadManualDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strText;
    // The label's own text is the pattern; once it is written back, its marks are gone.
    GetDlgItemText(kIdText, strText);
    SetDlgItemText(kIdText, WithFolder(strText.ToStdString()).c_str());
    return true;
}

void CDownloadManualDlg::OnOK()
{
    // Without an application object no address is opened, but the dialog still closes.
    if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance())
        pApp->ShowWWWAddress(kIdsDownloadAddress);
    CDialog::OnOK();
}

void CDownloadManualDlg::ShowWarning()
{
    const std::string text = WithFolder(CString::LoadString_(kIdsManualMissing).ToStdString());
    AfxMessageBox(text.c_str(), kMbIconInformation);
}

} // namespace vq
