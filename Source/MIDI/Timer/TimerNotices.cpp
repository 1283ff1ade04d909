/*
 * Carries a notice from the thread that raises it to the installed sink. PostTimerNotice wraps the
 * kind and two values in a task, and Deliver, run by that task, picks the sink method for the
 * kind. The atomic sink pointer is the only state they share.
 */
#include "MIDI/Timer/TimerNotices.h"

#include "Mac/MacMFC/Threads/PostedTask.h"

#include <atomic>

namespace vq {

namespace {

std::atomic<ITimerNoticeSink*> g_pSink{nullptr};

void Deliver(ETimerNotice eNotice, uint64_t wParam, int64_t lParam)
{
    // Loaded once, so the null test and the call use the same pointer even if another is stored in
    // between.
    ITimerNoticeSink* pSink = g_pSink.load();
    if (pSink == nullptr)
        return;
    switch (eNotice) {
    case ETimerNotice::Period:
        pSink->OnPeriod(wParam, lParam);
        break;
    case ETimerNotice::TakenEvent:
        pSink->OnTakenEvent(wParam, lParam);
        break;
    case ETimerNotice::BufferEmpty:
        pSink->OnBufferEmpty(wParam, lParam);
        break;
    case ETimerNotice::InputEvent:
        pSink->OnInputEvent(wParam, lParam);
        break;
    case ETimerNotice::EventTime:
        pSink->OnEventTime(wParam, lParam);
        break;
    case ETimerNotice::EventData:
        pSink->OnEventData(wParam, lParam);
        break;
    }
}

} // namespace

void SetTimerNoticeSink(ITimerNoticeSink* pSink)
{
    g_pSink = pSink;
}

ITimerNoticeSink* GetTimerNoticeSink()
{
    return g_pSink.load();
}

void PostTimerNotice(ETimerNotice eNotice, uint64_t wParam, int64_t lParam)
{
    // Without an application object there is no queue to post to, so the notice is dropped.
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp == nullptr)
        return;
    // Values only cross: the sink is looked up when the task runs on the user-interface thread.
    QCoreApplication::postEvent(
        pApp, new VQQtTaskEventTmpl<void>([eNotice, wParam, lParam] { Deliver(eNotice, wParam, lParam); }),
        Qt::NormalEventPriority);
}

} // namespace vq
