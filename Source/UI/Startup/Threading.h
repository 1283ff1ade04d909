#pragma once
// The identity of the user-interface thread, recorded once at program start before any other
// thread exists; work that must run there compares the calling thread with it.

#include <pthread.h>

namespace vq {

// Records the calling thread as the user-interface thread.
void InitThreading();
bool IsThreadingInitalized();
// The recorded thread; an empty id before InitThreading ran.
pthread_t GetMainThreadId();
pthread_t GetThisThreadId();
// Whether the calling thread is the recorded one (false before InitThreading).
bool IsMainThread();

} // namespace vq
