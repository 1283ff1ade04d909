/*
 * Lets the user set a velocity and a duration, each through an edit paired with a scroll bar, and
 * separately scales the notes of a model by two factors. In the dialog half, an edit's control ID
 * selects the pair: EditOf, ScrollOf and FieldOf resolve it, and scrolling or leaving an edit ends
 * in ApplyValue, which brings field, bar and text into line. The other half walks down from model
 * to part, track, measure and note, and changes selected notes through the operator it is handed.
 * That half reads none of the dialog's fields; the factors come from the caller.
 */
#include "UI/MidiDialogs/MidiVelocityDurationDialog.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/MidiDialogs/MidiDialogEdits.h"

#include "ui_CMidiVelocityDurationDialog.h"

#include <QtCore/QSignalBlocker>

#include <algorithm>
#include <limits>
#include <vector>

namespace vq {

namespace {

using VelocityDurationForm = VQQtDialogUIImpl<Ui::CMidiVelocityDurationDialog>;

} // namespace

CMidiVelocityDurationDialog::CMidiVelocityDurationDialog(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiVelocityDurationDialog::~CMidiVelocityDurationDialog()
{
    // The dialog owns both bars, which the first data exchange creates. If none took place the
    // pointers are null and delete does nothing.
    delete m_pVelocityScroll;
    delete m_pDurationScroll;
}

VQQtDialog* CMidiVelocityDurationDialog::CreateQtDialog()
{
    auto* pUI = new VelocityDurationForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiVelocityDurationDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->editVelocity, kIdVelocityEdit},
        {pForm->scrollVelocity, kIdVelocityScroll},
        {pForm->editDuration, kIdDurationEdit},
        {pForm->scrollDuration, kIdDurationScroll},
        {pForm->radioLeft, kIdLeft},
        {pForm->radioCenter, kIdCenter},
        {pForm->radioRight, kIdRight},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // textChanged also fires when code sets the text, not just on typing, which is why ApplyValue
    // blocks the edit's signals.
    QObject::connect(pForm->editVelocity, &QLineEdit::textChanged, pDialog, [this] { OnUpdateEditVelocity(); });
    QObject::connect(pForm->editDuration, &QLineEdit::textChanged, pDialog, [this] { OnUpdateEditDuration(); });
    WatchEditFocus(
        pForm->editVelocity, [this] { OnSetfocusEditVelocity(); }, [this] { OnKillfocusEditVelocity(); });
    WatchEditFocus(
        pForm->editDuration, [this] { OnSetfocusEditDuration(); }, [this] { OnKillfocusEditDuration(); });
    return pDialog;
}

Ui::CMidiVelocityDurationDialog* CMidiVelocityDurationDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiVelocityDurationDialog*>(pDialog->GetUI()->GetForm());
}

// Gives null until the Qt dialog exists, so callers test the result. An ID other than the velocity
// edit's means the duration.
QLineEdit* CMidiVelocityDurationDialog::EditOf(int nEditID) const
{
    Ui::CMidiVelocityDurationDialog* pForm = Form();
    if (pForm == nullptr)
        return nullptr;
    return nEditID == kIdVelocityEdit ? pForm->editVelocity : pForm->editDuration;
}

CScrollBar* CMidiVelocityDurationDialog::ScrollOf(int nEditID) const
{
    return nEditID == kIdVelocityEdit ? m_pVelocityScroll : m_pDurationScroll;
}

void CMidiVelocityDurationDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Both bars are made together, so testing one is enough. They have to exist before DDX_Control
    // binds them, and later exchanges reuse them.
    if (m_pVelocityScroll == nullptr) {
        m_pVelocityScroll = new CScrollBar();
        m_pDurationScroll = new CScrollBar();
    }
    DDX_Control(pDX, kIdVelocityScroll, *m_pVelocityScroll);
    DDX_Control(pDX, kIdDurationScroll, *m_pDurationScroll);
    DDX_Text(pDX, kIdDurationEdit, m_nDuration);
    DDX_Text(pDX, kIdVelocityEdit, m_nVelocity);
    // A single radio button: checked for 1 or 2.
    if (pDX->m_bSave) {
        m_nAnchor = IsDlgButtonChecked(kIdLeft) != 0 ? 1 : 0;
    } else {
        CheckDlgButton(kIdLeft, m_nAnchor == 1 || m_nAnchor == 2 ? 1 : 0);
    }
}

bool CMidiVelocityDurationDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const struct
    {
        CScrollBar* pBar;
        uint32_t nValue;
    } bars[] = {{m_pVelocityScroll, m_nVelocity}, {m_pDurationScroll, m_nDuration}};
    for (const auto& bar : bars) {
        if (bar.pBar == nullptr)
            continue;
        bar.pBar->SetScrollRange(0, kScaleMax);
        // The fields are unsigned; capping before the cast keeps a value above the int range from
        // turning negative.
        bar.pBar->SetScrollPos(static_cast<int>(std::min<uint32_t>(bar.nValue, std::numeric_limits<int>::max())));
    }
    // The texts just filled in become the starting point, so an undo cannot go back to the state
    // before them.
    for (const int nEditID : {kIdVelocityEdit, kIdDurationEdit})
        ClearLineEditUndoHistory(EditOf(nEditID));
    return true;
}

void CMidiVelocityDurationDialog::OnOK()
{
    // An edit still empty stands for 0, which is taken as 1 like everywhere else here.
    for (int nEditID : {kIdVelocityEdit, kIdDurationEdit}) {
        // This has to come before UpdateData, because an empty text does not convert to a number
        // and the exchange would fail.
        if (QLineEdit* pEdit = EditOf(nEditID); pEdit != nullptr && pEdit->text().isEmpty())
            ApplyValue(nEditID, 0);
    }
    if (!UpdateData(true))
        return;
    // A "0" typed in an edit that never lost the focus has not been through ApplyValue, so the
    // lower limit of 1 is applied again here.
    m_nVelocity = std::max<uint32_t>(m_nVelocity, 1);
    m_nDuration = std::max<uint32_t>(m_nDuration, 1);
    EndDialog(kIdOk);
}

void CMidiVelocityDurationDialog::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    int nEditID = 0;
    if (pScrollBar != nullptr && pScrollBar == m_pVelocityScroll)
        nEditID = kIdVelocityEdit;
    else if (pScrollBar != nullptr && pScrollBar == m_pDurationScroll)
        nEditID = kIdDurationEdit;
    // Here 0 means that neither bar matched, and the message goes to the base class.
    if (nEditID == 0) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    int nMin = 0;
    int nMax = 0;
    pScrollBar->GetScrollRange(&nMin, &nMax);
    // Steps start from the stored field and not from the bar's position.
    const int64_t v = FieldOf(nEditID);
    int64_t nValue = v;
    // Codes 0 and 1 step by one, 2 and 3 by ten, 4 and 5 take the position of the dragged thumb,
    // and 6 and 7 go to the ends of the range.
    switch (nSBCode) {
    case 0:
        nValue = v - 1;
        break;
    case 1:
        nValue = v + 1;
        break;
    case 2:
        nValue = v - 10;
        break;
    case 3:
        nValue = v + 10;
        break;
    case 4:
    case 5:
        nValue = nPos;
        break;
    case 6:
        nValue = nMin;
        break;
    case 7:
        nValue = nMax;
        break;
    // Other codes return before ApplyValue, so they do not rewrite the edit.
    default:
        return;
    }
    // The value is held to the bar's range first and to at least 1 afterwards: a page up from 5
    // gives -5, then 0 on a range starting at 0, and ApplyValue makes that 1.
    ApplyValue(nEditID, std::clamp<int64_t>(nValue, nMin, nMax));
}

// The one place that sets field, bar and edit together. The value is held to 1 and the int
// maximum, so the cast and the bar's int positions are within range.
void CMidiVelocityDurationDialog::ApplyValue(int nEditID, int64_t nValue)
{
    const int nShown = static_cast<int>(std::clamp<int64_t>(nValue, 1, std::numeric_limits<int>::max()));
    FieldOf(nEditID) = static_cast<uint32_t>(nShown);
    if (CScrollBar* pBar = ScrollOf(nEditID)) {
        int nMin = 0;
        int nMax = 0;
        pBar->GetScrollRange(&nMin, &nMax);
        // The range is widened before the position is set, so that the bar can reach a number
        // typed beyond its end. It is not narrowed again.
        if (nShown < nMin || nShown > nMax)
            pBar->SetScrollRange(std::min(nMin, nShown), std::max(nMax, nShown));
        pBar->SetScrollPos(nShown);
    }
    if (QLineEdit* pEdit = EditOf(nEditID)) {
        // Otherwise setText would call CheckTyping in the middle of this update.
        const QSignalBlocker block(pEdit);
        pEdit->setText(QString::number(nShown));
    }
    ClearLineEditUndoHistory(EditOf(nEditID));
}

void CMidiVelocityDurationDialog::CheckTyping(int nEditID)
{
    QLineEdit* pEdit = EditOf(nEditID);
    if (pEdit == nullptr)
        return;
    // Typing is only checked here; the field and the bar keep their old value until the edit is
    // left or the dialog is confirmed.
    if (!IsCountText(pEdit->text(), true)) {
        RejectEditChange(pEdit);
        return;
    }
    // While the edit is empty its history is kept, so the number just deleted can still be brought
    // back by an undo.
    if (!pEdit->text().isEmpty())
        ClearLineEditUndoHistory(pEdit);
}

void CMidiVelocityDurationDialog::LeaveEdit(int nEditID)
{
    QLineEdit* pEdit = EditOf(nEditID);
    if (pEdit == nullptr)
        return;
    const QString text = pEdit->text();
    // A text that starts with a digit is taken by its leading number, so ApplyValue also tidies
    // the display: "007" becomes "7".
    if (!text.isEmpty() && text[0] >= u'0' && text[0] <= u'9')
        ApplyValue(nEditID, GetLeadingNumber(text, std::numeric_limits<int>::max()));
    else
        RejectEditChange(pEdit);
}

void CMidiVelocityDurationDialog::SelectAllOf(int nEditID)
{
    SelectEditTextSoon(EditOf(nEditID));
}

void CMidiVelocityDurationDialog::OnSetfocusEditDuration()
{
    SelectAllOf(kIdDurationEdit);
}

void CMidiVelocityDurationDialog::OnKillfocusEditDuration()
{
    LeaveEdit(kIdDurationEdit);
}

void CMidiVelocityDurationDialog::OnUpdateEditDuration()
{
    CheckTyping(kIdDurationEdit);
}

void CMidiVelocityDurationDialog::OnSetfocusEditVelocity()
{
    SelectAllOf(kIdVelocityEdit);
}

void CMidiVelocityDurationDialog::OnKillfocusEditVelocity()
{
    LeaveEdit(kIdVelocityEdit);
}

void CMidiVelocityDurationDialog::OnUpdateEditVelocity()
{
    CheckTyping(kIdVelocityEdit);
}

// ---------------------------------------------------------------------------------------------
// Applying the factors

bool CMidiVelocityDurationDialog::ChangeVDEvent(CScoreOperator* pOperator, CMidiNote* pNote, double fVelocity,
                                                double fDuration)
{
    // A missing note counts as done, not as a failure.
    if (pNote == nullptr)
        return true;
    // A factor of exactly 1.0 means leave this property alone, so no operation is issued for it.
    if (fVelocity != 1.0) {
        // Held in range before the conversion, which a large factor would overflow.
        const double fValue = std::clamp(pNote->GetVelocity() * fVelocity + 0.5, -1.0, 128.0);
        pNote->OpChangeVelocity(pOperator, CMidiNote::ClampVelocity(static_cast<int>(fValue)));
    }
    if (fDuration != 1.0) {
        // The same rounding applies: 480 at 0.25 gives 120. The upper limit keeps the cast to 32
        // bits defined for a huge factor.
        const double fValue = std::clamp(static_cast<double>(pNote->GetTotalDuration(kMidiPlayTime)) * fDuration + 0.5,
                                         0.0, static_cast<double>(std::numeric_limits<int32_t>::max()));
        int64_t nDuration = static_cast<int32_t>(fValue);
        // A note keeps a length of at least 1: a duration of 1 at 0.25 gives 0.75, which truncates
        // to 0 and is raised here.
        if (nDuration < 2)
            nDuration = 1;
        pNote->OpChangeDuration(pOperator, nDuration);
    }
    return true;
}

bool CMidiVelocityDurationDialog::ChangeVDMeasure(CScoreOperator* pOperator, CMidiMeasure* pMeasure, double fVelocity,
                                                  double fDuration)
{
    if (pMeasure == nullptr || (fVelocity == 1.0 && fDuration == 1.0))
        return true;
    // The notes are gathered first because changing a duration can alter the measure's event list,
    // which would upset a loop running over it.
    std::vector<CMidiNote*> notes;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
        // Only the first note of a tied chain is taken. ChangeVDEvent scales the total duration,
        // so taking each piece would apply the factor to it repeatedly.
        if (pNote != nullptr && pNote->IsSelected() && pNote->GetPrevTiedNote() == nullptr)
            notes.push_back(pNote);
    }
    for (CMidiNote* pNote : notes) {
        // A change of one chain may take pieces out of the measure; only notes still in it are
        // changed.
        const std::vector<CMidiTrackEvent*>& events = pMeasure->GetEvents();
        // The search compares addresses only, so a note no longer in the list is skipped without
        // being touched.
        if (std::find(events.begin(), events.end(), pNote) != events.end())
            ChangeVDEvent(pOperator, pNote, fVelocity, fDuration);
    }
    return true;
}

bool CMidiVelocityDurationDialog::ChangeVDTrack(CScoreOperator* pOperator, CMidiTrack* pTrack, double fVelocity,
                                                double fDuration)
{
    if (pTrack == nullptr || (fVelocity == 1.0 && fDuration == 1.0))
        return true;
    // The measures are listed before any change, so one added to the track during the work is not
    // visited.
    std::vector<CMidiMeasure*> measures;
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr; pMeasure = pMeasure->GetNextMeasure())
        measures.push_back(pMeasure);
    for (CMidiMeasure* pMeasure : measures)
        ChangeVDMeasure(pOperator, pMeasure, fVelocity, fDuration);
    return true;
}

bool CMidiVelocityDurationDialog::ChangeVDPart(CScoreOperator* pOperator, CMidiPart* pPart, double fVelocity,
                                               double fDuration)
{
    if (pPart == nullptr || (fVelocity == 1.0 && fDuration == 1.0))
        return true;
    // The count is read once, before the first track is changed.
    const int nTracks = pPart->GetNumTracks(false);
    for (int i = 0; i < nTracks; ++i)
        ChangeVDTrack(pOperator, pPart->GetTrack(static_cast<unsigned int>(i)), fVelocity, fDuration);
    return true;
}

bool CMidiVelocityDurationDialog::ChangeVD(CScoreOperator* pOperator, CMidi* pMidi, double fVelocity, double fDuration)
{
    // With both factors at 1.0 there is nothing to do, and each level below repeats this test so
    // that it can also be called by itself. The operator is only handed down; none of these
    // functions begins or finishes an operation.
    if (pMidi == nullptr || (fVelocity == 1.0 && fDuration == 1.0))
        return true;
    for (int i = 0; i < pMidi->GetNumParts(); ++i)
        ChangeVDPart(pOperator, pMidi->GetPart(i), fVelocity, fDuration);
    return true;
}

} // namespace vq
