#pragma once
// A document template binds one kind of document to the run-time classes of its document,
// frame and view, to a resource id and to seven doc strings that name the kind and its file
// types. Templates create documents together with their frames and views.

#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/Position.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CDocument;
class CFrameWnd;
class CWnd;
struct CRuntimeClass;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)

public:
    enum DocStringIndex
    {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6,
    };

    enum Confidence
    {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5,
    };

    // The style of a document frame: an overlapped window whose title shows the document.
    static constexpr uint32_t kDocFrameStyle = 0xCF8000;
    static constexpr uint32_t kOleFrameStyle = 0x44000000;

    ~CDocTemplate() override;

    virtual void LoadTemplate();
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual bool GetDocString(CString& rString, DocStringIndex index) const;
    virtual Confidence MatchDocType(const char* lpszPathName, CDocument*& rpDocMatch);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, bool bMakeVisible = true);
    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool bEndSession);
    virtual CDocument* OpenDocumentFile(const char* lpszPathName, bool bMakeVisible = true) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual void OnIdle();

    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetServerInfo(unsigned int nIDOleEmbedding, unsigned int nIDOleInPlaceServer = 0,
                       CRuntimeClass* pOleFrameClass = nullptr, CRuntimeClass* pOleViewClass = nullptr);
    void SetContainerInfo(unsigned int nIDOleInPlaceContainer);
    CFrameWnd* CreateOleFrame(CWnd* pParentWnd, CDocument* pDoc, bool bCreateView);

    unsigned int m_nIDResource;
    unsigned int m_nIDServerResource;
    unsigned int m_nIDEmbeddingResource;
    unsigned int m_nIDContainerResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CRuntimeClass* m_pOleFrameClass;
    CRuntimeClass* m_pOleViewClass;
    void* m_pAttachedFactory;
    void* m_hMenuInPlace;
    void* m_hAccelInPlace;
    void* m_hMenuEmbedding;
    void* m_hAccelEmbedding;
    void* m_hMenuInPlaceServer;
    void* m_hAccelInPlaceServer;
    CString m_strDocStrings;
    int m_bAutoDelete;

protected:
    CDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
};

} // namespace vq
