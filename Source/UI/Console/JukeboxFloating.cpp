/*
 * Runs one floating window that shows what the jukebox is playing and lets the user pause it,
 * cancel it or drag the window about. GetInstance creates the window, and showing it starts
 * playback with the window as listener; the jukebox's notices then refresh the names and the
 * loading label. A space bar press, whether a button or the window gets it, ends in OnPause, the
 * handler that a click on the pause button also reaches. Cancel stops the jukebox before the
 * window is destroyed, and m_bStopped tells the later destructor that this is done.
 */
#include "UI/Console/JukeboxFloating.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/Window/WinInput.h"

#include "ui_CJukeboxFloating.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vq {

namespace {

using FloatingForm = VQQtDialogUIImpl<Ui::CJukeboxFloating>;

constexpr uint32_t kCommandMessage = 0x0111;

// A drag is measured in screen coordinates, because a point relative to the window would shift as
// the window moves under the cursor.
CPoint CursorPos()
{
    tagPOINT point{0, 0};
    GetCursorPos(&point);
    return CPoint(point.x, point.y);
}

} // namespace

IMPLEMENT_DYNAMIC(CJukeboxButton, CButton)
IMPLEMENT_DYNAMIC(CJukeboxFloating, CDialog)

void CJukeboxButton::OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    if (nChar == kSpace) {
        // The window takes the space bar's key-down as if it had it itself.
        if (CWnd* pParent = GetParent()) {
            pParent->OnKeyDown(kSpace, nRepCnt, nFlags);
        }
        return;
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

CJukeboxFloating* CJukeboxFloating::GetInstance(bool bCreate, CWnd* pParent)
{
    if (sInstance != nullptr || !bCreate)
        return sInstance;
    auto* pWindow = new CJukeboxFloating(pParent); // owned by itself: Cancel deletes it
    // Set before Create, so that a GetInstance call made during creation finds this window and
    // does not build a second one.
    sInstance = pWindow;
    if (!pWindow->Create(kDialogID, pParent)) {
        // The destructor clears sInstance, so a failed creation leaves no stale pointer behind.
        delete pWindow;
        return nullptr;
    }
    return sInstance;
}

CJukeboxFloating::CJukeboxFloating(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CJukeboxFloating::~CJukeboxFloating()
{
    if (!m_bStopped) {
        if (CJukebox* pJukebox = CJukebox::GetInstance(false))
            pJukebox->StopPlaying(this);
    }
    // After Cancel the deletion is deferred, and a new window may already be registered here; the
    // comparison keeps the old one from clearing it.
    if (sInstance == this)
        sInstance = nullptr;
}

VQQtDialog* CJukeboxFloating::CreateQtDialog()
{
    auto* pUI = new FloatingForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CJukeboxFloating* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->next, kIdNext},
        {pForm->current, kIdCurrent},
        {pForm->pause, kIdPause},
        {pForm->loadingStatic, kIdLoading},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // The names are shown, not typed, and the keys go to the window: the space bar pauses.
    for (QLineEdit* pEdit : {pForm->next, pForm->current}) {
        pEdit->setReadOnly(true);
        pEdit->setFocusPolicy(Qt::NoFocus);
    }
    pForm->pause->setFocusPolicy(Qt::NoFocus);
    if (QPushButton* pCancel = pForm->buttonBox->button(QDialogButtonBox::Cancel))
        pCancel->setFocusPolicy(Qt::NoFocus);
    QObject::connect(pForm->pause, &QPushButton::clicked, this, [this] { OnPause(); });
    // The space bar plays and pauses the active score everywhere else; here it is the window's.
    auto* pFilter = new LambdaEventFilter(pDialog);
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // firing a shortcut. Returning false lets the event travel on.
    pFilter->RegisterLambdaFilter(QEvent::ShortcutOverride, [](QObject*, QEvent* pEvent) {
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Space)
            pEvent->accept();
        return false;
    });
    pDialog->installEventFilter(pFilter);
    return pDialog;
}

bool CJukeboxFloating::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Qt may quit when the last window with this attribute closes; closing this one must not count
    // towards that.
    if (QWidget* pWindow = m_hWnd)
        pWindow->setAttribute(Qt::WA_QuitOnClose, false);
    RegisterForQtEvents({QEvent::KeyPress, QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                         QEvent::Show, QEvent::Hide});
    return true;
}

void CJukeboxFloating::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdCurrent, m_strCurrent);
    DDX_Text(pDX, kIdNext, m_strNext);
    DDX_Control(pDX, kIdLoading, m_loading);
    DDX_Control(pDX, kIdPause, m_btnPause);
    DDX_Control(pDX, kIdCancel, m_btnCancel);
}

void CJukeboxFloating::FillNamesFromJukebox()
{
    const CJukebox* pJukebox = CJukebox::GetInstance(false);
    if (pJukebox == nullptr)
        return;
    const unsigned nIndex = pJukebox->GetPlayingIndex();
    const size_t nCount = pJukebox->m_files.size();
    // With three files and index 2, the current name is the third file's and the next is "----";
    // an empty list gives "----" for both.
    m_strCurrent = nIndex < nCount ? CString(pJukebox->GetFileName(nIndex).c_str()) : CString(kNoFile);
    m_strNext = size_t{nIndex} + 1 < nCount ? CString(pJukebox->GetFileName(nIndex + 1).c_str()) : CString(kNoFile);
}

void CJukeboxFloating::OnJukeboxNext()
{
    FillNamesFromJukebox();
    if (m_hWnd != nullptr)
        UpdateData(false);
}

void CJukeboxFloating::OnJukeboxLoadingStart()
{
    // The label is attached in DoDataExchange, so a notice that comes earlier is ignored.
    if (m_loading.m_hWnd != nullptr)
        m_loading.ShowWindow(5);
}

void CJukeboxFloating::OnJukeboxLoadingStop()
{
    if (m_loading.m_hWnd != nullptr)
        m_loading.ShowWindow(0);
}

void CJukeboxFloating::OnPause()
{
    CJukebox* pJukebox = CJukebox::GetInstance(false);
    if (pJukebox == nullptr)
        return;
    const bool bPaused = pJukebox->PauseResume();
    if (m_btnPause.m_hWnd != nullptr)
        m_btnPause.SetWindowText(CString::LoadString_(bPaused ? kIdsResume : kIdsPause).GetString());
    // Without the capture OnMouseMove stops moving the window, so no drag goes on after a pause.
    ReleaseCapture();
}

void CJukeboxFloating::OnCancel()
{
    CJukebox* pJukebox = CJukebox::GetInstance(false);
    if (pJukebox == nullptr)
        return;
    pJukebox->StopPlaying(this);
    m_bStopped = true;
    // Posted, not sent, so the main window handles the command after this handler has moved on.
    if (CWnd* pParent = MainWindowIfNull(m_pParentWnd))
        pParent->PostMessageA(kCommandMessage, kCmdJukebox, 0);
    CDialog::OnCancel();
    DestroyWindow();
    if (sInstance == this)
        sInstance = nullptr;
    // Deletion waits for the event loop, since this object's own handler is still running.
    deleteLater();
}

void CJukeboxFloating::OnShowWindow(bool bShow, uint32_t nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    CJukebox* pJukebox = CJukebox::GetInstance(false);
    // Hiding and showing the window again while the jukebox plays does not start it anew.
    if (pJukebox != nullptr && !CJukebox::IsPlaying())
        pJukebox->StartPlaying(this);
}

void CJukeboxFloating::OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    if (nChar == CJukeboxButton::kSpace) {
        OnPause();
        return;
    }
    CDialog::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CJukeboxFloating::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (GetCapture() == nullptr) {
        m_ptDrag = CursorPos();
        SetCapture();
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CJukeboxFloating::OnMouseMove(uint32_t nFlags, CPoint point)
{
    if (GetCapture() == this && m_hWnd != nullptr) {
        const CPoint now = CursorPos();
        // If the last point was (100, 100) and the cursor is now at (108, 95), the window moves 8
        // right and 5 up, and (108, 95) becomes the next base.
        m_hWnd->move(m_hWnd->pos() + QPoint(now.x - m_ptDrag.x, now.y - m_ptDrag.y));
        m_hWnd->update();
        m_ptDrag = now;
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CJukeboxFloating::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    if (GetCapture() == this)
        ReleaseCapture();
    CDialog::OnLButtonUp(nFlags, point);
}

} // namespace vq
