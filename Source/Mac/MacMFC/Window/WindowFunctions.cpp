#include "Mac/MacMFC/Window/WindowFunctions.h"

#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/MultithreadProgressDlg.h"
#include "Mac/MacMFC/Threads/ProgressDlg.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QString>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include <strings.h>

namespace vq {

namespace {

// Message boxes of the whole program go through the responder, so that tests can answer them.
int PresentMessageBox(const char* lpszText, const char* lpszCaption, unsigned int nType)
{
    return CMessageBoxResponder::Show(VQQtFileDialog::PromptParent(), lpszText, lpszCaption,
                                      CMessageBoxResponder::WithDefaultIcon(nType));
}

void ReportClientRect(const CWnd* pWnd, tagRECT* pRect)
{
    pWnd->GetClientRect(pRect);
}

} // namespace

void AfxInstallWindowLayer()
{
    CDC::SetClientRectProvider(&ReportClientRect);
    AfxSetMessageBoxPresenter(&PresentMessageBox);
    CProgressDlg::SetModalRunner(&CProgressDlg::RunWidget);
    CMultithreadProgressDlg::SetModalRunner(&CMultithreadProgressDlg::RunWidget);
}

void AfxSetWindowText(QWidget* hWndCtrl, const char* lpszNew)
{
    if (hWndCtrl != nullptr)
        hWndCtrl->setWindowTitle(QString::fromUtf8(lpszNew != nullptr ? lpszNew : ""));
}

bool _AfxIsComboBoxControl(QWidget* hWnd, unsigned int)
{
    return qobject_cast<QComboBox*>(hWnd) != nullptr;
}

void AfxCancelModes(QWidget* hWndRcvr)
{
    constexpr uint32_t kCbShowDropDown = 0x014F;
    constexpr uint32_t kWsChildStyle = 0x40000000;
    QWidget* hWndCancel = ::vq::GetFocus();
    if (hWndCancel == nullptr || hWndCancel == hWndRcvr)
        return;
    if (!_AfxIsComboBoxControl(hWndCancel, 0)) {
        hWndCancel = ::vq::GetParent(hWndCancel);
        if (hWndCancel == hWndRcvr || !_AfxIsComboBoxControl(hWndCancel, 0))
            return;
    }
    if (hWndRcvr != nullptr && (static_cast<uint32_t>(GetWindowLong(hWndRcvr, kGwlStyle)) & kWsChildStyle) != 0
        && ::vq::GetParent(hWndRcvr) == nullptr)
        return;
    ::vq::SendMessage(hWndCancel, kCbShowDropDown, 0, 0);
}

bool _AfxCompareClassName(QWidget* hWnd, const char* lpszClassName)
{
    constexpr int kMaxClassName = 31;
    char szClassName[kMaxClassName + 1] = {};
    GetClassNameA(hWnd, szClassName, kMaxClassName);
    return ::strcasecmp(szClassName, lpszClassName) == 0;
}

} // namespace vq
