/*
 * Builds one labelled editor for each parameter of a MIDI event and, on OK, hands the editors and
 * parameters over to be written back as one undo step. The form holds fixed label and frame slots
 * that start hidden; OnInitDialog places the editors in them and shows those it uses. m_vParams
 * and m_vEditors run in parallel by parameter index, and both are released together through
 * DestroyEditors, whichever way the dialog ends.
 */
#include "UI/MidiDialogs/MidiEventDialog.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Rect.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MidiViews/MidiEventListBox.h"
#include "UI/MidiViews/MidiView.h"

#include "ui_CMidiEventDialog.h"

#include <QtWidgets/QLayout>

#include <algorithm>

namespace vq {

namespace {

using EventForm = VQQtDialogUIImpl<Ui::CMidiEventDialog>;

constexpr int kShowNormal = 5;
constexpr int kHide = 0;

// A null parent also fails the cast and gets display time.
MidiTimeType CallerTimeType(CWnd* pParent)
{
    const auto* pView = dynamic_cast<const CMidiView*>(pParent);
    return pView != nullptr ? pView->GetTimeType() : kMidiDisplayTime;
}

} // namespace

CMidiEventDialog::CMidiEventDialog(CMidiTrackEvent* pEvent, CWnd* pParent, bool bShowDelete)
    : CDialog(kDialogID, pParent), m_pEvent(pEvent), m_nTimeType(CallerTimeType(pParent)), m_bShowDelete(bShowDelete)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiEventDialog::~CMidiEventDialog()
{
    DestroyEditors();
}

VQQtDialog* CMidiEventDialog::CreateQtDialog()
{
    auto* pUI = new EventForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiEventDialog* pForm = pUI->Ui();
    // Slot 0 is empty because parameter 0 gives the window title and has no row. The order must
    // match kLabelIDs and kFrameIDs, which are assigned by the same index.
    QWidget* const labels[kMaxParams] = {nullptr,           pForm->labelChannel, pForm->labelTime, pForm->labelDuration,
                                         pForm->labelPitch, pForm->labelP2,      pForm->labelP3,   pForm->labelP4,
                                         pForm->labelP5,    pForm->labelP6};
    QWidget* const frames[kMaxParams] = {nullptr,           pForm->frameChannel, pForm->frameTime, pForm->frameDuration,
                                         pForm->framePitch, pForm->frameP2,      pForm->frameP3,   pForm->frameP4,
                                         pForm->frameP5,    pForm->frameP6};
    for (int i = 1; i < kMaxParams; ++i) {
        SetControlID(labels[i], kLabelIDs[i], kControlKindStatic);
        SetControlID(frames[i], kFrameIDs[i], kControlKindStatic);
        labels[i]->hide();
        frames[i]->hide();
    }
    SetControlID(pForm->deleteBtn, kDeleteResult, kControlKindButton);
    pForm->deleteBtn->hide();
    QObject::connect(pForm->deleteBtn, &QPushButton::clicked, pDialog, [this] { OnDeleteButtonClicked(); });
    return pDialog;
}

Ui::CMidiEventDialog* CMidiEventDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiEventDialog*>(pDialog->GetUI()->GetForm());
}

bool CMidiEventDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Releases what an earlier initialisation left before the vectors are overwritten, as they
    // hold the only pointers to it.
    DestroyEditors();
    // Both get the full size even for an event with few parameters, so one index fits both and
    // unused slots are null.
    m_vEditors.assign(kMaxParams, nullptr);
    m_vParams.assign(kMaxParams, nullptr);
    if (m_pEvent == nullptr)
        return true;
    SetWindowText(m_pEvent->GetParamString(0, m_nTimeType).GetString());
    // Further parameters have no slot in the form and are not shown.
    const int nCount = std::min(m_pEvent->GetParamCount(), kMaxParams);
    for (int i = 0; i < nCount; ++i) {
        // release() ends the smart pointer's ownership, so from here the parameter lives until
        // DestroyEditors.
        CMidiParam* pParam = m_pEvent->GetParam(i).release();
        // Stored before the skip below, so that parameter 0 is released with the rest.
        m_vParams[static_cast<size_t>(i)] = pParam;
        if (pParam == nullptr || i == 0)
            continue;
        // The time type is set before the value is read and the editor is made from it.
        pParam->SetTimeType(m_nTimeType);
        pParam->UpdateFromEvent();
        CWnd* pFrame = GetDlgItem(kFrameIDs[i]);
        CRect rect;
        if (pFrame != nullptr)
            pFrame->GetWindowRect(&rect);
        // Parameter 1 gets control id 4, parameter 9 gets 12; this stays clear of 1 and 2, the
        // standard ids of OK and Cancel.
        CWnd* pEditor = pParam->CreateControl(rect, this, static_cast<unsigned int>(i + kFirstEditorID));
        m_vEditors[static_cast<size_t>(i)] = pEditor;
        // The editor is already in m_vEditors, so it is still released when its frame can't take
        // it; its label and frame stay hidden.
        if (pEditor == nullptr || pFrame == nullptr || pFrame->m_hWnd == nullptr || pFrame->m_hWnd->layout() == nullptr)
            continue;
        pFrame->m_hWnd->layout()->addWidget(pEditor->m_hWnd);
        if (CWnd* pLabel = GetDlgItem(kLabelIDs[i])) {
            pLabel->SetWindowText(m_pEvent->GetParamName(i).GetString());
            pLabel->ShowWindow(kShowNormal);
        }
        pFrame->ShowWindow(kShowNormal);
        pEditor->ShowWindow(kShowNormal);
    }
    if (CWnd* pDelete = GetDlgItem(kDeleteResult))
        pDelete->ShowWindow(m_bShowDelete ? kShowNormal : kHide);
    if (VQQtDialog* pDialog = GetQtDialog()) {
        // Sized only after the rows are shown, since a layout leaves hidden widgets out. The
        // height is then fixed to the rows in use, while the width stays free.
        pDialog->adjustSize();
        pDialog->setFixedHeight(pDialog->sizeHint().height());
    }
    return true;
}

void CMidiEventDialog::OnOK()
{
    CMidi* pMidi = m_pEvent != nullptr ? m_pEvent->GetMidi() : nullptr;
    IMidiDocument* pDocument = pMidi != nullptr ? pMidi->GetDocument() : nullptr;
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    if (pDocument == nullptr || pOperator == nullptr)
        return;
    pOperator->BeginOperation(kStepChangeMidiEvent);
    // The editors must still exist here, as the new values come from them; they are destroyed
    // straight after, before the base class closes the dialog.
    const bool bChanged = CMidiEventListBox::HandleUserOperation(m_pEvent, m_vParams, m_vEditors);
    DestroyEditors();
    pOperator->FinishOperation();
    // The views are refreshed after the step is finished, and only if a value changed.
    if (bChanged)
        pDocument->UpdateMidiViews(0, nullptr);
    CDialog::OnOK();
}

void CMidiEventDialog::OnCancel()
{
    DestroyEditors();
    CDialog::OnCancel();
}

void CMidiEventDialog::OnDeleteButtonClicked()
{
    // Only ends the dialog with this result and leaves the event alone. The editors are released
    // by the destructor.
    EndDialog(kDeleteResult);
}

void CMidiEventDialog::DestroyEditors()
{
    CMidiEventListBox::DeleteEditors(m_vEditors, m_vParams);
    // Emptied so that a second call finds nothing: the destructor calls this again after OnOK or
    // OnCancel.
    m_vEditors.clear();
    m_vParams.clear();
}

} // namespace vq
