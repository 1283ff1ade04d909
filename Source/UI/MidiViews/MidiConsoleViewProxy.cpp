/*
 * Passes a document's update hints on to the MIDI console through a view whose window is a bare
 * widget. Update and OnUpdate both end in CMidiConsole::UpdateData.
 */
#include "UI/MidiViews/MidiConsoleViewProxy.h"

#include "Mac/MacMFC/Rect.h"
#include "UI/Console/MidiConsole.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtWidgets/QWidget>

namespace vq {

IMPLEMENT_DYNCREATE(CMidiConsoleViewProxy, CView)

CMidiConsoleViewProxy::CMidiConsoleViewProxy() : m_pWidget(std::make_unique<QWidget>())
{
    // Without a parent: the proxy is no pane of any window, it only listens.
    Create(nullptr, "MidiConsoleViewProxy", 0, CRect(0, 0, 0, 0), nullptr, 0, nullptr);
}

CMidiConsoleViewProxy::~CMidiConsoleViewProxy()
{
    // The widget is freed after this body but before the base destructors run, so the handle is
    // cleared to keep them from meeting a dangling pointer.
    if (m_hWnd == m_pWidget.get())
        m_hWnd = nullptr;
}

CMidi* CMidiConsoleViewProxy::GetMidi() const
{
    const auto* pDocument = dynamic_cast<const CVelzaQuorn4Doc*>(GetDocument());
    return pDocument != nullptr ? pDocument->GetMidi() : nullptr;
}

void CMidiConsoleViewProxy::Update(CView* pSender, int64_t lHint, CObject* pHint)
{
    OnUpdate(pSender, lHint, pHint);
}

void CMidiConsoleViewProxy::OnUpdate(CView*, int64_t lHint, CObject* pHint)
{
    CMidiConsole::UpdateData(GetDocument(), lHint, pHint);
}

void CMidiConsoleViewProxy::OnDraw(CDC*) {}

int CMidiConsoleViewProxy::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    // Set before the base call, which then finds a window in place.
    m_hWnd = m_pWidget.get();
    return CView::OnCreate(lpCreateStruct);
}

} // namespace vq
