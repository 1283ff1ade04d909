/*
 * Implements the part of a document template that does not depend on how documents are stored: the
 * walks go through GetFirstDocPosition and GetNextDoc, which derived classes supply. Doc strings
 * are loaded from the resource id, at once or, during static initialisation, when the document
 * manager takes the template over. A document comes from CreateNewDocument, its frame and view
 * from CreateNewFrame, and InitialUpdateFrame then places the frame in the MDI area and completes
 * it. Matching, saving and closing work over the documents already held.
 */
#include "Mac/MacMFC/App/DocTemplate.h"

#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"

#include <QtGui/QIcon>
#include <QtWidgets/QMdiSubWindow>

namespace vq {

namespace {

constexpr const char* kSubWindowIcon = ":/icons/sub_window/VQ64_logo.png";

} // namespace

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_nIDServerResource(0), m_nIDEmbeddingResource(0), m_nIDContainerResource(0),
      m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass), m_pOleFrameClass(nullptr),
      m_pOleViewClass(nullptr), m_pAttachedFactory(nullptr), m_hMenuInPlace(nullptr), m_hAccelInPlace(nullptr),
      m_hMenuEmbedding(nullptr), m_hAccelEmbedding(nullptr), m_hMenuInPlaceServer(nullptr),
      m_hAccelInPlaceServer(nullptr), m_bAutoDelete(1)
{
    if (CDocManager::bStaticInit) {
        // Built before the application: waits, unloaded, for the application's manager.
        m_bAutoDelete = 0;
        // List and manager are made on first need, because a global template can be constructed
        // before any other code has had a chance to set them up.
        if (CDocManager::pStaticList == nullptr)
            CDocManager::pStaticList = new CPtrList;
        if (CDocManager::pStaticDocManager == nullptr)
            CDocManager::pStaticDocManager = new CDocManager;
        CDocManager::pStaticList->AddTail(this);
    } else {
        // Derived constructors load again; loading only fills empty doc strings.
        CDocTemplate::LoadTemplate();
    }
}

CDocTemplate::~CDocTemplate() = default;

// Loads only while the strings are empty, so it can be called repeatedly; after a load that
// yielded nothing, the next call tries again.
void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadStringA(m_nIDResource);
}

void CDocTemplate::SetServerInfo(unsigned int nIDOleEmbedding, unsigned int nIDOleInPlaceServer,
                                 CRuntimeClass* pOleFrameClass, CRuntimeClass* pOleViewClass)
{
    m_nIDServerResource = nIDOleEmbedding;
    m_nIDEmbeddingResource = nIDOleInPlaceServer;
    m_pOleFrameClass = pOleFrameClass;
    m_pOleViewClass = pOleViewClass;
    // During static initialisation the loading is left to the document manager, which calls
    // LoadTemplate when it adds the template.
    if (!CDocManager::bStaticInit)
        LoadTemplate();
}

void CDocTemplate::SetContainerInfo(unsigned int nIDOleInPlaceContainer)
{
    m_nIDContainerResource = nIDOleInPlaceContainer;
    if (!CDocManager::bStaticInit)
        LoadTemplate();
}

// Picks the field with the zero-based number index from the newline-separated doc strings: in
// "\nText\nText\nText (*.txt)\n.txt", index 3 gives "Text (*.txt)" and index 4 gives ".txt". A
// field that exists but is empty still succeeds, so callers test for an empty string as well.
bool CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index), '\n');
}

// Sets only the document's link back to this template. Derived classes hold the documents, so an
// override has to record the document and also keep this link.
void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

// An open document with the same path wins over any extension match. Otherwise, with ".txt" as
// filterExt, "a.TXT" gives yesAttemptNative and "a.log" yesAttemptForeign; no path gets a lower
// answer than that.
CDocTemplate::Confidence CDocTemplate::MatchDocType(const char* lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        if (AfxComparePath(pDoc->GetPathName(), lpszPathName)) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }

    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()) {
        const char* pszExt = PathFindExtension(lpszPathName);
        if (pszExt != nullptr && strFilterExt.CompareNoCase(pszExt) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

// Returns null when there is no document class or it does not create a CDocument.
CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    auto* pDocument = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument == nullptr)
        return nullptr;
    // AddDocument is virtual, so a derived template has the document on its own books before the
    // caller sees it.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    // The context tells the frame which view class to create and which document to attach while
    // its window is being built. It lives on the stack, so it is valid only during LoadFrame.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    CObject* pObject = m_pFrameClass->CreateObject();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        // The class created something other than a frame, or nothing; deleting null does no harm.
        delete pObject;
        return nullptr;
    }
    if (!pFrame->LoadFrame(m_nIDResource, kDocFrameStyle, nullptr, &context)) {
        // A frame whose window never came up is not deleted by its window's end.
        if (pFrame->m_hWnd == nullptr)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

CFrameWnd* CDocTemplate::CreateOleFrame(CWnd* pParentWnd, CDocument* pDoc, bool bCreateView)
{
    if (m_pOleFrameClass == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    // Without a view class in the context the frame comes up empty, for a caller that supplies the
    // view itself.
    context.m_pNewViewClass = bCreateView ? m_pOleViewClass : nullptr;
    context.m_pNewDocTemplate = this;

    CObject* pObject = m_pOleFrameClass->CreateObject();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    if (!pFrame->LoadFrame(m_nIDServerResource, kOleFrameStyle, pParentWnd, &context)) {
        // The ownership rule is that of CreateNewFrame: the frame is deleted here only if it has
        // no window.
        if (pFrame->m_hWnd == nullptr)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

// The order matters: the subwindow joins the MDI area first, so that the frame's own initial
// update runs with the window in place, and the arranging comes last, when the window has its
// final state. Without an MDI main frame or a subwindow the placing is skipped and the frame is
// still updated.
void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, bool bMakeVisible)
{
    auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    VQQtMdiArea* pArea = pMainFrame != nullptr ? pMainFrame->GetMDIArea() : nullptr;
    auto* pSubWindow = qobject_cast<QMdiSubWindow*>(pFrame->m_hWnd);
    if (pArea != nullptr && pSubWindow != nullptr) {
        pArea->addSubWindow(pSubWindow, Qt::WindowFlags());
        // A free subwindow is fitted to its content. In tabbed view that is skipped, and the
        // content is made to paint an opaque background instead.
        if (!pArea->IsTabbedView()) {
            pSubWindow->adjustSize();
        } else if (QWidget* pContent = pSubWindow->widget()) {
            pContent->setAttribute(Qt::WA_TranslucentBackground, false);
            pContent->setAutoFillBackground(true);
        }
    }

    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);

    if (pFrame->m_hWnd != nullptr)
        pFrame->m_hWnd->setWindowIcon(QIcon(QString::fromUtf8(kSubWindowIcon)));
    if (pArea != nullptr)
        pArea->ArrangeSubWindows();
}

// One refusal ends the walk with false; documents before it may already be saved.
bool CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        if (!GetNextDoc(pos)->SaveModified())
            return false;
    }
    return true;
}

// GetNextDoc has advanced pos before OnCloseDocument runs, so a document may leave the list while
// closing. Nothing is asked about unsaved changes here; call SaveAllModified first where they
// matter.
void CDocTemplate::CloseAllDocuments(bool)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
        GetNextDoc(pos)->OnCloseDocument();
}

void CDocTemplate::OnIdle()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
        GetNextDoc(pos)->OnIdle();
}

bool CDocTemplate::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    constexpr int kCodeFactory = -4;
    // The pointer is kept as void*, and the cast back adjusts nothing, so it must have been stored
    // from a CCmdTarget pointer.
    if (nCode == kCodeFactory && m_pAttachedFactory != nullptr)
        return static_cast<CCmdTarget*>(m_pAttachedFactory)->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

} // namespace vq
