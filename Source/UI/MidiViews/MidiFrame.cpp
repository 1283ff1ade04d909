/*
 * Builds a window whose splitter stacks the view class named by the create context over a
 * CMidiControllersView, then keeps both panes on the same part, track, time type and horizontal
 * scroll. The sync methods find the opposite pane through GetOtherView and copy settings one way
 * while m_bSyncing is set, so a sync call coming back from the receiving pane returns at once. The
 * splitter's window handle tells the other methods whether there are panes at all.
 */
#include "UI/MidiViews/MidiFrame.h"

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiViewBase.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiFrame, CMidiBaseFrame)

CMidiFrame::CMidiFrame() = default;

CMidiFrame::~CMidiFrame() = default;

bool CMidiFrame::OnCreateClient(tagCREATESTRUCTA*, CCreateContext* pContext)
{
    // Without a view class the frame still succeeds but has no splitter window, which is why the
    // other methods test m_hWnd.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return true;
    m_wndSplitter.m_pRowClass[0] = pContext->m_pNewViewClass;
    m_wndSplitter.m_pRowClass[1] = RUNTIME_CLASS(CMidiControllersView);
    // Both panes are made at once; the top one stays closed until its view opens it.
    return m_wndSplitter.Create(this, 2, 1, tagSIZE{kMinPaneSize, kMinPaneSize}, pContext, kSplitterStyle, kSplitterID);
}

void CMidiFrame::InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible)
{
    if (bMakeVisible) {
        // Row count and window are read again on each pass, so the loop ends if a view's first
        // update tears the splitter down.
        for (int row = 0; row < m_wndSplitter.GetRowCount() && m_wndSplitter.m_hWnd != nullptr; ++row) {
            auto* pView = dynamic_cast<CView*>(m_wndSplitter.GetPane(row, 0));
            if (pView == nullptr)
                continue;
            pView->OnInitialUpdate();
            SetActiveView(pView, true);
        }
        // The loop leaves the last pane active, so activation is handed back to the top one.
        if (auto* pTop = dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0)))
            SetActiveView(pTop, true);
        ActivateWithShowCommand();
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(true);
}

void CMidiFrame::OnSize(uint32_t, int cx, int cy)
{
    PlaceSplitter(m_wndSplitter, cx, cy);
}

void CMidiFrame::MDIDestroy()
{
    if (m_wndSplitter.m_hWnd != nullptr)
        m_wndSplitter.MacDestroy();
    CMidiBaseFrame::MDIDestroy();
}

CMidiViewBase* CMidiFrame::GetOtherView(CMidiViewBase* pView)
{
    if (m_wndSplitter.m_hWnd == nullptr)
        return nullptr;
    CWnd* pTop = m_wndSplitter.GetPane(0, 0);
    CWnd* pOther = pTop;
    // The top pane gets row 1, or null when there is a single row; a view that is not the top pane
    // gets the top pane.
    if (pTop == pView)
        pOther = m_wndSplitter.GetRowCount() >= 2 ? m_wndSplitter.GetPane(1, 0) : nullptr;
    return dynamic_cast<CMidiViewBase*>(pOther);
}

void CMidiFrame::SyncMidiViews(CMidiViewBase* pView)
{
    CMidiViewBase* pOther = m_bSyncing != 0 ? nullptr : GetOtherView(pView);
    if (pOther == nullptr)
        return;
    m_bSyncing = 1;
    pOther->SetLeftMargin(pView->GetLeftMargin());
    pOther->SetXZoom(pView->GetXScale());
    pOther->OnHScroll2(CScrView::kSbThumbTrack, pView->GetScrollPosition().x);
    pOther->Invalidate(false);
    m_bSyncing = 0;
}

void CMidiFrame::SyncMidiViewsOnPartTrackChange(CMidiViewBase* pView)
{
    CMidiViewBase* pOther = m_bSyncing != 0 ? nullptr : GetOtherView(pView);
    if (pOther == nullptr)
        return;
    m_bSyncing = 1;
    pOther->SetDisplayedPart(pView->GetDisplayedPart());
    auto* pViewTrack = dynamic_cast<CMidiPerTrackView*>(pView);
    auto* pOtherTrack = dynamic_cast<CMidiPerTrackView*>(pOther);
    // The track is copied only when both panes show a single track; otherwise the part alone
    // carries over.
    if (pViewTrack != nullptr && pOtherTrack != nullptr)
        pOtherTrack->SetDisplayedTrack(pViewTrack->GetDisplayedTrack());
    // The flag must be cleared before the next two calls, because each of them does nothing while
    // it is set.
    m_bSyncing = 0;
    SyncMidiViewsOnTimeTypeChange(pView);
    SyncMidiViews(pView);
}

void CMidiFrame::SyncMidiViewsOnTimeTypeChange(CMidiViewBase* pView)
{
    CMidiViewBase* pOther = m_bSyncing != 0 ? nullptr : GetOtherView(pView);
    if (pOther == nullptr)
        return;
    m_bSyncing = 1;
    pOther->SetTimeType(pView->GetTimeType());
    pOther->Update(pView, CMidiView::kHintRebuild, nullptr);
    m_bSyncing = 0;
}

} // namespace vq
