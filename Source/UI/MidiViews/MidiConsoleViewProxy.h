#pragma once
// An invisible view that the MIDI console adds to the document it shows, so that the document's
// updates reach the console as they reach any of its views.

#include "Mac/MacMFC/View/View.h"
#include "UI/MidiViews/MidiView.h"

#include <memory>

class QWidget;

namespace vq {

class CMidiConsoleViewProxy : public CView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiConsoleViewProxy)

public:
    CMidiConsoleViewProxy();
    ~CMidiConsoleViewProxy() override;

    CMidi* GetMidi() const override;
    void Update(CView* pSender, int64_t lHint, CObject* pHint) override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;

private:
    // Never shown; the view's window while the proxy lives.
    std::unique_ptr<QWidget> m_pWidget;
};

} // namespace vq
