#pragma once
// Work handed to the user-interface thread: a function object travels in a task event posted
// to the application object, and the global event filter runs it when Qt delivers the event.

#include "Mac/MacMFC/Threads/VQQtEvent.h"

#include <QtCore/QCoreApplication>

#include <any>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vq {

class VQQtTaskEvent : public VQQtEvent
{
public:
    VQQtTaskEvent() : VQQtEvent(kTask) {}

    // Runs the task on the calling thread; the holder carries its result, and is empty when
    // there was nothing to run.
    virtual std::any RunTask() = 0;
};

// Writes the warning for a task event that carries no function.
void VQQtReportEmptyTask();

template <class R>
class VQQtTaskEventTmpl : public VQQtTaskEvent
{
public:
    explicit VQQtTaskEventTmpl(std::function<R()> function) : m_function(std::move(function)) {}

    std::any RunTask() override
    {
        // An empty function would throw inside Qt's event dispatch, which ends the program;
        // such a task is reported and counts as failed instead.
        if (!m_function) {
            VQQtReportEmptyTask();
            return {};
        }
        if constexpr (std::is_void_v<R>) {
            m_function();
            return std::any(0);
        } else {
            return std::any(m_function());
        }
    }

private:
    std::function<R()> m_function;
};

// Posts a call of a member function on an object that is held only weakly: when the task
// runs and the object is gone, nothing happens. Returns at once; the call follows on the
// user-interface thread once the event loop delivers the task.
template <class T, class B, class R, class... MArgs, class... Args>
void VQQtPostTask(const std::weak_ptr<T>& wpTarget, R (B::*pfnMember)(MArgs...), Args&&... args)
{
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the target's class");
    auto function = [wpTarget, pfnMember,
                     stored = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)]() -> R {
        const std::shared_ptr<T> spTarget = wpTarget.lock();
        if (!spTarget) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        B* pObject = spTarget.get();
        return std::apply([pObject, pfnMember](const auto&... a) -> R { return (pObject->*pfnMember)(a...); }, stored);
    };
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<R>(std::move(function)),
                                Qt::NormalEventPriority);
}

} // namespace vq
