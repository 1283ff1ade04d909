/*
 * Turns an arpeggio's spread into one of five slider positions and back again. m_nPosition is the
 * shared state: SetValue() and OnDefault() set it, the data exchange moves it to and from the
 * slider, and GetValue() reads it. The two default buttons work on the application's hidden
 * setting, one reading it and the other overwriting it.
 */
#include "UI/Dialogs/Symbols/ArpeggioPropDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include "ui_ArpeggioPropDlg.h"

#include <QtWidgets/QPushButton>

namespace vq {

namespace {

using ArpeggioPropForm = VQQtDialogUIImpl<Ui::CArpeggioPropDlg>;

constexpr int kStep = 32;
constexpr int kLastPosition = 4;

// Only exact multiples of 32 from 0 to 128 have a position: 96 gives 3, while 50, -32 and 160 all
// fall back to the middle, 2.
int PositionOf(int nValue)
{
    return nValue >= 0 && nValue <= kLastPosition * kStep && nValue % kStep == 0 ? nValue / kStep : 2;
}

} // namespace

CArpeggioPropDlg::CArpeggioPropDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CArpeggioPropDlg::~CArpeggioPropDlg() = default;

VQQtDialog* CArpeggioPropDlg::CreateQtDialog()
{
    auto* pUI = new ArpeggioPropForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CArpeggioPropDlg* pForm = pUI->Ui();
    SetControlID(pForm->slider1, kIdSlider, 0);
    SetControlID(pForm->btnDefault, kIdDefault, 0);
    SetControlID(pForm->check1, kIdApplyToAll, 0);
    SetControlID(pForm->applyToLib, kIdApplyToFuture, 0);
    SetControlID(pForm->btnResetDefaults, kIdResetDefaults, 0);
    QObject::connect(pForm->btnDefault, &QPushButton::clicked, this, [this] { OnDefault(); });
    QObject::connect(pForm->btnResetDefaults, &QPushButton::clicked, this, [this] { OnResetDefaults(); });
    return pDialog;
}

void CArpeggioPropDlg::SetValue(int nValue)
{
    m_nPosition = PositionOf(nValue);
}

// A position outside 0 to 3, negative ones included, counts as the last and gives 128. A value
// without a position of its own is not kept: 50 comes back as 64.
int CArpeggioPropDlg::GetValue() const
{
    return kStep * (m_nPosition >= 0 && m_nPosition < kLastPosition ? m_nPosition : kLastPosition);
}

void CArpeggioPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdSlider, m_slider);
    DDX_Slider(pDX, kIdSlider, m_nPosition);
    DDX_Check(pDX, kIdApplyToAll, m_nApplyToAll);
    DDX_Check(pDX, kIdApplyToFuture, m_nApplyToFuture);
}

bool CArpeggioPropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_slider.SetRange(0, kLastPosition, true);
    // The position was given before the range allowed it.
    m_slider.SetPos(m_nPosition);
    return true;
}

// The setting holds a spread, so it goes through PositionOf() too; with no settings object the
// factory 32 gives position 1.
void CArpeggioPropDlg::OnDefault()
{
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    m_nPosition =
        PositionOf(pSettings != nullptr ? pSettings->GetHiddenPropertyValue_int(kDefaultProperty) : kFactoryDefault);
    UpdateData(false);
}

// Only the stored setting changes; the slider stays put until OnDefault() reads it again.
void CArpeggioPropDlg::OnResetDefaults()
{
    if (IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp)
        pSettings->SetHiddenPropertyValue_int(kDefaultProperty, kFactoryDefault);
}

} // namespace vq
