#include "Mac/MacMFC/Actions/VQQtActionManager.h"

#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Mac/MacMFC/Window/FrameworkLogging.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "ResourceTables/CommandIds.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>

namespace vq {

namespace {

using RegistrationTable = std::array<void (*)(), VQQtActionManager::kRegSlotCount>;

RegistrationTable& Registrations()
{
    static RegistrationTable table{};
    return table;
}

VQQtActionManager* g_pManager = nullptr;
bool g_bRegistered = false;

// The main window's widget, when there is a main window with one.
QWidget* MainWindowWidget()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->m_hWnd : nullptr;
}

// The framework's own command classes register directly; the others through their slots.
void RunRegistration(VQQtActionManager::RegistrationSlot nSlot)
{
    switch (nSlot) {
    case VQQtActionManager::kRegWinApp:
        CWinApp::RegisterActions();
        break;
    case VQQtActionManager::kRegFrameWnd:
        CFrameWnd::RegisterActions();
        break;
    case VQQtActionManager::kRegMDIFrameWnd:
        CMDIFrameWnd::RegisterActions();
        break;
    case VQQtActionManager::kRegDocument:
        CDocument::RegisterActions();
        break;
    default:
        if (void (*pfnRegister)() = Registrations()[static_cast<size_t>(nSlot)])
            pfnRegister();
        break;
    }
}

QKeySequence TranslatedKeys(const char* lpszKeys)
{
    return QKeySequence(QObject::staticMetaObject.tr(lpszKeys, nullptr), QKeySequence::NativeText);
}

} // namespace

void VQQtActionManager::SetRegistrationFunction(RegistrationSlot nSlot, void (*pfnRegister)())
{
    if (nSlot < 0 || nSlot >= kRegSlotCount) {
        qCWarning(lcFramework, "Command registration for unknown slot %d ignored", static_cast<int>(nSlot));
        return;
    }
    Registrations()[static_cast<size_t>(nSlot)] = pfnRegister;
}

VQQtActionManager::VQQtActionManager() : m_pParent(MainWindowWidget()) {}

VQQtActionManager* VQQtActionManager::Get()
{
    if (g_pManager == nullptr) {
        // Lives until the process ends; its actions belong to the main window.
        g_pManager = new VQQtActionManager();
        AFX_ACTION_CALLBACKS callbacks;
        callbacks.pfnUpdateCommandUI = []() { Get()->UpdateCommandUI(); };
        callbacks.pfnPostAction = [](unsigned int nID) { Get()->PostAction(nID); };
        AfxSetActionCallbacks(callbacks);
    }
    if (!g_bRegistered) {
        // Set first: the registration functions ask for the manager themselves.
        g_bRegistered = true;
        for (int nSlot = 0; nSlot < kRegSlotCount; ++nSlot)
            RunRegistration(static_cast<RegistrationSlot>(nSlot));
        g_pManager->RegisterShortcuts();
    }
    return g_pManager;
}

VQQtAction* VQQtActionManager::GetAction(uint32_t nID)
{
    for (const QPointer<VQQtAction>& pAction : m_actions) {
        if (pAction != nullptr && pAction->GetCommandID() == nID)
            return pAction;
    }
    return nullptr;
}

const VQQtAction* VQQtActionManager::GetAction(uint32_t nID) const
{
    return const_cast<VQQtActionManager*>(this)->GetAction(nID);
}

VQQtAction* VQQtActionManager::CreateAction(uint32_t nID)
{
    auto* pAction = new VQQtAction(m_pParent, nID);
    // Made after the action's own connection, so every command is followed by a refresh.
    QObject::connect(pAction, &QAction::triggered, pAction, [this]() { UpdateCommandUI(); });
    m_actions.emplace_back(pAction);
    // A key of the manager's own table whose command came later.
    for (const auto& [nWaitingID, key] : m_waitingShortcuts) {
        if (nWaitingID == nID)
            pAction->setShortcut(QKeySequence(key, QKeySequence::PortableText));
    }
    return pAction;
}

void VQQtActionManager::PostAction(uint32_t nID)
{
    VQQtAction* pAction = GetAction(nID);
    if (pAction == nullptr)
        return;
    // The action may be gone by the time the event loop runs the task.
    QPointer<VQQtAction> pGuard(pAction);
    auto trigger = [pGuard]() {
        if (pGuard != nullptr)
            pGuard->activate(QAction::Trigger);
    };
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>(std::move(trigger)),
                                Qt::NormalEventPriority);
}

void VQQtActionManager::SetShortcut(uint32_t nID, const QKeySequence& key)
{
    if (VQQtAction* pAction = GetAction(nID))
        pAction->setShortcut(key);
}

void VQQtActionManager::SetShortcuts(uint32_t nID, const QList<QKeySequence>& keys)
{
    if (VQQtAction* pAction = GetAction(nID))
        pAction->setShortcuts(keys);
}

void VQQtActionManager::InstallShortcutGlobal(uint32_t nID, const QKeySequence& key)
{
    if (GetAction(nID) == nullptr || key.isEmpty())
        return;
    const QString strKey = key.toString(QKeySequence::PortableText);
    // A key installed twice would be ambiguous, and an ambiguous key triggers nothing.
    for (const GlobalShortcut& shortcut : m_globalShortcuts) {
        if (shortcut.key == strKey) {
            if (shortcut.nID != nID)
                qCWarning(lcFramework, "Key %s of command %u already belongs to command %u", qPrintable(strKey), nID,
                          shortcut.nID);
            return;
        }
    }
    m_globalShortcuts.push_back(GlobalShortcut{nID, strKey, nullptr});
    InstallGlobalShortcuts(MainWindowWidget());
}

void VQQtActionManager::InstallGlobalShortcuts(QWidget* pMainWidget)
{
    if (pMainWidget == nullptr)
        return;
    for (GlobalShortcut& shortcut : m_globalShortcuts) {
        if (shortcut.pShortcut != nullptr && shortcut.pShortcut->parent() == pMainWidget)
            continue;
        delete shortcut.pShortcut;
        // The command is looked up when the key comes: it may be registered after its key.
        const uint32_t nID = shortcut.nID;
        shortcut.pShortcut = InstallShortcut(
            QKeySequence(shortcut.key, QKeySequence::PortableText), pMainWidget,
            [this, nID]() {
                if (VQQtAction* pAction = GetAction(nID))
                    pAction->trigger();
            },
            Qt::ApplicationShortcut);
    }
}

void VQQtActionManager::RemoveShortcutsGlobal(uint32_t nID)
{
    const auto first = std::remove_if(m_globalShortcuts.begin(), m_globalShortcuts.end(),
                                      [nID](const GlobalShortcut& shortcut) { return shortcut.nID == nID; });
    for (auto it = first; it != m_globalShortcuts.end(); ++it)
        delete it->pShortcut;
    m_globalShortcuts.erase(first, m_globalShortcuts.end());
}

void VQQtActionManager::InstallShortcutsGlobal(uint32_t nID, const QList<QKeySequence>& keys)
{
    for (const QKeySequence& key : keys)
        InstallShortcutGlobal(nID, key);
}

void VQQtActionManager::UpdateCommandUI()
{
    if (!m_bUpdateEnabled)
        return;
    // By index: an update step may register further commands.
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (VQQtAction* pAction = m_actions[i])
            pAction->OnUpdateCommandUI();
    }
}

void VQQtActionManager::RegisterShortcuts()
{
    struct ShortcutEntry
    {
        const char* lpszKeys;
        uint32_t nID;
        bool bApplicationWide;
    };
    static constexpr ShortcutEntry kShortcuts[] = {
        {"Ctrl+Q", cmd::kAppExit, false},              // quit
        {"Ctrl+O", cmd::kFileOpen, false},             // open a file
        {"Ctrl+Shift+T", cmd::kShowTaskWindow, false}, // task window
        {"Ctrl+9", cmd::kMidiConsole, false},          // playback console
        {"Ctrl+F", cmd::kToolSearch, true},            // tool search
        {"Shift+H", cmd::kEmfHand, true},              // hand tool
    };
    for (const ShortcutEntry& entry : kShortcuts) {
        if (entry.bApplicationWide)
            // Kept also for a command not registered yet: the key looks its command up when
            // it comes.
            m_globalShortcuts.push_back(GlobalShortcut{
                entry.nID, TranslatedKeys(entry.lpszKeys).toString(QKeySequence::PortableText), nullptr});
        else if (GetAction(entry.nID) != nullptr)
            SetShortcut(entry.nID, TranslatedKeys(entry.lpszKeys));
        else
            m_waitingShortcuts.emplace_back(entry.nID,
                                            TranslatedKeys(entry.lpszKeys).toString(QKeySequence::PortableText));
    }
    InstallGlobalShortcuts(MainWindowWidget());
}

} // namespace vq
