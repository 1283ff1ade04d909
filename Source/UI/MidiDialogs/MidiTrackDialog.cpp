/*
 * Edits one track's name and doubles as a launcher for a new track or a view of the track. The
 * opener sets m_pTrack and m_pDocument before the dialog runs; OnInitDialog fills in a missing
 * operator from the model and decides which buttons work. Every button handler ends in OnOK, which
 * reads the edit, renames the track m_pTrack points to at that moment, updates the views and
 * closes. A handler that changes m_pTrack therefore also changes what OnOK renames.
 */
#include "UI/MidiDialogs/MidiTrackDialog.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_CMidiTrackDialog.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>

#include <cstring>

namespace vq {

namespace {

using TrackForm = VQQtDialogUIImpl<Ui::CMidiTrackDialog>;

// Runs the handler when the watched edit takes the focus.
class FocusInFilter : public QObject
{
public:
    // The watched edit is passed as the parent, so Qt deletes the filter together with it.
    FocusInFilter(QObject* pParent, std::function<void()> fnHandler)
        : QObject(pParent), m_fnHandler(std::move(fnHandler))
    {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // The filter runs before the edit has handled the event itself, so a handler that needs
        // the edit's final state has to defer its work.
        if (pEvent->type() == QEvent::FocusIn)
            m_fnHandler();
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    std::function<void()> m_fnHandler;
};

} // namespace

CMidiTrackDialog::CMidiTrackDialog(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiTrackDialog::~CMidiTrackDialog() = default;

VQQtDialog* CMidiTrackDialog::CreateQtDialog()
{
    auto* pUI = new TrackForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiTrackDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
        uint32_t nKind;
    } controls[] = {
        {pForm->labelName, kIdNameLabel, kControlKindStatic},    {pForm->lineEditName, kIdName, kControlKindEdit},
        {pForm->btnPianoRoll, kIdPianoRoll, kControlKindButton}, {pForm->btnNew, kIdNew, kControlKindButton},
        {pForm->btnEventList, kIdEventList, kControlKindButton}, {pForm->btnDelete, kIdDelete, kControlKindButton},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, control.nKind);
    // With pDialog as the context, the connection ends when the Qt dialog is destroyed, so the
    // captured pointer is not used through it afterwards.
    QObject::connect(pForm->btnPianoRoll, &QPushButton::clicked, pDialog, [this] { OnButtonPiano(); });
    QObject::connect(pForm->btnNew, &QPushButton::clicked, pDialog, [this] { OnButtonNew(); });
    QObject::connect(pForm->btnEventList, &QPushButton::clicked, pDialog, [this] { OnButtonEvlist(); });
    QObject::connect(pForm->btnDelete, &QPushButton::clicked, pDialog, [this] { OnButtonDelete(); });
    pForm->lineEditName->installEventFilter(
        new FocusInFilter(pForm->lineEditName, [this] { OnSetfocusEditTrackName(); }));
    return pDialog;
}

Ui::CMidiTrackDialog* CMidiTrackDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiTrackDialog*>(pDialog->GetUI()->GetForm());
}

void CMidiTrackDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdName, m_strName);
}

bool CMidiTrackDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pTrack == nullptr)
        return true;
    CMidi* pMidi = m_pTrack->GetMidi();
    // An operator set by the opener takes precedence over the model's.
    if (m_pOperator == nullptr && pMidi != nullptr)
        m_pOperator = pMidi->GetOperator();
    const CMidiPart* pPart = m_pTrack->GetPart();
    // The model's tempo track gets no piano roll, provided its part has tracks at all.
    const bool bTempo =
        pPart != nullptr && pPart->GetNumTracks(false) > 0 && pMidi != nullptr && m_pTrack == pMidi->GetTempoTrack();
    if (CWnd* pItem = GetDlgItem(kIdPianoRoll))
        pItem->EnableWindow(!bTempo);
    if (CWnd* pItem = GetDlgItem(kIdDelete))
        pItem->EnableWindow(false);
    // A track can be added only once the model's split is done; OnButtonNew tests the same
    // condition again.
    if (CWnd* pItem = GetDlgItem(kIdNew))
        pItem->EnableWindow(pMidi != nullptr && pMidi->IsSplitDone());
    m_strName = m_pTrack->GetName();
    UpdateData(false);
    if (VQQtDialog* pDialog = GetQtDialog()) {
        // The height is fixed at what the contents need, while the width is not fixed here.
        pDialog->adjustSize();
        pDialog->setFixedHeight(pDialog->height());
    }
    return true;
}

void CMidiTrackDialog::OnSetfocusEditTrackName()
{
    // Selecting waits for the next turn of the event loop, after the edit has finished taking the
    // focus. The edit is the timer's context, so nothing runs if it is destroyed first.
    if (Ui::CMidiTrackDialog* pForm = Form())
        QTimer::singleShot(0, pForm->lineEditName, [pEdit = pForm->lineEditName] { pEdit->selectAll(); });
}

void CMidiTrackDialog::OnOK()
{
    // A failed exchange keeps the dialog open with nothing changed.
    if (!UpdateData(true))
        return;
    if (m_pTrack != nullptr) {
        const CString strCurrent = m_pTrack->GetName();
        // An unchanged name starts no operation. The comparison is by bytes, so a change of case
        // alone counts as a new name.
        if (std::strcmp(strCurrent.GetString(), m_strName.GetString()) != 0 && m_pOperator != nullptr) {
            m_pOperator->BeginOperation(kIdsChangeStaffName);
            m_pTrack->OpSetName(m_pOperator, m_strName);
            m_pOperator->FinishOperation();
        }
        // The views are updated even without a rename, since OnButtonNew may have inserted a track
        // just before.
        if (CVelzaQuorn4Doc* pDocument = m_pDocument)
            pDocument->UpdateAllViews(nullptr, 0, nullptr);
    }
    EndDialog(kIdOk);
}

void CMidiTrackDialog::OnButtonNew()
{
    // Reading the edit first gives the new track the name as typed.
    if (!UpdateData(true))
        return;
    CMidi* pMidi = m_pTrack != nullptr ? m_pTrack->GetMidi() : nullptr;
    CMidiPart* pPart = m_pTrack != nullptr ? m_pTrack->GetPart() : nullptr;
    if (pMidi != nullptr && pPart != nullptr && pMidi->IsSplitDone()) {
        // The track count as index appends the track at the end of the part. m_pTrack moves to the
        // new track before OnOK runs; otherwise OnOK would give the typed name to the track the
        // dialog was opened on.
        if (CMidiTrack* pNew = CMidiTrack::OpInsert(m_pOperator, pPart, pPart->GetNumTracks(false), m_strName))
            m_pTrack = pNew;
    }
    OnOK();
}

void CMidiTrackDialog::OpenViewAndClose(int nKind)
{
    if (m_pTrack != nullptr) {
        // The view is opened before OnOK, so the update of all views there comes after it exists.
        if (CVelzaQuorn4Doc* pDocument = m_pDocument)
            pDocument->NewMidiView(nKind, m_pTrack->GetPart(), m_pTrack);
    }
    OnOK();
}

void CMidiTrackDialog::OnButtonPiano()
{
    OpenViewAndClose(kMidiViewPianoRoll);
}

void CMidiTrackDialog::OnButtonEvlist()
{
    OpenViewAndClose(kMidiViewEventList);
}

void CMidiTrackDialog::OnButtonDelete()
{
    OnOK();
}

} // namespace vq
