/*
 * Lets the user pick a threshold with a slider while a label shows it as a percentage.
 * CreateQtDialog hands out the control ids and connects the signals, and DoDataExchange ties the
 * slider and the check box to their members. Moving the slider changes only the label;
 * m_nThreshold follows when the exchange saves, as it does on Preview. AskThreshold wraps one run
 * of the dialog for callers that need just the number.
 */
#include "UI/Dialogs/Images/ThresholdDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"

#include "ui_ThresholdDlg.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>

namespace vq {

IMPLEMENT_DYNAMIC(CThresholdDlg, CDialog)

namespace {

using ThresholdForm = VQQtDialogUIImpl<Ui::CThresholdDlg>;

// For these two scroll codes OnHScroll takes the position from nPos; for others it asks the
// slider.
constexpr uint32_t kSbThumbPosition = 4;
constexpr uint32_t kSbThumbTrack = 5;

} // namespace

BEGIN_MESSAGE_MAP(CThresholdDlg, CDialog)
ON_COMMAND(CThresholdDlg::kIdPreview, OnBnClickedPreviewButton)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CThresholdDlg::CThresholdDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CThresholdDlg::~CThresholdDlg() = default;

VQQtDialog* CThresholdDlg::CreateQtDialog()
{
    auto* pUI = new ThresholdForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CThresholdDlg* pForm = pUI->Ui();
    SetControlID(pForm->descriptionLabel, kIdDescription, 0);
    SetControlID(pForm->slider, kIdSlider, 0);
    SetControlID(pForm->percentLabel, kIdPercent, 0);
    SetControlID(pForm->applyToAllCheckBox, kIdApplyToAll, 0);
    // The box's standard Apply button serves as Preview. button() gives null when the form has no
    // such button, and the dialog then simply runs without it.
    if (QPushButton* pPreview = pForm->buttonBox->button(QDialogButtonBox::Apply)) {
        pPreview->setText(QCoreApplication::translate("CThresholdDlg", "Preview"));
        QObject::connect(pPreview, &QPushButton::clicked, this, [this] { OnBnClickedPreviewButton(); });
    }
    QObject::connect(&m_slider, &CSliderCtrl::sliderActionTriggered, this,
                     [this](uint32_t nCode, uint32_t nPos, CSliderCtrl* pMoved) {
                         // Scroll handlers take the slider as the scroll bar that moved.
                         OnHScroll(nCode, nPos, reinterpret_cast<CScrollBar*>(pMoved));
                     });
    SetSizeConstraint(kSizeFixed, kSizeFixed);
    return pDialog;
}

void CThresholdDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdSlider, m_slider);
    DDX_Control(pDX, kIdDescription, m_description);
    DDX_Control(pDX, kIdApplyToAll, m_checkBox);
    DDX_Slider(pDX, kIdSlider, m_nThreshold);
    DDX_Check(pDX, kIdApplyToAll, m_nApplyToAll);
}

bool CThresholdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A width of zero means that Preview has not stored a place yet, so the first opening keeps
    // its default position.
    if (m_windowRect.right != m_windowRect.left)
        MoveWindow(&m_windowRect, true);
    if (CWnd* pDescription = GetDlgItem(kIdDescription); pDescription != nullptr && m_bShowDescription == 0)
        pDescription->ShowWindow(0);
    if (CWnd* pCheckBox = GetDlgItem(kIdApplyToAll); pCheckBox != nullptr && m_bShowCheckBox == 0)
        pCheckBox->ShowWindow(0);
    // The range has to stand before this exchange, so that a threshold such as 200 is not cut to a
    // narrower range.
    m_slider.SetRange(0, 255);
    UpdateData(false);
    SetDisplayedValue(m_nThreshold);
    return true;
}

void CThresholdDlg::SetDisplayedValue(int nValue)
{
    CString text;
    // Whole-number division rounds down: 128 shows 50%, 254 shows 99%, and only 255 shows 100%.
    text.Format("%d%%", nValue * 100 / 255);
    SetDlgItemText(kIdPercent, text.GetString());
}

void CThresholdDlg::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    // A slider reports itself as the scroll bar that moved; only the threshold's counts.
    if (pScrollBar == nullptr || reinterpret_cast<CSliderCtrl*>(pScrollBar) != &m_slider)
        return;
    // While the thumb moves the slider's position lags behind; the scroll message carries it.
    if (nSBCode == kSbThumbPosition || nSBCode == kSbThumbTrack)
        SetDisplayedValue(static_cast<int>(nPos));
    else
        SetDisplayedValue(m_slider.GetPos());
}

void CThresholdDlg::OnBnClickedPreviewButton()
{
    // The values and the place are taken while the window is still open. The caller gets
    // kIdPreview from DoModal and can read m_nThreshold.
    UpdateData(true);
    GetWindowRect(&m_windowRect);
    EndDialog(kIdPreview);
}

int AskThreshold(int nThreshold)
{
    CThresholdDlg dialog(nullptr);
    dialog.m_bShowCheckBox = 0;
    dialog.m_nThreshold = nThreshold;
    // Preview has already written the slider's value to the member, so any end but OK must return
    // the parameter and not dialog.m_nThreshold.
    return dialog.DoModal() == CDialog::kIdOk ? dialog.m_nThreshold : nThreshold;
}

} // namespace vq
