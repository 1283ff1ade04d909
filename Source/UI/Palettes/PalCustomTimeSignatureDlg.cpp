/*
 * Lets the user choose a custom time signature with two spin boxes and passes each change on to
 * the palette. A spin change arrives as a Qt signal; the denominator is first settled on an
 * allowed value, then UpdateData(true) reads both controls into the members before
 * CopyCustomToPalette is called. In the other direction, SetNumber changes a member and refreshes
 * the controls with their signals blocked, so that loading a number does not count as an edit.
 */
#include "UI/Palettes/PalCustomTimeSignatureDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/Palettes/PalCustomDialogs.h"

#include "ui_PalCustomTimeSignatureDlg.h"

#include <QtCore/QSignalBlocker>

namespace vq {

namespace {

using TimeSignatureForm = VQQtDialogUIImpl<Ui::CPalCustomTimeSignatureDlg>;

} // namespace

BEGIN_MESSAGE_MAP(CPalCustomTimeSignatureDlg, CDialog)
END_MESSAGE_MAP()

CPalCustomTimeSignatureDlg::CPalCustomTimeSignatureDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CPalCustomTimeSignatureDlg::~CPalCustomTimeSignatureDlg() = default;

VQQtDialog* CPalCustomTimeSignatureDlg::CreateQtDialog()
{
    auto* pUI = new TimeSignatureForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CPalCustomTimeSignatureDlg* pForm = pUI->Ui();
    SetSpinIDs(pForm->scrollBar1, kIdNumeratorSpin, kIdNumerator);
    SetSpinIDs(pForm->scrollBar2, kIdDenominatorSpin, kIdDenominator);
    QObject::connect(pForm->scrollBar1, &QSpinBox::valueChanged, this, [this] { OnNumberChanged(); });
    QObject::connect(pForm->scrollBar2, &QSpinBox::valueChanged, this,
                     [this](int nValue) { OnDenominatorChanged(nValue); });
    return pDialog;
}

bool CPalCustomTimeSignatureDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    MakePaletteToolWindow(*this);
    m_numeratorSpin.SetRange32(1, kMaxValue);
    m_denominatorSpin.SetRange32(1, kMaxValue);
    return true;
}

void CPalCustomTimeSignatureDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdNumeratorSpin, m_numeratorSpin);
    DDX_Control(pDX, kIdDenominatorSpin, m_denominatorSpin);
    // Without the blockers, writing the numerator would emit valueChanged, and OnNumberChanged
    // would read the old denominator back over the new one still waiting in m_nDenominator. They
    // come after DDX_Control, which binds the spin members they use.
    const QSignalBlocker numeratorBlocker(m_numeratorSpin.m_hWnd);
    const QSignalBlocker denominatorBlocker(m_denominatorSpin.m_hWnd);
    DDX_Text(pDX, kIdNumerator, m_nNumerator);
    DDX_Text(pDX, kIdDenominator, m_nDenominator);
}

int CPalCustomTimeSignatureDlg::ValidateDenominator(int nValue) const
{
    // Even values and 1 stand. Other odd values move one further in the direction of travel: from
    // 4, a step up to 5 gives 6 and a step down to 3 gives 2. For input from 1 to 64 the result
    // stays in that range.
    if (nValue % 2 == 0 || nValue == 1)
        return nValue;
    return m_nDenominator <= nValue ? nValue + 1 : nValue - 1;
}

void CPalCustomTimeSignatureDlg::OnDenominatorChanged(int nValue)
{
    // m_nDenominator must still hold the previous value here, because the direction is judged from
    // it; OnNumberChanged overwrites it later.
    const int nSettled = ValidateDenominator(nValue);
    if (nSettled != nValue) {
        // Setting the spin runs this step again for the settled value.
        if (auto* pSpin = qobject_cast<QSpinBox*>(m_denominatorSpin.m_hWnd))
            pSpin->setValue(nSettled);
        // The nested run for the settled value does the update, so this one must not repeat it.
        return;
    }
    OnNumberChanged();
}

void CPalCustomTimeSignatureDlg::OnNumberChanged()
{
    UpdateData(true);
    CopyCustomToPalette(CEMFPalettes::kCustomTimeSignature);
}

int CPalCustomTimeSignatureDlg::GetNumber(int nIndex) const
{
    return nIndex == 0 ? m_nNumerator : m_nDenominator;
}

void CPalCustomTimeSignatureDlg::SetNumber(int nIndex, int nValue)
{
    (nIndex == 0 ? m_nNumerator : m_nDenominator) = nValue;
    if (m_hWnd != nullptr)
        UpdateData(false);
}

void CPalCustomTimeSignatureDlg::Show(bool bShow)
{
    ShowPaletteToolWindow(*this, kDialogID, bShow);
}

} // namespace vq
