/*
 * Builds and runs the main window, which is a Qt main window and a framework frame in one object.
 * The constructor makes the Qt widgets, LoadFrame names this object as the frame's widget, and
 * OnCreate adds the tab bar, the consoles and the palettes. After that, Qt's sub-window signal
 * drives the activation of the document windows, and the kind of active view picks the layout of
 * the tabs. Menus are made on demand and kept until the window dies. Geometry and console state go
 * to the settings on closing.
 */
#include "UI/MainFrame.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Frame/MDIChildWnd.h"
#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Pagging/EMFPalettes.h"
#include "UI/BlueTabBar.h"
#include "UI/Dialogs/General/TaskDlg.h"
#include "UI/Menus/MenuCollection.h"
#include "UI/Startup/Logging.h"
#include "UI/Themes/Theme.h"
#include "UI/ToolSearchModel.h"
#include "UI/Tools/ToolSearchWidget.h"
#include "UI/Tools/VQToolBtn.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <vector>

namespace vq {

namespace {

// Animated and nested docks.
constexpr QMainWindow::DockOptions kDockOptions = QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks;
const QSize kMediumButton(CVQToolBtn::kDefaultMediumSize);
constexpr int kIdCancel = 2;

// Commands of the tabs.
constexpr uint32_t kOpen = cmd::kFileOpen;
constexpr uint32_t kPreviousPage = cmd::kPrevPage;
constexpr uint32_t kNextPage = cmd::kNextPage;
constexpr uint32_t kKaraokeView = cmd::kMidiKaraoke;
constexpr uint32_t kPlaybackConsole = cmd::kMidiConsole;
constexpr uint32_t kMiniConsole = cmd::kViewMiniConsole;
constexpr uint32_t kPianoRollView = cmd::kMidiPianoroll;
constexpr uint32_t kOverview = cmd::kMidiOverview;
constexpr uint32_t kEventListView = cmd::kMidiEventlist;
constexpr uint32_t kZoomInOut = cmd::kImageZoom;
constexpr uint32_t kAudioUnitEditor = cmd::kNativePluginEditor;

// Null while no application object is registered, so the result must be tested before use.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// The proposed drop a window takes: a copy that carries addresses.
bool IsAcceptedDrop(Qt::DropAction action, const QMimeData* pMimeData)
{
    // Drag and drop handlers share this test, so a drop is judged by the same rule as the drag
    // that led to it.
    return action == Qt::CopyAction && pMimeData != nullptr && pMimeData->hasUrls();
}

} // namespace

CCurrentViewPtr& CCurrentViewPtr::operator=(CView* pView)
{
    // Only a score view has a current score; any other view leaves no current view.
    if (pView != nullptr && CVelzaQuorn4App::IsScoreView(pView)) {
        // The weak pointer only tells whether the view still lives; the plain pointer beside it is
        // what get() hands out. Both must be set and cleared together.
        m_wpView = pView->GetWeakPtr();
        m_pView = pView;
    } else {
        m_wpView.reset();
        m_pView = nullptr;
    }
    return *this;
}

CView* CCurrentViewPtr::get() const
{
    // A view deleted in the meantime reads as null, without anyone having to clear this pointer.
    return m_wpView.expired() ? nullptr : m_pView;
}

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

CMainFrame::CMainFrame() : QMainWindow(nullptr, Qt::WindowFlags())
{
    AfxGetModuleState()->m_pMainWnd = this;
    setObjectName(QStringLiteral("CMainFrame"));
    resize(kFormWidth, kFormHeight);
    auto* pCentral = new QWidget(this);
    pCentral->setObjectName(QStringLiteral("centralwidget"));
    auto* pLayout = new QHBoxLayout(pCentral);
    pLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pMdiArea = new VQQtMdiArea(pCentral);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_pMdiArea->setFrameShape(QFrame::StyledPanel);
    m_pMdiArea->setFrameShadow(QFrame::Raised);
    pLayout->addWidget(m_pMdiArea);
    setCentralWidget(pCentral);
    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(m_pStatusBar);
    setWindowTitle(QString());
    QObject::connect(m_pMdiArea, &QMdiArea::subWindowActivated, this,
                     [this](QMdiSubWindow* pSubWindow) { OnSubWindowActivated(pSubWindow); });

    setDockOptions(kDockOptions);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(true);
    // Governs Qt's own stepping between sub-windows. OnSubWindowActivated asks for the activation
    // history explicitly and does not depend on it.
    m_pMdiArea->setActivationOrder(QMdiArea::StackingOrder);
    // Without an application or a theme the status bar keeps Qt's plain look.
    if (const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance(); pApp != nullptr && pApp->GetTheme() != nullptr)
        m_pStatusBar->setStyleSheet(pApp->GetTheme()->GetStatusBarStyleSheet());
    // The document windows' status bars get the same themed command buttons as the tabs.
    CStatusBarMac::WidgetMakers makers;
    makers.pfnMakeCommandButton = &CVQToolBtn::MakeCommandButton;
    makers.pfnMakeToolSearch = &CToolSearchWidget::MakeForStatusBar;
    CStatusBarMac::SetWidgetMakers(makers);
    VQQtActionManager::Get();
}

CMainFrame::~CMainFrame()
{
    // The bar only shows the menus; they are the frame's to delete, after the bar let go.
    if (auto* pMenuBar = qobject_cast<QMenuBar*>(menuWidget()))
        pMenuBar->clear();
    // The map owns these menus; GetMenuCollection hands out bare pointers to them, which end here.
    for (auto& [nMenuID, menus] : m_menuCollections) {
        for (CMenu* pMenu : menus)
            delete pMenu;
    }
    m_menuCollections.clear();
    m_shownInquiries.clear();
    // The sub-windows go with the MDI area while the window dies; nothing is to follow them.
    QObject::disconnect(m_pMdiArea, nullptr, this, nullptr);
    // The Qt main window is this object itself: the framework part must not delete it again.
    m_bOwnsWidget = false;
    // Cleared only when it still points to this window, so another main window registered since
    // then keeps its place.
    if (AfxGetModuleState()->m_pMainWnd == this)
        AfxGetModuleState()->m_pMainWnd = nullptr;
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
}

bool CMainFrame::LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Must come before the base class loads the frame, so that it finds this object as its widget.
    // It is also why the destructor clears m_bOwnsWidget.
    MacSetFrameWidget(this);
    return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

bool CMainFrame::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    // The failure is passed on before any bar or palette is made.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Null until this line; MakeToolbarsLayout and SetVoiceMode return early while it is.
    m_pBlueTabBar = new CBlueTabBar(this);
    addToolBar(Qt::TopToolBarArea, m_pBlueTabBar);
    // The mini console has to exist before FillTabs, which asks it for the widgets it puts into
    // two of the tabs.
    m_wndMiniConsole.Create(-1, nullptr);
    m_wndZoom.Create(-1, nullptr);
    FillTabs();
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    pPalettes->Create(this);
    // No layout counts as set now, and the forced call below records the first one.
    m_nToolbarsLayoutType = -1;
    MakeToolbarsLayout(kLayoutNoDocument, 1);
    // The counterpart of Profile(1) in OnClose; the palettes must have been created before it.
    pPalettes->Profile(0);
    m_wndMiniConsole.EnableControls(false);
    CVelzaQuorn4Doc::InstallTransportKeys(this);
    if (VQQtActionManager* pManager = VQQtActionManager::Get()) {
        // The manager was made in the constructor, before this window had its widget: its
        // application-wide keys (tool search, hand tool) come to the window now.
        pManager->InstallGlobalShortcuts(this);
        pManager->UpdateCommandUI();
    }
    RegisterForQtEvents({QEvent::Close, QEvent::Show});
    return 0;
}

void CMainFrame::FillTabs()
{
    CBlueTabBar& tabs = *m_pBlueTabBar;
    constexpr CBlueTabBar::Tab kInput = CBlueTabBar::kTabInputOutput;
    tabs.AddButton(kInput, kOpen, kMediumButton);
    tabs.AddSeparator(kInput);
    for (const uint32_t nID : {kPreviousPage, kNextPage})
        tabs.AddButton(kInput, nID, kMediumButton);
    tabs.AddSeparator(kInput);
    // A Qt widget can stand in only one place, so CreateWidget is called again for the playback
    // tab.
    tabs.AddWidget(kInput, m_wndMiniConsole.CreateWidget(m_pBlueTabBar), -1);
    tabs.AddSeparator(kInput);
    tabs.AddSpacer(kInput);

    constexpr CBlueTabBar::Tab kPlayback = CBlueTabBar::kTabPlayback;
    tabs.AddButton(kPlayback, kOpen, kMediumButton);
    tabs.AddSeparator(kPlayback);
    for (const uint32_t nID : {kKaraokeView, kPlaybackConsole, kMiniConsole})
        tabs.AddButton(kPlayback, nID, kMediumButton);
    tabs.AddSeparator(kPlayback);
    for (const uint32_t nID :
         {kPianoRollView, kOverview, kEventListView, kZoomInOut, kPreviousPage, kNextPage, kAudioUnitEditor})
        tabs.AddButton(kPlayback, nID, kMediumButton);
    tabs.AddSeparator(kPlayback);
    tabs.AddWidget(kPlayback, m_wndMiniConsole.CreateWidget(m_pBlueTabBar), -1);
    tabs.AddSeparator(kPlayback);
    tabs.AddSpacer(kPlayback);

    tabs.AddButton(CBlueTabBar::kTabPrintPreview, kZoomInOut, kMediumButton);
    tabs.AddSpacer(CBlueTabBar::kTabPrintPreview);
}

// Switches the tab bar to the layout of a view kind. All tabs are disabled first and only the
// wanted ones enabled again, so nothing stays usable from the layout before. With bForce set, the
// rule that protects print preview is skipped.
void CMainFrame::MakeToolbarsLayout(int nType, int bForce)
{
    if (m_pBlueTabBar == nullptr)
        return;
    // Activating a score view does not leave print preview.
    if (bForce == 0 && (nType == kLayoutScore || nType == kLayoutScoreOverlaid)
        && m_nToolbarsLayoutType == kLayoutPrintPreview)
        return;
    CBlueTabBar& tabs = *m_pBlueTabBar;
    tabs.SetTabsEnabled(kAllTabs, false);
    if (nType == kLayoutPrintPreview) {
        // The tab is made visible before it becomes the current one; every other layout hides it
        // again.
        tabs.SetTabVisible(CBlueTabBar::kTabPrintPreview, true);
        tabs.SetCurrentTab(CBlueTabBar::kTabPrintPreview);
        tabs.SetTabsEnabled(kAllButPlayback, true);
    } else {
        tabs.SetTabVisible(CBlueTabBar::kTabPrintPreview, false);
        if (nType == kLayoutNoDocument) {
            tabs.SetCurrentTab(CBlueTabBar::kTabInputOutput);
            tabs.SetTabsEnabled(kAllButPlayback, true);
        } else {
            // Any type other than print preview and no document ends up here, on the playback tab
            // with all tabs enabled.
            tabs.SetCurrentTab(CBlueTabBar::kTabPlayback);
            tabs.SetTabsEnabled(kAllTabs, true);
        }
    }
    // The cast turns a negative type into a huge number, so -1 fails the range test. A type out of
    // range still changes the tabs but is not remembered as the layout.
    if (static_cast<unsigned int>(nType) <= kLayoutScoreOverlaid && nType != m_nToolbarsLayoutType)
        m_nToolbarsLayoutType = nType;
}

void CMainFrame::ViewActivated(int nViewKind, bool bOverlaid)
{
    int nType = 0;
    switch (nViewKind) {
    case kViewKindScore:
        nType = bOverlaid ? kLayoutScoreOverlaid : kLayoutScore;
        break;
    case kViewKindMidi:
        nType = kLayoutMidi;
        break;
    case kViewKind32:
        nType = kLayoutKind32;
        break;
    default:
        // An unknown kind leaves the tabs as they are and only disables the console.
        m_wndMiniConsole.EnableControls(false);
        return;
    }
    MakeToolbarsLayout(nType, 0);
    // Follows the layout asked for, even where MakeToolbarsLayout kept print preview instead.
    m_wndMiniConsole.EnableControls(nType == kLayoutScore || nType == kLayoutMidi || nType == kLayoutScoreOverlaid);
}

void CMainFrame::MDIDestroyed()
{
    // Forgets the old layout, and the forced call leaves print preview too.
    m_nToolbarsLayoutType = -1;
    MakeToolbarsLayout(kLayoutNoDocument, 1);
}

// Turns Qt's single signal into the framework's pair of calls: the old document window is told it
// lost activation before the new one is told it gained it.
void CMainFrame::OnSubWindowActivated(QMdiSubWindow* pSubWindow)
{
    const QList<QMdiSubWindow*> history = m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Qt also sends null when the area merely loses its active window. Only null with no
    // sub-windows left means that the last document has gone.
    if (pSubWindow == nullptr && !history.isEmpty())
        return;
    if (auto* pActive = dynamic_cast<CMDIChildWnd*>(GetActiveFrame())) {
        // The history ends with the newest window, so the one before it was active last: in A, B,
        // C with C just activated, B is the previous one. With a single window there is none, and
        // OnActivate gets null.
        CMDIChildWnd* pPrevious = history.size() >= 2 ? GetChildBy(history[history.size() - 2]) : nullptr;
        if (pPrevious != nullptr)
            pPrevious->OnActivate(0, nullptr, false);
        pActive->OnActivate(1, pPrevious, false);
    }
    if (pSubWindow == nullptr) {
        // The last document is gone, so both the tabs and the menus return to their state without
        // a document.
        MDIDestroyed();
        SetMenuBar(kNoDocumentMenuBar);
    }
}

// Changes the picture of the voice button wherever it appears. The first argument is not used.
void CMainFrame::SetVoiceMode(int, bool bVoicesShown)
{
    if (m_pBlueTabBar == nullptr)
        return;
    // The tab values are single bits, visited one at a time because a tab may have a voice button
    // of its own; a tab without one gives null and is passed over.
    for (const CBlueTabBar::Tab tab : {1, 2, 4, 8, 16, 32}) {
        if (CVQToolBtn* pButton = m_pBlueTabBar->GetButton(tab, kVoiceButton))
            pButton->ChangeBitmaps(bVoicesShown ? static_cast<int>(kVoiceButton) : kVoicesHiddenBitmap, false);
    }
}

void* CMainFrame::GetToolBar(uint32_t) const
{
    return nullptr;
}

// Adds a tool bar at the side the ID names. With a second bar the ID is ignored, since that bar
// takes its area from the first one.
void CMainFrame::DockControlBar(QToolBar* pToolBar, uint32_t nDockBarID, QToolBar* pSecond)
{
    if (pToolBar == nullptr)
        return;
    // The second bar goes in front of the first, in its area.
    if (pSecond != nullptr) {
        insertToolBar(pToolBar, pSecond);
        return;
    }
    // Stays in force for an ID that names none of the other three sides.
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (nDockBarID == kDockLeft)
        area = Qt::LeftToolBarArea;
    else if (nDockBarID == kDockRight)
        area = Qt::RightToolBarArea;
    else if (nDockBarID == kDockBottom)
        area = Qt::BottomToolBarArea;
    addToolBar(area, pToolBar);
}

CRect CMainFrame::GetCentralRect() const
{
    const QPoint topLeft = m_pMdiArea->mapTo(this, QPoint(0, 0));
    // In this window's coordinates, with right and bottom one past the last pixel: an area of 800
    // x 600 at (10, 120) gives 10, 120, 810, 720.
    return CRect(topLeft.x(), topLeft.y(), topLeft.x() + m_pMdiArea->width(), topLeft.y() + m_pMdiArea->height());
}

void CMainFrame::GetClientRect(tagRECT* lpRect) const
{
    if (lpRect == nullptr)
        return;
    CRect rect;
    GetDesktopRect(rect);
    *lpRect = rect;
}

CStatusBarMac* CMainFrame::GetShownStatusBar() const
{
    // Only a direct child counts as shown. SetStatusBar therefore moves a replaced bar out to the
    // window; left inside, it could still be found here.
    return m_pStatusBar->findChild<CStatusBarMac*>(QString::fromLatin1(CStatusBarMac::kObjectName),
                                                   Qt::FindDirectChildrenOnly);
}

// Puts a document window's bar into the main window's status bar in place of the one shown. Null,
// or the bar already shown, changes nothing.
void CMainFrame::SetStatusBar(CStatusBarMac* pStatusBar)
{
    CStatusBarMac* pShown = GetShownStatusBar();
    if (pShown == pStatusBar || pStatusBar == nullptr)
        return;
    if (pShown != nullptr) {
        // Carries the search text over, so it survives the switch to another document window.
        pStatusBar->SetToolSearchText(pShown->GetToolSearchText().GetString());
        // Qt takes the bar out without deleting it, so it can come back later.
        m_pStatusBar->removeWidget(pShown);
        // It stays for its own frame, hidden until that frame is active again.
        pShown->setParent(this);
        pShown->hide();
    }
    m_pStatusBar->addWidget(pStatusBar, 1);
    // A bar that was replaced earlier was hidden explicitly and stays so until it is shown again.
    pStatusBar->show();
}

void CMainFrame::SetActionHoverTooltip(uint32_t nID)
{
    // Only the description is used, as the text of pane 0; the short tip is left aside.
    const auto [strToolTip, strDescription] = LoadToolTips(nID);
    CFrameWnd* pFrame = GetActiveFrame();
    CStatusBarMac* pStatusBar = pFrame != nullptr ? pFrame->MacGetStatusBar() : nullptr;
    if (pStatusBar == nullptr)
        return;
    pStatusBar->SetPaneText(0, strDescription.GetString(), true);
}

CToolSearchModel* CMainFrame::GetToolSearchModel()
{
    // Made on first request and then kept, so later callers get the same model.
    if (m_pToolSearchModel == nullptr)
        m_pToolSearchModel = new CToolSearchModel(this);
    return m_pToolSearchModel;
}

namespace {

void EnableForViews(CCmdUI* pCmdUI, int nViewMask)
{
    const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    // Enabled when a view of one of the kinds in the mask is active. Without an application object
    // the command is disabled.
    if (pCmdUI != nullptr)
        pCmdUI->Enable(pApp != nullptr && pApp->IsActive(nViewMask) != 0 ? 1 : 0);
}

} // namespace

void CMainFrame::OnUpdatePart(CCmdUI* pCmdUI)
{
    EnableForViews(pCmdUI, 31);
}

void CMainFrame::OnUpdatePage(CCmdUI* pCmdUI)
{
    // The mask is 31 with bit 32 added, so this command is enabled for one more kind of view than
    // OnUpdatePart.
    EnableForViews(pCmdUI, 63);
}

void CMainFrame::OnUpdateNormalPoint(CCmdUI* pCmdUI)
{
    EnableForViews(pCmdUI, 63);
}

void CMainFrame::OnUpdateSize(CCmdUI* pCmdUI)
{
    // 33 is 32 + 1: just two of the six kinds that 63 covers.
    EnableForViews(pCmdUI, 33);
}

void CMainFrame::OnUpdateZoom(CCmdUI* pCmdUI)
{
    EnableForViews(pCmdUI, 63);
}

void CMainFrame::OnShowWindow(bool bShow, uint32_t)
{
    // Hiding the window leaves the console alone; its stored floating state is applied on showing
    // only.
    if (!bShow)
        return;
    if (IPropertiesOwner* pSettings = Settings())
        m_wndMiniConsole.SetFloating(pSettings->GetHiddenPropertyValue_bool(CVQMiniConsole::kPropFloating));
}

// Stores palettes, console state and geometry, then lets the base class go on with the closing.
// The base call stays last, so that everything is read while the window is still up.
void CMainFrame::OnClose()
{
    // Written before the documents are asked about, so also when the user then cancels.
    CEMFPalettes::GetInstance()->Profile(1);
    if (IPropertiesOwner* pSettings = Settings()) {
        pSettings->SetHiddenPropertyValue_bool(CVQMiniConsole::kPropFloating, m_wndMiniConsole.IsFloating());
        m_wndMiniConsole.StoreFloatingRect();
    }
    SaveGeometry();
    CMDIFrameWnd::OnClose();
}

bool CMainFrame::PreTranslateMessage(tagMSG*)
{
    // False means the message was not consumed here and takes its usual way.
    return false;
}

void CMainFrame::OnTimer(uint64_t) {}

// Shows the window as well as placing it, so no separate show call is needed.
void CMainFrame::RestoreGeometry()
{
    bool bRestored = false;
    if (IPropertiesOwner* pSettings = Settings()) {
        const std::vector<uint8_t>& bytes = pSettings->GetHiddenPropertyValue_binary(kPropGeometry);
        // Qt refuses bytes it does not recognise, and the window is then maximised, as it is when
        // nothing was stored.
        if (!bytes.empty())
            bRestored = restoreGeometry(
                QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    if (bRestored)
        show();
    else
        showMaximized();
}

void CMainFrame::SaveGeometry()
{
    IPropertiesOwner* pSettings = Settings();
    if (pSettings == nullptr)
        return;
    // Qt's own format, passed on byte for byte; RestoreGeometry relies on getting it back
    // unchanged.
    const QByteArray geometry = saveGeometry();
    pSettings->SetHiddenPropertyValue_binary(
        kPropGeometry, std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(geometry.constData()),
                                            reinterpret_cast<const uint8_t*>(geometry.constData()) + geometry.size()));
}

std::vector<CMenu*> CMainFrame::GetMenuCollection(uint32_t nMenuID)
{
    auto it = m_menuCollections.find(nMenuID);
    // Menus are built once for an ID and reused. The caller gets a copy of the list, but the menus
    // in it still belong to this window.
    if (it == m_menuCollections.end())
        it = m_menuCollections.emplace(nMenuID, CreateMenuCollection(nMenuID)).first;
    return it->second;
}

void CMainFrame::SetMenuBar(uint32_t nMenuID)
{
    QMenuBar* pMenuBar = menuBar();
    // Takes the old menus off the bar without deleting them; they stay in m_menuCollections and
    // can be shown again later.
    pMenuBar->clear();
    for (CMenu* pMenu : GetMenuCollection(nMenuID))
        pMenuBar->addMenu(pMenu);
}

void CMainFrame::OnShowWelcomeScreen() {}

void CMainFrame::OnAudioUnitsPlaybackSetup() {}

void CMainFrame::OnToolbarDropDown(uint32_t, CView*) {}

int CMainFrame::OnVQReopen()
{
    return 0;
}

void CMainFrame::OnRetrieveAutoSaved()
{
    if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance())
        pApp->RetrieveAutoSaved();
}

void CMainFrame::OnShowTaskWindow()
{
    CTaskDlg dialog(nullptr);
    dialog.DoModal();
}

void CMainFrame::ForceCloseShownQuickRefGuideInquiry()
{
    // Ends the open inquiries as if cancelled. The list itself is not changed here.
    for (CDialog* pDialog : m_shownInquiries) {
        if (pDialog != nullptr)
            pDialog->EndDialog(kIdCancel);
    }
}

bool CMainFrame::event(QEvent* pEvent)
{
    // Only the first paint is logged; the event then goes on to Qt like any other.
    if (pEvent->type() == QEvent::Paint && !m_bPainted) {
        m_bPainted = true;
        // The start-up benchmark times the program up to this line.
        VLOG(1) << "Main window painted";
    }
    return QMainWindow::event(pEvent);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // Qt delivers a drop only after the drag was accepted here.
    if (IsAcceptedDrop(pEvent->proposedAction(), pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    if (!IsAcceptedDrop(pEvent->proposedAction(), pEvent->mimeData())) {
        pEvent->ignore();
        return;
    }
    // Accepted for the drop as a whole, even if some of its addresses are skipped below.
    pEvent->acceptProposedAction();
    for (const QUrl& url : pEvent->mimeData()->urls()) {
        // An address that is no local file would reach the opening code as "no path", which
        // answers with a new document; it is skipped.
        if (!url.isLocalFile()) {
            LOG(WARNING) << "Dropped address is no local file: " << url.toString().toStdString();
            continue;
        }
        const CString strPath(url.toLocalFile().toUtf8().constData());
        // Opening waits for the event loop, so the drop handler returns first and the drag's
        // source is not held up. The path is captured by value because the drop event is gone by
        // then. Events of equal priority run in posting order, so files open in the order they
        // were dropped, and Qt deletes the events.
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([strPath] {
                                        if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance())
                                            pApp->OpenDocumentFile(strPath.GetString());
                                    }),
                                    Qt::NormalEventPriority);
    }
}

} // namespace vq
