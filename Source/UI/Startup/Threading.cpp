/*
 * Publishes the main thread's id through an atomic flag: the release store after the plain write
 * pairs with the acquire load, so a thread that sees the flag set also sees the id.
 */
#include "UI/Startup/Threading.h"

#include <atomic>

namespace vq {

namespace {

pthread_t g_mainThread{};
std::atomic<bool> g_bRecorded{false};

} // namespace

void InitThreading()
{
    g_mainThread = pthread_self();
    g_bRecorded.store(true, std::memory_order_release);
}

bool IsThreadingInitalized()
{
    return g_bRecorded.load(std::memory_order_acquire);
}

pthread_t GetMainThreadId()
{
    return g_mainThread;
}

pthread_t GetThisThreadId()
{
    return pthread_self();
}

bool IsMainThread()
{
    return IsThreadingInitalized() && pthread_equal(g_mainThread, pthread_self()) != 0;
}

} // namespace vq
