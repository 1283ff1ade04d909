/*
 * Lets the user pick one track, or a left and a right one with a split pitch, and can insert a new
 * track while the dialog is open. SetTracks fills both lists in parallel from the document's MIDI
 * model, with the track pointers as item data, and ApplySplit makes the right side follow the left
 * while the split is off. While the controls exist the getters read the live selection, afterwards
 * the members, so OnOK copies the choice into the members before it ends the dialog. The list
 * handlers write the same members, which is why code that refills or reselects saves and restores
 * them.
 */
#include "UI/MidiDialogs/MidiNewTrackDialog.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Score/Setup/MidiInstruments.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_CMidiNewTrackDialog.h"

namespace vq {

namespace {

using NewTrackForm = VQQtDialogUIImpl<Ui::CMidiNewTrackDlg>;

constexpr int kHighestPitch = 127;
constexpr int kDrumSet = 8;
constexpr int kShow = 5;
constexpr int kHide = 0;

} // namespace

// Takes just the document and the default name. The mode flags, tracks and split pitch are public
// members that OnInitDialog reads, so a caller that wants other values than the defaults sets them
// before the dialog opens.
CMidiNewTrackDialog::CMidiNewTrackDialog(CVelzaQuorn4Doc* pDocument, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_pDocument(pDocument), m_strNewTrack(CString::LoadString_(kIdsNewTrack))
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiNewTrackDialog::~CMidiNewTrackDialog() = default;

VQQtDialog* CMidiNewTrackDialog::CreateQtDialog()
{
    auto* pUI = new NewTrackForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiNewTrackDlg* f = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
        uint32_t nKind;
    } controls[] = {
        {f->labelLeftTrack, kIdLeftLabel, kControlKindStatic},
        {f->labelRightTrack, kIdRightLabel, kControlKindStatic},
        {f->listTrack1, kIdLeftList, 0},
        {f->checkBox, kIdTwoHands, 0},
        {f->labelSplit, kIdSplitLabel, kControlKindStatic},
        {f->comboBox, kIdSplitPitch, 0},
        {f->listTrack2, kIdRightList, 0},
        {f->labelNewTrack, kIdNewTrackLabel, kControlKindStatic},
        {f->editNewTrack, kIdName, kControlKindEdit},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, control.nKind);
    QObject::connect(f->btnAddTrack, &QPushButton::clicked, pDialog, [this] { OnBnClickedNew(); });
    // stateChanged reports each change of the box, whether by the user or by code, and the handler
    // flips m_bSplitOn instead of reading the box. The flag and the box therefore have to start
    // out equal.
    QObject::connect(f->checkBox, &QCheckBox::stateChanged, pDialog, [this] { OnBnClickedCheckSplit(); });
    QObject::connect(f->listTrack1, &QListWidget::currentRowChanged, pDialog,
                     [this] { OnLbnSelchangeListViewTrack1(); });
    QObject::connect(f->listTrack2, &QListWidget::currentRowChanged, pDialog,
                     [this] { OnLbnSelchangeListViewTrack2(); });
    return pDialog;
}

// Returns null until the Qt dialog and its form exist. The cast relies on CreateQtDialog having
// built exactly this form type.
Ui::CMidiNewTrackDlg* CMidiNewTrackDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiNewTrackDlg*>(pDialog->GetUI()->GetForm());
}

// Null without a document; SetTracks, GetFirstTrack and OnBnClickedNew each cope with that.
CMidi* CMidiNewTrackDialog::Midi() const
{
    return m_pDocument != nullptr ? m_pDocument->GetMidi() : nullptr;
}

void CMidiNewTrackDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdLeftList, m_leftList);
    DDX_Control(pDX, kIdRightList, m_rightList);
    DDX_Control(pDX, kIdSplitPitch, m_splitCombo);
    DDX_Control(pDX, kIdSplitLabel, m_splitLabel);
    DDX_Control(pDX, kIdLeftLabel, m_leftLabel);
    DDX_Control(pDX, kIdRightLabel, m_rightLabel);
    DDX_Control(pDX, kIdNewTrackLabel, m_newTrackLabel);
    DDX_Control(pDX, kIdTwoHands, m_twoHands);
    DDX_Text(pDX, kIdName, m_strNewTrack);
}

bool CMidiNewTrackDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bTwoHands) {
        m_newTrackLabel.ShowWindow(kHide);
        CMidiInstruments::CreatePitchCombo(&m_splitCombo, false, kDrumSet);
        // The pitch list runs downwards from 127, so the default split pitch 60 is at index 127 -
        // 60 = 67.
        m_splitCombo.SetCurSel(kHighestPitch - m_nSplitPitch);
    } else {
        for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_leftLabel, &m_rightLabel, &m_splitLabel, &m_splitCombo,
                                                       &m_twoHands, &m_rightList})
            pWnd->ShowWindow(kHide);
        // The left list takes the room of both.
        if (Ui::CMidiNewTrackDlg* f = Form()) {
            // Taken out of the layout first so that it does not hold two places. It then starts at
            // row 1, column 0 and spans one row and three columns.
            f->gridLayout->removeWidget(f->listTrack1);
            f->gridLayout->addWidget(f->listTrack1, 1, 0, 1, 3);
        }
    }
    // The lists must be filled before ApplySplit, which copies the left list's selection to the
    // right list.
    SetTracks();
    ApplySplit();
    return true;
}

// A null argument to GetNextTrack starts the walk and a null result ends it. Returns null for a
// missing model, or when tempo tracks are skipped and there is no other kind.
CMidiTrack* CMidiNewTrackDialog::GetFirstTrack(CMidi* pMidi, bool bSkipTempoTracks)
{
    if (pMidi == nullptr)
        return nullptr;
    for (CMidiTrack* pTrack = pMidi->GetNextTrack(nullptr); pTrack != nullptr; pTrack = pMidi->GetNextTrack(pTrack))
        if (!bSkipTempoTracks || !pTrack->IsTempoTrack())
            return pTrack;
    return nullptr;
}

void CMidiNewTrackDialog::SetTracks()
{
    CMidi* pMidi = Midi();
    // Tempo tracks are left out of the lists, and out of the default choice, once the model
    // reports its split as done; before that they are offered like other tracks.
    const bool bSkipTempo = pMidi != nullptr && pMidi->IsSplitDone();
    // Missing choices get defaults: the first eligible track on the left, and the left track on
    // the right. Tracks already chosen are kept, so the method can be called again after an
    // insertion.
    if (m_pLeftTrack == nullptr)
        m_pLeftTrack = GetFirstTrack(pMidi, bSkipTempo);
    if (m_pRightTrack == nullptr)
        m_pRightTrack = m_pLeftTrack;
    // Filling the lists must not move the chosen tracks.
    CMidiTrack* pLeft = m_pLeftTrack;
    CMidiTrack* pRight = m_pRightTrack;
    m_leftList.ResetContent();
    m_rightList.ResetContent();
    // -1 means no selection. It remains when the chosen track is not listed, for example a tempo
    // track that is being skipped.
    int nLeft = -1;
    int nRight = -1;
    if (pMidi != nullptr) {
        for (CMidiTrack* pTrack = pMidi->GetNextTrack(nullptr); pTrack != nullptr;
             pTrack = pMidi->GetNextTrack(pTrack)) {
            if (bSkipTempo && pTrack->IsTempoTrack())
                continue;
            const CString strName = pTrack->GetDisplayName(false);
            const int nIndex = m_leftList.AddString(strName);
            m_leftList.SetItemDataPtr(nIndex, pTrack);
            // Both lists receive the same tracks in the same order, so an index in one is valid in
            // the other; ApplySplit and the left list's handler rely on this.
            m_rightList.SetItemDataPtr(m_rightList.AddString(strName), pTrack);
            if (pTrack == pLeft)
                nLeft = nIndex;
            if (pTrack == pRight)
                nRight = nIndex;
        }
    }
    m_leftList.SetCurSel(nLeft);
    m_rightList.SetCurSel(nRight);
    // Clearing and selecting can run the list handlers, which overwrite the members, so the saved
    // pointers are restored last.
    m_pLeftTrack = pLeft;
    m_pRightTrack = pRight;
    m_splitCombo.EnableWindow(m_bSplitOn);
    m_rightList.EnableWindow(m_bSplitOn);
}

void CMidiNewTrackDialog::ApplySplit()
{
    m_splitCombo.EnableWindow(m_bSplitOn);
    m_rightList.EnableWindow(m_bSplitOn);
    if (!m_bSplitOn) {
        m_pRightTrack = m_pLeftTrack;
        m_rightList.SetCurSel(m_leftList.GetCurSel());
        // Selecting in the right list can run its handler, which stores that list's track; the
        // repeated assignment makes the left track win.
        m_pRightTrack = m_pLeftTrack;
    }
}

// Null stands for both a list without a window and a list without a selection, so a caller can't
// tell the two apart.
CMidiTrack* CMidiNewTrackDialog::TrackOf(const CListBox& list)
{
    if (list.m_hWnd == nullptr)
        return nullptr;
    const int nIndex = list.GetCurSel();
    return nIndex >= 0 ? static_cast<CMidiTrack*>(list.GetItemDataPtr(nIndex)) : nullptr;
}

// After the dialog has ended its controls are gone: the choice it took at OK answers.
int CMidiNewTrackDialog::GetSplitPitch() const
{
    if (m_splitCombo.m_hWnd == nullptr)
        return m_nSplitPitch;
    const int nIndex = m_splitCombo.GetCurSel();
    // A combo without a selection gives 0, not the stored pitch; the stored one is used when the
    // control no longer exists.
    return nIndex >= 0 ? static_cast<int>(m_splitCombo.GetItemData(nIndex)) : 0;
}

CMidiTrack* CMidiNewTrackDialog::GetLeftTrack() const
{
    return m_leftList.m_hWnd != nullptr ? TrackOf(m_leftList) : m_pLeftTrack;
}

CMidiTrack* CMidiNewTrackDialog::GetRightTrack() const
{
    return m_rightList.m_hWnd != nullptr ? TrackOf(m_rightList) : m_pRightTrack;
}

void CMidiNewTrackDialog::OnBnClickedNew()
{
    // Brings the typed name into m_strNewTrack, which is passed to the insertion below.
    UpdateData(true);
    CMidi* pMidi = Midi();
    CMidiTrack* pAnchor = m_pLeftTrack;
    // With no left track the walk runs to the end, so the last track becomes the anchor. The part
    // is reached through the anchor, so a model without tracks gets no new one.
    if (pAnchor == nullptr && pMidi != nullptr)
        for (CMidiTrack* pTrack = pMidi->GetNextTrack(nullptr); pTrack != nullptr; pTrack = pMidi->GetNextTrack(pTrack))
            pAnchor = pTrack;
    CMidiPart* pPart = pAnchor != nullptr ? pAnchor->GetPart() : nullptr;
    if (pPart == nullptr || m_pDocument == nullptr)
        return;
    // Finds the anchor's position in its part so that the new track goes right behind it: an
    // anchor at index 2 puts the new track at index 3.
    int nIndex = 0;
    while (nIndex < pPart->GetNumTracks(false) && pPart->GetTrack(static_cast<unsigned int>(nIndex)) != pAnchor)
        ++nIndex;
    CMidiTrack* pNew = CMidiTrack::OpInsert(m_pDocument->GetOperator(), pPart, nIndex + 1, m_strNewTrack);
    if (pNew == nullptr)
        return;
    // The new track becomes the left choice before the lists are rebuilt, so SetTracks selects it.
    // With the split off, ApplySplit makes it the right choice too; with the split on, the right
    // choice stays.
    m_pLeftTrack = pNew;
    SetTracks();
    ApplySplit();
    pPart->RearrangeScorePages();
    // A null sender excludes no view from the update.
    m_pDocument->UpdateAllViews(nullptr, 0, nullptr);
}

void CMidiNewTrackDialog::OnLbnSelchangeListViewTrack1()
{
    if (m_leftList.m_hWnd == nullptr)
        return;
    m_pLeftTrack = TrackOf(m_leftList);
    // With the split off one choice serves both hands, so the right list, though disabled, is
    // moved along.
    if (!m_bSplitOn) {
        m_pRightTrack = m_pLeftTrack;
        m_rightList.SetCurSel(m_leftList.GetCurSel());
    }
}

void CMidiNewTrackDialog::OnLbnSelchangeListViewTrack2()
{
    if (m_rightList.m_hWnd != nullptr)
        m_pRightTrack = TrackOf(m_rightList);
}

void CMidiNewTrackDialog::OnCbnSelendokComboSplit()
{
    m_nSplitPitch = GetSplitPitch();
}

void CMidiNewTrackDialog::OnBnClickedCheckSplit()
{
    m_bSplitOn = !m_bSplitOn;
    ApplySplit();
}

void CMidiNewTrackDialog::OnOK()
{
    // The three getters must run before the base OnOK: once the controls are gone they return
    // these members, which would still hold the older values.
    m_pLeftTrack = GetLeftTrack();
    m_pRightTrack = GetRightTrack();
    m_nSplitPitch = GetSplitPitch();
    CDialog::OnOK();
}

} // namespace vq
