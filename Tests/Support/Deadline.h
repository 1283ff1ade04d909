#pragma once
// Runs a step that once hung on a thread of its own and ends the test program when the step has
// not returned in time, so that a hang fails the run instead of blocking it.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vq::test {

inline void FinishWithin(std::chrono::milliseconds limit, const char* pszWhat, std::function<void()> step)
{
    struct State
    {
        std::mutex mutex;
        std::condition_variable done;
        bool bDone = false;
    };
    auto spState = std::make_shared<State>();
    std::thread worker([spState, step = std::move(step)] {
        step();
        std::lock_guard<std::mutex> lock(spState->mutex);
        spState->bDone = true;
        spState->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(spState->mutex);
    if (!spState->done.wait_for(lock, limit, [&] { return spState->bDone; })) {
        std::fprintf(stderr, "%s did not finish within %lld ms: ending the test program\n", pszWhat,
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    lock.unlock();
    worker.join();
}

} // namespace vq::test
