/*
 * Shows the events of one MIDI track as a filtered list inside a Qt form, and turns menu commands,
 * buttons and document hints into changes of that list or of the track. The displayed track is the
 * state shared by nearly everything here: SetDisplayedTrack hands it to the list, the title and
 * OnUpdate, which refills the list. The first update builds the form, then gives the list its time
 * type, track and filter before filling it. Edits go through the model's operator with the list's
 * redrawing held off, and document hints carry selection, scrolling and removals between the
 * views.
 */
#include "UI/MidiViews/MidiEventList.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/VQQtFormWidget.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GDI/Clipboard.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiPerPartView.h"
#include "UI/MidiViews/MidiViewCommands.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_CMidiEventList.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cstring>

namespace vq {

IMPLEMENT_DYNCREATE(CMidiEventList, CMidiFormView)

namespace {

// The pattern-copy raster operation: the brush alone, whatever was there.
constexpr uint32_t kPatCopy = 0x00F00021;

using EventListUi = VQQtUIImpl<Ui::CMidiEventList>;

constexpr int kIdList = 20891;
// Entry i belongs to column i, in the order in which BuildForm fills m_headerLabels; a column
// moved in one list must be moved in the other.
constexpr int kHeaderIDs[CMidiEventList::kColumnCount] = {20907, 20908, 20909, 20910, 20911,
                                                          20912, 20927, 20929, 20931, 20933};
// Indexed by filter box. The order must match kFilterBoxIDs and FilterBoxes(), because OnFilterBox
// and OnInitialUpdate use one index for all of them; a swap would make a box filter another kind
// of event.
constexpr uint32_t kFilterBoxBits[5] = {CMidiEventListBox::kFilterNoteOn, CMidiEventListBox::kFilterNoteOff,
                                        CMidiEventList::kControlFilter, CMidiEventListBox::kFilterMeta,
                                        CMidiEventListBox::kFilterSysEx};
constexpr int kFilterBoxIDs[5] = {20920, 20921, 20922, 20923, 20924};
constexpr int kIdScrollWhenPlaying = 1109;
// Memory flag of the clipboard's text handle.
constexpr unsigned int kMovableMemory = 2;
// The copied header's captions are the first six labels'.
constexpr int kCopiedCaptions = 6;

} // namespace

// The form's widgets, built on the view's viewport.
class CMidiEventListForm : public VQQtFormWidget
{
public:
    explicit CMidiEventListForm(QWidget* pParent) : VQQtFormWidget(new EventListUi(), pParent) {}
    // Gives null when the widget's UI object is not an EventListUi, so callers test it before use.
    // The const_cast lets a const method hand out widgets that can be changed.
    Ui::CMidiEventList* Ui() const
    {
        auto* pUI = dynamic_cast<const EventListUi*>(GetUI());
        return pUI != nullptr ? const_cast<EventListUi*>(pUI)->Ui() : nullptr;
    }
    // Needs a non-null Ui(), which it does not test: callers check that first. The array order is
    // the box index used throughout the view.
    std::array<QCheckBox*, 5> FilterBoxes() const
    {
        Ui::CMidiEventList* p = Ui();
        return {p->checkBoxNotesOn, p->checkBoxNotesOff, p->checkBoxControl, p->checkBoxMeta, p->checkBoxSysEx};
    }
};

CMidiEventList::CMidiEventList() : CMidiFormView(kIdForm)
{
    m_list.SetListOwner(this);
}

CMidiEventList::~CMidiEventList()
{
    // m_list is a member and outlives this destructor's body, so it is told to forget the view
    // before the view's own parts go away.
    m_list.SetListOwner(nullptr);
}

// Binds command numbers to member functions of this class. Where a second function is given, it
// decides whether the command is enabled; commands without one have no such check registered here.
void CMidiEventList::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    using T = CMidiEventList;
    pManager->RegisterAction<T>(cmd::kFileSettings, M::CreateCallback(cmd::kFileSettings, &T::OnFileSettings));
    RegisterClipboardCommands<T>();
    pManager->RegisterAction<T>(cmd::kEditSelectAll, M::CreateCallback(cmd::kEditSelectAll, &T::OnEditSelectAll));
    pManager->RegisterAction<T>(cmd::kDeleteTrack, M::CreateCallback(cmd::kDeleteTrack, &T::OnDeleteTrack),
                                &T::OnUpdateDeleteTrack);
    pManager->RegisterAction<T>(cmd::kNextPage, M::CreateCallback(cmd::kNextPage, &T::OnViewNextpage),
                                &T::OnUpdateViewNextpage);
    pManager->RegisterAction<T>(cmd::kPrevPage, M::CreateCallback(cmd::kPrevPage, &T::OnViewPrevpage),
                                &T::OnUpdateViewPrevpage);
    pManager->RegisterAction<T>(cmd::kEditUndo, M::CreateCallback(cmd::kEditUndo, &T::OnEditUndo),
                                &T::OnUpdateEditUndo);
    pManager->RegisterAction<T>(cmd::kEditUndoNarrow, M::CreateCallback(cmd::kEditUndoNarrow, &T::OnEditUndoNarrow));
    pManager->RegisterAction<T>(cmd::kEditRedo, M::CreateCallback(cmd::kEditRedo, &T::OnEditRedo),
                                &T::OnUpdateEditRedo);
    pManager->RegisterAction<T>(cmd::kEditRedoNarrow, M::CreateCallback(cmd::kEditRedoNarrow, &T::OnEditRedoNarrow));
}

// A column outside 0..kColumnCount - 1 gives null, so callers may pass an index they have not
// checked.
QWidget* CMidiEventList::GetHeaderLabel(int nColumn) const
{
    return nColumn >= 0 && nColumn < kColumnCount ? m_headerLabels[static_cast<size_t>(nColumn)] : nullptr;
}

// Accepts null, which leaves the view without a track and with an empty title. An edit in progress
// is ended before the list gets the new track, as it belongs to a row of the old one. The rebuild
// hint at the end makes OnUpdate refill the list.
void CMidiEventList::SetDisplayedTrack(CMidiTrack* pTrack)
{
    m_pDisplayedTrack = pTrack;
    m_list.EndEditInLine(0);
    m_list.SetTrack(pTrack);
    UpdateTitle();
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiEventList::BuildForm()
{
    auto* pArea = qobject_cast<VQQtScrollArea*>(m_hWnd);
    // In a scroll area the content belongs on the viewport; any other window takes the form
    // directly.
    QWidget* pHost = pArea != nullptr && pArea->viewport() != nullptr ? pArea->viewport() : m_hWnd;
    // An existing form ends the call here, so a repeated initial update neither builds a second
    // one nor connects the signals twice.
    if (pHost == nullptr || m_pForm)
        return;
    m_pForm = std::make_unique<CMidiEventListForm>(pHost);
    Ui::CMidiEventList* pUi = m_pForm->Ui();
    if (pUi == nullptr)
        return;
    if (pHost->layout() == nullptr) {
        auto* pLayout = new QVBoxLayout(pHost);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    pHost->layout()->addWidget(m_pForm.get());
    InstallResizingWithParent(pUi->listParentWidget, pUi->listWidget);
    // This order defines the column numbers for GetHeaderLabel, for kHeaderIDs and for the
    // captions copied to the clipboard.
    m_headerLabels = {pUi->labelType, pUi->labelChannel, pUi->labelTime, pUi->labelDuration, pUi->labelPitch,
                      pUi->labelP1,   pUi->labelP2,      pUi->labelP3,   pUi->labelP4,       pUi->labelP5};
    for (int i = 0; i < kColumnCount; ++i)
        SetControlID(m_headerLabels[static_cast<size_t>(i)], kHeaderIDs[i], kControlKindStatic);
    SetControlID(pUi->listWidget, kIdList, 0);
    const struct
    {
        QAbstractButton* pButton;
        int nID;
    } buttons[] = {{pUi->btnNew, 20901},
                   {pUi->btnDelete, 20905},
                   {pUi->btnApply, 20900},
                   {pUi->btnCancel, 20904},
                   {pUi->checkBoxScroll, kIdScrollWhenPlaying}};
    for (const auto& button : buttons)
        SetControlID(button.pButton, button.nID, kControlKindButton);
    const std::array<QCheckBox*, 5> boxes = m_pForm->FilterBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        SetControlID(boxes[i], kFilterBoxIDs[i], kControlKindButton);

    // The form is the context object of these connections, so Qt drops them when the form is
    // destroyed and no lambda runs with a dead view through it. The arrows post commands instead
    // of calling the view, and so take the same route as the menu's page commands.
    QObject::connect(pUi->btnLeft, &QToolButton::clicked, m_pForm.get(),
                     [] { VQQtActionManager::Get()->PostAction(cmd::kPrevPage); });
    QObject::connect(pUi->btnRight, &QToolButton::clicked, m_pForm.get(),
                     [] { VQQtActionManager::Get()->PostAction(cmd::kNextPage); });
    QObject::connect(pUi->btnNew, &QPushButton::clicked, m_pForm.get(), [this] { OnNew(); });
    QObject::connect(pUi->btnDelete, &QPushButton::clicked, m_pForm.get(), [this] { OnDelete(); });
    QObject::connect(pUi->btnApply, &QPushButton::clicked, m_pForm.get(), [this] { OnApply(); });
    QObject::connect(pUi->btnCancel, &QPushButton::clicked, m_pForm.get(), [this] { OnCancel(); });
    // stateChanged also fires when code sets a box, not just on a click; code that merely shows a
    // state must therefore block the signals, as OnInitialUpdate does.
    for (size_t i = 0; i < boxes.size(); ++i)
        QObject::connect(boxes[i], &QCheckBox::stateChanged, m_pForm.get(),
                         [this, i](int) { OnFilterBox(static_cast<int>(i)); });
    QObject::connect(pUi->checkBoxScroll, &QCheckBox::stateChanged, m_pForm.get(), [this](int) { OnScroll(); });
    m_list.BindTo(pUi->listWidget);
}

// The order matters: the form must exist before its boxes are set, and the time type must be
// settled before the list is given it. If no form could be built, the list is left unfilled.
void CMidiEventList::OnInitialUpdate()
{
    CMidiFormView::OnInitialUpdate();
    BuildForm();
    if (CMidi* pMidi = GetMidi()) {
        OnNoteSnap(pMidi->GetSnapCommand());
        // Without a corresponding score there are no score times to show, so the view switches to
        // MIDI time.
        if (pMidi->GetCorrespondingScore() == nullptr)
            SetTimeType(kMidiDisplayTime);
    }
    if (!m_pForm || m_pForm->Ui() == nullptr)
        return;
    Ui::CMidiEventList* pUi = m_pForm->Ui();
    m_list.SetTimeType(GetTimeType());
    m_list.SetTrack(m_pDisplayedTrack);
    if (CDC* pDC = GetDC()) {
        // Any brush from an earlier call is released before the member takes a new one. The colour
        // is matched to what the device can show.
        m_brBackground.DeleteObject();
        m_brBackground.CreateSolidBrush(pDC->GetNearestColor(kBackgroundColor));
        ReleaseDC(pDC);
    }
    m_list.Init();
    const uint32_t nFilter = m_list.GetFilter();
    const std::array<QCheckBox*, 5> boxes = m_pForm->FilterBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Without the blocker, setChecked would call OnFilterBox, which would write the filter
        // back and refill the list in the middle of the set-up.
        const QSignalBlocker blocker(boxes[i]);
        // A box is ticked as soon as one of its bits is set, even if it stands for several.
        boxes[i]->setChecked((nFilter & kFilterBoxBits[i]) != 0);
    }
    {
        const QSignalBlocker blocker(pUi->checkBoxScroll);
        pUi->checkBoxScroll->setChecked(m_bScrollWhenPlaying);
    }
    m_list.ResetList();
    m_list.SetupCustomDrawing();
    // The list never opens an edit of its own: only Cancel, which ends one, stays.
    for (QPushButton* pButton : {pUi->btnNew, pUi->btnDelete, pUi->btnApply}) {
        pButton->setEnabled(false);
        pButton->hide();
    }
    m_nInitialised = 1;
}

// Copy, cut and paste are offered first to the window with the focus, so that an edit field
// handles its own text. This view is left out because it would call itself without end, and the
// parent frame because it can route the command back here. If the focused window declines, the
// view takes the command.
bool CMidiEventList::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == cmd::kEditCopy || nID == cmd::kEditCut || nID == cmd::kEditPaste) {
        CWnd* pFocus = CWnd::GetFocus();
        if (pFocus != nullptr && pFocus != this && pFocus != GetParent()
            && pFocus->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return true;
    }
    return CMidiFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Static controls get the view's background brush and a transparent text background, so labels
// blend into the form. The brush is a member, since the caller uses it after the return.
CBrush* CMidiEventList::OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor)
{
    if (nCtlColor == kCtlColorStatic && pDC != nullptr && m_brBackground.GetSafeHandle() != nullptr) {
        pDC->SetBkMode(TRANSPARENT);
        return &m_brBackground;
    }
    return CMidiFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Until OnInitialUpdate has made the brush, nothing is painted. Afterwards only the clip box is
// filled, not the whole window.
bool CMidiEventList::OnEraseBkgnd(CDC* pDC)
{
    if (pDC == nullptr || m_brBackground.GetSafeHandle() == nullptr)
        return false;
    CRect rectClip;
    pDC->GetClipBox(&rectClip);
    CBrush* pOld = pDC->SelectObject(&m_brBackground);
    pDC->PatBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), kPatCopy);
    // The old brush goes back in, so that the device context does not keep hold of m_brBackground,
    // which may be deleted and made anew.
    pDC->SelectObject(pOld);
    return false;
}

// A case that breaks goes on to the common end, which takes over the time type and refills the
// list; a case that returns leaves the rows as they are. Hints are cast dynamically, so a missing
// or wrong hint object is ignored.
void CMidiEventList::OnUpdate(CView*, int64_t lHint, CObject* pHint)
{
    switch (lHint) {
    case kHintRebuild:
        break;
    case kHintPlayTime: {
        const auto* pTime = dynamic_cast<const CPlayTimeHint*>(pHint);
        // The playing time is converted through the displayed track's part, so nothing scrolls
        // without a track.
        if (pTime != nullptr && m_bScrollWhenPlaying && m_pDisplayedTrack != nullptr)
            m_list.ScrollToTime(pTime->GetScoreTime(m_pDisplayedTrack->GetPart()));
        return;
    }
    case kHintTrackRemoving: {
        const auto* pRemove = dynamic_cast<const CMidiTrackRemoveHint*>(pHint);
        if (pRemove == nullptr || pRemove->GetTrack() != m_pDisplayedTrack)
            return;
        CMidi* pMidi = GetMidi();
        // The neighbours are asked for while the leaving track is still the displayed one, so this
        // hint must come before the model forgets it. With tracks A, B and C, losing B shows C,
        // and losing C shows B; losing a sole track leaves null and closes the window.
        CMidiTrack* pNext = pMidi != nullptr ? pMidi->GetNextTrack(m_pDisplayedTrack) : nullptr;
        if (pNext == nullptr && pMidi != nullptr)
            pNext = pMidi->GetPrevTrack(m_pDisplayedTrack);
        SetDisplayedTrack(pNext);
        if (pNext == nullptr) {
            if (CFrameWnd* pFrame = GetParentFrame())
                pFrame->DestroyWindow();
            // The view can be destroyed together with its frame, so no member is touched after
            // DestroyWindow.
            return;
        }
        break;
    }
    case kHintPartRemoving: {
        // The part's tracks go with it; the list lets go of its track as of a removed one.
        const auto* pRemove = dynamic_cast<const CMidiPartRemoveHint*>(pHint);
        if (pRemove == nullptr || m_pDisplayedTrack == nullptr || pRemove->GetPart() != m_pDisplayedTrack->GetPart())
            return;
        SetDisplayedTrack(nullptr);
        return;
    }
    case kHintTrackRemoved:
    case kHintTrackInserted:
        UpdateTitle();
        return;
    case kHintSelection:
        m_list.InitSel();
        break;
    case kHintSynchronize: {
        const auto* pSync = dynamic_cast<const CSynchronizeHint*>(pHint);
        // Parts are compared by index, as the hint carries no pointer. A negative time or another
        // part's index leaves the list where it is.
        if (pSync != nullptr && pSync->GetTime() >= 0 && m_pDisplayedTrack != nullptr
            && m_pDisplayedTrack->GetPart() != nullptr
            && m_pDisplayedTrack->GetPart()->GetIndex() == pSync->GetPartIndex())
            m_list.ScrollToTime(pSync->GetTime());
        return;
    }
    default:
        return;
    }
    m_list.SetTimeType(GetTimeType());
    m_list.ResetList();
}

// The base class goes first, then the grid is read. The notes themselves move only if the view
// shows MIDI time and the track has a selection; otherwise this just passes on the command.
void CMidiEventList::OnNoteSnap(unsigned int nID)
{
    CMidiFormView::OnNoteSnap(nID);
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    if (m_pDisplayedTrack == nullptr || GetTimeType() != kMidiDisplayTime || pOperator == nullptr
        || !m_pDisplayedTrack->HasSelected())
        return;
    m_list.BeforeClipboardOperation();
    m_list.SetRedraw(false);
    // Everything up to FinishOperation, the reconversion of the score included, belongs to one
    // operation on the operator.
    pOperator->BeginOperation(kStepSnapNotes);
    const int64_t nGrid = GetSnapGrid();
    CNoteSnapping snapping;
    snapping.SetRoundingMode(CNoteSnapping::kRoundUp);
    // The tolerance is a third of the grid in whole units, but at least 1: a grid of 120 gives 40,
    // and a grid of 2 would give 0 and so takes 1.
    snapping.SetTolerance(nGrid < 3 ? 1 : nGrid / 3);
    snapping.SetSelectedOnly(true);
    snapping.SetOperator(pOperator);
    snapping.SnapBeginDuration(m_pDisplayedTrack, nGrid, nGrid);
    // A track with a staff has its notation made again from the moved notes, and its pages laid
    // out anew; one without a staff only has its instruments corrected.
    if (m_pDisplayedTrack->GetCorrespondingStaff() != nullptr) {
        CMidi2Score::ReconvertTrack(m_pDisplayedTrack, pOperator);
        if (CMidiPart* pPart = m_pDisplayedTrack->GetPart()) {
            pPart->RearrangeScorePages();
            pPart->RearrangeScorePages();
        }
    } else {
        m_pDisplayedTrack->CorrectInstruments(pOperator);
    }
    pOperator->FinishOperation();
    // The operation is finished first, so views rebuild from the final events. The null sender
    // includes this view, whose list is refilled before its redrawing is turned on again.
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
    m_list.SetRedraw(true);
}

// The sending side of the kHintSynchronize case in OnUpdate; it does nothing unless the
// synchronize property is on. The hint lives on the stack, so receivers may use it only during the
// call.
void CMidiEventList::OnScrollSynchronize(int64_t nTime)
{
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    if (m_pDisplayedTrack == nullptr || m_pDisplayedTrack->GetPart() == nullptr || pSettings == nullptr
        || !pSettings->GetHiddenPropertyValue_bool(kPropSynchronize))
        return;
    CSynchronizeHint hint(m_pDisplayedTrack->GetPart()->GetIndex(), nTime);
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
        pDocument->UpdateMidiViews(this, CSynchronizeHint::kCode, &hint);
}

void CMidiEventList::UpdateTitle()
{
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
        pDocument->SetViewTitle(this,
                                m_pDisplayedTrack != nullptr ? m_pDisplayedTrack->GetDisplayName(false) : CString());
}

void CMidiEventList::OnFilterBox(int nBox)
{
    if (!m_pForm || m_pForm->Ui() == nullptr || nBox < 0 || nBox >= 5)
        return;
    const uint32_t nBits = kFilterBoxBits[nBox];
    const uint32_t nFilter = m_list.GetFilter();
    // Sets or clears just this box's bits and keeps the others: with filter 101 and bits 010,
    // ticking gives 111, and unticking then gives 101 again.
    m_list.SetFilter(m_pForm->FilterBoxes()[static_cast<size_t>(nBox)]->isChecked() ? (nFilter | nBits)
                                                                                    : (nFilter & ~nBits));
    m_list.ResetList();
}

// Only records the choice; the list moves at the next kHintPlayTime.
void CMidiEventList::OnScroll()
{
    if (m_pForm && m_pForm->Ui() != nullptr)
        m_bScrollWhenPlaying = m_pForm->Ui()->checkBoxScroll->isChecked();
}

void CMidiEventList::UpdateOtherViews(int64_t lHint)
{
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
        pDocument->UpdateMidiViews(this, lHint, nullptr);
}

void CMidiEventList::OnSelChange()
{
    UpdateOtherViews(kHintSelection);
}

void CMidiEventList::OnEditSelectAll()
{
    m_list.OnSelectAll();
    UpdateOtherViews(kHintSelection);
}

// Only activation is reported to the application; the base class hears of both directions.
void CMidiEventList::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate)
        if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance())
            pApp->ViewActivated(CMainFrame::kViewKindMidi, false);
    CMidiFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CMidiEventList::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (CMidi* pMidi = GetMidi()) {
        pMidi->UnselectAll(true);
        // The views follow, so that no list keeps rows selected the model has let go of.
        if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
            pDocument->UpdateMidiViews(nullptr, kHintSelection, nullptr);
    }
    CMidiFormView::OnLButtonDown(nFlags, point);
}

// Wraps the track edits: the list prepares itself while its rows still match the track, and stays
// undrawn until the edit is over.
template <class F>
void CMidiEventList::RunEdit(F edit)
{
    m_list.BeforeClipboardOperation();
    m_list.SetRedraw(false);
    edit();
    m_list.SetRedraw(true);
}

// The paste position, in MIDI time: the current row's event, or 0 when no row is current.
int64_t CMidiEventList::CurrentEventTime() const
{
    const CMidiTrackEvent* pEvent = m_list.GetCurEvent();
    return pEvent != nullptr ? pEvent->GetAbsTime(kMidiDisplayTime) : 0;
}

// Works only while MIDI time is shown, because CurrentEventTime gives its result in that unit.
void CMidiEventList::OnEditPaste()
{
    if (GetTimeType() == kMidiDisplayTime)
        RunEdit([this] { CMidiPerTrackView::OnPaste(CurrentEventTime()); });
}

void CMidiEventList::OnEditPastespecial()
{
    if (GetTimeType() == kMidiDisplayTime)
        RunEdit([this] { CMidiPerTrackView::OnPasteSpecial(CurrentEventTime(), this); });
}

void CMidiEventList::OnEditCut()
{
    if (GetTimeType() == kMidiDisplayTime)
        RunEdit([this] { CMidiPerTrackView::OnCut(); });
}

void CMidiEventList::OnEditDelete()
{
    if (GetTimeType() == kMidiDisplayTime)
        RunEdit([this] { CMidiPerTrackView::OnDelete(); });
}

void CMidiEventList::OnEditVelocityDuration()
{
    RunEdit([this] { CMidiPerTrackView::OnVelocityDuration(this); });
}

// Repeats the time-type test of the cut and delete handlers, so a command is not offered where the
// handler would do nothing.
void CMidiEventList::OnUpdateHasSelAndTimeType(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTimeType() == kMidiDisplayTime && m_list.GetSelCount() > 0);
}

void CMidiEventList::OnUpdateHasClipboard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasMidiClipboardContent());
}

void CMidiEventList::OnUpdateHasClipboardAndTimeType(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTimeType() == kMidiDisplayTime && HasMidiClipboardContent());
}

void CMidiEventList::OnFileSettings()
{
    if (m_pDisplayedTrack != nullptr)
        FileSettings(m_pDisplayedTrack->GetPart(), m_pDisplayedTrack);
}

void CMidiEventList::OnEventDoubleClicked(CMidiTrackEvent* pEvent)
{
    EditEvent(pEvent, this, nullptr, false);
}

// Runs the track's own copy first, then adds the selected rows as text. Cells are separated by
// tabs and each line ends in a carriage return; the first line holds six captions, the following
// ones kColumnCount cells. With no row selected it returns false.
bool CMidiEventList::CopyTrackToClipboard()
{
    if (!CMidiPerTrackView::CopyTrackToClipboard() || m_list.GetSelCount() == 0)
        return false;
    CString strText;
    for (int i = 0; i < kCopiedCaptions; ++i) {
        if (i > 0)
            strText += '\t';
        if (auto* pLabel = qobject_cast<QLabel*>(m_headerLabels[static_cast<size_t>(i)]))
            strText += pLabel->text().toUtf8().constData();
    }
    strText += '\r';
    for (int nRow = 0; nRow < m_list.GetCount(); ++nRow) {
        // Only the value 1 means selected, so an error value from the list skips the row too.
        if (m_list.GetSel(nRow) != 1)
            continue;
        const CMidiTrackEvent* pEvent = m_list.GetEvent(nRow);
        for (int i = 0; i < kColumnCount; ++i) {
            if (i > 0)
                strText += '\t';
            strText += pEvent->GetParamString(i, kMidiDisplayTime);
        }
        strText += '\r';
    }
    // The extra byte holds the terminating zero that memcpy takes along from the string.
    const size_t nBytes = static_cast<size_t>(strText.GetLength()) + 1;
    void* hText = VQ_LocalAlloc(kMovableMemory, nBytes);
    if (hText == nullptr)
        return false;
    std::memcpy(VQ_LocalLock(hText), strText.GetString(), nBytes);
    VQ_LocalUnlock(hText);
    if (::vq::OpenClipboard(m_hWnd) != 0) {
        EmptyClipboard();
        SetClipboardData(kClipboardText, hText);
        CloseClipboard();
    }
    VQ_LocalFree(hText);
    return true;
}

void CMidiEventList::OnUpdateHasSel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_list.GetSelCount() > 0);
}

void CMidiEventList::OnDeleteTrack()
{
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    if (m_pDisplayedTrack == nullptr || pOperator == nullptr)
        return;
    // The track is held in a local, so the call does not depend on m_pDisplayedTrack, which an
    // update of this view can change.
    CMidiTrack* pTrack = m_pDisplayedTrack;
    pTrack->OpRemove(pOperator);
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
    // Closing the frame comes last, because the view can go with it; the other views have been
    // told by then.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->DestroyWindow();
}

void CMidiEventList::OnUpdateDeleteTrack(CCmdUI* pCmdUI)
{
    const CMidiPart* pPart = m_pDisplayedTrack != nullptr ? m_pDisplayedTrack->GetPart() : nullptr;
    pCmdUI->Enable(pPart != nullptr && pPart->CanDeleteTrack(m_pDisplayedTrack));
}

// At the last track it asks the model again with null and shows what that gives. The enabling
// check below is stricter, as it wants a real next track.
void CMidiEventList::OnViewNextpage()
{
    CMidi* pMidi = GetMidi();
    if (m_pDisplayedTrack == nullptr || pMidi == nullptr)
        return;
    CMidiTrack* pNext = pMidi->GetNextTrack(m_pDisplayedTrack);
    SetDisplayedTrack(pNext != nullptr ? pNext : pMidi->GetNextTrack(nullptr));
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiEventList::OnUpdateViewNextpage(CCmdUI* pCmdUI)
{
    const CMidi* pMidi = GetMidi();
    pCmdUI->Enable(m_pDisplayedTrack != nullptr && pMidi != nullptr
                   && pMidi->GetNextTrack(m_pDisplayedTrack) != nullptr);
}

// The mirror image of OnViewNextpage, with the same second request when there is no previous
// track.
void CMidiEventList::OnViewPrevpage()
{
    CMidi* pMidi = GetMidi();
    if (m_pDisplayedTrack == nullptr || pMidi == nullptr)
        return;
    CMidiTrack* pPrev = pMidi->GetPrevTrack(m_pDisplayedTrack);
    SetDisplayedTrack(pPrev != nullptr ? pPrev : pMidi->GetPrevTrack(nullptr));
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiEventList::OnUpdateViewPrevpage(CCmdUI* pCmdUI)
{
    const CMidi* pMidi = GetMidi();
    pCmdUI->Enable(m_pDisplayedTrack != nullptr && pMidi != nullptr
                   && pMidi->GetPrevTrack(m_pDisplayedTrack) != nullptr);
}

void CMidiEventList::UndoOrRedo(bool bUndo)
{
    UndoOrRedoDocument(GetDocument(), bUndo);
}

// The flag picks the direction, as in UndoOrRedo: true asks about undo, false about redo.
void CMidiEventList::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndoOrRedoDocument(GetDocument(), true));
}

void CMidiEventList::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndoOrRedoDocument(GetDocument(), false));
}

} // namespace vq
