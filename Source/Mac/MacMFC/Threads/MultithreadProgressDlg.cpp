/*
 * Stores the worker count and answers position 0 for any worker unless a subclass overrides
 * GetWorkerPos.
 */
#include "Mac/MacMFC/Threads/MultithreadProgressDlg.h"

namespace vq {

CMultithreadProgressDlg::CMultithreadProgressDlg(int nWorkers) : m_nDlgWorkers(nWorkers) {}

CMultithreadProgressDlg::~CMultithreadProgressDlg() = default;

double CMultithreadProgressDlg::GetWorkerPos(int) const
{
    return 0.0;
}

} // namespace vq
