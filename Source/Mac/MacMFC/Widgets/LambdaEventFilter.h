#pragma once
// An event filter whose answer for each event type is a callback, for code that wants a few
// events of a widget without a class of its own.

#include <QtCore/QObject>

#include <functional>
#include <map>
#include <utility>

class QEvent;

namespace vq {

class LambdaEventFilter : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<bool(QObject*, QEvent*)>;

    explicit LambdaEventFilter(QObject* pParent = nullptr);
    ~LambdaEventFilter() override;

    // Registers any callable taking (watched object, event) and answering whether the event
    // was consumed. The first callback of a type stays: false when the type was taken, or
    // when the callable is empty.
    template <class F>
    bool RegisterLambdaFilter(int nType, F&& callable)
    {
        Callback callback(std::forward<F>(callable));
        if (!callback)
            return false;
        return RegisterLambdaFilterImpl(nType, std::move(callback));
    }

    bool RegisterLambdaFilterImpl(int nType, Callback callback);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    std::map<int, Callback> m_callbacks;
};

} // namespace vq
