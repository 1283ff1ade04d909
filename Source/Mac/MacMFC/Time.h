#pragma once
// Points in time with one-second resolution and signed durations, both plain 64-bit values.
// Calendar fields are always local time.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <ctime>

class QDateTime;

namespace vq {

struct _SYSTEMTIME;

class CTimeSpan
{
public:
    CTimeSpan() = default;
    explicit CTimeSpan(int64_t seconds) : m_timeSpan(seconds) {}

    int64_t GetTimeSpan() const { return m_timeSpan; }

private:
    int64_t m_timeSpan = 0;
};

class CTime
{
public:
    // Thrown by value when calendar fields or a file time cannot be represented.
    static constexpr int kInvalidArgument = CString::kInvalidArgument;

    CTime() = default;
    explicit CTime(int64_t time) : m_time(time) {}
    // Local time; nDST -1 lets the library decide whether daylight saving applies.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    // A record before the year 1900 gives the time 0.
    explicit CTime(const _SYSTEMTIME& st, int nDST = -1);
    explicit CTime(const QDateTime& fileTime, int nDST = -1);
    // DOS dates are not read on this platform: the time is 0.
    CTime(uint16_t wDosDate, uint16_t wDosTime, int nDST = -1);

    CTime& operator=(int64_t time)
    {
        m_time = time;
        return *this;
    }

    CTime& operator+=(CTimeSpan span)
    {
        m_time += span.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan span)
    {
        m_time -= span.GetTimeSpan();
        return *this;
    }
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }

    bool operator==(CTime other) const { return m_time == other.m_time; }
    bool operator!=(CTime other) const { return m_time != other.m_time; }
    bool operator<(CTime other) const { return m_time < other.m_time; }
    bool operator>(CTime other) const { return m_time > other.m_time; }
    bool operator<=(CTime other) const { return m_time <= other.m_time; }
    bool operator>=(CTime other) const { return m_time >= other.m_time; }

    int64_t GetTime() const { return m_time; }
    static CTime GetCurrentTime();

    // Without a record the result is the calling thread's own record, valid until its next
    // local conversion; with one, a copy goes into it. Null when the conversion fails.
    struct tm* GetLocalTm(struct tm* ptm = nullptr) const;
    // UTC records are not provided: always null.
    struct tm* GetGmtTm(struct tm* ptm = nullptr) const;
    // Leaves the record unchanged and returns false when the conversion fails.
    bool GetAsSystemTime(_SYSTEMTIME& st) const;

    // Each getter gives 0 (hour, minute and second: -1) when the conversion fails.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 Sunday to 7 Saturday

    // Times are not formatted on this platform: the result is empty.
    CString Format(const char* pszFormat) const;
    CString Format(unsigned int nFormatID) const;
    CString FormatGmt(const char* pszFormat) const;
    CString FormatGmt(unsigned int nFormatID) const;

private:
    int64_t m_time = 0;
};

} // namespace vq
