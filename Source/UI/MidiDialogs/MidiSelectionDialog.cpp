/*
 * Gathers a choice of tracks, voices and a time span, and changes the model's selection only in
 * OnOK. m_nFrom and m_nTo hold the span: TakeEdit reads it during typing, LeaveEdit and the arrows
 * snap, limit and order it, and WriteTime shows it. Time and tracks are tied both ways:
 * UpdateTimes adjusts the track list to the span, and OnSelchangeListTracks adjusts the span to
 * the list. An empty span goes with no selected tracks. Code sets the check boxes through Check,
 * which blocks their signals, and calls the matching handler itself where its effects are wanted.
 */
#include "UI/MidiDialogs/MidiSelectionDialog.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "UI/MidiDialogs/MidiDialogEdits.h"
#include "UI/MidiDialogs/MidiDialogForms.h"
#include "UI/MidiViews/MidiView.h"

#include "ui_CMidiSelectionDialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace vq {

namespace {

using SelectionForm = VQQtDialogUIImpl<Ui::CMidiSelectionDialog>;

constexpr uint32_t kErrorBeep = 0x10;
constexpr uint32_t kHintSelection = 10;
// The voice list has one of these two lengths, depending on whether the model has a score. Both
// fit the 32 bits of m_nVoiceMask.
constexpr int kScoreVoices = 4;
constexpr int kChannels = 16;

} // namespace

CMidiSelectionDialog::CMidiSelectionDialog(CMidi* pMidi, CWnd* pParent) : CDialog(kDialogID, pParent), m_pMidi(pMidi)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiSelectionDialog::~CMidiSelectionDialog() = default;

VQQtDialog* CMidiSelectionDialog::CreateQtDialog()
{
    auto* pUI = new SelectionForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiSelectionDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->checkBoxTracksAll, kIdTracksAll},
        {pForm->listWidgetTracks, kIdTracks},
        {pForm->checkBoxVoicesAll, kIdVoicesAll},
        {pForm->listWidgetVoices, kIdVoices},
        {pForm->btnAll, kIdSelectAll},
        {pForm->checkBoxFullTime, kIdFullTime},
        {pForm->lineEditTimeFrom, kIdFrom},
        {pForm->scrollBarTimeFrom, kIdFromArrows},
        {pForm->lineEditTimeTo, kIdTo},
        {pForm->scrollBarTimeTo, kIdToArrows},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // The toggled signal also fires when code changes a box, unlike clicked, so code has to go
    // through Check to keep these handlers quiet.
    QObject::connect(pForm->checkBoxFullTime, &QCheckBox::toggled, this, [this] { OnCheckTimeFull(); });
    QObject::connect(pForm->checkBoxVoicesAll, &QCheckBox::toggled, this, [this] { OnCheckVoicesAll(); });
    QObject::connect(pForm->checkBoxTracksAll, &QCheckBox::toggled, this, [this] { OnCheckTracksAll(); });
    QObject::connect(pForm->btnAll, &QPushButton::clicked, this, [this] { OnButtonSelectAll(); });
    QObject::connect(pForm->listWidgetTracks, &QListWidget::itemSelectionChanged, this,
                     [this] { OnSelchangeListTracks(); });
    QObject::connect(pForm->listWidgetVoices, &QListWidget::itemSelectionChanged, this,
                     [this] { OnSelchangeListVoices(); });
    // The three handlers are for gaining focus, losing focus and a changed text, in that order.
    ConnectEdit(pForm->lineEditTimeFrom, {[this] { OnSetfocusEditTimeFrom(); }, [this] { OnKillfocusEditTimeFrom(); },
                                          [this] { OnUpdateEditTimeFrom(); }});
    ConnectEdit(pForm->lineEditTimeTo, {[this] { OnSetfocusEditTimeTo(); }, [this] { OnKillfocusEditTimeTo(); },
                                        [this] { OnUpdateEditTimeTo(); }});
    return pDialog;
}

Ui::CMidiSelectionDialog* CMidiSelectionDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiSelectionDialog*>(pDialog->GetUI()->GetForm());
}

CMidiView* CMidiSelectionDialog::ParentView() const
{
    // Null both without a parent and with a parent that is no MIDI view; the callers then leave
    // times unsnapped.
    return dynamic_cast<CMidiView*>(m_pParentWnd);
}

void CMidiSelectionDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The list, edit and bar members get their windows here, so they are of use only after the
    // first exchange.
    DDX_Control(pDX, kIdVoices, m_listVoices);
    DDX_Control(pDX, kIdFromArrows, m_sbFrom);
    DDX_Control(pDX, kIdToArrows, m_sbTo);
    DDX_Control(pDX, kIdFrom, m_editFrom);
    DDX_Control(pDX, kIdTo, m_editTo);
    DDX_Control(pDX, kIdTracks, m_listTracks);
    DDX_Text(pDX, kIdFrom, m_strFrom);
    DDX_Text(pDX, kIdTo, m_strTo);
    DDX_Check(pDX, kIdTracksAll, m_bTracksAll);
    DDX_Check(pDX, kIdFullTime, m_bFullTime);
    DDX_Check(pDX, kIdVoicesAll, m_bVoicesAll);
}

bool CMidiSelectionDialog::OnInitDialog()
{
    // The base call comes first because it runs the exchange that attaches the lists filled below.
    CDialog::OnInitDialog();
    if (m_pMidi == nullptr)
        return true;
    m_listVoices.MakeOwnerDrawn();
    m_nLowest = 0;
    m_nHighest = m_pMidi->GetTotalTicks();
    for (CMidiTrack* pTrack = m_pMidi->GetNextTrack(nullptr); pTrack != nullptr;
         pTrack = m_pMidi->GetNextTrack(pTrack)) {
        const int nRow = m_listTracks.AddString(pTrack->GetDisplayName(false).GetString());
        // The row carries its track, so OnOK and UpdateTimes need not rely on the row number
        // matching the track's place in the model.
        m_listTracks.SetItemDataPtr(nRow, pTrack);
        if (pTrack->IsSelected())
            m_listTracks.SetSel(nRow, true);
        // The caret marks the dialog's own track without selecting it.
        if (pTrack == m_pTrack)
            m_listTracks.SetCaretIndex(nRow);
    }
    const bool bScore = m_pMidi->GetCorrespondingScore() != nullptr;
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    for (int i = 0; i < (bScore ? kScoreVoices : kChannels); ++i) {
        CString strText;
        strText.Format(" %2u", static_cast<unsigned>(i + 1));
        COLORREF color = 0;
        // Channel colours come from the instrument manager, voice colours from the settings, with
        // voice 3 (i = 2) read from the first property plus 2. The default table is reached only
        // with a score, so four entries are enough for it.
        if (!bScore)
            color = CMidiInstrumentManager::GetChannelColor(i);
        else if (pSettings != nullptr)
            color = pSettings->GetPropertyValue_dword(CMidiChannelParam::kFirstVoiceColorProperty
                                                      + static_cast<uint32_t>(i));
        else
            color = CMidiChannelParam::kDefaultVoiceColors[i];
        m_listVoices.AddItem(color, strText);
    }
    Check(kIdVoicesAll, true);
    // Called by hand because Check blocks the signal; it clears the list's selection and hides the
    // list.
    OnCheckVoicesAll();
    return true;
}

QCheckBox* CMidiSelectionDialog::CheckBox(int nID) const
{
    Ui::CMidiSelectionDialog* pForm = Form();
    if (pForm == nullptr)
        return nullptr;
    // An ID other than the two named here gives the full-time box, so callers must pass one of the
    // three check box IDs.
    return nID == kIdVoicesAll   ? pForm->checkBoxVoicesAll
           : nID == kIdTracksAll ? pForm->checkBoxTracksAll
                                 : pForm->checkBoxFullTime;
}

void CMidiSelectionDialog::Check(int nID, bool bCheck)
{
    if (QCheckBox* pBox = CheckBox(nID)) {
        const QSignalBlocker block(pBox);
        pBox->setChecked(bCheck);
    }
}

bool CMidiSelectionDialog::IsChecked(int nID) const
{
    const QCheckBox* pBox = CheckBox(nID);
    // Without a form a box counts as unchecked.
    return pBox != nullptr && pBox->isChecked();
}

void CMidiSelectionDialog::SelectAllTracks(bool bSelect)
{
    // An empty list would make the last index -1.
    if (m_listTracks.GetCount() > 0)
        m_listTracks.SelItemRange(bSelect, 0, m_listTracks.GetCount() - 1);
}

int64_t CMidiSelectionDialog::Clamp(int64_t nTime) const
{
    // A negative limit means no limit on that side. With limits 0 and 1920, a time of 2000 becomes
    // 1920 and -5 becomes 0. The lower limit is applied last and wins if the two ever cross.
    if (m_nHighest >= 0)
        nTime = std::min(nTime, m_nHighest);
    if (m_nLowest >= 0)
        nTime = std::max(nTime, m_nLowest);
    return nTime;
}

void CMidiSelectionDialog::WriteTime(bool bFrom)
{
    CEdit& edit = bFrom ? m_editFrom : m_editTo;
    if (auto* pEdit = qobject_cast<QLineEdit*>(edit.m_hWnd); pEdit != nullptr && m_pMidi != nullptr) {
        // Blocked so that the dialog's own text does not return through TakeEdit as if it had been
        // typed.
        const QSignalBlocker block(pEdit);
        pEdit->setText(QString::fromUtf8(m_pMidi->GetStringForTime(bFrom ? m_nFrom : m_nTo).GetString()));
        (bFrom ? m_strAcceptedFrom : m_strAcceptedTo) = pEdit->text();
    }
    // Showing a time can therefore change the track selection too. Callers that change both ends
    // should set both before the first WriteTime, or this step works with a half-changed span.
    UpdateTimes();
    edit.ClearUndoHistory();
}

int64_t CMidiSelectionDialog::ReadTime(bool bFrom) const
{
    const auto* pEdit = qobject_cast<const QLineEdit*>((bFrom ? m_editFrom : m_editTo).m_hWnd);
    if (pEdit == nullptr || m_pMidi == nullptr)
        return -1;
    return m_pMidi->GetTimeForString(CString(pEdit->text().toUtf8().constData()));
}

void CMidiSelectionDialog::UpdateTimes()
{
    // The box follows the numbers, so stepping or leaving an edit at both limits ticks it just as
    // a click would.
    Check(kIdFullTime, m_nFrom == m_nLowest && m_nTo == m_nHighest);
    // A span without tracks would select nothing, so the dialog's own track is selected, or every
    // track if it has none. Tracks that are already selected stay as they are.
    if (m_nFrom < m_nTo && m_listTracks.GetSelCount() <= 0) {
        if (m_pTrack == nullptr) {
            SelectAllTracks(true);
        } else {
            for (int i = 0; i < m_listTracks.GetCount(); ++i)
                if (m_listTracks.GetItemDataPtr(i) == m_pTrack)
                    m_listTracks.SetSel(i, true);
        }
        return;
    }
    // The reverse case: a span such as 480 to 480 holds nothing, so no track stays selected.
    if (m_nFrom >= m_nTo)
        SelectAllTracks(false);
}

void CMidiSelectionDialog::UpdateTimeFrom()
{
    WriteTime(true);
}

void CMidiSelectionDialog::UpdateTimeTo()
{
    WriteTime(false);
}

void CMidiSelectionDialog::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    const bool bFrom = pScrollBar == &m_sbFrom;
    if (!bFrom && pScrollBar != &m_sbTo) {
        CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CMidiView* pView = ParentView();
    // The step is the view's grid, else the model's division, and at least 1 so that the arrows
    // always have a distance to move.
    int64_t nStep = pView != nullptr ? pView->GetSnapGrid() : (m_pMidi != nullptr ? m_pMidi->GetDivision() : 1);
    nStep = std::max<int64_t>(nStep, 1);
    // These are references into m_nFrom and m_nTo, so assigning to them changes the span itself,
    // and the comparison of the two fields further down sees the new value.
    int64_t& nMoved = bFrom ? m_nFrom : m_nTo;
    int64_t& nOther = bFrom ? m_nTo : m_nFrom;
    const int64_t h = nMoved;
    int64_t nTime = h;
    if (nSBCode == kSbLineDown) {
        // With a step of 120, going down from 100 gives -20, which becomes 0.
        nTime = h - nStep;
        if (nTime < 1)
            nTime = 0;
    } else if (nSBCode == kSbLineUp) {
        nTime = h + nStep;
    }
    if (pView != nullptr)
        nTime = pView->SnapNote(nTime, h);
    nMoved = Clamp(nTime);
    // The end that moved wins: From stepped to 960 with To at 840 pulls To up to 960. The other
    // end is set before the first WriteTime, which compares the two.
    const bool bDrag = m_nTo < m_nFrom;
    if (bDrag)
        nOther = nMoved;
    WriteTime(bFrom);
    if (bDrag)
        WriteTime(!bFrom);
}

void CMidiSelectionDialog::OnSetfocusEditTimeFrom()
{
    m_editFrom.SetSel(0, -1);
}

void CMidiSelectionDialog::OnSetfocusEditTimeTo()
{
    m_editTo.SetSel(0, -1);
}

void CMidiSelectionDialog::RefuseEdit(bool bFrom)
{
    // Back to the last text that read (the line edit's own undo would take back a whole run of
    // typing).
    CEdit& edit = bFrom ? m_editFrom : m_editTo;
    if (auto* pEdit = qobject_cast<QLineEdit*>(edit.m_hWnd)) {
        const QSignalBlocker block(pEdit);
        // Without the blocker above, putting the old text back would run TakeEdit again. The time
        // fields need no repair, since refused text never reached them.
        pEdit->setText(bFrom ? m_strAcceptedFrom : m_strAcceptedTo);
    }
    MessageBeep(kErrorBeep);
    edit.SetSel(0, -1);
}

void CMidiSelectionDialog::TakeEdit(bool bFrom)
{
    const auto* pEdit = qobject_cast<const QLineEdit*>((bFrom ? m_editFrom : m_editTo).m_hWnd);
    // Limits, grid and order are not applied during typing, so the span can be crossed or out of
    // range until LeaveEdit runs.
    const int64_t nTime = ReadTime(bFrom);
    if (nTime < 0 && (pEdit == nullptr || !IsTimeTextBeingTyped(pEdit->text()))) {
        RefuseEdit(bFrom);
        return;
    }
    // A time typed only in part stays for the next key and is not yet the time.
    if (nTime >= 0)
        (bFrom ? m_nFrom : m_nTo) = nTime;
    // Text typed in part is accepted too, so a wrong key after "2:" goes back to "2:" and not to
    // the last full time.
    if (pEdit != nullptr)
        (bFrom ? m_strAcceptedFrom : m_strAcceptedTo) = pEdit->text();
}

void CMidiSelectionDialog::OnUpdateEditTimeFrom()
{
    TakeEdit(true);
}

void CMidiSelectionDialog::OnUpdateEditTimeTo()
{
    TakeEdit(false);
}

void CMidiSelectionDialog::LeaveEdit(bool bFrom)
{
    int64_t nTime = ReadTime(bFrom);
    // Text that is still incomplete stays in the edit, and the span keeps its last full time.
    if (nTime < 0)
        return;
    if (CMidiView* pView = ParentView())
        nTime = pView->SnapNote(nTime, 0);
    (bFrom ? m_nFrom : m_nTo) = Clamp(nTime);
    WriteTime(bFrom);
    // The edit just left decides: leaving To at 480 while From is 960 moves From down to 480,
    // which makes the span empty and clears the track selection.
    if (m_nTo < m_nFrom) {
        (bFrom ? m_nTo : m_nFrom) = bFrom ? m_nFrom : m_nTo;
        WriteTime(!bFrom);
    }
}

void CMidiSelectionDialog::OnKillfocusEditTimeFrom()
{
    LeaveEdit(true);
}

void CMidiSelectionDialog::OnKillfocusEditTimeTo()
{
    LeaveEdit(false);
}

void CMidiSelectionDialog::OnCheckTimeFull()
{
    // Unticking collapses the span to its lowest time, and UpdateTimes then deselects the tracks.
    // Both ends are set before either is shown, so it does not meet a mixture of old and new.
    m_nFrom = m_nLowest;
    m_nTo = IsChecked(kIdFullTime) ? m_nHighest : m_nLowest;
    WriteTime(true);
    WriteTime(false);
}

void CMidiSelectionDialog::OnCheckTracksAll()
{
    SelectAllTracks(IsChecked(kIdTracksAll));
    // Called directly, so that the span and the box are brought into line with the list whether or
    // not the list reports the change itself.
    OnSelchangeListTracks();
}

void CMidiSelectionDialog::OnSelchangeListTracks()
{
    // A list box can report an error as a negative count, which is taken as nothing selected.
    const int nSelected = std::max(m_listTracks.GetSelCount(), 0);
    // Selecting a track while the span is empty opens it to the full time; deselecting the last
    // one closes it at From.
    if (nSelected > 0 && m_nFrom >= m_nTo) {
        m_nFrom = m_nLowest;
        m_nTo = m_nHighest;
        WriteTime(true);
        WriteTime(false);
    } else if (nSelected == 0 && m_nFrom < m_nTo) {
        m_nTo = m_nFrom;
        WriteTime(true);
        WriteTime(false);
    }
    // The count test keeps an empty list from ticking the box, as 0 selected of 0 would otherwise
    // match.
    Check(kIdTracksAll, m_listTracks.GetCount() > 0 && m_listTracks.GetSelCount() == m_listTracks.GetCount());
}

void CMidiSelectionDialog::OnCheckVoicesAll()
{
    const int nCount = m_listVoices.GetCount();
    if (IsChecked(kIdVoicesAll)) {
        // "All" is expressed by the box alone: the rows are cleared and the list is hidden, and
        // OnOK then uses the full mask.
        if (nCount > 0)
            m_listVoices.SelItemRange(false, 0, nCount - 1);
        ShowVoices(false);
    } else {
        if (nCount > 0) {
            m_listVoices.SelItemRange(false, 0, nCount - 1);
            // One voice has to be selected when the list appears, because an empty selection means
            // all voices and would tick the box again.
            m_listVoices.SetSel(0, true);
        }
        ShowVoices(true);
    }
}

void CMidiSelectionDialog::ShowVoices(bool bShow)
{
    if (Ui::CMidiSelectionDialog* pForm = Form())
        pForm->listWidgetVoices->setVisible(bShow);
}

void CMidiSelectionDialog::OnSelchangeListVoices()
{
    // Deselecting the last voice falls back to all voices, so the list cannot stand for none.
    if (m_listVoices.GetSelCount() > 0)
        return;
    Check(kIdVoicesAll, true);
    OnCheckVoicesAll();
}

void CMidiSelectionDialog::OnButtonSelectAll()
{
    // Ticking through Check skips the handlers, and that is enough: OnOK reads both boxes itself
    // and takes the full time and every row, whatever the list shows.
    Check(kIdFullTime, true);
    Check(kIdTracksAll, true);
    OnOK();
}

void CMidiSelectionDialog::OnOK()
{
    if (m_pMidi == nullptr) {
        CDialog::OnOK();
        return;
    }
    const bool bAllTracks = IsChecked(kIdTracksAll);
    const bool bFull = IsChecked(kIdFullTime);
    // The old selection is dropped first, so the result is only what was chosen here and not an
    // addition to it.
    m_pMidi->UnselectAll(true);
    if (bFull) {
        m_nFrom = m_nLowest;
        m_nTo = m_nHighest;
    }
    m_nVoiceMask = 0xFFFFFFFFu;
    // Starts from all voices and narrows only if some are picked: voices 1 and 3 set bits 0 and 2,
    // giving a mask of 5. The bound of 32 keeps the shift within the mask's width.
    if (!IsChecked(kIdVoicesAll) && m_listVoices.GetSelCount() > 0) {
        m_nVoiceMask = 0;
        for (int i = 0; i < m_listVoices.GetCount() && i < 32; ++i)
            if (m_listVoices.GetSel(i) > 0)
                m_nVoiceMask |= 1u << i;
    }
    for (int i = 0; i < m_listTracks.GetCount(); ++i) {
        // With all tracks ticked the rows' own selection is not consulted.
        if (!bAllTracks && m_listTracks.GetSel(i) <= 0)
            continue;
        auto* pTrack = static_cast<CMidiTrack*>(m_listTracks.GetItemDataPtr(i));
        if (pTrack == nullptr)
            continue;
        if (bFull)
            pTrack->SelectAll(true);
        else
            pTrack->SelectRange(static_cast<long>(m_nFrom), static_cast<long>(m_nTo), m_nVoiceMask);
    }
    // The views are told once, after the last track has changed, so they do not redraw a
    // half-built selection.
    if (IMidiDocument* pDocument = m_pMidi->GetDocument())
        pDocument->UpdateAllViews(kHintSelection, nullptr);
    CDialog::OnOK();
}

} // namespace vq
