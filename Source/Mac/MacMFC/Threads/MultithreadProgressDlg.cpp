#include "Mac/MacMFC/Threads/MultithreadProgressDlg.h"

#include "Mac/MacMFC/Threads/WaitWithoutWindow.h"

#include <vector>

namespace vq {

CMultithreadProgressDlg::ModalRunner CMultithreadProgressDlg::s_pfnModalRunner = nullptr;

CMultithreadProgressDlg::CMultithreadProgressDlg(int nWorkers) : m_nDlgWorkers(nWorkers) {}

CMultithreadProgressDlg::~CMultithreadProgressDlg() = default;

int CMultithreadProgressDlg::DoModal()
{
    if (s_pfnModalRunner != nullptr)
        return s_pfnModalRunner(*this);
    WaitForJobWithoutWindow([this] { return IsDone(); });
    return 0;
}

void CMultithreadProgressDlg::SetModalRunner(ModalRunner pfnRunner)
{
    s_pfnModalRunner = pfnRunner;
}

double CMultithreadProgressDlg::GetWorkerPos(int) const
{
    return 0.0;
}

CString CMultithreadProgressDlg::GetMainMessageText() const
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    return m_strMainMessage;
}

void CMultithreadProgressDlg::SetMainMessageText(const CString& strMessage)
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    m_strMainMessage = strMessage;
}

} // namespace vq
