#pragma once
// The base of every document: its title and path, the views that show it, the modified,
// auto-delete and embedded flags, and the road for new, open, save, save-as and close with
// their questions and error messages. A document that can be saved overrides OnSaveDocument.

#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/Position.h"
#include "Mac/MacMFC/PtrList.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"

#include <cstdint>

namespace vq {

class CDocTemplate;
class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

public:
    // Commands that documents answer.
    static constexpr unsigned int kCmdFileClose = cmd::kFileClose;
    static constexpr unsigned int kCmdFileSave = cmd::kFileSave;
    static constexpr unsigned int kCmdFileSaveAs = cmd::kFileSaveAs;

    // String ids of the document's questions and messages.
    static constexpr unsigned int kIdsSaveAsTitle = 61441;
    static constexpr unsigned int kIdsUntitled = 61443;
    static constexpr unsigned int kIdsSaveCopyAsTitle = 61444;
    static constexpr unsigned int kIdsFailedToOpen = 61697;
    static constexpr unsigned int kIdsAskToSave = 61699;
    static constexpr unsigned int kIdsFailedToCreateDoc = 61700;
    static constexpr unsigned int kIdsInvalidFile = 61728;
    static constexpr unsigned int kIdsFileNotFound = 61729;
    static constexpr unsigned int kIdsDiskFull = 61730;
    static constexpr unsigned int kIdsAccessDeniedReading = 61731;
    static constexpr unsigned int kIdsAccessDeniedSaving = 61732;

    // Paths of this many bytes or more are refused.
    static constexpr int kMaxPath = 260;

    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetPathName() const { return m_strPathName; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual void SetTitle(const char* lpszTitle);
    // Throws a CFileException (bad path) for a path that is too long or cannot be made full.
    virtual void SetPathName(const char* lpszPathName, bool bAddToMRU = true);
    virtual bool IsModified();
    virtual void SetModifiedFlag(bool bModified = true);
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& rPosition) const;
    virtual void OnChangedViewList();
    virtual void DeleteContents();
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const char* lpszPathName);
    virtual bool OnSaveDocument(const char* lpszPathName);
    virtual void OnCloseDocument();
    virtual void ReportSaveLoadException(const char* lpszPathName, CException* e, bool bSaving,
                                         unsigned int nIDPDefault);
    virtual CFile* GetFile(const char* lpszFileName, uint32_t nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, bool bAbort);
    virtual bool CanCloseFrame(CFrameWnd* pFrame);
    // 0 when the caller must not go on: the user cancelled or the save failed.
    virtual bool SaveModified();
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    virtual bool DoSave(const char* lpszPathName, bool bReplace = true);
    virtual bool DoFileSave();
    virtual void UpdateFrameCounts();
    virtual void* GetDefaultMenu();
    virtual void* GetDefaultAccelerator();
    virtual void OnIdle();
    virtual void OnFinalRelease();
    virtual void OnFileClose();
    virtual void OnFileSave();
    virtual void OnFileSaveAs();

    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    void UpdateAllViews(CView* pSender, int64_t lHint = 0, CObject* pHint = nullptr);
    void SendInitialUpdate();
    void DisconnectViews();

    // Registers the document-level commands with the action manager.
    static void RegisterActions();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    CPtrList m_viewList;
    int m_bModified;
    int m_bAutoDelete;
    int m_bEmbedded;
};

} // namespace vq
