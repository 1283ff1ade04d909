/*
 * Builds a grid of buttons from the kTasks table and turns a click into a command message for the
 * main window. The constructor registers CreateQtDialog, which makes one button per row and takes
 * its picture from the theme and its enabled state from the action manager. The static s_pShown is
 * set in OnInitDialog and cleared by CloseTaskDlg or the destructor, so that code without a
 * pointer to the window can find or close it.
 */
#include "UI/Dialogs/General/TaskDlg.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "ResourceTables/BitmapList.h"
#include "ResourceTables/CommandIds.h"
#include "UI/Themes/StyleSheetBuilders.h"
#include "UI/Themes/Theme.h"
#include "UI/VelzaQuorn4App.h"

#include "ui_TaskDlg.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QToolButton>

namespace vq {

namespace {

using TaskForm = VQQtDialogUIImpl<Ui::CTaskDlg>;

// The eight tasks fill two rows of four.
constexpr int kColumns = 4;
constexpr int kIconSize = 64;
// The up, down and over pictures of the window's own close button.
constexpr unsigned int kCloseUp = 64245;
constexpr unsigned int kCloseDown = 64246;
constexpr unsigned int kCloseOver = 64247;

// The command id leads to an icon id in the theme, and that id to a picture path in the bitmap
// list. If the application, the theme or the list entry is missing, the result is a null icon and
// the button shows only its text.
QIcon TaskIcon(uint32_t nCommandID)
{
    const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    const CTheme* pTheme = pApp != nullptr ? pApp->GetTheme() : nullptr;
    if (pTheme == nullptr)
        return QIcon();
    const int32_t nIconID = pTheme->GetButtonIconId(static_cast<int>(nCommandID), CTheme::ButtonState::Normal,
                                                    CTheme::ButtonType::TaskWindow, false);
    const auto it = BitmapList().m_bitmaps.find(nIconID);
    return it != BitmapList().m_bitmaps.end() ? QIcon(QString::fromUtf8(it->second)) : QIcon();
}

// A command that has no action, or is asked for before there is a manager, counts as enabled; only
// a known action that is disabled greys its button. The state is read once, while the button is
// built.
bool IsCommandEnabled(uint32_t nCommandID)
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    const VQQtAction* pAction = pManager != nullptr ? pManager->GetAction(nCommandID) : nullptr;
    return pAction == nullptr || pAction->isEnabled();
}

} // namespace

// The order here is the order of the buttons in the grid. A row needs either a string id or a
// literal; QT_TRANSLATE_NOOP only marks the literal for translation, and CreateQtDialog looks the
// translation up under the same "QObject" context.
const std::array<CTaskDlg::TaskRow, 8> CTaskDlg::kTasks{{
    {cmd::kAcquire, 63531, nullptr},                                                         // Scan Score
    {cmd::kRecognition, 63532, nullptr},                                                     // Image Recognition
    {cmd::kFileOpenImage, 63533, nullptr},                                                   // Image Editor
    {cmd::kFileOpenRecentZaz, 63534, nullptr},                                               // Open Recent Score
    {cmd::kFileOpenZaz, 63535, nullptr},                                                     // Browse for Score
    {cmd::kFileNew, 63536, nullptr},                                                         // New Score
    {cmd::kFileOpenMidiConvert, 63537, nullptr},                                             // MIDI to Score
    {cmd::kHelpTableOfContentsOnline, 0, QT_TRANSLATE_NOOP("QObject", "Table of Contents")}, // online help
}};

CTaskDlg* CTaskDlg::s_pShown = nullptr;

CTaskDlg::CTaskDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CTaskDlg::~CTaskDlg()
{
    // Another task window may have taken the pointer since, and it must stay registered when this
    // one goes.
    if (s_pShown == this)
        s_pShown = nullptr;
}

VQQtDialog* CTaskDlg::CreateQtDialog()
{
    auto* pUI = new TaskForm();
    auto* pDialog = new VQQtDialog(pUI, m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, this);
    Ui::CTaskDlg* pForm = pUI->Ui();
    pForm->closeButton->setStyleSheet(QToolButtonStyleSheet(kCloseUp, kCloseDown, kCloseOver, kCloseOver));
    QObject::connect(pForm->closeButton, &QToolButton::clicked, this, [this] { EndDialog(kIdCancel); });
    int nIndex = 0;
    for (const TaskRow& row : kTasks) {
        auto* pButton = new QToolButton(pDialog);
        pButton->setObjectName(QStringLiteral("task%1").arg(row.nCommandID));
        pButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        pButton->setIconSize(QSize(kIconSize, kIconSize));
        pButton->setIcon(TaskIcon(row.nCommandID));
        pButton->setText(row.nTextID != 0 ? QString::fromUtf8(CString::LoadString_(row.nTextID).GetString())
                                          : QCoreApplication::translate("QObject", row.pszText));
        pButton->setEnabled(IsCommandEnabled(row.nCommandID));
        pButton->setAutoRaise(true);
        // The handler runs long after the loop, so it captures its own copy of the id.
        const uint32_t nCommandID = row.nCommandID;
        QObject::connect(pButton, &QToolButton::clicked, this, [this, nCommandID] { RunTask(nCommandID); });
        // Index 5, for example, goes to row 1, column 1.
        pForm->taskGrid->addWidget(pButton, nIndex / kColumns, nIndex % kColumns);
        ++nIndex;
    }
    return pDialog;
}

bool CTaskDlg::OnInitDialog()
{
    const bool bResult = CDialog::OnInitDialog();
    // Set after the base call, so GetShown does not report this window while the base is still
    // initialising it.
    s_pShown = this;
    return bResult;
}

void CTaskDlg::RunTask(uint32_t nCommandID)
{
    // The window is ended before the command is posted. Posting only queues the message, so the
    // command does not run inside this button's click handler. Without a main window the click
    // just closes the task window.
    EndDialog(kIdOk);
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->PostMessageA(kMsgCommand, nCommandID, 0);
}

void CTaskDlg::CloseTaskDlg()
{
    if (s_pShown == nullptr)
        return;
    // The pointer is cleared before EndDialog, so anything that runs during the closing already
    // finds no task window, and a nested call returns at once.
    CTaskDlg* pShown = s_pShown;
    s_pShown = nullptr;
    pShown->EndDialog(kIdCancel);
}

CTaskDlg* CTaskDlg::GetShown()
{
    return s_pShown;
}

} // namespace vq
