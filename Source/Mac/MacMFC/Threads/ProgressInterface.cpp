/*
 * Runs one job behind the progress dialog and turns its steps into a position where 1 is the
 * whole. Run starts m_thread and waits in DoModal, or uses RunSync without a dialog when
 * sWorkSyncAndDontShowProgress is set. The job moves the position with Step and SetSubprogressPos,
 * and BeginSubproces and EndSubproces nest a finer range inside the current step.
 */
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QtGlobal>

namespace vq {

bool CProgressInterface::sWorkSyncAndDontShowProgress = false;

CMacProgressThread::~CMacProgressThread()
{
    Dispose();
}

void CMacProgressThread::ThreadProc()
{
    CProgressInterface* pInterface = m_pInterface;
    if (pInterface == nullptr)
        return;
    if (pInterface->m_job) {
        pInterface->m_bResult = pInterface->m_job(pInterface);
    } else {
        // Calling it would throw on the worker thread and end the program.
        qCWarning(lcCore, "CProgressInterface: job without function; the job fails");
        pInterface->m_bResult = false;
    }
    // The result has to be in place first, since Run reads it once DoModal is back.
    pInterface->SetDone(1);
}

CProgressInterface::CProgressInterface(JobFunction job, bool bFlag) : m_job(std::move(job)), m_bFlag(bFlag)
{
    Reset();
}

CProgressInterface::CProgressInterface(JobProc pfnJob, void* pUserData, bool bFlag) : m_bFlag(bFlag)
{
    // A null function leaves m_job empty, which ThreadProc tests for; a lambda wrapped around it
    // would pass that test and then call null.
    if (pfnJob != nullptr)
        m_job = [pfnJob, pUserData](CProgressInterface* pInterface) { return pfnJob(pInterface, pUserData) != 0; };
    Reset();
}

CProgressInterface::~CProgressInterface()
{
    // The job may use any part of this object until it has returned.
    m_thread.Dispose();
}

bool CProgressInterface::Run()
{
    m_thread.SetInterface(this);
    if (sWorkSyncAndDontShowProgress) {
        m_thread.RunSync();
    } else if (m_thread.Run()) {
        DoModal();
    } else {
        return false;
    }
    return m_bResult;
}

void CProgressInterface::Reset()
{
    SetMessageText(CString());
    m_savedLevels.clear();
    // The outermost level is one step as wide as the whole, ready for BeginSubproces to divide.
    m_level = Level{0.0, 1.0, 0.0, 1, 0};
    SetShownPos(0.0);
}

void CProgressInterface::BeginSubproces(int nSteps)
{
    m_savedLevels.push_back(m_level);
    m_level.dBase = m_level.dPos;
    // The new range fills one step of the outer one. Four steps of the whole are 0.25 wide each;
    // five steps opened at position 0.25 are 0.05 wide and end at 0.5.
    m_level.dStepWidth = m_level.dStepWidth / nSteps;
    m_level.nSteps = nSteps;
    m_level.nCurrentStep = 0;
    m_level.dPos = m_level.dBase;
    SetShownPos(m_level.dPos);
}

void CProgressInterface::EndSubproces()
{
    if (m_savedLevels.empty()) {
        qCWarning(lcCore, "CProgressInterface::EndSubproces: no open range to close");
        return;
    }
    // The outer level returns with the position it had when the range was opened, so the job still
    // has to Step it to count the range.
    m_level = m_savedLevels.back();
    m_savedLevels.pop_back();
    SetShownPos(m_level.dPos);
}

void CProgressInterface::Step(int nCount)
{
    m_level.nCurrentStep += nCount;
    SetPos();
}

void CProgressInterface::SetSubprogressPos(int nStep)
{
    // Sets the count outright where Step adds to it; neither checks it against nSteps.
    m_level.nCurrentStep = nStep;
    SetPos();
}

void CProgressInterface::SetPos()
{
    m_level.dPos = m_level.dBase + m_level.nCurrentStep * m_level.dStepWidth;
    SetShownPos(m_level.dPos);
}

void CProgressInterface::SetMessage(const char* lpszMessage)
{
    SetMessageText(CString(lpszMessage));
    SetPos();
}

void CProgressInterface::SetMessage(unsigned int nIDMessage)
{
    CString strMessage;
    strMessage.LoadStringA(nIDMessage);
    SetMessage(strMessage.GetString());
}

} // namespace vq
