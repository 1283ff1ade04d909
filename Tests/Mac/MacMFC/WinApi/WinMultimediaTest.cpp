#include "Mac/MacMFC/WinApi/WinMultimedia.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vq::test_win_multimedia {

namespace {

TEST(WinMultimediaTest, TheClockCountsMillisecondsInBothWidths)
{
    const uint64_t nStart64 = timeGetTime64();
    const uint32_t nStart = timeGetTime();
    EXPECT_LE(static_cast<uint32_t>(nStart - static_cast<uint32_t>(nStart64)), 5u); // the same clock
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const uint32_t nElapsed = timeGetTime() - nStart;
    EXPECT_GE(nElapsed, 300u);
    EXPECT_LE(nElapsed, 600u); // generous: the machine is shared
    EXPECT_GE(timeGetTime64() - nStart64, 300u);
}

TEST(WinMultimediaTest, TheRangeIsOneMillisecondUpAndAsksForNothing)
{
    testing::internal::CaptureStderr();
    timecaps_tag caps{77, 77};
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps), kMMSysErrNoError);
    EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), kMMSysErrInvalidParam);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(caps.wPeriodMin, 1u);
    EXPECT_EQ(caps.wPeriodMax, 0xFFFFFFFFu);
    EXPECT_EQ(timeBeginPeriod(1), kMMSysErrNoError);
    EXPECT_EQ(timeEndPeriod(1), kMMSysErrNoError);
}

} // namespace

} // namespace vq::test_win_multimedia
