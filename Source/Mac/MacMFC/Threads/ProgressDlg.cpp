#include "Mac/MacMFC/Threads/ProgressDlg.h"

#include "Mac/MacMFC/Threads/WaitWithoutWindow.h"
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <algorithm>
#include <cmath>

namespace vq {

CProgressDlg::ModalRunner CProgressDlg::s_pfnModalRunner = nullptr;

namespace {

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
    if (s_pfnModalRunner != nullptr)
        return s_pfnModalRunner(*this);
    WaitForJobWithoutWindow([this] { return IsDone(); });
    return 0;
}

void CProgressDlg::SetModalRunner(ModalRunner pfnRunner)
{
    s_pfnModalRunner = pfnRunner;
}

bool CProgressDlg::FormatTimes(uint32_t dwElapsedMs, double dPos, CString& strElapsed, CString& strTotal,
                               CString& strRemaining)
{
    strElapsed = FormatHms(dwElapsedMs);
    if (!(dPos > kMinPosForEstimate))
        return false;
    const long long nTotalMs = std::llround(dwElapsedMs / dPos);
    strTotal = FormatHms(nTotalMs);
    // A job that stepped past the whole has nothing left, not a negative time.
    strRemaining = FormatHms(std::max(nTotalMs - static_cast<long long>(dwElapsedMs), 0LL));
    return true;
}

CString CProgressDlg::GetMessageText() const
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    return m_strMessage;
}

void CProgressDlg::SetMessageText(const CString& strMessage)
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    m_strMessage = strMessage;
}

} // namespace vq
