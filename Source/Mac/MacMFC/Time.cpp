#include "Mac/MacMFC/Time.h"

#include "Mac/MacMFC/WinApi/WinFiles.h"

#include <QtCore/QDateTime>

namespace vq {

namespace {

constexpr int kFirstSystemTimeYear = 1900;

int64_t LocalFieldsToTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm fields
    {};
    fields.tm_year = nYear - 1900;
    fields.tm_mon = nMonth - 1;
    fields.tm_mday = nDay;
    fields.tm_hour = nHour;
    fields.tm_min = nMin;
    fields.tm_sec = nSec;
    fields.tm_isdst = nDST;
    // -1 is also the valid second before 1970; only a conversion that did not fill in the
    // weekday has failed.
    fields.tm_wday = -1;
    const int64_t time = _mktime64(&fields);
    if (time == -1 && fields.tm_wday == -1)
        throw CTime::kInvalidArgument;
    return time;
}

} // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(LocalFieldsToTime(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{}

CTime::CTime(const _SYSTEMTIME& st, int nDST)
{
    if (st.wYear < kFirstSystemTimeYear)
        return;
    m_time = LocalFieldsToTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

CTime::CTime(const QDateTime& fileTime, int nDST)
{
    QDateTime localTime;
    _SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&fileTime, &localTime) || !FileTimeToSystemTime(&localTime, &st)) {
        m_time = 0;
        throw kInvalidArgument;
    }
    *this = CTime(st, nDST);
}

CTime::CTime(uint16_t, uint16_t, int) {}

CTime CTime::GetCurrentTime()
{
    return CTime(_time64(nullptr));
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    struct tm* local = _localtime64(&m_time);
    if (local == nullptr)
        return nullptr;
    if (ptm == nullptr)
        return local;
    *ptm = *local;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm*) const
{
    return nullptr;
}

bool CTime::GetAsSystemTime(_SYSTEMTIME& st) const
{
    struct tm local
    {};
    if (GetLocalTm(&local) == nullptr)
        return false;
    st.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    st.wDay = static_cast<uint16_t>(local.tm_mday);
    st.wHour = static_cast<uint16_t>(local.tm_hour);
    st.wMinute = static_cast<uint16_t>(local.tm_min);
    st.wSecond = static_cast<uint16_t>(local.tm_sec);
    st.wMilliseconds = 0;
    return true;
}

int CTime::GetYear() const
{
    struct tm local
    {};
    return GetLocalTm(&local) != nullptr ? local.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    struct tm local
    {};
    return GetLocalTm(&local) != nullptr ? local.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    struct tm local
    {};
    return GetLocalTm(&local) != nullptr ? local.tm_mday : 0;
}

int CTime::GetHour() const
{
    struct tm local
    {};
    return GetLocalTm(&local) != nullptr ? local.tm_hour : -1;
}

int CTime::GetMinute() const
{
    struct tm local
    {};
    return GetLocalTm(&local) != nullptr ? local.tm_min : -1;
}

int CTime::GetSecond() const
{
    struct tm local
    {};
    return GetLocalTm(&local) != nullptr ? local.tm_sec : -1;
}

int CTime::GetDayOfWeek() const
{
    struct tm local
    {};
    return GetLocalTm(&local) != nullptr ? local.tm_wday + 1 : 0;
}

CString CTime::Format(const char*) const
{
    return CString();
}

CString CTime::Format(unsigned int) const
{
    return CString();
}

CString CTime::FormatGmt(const char*) const
{
    return CString();
}

CString CTime::FormatGmt(unsigned int) const
{
    return CString();
}

} // namespace vq
