/*
 * Creates score documents together with their frame and view, either through a template that ties
 * the three classes together or as a clone of an existing document. A clone goes from document to
 * frame to content, and only then to the first update. If the document or frame cannot be made,
 * the user is told and null is returned.
 */
#include "UI/VelzaQuornMultiDocTemplate.h"

#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "UI/EMFFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/UiLogging.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtWidgets/QWidget>

namespace vq {

IMPLEMENT_DYNAMIC(CVelzaQuornMultiDocTemplate, CMultiExtDocTemplate)

CVelzaQuornMultiDocTemplate::CVelzaQuornMultiDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass,
                                                         CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiExtDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CVelzaQuornMultiDocTemplate::~CVelzaQuornMultiDocTemplate() = default;

CVelzaQuornMultiDocTemplate* CVelzaQuornMultiDocTemplate::CreateScoreTemplate()
{
    return new CVelzaQuornMultiDocTemplate(kIdResource, RUNTIME_CLASS(CVelzaQuorn4Doc), RUNTIME_CLASS(CEMFFrame),
                                           RUNTIME_CLASS(CVelzaQuorn4View));
}

CVelzaQuorn4Doc* CVelzaQuornMultiDocTemplate::Clone(CVelzaQuorn4Doc* pSource, CPart* pPart)
{
    CDocument* pNew = CreateNewDocument();
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(pNew);
    if (pDocument == nullptr) {
        if (pNew != nullptr) {
            RemoveDocument(pNew);
            delete pNew;
        }
        qCWarning(lcUi) << "score clone: no document";
        AfxMessageBox(kIdsCreateFailed);
        return nullptr;
    }
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    if (pFrame == nullptr) {
        qCWarning(lcUi) << "score clone: no window";
        AfxMessageBox(kIdsCreateFailed);
        // The template lets go of the document before it is deleted, so its list keeps no dangling
        // pointer.
        RemoveDocument(pDocument);
        delete pDocument;
        return nullptr;
    }
    SetDefaultTitle(pDocument);
    // The content is filled in before InitialUpdateFrame, so the view's first update already finds
    // the score.
    pDocument->Clone(pSource, pPart);
    ++m_nUntitledCount;
    InitialUpdateFrame(pFrame, pDocument, true);
    return pDocument;
}

} // namespace vq
