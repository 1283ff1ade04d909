/*
 * Drives the paste choices through plain public fields: the caller sets the reference time, mode,
 * track target and chosen track before the dialog is shown and reads the fields back after OK. The
 * start time is held as a number in m_nStartTime and as text in the edit. OnUpdateEditStarttime
 * carries typed text to the number, while the arrows and leaving the edit snap the number and send
 * it back through ShowStartTime. Writes by these handlers block the edit's signals, so that they
 * are not taken for typing.
 */
#include "UI/MidiDialogs/MidiPasteDialog.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/MidiDialogs/MidiDialogEdits.h"
#include "UI/MidiViews/MidiView.h"

#include "ui_CMidiPasteDialog.h"

#include <QtCore/QSignalBlocker>

#include <algorithm>
#include <limits>

namespace vq {

namespace {

using PasteForm = VQQtDialogUIImpl<Ui::CMidiPasteDialog>;

CString ToCString(const QString& text)
{
    return CString(text.toUtf8().constData());
}

} // namespace

CMidiPasteDialog::CMidiPasteDialog(CMidiPart* pPart, CWnd* pParent) : CDialog(kDialogID, pParent), m_pPart(pPart)
{
    // Only the way to build the window is stored here; the widgets do not exist until the callback
    // runs, which is why Form() can return null.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiPasteDialog::~CMidiPasteDialog()
{
    // The bars are made by the first data exchange, so both pointers are still null if the dialog
    // was never shown; deleting null does nothing.
    delete m_pStartTimeScroll;
    delete m_pRepetitionsScroll;
}

VQQtDialog* CMidiPasteDialog::CreateQtDialog()
{
    auto* pUI = new PasteForm();
    // The result can still be null, and the window then has no parent widget. The grid lookups
    // test m_pParentWnd itself, so a main window put in here does not count as a MIDI view.
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiPasteDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->radioButtonNew, kIdNewTrack},
        {pForm->radioButtonAdd, kIdAdd},
        {pForm->radioButtonReplace, kIdReplace},
        {pForm->radioButtonMove, kIdMove},
        {pForm->radioButtonStartFrom, kIdStartFromTrack},
        {pForm->radioButtonAllToTrack, kIdAllToTrack},
        {pForm->comboBoxTrack, kIdTrack},
        {pForm->lineEditRepetitions, kIdRepetitions},
        {pForm->scrollBarRepetitions, kIdRepetitionsScroll},
        {pForm->lineEditStartTime, kIdStartTime},
        {pForm->scrollBarStartTime, kIdStartTimeScroll},
    };
    // The exchange and CheckDlgButton find controls by number, so a widget they use needs a row in
    // the table above.
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // These two buttons are switched by hand in MacRadio. The clicked signal suits this because Qt
    // does not send it for setChecked, so changes made by code do not come back here.
    QObject::connect(pForm->radioButtonStartFrom, &QAbstractButton::clicked, pDialog,
                     [this] { MacRadio(kIdStartFromTrack); });
    QObject::connect(pForm->radioButtonAllToTrack, &QAbstractButton::clicked, pDialog,
                     [this] { MacRadio(kIdAllToTrack); });
    QObject::connect(pForm->lineEditStartTime, &QLineEdit::textChanged, pDialog, [this] { OnUpdateEditStarttime(); });
    QObject::connect(pForm->lineEditRepetitions, &QLineEdit::textChanged, pDialog, [this] { OnUpdateEditRepet(); });
    WatchEditFocus(
        pForm->lineEditRepetitions, [this] { OnSetfocusEditRepet(); }, nullptr);
    WatchEditFocus(
        pForm->lineEditStartTime, [this] { OnSetfocusEditStarttime(); }, [this] { OnKillfocusEditStarttime(); });
    return pDialog;
}

Ui::CMidiPasteDialog* CMidiPasteDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    // The cast holds because CreateQtDialog builds the UI object around this very form type.
    return static_cast<Ui::CMidiPasteDialog*>(pDialog->GetUI()->GetForm());
}

void CMidiPasteDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The exchange runs for loading and for saving; the null test makes the bars once and keeps
    // them for later runs.
    if (m_pStartTimeScroll == nullptr) {
        m_pStartTimeScroll = new CScrollBar();
        m_pRepetitionsScroll = new CScrollBar();
    }
    DDX_Control(pDX, kIdStartTimeScroll, *m_pStartTimeScroll);
    DDX_Control(pDX, kIdRepetitionsScroll, *m_pRepetitionsScroll);
    DDX_Text(pDX, kIdRepetitions, m_nRepetitions);
    DDX_Text(pDX, kIdStartTime, m_strStartTime);
    // The radio exchange works on an int, and its value is the index within the group that starts
    // at kIdNewTrack. The buttons must therefore keep the order of Mode: the second one gives 1,
    // kModeAdd.
    int nMode = m_nPasteMode;
    DDX_Radio(pDX, kIdNewTrack, nMode);
    m_nPasteMode = nMode;
    if (pDX->m_bSave) {
        // With neither button checked this saves 1. Loading a value other than 0 or 1 leaves both
        // buttons unchecked.
        m_nTrackTarget = IsDlgButtonChecked(kIdStartFromTrack) != 0 ? 0 : 1;
    } else {
        CheckDlgButton(kIdStartFromTrack, m_nTrackTarget == 0 ? 1 : 0);
        CheckDlgButton(kIdAllToTrack, m_nTrackTarget == 1 ? 1 : 0);
    }
}

bool CMidiPasteDialog::OnInitDialog()
{
    // Set before the base call, which loads the controls from the fields. A start time put into
    // m_nStartTime by the caller is overwritten here.
    m_nStartTime = m_nReferenceTime;
    m_strStartTime = m_pPart != nullptr ? m_pPart->GetStringForTime(m_nStartTime) : CString();
    CDialog::OnInitDialog();
    Ui::CMidiPasteDialog* pForm = Form();
    if (pForm == nullptr)
        return true;
    QComboBox* pCombo = pForm->comboBoxTrack;
    {
        const QSignalBlocker block(pCombo);
        pCombo->clear();
        const int nTracks = m_pPart != nullptr ? m_pPart->GetNumTracks(false) : 0;
        for (int i = 0; i < nTracks; ++i) {
            CMidiTrack* pTrack = m_pPart->GetTrack(static_cast<unsigned int>(i));
            // The item carries the track's address as an integer, and OnOK turns it back into a
            // pointer, so the tracks must stay alive while the dialog is open.
            pCombo->addItem(QString::fromUtf8(pTrack->GetDisplayName(false).GetString()),
                            QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<uintptr_t>(pTrack))));
        }
        int nChosen = -1;
        for (int i = 0; i < pCombo->count(); ++i) {
            if (pCombo->itemData(i).toULongLong() == reinterpret_cast<uintptr_t>(m_pChosenTrack))
                nChosen = i;
        }
        // Qt selects the first item added to an empty combo box, so "no track" has to be set
        // explicitly. A chosen track that is not in this part also ends as -1.
        pCombo->setCurrentIndex(m_pChosenTrack != nullptr ? nChosen : -1);
    }
    pCombo->setEnabled(m_bTrackChoiceEnabled);
    pForm->radioButtonStartFrom->setEnabled(m_bTrackChoiceEnabled);
    // The bars show only their arrows; each arrow press comes back to OnVScroll as a line step.
    for (CScrollBar* pBar : {m_pStartTimeScroll, m_pRepetitionsScroll}) {
        if (pBar == nullptr)
            continue;
        pBar->SetScrollRange(-1, 1);
        pBar->SetScrollPos(0);
    }
    return true;
}

int64_t CMidiPasteDialog::GetArrowStep() const
{
    // A grid of 0 would leave the arrows without effect, hence the lower bound of 1 here and for
    // the division.
    if (const auto* pView = dynamic_cast<const CMidiView*>(m_pParentWnd))
        return std::max<int64_t>(1, pView->GetSnapGrid());
    const CMidi* pMidi = m_pPart != nullptr ? m_pPart->GetMidi() : nullptr;
    return pMidi != nullptr ? std::max<int64_t>(1, pMidi->GetDivision()) : CMidi::kDefaultDivision;
}

int64_t CMidiPasteDialog::Snap(int64_t nTime) const
{
    // Without a MIDI view the time passes through unchanged, even a negative one, so callers must
    // rule out negative times first.
    if (const auto* pView = dynamic_cast<const CMidiView*>(m_pParentWnd))
        return std::max<int64_t>(0, pView->SnapNote(nTime, m_nReferenceTime));
    return nTime;
}

void CMidiPasteDialog::ShowStartTime()
{
    m_strStartTime = m_pPart != nullptr ? m_pPart->GetStringForTime(m_nStartTime) : CString();
    if (Ui::CMidiPasteDialog* pForm = Form()) {
        const QSignalBlocker block(pForm->lineEditStartTime);
        pForm->lineEditStartTime->setText(QString::fromUtf8(m_strStartTime.GetString()));
        ClearLineEditUndoHistory(pForm->lineEditStartTime);
    }
}

void CMidiPasteDialog::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    Ui::CMidiPasteDialog* pForm = Form();
    if (pScrollBar == nullptr || pForm == nullptr
        || (pScrollBar != m_pRepetitionsScroll && pScrollBar != m_pStartTimeScroll)) {
        CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // The bar stays in the middle, so that both arrows keep answering.
    pScrollBar->SetScrollPos(0);
    if (pScrollBar == m_pRepetitionsScroll) {
        // The count is read from the edit, not from m_nRepetitions, because typing does not update
        // that field. Up from 99 or 250 gives 100; down from 2 or 0 gives 1, and from 250 gives
        // 249.
        int64_t nValue = GetLeadingNumber(pForm->lineEditRepetitions->text(), std::numeric_limits<uint32_t>::max());
        if (nSBCode == 0)
            nValue = nValue >= kMaxArrowRepetitions - 1 ? kMaxArrowRepetitions : nValue + 1;
        else if (nSBCode == 1)
            nValue = nValue < 3 ? 1 : nValue - 1;
        const QSignalBlocker block(pForm->lineEditRepetitions);
        pForm->lineEditRepetitions->setText(QString::number(static_cast<uint32_t>(nValue)));
        m_nRepetitions = static_cast<uint32_t>(nValue);
        ClearLineEditUndoHistory(pForm->lineEditRepetitions);
        return;
    }
    const int64_t nStep = GetArrowStep();
    int64_t nTime = m_nStartTime;
    if (nSBCode == 0)
        nTime = m_nStartTime + nStep;
    else if (nSBCode == 1)
        nTime = std::max<int64_t>(0, m_nStartTime - nStep);
    m_nStartTime = Snap(nTime);
    ShowStartTime();
}

void CMidiPasteDialog::OnSetfocusEditRepet()
{
    if (Ui::CMidiPasteDialog* pForm = Form())
        SelectEditTextSoon(pForm->lineEditRepetitions);
}

void CMidiPasteDialog::OnSetfocusEditStarttime()
{
    if (Ui::CMidiPasteDialog* pForm = Form())
        SelectEditTextSoon(pForm->lineEditStartTime);
}

void CMidiPasteDialog::OnUpdateEditRepet()
{
    Ui::CMidiPasteDialog* pForm = Form();
    if (pForm == nullptr)
        return;
    // This only judges the text. A typed count reaches m_nRepetitions when the dialog saves
    // through DDX_Text.
    if (!IsCountText(pForm->lineEditRepetitions->text(), false)) {
        RejectEditChange(pForm->lineEditRepetitions);
        return;
    }
    ClearLineEditUndoHistory(pForm->lineEditRepetitions);
}

void CMidiPasteDialog::OnUpdateEditStarttime()
{
    Ui::CMidiPasteDialog* pForm = Form();
    if (pForm == nullptr || m_pPart == nullptr)
        return;
    const QString text = pForm->lineEditStartTime->text();
    const int64_t nTime = m_pPart->GetTimeForString(ToCString(text));
    if (nTime < 0 && !IsTimeTextBeingTyped(text)) {
        RejectEditChange(pForm->lineEditStartTime);
        return;
    }
    // A time typed only in part ("2", "2:") stays for the next key and is not yet the time.
    if (nTime >= 0)
        m_nStartTime = nTime;
    ClearLineEditUndoHistory(pForm->lineEditStartTime);
}

void CMidiPasteDialog::OnKillfocusEditStarttime()
{
    Ui::CMidiPasteDialog* pForm = Form();
    if (pForm == nullptr || m_pPart == nullptr)
        return;
    // Snapping waits until the edit is left, since rewriting the text during typing would disturb
    // the next key. Text that does not read as a time is left standing, and m_nStartTime keeps the
    // last full time.
    const int64_t nTime = m_pPart->GetTimeForString(ToCString(pForm->lineEditStartTime->text()));
    if (nTime < 0)
        return;
    m_nStartTime = Snap(nTime);
    ShowStartTime();
}

void CMidiPasteDialog::MacRadio(int nID)
{
    if (nID != kIdStartFromTrack && nID != kIdAllToTrack)
        return;
    // CheckDlgButton sets one button at a time, so the partner is cleared explicitly to keep
    // exactly one of the pair checked.
    CheckDlgButton(nID, 1);
    CheckDlgButton(nID == kIdStartFromTrack ? kIdAllToTrack : kIdStartFromTrack, 0);
}

void CMidiPasteDialog::OnOK()
{
    // Cleared first, so that a combo box without a current item gives null and not the track the
    // caller passed in.
    m_pChosenTrack = nullptr;
    if (Ui::CMidiPasteDialog* pForm = Form()) {
        if (pForm->comboBoxTrack->currentIndex() >= 0)
            m_pChosenTrack = reinterpret_cast<CMidiTrack*>(
                static_cast<uintptr_t>(pForm->comboBoxTrack->currentData().toULongLong()));
    }
    CDialog::OnOK();
}

} // namespace vq
