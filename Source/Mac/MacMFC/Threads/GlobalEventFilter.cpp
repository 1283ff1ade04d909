#include "Mac/MacMFC/Threads/GlobalEventFilter.h"

#include "Mac/MacMFC/Threads/PostedTask.h"

namespace vq {

bool GlobalEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == static_cast<QEvent::Type>(VQQtEvent::kTask)) {
        // The result is of no use to anyone here.
        if (auto* pTask = dynamic_cast<VQQtTaskEvent*>(pEvent)) {
            pTask->RunTask();
            return true;
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

} // namespace vq
