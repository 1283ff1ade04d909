#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"

#include <QtCore/QEvent>

namespace vq {

LambdaEventFilter::LambdaEventFilter(QObject* pParent) : QObject(pParent) {}

LambdaEventFilter::~LambdaEventFilter() = default;

bool LambdaEventFilter::RegisterLambdaFilterImpl(int nType, Callback callback)
{
    return m_callbacks.emplace(nType, std::move(callback)).second;
}

bool LambdaEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const auto it = m_callbacks.find(static_cast<int>(pEvent->type()));
    if (it != m_callbacks.end())
        return it->second(pWatched, pEvent);
    return QObject::eventFilter(pWatched, pEvent);
}

} // namespace vq
