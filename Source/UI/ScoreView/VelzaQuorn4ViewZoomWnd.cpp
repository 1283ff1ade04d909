// The score view's side of the zoom window: its commands (zoom, show and hide, image or score
// view), following the mouse over a pane, and painting the window in score view, where the
// score is drawn at the scale of the page image it was read from.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Score/Model/Part/Part.h"
#include "Score/Page/AssociatedImage.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/EMFSplitter.h"
#include "UI/MainFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/ZoomWnd.h"

#include <algorithm>

namespace vq {

namespace {

// All three colour bytes are equal, so the order of red and blue does not matter.
constexpr uint32_t kLightGrey = 0xCCCCCC;

// Looked up afresh on each call instead of being cached. The result is null when the main window
// is not a CMainFrame or has no zoom window, so callers test it.
CZoomWnd* ZoomWindow()
{
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pMainFrame != nullptr ? pMainFrame->GetZoomWnd() : nullptr;
}

} // namespace

// Null when the parent is not a splitter; the callers then treat the view as standing without a
// second pane.
CEMFSplitter* CVelzaQuorn4View::GetSplitter() const
{
    return dynamic_cast<CEMFSplitter*>(GetParent());
}

// The show command is a toggle, while every other id sets an option and opens the window if it was
// hidden. With both panes open, pane 0 hands the command to the other pane, because opening the
// window closes the top view.
void CVelzaQuorn4View::OnRangeZoomWnd(unsigned int nID)
{
    CZoomWnd* pZoom = ZoomWindow();
    if (pZoom == nullptr || pZoom->GetWindow() == nullptr)
        return;
    CEMFSplitter* pSplitter = GetSplitter();
    const bool bBothPanes = pSplitter != nullptr && pSplitter->GetSplitType() == CEMFSplitter::kBothPanes;
    if (bBothPanes && m_nPaneIndex == 0) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        if (pOther != nullptr && pOther != this)
            pOther->OnRangeZoomWnd(nID);
        return;
    }
    // Measured before the panes change, because the split position below is half of this height: a
    // pane 601 high gives 300.
    CRect client;
    GetClientRect(&client);
    const bool bVisible = pZoom->IsWindowVisible();
    if (nID == CZoomWnd::kCmdShow && bVisible) {
        pZoom->SetActive(false);
        pZoom->ShowZoomWindow(false);
        // The image pane the window stood in for comes back.
        if (pSplitter != nullptr && !bBothPanes)
            pSplitter->OnSplitZAZPanes(static_cast<uint64_t>(client.Height() / 2), 0);
        return;
    }
    // An option the window refuses, reported as a negative result, ends the command. So does a
    // window already visible, which needs no opening; a hidden one goes on to be shown with the
    // new option.
    if (nID != CZoomWnd::kCmdShow) {
        if (pZoom->SetZoomWndOpt(CZoomWnd::FindMenuCmd(static_cast<int>(nID))) < 0 || bVisible)
            return;
    }
    // The window takes the image pane's place.
    if (bBothPanes)
        pSplitter->CloseTopView();
    pZoom->SetActive(true);
    pZoom->ShowZoomWindow(true);
}

void CVelzaQuorn4View::OnUpdateRangeZoomWnd(CCmdUI* pCmdUI)
{
    const CZoomWnd* pZoom = ZoomWindow();
    const bool bVisible = pZoom != nullptr && pZoom->IsWindowVisible();
    // Showing is an on-off state and gets a check mark; the options below are choices within a
    // group and get a radio mark.
    if (pCmdUI->m_nID == CZoomWnd::kCmdShow) {
        pCmdUI->SetCheck(bVisible ? 1 : 0);
        return;
    }
    // An id without a menu entry gives a negative index, which must not reach m_arrMenu.
    const int nIndex = CZoomWnd::FindMenuCmd(static_cast<int>(pCmdUI->m_nID));
    if (pZoom == nullptr || nIndex < 0)
        return;
    const uint32_t nBits = CZoomWnd::m_arrMenu[nIndex].nSet;
    bool bOn = (pZoom->GetOptions() & nBits) != 0;
    // A view option is marked only while the window is on screen, although its bit stays set when
    // the window is hidden. Other options show their bit either way.
    if ((nBits & CZoomWnd::kViewMask) != 0)
        bOn = bOn && bVisible;
    pCmdUI->SetRadio(bOn ? 1 : 0);
}

void CVelzaQuorn4View::OnRangeChangeZoomWndView(unsigned int nID)
{
    ChangeZoomWndView(nID);
    if (CZoomWnd* pZoom = ZoomWindow())
        pZoom->Update(nullptr, 0, true);
}

void CVelzaQuorn4View::OnUpdateRangeChangeZoomWndView(CCmdUI* pCmdUI)
{
    const CZoomWnd* pZoom = ZoomWindow();
    // Without a window no view bit is set, so neither command is marked.
    const uint32_t nView = pZoom != nullptr ? pZoom->GetView() : 0;
    const uint32_t nBit = pCmdUI->m_nID == CZoomWnd::kCmdImageView ? CZoomWnd::kImageView : CZoomWnd::kScoreView;
    pCmdUI->SetRadio((nView & nBit) != 0 ? 1 : 0);
}

// Both view bits are named in the first argument and only the chosen one in the second, so the two
// views exclude each other. An id other than these two leaves the view alone but still refreshes
// the window. False means there is no zoom window.
bool CVelzaQuorn4View::ChangeZoomWndView(unsigned int nID)
{
    CZoomWnd* pZoom = ZoomWindow();
    if (pZoom == nullptr)
        return false;
    if (nID == CZoomWnd::kCmdZazView)
        pZoom->SetView(CZoomWnd::kImageView | CZoomWnd::kScoreView, CZoomWnd::kScoreView);
    else if (nID == CZoomWnd::kCmdImageView)
        pZoom->SetView(CZoomWnd::kImageView | CZoomWnd::kScoreView, CZoomWnd::kImageView);
    // The window follows the mouse where it is now, in the view chosen.
    CPoint cursor(0, 0);
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    OnMouseMove(0, cursor);
    pZoom->Update(nullptr, 0, true);
    return true;
}

// Feeds the zoom window from a mouse position in this pane, and does nothing unless the window is
// active and set to follow the mouse. m_nZoomWndIndex says which page image is used, with -1 for
// none; OnZoomWindowPaint reads it later.
void CVelzaQuorn4View::SetupZoomWnd(const CPoint& point)
{
    // Kept before the index can change, so that the end of the method can tell a move to another
    // image from a move within the same one.
    const int nOldIndex = m_nZoomWndIndex;
    CZoomWnd* pZoom = ZoomWindow();
    if (pZoom == nullptr || !pZoom->IsActive() || (pZoom->GetMouse() & CZoomWnd::kFollowMouse) == 0)
        return;
    pZoom->SetActiveView(this);
    CPoint centre = point;
    // Score view uses the mouse point as it is and image 0 for every page, since painting then
    // needs the image only for its scale. Image view needs the point translated by the controller.
    if ((pZoom->GetView() & CZoomWnd::kScoreView) != 0) {
        m_nZoomWndIndex = 0;
    } else {
        centre = m_pContext != nullptr ? m_pContext->GetPosForZoomWnd(point, m_nZoomWndIndex) : point;
        if (m_pContext == nullptr)
            m_nZoomWndIndex = -1;
    }
    if (m_nZoomWndIndex == -1)
        pZoom->AssignImage(nullptr, 0);
    else
        pZoom->Update(&centre, 1, false);
    // Another page image: the whole window is drawn afresh.
    if (m_nZoomWndIndex != nOldIndex)
        pZoom->Update(nullptr, 0, true);
}

// Closes the window only if it was marked as opened automatically and the image pane is not
// showing. The show command toggles, so it is sent only for an active window; a hidden one would
// be opened instead. The mark is cleared in every case and thus works once.
void CVelzaQuorn4View::AutoCloseZoomWnd()
{
    const CZoomWnd* pZoom = ZoomWindow();
    const CEMFSplitter* pSplitter = GetSplitter();
    if (m_bAutoZoomWnd && pZoom != nullptr && pZoom->IsActive() && pSplitter != nullptr
        && pSplitter->GetSplitType() != CEMFSplitter::kBothPanes)
        OnRangeZoomWnd(CZoomWnd::kCmdShow);
    m_bAutoZoomWnd = false;
}

bool CVelzaQuorn4View::OnZoomWindowErase(uint64_t wParam, int64_t)
{
    const CZoomWnd* pZoom = ZoomWindow();
    return wParam != 0 && pZoom != nullptr && pZoom->IsActive() && pZoom->GetView() != 0
           && pZoom->GetImage() != nullptr;
}

// Returns false when nothing was drawn, which includes the time this view holds the mouse capture.
// The score is drawn by the pane's own controller at a borrowed zoom, so zoom and palette state
// must be back in place before the method ends.
bool CVelzaQuorn4View::OnZoomWindowPaint(CDC* pDC, int64_t)
{
    CZoomWnd* pZoom = ZoomWindow();
    if (CWnd::GetCapture() == this || pDC == nullptr || pZoom == nullptr || !pZoom->IsWindowVisible()
        || m_pContext == nullptr)
        return false;
    const CPoint centre = pZoom->GetCenterPoint();
    const int nZoom = pZoom->GetZoom();
    const CSize client = pZoom->GetClientSize();
    // Brought up to date before the page size and current part are read, as both feed the scale
    // below.
    m_pContext->ValidateIfStale();
    const CSize page = m_pContext->GetCurrentPageDimension();
    CPart* pPart = m_pContext->GetCurrentPart();

    CString strFile;
    int nPage = 0;
    if (pPart != nullptr)
        pPart->GetImageData(m_nZoomWndIndex, strFile, nPage);
    // GetImageData counts pages from 0 and the window from 1, so page 0 is assigned as 1. The
    // bitmap and image are fetched afterwards because they belong to the image just assigned.
    pZoom->AssignImage(strFile.GetString(), nPage + 1);
    CBitmap* pBitmap = pZoom->GetBitmap(nZoom);
    const CGear* pImage = pZoom->GetImage();

    // Without a bitmap or image there is no scale to draw the score at, so even score view falls
    // back to the image painting. This still counts as painted.
    if ((pZoom->GetView() & CZoomWnd::kScoreView) == 0 || pBitmap == nullptr || pImage == nullptr) {
        pZoom->PaintImageView(*pDC, client.cx, client.cy);
        return true;
    }
    {
        // The old brush and pen are selected back before the block ends: a GDI object must not be
        // destroyed while a device context still holds it.
        CBrush brush;
        brush.CreateSolidBrush(kLightGrey);
        CPen pen(0, 0, kLightGrey);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Rectangle(0, 0, client.cx, client.cy);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    const CSize imageSize = pImage->GetImageSize();
    const double dScale = CAssociatedImagePage::GetScale(imageSize, page, pImage->GetImageResolution());
    // The score zoom at which the page is as large as the enlarged image.
    const double dImageZoom = pBitmap->GetSize().cx * 100.0 / (dScale * imageSize.cx);
    // With an image 2000 wide, dScale 0.5 and a bitmap 4000 wide, dImageZoom is 4000 * 100 / 1000
    // = 400. A zoom factor of 1 then makes k 4, and an effective zoom of 200 makes e 2.
    const double k = GetZoomFactor() * dImageZoom / 100;
    const double e = GetEffectiveZoom() / 100;
    // The centre is in pane pixels, so it is divided by the pane's scale and multiplied by the
    // window's. With k 4 and e 2, x 300 becomes 600; a client 200 wide then starts at 500, which
    // puts the point in the middle.
    const CPoint origin(static_cast<int>(centre.x * k / e) - client.cx / 2,
                        static_cast<int>(centre.y * k / e) - client.cy / 2);
    // The negative origin moves score position 500 to the window's left edge, and the rectangle
    // names the same stretch, 500 to 700, in score coordinates.
    pDC->SetViewportOrg(CPoint(-origin.x, -origin.y));
    const CRect rect(origin.x, origin.y, origin.x + client.cx, origin.y + client.cy);

    // Edit points belong to the pane; the magnified score shows the music alone.
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    // The palettes are a single shared instance, so their state is stored here and restored after
    // drawing; otherwise the pane would lose its own flags.
    pPalettes->StoreCurrentState();
    pPalettes->Flags(static_cast<int>(CScoreContext::kModeNudge), 0);
    m_pContext->SetZoom(dImageZoom);
    m_pContext->DrawScore(pDC, rect);
    m_pContext->SetZoom(m_dZoom);
    pPalettes->RestoreCurrentState();
    return true;
}

void CVelzaQuorn4View::OnScoreProperties()
{
    CPoint cursor(0, 0);
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    // The mouse may be outside the pane when the command comes from a menu, so the point is pulled
    // to the nearest pixel inside: for a width of 800, to 0 through 799. The inner max keeps the
    // upper bound from falling below 0 in an empty pane, which std::clamp does not allow.
    cursor.x = std::clamp<int>(cursor.x, 0, std::max(0, client.Width() - 1));
    cursor.y = std::clamp<int>(cursor.y, 0, std::max(0, client.Height() - 1));
    ShowScoreProperties(cursor);
}

} // namespace vq
