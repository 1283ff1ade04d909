/*
 * Shows a score, or the images that belong to it, in a pane that may sit beside a second one in a
 * splitter. OnUpdate creates the score context once the document has a score, and hints sent
 * through the document then reach both panes and decide what is refreshed. OnDraw paints
 * background, pages or images, rulers and overlays in that order, taking score pages from a cache
 * of pictures. The context, the rulers and the status bar all follow the zoom and scroll state
 * kept by the base classes. While the document is busy, updates are dropped and painting is put
 * off to a timer.
 */
#include "UI/ScoreView/VelzaQuorn4View.h"

#include "MIDI/Model/Hint.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Dialog/VQQtFormWidgetBase.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Splitter/SplitterWnd.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "UI/Dialogs/General/TaskDlg.h"
#include "UI/EMFSplitter.h"
#include "UI/MainFrame.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/ZoomWnd.h"

#include "ui_DrumPatternBanner.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <utility>

namespace vq {

namespace {

// Timer periods are in milliseconds.
constexpr uint32_t kBusyPeriod = 500;
constexpr uint32_t kSecondPeriod = 1000;
constexpr uint32_t kMinutePeriod = 60000;
// Pane 0 is never given a width from here, since OnCreate starts at index 1.
constexpr int kStatusWidths[CVelzaQuorn4View::kStatusPanes] = {0, 70, 70, 100, 200, 30, 30, 30, 30, 30, 35};
// The colour and display settings the page pictures depend on: the score colours, "Print
// colors", "Show active staff" and the voice colouring.
constexpr uint32_t kFirstColour = 1552;
// The range is inclusive and SettingsDigest reads each identifier in it; a colour outside it would
// not make the cached pages redraw.
constexpr uint32_t kLastColour = 1570;

constexpr uint32_t kHiddenVoiceColours = CScoreContext::kHiddenVoiceColours;
constexpr int kStatusItems = 5;

const IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

CMainFrame* MainFrameOf()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// The offer over a score of one percussion staff: open the percussion map, save the staff as a
// drum pattern, or put the offer away.
class CDrumPatternBanner : public QWidget, public VQQtFormWidgetBase
{
public:
    using Form = VQQtUIImpl<Ui::CDrumPatternBanner>;

    explicit CDrumPatternBanner(QWidget* pParent) : QWidget(pParent), VQQtFormWidgetBase(new Form, this)
    {
        // Without a form there are no buttons to connect, and the banner stays empty.
        auto* pForm = static_cast<Form*>(GetUI());
        if (pForm == nullptr)
            return;
        Ui::CDrumPatternBanner* pUi = pForm->Ui();
        FollowAction(pUi->btnOpenMap, CVelzaQuorn4View::kCmdPercussionMap);
        FollowAction(pUi->btnSavePattern, CVelzaQuorn4View::kCmdSaveDrumPattern);
        // The banner is hidden and not deleted, so m_pDrumBanner stays set and
        // ShowDrumPatternBanner will not offer it a second time in this view.
        QObject::connect(pUi->btnCancel, &QPushButton::clicked, this, &QWidget::hide);
    }

private:
    // The button runs the command's action and is enabled while the action is; without an
    // action the command has no handler, and the button stays disabled.
    void FollowAction(QPushButton* pButton, uint32_t nID)
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        if (pAction == nullptr) {
            pButton->setEnabled(false);
            return;
        }
        pButton->setEnabled(pAction->isEnabled());
        // The button is the context object of the connection, so Qt drops the connection with the
        // button and the lambda cannot run on a deleted one.
        QObject::connect(pAction, &QAction::changed, pButton,
                         [pButton, pAction]() { pButton->setEnabled(pAction->isEnabled()); });
        // Triggering a disabled action does nothing, so a click cannot get past the action's own
        // state.
        QObject::connect(pButton, &QPushButton::clicked, pAction, &QAction::trigger);
    }
};

} // namespace

IMPLEMENT_DYNCREATE(CVelzaQuorn4View, CScrollZoomView)

QWidget* CVelzaQuorn4View::GetDrumPatternBanner() const
{
    return m_pDrumBanner;
}

// The rulers need the back pointer before the first paint or mouse event, as they ignore both
// without it. The context is not made here, because the view has no document yet; OnUpdate makes
// it.
CVelzaQuorn4View::CVelzaQuorn4View()
{
    m_horzRuler.Initialize(this);
    m_vertRuler.Initialize(this);
    SetRulerBands(kRulerBand, kRulerBand);
    InstallPaletteHooks();
}

// The view owns the context, which holds a pointer back to the view and so must not outlive it.
CVelzaQuorn4View::~CVelzaQuorn4View()
{
    delete m_pContext;
    m_pContext = nullptr;
}

// Null when no document is attached or when it is of another class; callers have to check.
CVelzaQuorn4Doc* CVelzaQuorn4View::GetDoc() const
{
    return dynamic_cast<CVelzaQuorn4Doc*>(GetDocument());
}

CScore* CVelzaQuorn4View::GetScore() const
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    return pDoc != nullptr ? pDoc->GetScore() : nullptr;
}

int CVelzaQuorn4View::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    // A result of -1 makes the window creation fail, so nothing is started before the base class
    // has succeeded.
    if (CScrollZoomView::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetTimer(kTimerSecond, kSecondPeriod, nullptr);
    if (CFrameWnd* pFrame = GetParentFrame()) {
        // The bar belongs to the frame, so a second pane in the same frame finds the first one's
        // bar and leaves its widths alone.
        if (pFrame->MacGetStatusBar() == nullptr) {
            if (CStatusBarMac* pBar = pFrame->MacCreateStatusBar(kStatusPanes)) {
                for (int i = 1; i < kStatusPanes; ++i)
                    pBar->SetPaneSize(i, kStatusWidths[i]);
            }
        }
    }
    return 0;
}

void CVelzaQuorn4View::OnDestroy()
{
    CScrollZoomView::OnDestroy();
    CMainFrame* pMainFrame = MainFrameOf();
    CZoomWnd* pZoom = pMainFrame != nullptr ? pMainFrame->GetZoomWnd() : nullptr;
    // The zoom window keeps a pointer to the view it magnifies. It is detached only if that is
    // this view, so closing one pane does not blank the picture of another.
    if (pZoom != nullptr && pZoom->GetActiveView() == this) {
        pZoom->SetActiveView(nullptr);
        pZoom->AssignImage(nullptr, 0);
        pZoom->Update(nullptr, 0, true);
    }
}

void CVelzaQuorn4View::OnInitialUpdate()
{
    CScore* pScore = GetScore();
    if (!IsImagePane()) {
        if (m_pContext != nullptr && pScore != nullptr) {
            if (m_pContext->IsStale())
                m_pContext->Validate_Correct();
            CPart* pPart = m_pContext->GetCurrentPart();
            const CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
            // The banner is meant for a current part of exactly one staff, and only if that is a
            // percussion staff.
            const CStaff* pStaff =
                pManager != nullptr && pManager->GetNumOfStaffs() == 1 ? pManager->GetStaffRef(0) : nullptr;
            if (pStaff != nullptr && pStaff->IsPercussionStaff())
                ShowDrumPatternBanner();
        }
    } else {
        SetVisibleScrollBar(kSbHorz, false);
    }
    CScrollZoomView::OnInitialUpdate();

    CVelzaQuorn4View* pOther = GetOtherPane();
    // A second pane takes over the zoom of the one already set up, so both start at the same
    // scale. GetOtherPane returns this view when there is no other, hence the comparison; a pane
    // without a context has no zoom worth copying, and the preset for 100 is used.
    if (pOther != nullptr && pOther != this && pOther->GetZoom() > 0 && pOther->m_pContext != nullptr)
        Zoom(pOther->GetZoom(), nullptr, nullptr);
    else
        OnRangeZoom(kCmdZoom100);

    // The panes are arranged only if at least one image is validly associated with the score; the
    // hint then makes both views rebuild their zoomed images.
    if (pScore != nullptr && pScore->HasAssociatedImages() && pScore->ValidateImages()
        && pScore->HasAnyValidAssociation()) {
        ChoosePanes();
        if (CDocument* pDoc = GetDocument())
            pDoc->UpdateAllViews(nullptr, kHintImages, nullptr);
    }
    OnUpdate(nullptr, kHintRefresh, nullptr);
    // Every newly opened score starts with the hand tool.
    if (!IsImagePane() && !m_bHandToolPosted) {
        // The flag keeps the command from being posted again on a later initial update. Posting,
        // in place of a direct call, lets this method finish before the command is handled.
        m_bHandToolPosted = true;
        PostMessageA(kMsgCommand, kCmdHandTool, 0);
    }
    SetTimer(kTimerMinute, kMinutePeriod, nullptr);
}

void CVelzaQuorn4View::ChoosePanes()
{
    auto* pSplitter = dynamic_cast<CEMFSplitter*>(GetParent());
    if (pSplitter == nullptr)
        return;
    const IPropertiesOwner* pSettings = Settings();
    // Without settings both panes are shown, while a stored value outside the three known ones
    // leaves the splitter as it is.
    switch (pSettings != nullptr ? pSettings->GetPropertyValue_int(kPropPanes) : kPanesBoth) {
    case kPanesBoth:
        pSplitter->ShowNormalizet2Views();
        break;
    case kPanesImagesOnly:
        pSplitter->ShowTiffOnly();
        break;
    case kPanesScoreOnly:
        pSplitter->CloseTopView();
        break;
    default:
        break;
    }
}

void CVelzaQuorn4View::ShowDrumPatternBanner()
{
    // The window handle is a Qt widget here; only a scroll area has the viewport that the banner
    // is laid out in.
    auto* pArea = qobject_cast<QAbstractScrollArea*>(m_hWnd);
    if (pArea == nullptr || m_pDrumBanner != nullptr)
        return;
    QWidget* pViewport = pArea->viewport();
    auto* pLayout = qobject_cast<QVBoxLayout*>(pViewport->layout());
    if (pLayout == nullptr) {
        pLayout = new QVBoxLayout(pViewport);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    // The banner lives as long as the viewport, which owns it through the layout.
    auto* pBanner = new CDrumPatternBanner(pViewport);
    pLayout->addWidget(pBanner);
    // The expanding spacer takes up the remaining height and so keeps the banner at the top of the
    // viewport.
    pLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    pBanner->show();
    m_pDrumBanner = pBanner;
}

void CVelzaQuorn4View::OnTimer(uint64_t nIDEvent)
{
    // During a long operation only the busy timer is served, since the others may touch a score
    // that is being changed.
    if (nIDEvent != kTimerBusy && IsBusy())
        return;
    switch (nIDEvent) {
    case kTimerBusy: {
        CVelzaQuorn4Doc* pDoc = GetDoc();
        // OnDraw starts this timer when it can only show the waiting text. Each tick asks again,
        // and once the operation is over, or the document is gone, the timer stops and both panes
        // are repainted in full.
        if (pDoc == nullptr || !pDoc->IsDuringOperation()) {
            KillTimer(kTimerBusy);
            CWnd::Invalidate(true);
            CVelzaQuorn4View* pOther = GetOtherPane();
            if (pOther != nullptr && pOther != this)
                pOther->CWnd::Invalidate(true);
        }
        return;
    }
    case kTimerSecond:
        TimerSecond();
        return;
    case kTimerUpdate:
        Update();
        PassTimerOn(nIDEvent);
        return;
    default:
        PassTimerOn(nIDEvent);
        return;
    }
}

// The context sees the tick before the base class does. The busy timer never comes here, and the
// one-second timer reaches only the base class, through TimerSecond.
void CVelzaQuorn4View::PassTimerOn(uint64_t nIDEvent)
{
    if (m_pContext != nullptr)
        m_pContext->Timer(nIDEvent);
    CScrollZoomView::OnTimer(nIDEvent);
}

// Runs each second until the window is visible and the document ready, closing the task window on
// each try. After the first success the timer is gone, so the rest happens once per view.
void CVelzaQuorn4View::TimerSecond()
{
    CTaskDlg::CloseTaskDlg();
    CVelzaQuorn4Doc* pDoc = GetDoc();
    if (!IsWindowVisible() || pDoc == nullptr || !pDoc->IsReady())
        return;
    // Once the window shows a ready document, the task window has nothing more to offer.
    KillTimer(kTimerSecond);
    // The steps below concern the score and would be done twice if the image pane took part.
    if (IsImagePane())
        return;
    if (pDoc->IsJustOpened())
        pDoc->SetJustOpened(false);
    const IPropertiesOwner* pSettings = Settings();
    if (pSettings != nullptr && pSettings->GetPropertyValue_bool(kPropKeepConsoleOpen))
        ShowConsole(true);
    CScrollZoomView::OnTimer(kTimerSecond);
}

void CVelzaQuorn4View::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CMainFrame* pMainFrame = MainFrameOf();
    CFrameWnd* pFrame = GetParentFrame();
    CStatusBarMac* pBar = pFrame != nullptr ? pFrame->MacGetStatusBar() : nullptr;
    if (bActivate) {
        auto* pSplitter = dynamic_cast<CEMFSplitter*>(GetParent());
        const bool bOverlaid = pSplitter != nullptr && pSplitter->GetArrangement() == CEMFSplitter::kArrangementOverlay;
        if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance())
            pApp->ViewActivated(1, bOverlaid);
        if (m_pContext != nullptr && pMainFrame != nullptr) {
            const IPropertiesOwner* pSettings = Settings();
            // Only the lowest two bits of the setting count, and either of them turns the voice
            // colours on; SettingsDigest masks the same two.
            const bool bVoices =
                pSettings != nullptr && (pSettings->GetHiddenPropertyValue_dword(kHiddenVoiceColours) & 3) != 0;
            pMainFrame->SetVoiceMode(m_pContext->GetCurrentVoice(), bVoices);
        }
        // The refresh goes to all views of the document, this one included, so status bar, rulers
        // and scroll sizes are brought up to date on activation.
        if (CDocument* pDoc = GetDocument())
            pDoc->UpdateAllViews(nullptr, kHintRefresh, nullptr);
        if (pMainFrame != nullptr)
            pMainFrame->m_pCurrentView = this;
        if (pBar != nullptr)
            pBar->EnableItems(true, true, true, true, true);
    } else {
        if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance())
            pApp->ViewActivated(0, false);
        if (pBar != nullptr)
            pBar->EnableItems(false, false, false, false, false);
    }
    CScrollZoomView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CVelzaQuorn4View::OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized)
{
    CScrollZoomView::OnActivate(nState, pWndOther, bMinimized);
    // Keys always reach the score pane.
    if ((nState == 1 || nState == 2) && IsImagePane()) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        // The comparison with this matters in a lone image pane, which would otherwise activate
        // itself from within its own activation.
        if (pOther != nullptr && pOther != this)
            pOther->SetActiveWindow();
    }
}

void CVelzaQuorn4View::OnSetFocus(CWnd* pOldWnd)
{
    CScrollZoomView::OnSetFocus(pOldWnd);
    // Focus can move between panes without an activation, so the main frame's current view is set
    // here as well as in OnActivateView.
    if (CMainFrame* pMainFrame = MainFrameOf())
        pMainFrame->m_pCurrentView = this;
}

// The sender is ignored, so a view also reacts to updates it caused itself. Hints that arrive
// while the document is busy are dropped and not queued.
void CVelzaQuorn4View::OnUpdate(CView*, int64_t lHint, CObject* pHint)
{
    if (IsBusy())
        return;
    CScore* pScore = GetScore();
    if (m_pContext == nullptr) {
        if (pScore == nullptr)
            return;
        // The document cannot be null here, because GetScore has just returned a score that came
        // from it.
        CVelzaQuorn4Doc* pDoc = GetDoc();
        m_pContext = new CScoreContext(pScore, pDoc->GetOperator(), this);
        // A new context has to be told the zoom that the view may already have.
        m_pContext->SetZoom(m_dZoom);
    }
    // A stale context is put right before any hint is handled. If that fails the hint is dropped,
    // so the code below may rely on a valid context. An unknown hint causes this check and nothing
    // else.
    if (m_pContext->IsStale() && !m_pContext->Validate_Correct())
        return;
    switch (lHint) {
    case kHintRefresh:
        RefreshAll();
        break;
    case kHintPlayHighlight:
        if (IsImagePane()) {
            CWnd::Invalidate(false);
            break;
        }
        PlayHighlight(pHint);
        break;
    case kHintImages:
        m_pContext->RecreateZoomedImages();
        CWnd::Invalidate(true);
        break;
    case kHintTempoRects:
        m_pContext->RecreateSystemRectanglesForTempoController();
        break;
    default:
        break;
    }
}

// Expects a validated context, which OnUpdate ensures. Both panes set their scroll sizes here, but
// only the score pane writes to the status bar and the rulers.
void CVelzaQuorn4View::RefreshAll()
{
    CRect client;
    GetClientRect(&client);
    int nWidth = 0;
    int nHeight = 0;
    m_pContext->GetWorkspaceDimension(nWidth, nHeight);
    if (!IsImagePane()) {
        CScore* pScore = GetScore();
        const int nPart = m_pContext->GetCurrentPartIndex();
        StatusBarPart(nPart + 1, static_cast<int>(pScore->GetParts().size()));
        int nPageInPart = 0;
        int nPagesInPart = 0;
        if (CPart* pPart = m_pContext->GetCurrentPart()) {
            const auto& pages = pScore->GetPages();
            // Turns the index among all pages into a place within the current part. With pages of
            // parts A, A, B, B, B and index 3 in B, nPageInPart ends as 1 and nPagesInPart as 3,
            // shown as page 2 of 3.
            for (size_t i = 0; i < pages.size(); ++i) {
                if (pages[i]->GetPart() != pPart)
                    continue;
                if (static_cast<int>(i) == m_pContext->GetCurrentPageIndex())
                    nPageInPart = nPagesInPart;
                ++nPagesInPart;
            }
        }
        StatusBarPage(nPageInPart + 1, nPagesInPart);
        StatusBarSize(m_pContext->GetCurrentPageTemplateSizeDescription());
        // Shows the percentage with the screen calibration applied, not m_dZoom itself, rounded up
        // to a whole number.
        StatusBarZoom(static_cast<int>(std::ceil(GetEffectiveZoom())));
    }
    if (m_nPaneCount != 0 && !IsImagePane())
        UpdateRulers();
    CWnd::Invalidate(false);
    // A quarter of the window may scroll past the last page.
    SetScrollSizes(CSize(nWidth + client.Width() / 4, nHeight + client.Height() / 4),
                   CSize(static_cast<int>(m_dZoom * 36), static_cast<int>(m_dZoom * 36)));
    if (CMainFrame* pMainFrame = MainFrameOf(); pMainFrame != nullptr && pMainFrame->GetZoomWnd()->IsActive())
        pMainFrame->GetZoomWnd()->Update(nullptr, 0, true);
    // Menu and toolbar states depend on the zoom, page and part just refreshed.
    VQQtActionManager::Get()->UpdateCommandUI();
}

void CVelzaQuorn4View::PlayHighlight(CObject* pHint)
{
    auto* pHighlight = dynamic_cast<CPlayHighlight*>(pHint);
    CChunk* pChunk = pHighlight != nullptr ? pHighlight->GetScoreNote() : nullptr;
    if (pChunk == nullptr)
        return;
    const bool bOn = pHighlight->IsOn();
    // Looks up the first rectangle of a note through its pool and index list. The result points
    // into the pool, so it is fetched anew after each call that may rebuild the rectangles and is
    // not kept.
    const auto rectOf = [](CChunk* pNote) -> CStaffRect* {
        if (pNote == nullptr || pNote->GetRectPool() == nullptr || pNote->GetRectIndexes().empty())
            return nullptr;
        return &(*pNote->GetRectPool())[pNote->GetRectIndexes().front()];
    };
    // The note may have no rectangles yet; they are made for the whole score at once, and the
    // lookup below is then repeated.
    if (rectOf(pChunk) == nullptr)
        GetScore()->CreateAllChunkRectangles();
    if (CStaffRect* pRect = rectOf(pChunk); bOn && pRect != nullptr) {
        // The playing note's staff scrolls into sight.
        CRect visible;
        GetClientRect(&visible);
        // Shifted by the scroll position, the client area becomes the visible part of the content,
        // the coordinates in which it is compared with the staff.
        visible.OffsetRect(GetScrollPosition());
        m_pContext->ShowStaffRect(pRect, true, &visible, true);
    }
    // A chunk that is not a note has no ties, so its own rectangle alone changes.
    auto* pNote = dynamic_cast<CNoteChunk*>(pChunk);
    if (pNote == nullptr) {
        if (CStaffRect* pRect = rectOf(pChunk))
            m_pContext->Hilight(pRect, bOn, false);
        CWnd::Invalidate(false);
        return;
    }
    // A tied note lights up and goes out as one with the notes it is tied to.
    CNoteChunk* pFirst = pNote;
    // Goes back to the first note of the tie chain, because the hint may name one from the middle.
    // The guard ends the walk if the links should form a ring.
    for (int nGuard = 0; pFirst->GetPrevTiedNote() != nullptr && nGuard < 100000; ++nGuard)
        pFirst = pFirst->GetPrevTiedNote();
    int nGuard = 0;
    for (CNoteChunk* pEach = pFirst; pEach != nullptr && nGuard < 100000; pEach = pEach->GetNextTiedNote(), ++nGuard) {
        if (CStaffRect* pRect = rectOf(pEach))
            m_pContext->Hilight(pRect, bOn, false);
    }
    CWnd::Invalidate(false);
}

// Folds the settings into one number, so that a page key can be compared without storing them all.
// Equal settings always give equal digests. A new setting that changes the look of a page must be
// mixed in here, or pages drawn before the change would stay on screen.
uint64_t CVelzaQuorn4View::SettingsDigest() const
{
    const IPropertiesOwner* pSettings = Settings();
    if (pSettings == nullptr)
        return 0;
    uint64_t nDigest = 1469598103934665603ull;
    // The multiplication after each xor makes the result depend on the order, so two colours that
    // swap places do not simply cancel out.
    const auto mix = [&nDigest](uint64_t n) { nDigest = (nDigest ^ n) * 1099511628211ull; };
    for (uint32_t nID = kFirstColour; nID <= kLastColour; ++nID)
        mix(pSettings->GetPropertyValue_dword(nID));
    mix(pSettings->GetPropertyValue_bool(CScoreContext::kPropPrintColors) ? 1 : 0);
    mix(pSettings->GetPropertyValue_bool(CScoreContext::kPropShowActiveStaff) ? 1 : 0);
    mix(pSettings->GetHiddenPropertyValue_dword(CScoreContext::kHiddenVoiceColours) & 3);
    // The note cursor's stem direction follows the mouse and is not drawn on the pages.
    mix(CScoreContext::GetPaletteMode() & ~CScoreContext::kModeCursorDown);
    return nDigest;
}

void CVelzaQuorn4View::DrawScorePages(CDC* pDC, const CRect& rect)
{
    // Printing goes around the cache, whose pictures have the pixel size of the screen zoom. So
    // does a context that cannot be validated, as its layout counter could not vouch for a
    // picture.
    if (!s_bPageCache || pDC->IsPrinting() || !m_pContext->ValidateIfStale()) {
        m_pContext->DrawScore(pDC, rect);
        return;
    }
    CScoreDC& dc = m_pContext->GetDC();
    // Holds everything a page picture depends on: a picture may be reused only if all five parts
    // match.
    const PageKey key{m_dZoom, GetScore()->GetLayoutCounter(), m_nVisualGeneration, SettingsDigest(),
                      m_pContext->GetCurrentStaff()};
    const CPoint origin = pDC->GetViewportOrg();
    QPainter* pPainter = pDC->GetPainter();
    const int nPages = static_cast<int>(dc.GetPages().size());
    for (int i = 0; i < nPages; ++i) {
        const CRect page = dc.GetPageWithShadowRect(i);
        CRect visible;
        // Pages outside the visible area are neither drawn nor brought up to date; their old key
        // makes them redraw when they scroll into sight.
        if (!visible.IntersectRect(&page, &rect))
            continue;
        CachedPage& cached = m_pageCache[i];
        // A relayout that changed a few columns draws only their area again.
        PageKey drawnLayout = cached.key;
        // The old key with the new layout number equals the current key only if nothing but the
        // layout has changed. A different zoom, colour setting or current staff therefore leads to
        // the full redraw below, as does a page of another size.
        drawnLayout.nLayout = key.nLayout;
        CRect changed;
        if (!cached.image.isNull() && !(cached.key == key) && drawnLayout == key
            && cached.image.size() == QSize(page.Width(), page.Height())
            && m_pContext->GetChangedPageArea(cached.key.nLayout, i, changed)) {
            cached.key = key;
            // An empty area means that the new layout left this page as it was: the picture is
            // kept and only its key moves on.
            if (!changed.IsRectEmpty()) {
                CDC pageDC(this, new QPainter(&cached.image), nullptr);
                pageDC.SetViewportOrg(CPoint(-page.left, -page.top));
                m_pContext->RedrawPageArea(&pageDC, page, changed);
                ++m_nPageAreaDraws;
            }
        }
        // Not entered after a partial redraw, since that has already set the key.
        if (!(cached.key == key) || cached.image.isNull()) {
            cached.key = key;
            cached.image = QImage(page.Width(), page.Height(), QImage::Format_ARGB32_Premultiplied);
            // Pixels that the page drawing leaves untouched stay transparent and show the
            // background that OnDraw has filled in.
            cached.image.fill(Qt::transparent);
            CDC pageDC(this, new QPainter(&cached.image), nullptr);
            // Moves the page's top left corner to pixel 0, 0 of the picture, so the same content
            // coordinates serve for both screen and cache.
            pageDC.SetViewportOrg(CPoint(-page.left, -page.top));
            m_pContext->DrawScore(&pageDC, page);
            ++m_nPageDraws;
        }
        // The picture goes straight to the painter, so the viewport origin of the DC is added by
        // hand.
        if (pPainter != nullptr)
            pPainter->drawImage(QPoint(page.left + origin.x, page.top + origin.y), cached.image);
    }
}

void CVelzaQuorn4View::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_pContext == nullptr)
        return;
    // Publishes the paint DC for the length of this call, so that GetDrawingContext returns it to
    // code called from here. The destructor clears the slot on each of the early returns too.
    struct PaintScope
    {
        CDC*& pSlot;
        PaintScope(CDC*& slot, CDC* pDC) : pSlot(slot) { pSlot = pDC; }
        ~PaintScope() { pSlot = nullptr; }
    } scope(m_pPaintDC, pDC);

    CRect client;
    GetClientRect(&client);
    CRect rect = client;
    // The visible area in content coordinates, used to choose what is drawn.
    rect.OffsetRect(GetScrollPosition());

    // Background and waiting text are placed in client coordinates, so the prepared origin is
    // taken out first.
    const CPoint prepared = pDC->SetViewportOrg(CPoint(0, 0));
    {
        CBrush brush;
        brush.CreateSolidBrush(kBackground);
        CPen pen(0, 0, kBackground);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Rectangle(0, 0, client.Width(), client.Height());
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    CVelzaQuorn4Doc* pDoc = GetDoc();
    if (pDoc == nullptr)
        return;
    if (pDoc->IsDuringOperation()) {
        pDC->TextOut(0, 0, CString::LoadString_(kIdsPleaseWait));
        // Setting the timer again under the same identifier only restarts it, so repeated paints
        // during the operation do no harm.
        SetTimer(kTimerBusy, kBusyPeriod, nullptr);
        return;
    }
    // On screen the content begins beside and below the ruler bands; a print has no such bands.
    // With a band of 20 and a scroll position of 100 the origin is -80, so content at 100 lands on
    // pixel 20.
    if (pDC->IsPrinting())
        pDC->SetViewportOrg(CPoint(-rect.left, -rect.top));
    else
        pDC->SetViewportOrg(CPoint(m_nRulerLeft - rect.left, m_nRulerTop - rect.top));
    (void)prepared;
    if (IsImagePane()) {
        m_pContext->DrawImages(pDC, rect);
    } else {
        DrawScorePages(pDC, rect);
        pDoc->MakeMidiMirrorAfterPaint();
    }

    // The rulers come after the pages because scrolled pages reach under the bands. They work in
    // client coordinates and leave the origin at 0, 0, so the content origin is put back for the
    // overlays.
    const CPoint kept = pDC->SetViewportOrg(CPoint(0, 0));
    pDC->Mac_MakeOpaque();
    m_horzRuler.Draw(pDC);
    m_vertRuler.Draw(pDC);
    pDC->Mac_SetupTransparency();
    pDC->SetViewportOrg(kept);

    // The flag holds for one paint that gets this far; a paint that returned earlier has not used
    // it up.
    if (m_bSkipOverlays) {
        m_bSkipOverlays = false;
        return;
    }
    if (!IsImagePane()) {
        // The page paint has covered the cursor, the band and the marks: put them back on top.
        m_pContext->DrawShadowNote();
        m_pContext->HilightCurrent();
        if (m_pContext->IsStale())
            m_pContext->Validate_Correct();
        m_pContext->ActivateSelectionRect(true);
        m_pContext->DrawSelectionRectangle();
        m_pContext->UpdateSelectionFromChunks();
        if (const CSelection* pSelection = m_pContext->GetSelection())
            pSelection->Highlight(m_pContext, 1);
    }
}

CSize CVelzaQuorn4View::GetCurrentPageDimension()
{
    return m_pContext != nullptr ? m_pContext->GetCurrentPageDimension() : CSize(0, 0);
}

CPoint CVelzaQuorn4View::GetCurrentPageOrigin(bool bZoomed)
{
    return m_pContext != nullptr ? m_pContext->GetCurrentPageOrigin(bZoomed) : CPoint(0, 0);
}

// The base class settles m_dZoom first; the context is then given that value and not the argument.
// It may still be null when the zoom is set before the first update.
void CVelzaQuorn4View::Zoom(double dZoom, CView* pSender, tagPOINT* pPoint)
{
    CScrollZoomView::Zoom(dZoom, pSender, pPoint);
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, kHintRefresh, nullptr);
    if (m_pContext != nullptr)
        m_pContext->SetZoom(m_dZoom);
    CWnd::Invalidate(true);
}

void CVelzaQuorn4View::ZoomScroll(double dZoom, CPoint centre, int nKind, bool bBoth)
{
    // Both calls pass false for bBoth. Passing it on would make the two panes call each other
    // without end.
    CScrollZoomView::ZoomScroll(dZoom, centre, nKind, false);
    if (!bBoth)
        return;
    CVelzaQuorn4View* pOther = GetOtherPane();
    if (pOther != nullptr)
        pOther->ZoomScroll(dZoom, centre, nKind, false);
}

void CVelzaQuorn4View::ZoomedScroll(CPoint point, int nKind, bool bBoth)
{
    // As in ZoomScroll, false stops the request from coming back from the other pane.
    CScrollZoomView::ZoomedScroll(point, nKind, false);
    if (!bBoth)
        return;
    CVelzaQuorn4View* pOther = GetOtherPane();
    if (pOther != nullptr)
        pOther->ZoomedScroll(point, nKind, false);
}

// Never returns null: without a splitter or a second pane of this class the result is this view,
// so callers that must not act on themselves compare with this. A view outside cell 0, 0 gets the
// one in it; the view in that cell gets the second column if there is one, otherwise the second
// row.
CVelzaQuorn4View* CVelzaQuorn4View::GetOtherPane()
{
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(GetParent());
    if (pSplitter == nullptr)
        return this;
    auto* pFirst = dynamic_cast<CVelzaQuorn4View*>(pSplitter->GetPane(0, 0));
    if (pFirst != nullptr && pFirst != this)
        return pFirst;
    CWnd* pPane = nullptr;
    if (pSplitter->GetColumnCount() >= 2)
        pPane = pSplitter->GetPane(0, 1);
    else if (pSplitter->GetRowCount() >= 2)
        pPane = pSplitter->GetPane(1, 0);
    auto* pOther = dynamic_cast<CVelzaQuorn4View*>(pPane);
    return pOther != nullptr ? pOther : this;
}

// The pixel length of one display unit, which the rulers use for their scale. A centimetre is 3600
// score units and an inch 9144, so at zoom 1 they are 36 and 91.44 pixels long. Inches apply when
// there are no settings; for any other unit the result is a single pixel.
double CVelzaQuorn4View::GetUnitSizeInVqdiu() const
{
    const IPropertiesOwner* pSettings = Settings();
    const int nUnit = pSettings != nullptr ? pSettings->GetPropertyValue_int(kPropPageUnits) : 0;
    if (nUnit == 1)
        return 3600 * m_dZoom / 100;
    if (nUnit == 0)
        return 9144 * m_dZoom / 100;
    return 1;
}

void CVelzaQuorn4View::UpdateRulers()
{
    if (m_nPaneCount == 0 || IsImagePane())
        return;
    // The context puts the markers into both rulers. They are drawn by OnDraw, so the window has
    // to be invalidated for them to appear.
    if (m_pContext != nullptr)
        m_pContext->UpdateRulers(m_vertRuler, m_horzRuler);
    CWnd::InvalidateRect(nullptr, false);
}

void CVelzaQuorn4View::RecalculateTexts()
{
    CScore* pScore = GetScore();
    if (pScore == nullptr)
        return;
    // Text sizes depend on the device, so they are measured with the view's own DC, which is given
    // back afterwards.
    CDC* pDC = GetDrawingContext();
    pScore->RecalculateTextsSizes(pDC);
    ReleaseDrawingContext(pDC);
}

// During a paint this returns the paint DC; at other times a window DC with the scroll origin set
// and the ruler bands clipped away, so drawing cannot spill over them. The result can be null.
// Each DC obtained here goes back through ReleaseDrawingContext.
CDC* CVelzaQuorn4View::GetDrawingContext()
{
    if (m_pPaintDC != nullptr)
        return m_pPaintDC;
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return nullptr;
    OnPrepareDC(pDC, nullptr);
    CRect client;
    GetClientRect(&client);
    pDC->IntersectClipRect(m_nRulerLeft, m_nRulerTop, client.right, client.bottom);
    return pDC;
}

void CVelzaQuorn4View::ReleaseDrawingContext(CDC* pDC)
{
    // The paint DC belongs to the caller of OnDraw and must not be released here. It is recognised
    // by m_pPaintDC, so it has to be handed back before that paint ends.
    if (pDC == nullptr || pDC == m_pPaintDC)
        return;
    ReleaseDC(pDC);
}

void CVelzaQuorn4View::InvalidateContent(const tagRECT& rect)
{
    CRect client(rect);
    const CPoint scroll = GetScrollPosition();
    // Converts content to client coordinates with the same shift OnDraw uses. With a band of 20
    // and a scroll position of 100, content from 150 to 170 becomes 70 to 90.
    client.OffsetRect(m_nRulerLeft - scroll.x, m_nRulerTop - scroll.y);
    CWnd::InvalidateRect(&client, false);
}

void CVelzaQuorn4View::UpdateAllViews()
{
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, kHintRefresh, nullptr);
}

void CVelzaQuorn4View::SetPaneText(int nPane, const CString& strText)
{
    CFrameWnd* pFrame = GetParentFrame();
    CStatusBarMac* pBar = pFrame != nullptr ? pFrame->MacGetStatusBar() : nullptr;
    // Without a frame or status bar the text is silently dropped, so callers need no check.
    if (pBar != nullptr)
        pBar->SetPaneText(nPane, strText.GetString(), true);
}

void CVelzaQuorn4View::StatusBarPart(int n, int nCount)
{
    // Formatted into a string of its own length: a translation may be of any length.
    CString strText;
    strText.Format(kIdsPart, n, nCount);
    SetPaneText(kPanePart, strText);
}

void CVelzaQuorn4View::StatusBarPage(int n, int nCount)
{
    CString strText;
    strText.Format(kIdsPage, n, nCount);
    SetPaneText(kPanePage, strText);
}

void CVelzaQuorn4View::StatusBarZoom(int nPercent)
{
    CString strText;
    // Padded to three digits, so 75 and 100 take the same number of characters.
    strText.Format("%3d%%", nPercent);
    SetPaneText(kPaneZoom, strText);
}

void CVelzaQuorn4View::StatusBarPosition(const CPointEx& point)
{
    if (m_pContext == nullptr)
        return;
    // The origin is asked for unzoomed because the point is in score units too.
    const CPoint origin = m_pContext->GetCurrentPageOrigin(false);
    // The distance has no sign, so a pointer left of or above the page also shows a positive
    // value. An offset of 4572 units reads 0.50 inches, and one of 1800 reads 0.5 cm.
    const double dx = std::abs(static_cast<double>(point.score.x) - origin.x);
    const double dy = std::abs(static_cast<double>(point.score.y) - origin.y);
    const IPropertiesOwner* pSettings = Settings();
    QString strText;
    if (pSettings != nullptr && pSettings->GetPropertyValue_int(kPropPageUnits) == 1)
        strText =
            QCoreApplication::translate("QObject", "%1,%2 cm").arg(dx / 3600.0, 0, 'f', 1).arg(dy / 3600.0, 0, 'f', 1);
    else
        strText = QCoreApplication::translate("QObject", "%1,%2 inches")
                      .arg(dx / 9144.0, 0, 'f', 2)
                      .arg(dy / 9144.0, 0, 'f', 2);
    // Converted to UTF-8, as the translated text may hold characters outside ASCII.
    SetPaneText(kPanePosition, CString((QLatin1Char(' ') + strText).toUtf8().constData()));
}

void CVelzaQuorn4View::ClearStatusBarPosition()
{
    SetPaneText(kPanePosition, CString());
}

void CVelzaQuorn4View::StatusBarSize(const CString& strName)
{
    CString strText;
    strText.Format(" %s", strName.GetString());
    SetPaneText(kPaneSize, strText);
}

void CVelzaQuorn4View::StatusBarSize(const CString& strName, CSize size)
{
    const IPropertiesOwner* pSettings = Settings();
    const bool bCentimetres = pSettings != nullptr && pSettings->GetPropertyValue_int(kPropPageUnits) == 1;
    // Score units per display unit: a width of 75600 gives 75600 / 3600 = 21.0 cm. Any setting
    // other than centimetres counts as inches here.
    const double dUnit = bCentimetres ? 3600.0 : 9144.0;
    const QString strText =
        QCoreApplication::translate("QObject", bCentimetres ? "%1 (%2\u00D7%3 cm)" : "%1 (%2\u00D7%3 inches)")
            .arg(QString::fromUtf8(strName.GetString()))
            .arg(size.cx / dUnit, 0, 'f', 1)
            .arg(size.cy / dUnit, 0, 'f', 1);
    SetPaneText(kPaneSize, CString((QLatin1Char(' ') + strText).toUtf8().constData()));
}

} // namespace vq
