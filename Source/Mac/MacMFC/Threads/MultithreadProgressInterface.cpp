/*
 * Runs one job function on its own thread while the caller of Run sits in the modal dialog. Run
 * hands this object to m_thread, whose ThreadProc stores the job's result and then sets the done
 * flag that ends the wait. The children are created without a job of their own and hold the
 * workers' positions, which GetPos sums for the whole and GetWorkerPos gives for one bar.
 */
#include "Mac/MacMFC/Threads/MultithreadProgressInterface.h"

#include "Mac/MacMFC/CoreLogging.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"

#include <QtCore/QtGlobal>

namespace vq {

CMProgressThread::~CMProgressThread()
{
    Dispose();
}

void CMProgressThread::ThreadProc()
{
    CMultithreadProgressInterface* pInterface = m_pInterface;
    if (pInterface == nullptr)
        return;
    if (pInterface->m_pfnJob != nullptr) {
        pInterface->m_nResult = pInterface->m_pfnJob(pInterface, pInterface->m_pUserData);
    } else {
        qCWarning(lcCore, "CMultithreadProgressInterface: job without function; the job fails");
        pInterface->m_nResult = 0;
    }
    // This must follow the store of the result, because Run reads m_nResult as soon as DoModal
    // returns.
    pInterface->SetDone(1);
}

CMultithreadProgressInterface::CMultithreadProgressInterface(int nWorkers, int nTasks, JobProc pfnJob, void* pUserData)
    : CMultithreadProgressDlg(nWorkers), m_nWorkers(nWorkers), m_nTasks(nTasks), m_pfnJob(pfnJob),
      m_pUserData(pUserData)
{
    // A worker's number is its index in m_children; a count of zero or less creates no child.
    for (int i = 0; i < nWorkers; ++i)
        m_children.push_back(std::make_unique<CProgressInterface>(CProgressInterface::JobFunction(), true));
}

CMultithreadProgressInterface::~CMultithreadProgressInterface()
{
    // The job may still use the children until it has returned.
    m_thread.Dispose();
    m_children.clear();
}

int CMultithreadProgressInterface::Run()
{
    m_thread.SetInterface(this);
    // Without a thread nothing would set the done flag, so the dialog must not open.
    if (!m_thread.Run())
        return 0;
    DoModal();
    return m_nResult;
}

double CMultithreadProgressInterface::GetPos() const
{
    double dSum = m_nFinishedTasks;
    for (const auto& pChild : m_children)
        dSum += pChild->GetPos();
    // The sum is a double, so the division keeps the fraction: positions 0.5 and 0.25 over 4 tasks
    // give 0.1875.
    return dSum / m_nTasks;
}

void CMultithreadProgressInterface::BeginTask(int nWorker)
{
    if (nWorker < 0 || nWorker >= static_cast<int>(m_children.size())) {
        qCWarning(lcCore, "CMultithreadProgressInterface::BeginTask: no worker %d", nWorker);
        return;
    }
    m_children[static_cast<size_t>(nWorker)]->Reset();
}

void CMultithreadProgressInterface::SetMainMessage(const char* lpszMessage)
{
    SetMessageText(CString(lpszMessage));
}

void CMultithreadProgressInterface::SetMainMessage(unsigned int nIDMessage)
{
    CString strMessage;
    strMessage.LoadStringA(nIDMessage);
    SetMessageText(strMessage);
}

void CMultithreadProgressInterface::Cancel()
{
    // This only passes the request on; the thread ends when the job function returns.
    for (const auto& pChild : m_children)
        pChild->Cancel();
    SetCancelled(1);
}

double CMultithreadProgressInterface::GetWorkerPos(int nWorker) const
{
    if (nWorker < 0 || nWorker >= static_cast<int>(m_children.size()))
        return 0.0;
    return m_children[static_cast<size_t>(nWorker)]->GetPos();
}

} // namespace vq
