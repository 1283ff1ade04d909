#include "Mac/MacMFC/Actions/VQQtAction.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <algorithm>

namespace vq {

namespace {

// Menus nest only a few levels; the bound keeps a cycle of menu actions from recursing away.
constexpr int kMaxMenuDepth = 16;

// Whether the action stands in a menu bar, directly or through the menus that hold it.
bool IsInMenuBar(const QAction* pAction, int nDepth)
{
    if (pAction == nullptr || nDepth > kMaxMenuDepth)
        return false;
    for (QObject* pObject : pAction->associatedObjects()) {
        if (qobject_cast<QMenuBar*>(pObject) != nullptr)
            return true;
        if (auto* pMenu = qobject_cast<QMenu*>(pObject);
            pMenu != nullptr && IsInMenuBar(pMenu->menuAction(), nDepth + 1))
            return true;
    }
    return false;
}

// The menu of the menu bar that holds the action; null when the action stands in the bar
// itself or only in menus outside it (context menus).
QMenu* FindMenuBarMenu(const QAction* pAction)
{
    for (QObject* pObject : pAction->associatedObjects()) {
        if (qobject_cast<QMenuBar*>(pObject) != nullptr)
            return nullptr;
        if (auto* pMenu = qobject_cast<QMenu*>(pObject); pMenu != nullptr && IsInMenuBar(pMenu->menuAction(), 1))
            return pMenu;
    }
    return nullptr;
}

} // namespace

VQQtAction::CallbackBundle::CallbackBundle(Type nType, Predicate fnPredicate, ExecuteFn fnExecute, UpdateFn fnUpdate)
    : type(nType), predicate(std::move(fnPredicate)), execute(std::move(fnExecute)), update(std::move(fnUpdate))
{}

VQQtAction::VQQtAction(QObject* pParent) : QAction(pParent) {}

VQQtAction::VQQtAction(QObject* pParent, uint32_t nID) : QAction(pParent), m_nID(nID)
{
    connect(this, &QAction::triggered, this, [this]() { OnCommand(); });
    const auto [strToolTip, strStatus] = LoadToolTips(nID);
    connect(this, &QAction::hovered, this, [this]() { OnHover(); });
    setToolTip(QString::fromUtf8(strToolTip.GetString()));
}

VQQtAction::~VQQtAction() = default;

void VQQtAction::InsertBundle(std::unique_ptr<CallbackBundle> pBundle)
{
    const auto it = std::find_if(m_bundles.begin(), m_bundles.end(),
                                 [nType = pBundle->type](const auto& pOther) { return pOther->type >= nType; });
    m_bundles.insert(it, std::move(pBundle));
}

CObject* VQQtAction::determineObjectFor(const CallbackBundle& bundle) const
{
    CWnd* pMain = AfxGetMainWnd();
    auto* pMainFrame = dynamic_cast<CFrameWnd*>(pMain);
    CFrameWnd* pFrame = pMainFrame != nullptr ? pMainFrame->GetActiveFrame() : nullptr;
    CObject* pCandidate = nullptr;
    switch (bundle.type) {
    case kActiveView:
        pCandidate = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
        break;
    case kActiveDocument:
        pCandidate = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
        break;
    case kActiveFrame:
        pCandidate = pFrame;
        break;
    case kMainWindow:
        pCandidate = pMain;
        break;
    case kApplication:
        pCandidate = AfxGetModuleState()->m_pCurrentWinApp;
        break;
    }
    if (pCandidate == nullptr || !bundle.predicate(pCandidate))
        return nullptr;
    return pCandidate;
}

void VQQtAction::OnCommand()
{
    for (const auto& pBundle : m_bundles) {
        if (CObject* pTarget = determineObjectFor(*pBundle)) {
            pBundle->execute(pTarget);
            return;
        }
    }
}

void VQQtAction::OnUpdateCommandUI()
{
    CCmdUI state = CreateCCmdUI();
    state.Enable(1);
    for (const auto& pBundle : m_bundles) {
        if (CObject* pTarget = determineObjectFor(*pBundle)) {
            pBundle->update(pTarget, &state);
            return;
        }
    }
    state.Enable(0);
}

CCmdUI VQQtAction::CreateCCmdUI()
{
    CCmdUI state;
    if (auto* pMenu = qobject_cast<CMenu*>(FindMenuBarMenu(this))) {
        const QList<QAction*> actions = pMenu->actions();
        state.m_pMenu = pMenu;
        state.m_nIndex = static_cast<uint32_t>(actions.indexOf(this));
        state.m_nIndexMax = static_cast<uint32_t>(actions.size());
    }
    state.m_nID = m_nID;
    state.m_pAction = this;
    return state;
}

void VQQtAction::OnHover()
{
    if (const auto& fnShow = AfxGetShellMenuCallbacks().pfnSetActionHoverTooltip)
        fnShow(m_nID);
}

VQQtAction::UpdateFn VQQtAction::DefaultOnUpdateCallback()
{
    return [](CObject*, CCmdUI* pCmdUI) { pCmdUI->Enable(1); };
}

} // namespace vq
