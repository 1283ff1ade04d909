/*
 * Builds the form, ties its widgets to control ids and holds one number for each kind of target,
 * so that a change of kind does not lose what was typed for the other. The chosen kind, m_enGoTo,
 * is static and selects the range, the number and the checked radio button; the constructor may
 * replace it from the module's flags. OnInitDialog shows that state, OnRangeGoTo swaps one kind
 * for another, and OnOK reads the final kind and number back. The limits and current values have
 * to be filled in before OnInitDialog shows them.
 */
#include "UI/Dialogs/Score/GotoDlg.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"

#include "ui_GotoDlg.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLineEdit>

#include <cstdio>

namespace vq {

namespace {

using GotoForm = VQQtDialogUIImpl<Ui::CGotoDlg>;

} // namespace

BEGIN_MESSAGE_MAP(CGoToCtrl, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CGoToCtrl::CGoToCtrl() = default;
CGoToCtrl::~CGoToCtrl() = default;

// The product puts the far end at the top, middle or bottom. With a client area from 0 to 40 the
// line starts at height 20 and ends at 0, 20 or 40 for kinds 0, 1 and 2.
void CGoToCtrl::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int nMiddle = (client.top + client.bottom) >> 1;
    pDC->MoveTo(client.right, nMiddle);
    pDC->LineTo(client.left, ((client.top + client.bottom) * m_nKind) >> 1);
}

BEGIN_MESSAGE_MAP(CGotoDlg, CDialog)
ON_WM_PAINT()
ON_COMMAND_RANGE(CGotoDlg::kIdPart, CGotoDlg::kIdMeasure, OnRangeGoTo)
END_MESSAGE_MAP()

CGotoDlg::CGotoDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // Taken by reference, so that clearing the bits below changes the module's own flags.
    uint32_t& nFlags = AfxGetModuleState()->m_nStatusBarClickFlags;
    // Flags of 0x200 give request 2, which becomes kind 1, the page. Request 0 means that nothing
    // was asked, and the kind of the last run stays.
    const uint32_t nRequest = (nFlags & kRequestMask) >> kRequestShift;
    if (nRequest != 0)
        m_enGoTo = static_cast<EnumGoTo>(nRequest - 1);
    // The request is used up here; left set, it would override the remembered kind at the next
    // opening too.
    nFlags &= ~kRequestMask;
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CGotoDlg::~CGotoDlg() = default;

VQQtDialog* CGotoDlg::CreateQtDialog()
{
    auto* pUI = new GotoForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CGotoDlg* pForm = pUI->Ui();
    QAbstractButton* radios[] = {pForm->radioButton1, pForm->radioButton2, pForm->radioButton3};
    for (int i = 0; i < 3; ++i) {
        SetControlID(radios[i], kIdPart + i, 0);
        // The button group uses the control ids as its own, so idClicked delivers a value that
        // OnRangeGoTo can take unchanged.
        pForm->buttonGroup->setId(radios[i], kIdPart + i);
    }
    // The connector control binds to the paint frame as a static control.
    SetControlID(pForm->frame, kIdConnector, kControlKindStatic);
    SetControlID(pForm->label1, kIdNumberLabel, 0);
    SetControlID(pForm->label2, kIdRange, 0);
    SetControlID(pForm->scrollBar1, kIdSpin, 0);
    // The spin box and its line edit have separate ids: text is read and written through
    // kIdNumber.
    SetControlID(pForm->scrollBar1->GetRelatedLineEdit(), kIdNumber, 0);
    SetControlID(pForm->checkBox1, kIdNewView, 0);
    // Any whole number may be typed; it is held inside the range when it is read back.
    pForm->scrollBar1->SetAnyWholeNumber(true);
    QObject::connect(pForm->buttonGroup, &QButtonGroup::idClicked, this,
                     [this](int nID) { OnRangeGoTo(static_cast<unsigned int>(nID)); });
    // The connector to the number label is drawn on the dialog's own surface.
    auto* pFilter = new LambdaEventFilter(pDialog);
    pFilter->RegisterLambdaFilter(QEvent::Paint, [this](QObject*, QEvent*) {
        OnPaint();
        // False lets the dialog go on to handle the paint event itself.
        return false;
    });
    pDialog->installEventFilter(pFilter);
    return pDialog;
}

// Null as long as there is no Qt dialog or form, so callers test the result.
VQQtSpinBox* CGotoDlg::Spin() const
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const GotoForm*>(pDialog->GetUI()) : nullptr;
    return pForm != nullptr && pForm->Ui() != nullptr ? pForm->Ui()->scrollBar1 : nullptr;
}

void CGotoDlg::InstallHandlers()
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const GotoForm*>(pDialog->GetUI()) : nullptr;
    if (pForm != nullptr && pForm->Ui() != nullptr)
        pForm->Ui()->frame->SetTarget(&m_connector);
    CDialog::InstallHandlers();
}

void CGotoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdConnector, m_connector);
}

bool CGotoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The box is hidden, yet its check state is still read into m_nNewView on a change of kind and
    // on OK.
    if (CWnd* pBox = GetDlgItem(kIdNewView))
        pBox->ShowWindow(0);
    m_connector.m_nKind = m_enGoTo;
    CheckRadioButton(kIdPart, kIdMeasure, kIdPart + m_enGoTo);
    DisplayRange();
    ShowCurrent();
    return true;
}

// Turns the checked id into a kind, 1057 into 1 for example, and falls back on the current kind
// when no button of the group is checked.
int CGotoDlg::CheckedKind()
{
    const int nChecked = GetCheckedRadioButton(kIdPart, kIdMeasure);
    return nChecked >= kIdPart && nChecked <= kIdMeasure ? nChecked - kIdPart : static_cast<int>(m_enGoTo);
}

void CGotoDlg::ReadNumber(EnumGoTo kind)
{
    // A number typed but not yet taken by the spin box counts as well.
    if (VQQtSpinBox* pSpin = Spin())
        pSpin->interpretText();
    const int nValue = static_cast<int>(GetDlgItemInt(kIdNumber, nullptr, true));
    // Crossed limits (a part without measures) give the maximum.
    int32_t& nCurrent = m_nCurrent[kind];
    // With limits 1 and 12, a typed 0 is stored as 1 and a typed 40 as 12.
    if (nValue < m_nMinimum[kind])
        nCurrent = m_nMinimum[kind];
    else if (nValue >= m_nMaximum[kind])
        nCurrent = m_nMaximum[kind];
    else
        nCurrent = nValue;
}

// Call DisplayRange first after a change of kind, so that setValue works against the limits of the
// same kind.
void CGotoDlg::ShowCurrent()
{
    SetDlgItemInt(kIdNumber, static_cast<unsigned int>(m_nCurrent[m_enGoTo]), true);
    if (VQQtSpinBox* pSpin = Spin()) {
        pSpin->setValue(m_nCurrent[m_enGoTo]);
        pSpin->update();
    }
}

void CGotoDlg::DisplayRange()
{
    char szRange[32];
    std::snprintf(szRange, sizeof(szRange), "%d ... %d", m_nMinimum[m_enGoTo], m_nMaximum[m_enGoTo]);
    SetDlgItemText(kIdRange, szRange);
    if (VQQtSpinBox* pSpin = Spin())
        pSpin->setRange(m_nMinimum[m_enGoTo], m_nMaximum[m_enGoTo]);
}

void CGotoDlg::DisplayPos()
{
    ShowCurrent();
}

void CGotoDlg::OnRangeGoTo(unsigned int nID)
{
    if (nID < static_cast<unsigned int>(kIdPart) || nID > static_cast<unsigned int>(kIdMeasure))
        return;
    CheckRadioButton(kIdPart, kIdMeasure, static_cast<int>(nID));
    m_connector.m_nKind = static_cast<int32_t>(nID) - kIdPart;
    m_connector.Invalidate();
    // m_enGoTo still names the kind being left, and the field still holds its number. With 7 typed
    // for a measure, a click on the page button stores 7 in m_nCurrent[2] and then shows
    // m_nCurrent[1]. Reading any later would store the number under the wrong kind.
    ReadNumber(m_enGoTo);
    m_nNewView = IsDlgButtonChecked(kIdNewView) != 0 ? 1 : 0;
    m_enGoTo = static_cast<EnumGoTo>(CheckedKind());
    DisplayRange();
    ShowCurrent();
    // Repaints the dialog's surface, where OnPaint draws the line from the newly checked button.
    if (m_hWnd != nullptr)
        m_hWnd->update();
}

void CGotoDlg::SaveDirection()
{
    m_enGoTo = static_cast<EnumGoTo>(CheckedKind());
}

void CGotoDlg::SaveAndValidate()
{
    ReadNumber(m_enGoTo);
    m_nNewView = IsDlgButtonChecked(kIdNewView) != 0 ? 1 : 0;
}

void CGotoDlg::OnOK()
{
    // The kind is settled before the number, because SaveAndValidate files the number under
    // m_enGoTo. Both run before the base class ends the dialog.
    SaveDirection();
    SaveAndValidate();
    CDialog::OnOK();
}

// Runs from the paint filter set in CreateQtDialog. The line goes from the middle of the checked
// button's right edge to the middle of the label's left edge; mapTo brings both points into the
// dialog's coordinates, whatever containers the widgets sit in.
void CGotoDlg::OnPaint()
{
    QWidget* pDialog = m_hWnd;
    CWnd* pRadio = GetDlgItem(kIdPart + CheckedKind());
    CWnd* pLabel = GetDlgItem(kIdNumberLabel);
    if (pDialog == nullptr || pRadio == nullptr || pLabel == nullptr || pRadio->m_hWnd == nullptr
        || pLabel->m_hWnd == nullptr)
        return;
    const QWidget* pRadioWidget = pRadio->m_hWnd;
    const QWidget* pLabelWidget = pLabel->m_hWnd;
    const QPoint from = pRadioWidget->mapTo(pDialog, QPoint(pRadioWidget->width(), pRadioWidget->height() / 2));
    const QPoint to = pLabelWidget->mapTo(pDialog, QPoint(0, pLabelWidget->height() / 2));
    QPainter painter(pDialog);
    painter.setPen(pDialog->palette().color(QPalette::WindowText));
    painter.drawLine(from, to);
}

} // namespace vq
