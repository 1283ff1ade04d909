#include "UI/Palettes/PalCustomRhytmicGroupDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/Palettes/PalCustomDialogs.h"

#include "ui_PalCustomRhytmicGroupDlg.h"

#include <QtCore/QSignalBlocker>

namespace vq {

namespace {

using RhytmicGroupForm = VQQtDialogUIImpl<Ui::CPalCustomRhytmicGroupDlg>;

} // namespace

BEGIN_MESSAGE_MAP(CPalCustomRhytmicGroupDlg, CDialog)
END_MESSAGE_MAP()

CPalCustomRhytmicGroupDlg::CPalCustomRhytmicGroupDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CPalCustomRhytmicGroupDlg::~CPalCustomRhytmicGroupDlg() = default;

VQQtDialog* CPalCustomRhytmicGroupDlg::CreateQtDialog()
{
    auto* pUI = new RhytmicGroupForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CPalCustomRhytmicGroupDlg* pForm = pUI->Ui();
    SetSpinIDs(pForm->scrollBar1, kIdDivisionsSpin, kIdDivisions);
    SetSpinIDs(pForm->scrollBar2, kIdValueSpin, kIdValue);
    QObject::connect(pForm->scrollBar1, &QSpinBox::valueChanged, this, [this] { OnNumberChanged(); });
    QObject::connect(pForm->scrollBar2, &QSpinBox::valueChanged, this, [this] { OnNumberChanged(); });
    return pDialog;
}

bool CPalCustomRhytmicGroupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    MakePaletteToolWindow(*this);
    m_divisionsSpin.SetRange32(1, kMaxValue);
    m_valueSpin.SetRange32(1, kMaxValue);
    return true;
}

void CPalCustomRhytmicGroupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdDivisionsSpin, m_divisionsSpin);
    DDX_Control(pDX, kIdValueSpin, m_valueSpin);
    const QSignalBlocker divisionsBlocker(m_divisionsSpin.m_hWnd);
    const QSignalBlocker valueBlocker(m_valueSpin.m_hWnd);
    DDX_Text(pDX, kIdDivisions, m_nDivisions);
    DDV_MinMaxInt(pDX, m_nDivisions, 1, kMaxValue);
    DDX_Text(pDX, kIdValue, m_nValue);
    DDV_MinMaxInt(pDX, m_nValue, 1, kMaxValue);
}

void CPalCustomRhytmicGroupDlg::OnNumberChanged()
{
    // A refused number leaves the palette's value as it was.
    if (!UpdateData(true))
        return;
    CopyCustomToPalette(CEMFPalettes::kCustomRhythmicGroup);
}

int CPalCustomRhytmicGroupDlg::GetNumber(int nIndex) const
{
    return nIndex == 0 ? m_nDivisions : m_nValue;
}

void CPalCustomRhytmicGroupDlg::SetNumber(int nIndex, int nValue)
{
    (nIndex == 0 ? m_nDivisions : m_nValue) = nValue;
    if (m_hWnd != nullptr)
        UpdateData(false);
}

void CPalCustomRhytmicGroupDlg::Show(bool bShow)
{
    ShowPaletteToolWindow(*this, kDialogID, bShow);
}

} // namespace vq
