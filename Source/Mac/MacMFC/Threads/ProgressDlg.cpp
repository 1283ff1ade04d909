/*
 * Notes the start tick before the modal loop begins and turns elapsed time and position into the
 * dialog's texts. The total is a linear projection: elapsed time divided by position.
 */
#include "Mac/MacMFC/Threads/ProgressDlg.h"

#include "Mac/MacMFC/WinApi/WinApi.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Parts of a second are cut off and hours do not wrap into days: 3725999 ms gives 01:02:05.
CString FormatHms(long long nMs)
{
    const long long nSeconds = nMs / 1000;
    CString str;
    str.Format("%02i:%02i:%02i", static_cast<int>(nSeconds / 3600), static_cast<int>(nSeconds / 60 % 60),
               static_cast<int>(nSeconds % 60));
    return str;
}

} // namespace

CProgressDlg::CProgressDlg() = default;

CProgressDlg::~CProgressDlg() = default;

int CProgressDlg::DoModal()
{
    m_dwStartTick = GetTickCount();
    return CProgressDlgBase::DoModal();
}

bool CProgressDlg::FormatTimes(uint32_t dwElapsedMs, double dPos, CString& strElapsed, CString& strTotal,
                               CString& strRemaining)
{
    strElapsed = FormatHms(dwElapsedMs);
    // The negated test also turns down a NaN position; strTotal and strRemaining then stay
    // untouched.
    if (!(dPos > kMinPosForEstimate))
        return false;
    // For example, 30000 ms at position 0.25 give a total of 120000 ms, which leaves 00:01:30.
    const long long nTotalMs = std::llround(dwElapsedMs / dPos);
    strTotal = FormatHms(nTotalMs);
    // A job that stepped past the whole has nothing left, not a negative time.
    strRemaining = FormatHms(std::max(nTotalMs - static_cast<long long>(dwElapsedMs), 0LL));
    return true;
}

} // namespace vq
