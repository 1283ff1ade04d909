#pragma once
// The Qt action of one command id. Menu items, toolbar buttons and shortcuts of a command all
// hold this one action, so they share its handler route and its enabled and checked state.
// The classes that handle the command add a handler bundle each; running or refreshing the
// command uses the first bundle whose target object exists and is of the registering class.

#include <QtGui/QAction>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vq {

class CCmdUI;
class CDocument;
class CFrameWnd;
class CObject;
class CView;
class CWinApp;

class VQQtAction : public QAction
{
    Q_OBJECT

public:
    // Which object a bundle's handler runs on; the order is the route of a command.
    enum Type : int32_t
    {
        kActiveView = 0,
        kActiveDocument = 1,
        kActiveFrame = 2,
        kMainWindow = 3,
        kApplication = 4,
    };

    // Separators and function items that menus make carry no command.
    static constexpr uint32_t kNoCommand = 0xFFFFFFFF;

    using Predicate = std::function<bool(CObject*)>;
    using ExecuteFn = std::function<void(CObject*)>;
    using UpdateFn = std::function<void(CObject*, CCmdUI*)>;

    struct CallbackBundle
    {
        CallbackBundle(Type nType, Predicate fnPredicate, ExecuteFn fnExecute, UpdateFn fnUpdate);

        Type type;
        Predicate predicate;
        ExecuteFn execute;
        UpdateFn update;
    };

    // An action without command and without connections.
    explicit VQQtAction(QObject* pParent);
    // The action of a command: runs the command when triggered, shows the command's status
    // prompt when hovered and carries the command's tool tip from the string table.
    VQQtAction(QObject* pParent, uint32_t nID);
    ~VQQtAction() override;

    uint32_t GetCommandID() const { return m_nID; }

    // Adds the handlers of class T; its bundle goes before the first bundle of the same or a
    // later target kind, so a class registered later (a derived class) is tried first.
    template <class T>
    void AddCallbacks(ExecuteFn fnExecute, UpdateFn fnUpdate);

    void OnCommand();
    void OnUpdateCommandUI();
    // The record for this action: with its menu and position when a menu-bar menu holds it.
    CCmdUI CreateCCmdUI();
    // The object the bundle's handlers run on, or null when it is missing or of another class.
    CObject* determineObjectFor(const CallbackBundle& bundle) const;
    void OnHover();

    static UpdateFn DefaultOnUpdateCallback();

    const std::vector<std::unique_ptr<CallbackBundle>>& GetBundles() const { return m_bundles; }

private:
    void InsertBundle(std::unique_ptr<CallbackBundle> pBundle);

    std::vector<std::unique_ptr<CallbackBundle>> m_bundles;
    uint32_t m_nID = kNoCommand;
};

// The target kind of a registering class, chosen by overload resolution on its most derived
// framework base; a class with a target of its own (a frame that is not the main window)
// declares an overload for itself beside its class.
constexpr VQQtAction::Type VQQtActionTargetKind(const CView*)
{
    return VQQtAction::kActiveView;
}
constexpr VQQtAction::Type VQQtActionTargetKind(const CDocument*)
{
    return VQQtAction::kActiveDocument;
}
constexpr VQQtAction::Type VQQtActionTargetKind(const CFrameWnd*)
{
    return VQQtAction::kMainWindow;
}
constexpr VQQtAction::Type VQQtActionTargetKind(const CWinApp*)
{
    return VQQtAction::kApplication;
}

template <class T>
void VQQtAction::AddCallbacks(ExecuteFn fnExecute, UpdateFn fnUpdate)
{
    if (!fnUpdate)
        fnUpdate = DefaultOnUpdateCallback();
    constexpr Type nType = VQQtActionTargetKind(static_cast<const T*>(nullptr));
    Predicate fnIsT = [](CObject* pObject) { return dynamic_cast<T*>(pObject) != nullptr; };
    InsertBundle(std::make_unique<CallbackBundle>(nType, std::move(fnIsT), std::move(fnExecute), std::move(fnUpdate)));
}

} // namespace vq
