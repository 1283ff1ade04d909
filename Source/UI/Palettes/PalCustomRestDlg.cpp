#include "UI/Palettes/PalCustomRestDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "UI/Palettes/PalCustomDialogs.h"

#include "ui_PalCustomRestDlg.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>

namespace vq {

namespace {

using RestForm = VQQtDialogUIImpl<Ui::CPalCustomRestDlg>;

} // namespace

BEGIN_MESSAGE_MAP(CPalCustomRestDlg, CDialog)
END_MESSAGE_MAP()

CPalCustomRestDlg::CPalCustomRestDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CPalCustomRestDlg::~CPalCustomRestDlg() = default;

VQQtDialog* CPalCustomRestDlg::CreateQtDialog()
{
    auto* pUI = new RestForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    VQQtSpinBox* pSpin = pUI->Ui()->scrollBar1;
    SetSpinIDs(pSpin, kIdSpin, kIdCount);
    QObject::connect(pSpin, &QSpinBox::valueChanged, this, [this] { OnCountChanged(); });
    // The form has no buttons: in modal use the keyboard confirms the count.
    auto* pFilter = new LambdaEventFilter(pDialog);
    pFilter->RegisterLambdaFilter(QEvent::KeyPress, [this](QObject*, QEvent* pEvent) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (!m_bModal || (nKey != Qt::Key_Return && nKey != Qt::Key_Enter))
            return false;
        OnOK();
        return true;
    });
    pDialog->installEventFilter(pFilter);
    return pDialog;
}

int CPalCustomRestDlg::DoModal()
{
    m_bModal = true;
    const int nResult = CDialog::DoModal();
    m_bModal = false;
    return nResult;
}

bool CPalCustomRestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    MakePaletteToolWindow(*this);
    m_spin.SetRange32(1, kMaxCount);
    return true;
}

void CPalCustomRestDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdSpin, m_spin);
    // Showing the count is no change of it.
    const QSignalBlocker blocker(m_spin.m_hWnd);
    DDX_Text(pDX, kIdCount, m_nCount);
}

void CPalCustomRestDlg::OnCountChanged()
{
    UpdateData(true);
    CopyCustomToPalette(CEMFPalettes::kMultipleRest);
}

int CPalCustomRestDlg::GetNumber(int) const
{
    return m_nCount;
}

void CPalCustomRestDlg::SetNumber(int, int nValue)
{
    m_nCount = nValue;
    if (m_hWnd != nullptr)
        UpdateData(false);
}

void CPalCustomRestDlg::Show(bool bShow)
{
    ShowPaletteToolWindow(*this, kDialogID, bShow);
}

} // namespace vq
