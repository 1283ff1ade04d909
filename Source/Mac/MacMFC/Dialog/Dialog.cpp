#include "Mac/MacMFC/Dialog/Dialog.h"

#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/App/WinThread.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/FrameworkLogging.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"

#include <QtCore/QEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <unordered_map>

namespace vq {

namespace {

// The process-wide store of the dialog classes' creation functions.
struct CreationRegistry
{
    uint32_t nNextKey = 1;
    std::unordered_map<uint32_t, CDialog::CreationFunction> functions;
};

CreationRegistry& Registry()
{
    static CreationRegistry registry;
    return registry;
}

// The mouse locker of the modal run, restored on every way out.
class MouseLockerScope
{
public:
    explicit MouseLockerScope(CWnd* pLocker) : m_pSaved(CCmdTarget::m_pMac_MouseLocker)
    {
        CCmdTarget::m_pMac_MouseLocker = pLocker;
    }
    ~MouseLockerScope() { CCmdTarget::m_pMac_MouseLocker = m_pSaved; }
    MouseLockerScope(const MouseLockerScope&) = delete;
    MouseLockerScope& operator=(const MouseLockerScope&) = delete;

private:
    CWnd* m_pSaved;
};

constexpr uint32_t kMsgInitDialog = 0x0110;
constexpr uint32_t kMsgSetFont = 0x0030;
constexpr uint32_t kMsgHelpHitTest = 0x0366;
constexpr uint32_t kMsgNextDlgCtl = 0x0028;
constexpr uint32_t kMsgGetDefId = 0x0400;
constexpr uint32_t kMsgSetDefId = 0x0401;
constexpr uint64_t kVkCancel = 0x03;
constexpr uint64_t kVkEscape = 0x1B;
constexpr uint32_t kEsMultiLine = 0x0004;
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr int kIdcArrow = 0x7F00;
constexpr int kQtMaxWidgetSize = 16777215;
constexpr uintptr_t kMaxIntegerName = 0xFFFF;

// The standard buttons of a button box and the control ids of their roles, in ascending
// standard-button order.
struct ButtonRole
{
    QDialogButtonBox::StandardButton button;
    int nID;
};
constexpr ButtonRole kButtonRoles[] = {
    {QDialogButtonBox::Ok, CDialog::kIdOk},       {QDialogButtonBox::Yes, CDialog::kIdYes},
    {QDialogButtonBox::No, CDialog::kIdNo},       {QDialogButtonBox::Abort, CDialog::kIdAbort},
    {QDialogButtonBox::Retry, CDialog::kIdRetry}, {QDialogButtonBox::Ignore, CDialog::kIdIgnore},
    {QDialogButtonBox::Close, CDialog::kIdClose}, {QDialogButtonBox::Cancel, CDialog::kIdCancel},
};

} // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(CDialog::kIdOk, OnOK)
ON_COMMAND(CDialog::kIdCancel, OnCancel)
ON_MESSAGE(kMsgCommandHelp, OnCommandHelp)
ON_MESSAGE(kMsgHelpHitTest, OnHelpHitTest)
ON_MESSAGE(kMsgInitDialog, HandleInitDialog)
ON_MESSAGE(kMsgSetFont, HandleSetFont)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDialog* CDialog::sm_pFirstDialog = nullptr;

CDialog::CDialog() : QObject(nullptr)
{
    Init(nullptr);
}

CDialog::CDialog(const char* lpszTemplateName, CWnd* pParentWnd) : QObject(nullptr)
{
    Init(pParentWnd);
    m_lpszTemplate = reinterpret_cast<uintptr_t>(lpszTemplateName);
    if (m_lpszTemplate <= kMaxIntegerName)
        m_nDialogKey = static_cast<uint32_t>(m_lpszTemplate);
}

CDialog::CDialog(uint32_t nIDTemplate, CWnd* pParentWnd) : QObject(nullptr)
{
    Init(pParentWnd);
    m_nDialogKey = nIDTemplate;
    m_lpszTemplate = nIDTemplate & kMaxIntegerName;
}

CDialog::CDialog(CWnd* pParentWnd) : QObject(nullptr)
{
    Init(pParentWnd);
    m_nDialogKey = 0xFFFFFFFF;
    m_lpszTemplate = kMaxIntegerName;
}

void CDialog::Init(CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    LinkIntoList();
}

CDialog::~CDialog()
{
    UnlinkFromList();
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Only the entry this dialog stored: its template id may be another dialog's key.
    if (m_nCreationKey != 0)
        Registry().functions.erase(m_nCreationKey);
}

void CDialog::LinkIntoList()
{
    CDialog** ppLink = &sm_pFirstDialog;
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->m_pNextDialog;
    *ppLink = this;
}

void CDialog::UnlinkFromList()
{
    for (CDialog** ppLink = &sm_pFirstDialog; *ppLink != nullptr; ppLink = &(*ppLink)->m_pNextDialog) {
        if (*ppLink == this) {
            *ppLink = m_pNextDialog;
            break;
        }
    }
    m_pNextDialog = nullptr;
}

CDialog* CDialog::GetFirstDialog()
{
    return sm_pFirstDialog;
}

CDialog* CDialog::GetNextDialog() const
{
    return m_pNextDialog;
}

void CDialog::DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback(const CreationFunction& function)
{
    CreationRegistry& registry = Registry();
    const uint32_t nKey = registry.nNextKey++;
    registry.functions[nKey] = function;
    if (m_nCreationKey != 0)
        registry.functions.erase(m_nCreationKey);
    m_nCreationKey = nKey;
    m_nDialogKey = nKey;
}

CWnd* CDialog::MainWindowIfNull(CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd : AfxGetMainWnd();
}

VQQtDialog* CDialog::GetQtDialog() const
{
    return qobject_cast<VQQtDialog*>(m_hWnd);
}

bool CDialog::BuildWidget(const CreationFunction& function)
{
    VQQtDialog* pWidget = function();
    if (pWidget == nullptr)
        return false;
    m_hWnd = pWidget;
    RememberPtrToProperty();
    m_hWindowWidget = pWidget;
    m_hControlWidget = nullptr;
    m_bOwnsWidget = true;
    return true;
}

int CDialog::DoModal()
{
    CreationRegistry& registry = Registry();
    const auto it = m_nCreationKey != 0 ? registry.functions.find(m_nCreationKey) : registry.functions.end();
    if (it == registry.functions.end()) {
        ShowNotImplementedMessage();
        return kIdCancel;
    }
    // The dialog's own handlers may store other dialogs' functions while it runs.
    const CreationFunction function = it->second;

    ReleaseCapture();
    MouseLockerScope lockerScope(this);

    if (m_lpszTemplate == 0 && m_hTemplate == nullptr && m_pTemplate == nullptr)
        return kIdCancel;
    m_nResult = kIdCancel;

    if (m_hWnd == nullptr && !BuildWidget(function))
        return kIdCancel;

    if (CCursor* pArrow = LoadCursorA(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(kIdcArrow))))
        pArrow->SetCursor(m_hWnd);

    OnInitDialog();
    // Controls that could not be loaded must not be shown, nor saved back by OK.
    if (m_nResult == -1) {
        DestroyWindow();
        return m_nResult;
    }
    AdjustSize();

    if (VQQtDialog* pDialog = GetQtDialog())
        pDialog->exec();

    DestroyWindow();
    return m_nResult;
}

bool CDialog::Create(const char* lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplate = reinterpret_cast<uintptr_t>(lpszTemplateName);
    if (m_lpszTemplate <= kMaxIntegerName && m_nDialogKey == 0)
        m_nDialogKey = static_cast<uint32_t>(m_lpszTemplate);
    m_pParentWnd = pParentWnd;

    CreationRegistry& registry = Registry();
    const auto it = m_nCreationKey != 0 ? registry.functions.find(m_nCreationKey) : registry.functions.end();
    if (it == registry.functions.end()) {
        qCWarning(lcFramework, "CDialog::Create: the dialog stored no creation function");
        return false;
    }
    const CreationFunction function = it->second;
    if (m_hWnd == nullptr && !BuildWidget(function))
        return false;
    OnInitDialog();
    AdjustSize();
    return true;
}

bool CDialog::Create(uint32_t nIDTemplate, CWnd* pParentWnd)
{
    return Create(reinterpret_cast<const char*>(static_cast<uintptr_t>(nIDTemplate & kMaxIntegerName)), pParentWnd);
}

bool CDialog::CreateIndirect(const DLGTEMPLATE*, CWnd*, void*)
{
    return false;
}

bool CDialog::CreateIndirect(void* hDialogTemplate, CWnd*)
{
    LockResource(hDialogTemplate);
    UnlockResource(hDialogTemplate);
    return false;
}

bool CDialog::InitModalIndirect(void* hDialogTemplate, CWnd* pParentWnd)
{
    m_hTemplate = hDialogTemplate;
    if (m_pParentWnd == nullptr)
        m_pParentWnd = pParentWnd;
    return true;
}

bool CDialog::InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_pTemplate = lpDialogTemplate;
    m_pTemplateInit = lpDialogInit;
    if (m_pParentWnd == nullptr)
        m_pParentWnd = pParentWnd;
    return true;
}

bool CDialog::OnInitDialog()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnIdle(0);

    SetDlgCtrlID(static_cast<int>(static_cast<uint32_t>(m_lpszTemplate & 0xFFFFFFFFu)));
    RegisterForQtEvents({QEvent::Close});
    SetButtonBoxIDs();
    MakeQtConnections();
    if (QWidget* pWidget = m_hWnd; !IsPseudoWindowHandle(pWidget))
        InstallShortcut(
            QKeySequence(QStringLiteral("Esc")), pWidget, [pWidget] { pWidget->close(); },
            Qt::WidgetWithChildrenShortcut);
    InstallHandlers();

    if (UpdateData(false))
        return true;
    ShowWindow(0);
    RemoveHandlers();
    m_nResult = -1;
    if (VQQtDialog* pDialog = GetQtDialog())
        pDialog->done(-1);
    return false;
}

void CDialog::SetButtonBoxIDs()
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return;
    QDialogButtonBox* pBox = pDialog->GetUI()->GetButtonBox();
    if (pBox == nullptr)
        return;
    for (const ButtonRole& role : kButtonRoles)
        if (QPushButton* pButton = pBox->button(role.button))
            SetControlID(pButton, role.nID, 0);
}

void CDialog::MakeQtConnections()
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    struct Target
    {
        int nID;
        void (CDialog::*pfn)();
    };
    static constexpr Target kTargets[] = {
        {kIdOk, &CDialog::OnOK}, {kIdCancel, &CDialog::OnCancel}, {kIdClose, &CDialog::OnClose}};
    for (const Target& target : kTargets) {
        QWidget* pControl = nullptr;
        if (GetControlByID(m_hWnd, ControlID{target.nID, kControlKindButton}, &pControl) != 0)
            continue;
        auto* pButton = qobject_cast<QAbstractButton*>(pControl);
        if (pButton == nullptr)
            continue;
        const auto pfn = target.pfn;
        QObject::connect(pButton, &QAbstractButton::clicked, this, [this, pfn] { (this->*pfn)(); });
    }
}

void CDialog::EndDialog(int nResult)
{
    ShowWindow(0);
    RemoveHandlers();
    m_nResult = nResult;
    if (VQQtDialog* pDialog = GetQtDialog())
        pDialog->done(nResult);
}

void CDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(kIdOk);
}

void CDialog::OnCancel()
{
    EndDialog(kIdCancel);
}

void CDialog::OnClose()
{
    OnCancel();
}

void CDialog::SetSizeConstraint(uint32_t nWidthConstraint, uint32_t nHeightConstraint)
{
    m_nWidthConstraint = nWidthConstraint;
    m_nHeightConstraint = nHeightConstraint;
}

void CDialog::AdjustSize()
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    QWidget* pWidget = m_hWnd;
    pWidget->setMaximumSize(kQtMaxWidgetSize, kQtMaxWidgetSize);
    pWidget->adjustSize();
    switch (m_nWidthConstraint) {
    case kSizeMaximum:
        pWidget->setMaximumWidth(pWidget->width());
        break;
    case kSizeMinimum:
        pWidget->setMinimumWidth(pWidget->width());
        break;
    case kSizeFixed:
        pWidget->setFixedWidth(pWidget->width());
        break;
    default:
        break;
    }
    switch (m_nHeightConstraint) {
    case kSizeMaximum:
        pWidget->setMaximumHeight(pWidget->height());
        break;
    case kSizeMinimum:
        pWidget->setMinimumHeight(pWidget->height());
        break;
    case kSizeFixed:
        pWidget->setFixedHeight(pWidget->height());
        break;
    default:
        break;
    }
}

void CDialog::SaveGeometry()
{
    m_savedGeometry = GetGeometry();
}

bool CDialog::RestoreGeometry()
{
    return SetGeometry(m_savedGeometry);
}

bool CDialog::PreTranslateMessage(tagMSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return true;
    if (CFrameWnd* pFrame = GetTopLevelFrame(); pFrame != nullptr && pFrame->m_bHelpMode)
        return false;
    if (pMsg != nullptr && pMsg->message == kMsgKeyDown && (pMsg->wParam == kVkEscape || pMsg->wParam == kVkCancel)
        && (static_cast<uint32_t>(GetWindowLong(pMsg->hwnd, kGwlStyle)) & kEsMultiLine) != 0
        && _AfxCompareClassName(pMsg->hwnd, "Edit")) {
        QWidget* hCancel = nullptr;
        const bool bHasCancel = !IsPseudoWindowHandle(m_hWnd)
                                && GetControlByID(m_hWnd, ControlID{kIdCancel, kControlKindButton}, &hCancel) == 0;
        if (!bHasCancel || hCancel->isEnabled()) {
            OnCmdMsg(kIdCancel, 0, nullptr, nullptr);
            return true;
        }
    }
    return PreTranslateInput(pMsg);
}

bool CDialog::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    if (nCode != 0 && nCode != -1)
        return false;
    if (nID < 0x8000 || nID >= 0xF000)
        return false;
    if (m_pParentWnd != nullptr && m_pParentWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CDialog::MapDialogRect(tagRECT* lpRect) const
{
    return ::vq::MapDialogRect(m_hWnd, lpRect) != 0;
}

void CDialog::NextDlgCtrl() const
{
    ::vq::SendMessage(m_hWnd, kMsgNextDlgCtl, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::vq::SendMessage(m_hWnd, kMsgNextDlgCtl, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd*) {}

void CDialog::SetDefID(uint32_t nID)
{
    ::vq::SendMessage(m_hWnd, kMsgSetDefId, nID, 0);
}

uint32_t CDialog::GetDefID() const
{
    return static_cast<uint32_t>(::vq::SendMessage(m_hWnd, kMsgGetDefId, 0, 0));
}

QWidget* CDialog::PreModal()
{
    CWnd* pOwner = MainWindowIfNull(m_pParentWnd);
    AfxHookWindowCreate(this);
    return pOwner != nullptr ? pOwner->m_hWnd : nullptr;
}

void CDialog::PostModal() {}

int64_t CDialog::HandleInitDialog(uint64_t, int64_t)
{
    PreInitDialog();
    return Default();
}

int64_t CDialog::HandleSetFont(uint64_t wParam, int64_t)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<CFont*>(static_cast<uintptr_t>(wParam))));
    return Default();
}

int64_t CDialog::OnCommandHelp(uint64_t, int64_t lParam)
{
    if (lParam == 0) {
        if (m_nDialogKey == 0)
            return false;
        lParam = static_cast<int64_t>(kHelpContextBase) + m_nDialogKey;
    }
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelpInternal(static_cast<uint64_t>(lParam), 1);
    return true;
}

int64_t CDialog::OnHelpHitTest(uint64_t, int64_t)
{
    return m_nDialogKey != 0 ? static_cast<int64_t>(kHelpContextBase) + m_nDialogKey : 0;
}

bool CDialog::CheckAutoCenter()
{
    return false;
}

void CDialog::OnPaint() {}
void CDialog::OnSetFont(CFont*) {}
void CDialog::PreInitDialog() {}

// Qt handles the mouse in dialogs.
void CDialog::OnLButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnLButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnLButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnMButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnMButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnMButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnMouseMove(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnRButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnRButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}
void CDialog::OnRButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

} // namespace vq
