// Opening files: the template of a path, the requests that come before the main window.

#include "ResourceTables/CommandIds.h"
#include "UI/VelzaQuorn4App.h"

#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "UI/Dialogs/General/TaskDlg.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiBaseFrame.h"

#include <QtCore/QCoreApplication>

namespace vq {

namespace {

// Sent as the command ids of posted kMsgCommand messages, so opening a file with one of the two
// reserved names starts the command itself.
constexpr uint32_t kCmdStartRecognition = cmd::kRecognition;
constexpr uint32_t kCmdStartScanning = cmd::kAcquire;
constexpr int kIdYes = 6;
// "Document %1 has been modified since last saving.\nReload ?"
constexpr unsigned int kIdsReloadModified = 26;

// Reaches the window by way of the document's first view and that view's parent frame. A document
// without a view, or a view without a frame, is left as it is, and a pending conversion flag then
// stays set.
void BringForward(CDocument* pDocument)
{
    POSITION pos = pDocument->GetFirstViewPosition();
    CView* pView = pos != nullptr ? pDocument->GetNextView(pos) : nullptr;
    CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        return;
    pFrame->ActivateFrame(-1);
    // A file chosen to be converted that is open already is converted where it is open.
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp != nullptr && (pApp->m_nAppFlags & CVelzaQuorn4App::kFlagConvertNextMidi) != 0) {
        // The flag serves one file: it is cleared before the conversion is posted, so the next
        // document brought forward is not converted too.
        pApp->m_nAppFlags &= ~CVelzaQuorn4App::kFlagConvertNextMidi;
        CMidiBaseFrame::PostConversion(pFrame);
    }
}

} // namespace

CDocument* CVelzaQuorn4App::OpenDocumentFile(const char* lpszFileName)
{
    const CString strPath(lpszFileName != nullptr ? lpszFileName : "");
    // Has to come first: the steps below need a main window. A path that comes too early is
    // stored, and ProcessDeferredDocumentFileOpens sends it through this method again.
    if (DeferDocumentFileOpen(strPath))
        return nullptr;
    CTaskDlg::CloseTaskDlg();
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMainFrame->ForceCloseShownQuickRefGuideInquiry();
    const CString strName = FileName(strPath.GetString());
    // Only the name after the last folder counts here, so "/tmp/.startscanning" posts
    // kCmdStartScanning. Null comes back because no document is opened, so callers can't take null
    // as a failure.
    if (strName == ".startrecognition" || strName == ".startscanning") {
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->PostMessageA(kMsgCommand, strName == ".startscanning" ? kCmdStartScanning : kCmdStartRecognition,
                                   0);
        return nullptr;
    }
    return OpenDocumentFileFooter(MatchDocTemplate(strPath.GetString()), strPath.GetString());
}

// The first template in registration order that claims the path with more than yesAttemptForeign
// wins, which in MFC's ranking includes yesAlreadyOpen. If none does, the first registered
// template is returned although it did not claim the path; null means that there are no templates.
CDocTemplate* CVelzaQuorn4App::MatchDocTemplate(const char* lpszPathName)
{
    CDocTemplate* pFirst = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        if (pTemplate == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = pTemplate;
        CDocument* pDocument = nullptr;
        if (pTemplate->MatchDocType(lpszPathName, pDocument) > CDocTemplate::yesAttemptForeign)
            return pTemplate;
    }
    return pFirst;
}

CDocument* CVelzaQuorn4App::OpenDocumentFileFooter(CDocTemplate* pTemplate, const char* lpszPathName)
{
    if (pTemplate == nullptr)
        return nullptr;
    CDocument* pDocument = nullptr;
    // Asked again although MatchDocTemplate has asked already, because the open document that
    // MatchDocType hands back was dropped there and is needed here.
    if (pTemplate->MatchDocType(lpszPathName, pDocument) != CDocTemplate::yesAlreadyOpen || pDocument == nullptr)
        return pTemplate->OpenDocumentFile(lpszPathName, true);
    // With no changes there is nothing to reload: the user is told and the open window comes
    // forward. The result is null even though the document is open.
    if (!pDocument->IsModified()) {
        QString text = QObject::tr("Document {document} is already open.");
        text.replace(QLatin1String("{document}"), QString::fromUtf8(pDocument->GetTitle().GetString()));
        AfxMessageBox(text.toUtf8().constData(), kMbOk);
        BringForward(pDocument);
        return nullptr;
    }
    CString strPrompt;
    AfxFormatString1(strPrompt, kIdsReloadModified, pDocument->GetTitle().GetString());
    if (AfxMessageBox(strPrompt.GetString(), kMbYesNo) == kIdYes) {
        // The old document has to close before the path is opened again, or the template would
        // still find it open. MFC's OnCloseDocument normally deletes the document, so pDocument
        // must not be used after this.
        pDocument->OnCloseDocument();
        return pTemplate->OpenDocumentFile(lpszPathName, true);
    }
    BringForward(pDocument);
    return nullptr;
}

// True means that the path was stored and the caller must stop. Paths are kept in order of
// arrival, duplicates included.
bool CVelzaQuorn4App::DeferDocumentFileOpen(const CString& strPathName)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (m_pDocManager != nullptr && pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr)
        return false;
    m_deferredFileOpens.push_back(strPathName);
    return true;
}

void CVelzaQuorn4App::ProcessDeferredDocumentFileOpens()
{
    for (const CString& strPath : m_deferredFileOpens) {
        // The lambda holds its own copy of the path, since the list is cleared below before any of
        // these events runs. Qt takes ownership of the event and delivers events of equal priority
        // in the order posted, so files open in the order they were asked for.
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([this, strPath] {
                                        OpenDocumentFile(strPath.GetString());
                                    }),
                                    Qt::NormalEventPriority);
    }
    m_deferredFileOpens.clear();
}

} // namespace vq
