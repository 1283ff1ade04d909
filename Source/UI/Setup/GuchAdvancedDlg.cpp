/*
 * The push buttons act directly on the borrowed chord library, and an action is finished before
 * the dialog closes, so no later step takes it back. Reset, clear and import store a result code
 * and call OnOK; export does so after a successful write. OnOK and OnCancel both end the dialog
 * with the stored code, which must therefore be set before OnOK is called.
 */
#include "UI/Setup/GuchAdvancedDlg.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Score/Setup/GuchLibrary.h"

#include "ui_GuchAdvancedDlg.h"

#include <QtWidgets/QPushButton>

namespace vq {

CGuchAdvancedDlg::CGuchAdvancedDlg(CGuchLibrary* pLibrary, CWnd* pParent) : CDialog(kIDD, pParent), m_pLibrary(pLibrary)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CGuchAdvancedDlg::CreateQtDialog()
{
    auto* pUI = new VQQtDialogUIImpl<Ui::CGuchAdvancedDlg>();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CGuchAdvancedDlg* pForm = pUI->Ui();
    const std::pair<QPushButton*, int> buttons[] = {
        {pForm->btnExport, kIdExport},
        {pForm->btnImport, kIdImport},
        {pForm->btnDefault, kIdDefault},
        {pForm->btnClear, kIdClear},
    };
    for (const auto& [pButton, nID] : buttons)
        SetControlID(pButton, nID, 0);
    // The dialog is the context object of these connections, so Qt drops them when it is destroyed
    // and the captured this is not used after that.
    QObject::connect(pForm->btnExport, &QPushButton::clicked, pDialog, [this] { OnExport(); });
    QObject::connect(pForm->btnImport, &QPushButton::clicked, pDialog, [this] { OnImport(); });
    QObject::connect(pForm->btnDefault, &QPushButton::clicked, pDialog, [this] { OnReset(); });
    QObject::connect(pForm->btnClear, &QPushButton::clicked, pDialog, [this] { OnClear(); });
    return pDialog;
}

void CGuchAdvancedDlg::OnExport()
{
    const QString strPath =
        VQQtFileDialog::SaveAs(VQQtFileDialog::kGuitarChordLibrary, VQQtFileDialog::kGuitarChordLibrary, QString());
    // An empty path means the file dialog was cancelled; the result code stays untouched and this
    // dialog stays open.
    if (strPath.isEmpty() || m_pLibrary == nullptr)
        return;
    // A file that cannot be written is told, and the dialog stays for another try.
    if (m_pLibrary->Save(strPath.toUtf8().constData()) != 0) {
        CString strMessage;
        AfxFormatString1(strMessage, kIdsAccessDenied, strPath.toUtf8().constData());
        AfxMessageBox(strMessage.GetString());
        return;
    }
    if (m_nResultCode == kResultNone) {
        m_nResultCode = kResultExported;
        OnOK();
    }
}

void CGuchAdvancedDlg::OnImport()
{
    const QString strPath =
        VQQtFileDialog::Open(VQQtFileDialog::kGuitarChordLibrary, VQQtFileDialog::kGuitarChordLibrary, QString());
    if (strPath.isEmpty() || m_pLibrary == nullptr)
        return;
    // A file that is not a library is told by the library, which stays as it was.
    m_pLibrary->Load(strPath.toUtf8().constData());
    // Set without looking at what Load made of the file, so the code tells that a file was chosen,
    // not that chords were read.
    m_nResultCode = kResultImported;
    OnOK();
}

void CGuchAdvancedDlg::OnReset()
{
    // A null library skips the work, yet the dialog still closes with the code, unlike export and
    // import, which return early.
    if (m_pLibrary != nullptr)
        m_pLibrary->LoadDefaultLibrary();
    m_nResultCode = kResultReset;
    OnOK();
}

void CGuchAdvancedDlg::OnClear()
{
    if (m_pLibrary != nullptr)
        m_pLibrary->RemoveAll();
    m_nResultCode = kResultCleared;
    OnOK();
}

void CGuchAdvancedDlg::OnOK()
{
    EndDialog(m_nResultCode);
}

void CGuchAdvancedDlg::OnCancel()
{
    EndDialog(m_nResultCode);
}

} // namespace vq
