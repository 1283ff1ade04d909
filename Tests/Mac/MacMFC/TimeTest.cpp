/*
 * Checks how a time held as signed seconds since 1970 is built, read as calendar fields, moved,
 * compared and converted. Tests whose numbers depend on the local zone fix it through
 * ScopedTimeZone first; otherwise the results would change with the machine. Negative seconds are
 * ordinary times before 1970, and failure shows in the return values or, for impossible fields, in
 * a thrown int.
 */
#include "Mac/MacMFC/Time.h"

#include "Mac/MacMFC/WinApi/WinFiles.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <thread>

using vq::CTime;
using vq::CTimeSpan;

namespace {

// Sunday 2024-03-10 12:34:56 UTC; 07:34:56 in a zone five hours behind UTC without
// daylight saving ("EST5", which needs no time-zone database).
constexpr int64_t kSunday = 1710074096;
constexpr int64_t kDay = 86400;

} // namespace

TEST(TimeTest, ConstructionTakesFieldsAsLocalTime)
{
    vq::test::ScopedTimeZone zone("EST5");
    struct Case
    {
        const char* name;
        // A function rather than a ready CTime, so that the construction runs inside the loop,
        // under the case's trace.
        std::function<CTime()> make;
        int64_t expected;
    };
    // The zone is five hours behind UTC, so 07:34:56 local time is 12:34:56 UTC. Hour 31 of the
    // 9th carries over into hour 7 of the 10th. 18:59:59 on the last day of 1969 is one second
    // before the epoch, so -1 is a valid time here and no error mark.
    const Case cases[] = {
        {"default", [] { return CTime(); }, 0},
        {"value", [] { return CTime(kSunday); }, kSunday},
        {"fields", [] { return CTime(2024, 3, 10, 7, 34, 56); }, kSunday},
        {"fields without daylight saving", [] { return CTime(2024, 3, 10, 7, 34, 56, 0); }, kSunday},
        {"fields out of range carry over", [] { return CTime(2024, 3, 9, 31, 34, 56); }, kSunday},
        {"second before 1970", [] { return CTime(1969, 12, 31, 18, 59, 59); }, -1},
        {"before 1970", [] { return CTime(1969, 12, 30, 19, 0, 0); }, -kDay},
        {"system time ignores weekday and milliseconds",
         [] {
             // The third value is the weekday: 4 contradicts the date, a Sunday, and changes
             // nothing. The 999 milliseconds are dropped and do not round the second up.
             const vq::_SYSTEMTIME st{2024, 3, 4, 10, 7, 34, 56, 999};
             return CTime(st);
         },
         kSunday},
        {"system time before 1900",
         [] {
             const vq::_SYSTEMTIME st{1899, 12, 0, 31, 23, 59, 59, 0};
             return CTime(st);
         },
         0},
        {"file time", [] { return CTime(QDateTime(QDate(2024, 3, 10), QTime(12, 34, 56), QTimeZone::utc())); },
         kSunday},
        {"invalid file time", [] { return CTime(QDateTime()); }, 0},
        {"DOS date", [] { return CTime(uint16_t{0x586A}, uint16_t{0x4456}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make().GetTime(), c.expected);
    }
}

TEST(TimeTest, UnrepresentableFieldsThrowTheLengthErrorValue)
{
    vq::test::ScopedTimeZone zone("UTC0");
    // A struct tm counts years from 1900, so INT_MAX alone would still fit. The 36000 months are
    // needed to push the year over the limit.
    try {
        // Three thousand years past the largest year leave the year field's range.
        CTime time(INT_MAX, 12 * 3000, 1, 0, 0, 0);
        ADD_FAILURE() << "no exception for " << time.GetTime();
    } catch (int value) {
        // The code has its top bit set and is therefore negative as an int, so it is compared as
        // unsigned.
        EXPECT_EQ(static_cast<uint32_t>(value), 0x80000003u);
    }
}

TEST(TimeTest, FieldsAreReadInLocalTime)
{
    struct Case
    {
        const char* zone;
        int64_t time;
        // Weekdays count from 1 for Sunday to 7 for Saturday, so the last day of 1969, a
        // Wednesday, is 4.
        int year, month, day, hour, minute, second, dayOfWeek;
    };
    const Case cases[] = {
        {"UTC0", kSunday, 2024, 3, 10, 12, 34, 56, 1},       {"EST5", kSunday, 2024, 3, 10, 7, 34, 56, 1},
        {"UTC0", kSunday - kDay, 2024, 3, 9, 12, 34, 56, 7}, {"EST5", 0, 1969, 12, 31, 19, 0, 0, 4},
        {"UTC0", -1, 1969, 12, 31, 23, 59, 59, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.time);
        vq::test::ScopedTimeZone zone(c.zone);
        const CTime time(c.time);
        EXPECT_EQ(time.GetYear(), c.year);
        EXPECT_EQ(time.GetMonth(), c.month);
        EXPECT_EQ(time.GetDay(), c.day);
        EXPECT_EQ(time.GetHour(), c.hour);
        EXPECT_EQ(time.GetMinute(), c.minute);
        EXPECT_EQ(time.GetSecond(), c.second);
        EXPECT_EQ(time.GetDayOfWeek(), c.dayOfWeek);

        // The 77 makes sure that the milliseconds are really written as 0 and not just left alone.
        vq::_SYSTEMTIME st{0, 0, 0, 0, 0, 0, 0, 77};
        ASSERT_TRUE(time.GetAsSystemTime(st));
        EXPECT_EQ(st.wYear, c.year);
        EXPECT_EQ(st.wMonth, c.month);
        // A system time counts weekdays from 0, one less than GetDayOfWeek: Sunday is 1 there and
        // 0 here.
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek - 1);
        EXPECT_EQ(st.wDay, c.day);
        EXPECT_EQ(st.wHour, c.hour);
        EXPECT_EQ(st.wMinute, c.minute);
        EXPECT_EQ(st.wSecond, c.second);
        EXPECT_EQ(st.wMilliseconds, 0);

        struct tm record
        {};
        EXPECT_EQ(time.GetLocalTm(&record), &record);
        EXPECT_EQ(record.tm_hour, c.hour);
        const struct tm* own = time.GetLocalTm();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->tm_mday, c.day);
        EXPECT_EQ(time.GetGmtTm(&record), nullptr);
    }
}

TEST(TimeTest, FailedConversionIsReportedByTheResults)
{
    vq::test::ScopedTimeZone zone("UTC0");
    // This many seconds reach a year beyond the int year of a struct tm, so the conversion fails.
    // Since 0 is a valid hour, minute and second, those three report -1, while the other fields
    // report 0.
    const CTime time(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(time.GetYear(), 0);
    EXPECT_EQ(time.GetMonth(), 0);
    EXPECT_EQ(time.GetDay(), 0);
    EXPECT_EQ(time.GetHour(), -1);
    EXPECT_EQ(time.GetMinute(), -1);
    EXPECT_EQ(time.GetSecond(), -1);
    EXPECT_EQ(time.GetDayOfWeek(), 0);
    struct tm record
    {};
    EXPECT_EQ(time.GetLocalTm(&record), nullptr);
    // The record starts filled, so that the checks can see a failed conversion leave the caller's
    // values in place.
    vq::_SYSTEMTIME st{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(time.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 1);
    EXPECT_EQ(st.wMilliseconds, 8);
}

TEST(TimeTest, SpansMoveAndMeasureTimes)
{
    vq::test::ScopedTimeZone zone("UTC0");
    const CTime sunday(kSunday);
    EXPECT_EQ((sunday - sunday).GetTimeSpan(), 0);
    EXPECT_EQ((sunday + CTimeSpan(3600)).GetHour(), 13);
    EXPECT_EQ((sunday - CTimeSpan(kDay)).GetDayOfWeek(), 7);
    EXPECT_EQ((CTime(0) - CTime(kDay)).GetTimeSpan(), -kDay);

    CTime moved = sunday;
    moved += CTimeSpan(90);
    // 12:34:56 and 90 seconds make 12:36:26, so the seconds carry into the minute twice.
    EXPECT_EQ(moved.GetMinute(), 36);
    moved -= CTimeSpan(90);
    EXPECT_EQ(moved, sunday);
    moved = int64_t{-5};
    EXPECT_EQ(moved.GetTime(), -5);
}

TEST(TimeTest, TimesCompareByValueAlsoBefore1970)
{
    struct Case
    {
        int64_t a, b;
        bool less, equal;
    };
    // Compared as unsigned numbers, -1 would come out greater than 0. The pairs on both sides of
    // zero rule that out.
    const Case cases[] = {
        {-kDay, 0, true, false},           {-2, -1, true, false}, {-1, -1, false, true}, {0, -1, false, false},
        {kSunday, -kSunday, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        const CTime a(c.a), b(c.b);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
        EXPECT_EQ(a <= b, c.less || c.equal);
        EXPECT_EQ(a > b, !c.less && !c.equal);
        EXPECT_EQ(a >= b, !c.less);
    }
}

TEST(TimeTest, ThreadsKeepTheirOwnCalendarRecords)
{
    // Scores load on a worker thread; its conversions must not change a record that the
    // user-interface thread is still reading.
    vq::test::ScopedTimeZone zone("UTC0");
    // The CTime is a temporary and is gone after this line. The record belongs to the thread and
    // not to the object, so the pointer stays readable.
    const struct tm* mine = CTime(kSunday).GetLocalTm();
    ASSERT_NE(mine, nullptr);
    int workerYear = 0;
    std::thread worker([&workerYear] { workerYear = CTime(0).GetLocalTm()->tm_year + 1900; });
    // After the join the worker's conversion has surely happened, so a record shared between
    // threads would now show 1970.
    worker.join();
    EXPECT_EQ(workerYear, 1970);
    EXPECT_EQ(mine->tm_year + 1900, 2024);
}

TEST(TimeTest, CurrentTimeAndFormatting)
{
    // The clock is read on both sides of the call, because the second may change in between and a
    // single reading could then differ by one.
    const int64_t before = std::time(nullptr);
    const CTime now = CTime::GetCurrentTime();
    const int64_t after = std::time(nullptr);
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), after);
    EXPECT_TRUE(now.Format("%Y-%m-%d").IsEmpty());
    EXPECT_TRUE(now.Format(128u).IsEmpty());
    EXPECT_TRUE(now.FormatGmt("%H").IsEmpty());
}
