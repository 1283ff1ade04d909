// What other parts of the program ask of the application: the active view and its kind, and
// the hand-over of view activations to the main window.

#include "UI/VelzaQuorn4App.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/MIDI/MidiView.h"
#include "UI/MainFrame.h"

#include <cstring>

namespace vq {

namespace {

constexpr int kScoreViewBits = 0x01;
constexpr int kMidiViewBits = 0x1E;

bool IsOfClassNamed(const CObject* pObject, const char* pszClassName)
{
    if (pObject == nullptr)
        return false;
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (pClass->m_lpszClassName != nullptr && std::strcmp(pClass->m_lpszClassName, pszClassName) == 0)
            return true;
    }
    return false;
}

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

} // namespace

bool CVelzaQuorn4App::IsScoreView(const CObject* pView)
{
    return IsOfClassNamed(pView, "CVelzaQuorn4View");
}

bool CVelzaQuorn4App::IsMidiView(const CObject* pView)
{
    return dynamic_cast<const CMidiView*>(pView) != nullptr || IsOfClassNamed(pView, "CMidiView");
}

CDocTemplate* CVelzaQuorn4App::GetTemplate(int nMask) const
{
    int nBit = 1;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        if ((nMask & nBit) != 0)
            return pTemplate;
        nBit <<= 1;
    }
    return nullptr;
}

int CVelzaQuorn4App::EnumerateDocuments(int nTemplateMask) const
{
    int nCount = 0;
    int nBit = 1;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        if (pTemplate != nullptr && (nTemplateMask & nBit) != 0) {
            POSITION docPos = pTemplate->GetFirstDocPosition();
            while (docPos != nullptr) {
                pTemplate->GetNextDoc(docPos);
                ++nCount;
            }
        }
        nBit <<= 1;
    }
    return nCount;
}

CView* CVelzaQuorn4App::GetActiveView() const
{
    CMainFrame* pMainFrame = MainFrame();
    if (pMainFrame == nullptr)
        return nullptr;
    CFrameWnd* pFrame = pMainFrame->GetActiveFrame();
    return pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
}

int CVelzaQuorn4App::IsActive(int nViewMask) const
{
    const CView* pView = GetActiveView();
    if (IsScoreView(pView))
        return nViewMask & kScoreViewBits;
    if (IsMidiView(pView))
        return nViewMask & kMidiViewBits;
    return 0;
}

void CVelzaQuorn4App::ViewActivated(int nViewKind, bool bOverlaid)
{
    if (CMainFrame* pMainFrame = MainFrame())
        pMainFrame->ViewActivated(nViewKind, bOverlaid);
}

void CVelzaQuorn4App::MakeToolbarsLayout(int nType, int bForce)
{
    if (CMainFrame* pMainFrame = MainFrame())
        pMainFrame->MakeToolbarsLayout(nType, bForce);
}

} // namespace vq
