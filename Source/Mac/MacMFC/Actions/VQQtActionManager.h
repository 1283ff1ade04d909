#pragma once
// The one registry of command actions: one VQQtAction per command id, made when a class first
// registers a handler for the id. Commands run through the action's handler bundles; after
// every command, and after every input event the window filters handle, all actions refresh
// their enabled and checked states.

#include "Mac/MacMFC/Actions/VQQtAction.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class QKeySequence;
class QObject;
class QShortcut;
class QWidget;

namespace vq {

class CCmdUI;
class CObject;

class VQQtActionManager
{
public:
    // The classes whose registration functions run when the manager is made, in route order:
    // a derived class's registration runs after its base's.
    enum RegistrationSlot
    {
        kRegWinApp,
        kRegVelzaQuorn4App,
        kRegFrameWnd,
        kRegMDIFrameWnd,
        kRegMainFrame,
        kRegEMFFrame,
        kRegDocument,
        kRegVelzaQuorn4Doc,
        kRegScrollZoomView,
        kRegVelzaQuorn4View,
        kRegMidiScrView,
        kRegMidiFormView,
        kRegMidiViewBase,
        kRegMidiEventList,
        kRegMidiControllersView,
        kRegMidiPianoRoll,
        kRegMidiOverView,
        kRegMidiKaraokeView,
        kRegSlotCount,
    };

    // Classes outside the framework layer hand in their RegisterActions before the manager
    // is first asked for; a slot left empty registers nothing. The framework's own classes
    // (application, frame, MDI frame, document) need no slot: the manager calls them.
    static void SetRegistrationFunction(RegistrationSlot nSlot, void (*pfnRegister)());

    // The manager; made, with all registrations run, on the first call.
    static VQQtActionManager* Get();

    VQQtActionManager(const VQQtActionManager&) = delete;
    VQQtActionManager& operator=(const VQQtActionManager&) = delete;

    VQQtAction* GetAction(uint32_t nID);
    const VQQtAction* GetAction(uint32_t nID) const;

    // Adds T's handlers for the command; without update member the command is enabled
    // whenever its target exists. The update member may belong to a base of T.
    template <class T, class U = T>
    void RegisterAction(uint32_t nID, VQQtAction::ExecuteFn fnExecute, void (U::*pfnUpdate)(CCmdUI*) = nullptr);

    // The execute step that calls the member on the target; the command id is passed to
    // members that take one, and their result is ignored.
    template <class R, class T>
    static VQQtAction::ExecuteFn CreateCallback(uint32_t nID, R (T::*pfnMember)());
    template <class R, class T>
    static VQQtAction::ExecuteFn CreateCallback(uint32_t nID, R (T::*pfnMember)(unsigned int));

    // Runs the command later on the UI thread, from the event loop; nothing without action.
    void PostAction(uint32_t nID);

    // The action's own shortcuts; nothing for an id without action.
    void SetShortcut(uint32_t nID, const QKeySequence& key);
    void SetShortcuts(uint32_t nID, const QList<QKeySequence>& keys);
    // Shortcuts that trigger the action in every window of the application; nothing for an id
    // without action. They live on the main window: made before there is one, they wait for
    // InstallGlobalShortcuts. The manager's own keys also wait for commands registered later.
    void InstallShortcutGlobal(uint32_t nID, const QKeySequence& key);
    void InstallShortcutsGlobal(uint32_t nID, const QList<QKeySequence>& keys);
    // Takes the command's application-wide shortcuts away again, from the window too.
    void RemoveShortcutsGlobal(uint32_t nID);
    // Puts every application-wide shortcut on the main window's widget, once per window; the
    // main window calls it when it is made.
    void InstallGlobalShortcuts(QWidget* pMainWidget);

    // Refreshes every action's state, in order of registration; nothing while
    // m_bUpdateEnabled is false.
    void UpdateCommandUI();

    // Long jobs on worker threads switch the refreshes off meanwhile.
    bool m_bUpdateEnabled = true;

private:
    VQQtActionManager();
    void RegisterShortcuts();
    VQQtAction* CreateAction(uint32_t nID);

    struct GlobalShortcut
    {
        uint32_t nID;
        QString key; // portable text
        QPointer<QShortcut> pShortcut;
    };

    std::vector<QPointer<VQQtAction>> m_actions;
    std::vector<GlobalShortcut> m_globalShortcuts;
    // Keys of the manager's table whose commands were not registered yet (portable text).
    std::vector<std::pair<uint32_t, QString>> m_waitingShortcuts;
    QPointer<QObject> m_pParent;
};

template <class T, class U>
void VQQtActionManager::RegisterAction(uint32_t nID, VQQtAction::ExecuteFn fnExecute, void (U::*pfnUpdate)(CCmdUI*))
{
    static_assert(std::is_base_of_v<U, T>, "the update member must belong to the registering class or a base");
    VQQtAction::UpdateFn fnUpdate;
    if (pfnUpdate != nullptr) {
        fnUpdate = [pfnUpdate](CObject* pObject, CCmdUI* pCmdUI) {
            if (T* pTarget = dynamic_cast<T*>(pObject))
                (pTarget->*pfnUpdate)(pCmdUI);
        };
    }
    VQQtAction* pAction = GetAction(nID);
    if (pAction == nullptr)
        pAction = CreateAction(nID);
    pAction->AddCallbacks<T>(std::move(fnExecute), std::move(fnUpdate));
}

template <class R, class T>
VQQtAction::ExecuteFn VQQtActionManager::CreateCallback(uint32_t, R (T::*pfnMember)())
{
    return [pfnMember](CObject* pObject) {
        if (T* pTarget = dynamic_cast<T*>(pObject))
            (pTarget->*pfnMember)();
    };
}

template <class R, class T>
VQQtAction::ExecuteFn VQQtActionManager::CreateCallback(uint32_t nID, R (T::*pfnMember)(unsigned int))
{
    return [nID, pfnMember](CObject* pObject) {
        if (T* pTarget = dynamic_cast<T*>(pObject))
            (pTarget->*pfnMember)(nID);
    };
}

} // namespace vq
