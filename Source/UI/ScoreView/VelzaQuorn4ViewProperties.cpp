// The score view's side of the property dialogs and of the long staff jobs: the dialogs it
// shows for its controller, the job run on the progress worker with the document marked busy,
// and the staff-property and percussion-map commands.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/ScoreView/PropertyDialogRunner.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace vq {

namespace {

constexpr uint32_t kMsgCommandPosted = 0x0111;
// Hidden: the grand-staff dynamics notice is still wanted.
constexpr uint32_t kHiddenGrandStaffNotice = 8365;
constexpr uint32_t kStyleInformation = 64;

} // namespace

// The runner is a function-local static, built at the first call and shared by every view until
// the program ends. Callers get a borrowed pointer and must not delete it.
IPropertyDialogs* CVelzaQuorn4View::GetPropertyDialogs()
{
    static CPropertyDialogRunner s_runner;
    return &s_runner;
}

// The mark is kept on the document, not here, so a job started from one view makes each view of
// that document busy. A view without a document counts as idle.
bool CVelzaQuorn4View::IsBusy() const
{
    const CVelzaQuorn4Doc* pDoc = GetDoc();
    return pDoc != nullptr && pDoc->IsDuringOperation();
}

// Brackets the worker's run with two marks: the document is busy and the action manager's updates
// are off. Both are taken back only after Run has returned, and its result is passed on unchanged.
// Either object may be missing; the job then runs without that mark.
bool CVelzaQuorn4View::RunJob(const std::function<bool(CProgressInterface*)>& job, unsigned int nMessageID)
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    VQQtActionManager* pActions = VQQtActionManager::Get();
    // The earlier value is kept so that a caller who had already turned updates off finds them
    // still off afterwards. Setting plain true at the end would break that.
    const bool bUpdatesWere = pActions != nullptr && pActions->m_bUpdateEnabled;
    if (pDoc != nullptr)
        pDoc->SetDuringOperation(true);
    if (pActions != nullptr)
        pActions->m_bUpdateEnabled = false;
    CProgressInterface progress(job, false);
    progress.SetMessage(nMessageID);
    const bool bResult = progress.Run();
    if (pActions != nullptr)
        pActions->m_bUpdateEnabled = bUpdatesWere;
    if (pDoc != nullptr)
        pDoc->SetDuringOperation(false);
    return bResult;
}

// Posting returns at once. The command is handled when the message loop reaches it, after the
// handler that called this has finished.
void CVelzaQuorn4View::PostViewCommand(unsigned int nCommand)
{
    PostMessageA(kMsgCommandPosted, nCommand, 0);
}

void CVelzaQuorn4View::PostGrandStaffDynamicsNotice()
{
    // The notice needs nothing of the view, which may be gone when it shows.
    QTimer::singleShot(0, [] { ShowGrandStaffDynamicsNotice(); });
}

void CVelzaQuorn4View::ShowGrandStaffDynamicsNotice()
{
    // The stored value is true while the notice is still wanted. Without a settings owner nothing
    // is shown, since the user's choice could be neither read nor kept.
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    if (pSettings == nullptr || !pSettings->GetHiddenPropertyValue_bool(kHiddenGrandStaffNotice))
        return;
    // The three byte arrays are named locals because the box gets bare pointers into them. They
    // have to live until DoMessageBox returns.
    const QByteArray caption = QCoreApplication::translate("QObject", "Dynamic Markings for Piano").toUtf8();
    const QByteArray text =
        QCoreApplication::translate(
            "QObject",
            "For scores with two parts joined by a Grand Staff (e.g. piano), any inserted dynamic marking will be "
            "applied to both parts.\nIf you only want one part to respond to the dynamic, go to Hidden Mode (push "
            "the eye button) and delete either of the duplicated marks.\n(The button is found in the tool palette "
            "inside the TOOLS tab.) Remember to exit Hidden Mode afterwards.")
            .toUtf8();
    const QByteArray check = QCoreApplication::translate("QObject", "Don't show this message again.").toUtf8();
    CCheckedMessageBox box(nullptr);
    box.DoMessageBox(caption.constData(), text.constData(), check.constData(), kStyleInformation, false);
    // Only a ticked box writes to the settings. Left unticked, the value stays true and the notice
    // comes again next time.
    if (box.IsChecked())
        pSettings->SetHiddenPropertyValue_bool(kHiddenGrandStaffNotice, false);
}

void CVelzaQuorn4View::OnStaffProperties()
{
    if (m_pContext == nullptr || IsBusy())
        return;
    // The staff is found from the last click, not from where the mouse is now, so choosing the
    // command from a menu does not change its target.
    const CPoint point = ContentPoint(m_ptLastClick);
    m_pContext->StaffProperties(tagPOINT{point.x, point.y}, false);
}

void CVelzaQuorn4View::OnStaffPropertiesTAB()
{
    if (m_pContext == nullptr || IsBusy())
        return;
    const CPoint point = ContentPoint(m_ptLastClick);
    m_pContext->StaffProperties(tagPOINT{point.x, point.y}, true);
}

void CVelzaQuorn4View::OnMasterPercussionMap()
{
    if (m_pContext != nullptr && !IsBusy())
        m_pContext->MasterPercussionMap();
}

void CVelzaQuorn4View::OnUpdateMasterPercussionMap(CCmdUI* pCmdUI)
{
    // A missing controller, part or system manager leads to a null manager, and so to a disabled
    // command. A busy document is not looked at here; the command itself tests for that.
    const CPart* pPart = m_pContext != nullptr ? m_pContext->GetCurrentPart() : nullptr;
    const CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    pCmdUI->Enable(pManager != nullptr && pManager->HasAnyPercussionStaff());
}

} // namespace vq
