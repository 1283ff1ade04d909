/*
 * Holds the magnifier's state and leaves most of the painting to a view. Zoom, view and mouse
 * choices share the options word, a separate byte for each, and the setters replace only their own
 * bits. RunCommand changes the zoom through SetZoomWndOpt and shows or hides the window; Update
 * takes a new centre and hint. Both end in Repaint, and OnDraw passes the paint to the active
 * view. The image goes from AssignImage through GetBitmap to PaintImageView. OnShowWindow saves
 * place and options on hiding and reloads them on showing, so options set on a hidden window last
 * only if they are also stored.
 */
#include "UI/ZoomWnd.h"

#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include "ui_ZoomWnd.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <memory>

namespace vq {

namespace {

using ZoomForm = VQQtDialogUIImpl<Ui::CZoomWnd>;

// No dialog template: the form is built in code.
constexpr uint32_t kNoTemplate = 0xFFFF;

} // namespace

// Columns are the bits to clear, the bits to set, the system-menu value and the command. The last
// entry clears and sets nothing and has no command, so the searches and the menu code treat it
// specially.
const CZoomWnd::MenuEntry CZoomWnd::m_arrMenu[4] = {
    {0xFF, 1, 0x01230300, kCmdZoomNormal},
    {0xFF, 2, 0x01240400, kCmdZoom50},
    {0xFF, 4, 0x01250500, kCmdZoom25},
    {0, 0, 0x0800, 0},
};

CZoomWnd::CZoomWnd(CWnd* pParent) : CDialog(pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CZoomWnd::~CZoomWnd() = default;

VQQtDialog* CZoomWnd::CreateQtDialog()
{
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    return new VQQtDialog(new ZoomForm(), pParent != nullptr ? pParent->m_hWnd : nullptr, this);
}

// The dialog id is ignored. A second call keeps the existing window and its parent and still
// returns true.
bool CZoomWnd::Create(int, CWnd* pParent)
{
    if (m_hWnd != nullptr)
        return true;
    return CDialog::Create(kNoTemplate, pParent);
}

bool CZoomWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (QWidget* pWindow = m_hWnd) {
        // Qt hides a visible widget when its window flags change, so this belongs here, before the
        // first show.
        pWindow->setWindowFlag(Qt::Tool, true);
        // The magnifier never keeps the program running once the main window is closed.
        pWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    RegisterForQtEvents({QEvent::Show, QEvent::Hide, QEvent::MouseButtonPress});
    return true;
}

void CZoomWnd::InstallHandlers()
{
    CDialog::InstallHandlers();
    if (auto* pFrame = qobject_cast<VQQtPaintFrame*>(PaintFrame()))
        pFrame->SetTarget(this);
}

// Null until the dialog and its form exist, so callers check it. The static_cast relies on
// CreateQtDialog making no form but a ZoomForm.
QWidget* CZoomWnd::PaintFrame() const
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const ZoomForm*>(pDialog->GetUI()) : nullptr;
    return pForm != nullptr && pForm->Ui() != nullptr ? pForm->Ui()->frame : nullptr;
}

void CZoomWnd::ShowZoomWindow(bool bShow)
{
    if (m_hWnd == nullptr)
        return;
    if (bShow)
        m_hWnd->show();
    else
        m_hWnd->hide();
}

CSize CZoomWnd::GetClientSize() const
{
    const QWidget* pArea = PaintFrame();
    if (pArea == nullptr)
        pArea = m_hWnd;
    return pArea != nullptr ? CSize(pArea->width(), pArea->height()) : CSize(0, 0);
}

// Compares the whole value, unlike OnInitMenu, which uses the low 16 bits. 0x0800 gives index 3,
// an entry that leaves the options as they are.
int CZoomWnd::FindSysCmd(int nValue)
{
    for (int i = 0; i < 4; ++i) {
        if (m_arrMenu[i].nSysMenu == static_cast<uint32_t>(nValue))
            return i;
    }
    return -1;
}

int CZoomWnd::FindMenuCmd(int nCommand)
{
    for (int i = 0; i < 4; ++i) {
        // Without the test for zero, command 0 would match the last entry and return 3 instead of
        // -1.
        if (m_arrMenu[i].nCommand != 0 && m_arrMenu[i].nCommand == static_cast<uint32_t>(nCommand))
            return i;
    }
    return -1;
}

void CZoomWnd::Repaint()
{
    if (m_hWnd == nullptr)
        return;
    // A magnifier that took the focus hands it back to the main window.
    if (m_hWnd->isActiveWindow()) {
        if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->m_hWnd != nullptr)
            pMain->m_hWnd->activateWindow();
    }
    // repaint() paints before it returns, so the centre and hint must be set before this call.
    if (m_hWnd->isVisible()) {
        if (QWidget* pFrame = PaintFrame())
            pFrame->repaint();
    }
}

// Replaces the zoom byte and keeps the rest: 0x10102 with index 2 becomes 0x10100 | 4 = 0x10104,
// which is 25 %. The -1 of a failed FindMenuCmd comes straight back as -1, which RunCommand relies
// on. With the skip bit set the zoom still changes, but the hint stays and only the queued
// update() below paints.
int CZoomWnd::SetZoomWndOpt(int nIndex)
{
    if (nIndex < 0 || nIndex > 3)
        return -1;
    const MenuEntry& entry = m_arrMenu[nIndex];
    m_nOptions = (m_nOptions & ~entry.nClear) | entry.nSet;
    if (m_nOptions & kSkip) {
        m_nOptions &= ~kSkip;
    } else {
        m_nHint = 0;
        Repaint();
    }
    if (m_hWnd != nullptr) {
        if (QWidget* pFrame = PaintFrame())
            pFrame->update();
        // A hidden window reads its options back when it is shown: a choice made while hidden
        // is what it opens with.
        if (!m_hWnd->isVisible())
            CProfile::WriteProfileInt(kIdsOptions, static_cast<int>(m_nOptions));
    }
    return nIndex;
}

uint32_t CZoomWnd::GetZoomWndMode(int nIndex) const
{
    if (nIndex < 0 || nIndex > 3)
        return 0;
    return m_nOptions & m_arrMenu[nIndex].nSet;
}

// A null point keeps the last centre. When the skip bit is set, the new point and hint are
// dropped, not kept for later.
bool CZoomWnd::Update(const CPoint* pPoint, int64_t nHint, bool)
{
    if (m_nOptions & kSkip) {
        m_nOptions &= ~kSkip;
        return false;
    }
    if (pPoint)
        m_ptCenter = *pPoint;
    m_nHint = nHint;
    Repaint();
    return true;
}

// False covers no file, an image already loaded and a failed load alike; GetImage tells whether
// there is an image. After a failed load the same file is tried again on the next call, because
// the early return also needs pixels.
bool CZoomWnd::AssignImage(const char* pszFile, int nPage)
{
    if (!pszFile) {
        m_strImageFile.clear();
        m_nImagePage = 0;
        m_gear.DeleteImage();
        return false;
    }
    const QString file = QString::fromUtf8(pszFile);
    if (m_gear.HasPixels() && nPage == m_nImagePage
        && file.compare(QString::fromStdString(m_strImageFile), Qt::CaseInsensitive) == 0)
        return false;
    m_strImageFile = pszFile;
    m_nImagePage = nPage;
    m_gear.DeleteImage();
    if (m_strImageFile.empty() || !QFileInfo::exists(file))
        return false;
    ++m_nImageLoads;
    if (m_gear.LoadImage(m_strImageFile.c_str(), nPage, 0) != 0)
        return false;
    // GetZoom never returns 0, so the next paint builds a bitmap from the new image even at an
    // unchanged zoom.
    m_nBitmapZoom = 0;
    return true;
}

CBitmap* CZoomWnd::GetBitmap(int nZoom)
{
    if (!m_gear.HasPixels())
        return nullptr;
    if (nZoom == m_nBitmapZoom)
        return &m_bitmap;
    // Noted before the build, so a bitmap that comes out invalid is not built again until the zoom
    // or the image changes; PaintImageView checks IsValid for that case. An image of 2480 x 3508
    // at 25 gives 620 x 877.
    m_nBitmapZoom = nZoom;
    const CSize size = m_gear.GetImageSize();
    ++m_nBitmapBuilds;
    m_bitmap.Mac_CreateBWBitmap(MulDiv(size.cx, nZoom, 100), MulDiv(size.cy, nZoom, 100), size.cx, size.cy,
                                m_gear.GetDIBBitmapPtr(), m_gear.GetDIBBitmapSize(), true, true);
    return &m_bitmap;
}

// The whole low byte is compared, so 0 or a mix such as 2 | 4 counts as 100.
int CZoomWnd::GetZoom() const
{
    switch (m_nOptions & kZoomMask) {
    case 4:
        return 25;
    case 2:
        return 50;
    default:
        return 100;
    }
}

// Takes the option bits, not a percentage: 2 means 50 %. It neither repaints nor stores.
void CZoomWnd::SetZoom(unsigned int nZoom)
{
    m_nOptions = (m_nOptions & ~kZoomMask) | (nZoom & kZoomMask);
}

// nMask only chooses what is cleared; bits of nValue within kViewMask are set even outside nMask.
// kViewMask also covers kSkip, so a mask of 0xFF00 would clear a pending skip.
void CZoomWnd::SetView(uint32_t nMask, uint32_t nValue)
{
    m_nOptions = (m_nOptions & ~(nMask & kViewMask)) | (nValue & kViewMask);
}

void CZoomWnd::SetMouse(unsigned int nMouse)
{
    m_nOptions = (m_nOptions & ~kMouseMask) | (nMouse & kMouseMask);
}

bool CZoomWnd::RunCommand(uint32_t nCommand)
{
    if (m_hWnd == nullptr)
        return false;
    const bool bVisible = m_hWnd->isVisible();
    if (nCommand == kCmdShow && bVisible) {
        SetActive(false);
        ShowZoomWindow(false);
        return true;
    }
    if (nCommand != kCmdShow) {
        // The zoom is set before the window is shown: while hidden, SetZoomWndOpt also stores the
        // options, and OnShowWindow then reads them back. In the other order the new zoom would
        // miss that read.
        if (SetZoomWndOpt(FindMenuCmd(static_cast<int>(nCommand))) < 0)
            return false;
        if (bVisible)
            return true;
    }
    SetActive(true);
    ShowZoomWindow(true);
    return true;
}

bool CZoomWnd::ChangeView(uint32_t nCommand)
{
    if (nCommand == kCmdZazView)
        SetView(kImageView | kScoreView, kScoreView);
    else if (nCommand == kCmdImageView)
        SetView(kImageView | kScoreView, kImageView);
    else
        return false;
    Update(nullptr, 0, true);
    return true;
}

void CZoomWnd::OnDraw(CDC* pDC)
{
    ++m_nPaints;
    // The view is a plain pointer that is not owned, so it must be replaced or set to null through
    // SetActiveView before the view is destroyed.
    if (m_pActiveView != nullptr)
        m_pActiveView->OnZoomWindowPaint(pDC, m_nHint);
}

void CZoomWnd::PaintImageView(CDC& dc, int nWidth, int nHeight)
{
    dc.FillSolidRect(0, 0, nWidth, nHeight, kBackground);
    const int nZoom = GetZoom();
    CBitmap* pBitmap = GetBitmap(nZoom);
    if (!pBitmap || !pBitmap->IsValid())
        return;
    const CSize size = pBitmap->GetSize();
    // The centre is in unscaled image pixels. In a 400 x 300 area at 50 %, centre (1000, 600)
    // gives x = 200 - 500 = -300 and y = 150 - 300 = -150, so that pixel lands at (200, 150).
    const int x = nWidth / 2 - MulDiv(m_ptCenter.x, nZoom, 100);
    const int y = nHeight / 2 - MulDiv(m_ptCenter.y, nZoom, 100);
    const CRect dest(x, y, x + size.cx, y + size.cy);
    const CRect source(0, 0, size.cx, size.cy);
    dc.DrawBitmap(&dest, pBitmap, &source);
}

void CZoomWnd::OnClose()
{
    if (m_pActiveView == nullptr)
        return;
    // The command goes to the view that drives the window once the event loop turns, not to
    // whichever view is active then; nothing happens if the view is gone by then.
    const std::weak_ptr<CWnd> wpView = m_pActiveView->GetWeakPtr();
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([wpView] {
                                    const std::shared_ptr<CWnd> spView = wpView.lock();
                                    if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(spView.get()))
                                        pView->OnRangeZoomWnd(kCmdShow);
                                }));
}

void CZoomWnd::OnRButtonDown(uint32_t, CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(kMenuPopup))
        return;
    // The checks are set on the freshly loaded menu before it opens, and the point is converted
    // because the menu is placed in screen coordinates.
    OnInitMenu(&menu);
    ClientToScreen(&point);
    menu.TrackPopupMenu(0, point.x, point.y, this);
    menu.DestroyMenu();
}

void CZoomWnd::OnInitMenu(CMenu* pMenu)
{
    if (pMenu == nullptr)
        return;
    for (const MenuEntry& entry : m_arrMenu) {
        if (entry.nSet == 0)
            continue;
        const bool bOn = (m_nOptions & entry.nSet) != 0;
        pMenu->CheckMenuItem(entry.nSysMenu & 0xFFFF, CMenu::kByCommand | (bOn ? CMenu::kChecked : 0));
    }
}

// Moves the rectangle without resizing it. On a desktop of 1920 x 1080, a stored (1800, 900, 2056,
// 1156) moves to (1664, 824, 1920, 1080). Left and top are corrected last, so a rectangle larger
// than the desktop keeps its top left corner visible and runs over at the right and bottom.
CRect CZoomWnd::PlaceOnDesktop(const CRect& desktop, const CRect* pStored)
{
    CRect rect = pStored ? *pStored
                         : CRect(desktop.right - kDefaultSide, desktop.top + kDefaultTop, desktop.right,
                                 desktop.top + kDefaultTop + kDefaultSide);
    if (rect.right > desktop.right)
        rect.OffsetRect(desktop.right - rect.right, 0);
    if (rect.bottom > desktop.bottom)
        rect.OffsetRect(0, desktop.bottom - rect.bottom);
    if (rect.left < desktop.left)
        rect.OffsetRect(desktop.left - rect.left, 0);
    if (rect.top < desktop.top)
        rect.OffsetRect(0, desktop.top - rect.top);
    return rect;
}

void CZoomWnd::OnShowWindow(bool bShow, uint32_t nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (m_hWnd == nullptr)
        return;
    if (!bShow) {
        const QRect geometry = m_hWnd->geometry();
        // Left plus width, because QRect::right() is one less than the exclusive right edge that
        // CRect uses.
        const CRect rect(geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                         geometry.top() + geometry.height());
        CProfile::WriteProfileRect(kIdsRect, rect);
        CProfile::WriteProfileInt(kIdsOptions, static_cast<int>(m_nOptions));
        return;
    }
    const QScreen* pScreen = m_hWnd->screen() != nullptr ? m_hWnd->screen() : QGuiApplication::primaryScreen();
    const QRect available = pScreen ? pScreen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Only the window's own screen counts as the desktop, so a place stored on another screen is
    // pulled onto this one.
    const CRect desktop(available.left(), available.top(), available.left() + available.width(),
                        available.top() + available.height());
    CRect stored;
    const bool bStored = CProfile::GetProfileRect(kIdsRect, stored) != 0 && !stored.IsRectEmpty();
    const CRect rect = PlaceOnDesktop(desktop, bStored ? &stored : nullptr);
    m_nOptions = static_cast<uint32_t>(CProfile::GetProfileInt(kIdsOptions));
    m_hWnd->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

} // namespace vq
