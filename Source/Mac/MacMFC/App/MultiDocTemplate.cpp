/*
 * Builds a document together with its frame and keeps the open documents in a list that callers
 * walk by position. Opening goes in a fixed order: document, frame, contents, then the first
 * update of the frame, and a failing step returns null. The list holds plain pointers it does not
 * own; documents point back to the template, and the destructor cuts that link before the template
 * goes.
 */
#include "Mac/MacMFC/App/MultiDocTemplate.h"

#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_nUntitledCount(0), m_hMenuShared(nullptr),
      m_hAccelTable(nullptr)
{
    if (!CDocManager::bStaticInit)
        LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    m_hMenuShared = nullptr;
    m_hAccelTable = nullptr;
    // The documents are not ours to delete; they only lose their way back to this template.
    POSITION pos = m_docList.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
    m_docList.RemoveAll();
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Find gives null for a document that is not listed, and the list then stays as it is.
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, bool bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr) {
        AfxMessageBox(CDocument::kIdsFailedToCreateDoc, 0, static_cast<unsigned int>(-1));
        return nullptr;
    }

    const int bAutoDelete = pDocument->m_bAutoDelete;
    // With auto-delete off, a frame that fails while being created does not take the document with
    // it, so the delete below is the only one. The old value is back before a later step can
    // destroy the frame.
    pDocument->m_bAutoDelete = 0;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(CDocument::kIdsFailedToCreateDoc, 0, static_cast<unsigned int>(-1));
        delete pDocument;
        return nullptr;
    }

    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = 1;
        if (!pDocument->OnNewDocument()) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        CWaitCursorScope wait;
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName, true);
    }

    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (GetDocString(strDocName, docName) && !strDocName.IsEmpty()) {
        CString strNumber;
        // The count rises only after OnNewDocument succeeds, hence the + 1: at a count of 2 the
        // name Sheet gives Sheet3, and if that document fails, the next one is Sheet3 again.
        strNumber.Format("%d", static_cast<int>(m_nUntitledCount + 1));
        strDocName += strNumber;
    } else {
        strDocName.LoadStringA(CDocument::kIdsUntitled);
    }
    pDocument->SetTitle(strDocName);
}

} // namespace vq
