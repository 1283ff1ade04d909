/*
 * Builds the step-recording window in code and turns its button clicks into commands. The control
 * ids carry the design: CreateQtDialog numbers the buttons in one run, and the click handlers,
 * OnStepCommand and the data exchange all work from those numbers. A click first settles the
 * checked state and then goes to m_pTarget, which may be null and is held as a plain pointer.
 * m_nStepValue changes only in the saving exchange, not on a click.
 */
#include "UI/Dialogs/General/StepRecWnd.h"

#include "MIDI/StepRecording.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include "ui_StepRecWnd.h"

#include <QtWidgets/QAbstractButton>

namespace vq {

namespace {

using StepRecForm = VQQtDialogUIImpl<Ui::CStepRecWnd>;

// No dialog template: the form is built in code.
constexpr uint32_t kNoTemplate = 0xFFFF;

} // namespace

CStepRecWnd::CStepRecWnd(IStepRecordingTarget* pTarget, CWnd* pParent) : CDialog(pParent), m_pTarget(pTarget)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CStepRecWnd::~CStepRecWnd() = default;

VQQtDialog* CStepRecWnd::CreateQtDialog()
{
    auto* pUI = new StepRecForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CStepRecWnd* pForm = pUI->Ui();
    QAbstractButton* buttons[] = {
        pForm->buttonValue1,  pForm->buttonValue2,  pForm->buttonValue3,  pForm->buttonValue4, pForm->buttonValue5,
        pForm->buttonValue6,  pForm->buttonValue7,  pForm->buttonValue8,  pForm->buttonValue9, pForm->buttonValue10,
        pForm->buttonValue11, pForm->buttonValue12, pForm->buttonValue13, pForm->buttonMove1,  pForm->buttonMove2,
        pForm->buttonMove3,   pForm->buttonMove4,   pForm->buttonMove5,
    };
    // Ids follow the order of the array, so that order must match the ranges in the header:
    // buttonValue1 gets 310, buttonValue9 gets 318 (kQuarter), buttonValue13 gets 322 and
    // buttonMove1 gets 323 (kFirstMove).
    int nID = kFirstValue;
    for (QAbstractButton* pButton : buttons) {
        SetControlID(pButton, nID, 0);
        QObject::connect(pButton, &QAbstractButton::clicked, pDialog, [this, nID] { OnStepCommand(nID); });
        ++nID;
    }
    return pDialog;
}

bool CStepRecWnd::Create(CWnd* pParent)
{
    // A second call keeps the window that exists and ignores pParent.
    if (m_hWnd != nullptr)
        return true;
    return CDialog::Create(kNoTemplate, pParent);
}

bool CStepRecWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (QWidget* pWindow = m_hWnd) {
        pWindow->setWindowFlag(Qt::Tool, true);
        // Without this, Qt would count the tool window among those that keep the application
        // running.
        pWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return true;
}

QAbstractButton* CStepRecWnd::Button(int nID)
{
    CWnd* pItem = GetDlgItem(nID);
    return pItem != nullptr ? qobject_cast<QAbstractButton*>(pItem->m_hWnd) : nullptr;
}

void CStepRecWnd::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The value buttons are checkable tool buttons, which the check exchange does not take.
    for (int nID = kFirstValue; nID <= kLastValue; ++nID) {
        QAbstractButton* pButton = Button(nID);
        if (pButton == nullptr)
            continue;
        // Saving with no value button checked leaves m_nStepValue as it was.
        if (!pDX->m_bSave)
            pButton->setChecked(m_nStepValue == nID);
        else if (pButton->isChecked())
            m_nStepValue = nID;
    }
}

void CStepRecWnd::OnStepCommand(int nID)
{
    // A click toggles a checkable button, so clicking the chosen value again would uncheck it; it
    // is checked again here. Moves, 323 to 327, skip this step.
    if (nID >= kFirstValue && nID <= kLastValue) {
        if (QAbstractButton* pButton = Button(nID))
            pButton->setChecked(true);
    }
    if (m_pTarget != nullptr)
        m_pTarget->OnStepRecordingCmd(static_cast<unsigned int>(nID));
}

} // namespace vq
