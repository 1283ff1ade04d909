#pragma once
// The CPU time of the calling thread, as a clock: a bound on the work one step does holds on a
// machine whose cores are busy with other programs, where a bound on the wall clock does not.
// Only for work done on the calling thread.

#include <chrono>
#include <ctime>

namespace vq::test {

struct ThreadCpuClock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
};

} // namespace vq::test
