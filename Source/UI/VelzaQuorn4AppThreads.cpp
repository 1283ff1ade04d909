// Work handed from other threads to the user-interface thread.

#include "UI/VelzaQuorn4App.h"

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "UI/Startup/MainThreadHandOver.h"
#include "UI/Startup/Threading.h"

#include <QtWidgets/QApplication>

namespace vq {

namespace {

int AskOkCancel(const CString& strText, const CString& strCaption)
{
    return MessageBoxA(QApplication::activeModalWidget(), strText.GetString(), strCaption.GetString(), kMbOkCancel);
}

} // namespace

void CVelzaQuorn4App::RunOnMainThread(const std::function<void()>& function)
{
    // One request at a time: the next caller waits here until this one has been served.
    std::lock_guard<std::recursive_mutex> lock(m_mainThreadMutex);
    m_pHandOver->Run(function);
}

void CVelzaQuorn4App::ExecInMainThread(const std::function<void()>& function)
{
    if (IsMainThread()) {
        function();
        return;
    }
    RunOnMainThread(function);
}

int CVelzaQuorn4App::DoModalInMainThread(CDialog& dialog)
{
    int nResult = 0;
    ExecInMainThread([&dialog, &nResult] { nResult = dialog.DoModal(); });
    return nResult;
}

int CVelzaQuorn4App::MessageBoxInMainThread(const CString& strText, const CString& strCaption)
{
    int nResult = 0;
    // On the user-interface thread itself the box is shown at once: waiting for a task there
    // would wait for ever.
    if (IsMainThread())
        return AskOkCancel(strText, strCaption);
    RunOnMainThread([&] { nResult = AskOkCancel(strText, strCaption); });
    return nResult;
}

int CVelzaQuorn4App::MessageBoxInMainThread(unsigned int nIDCaption, unsigned int nIDText)
{
    const CString strText = CString::LoadString_(nIDText);
    const CString strCaption = CString::LoadString_(nIDCaption);
    return MessageBoxInMainThread(strText, strCaption);
}

} // namespace vq
