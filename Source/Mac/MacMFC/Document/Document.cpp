/*
 * Ties a document to the views and frames that show it and carries it through new, open, save and
 * close. AddView and RemoveView report to OnChangedViewList, which renumbers the frames or, once
 * the list is empty and m_bAutoDelete is set, closes and deletes the document. The save commands
 * end in DoSave, which settles the name, lets OnSaveDocument write and then adopts the new path.
 * SaveModified guards a close by command, and a false answer stops it. Auto-deleted documents must
 * live on the heap, and a caller must not touch one after a step that may close it.
 */
#include "Mac/MacMFC/Document/Document.h"

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/App/MirrorFile.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/IO/Archive.h"
#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"

#include <cstring>
#include <vector>

namespace vq {

namespace {

// Counts characters without the terminator; the buffer that uses it is one byte larger.
constexpr unsigned int kMaxErrorMessage = 255;
constexpr int kArchiveBufferSize = 4096;
// Save dialog flags: hide read-only, overwrite prompt.
constexpr uint32_t kSaveDialogFlags = 0x804;

CString FileTitleOf(const char* lpszPathName)
{
    char szTitle[CDocument::kMaxPath] = {};
    AfxGetFileTitle(lpszPathName, szTitle, sizeof szTitle);
    return CString(szTitle);
}

// A null or empty path counts as a file that does not exist.
bool FileExists(const char* lpszPathName)
{
    CFileStatus status;
    return lpszPathName != nullptr && *lpszPathName != '\0' && CFile::GetStatus(lpszPathName, status);
}

} // namespace

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() : m_pDocTemplate(nullptr), m_bModified(0), m_bAutoDelete(1), m_bEmbedded(0) {}

CDocument::~CDocument()
{
    // Clears the views' back pointers without going through OnChangedViewList, which could
    // otherwise start a second close and delete from inside the destructor.
    DisconnectViews();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

// Title, path and flags.

void CDocument::SetTitle(const char* lpszTitle)
{
    m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(const char* lpszPathName, bool bAddToMRU)
{
    // The length test leaves room for the terminator: 259 characters pass, 260 are refused. The
    // checks come before the first assignment, so a throw leaves the old path and title as they
    // were.
    char szFullPath[kMaxPath] = {};
    if (lpszPathName == nullptr || std::strlen(lpszPathName) >= static_cast<size_t>(kMaxPath)
        || !AfxFullPath(szFullPath, lpszPathName))
        throw new CFileException(CFileException::badPath, -1);

    m_strPathName = szFullPath;
    m_bEmbedded = 0;
    // The title follows the path, and SetTitle also refreshes the captions of the frames.
    SetTitle(FileTitleOf(szFullPath));

    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

bool CDocument::IsModified()
{
    return m_bModified != 0;
}

void CDocument::SetModifiedFlag(bool bModified)
{
    m_bModified = bModified ? 1 : 0;
}

// Views.

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    // A null position answers null; otherwise GetNext moves rPosition on, and it becomes null
    // after the last view.
    if (rPosition == nullptr)
        return nullptr;
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    // The view is listed and linked before the notice goes out, so the frame count already
    // includes it.
    m_viewList.AddTail(pView);
    pView->MacSetDocument(this);
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    // A view that is not in the list is tolerated; it is still unlinked and the notice still goes
    // out.
    if (POSITION pos = m_viewList.Find(pView))
        m_viewList.RemoveAt(pos);
    pView->MacSetDocument(nullptr);
    // Taking away the last view may delete this document here, so nothing may follow this call.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // With auto-delete set, an empty list means the document has lost its last view.
    // OnCloseDocument then deletes the object, hence the return before any member is used again.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, int64_t lHint, CObject* pHint)
{
    // A view may take itself or another away on an update; the walk goes over the views as
    // they were and skips those gone meanwhile.
    std::vector<CView*> views;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        views.push_back(GetNextView(pos));
    for (CView* pView : views) {
        // The search compares pointers only, so a view that was destroyed during the walk is
        // skipped without being dereferenced.
        if (pView != pSender && m_viewList.Find(pView) != nullptr)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::SendInitialUpdate()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr)
        GetNextView(pos)->OnInitialUpdate();
}

void CDocument::DisconnectViews()
{
    // Each view leaves the list before its link is cleared, and no change notice is sent, so this
    // never closes the document.
    while (!m_viewList.IsEmpty())
        static_cast<CView*>(m_viewList.RemoveHead())->MacSetDocument(nullptr);
}

void CDocument::UpdateFrameCounts()
{
    // Three passes number the frames in view order. The first marks each visible view's frame with
    // -1, the second gives a number to frames still at -1, and the third updates the titles. With
    // views A1, A2 and B1 in frames A and B, A gets 1, A2 finds it already numbered, and B gets 2.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        if (pView->IsWindowVisible())
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->m_nWindow = -1;
    }

    int nFrames = 0;
    pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        if (pView->IsWindowVisible())
            if (CFrameWnd* pFrame = pView->GetParentFrame(); pFrame != nullptr && pFrame->m_nWindow == -1)
                pFrame->m_nWindow = ++nFrames;
    }

    int nFrame = 1;
    pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        if (!pView->IsWindowVisible())
            continue;
        CFrameWnd* pFrame = pView->GetParentFrame();
        // Matching against the next expected number updates each frame once, even when it holds
        // several views: after A is done nFrame is 2, so A's second view no longer matches.
        if (pFrame != nullptr && pFrame->m_nWindow == nFrame) {
            // A sole frame carries 0 instead of 1, which means no number is needed. CanCloseFrame
            // relies on this to tell one frame from several.
            if (nFrames == 1)
                pFrame->m_nWindow = 0;
            pFrame->OnUpdateFrameTitle(true);
            ++nFrame;
        }
    }
}

bool CDocument::CanCloseFrame(CFrameWnd*)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        // A number above 0 means that the document has more than one numbered frame, so this one
        // can close without a question. Otherwise the user is asked about unsaved changes.
        if (pFrame != nullptr && pFrame->m_nWindow > 0)
            return true;
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

void CDocument::DeleteContents() {}

void CDocument::OnIdle() {}

void* CDocument::GetDefaultMenu()
{
    return nullptr;
}

void* CDocument::GetDefaultAccelerator()
{
    return nullptr;
}

// Life cycle.

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const char* lpszPathName)
{
    // Receives the cause when the file cannot be opened. At that point the current contents have
    // not been touched, so a failed open leaves them in place.
    CFileException fe(CFileException::none, -1);
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, false, kIdsFailedToOpen);
        return false;
    }

    DeleteContents();
    // The flag stays set while loading and is cleared only after everything has succeeded.
    SetModifiedFlag(true);

    // The archive object outlives the file object, which ReleaseFile deletes inside the try block.
    // It must therefore be closed or aborted first, and must not flush when it is destroyed.
    CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete, kArchiveBufferSize);
    loadArchive.m_pDocument = this;
    try {
        CWaitCursorScope wait;
        // An empty file is not read at all and opens as an empty document.
        if (pFile->GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, false);
    } catch (CException* e) {
        loadArchive.Abort();
        ReleaseFile(pFile, true);
        // Throws away whatever was read before the failure, so no half-loaded document remains.
        DeleteContents();
        // The report reads the exception, so it has to come before Delete.
        ReportSaveLoadException(lpszPathName, e, false, kIdsFailedToOpen);
        e->Delete();
        return false;
    }

    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char*)
{
    return false;
}

void CDocument::OnCloseDocument()
{
    // Auto-delete is switched off during the loop. Otherwise removing the last view would re-enter
    // this method through OnChangedViewList and delete the document while the loop still runs.
    const int bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = 0;

    while (!m_viewList.IsEmpty()) {
        auto* pView = static_cast<CView*>(m_viewList.GetHead());
        // Destroying a frame is expected to take its views with it, so one pass may empty several
        // entries; the list head is therefore read afresh each time.
        if (CFrameWnd* pFrame = pView->GetParentFrame()) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // A view that outlived its window's end would keep this loop going for ever.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;

    DeleteContents();
    // Must stay the last statement, as no member may be used after it.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnFinalRelease()
{
    OnCloseDocument();
}

// Files and errors.

CFile* CDocument::GetFile(const char* lpszFileName, uint32_t nOpenFlags, CFileException* pError)
{
    auto* pFile = new CMirrorFile;
    // On failure the cause is left in pError and the caller gets null; on success the caller owns
    // the file and hands it back through ReleaseFile.
    if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, bool bAbort)
{
    // The file object is deleted either way, so the caller must not use the pointer afterwards.
    if (bAbort) {
        pFile->Abort();
    } else {
        try {
            pFile->Close();
        } catch (CException*) {
            delete pFile;
            throw;
        }
    }
    delete pFile;
}

void CDocument::ReportSaveLoadException(const char* lpszPathName, CException* e, bool bSaving, unsigned int nIDPDefault)
{
    // The message is chosen in steps: the caller's default id, then a more exact id by cause, and
    // above both a text that the file exception supplies itself.
    unsigned int nIDP = nIDPDefault;
    unsigned int nHelpContext = nIDPDefault;
    CString strPrompt;

    if (e != nullptr) {
        // A user exception ends the operation silently, without a message box.
        if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
            return;

        if (auto* pArchiveException = dynamic_cast<CArchiveException*>(e)) {
            switch (pArchiveException->m_cause) {
            case CArchiveException::endOfFile:
            case CArchiveException::badIndex:
            case CArchiveException::badClass:
            case CArchiveException::badSchema:
                nIDP = kIdsInvalidFile;
                break;
            default:
                break;
            }
        } else if (auto* pFileException = dynamic_cast<CFileException*>(e)) {
            // Filled in before GetErrorMessage so that the text can name the file.
            if (pFileException->m_strFileName.IsEmpty())
                pFileException->m_strFileName = lpszPathName != nullptr ? lpszPathName : "";
            char szMessage[kMaxErrorMessage + 1] = {};
            if (pFileException->GetErrorMessage(szMessage, sizeof szMessage, &nHelpContext))
                strPrompt = szMessage;
            // The cause decides only when the exception has no text of its own; an unlisted cause
            // keeps the default id.
            if (strPrompt.IsEmpty()) {
                switch (pFileException->m_cause) {
                case CFileException::fileNotFound:
                case CFileException::badPath:
                    nIDP = kIdsFileNotFound;
                    break;
                case CFileException::accessDenied:
                    nIDP = bSaving ? kIdsAccessDeniedSaving : kIdsAccessDeniedReading;
                    break;
                case CFileException::diskFull:
                    nIDP = kIdsDiskFull;
                    break;
                default:
                    break;
                }
            }
        }
    }

    if (strPrompt.IsEmpty())
        AfxFormatString1(strPrompt, nIDP, FileTitleOf(lpszPathName != nullptr ? lpszPathName : ""));

    AfxMessageBox(strPrompt, CMessageBoxResponder::kIconExclamation, nHelpContext);
}

// Saving.

bool CDocument::DoSave(const char* lpszPathName, bool bReplace)
{
    // A given path is used as it stands, without a prompt. With none, the current path, or for a
    // save-as the title, becomes the proposal in the file dialog, and cancelling answers false.
    CString newName = lpszPathName != nullptr ? lpszPathName : "";
    const bool bPathGiven = !newName.IsEmpty();
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            newName = m_strTitle;
            // The title is cut at the first character that does not belong in a file name: "Mix
            // 1/2" becomes "Mix 1".
            const int nBad = newName.FindOneOf(":/\\");
            if (nBad != -1)
                newName = newName.Left(nBad);
            CString strExt;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(strExt, CDocTemplate::filterExt)
                && !strExt.IsEmpty()) {
                // A template may list several extensions; only the first is appended, so
                // ".abc;.xyz" gives ".abc".
                const int nSemicolon = strExt.Find(';');
                if (nSemicolon != -1)
                    strExt = strExt.Left(nSemicolon);
                newName += strExt;
            }
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr
            || !pApp->DoPromptFileName(newName, bReplace ? kIdsSaveAsTitle : kIdsSaveCopyAsTitle, kSaveDialogFlags,
                                       false, m_pDocTemplate))
            return false;
    }

    // Only a file this save brings into being may be removed when the save fails; a file that
    // was there before belongs to the user.
    const bool bExistedBefore = FileExists(newName);

    CWaitCursorScope wait;
    if (!OnSaveDocument(newName)) {
        if (!bPathGiven && !bExistedBefore) {
            try {
                CFile::Remove(newName);
            } catch (CException* e) {
                // A failed removal is ignored, since the save is reported as failed anyway.
                e->Delete();
            }
        }
        return false;
    }

    // Saving a copy leaves the document's path, title and recent-file entry alone.
    if (bReplace)
        SetPathName(newName, true);
    return true;
}

bool CDocument::DoFileSave()
{
    // A failed query sets all bits, the read-only bit among them, so a document that has no file
    // yet also takes the branch that asks for a name.
    const uint32_t dwAttrib = GetFileAttributesA(m_strPathName);
    if ((dwAttrib & kFileAttributeReadOnly) != 0) {
        // Read-only, gone or unreadable: ask for a name, proposing only the file's own name.
        const CString strOldPath = m_strPathName;
        // DoSave with a null path proposes m_strPathName, so it is shortened for the time of the
        // call: "/a/b/c.txt" becomes "c.txt". After a successful save SetPathName has stored the
        // new full path.
        const int nSlash = m_strPathName.ReverseFind('/');
        if (nSlash != -1)
            m_strPathName = m_strPathName.Mid(nSlash + 1);
        if (!DoSave(nullptr, true)) {
            // A cancelled or failed save keeps the document's real path.
            m_strPathName = strOldPath;
            return false;
        }
        return true;
    }
    return DoSave(m_strPathName, true);
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;

    CString name;
    if (!m_strPathName.IsEmpty())
        name = FileTitleOf(m_strPathName);
    else
        name = m_strTitle;
    // A document with neither path nor title is called by the untitled string.
    if (name.IsEmpty())
        name.LoadStringA(kIdsUntitled);

    CString prompt;
    AfxFormatString1(prompt, kIdsAskToSave, name);
    switch (AfxMessageBox(prompt, CMessageBoxResponder::kYesNoCancel, kIdsAskToSave)) {
    case CMessageBoxResponder::kIdCancel:
        return false;
    case CMessageBoxResponder::kIdYes:
        // If the user says yes but the save fails or is cancelled, the answer is false and the
        // close stops.
        return DoFileSave();
    default:
        // Answering no lets the caller go on and lose the changes.
        return true;
    }
}

// Commands.

void CDocument::OnFileClose()
{
    // The document may be deleted when OnCloseDocument returns.
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr, true);
}

bool CDocument::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first; a command they leave unhandled goes on to the
    // template, if there is one.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::RegisterActions()
{
    // The callbacks hold member function pointers, so no document needs to exist at registration.
    VQQtActionManager* pManager = VQQtActionManager::Get();
    pManager->RegisterAction<CDocument>(kCmdFileClose,
                                        VQQtActionManager::CreateCallback(kCmdFileClose, &CDocument::OnFileClose));
    pManager->RegisterAction<CDocument>(kCmdFileSave,
                                        VQQtActionManager::CreateCallback(kCmdFileSave, &CDocument::OnFileSave));
    pManager->RegisterAction<CDocument>(kCmdFileSaveAs,
                                        VQQtActionManager::CreateCallback(kCmdFileSaveAs, &CDocument::OnFileSaveAs));
}

} // namespace vq
