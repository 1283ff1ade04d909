/*
 * Edits a start and an end value, each shown as a slider and a spin box, with an optional none
 * box, name and apply options. Whichever control the user moves, the slider's value is the one
 * that counts: the handlers read the form with UpdateData(true), Order() settles the pair and
 * copies it to the numbers, and ShowMembers() writes the result back. Spin box signals are blocked
 * while the code itself writes the numbers, or the handlers would set each other off. The opener
 * sets values, limits and show or hide flags before OnInitDialog() runs.
 */
#include "UI/Dialogs/Symbols/DynaChunkPropDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"

#include "ui_DynaChunkPropDlg.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace vq {

namespace {

using DynaChunkPropForm = VQQtDialogUIImpl<Ui::CDynaChunkPropDlg>;

// Null until the Qt dialog exists. The cast holds because CreateQtDialog() makes the dialog with
// this form type and no other.
Ui::CDynaChunkPropDlg* FormOf(const CDialog& dialog)
{
    const VQQtDialog* pDialog = dialog.GetQtDialog();
    const auto* pHolder = pDialog != nullptr ? static_cast<const DynaChunkPropForm*>(pDialog->GetUI()) : nullptr;
    return pHolder != nullptr ? const_cast<Ui::CDynaChunkPropDlg*>(pHolder->Ui()) : nullptr;
}

} // namespace

CDynaChunkPropDlg::CDynaChunkPropDlg(CWnd* pParent)
    : CDialog(kDialogID, pParent), m_strNoneText(CString::LoadString_(kIdsNone))
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CDynaChunkPropDlg::~CDynaChunkPropDlg() = default;

VQQtDialog* CDynaChunkPropDlg::CreateQtDialog()
{
    auto* pUI = new DynaChunkPropForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CDynaChunkPropDlg* pForm = pUI->Ui();
    SetControlID(pForm->slider1Name, kIdStartCaption, 0);
    SetControlID(pForm->slider1, kIdStartSlider, 0);
    // The id goes to the line edit inside the spin box, so the number is exchanged as text.
    SetControlID(pForm->spinBoxStart->GetRelatedLineEdit(), kIdStartEdit, 0);
    SetControlID(pForm->slider2Name, kIdEndCaption, 0);
    SetControlID(pForm->slider2, kIdEndSlider, 0);
    SetControlID(pForm->spinBoxEnd->GetRelatedLineEdit(), kIdEndEdit, 0);
    SetControlID(pForm->none, kIdNone, 0);
    SetControlID(pForm->btnDefault, kIdDefault, 0);
    SetControlID(pForm->uncommonLabel, kIdUncommonLabel, 0);
    SetControlID(pForm->edit1, kIdUncommonName, 0);
    SetControlID(pForm->uncommonLabel2, kIdUncommonLabel2, 0);
    SetControlID(pForm->check1, kIdApplyToAll, 0);
    SetControlID(pForm->applyToLib, kIdApplyToFuture, 0);
    SetControlID(pForm->btnResetDefaults, kIdResetDefaults, 0);
    QObject::connect(pForm->btnDefault, &QPushButton::clicked, this, [this] { OnDefault(); });
    QObject::connect(pForm->btnResetDefaults, &QPushButton::clicked, this, [this] { OnResetDefaults(); });
    QObject::connect(pForm->none, &QCheckBox::toggled, this, [this] { OnNone(); });
    // A number is taken when it is typed in full (Return or leaving the box): the digits on the
    // way to it are no values of their own, and would drag the other row along.
    pForm->spinBoxStart->setKeyboardTracking(false);
    pForm->spinBoxEnd->setKeyboardTracking(false);
    QObject::connect(pForm->spinBoxStart, &QSpinBox::valueChanged, this,
                     [this](int nValue) { OnSpinChanged(true, nValue); });
    QObject::connect(pForm->spinBoxEnd, &QSpinBox::valueChanged, this,
                     [this](int nValue) { OnSpinChanged(false, nValue); });
    for (CSliderCtrl* pSlider : {&m_startSlider, &m_endSlider}) {
        QObject::connect(pSlider, &CSliderCtrl::sliderActionTriggered, this,
                         [this](uint32_t nCode, uint32_t nPos, CSliderCtrl* pMoved) {
                             // Scroll handlers take the slider as the scroll bar that moved.
                             OnHScroll(nCode, nPos, reinterpret_cast<CScrollBar*>(pMoved));
                         });
    }
    return pDialog;
}

VQQtSpinBox* CDynaChunkPropDlg::Spin(bool bStart) const
{
    Ui::CDynaChunkPropDlg* pForm = FormOf(*this);
    if (pForm == nullptr)
        return nullptr;
    return bStart ? pForm->spinBoxStart : pForm->spinBoxEnd;
}

void CDynaChunkPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdNone, m_noneButton);
    DDX_Control(pDX, kIdEndEdit, m_endEdit);
    DDX_Control(pDX, kIdStartEdit, m_startEdit);
    DDX_Control(pDX, kIdEndSlider, m_endSlider);
    DDX_Control(pDX, kIdStartSlider, m_startSlider);
    DDX_Control(pDX, kIdApplyToAll, m_applyToAllButton);
    DDX_Control(pDX, kIdUncommonName, m_uncommonNameEdit);
    DDX_Control(pDX, kIdUncommonLabel, m_uncommonLabel);
    DDX_Control(pDX, kIdUncommonLabel2, m_uncommonLabel2);
    DDX_Control(pDX, kIdApplyToFuture, m_applyToFutureButton);
    DDX_Control(pDX, kIdResetDefaults, m_resetDefaultsButton);
    DDX_Check(pDX, kIdApplyToAll, m_nApplyToAll);
    DDX_Text(pDX, kIdStartCaption, m_strStartCaption);
    DDX_Text(pDX, kIdEndCaption, m_strEndCaption);
    DDX_Check(pDX, kIdApplyToFuture, m_nApplyToFuture);
    DDX_Slider(pDX, kIdStartSlider, m_nStartValue);
    DDX_Slider(pDX, kIdEndSlider, m_nEndValue);
    // Each row fills two members, one from the slider and one from the number; Order() afterwards
    // overwrites the number with the slider's value.
    DDX_Text(pDX, kIdStartEdit, m_nStartTextValue);
    DDX_Text(pDX, kIdEndEdit, m_nEndTextValue);
    DDX_Check(pDX, kIdNone, m_nNone);
    DDX_Text(pDX, kIdUncommonName, m_strUncommonName);
}

// Unblocked, a spin box written here could raise valueChanged and lead through OnSpinChanged() and
// Order() back to this method.
void CDynaChunkPropDlg::ShowMembers()
{
    const VQQtSignalBlock block{Spin(true), Spin(false)};
    UpdateData(false);
}

bool CDynaChunkPropDlg::OnInitDialog()
{
    Ui::CDynaChunkPropDlg* pForm = FormOf(*this);
    if (pForm != nullptr) {
        // The ranges come before the base call writes the values: a Qt slider or spin box clamps a
        // value to its current range, so with an old maximum of 99 a value of 120 would be shown
        // as 99.
        for (QSlider* pSlider : {pForm->slider1, pForm->slider2}) {
            const VQQtSignalBlock block{pSlider};
            pSlider->setRange(m_nRangeMin, m_nRangeMax);
        }
        for (QSpinBox* pSpin :
             {static_cast<QSpinBox*>(pForm->spinBoxStart), static_cast<QSpinBox*>(pForm->spinBoxEnd)}) {
            const VQQtSignalBlock block{pSpin};
            pSpin->setRange(m_nRangeMin, m_nRangeMax);
        }
    }
    {
        // The number members have not been matched to the values yet. Unblocked, a spin box
        // changing to a stale number would run OnSpinChanged(), which moves the slider there and
        // reads it back over the real value.
        const VQQtSignalBlock block{Spin(true), Spin(false)};
        CDialog::OnInitDialog();
    }
    if (pForm != nullptr) {
        pForm->labelStart->setVisible(m_bShowPercentSigns);
        pForm->labelEnd->setVisible(m_bShowPercentSigns);
    }
    SetWindowText(m_strTitle);
    m_applyToAllButton.SetWindowText(m_strApplyToAllText);
    m_nStartTextValue = m_nStartValue;
    m_nEndTextValue = m_nEndValue;
    if (m_bHideNone)
        m_noneButton.ShowWindow(0);
    else
        m_noneButton.SetWindowText(m_strNoneText);
    if (pForm != nullptr) {
        // Hiding follows the percent sign setting above, which could otherwise show the label of a
        // hidden row again.
        if (m_bHideStart) {
            pForm->slider1->setVisible(false);
            pForm->spinBoxStart->setVisible(false);
            pForm->labelStart->setVisible(false);
        }
        if (m_bHideEnd) {
            pForm->slider2->setVisible(false);
            pForm->spinBoxEnd->setVisible(false);
            pForm->labelEnd->setVisible(false);
        }
    }
    if (!m_bShowUncommonName) {
        m_uncommonNameEdit.ShowWindow(0);
        m_uncommonLabel.ShowWindow(0);
        m_uncommonLabel2.ShowWindow(0);
    }
    if (!m_bShowApplyToAll)
        m_applyToAllButton.ShowWindow(0);
    if (!m_bShowApplyToFuture)
        m_applyToFutureButton.ShowWindow(0);
    if (!m_bShowResetButton)
        m_resetDefaultsButton.ShowWindow(0);
    ShowMembers();
    // Writing the box sends no toggled signal when its state stays the same, so the end slider is
    // enabled or disabled explicitly.
    if (!m_bHideNone)
        OnNone();
    return true;
}

// nControlID names the row that moved, by its slider's id; that row keeps its value and the other
// gives way. With the end not allowed below the start, 80 and 60 become 60 and 60 if the end
// moved, 80 and 80 if the start did. With both limits on, the two values stay equal; with neither,
// they are independent.
void CDynaChunkPropDlg::Order(int nControlID)
{
    const bool bEndMoved = nControlID == kIdEndSlider;
    const bool bOutOfOrder =
        (m_bEndNotBelowStart && m_nStartValue > m_nEndValue) || (m_bEndNotAboveStart && m_nEndValue > m_nStartValue);
    if (bOutOfOrder) {
        if (bEndMoved)
            m_nStartValue = m_nEndValue;
        else
            m_nEndValue = m_nStartValue;
    }
    m_nStartTextValue = m_nStartValue;
    m_nEndTextValue = m_nEndValue;
    ShowMembers();
}

void CDynaChunkPropDlg::UpdateValues(int nControlID)
{
    UpdateData(true);
    Order(nControlID);
}

void CDynaChunkPropDlg::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    // The pointer is only compared as an address here; anything but the end slider counts as the
    // start. The new value is read from the form, not from nPos.
    const int nControlID = pScrollBar == reinterpret_cast<CScrollBar*>(&m_endSlider) ? kIdEndSlider : kIdStartSlider;
    UpdateValues(nControlID);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CDynaChunkPropDlg::OnSpinChanged(bool bStart, int nValue)
{
    // The typed number goes to the slider first, because Order() goes by the slider's value.
    // Without this step the old slider value would overwrite what was typed.
    const VQQtSignalBlock block{Spin(bStart)};
    (bStart ? m_startSlider : m_endSlider).SetPos(nValue);
    UpdateData(true);
    Order(bStart ? kIdStartSlider : kIdEndSlider);
}

// Number and value are set together, as ShowMembers() does not go through Order() to match them.
void CDynaChunkPropDlg::OnDefault()
{
    m_nStartValue = m_nStartTextValue = m_nDefaultStart;
    m_nEndValue = m_nEndTextValue = m_nDefaultEnd;
    if (!m_bHideNone)
        m_nNone = m_bDefaultNone ? 1 : 0;
    ShowMembers();
    if (!m_bHideNone)
        OnNone();
}

// Changes the defaults but not the values on show, which follow only when OnDefault() runs. The
// request is just flagged; no setting is written here.
void CDynaChunkPropDlg::OnResetDefaults()
{
    m_bResetRequested = true;
    m_nDefaultStart = m_nFactoryStart;
    m_nDefaultEnd = m_nFactoryEnd;
    if (!m_bHideNone)
        m_bDefaultNone = m_bFactoryNone;
}

void CDynaChunkPropDlg::OnNone()
{
    m_endSlider.EnableWindow(m_noneButton.GetCheck() == 0);
}

void CDynaChunkPropDlg::OnOK()
{
    UpdateData(true);
    m_strUncommonName.TrimLeft();
    m_strUncommonName.TrimRight();
    // The trimmed name has to go back into the form, because the base OnOK() reads the form once
    // more and would bring the spaces back.
    ShowMembers();
    CDialog::OnOK();
}

} // namespace vq
