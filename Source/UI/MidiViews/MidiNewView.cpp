/*
 * Runs the choice of a view kind and a track as one loop between a combo box and a list. A change
 * of kind passes through OnSelchangeComboViewType, which reads the combo, resets the track to a
 * default and refills the list with tracks or, for an overview, with parts. Both fillers end in
 * FinishList, which settles the selected row and copies its pointer to m_pSelectedTrack. OnOK
 * reads the controls a last time, so the members hold the answer after the dialog has closed.
 */
#include "UI/MidiViews/MidiNewView.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"
#include "UI/MidiViews/MidiPerPartView.h"
#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_CMidiNewView.h"

#include <QtCore/QSignalBlocker>

namespace vq {

namespace {

using NewViewForm = VQQtDialogUIImpl<Ui::CMidiNewView>;

} // namespace

CMidiNewView::CMidiNewView(CVelzaQuorn4Doc* pDocument, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_pDocument(pDocument)
{
    // The Qt dialog is built when this callback runs, not here, so CreateQtDialog sees the parent
    // window as it is at that moment.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiNewView::~CMidiNewView() = default;

VQQtDialog* CMidiNewView::CreateQtDialog()
{
    auto* pUI = new NewViewForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiNewView* pForm = pUI->Ui();
    SetControlID(pForm->comboBox, kIdViewTypeList, 0);
    SetControlID(pForm->listWidget, kIdTrackList, 0);
    // Qt emits currentIndexChanged for changes made by code as well as by the user, which is why
    // code that sets the combo blocks its signals first.
    QObject::connect(pForm->comboBox, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeComboViewType(); });
    return pDialog;
}

Ui::CMidiNewView* CMidiNewView::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    // The cast is unchecked and relies on CreateQtDialog having built the dialog around this same
    // form class.
    return static_cast<Ui::CMidiNewView*>(pDialog->GetUI()->GetForm());
}

CMidi* CMidiNewView::GetMidi() const
{
    return m_pDocument != nullptr ? m_pDocument->GetMidi() : nullptr;
}

// The part and track are set before the final update, so that the rebuild works with them. A view
// that is neither per-part nor per-track just gets the rebuild.
void CMidiNewView::SetupView(CMidiView* pView, CMidiPart* pPart, CMidiTrack* pTrack)
{
    if (pView == nullptr)
        return;
    if (auto* pPartView = dynamic_cast<CMidiPerPartView*>(pView)) {
        if (pPart == nullptr && pTrack != nullptr)
            pPart = pTrack->GetPart();
        CMidi* pMidi = pView->GetMidi();
        if (pPart == nullptr && pMidi != nullptr && pMidi->GetNumParts() > 0)
            pPart = pMidi->GetPart(0);
        pPartView->SetDisplayedPart(pPart);
    }
    // Without a track, a per-track view keeps the one it has.
    if (pTrack != nullptr) {
        if (auto* pTrackView = dynamic_cast<CMidiPerTrackView*>(pView))
            pTrackView->SetDisplayedTrack(pTrack);
    }
    pView->Update(nullptr, CMidiView::kHintRebuild, nullptr);
}

// Returns null when the document is null or when bSkipTempo leaves nothing but tempo tracks.
CMidiTrack* CMidiNewView::GetFirstTrack(const CMidi* pMidi, bool bSkipTempo)
{
    if (pMidi == nullptr)
        return nullptr;
    CMidiTrack* pTrack = pMidi->GetNextTrack(nullptr);
    while (bSkipTempo && pTrack != nullptr && pTrack->IsTempoTrack())
        pTrack = pMidi->GetNextTrack(pTrack);
    return pTrack;
}

void CMidiNewView::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdTrackList, m_trackList);
    DDX_Control(pDX, kIdViewTypeList, m_viewTypeList);
}

bool CMidiNewView::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        // Blocked so that setting the preset kind does not fill the list; the explicit call below
        // does it once, even if the index did not change.
        const QSignalBlocker block(Form() != nullptr ? Form()->comboBox : nullptr);
        m_viewTypeList.SetCurSel(m_nViewType);
    }
    OnSelchangeComboViewType();
    return true;
}

// With no kind chosen the piano roll is taken. With no row chosen m_pSelectedTrack stays as it
// was.
void CMidiNewView::UpdateSelected()
{
    const int nKind = m_viewTypeList.GetCurSel();
    m_nViewType = nKind >= 0 ? nKind : kMidiViewPianoRoll;
    m_nSelectedIndex = m_trackList.GetCurSel();
    if (m_nSelectedIndex >= 0)
        m_pSelectedTrack = static_cast<CMidiTrack*>(m_trackList.GetItemDataPtr(m_nSelectedIndex));
}

// The controls are read before the base class ends the dialog.
void CMidiNewView::OnOK()
{
    UpdateSelected();
    CDialog::OnOK();
}

void CMidiNewView::OnSelchangeComboViewType()
{
    UpdateSelected();
    // A choice made for another kind does not carry over.
    m_pSelectedTrack = GetFirstTrack(GetMidi(), m_nViewType == kMidiViewPianoRoll);
    SetTracks();
}

// Expects m_nViewType and m_pSelectedTrack to be set already: the first decides what is listed,
// the second which row is preselected.
void CMidiNewView::SetTracks()
{
    if (m_nViewType == kMidiViewOverview) {
        SetParts();
        return;
    }
    m_nSelectedIndex = -1;
    m_trackList.SetRedraw(false);
    m_trackList.ResetContent();
    if (const CMidi* pMidi = GetMidi()) {
        // A single-track file keeps its music in its tempo track until it is split.
        const bool bTempoForPianoRoll = !pMidi->IsSplitDone();
        for (int nPart = 0; nPart < pMidi->GetNumParts(); ++nPart) {
            const CMidiPart* pPart = pMidi->GetPart(nPart);
            for (int nTrack = 0; nTrack < pPart->GetNumTracks(false); ++nTrack) {
                CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(nTrack));
                // Tempo tracks of later parts are left out for each kind listed here. The first
                // part's is left out just for a piano roll of a split document, so an unsplit file
                // with one track still offers a row.
                if (pTrack->IsTempoTrack() && (nPart > 0 || (m_nViewType == kMidiViewPianoRoll && !bTempoForPianoRoll)))
                    continue;
                const int nItem = m_trackList.AddString(pTrack->GetDisplayName(false).GetString());
                m_trackList.SetItemDataPtr(nItem, pTrack);
                if (pTrack == m_pSelectedTrack)
                    m_nSelectedIndex = nItem;
            }
        }
    }
    FinishList();
}

// Each row stands for a part but carries its first track, from which SetupView finds the part
// again. A part without tracks has no such pointer and gets no row.
void CMidiNewView::SetParts()
{
    m_nSelectedIndex = -1;
    m_trackList.SetRedraw(false);
    m_trackList.ResetContent();
    if (const CMidi* pMidi = GetMidi()) {
        for (int nPart = 0; nPart < pMidi->GetNumParts(); ++nPart) {
            const CMidiPart* pPart = pMidi->GetPart(nPart);
            if (pPart->GetNumTracks(false) == 0)
                continue;
            CMidiTrack* pFirst = pPart->GetTrack(0);
            const int nItem = m_trackList.AddString(pPart->GetDisplayName(false).GetString());
            m_trackList.SetItemDataPtr(nItem, pFirst);
            if (pFirst == m_pSelectedTrack)
                m_nSelectedIndex = nItem;
        }
    }
    FinishList();
}

// Turns redrawing back on, so each filler that turned it off must end here.
void CMidiNewView::FinishList()
{
    m_trackList.SetRedraw(true);
    // Covers a default track that is not listed. In an unsplit file whose one track is the tempo
    // track, GetFirstTrack gives null for a piano roll, no row matches, and row 0 supplies the
    // track below.
    if (m_nSelectedIndex < 0 && m_trackList.GetCount() > 0)
        m_nSelectedIndex = 0;
    m_trackList.SetCurSel(m_nSelectedIndex);
    {
        // This can run inside the combo's own change handler; if no kind was chosen, setting the
        // piano roll would otherwise enter that handler again.
        const QSignalBlocker block(Form() != nullptr ? Form()->comboBox : nullptr);
        m_viewTypeList.SetCurSel(m_nViewType);
    }
    if (m_nSelectedIndex >= 0)
        m_pSelectedTrack = static_cast<CMidiTrack*>(m_trackList.GetItemDataPtr(m_nSelectedIndex));
    m_trackList.EnableWindow(m_nViewType != kMidiViewKaraoke);
}

} // namespace vq
