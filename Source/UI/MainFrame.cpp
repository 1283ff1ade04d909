#include "UI/MainFrame.h"

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "UI/Dialogs/TaskDlg.h"
#include "UI/Menus/MenuCollection.h"
#include "UI/Startup/Logging.h"
#include "UI/Themes/Theme.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QByteArray>
#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

#include <vector>

namespace vq {

namespace {

// Animated and nested docks.
constexpr QMainWindow::DockOptions kDockOptions = QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks;

IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

} // namespace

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

    setDockOptions(kDockOptions);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(true);
    m_pMdiArea->setActivationOrder(QMdiArea::StackingOrder);
    if (const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance(); pApp != nullptr && pApp->GetTheme() != nullptr)
        m_pStatusBar->setStyleSheet(pApp->GetTheme()->GetStatusBarStyleSheet());
    VQQtActionManager::Get();
}

CMainFrame::~CMainFrame()
{
    // The bar only shows the menus; they are the frame's to delete, after the bar let go.
    if (auto* pMenuBar = qobject_cast<QMenuBar*>(menuWidget()))
        pMenuBar->clear();
    for (auto& [nMenuID, menus] : m_menuCollections) {
        for (CMenu* pMenu : menus)
            delete pMenu;
    }
    m_menuCollections.clear();
    // The Qt main window is this object itself: the framework part must not delete it again.
    m_bOwnsWidget = false;
    if (AfxGetModuleState()->m_pMainWnd == this)
        AfxGetModuleState()->m_pMainWnd = nullptr;
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
}

bool CMainFrame::LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    MacSetFrameWidget(this);
    return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

bool CMainFrame::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndMiniConsole.Create(-1, nullptr);
    m_wndMiniConsole.EnableControls(false);
    if (VQQtActionManager* pManager = VQQtActionManager::Get())
        pManager->UpdateCommandUI();
    RegisterForQtEvents({QEvent::Close, QEvent::Show});
    return 0;
}

void CMainFrame::OnShowWindow(bool bShow, uint32_t)
{
    if (!bShow)
        return;
    if (IPropertiesOwner* pSettings = Settings())
        m_wndMiniConsole.SetFloating(pSettings->GetHiddenPropertyValue_bool(CVQMiniConsole::kPropFloating));
}

void CMainFrame::OnClose()
{
    if (IPropertiesOwner* pSettings = Settings()) {
        pSettings->SetHiddenPropertyValue_bool(CVQMiniConsole::kPropFloating, m_wndMiniConsole.IsFloating());
        m_wndMiniConsole.StoreFloatingRect();
    }
    SaveGeometry();
    CMDIFrameWnd::OnClose();
}

bool CMainFrame::PreTranslateMessage(tagMSG*)
{
    return false;
}

void CMainFrame::OnTimer(uint64_t) {}

void CMainFrame::RestoreGeometry()
{
    bool bRestored = false;
    if (IPropertiesOwner* pSettings = Settings()) {
        const std::vector<uint8_t>& bytes = pSettings->GetHiddenPropertyValue_binary(kPropGeometry);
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
    const QByteArray geometry = saveGeometry();
    pSettings->SetHiddenPropertyValue_binary(
        kPropGeometry, std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(geometry.constData()),
                                            reinterpret_cast<const uint8_t*>(geometry.constData()) + geometry.size()));
}

std::vector<CMenu*> CMainFrame::GetMenuCollection(uint32_t nMenuID)
{
    auto it = m_menuCollections.find(nMenuID);
    if (it == m_menuCollections.end())
        it = m_menuCollections.emplace(nMenuID, CreateMenuCollection(nMenuID)).first;
    return it->second;
}

void CMainFrame::SetMenuBar(uint32_t nMenuID)
{
    QMenuBar* pMenuBar = menuBar();
    pMenuBar->clear();
    for (CMenu* pMenu : GetMenuCollection(nMenuID))
        pMenuBar->addMenu(pMenu);
}

void CMainFrame::OnShowWelcomeScreen() {}

void CMainFrame::OnShowTaskWindow()
{
    CTaskDlg dialog(nullptr);
    dialog.DoModal();
}

void CMainFrame::ForceCloseShownQuickRefGuideInquiry() {}

bool CMainFrame::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Paint && !m_bPainted) {
        m_bPainted = true;
        // The start-up benchmark times the program up to this line.
        VLOG(1) << "Main window painted";
    }
    return QMainWindow::event(pEvent);
}

} // namespace vq
