/*
 * Carries out a Windows device context's drawing calls on a QPainter. Selected pens, brushes and
 * fonts are kept as pointers and put on the painter when something is drawn; the shape methods add
 * the viewport origin to their coordinates. The clip lives in m_clipRgn and reaches the painter
 * through MacApplyClipRgn, which holds one saved painter state that must be restored before the
 * painter is given back or deleted. Live contexts stand in one locked list, so deleting a painter
 * first detaches the contexts that wrap it. The long tail of methods returns fixed values and
 * draws nothing.
 */
#include "Mac/MacMFC/GDI/DC.h"

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/GdiLogging.h"
#include "Mac/MacMFC/GDI/Palette.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GDI/QtColor.h"
#include "Mac/MacMFC/GDI/VQQtInMemoryPainter.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QFontMetrics>
#include <QtGui/QGlyphRun>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vq {

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

std::vector<CDC*>* CDC::sm_contextsList = nullptr;

namespace {

// The line that the raster-operation warning names, as every build of the system reports it.
constexpr int kSetROP2WarningLine = 621;

// Alpha runs up to 255: 51 is 20 percent, so the content beneath shows through the fill, and the
// frame's 229 is about 90 percent.
const QColor kDragFillColor(127, 127, 255, 51);
const QColor kDragFrameColor(127, 127, 255, 229);
constexpr qreal kDragFrameWidth = 2.0;

// The outline of Rectangle when no pen is selected: solid black of the minimum width.
const QPen& DefaultRectanglePen()
{
    // The pen is built on the first call and kept, so the reference handed out stays valid for
    // later rectangles.
    static const CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    return pen.GetQPen();
}

void ReleaseDefaultFontCache()
{
    g_DefaultFont.ReleaseQtCache();
}

// x + 0.5 truncated towards zero, as the polygon and curve points are placed.
int TruncHalfUp(int nValue)
{
    // For whole numbers the half matters below zero only: 5 gives 5.5 and then 5, but -3 gives
    // -2.5 and then -2.
    return static_cast<int>(static_cast<double>(nValue) + 0.5);
}

QRect ToQRect(const tagRECT& rect)
{
    // QRect takes a size, not a far corner: left 10 and right 30 give a width of 20, so columns 10
    // to 29 are covered and column 30 is not.
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and the painter

CDC::CDC()
{
    Init();
}

CDC::ClientRectProvider CDC::s_pfnClientRect = nullptr;

// The provider tells SelectClipRgn the client rectangle of a window. It has to be set before the
// first context for a window is made, because that constructor already asks for it; without one
// the rectangle stays empty.
void CDC::SetClientRectProvider(ClientRectProvider pfnProvider)
{
    s_pfnClientRect = pfnProvider;
}

// The context takes over the painter: the destructor deletes it unless Detach was called before.
// m_pWnd must be set before SelectClipRgn(nullptr), which reads it to load the client rectangle
// into the clip region.
CDC::CDC(CWnd* pWnd, QPainter* pPainter, QPaintEvent* pEvent)
{
    Init();
    m_hDC = pPainter;
    m_hAttribDC = pPainter;
    m_pPaintEvent = pEvent;
    m_pWnd = pWnd;
    Mac_SetupTransparency();
    if (pWnd != nullptr)
        SelectClipRgn(nullptr);
}

void CDC::Init()
{
    // The null handle marks the first context of the process, so the font is created and its
    // clean-up registered once, not for each context.
    if (g_DefaultFont.GetSafeHandle() == nullptr) {
        g_DefaultFont.CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Geneva");
        // The default font lives as long as the process; its Qt font must go with Qt.
        qAddPostRoutine(&ReleaseDefaultFontCache);
    }
    // Text methods work without a font being selected. m_pFont can still become null, through
    // SelectObject with a null font, which is why they check it.
    m_pFont = &g_DefaultFont;
    AddSelfToList();
}

CDC::~CDC()
{
    // The pointer is copied first because ForgetPainter clears m_hDC. ForgetPainter also undoes
    // the saved clip, which needs a painter that still exists.
    if (m_hDC != nullptr) {
        QPainter* hDC = m_hDC;
        ForgetPainter();
        DeletePainter(hDC);
    }
    // Recycled objects go after the painter, so none of them disappears while this context can
    // still draw with it. The offscreen pixels are released last, after the painter that was made
    // over them.
    Mac_DeleteRecycledBitmaps();
    RemoveSelfFromList();
    m_pOffscreenPixels.reset();
}

namespace {

// The list of live contexts is the process's: contexts are made on other threads than the user
// interface's (a conversion's worker measures glyphs' ink on an image while the windows paint),
// and two threads changing the list at once lost its storage under one of them.
std::mutex& ContextsListMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void CDC::AddSelfToList()
{
    const std::lock_guard<std::mutex> lock(ContextsListMutex());
    // The list exists while there are contexts: the first one creates it and RemoveSelfFromList
    // deletes it with the last, so a null pointer means that no context is alive.
    if (sm_contextsList == nullptr)
        sm_contextsList = new std::vector<CDC*>();
    sm_contextsList->push_back(this);
}

void CDC::RemoveSelfFromList()
{
    const std::lock_guard<std::mutex> lock(ContextsListMutex());
    if (sm_contextsList == nullptr)
        return;
    auto it = std::find(sm_contextsList->begin(), sm_contextsList->end(), this);
    if (it != sm_contextsList->end())
        sm_contextsList->erase(it);
    if (sm_contextsList->empty()) {
        delete sm_contextsList;
        sm_contextsList = nullptr;
    }
}

// Finds the context that wraps a painter. When several share it, the one made first wins, since
// contexts are appended to the list as they are constructed. Null comes back for a null painter or
// one that no context holds.
CDC* CDC::FromHandle(QPainter* hDC)
{
    if (hDC == nullptr)
        return nullptr;
    const std::lock_guard<std::mutex> lock(ContextsListMutex());
    if (sm_contextsList == nullptr)
        return nullptr;
    for (CDC* pDC : *sm_contextsList) {
        if (pDC->m_hDC == hDC)
            return pDC;
    }
    return nullptr;
}

void CDC::Mac_ForgetPainter(QPainter* hDC)
{
    // The loop ends because ForgetPainter clears m_hDC, so the same context cannot be found again.
    // With two contexts on one painter it runs twice and the third lookup gives null. The list's
    // mutex is not held during ForgetPainter; each lookup takes and releases it.
    while (CDC* pDC = FromHandle(hDC))
        pDC->ForgetPainter();
}

// Lets go of the painter without deleting it. The restore takes back the state saved by
// MacApplyClipRgn and so also drops pens, brushes and fonts set since then. It must run while the
// painter is alive, hence before each delete.
void CDC::ForgetPainter()
{
    if (m_hDC != nullptr && m_bClipSaved)
        m_hDC->restore();
    m_bClipSaved = false;
    ReleaseAttribDC();
    m_hDC = nullptr;
}

// Deletes a painter by the route that fits its type. Callers pass a copied pointer, because their
// own m_hDC is already cleared by ForgetPainter.
void CDC::DeletePainter(QPainter* hDC)
{
    if (hDC == nullptr)
        return;
    // Another context lent the same painter must not keep it once it is gone.
    Mac_ForgetPainter(hDC);
    // QPainter has no virtual destructor, so deleting this one through the base pointer would not
    // run the derived class's own clean-up.
    if (hDC == m_pMemoryPainter) {
        // The in-memory painter owns its image; it must be deleted as what it is.
        delete m_pMemoryPainter;
        m_pMemoryPainter = nullptr;
        return;
    }
    vq::DeleteDC(hDC);
}

// Nothing is released here: a painter that is already attached must be detached or deleted first,
// as the two Mac_Create methods do with DeleteDC. A null painter is refused with 0 and the current
// one stays.
int CDC::Attach(QPainter* hDC)
{
    if (hDC == nullptr)
        return 0;
    m_hDC = hDC;
    SetAttribDC(hDC);
    return 1;
}

// Hands ownership back to the caller: with m_hDC cleared, the destructor no longer deletes the
// painter. Returns null when none was attached.
QPainter* CDC::Detach()
{
    QPainter* hDC = m_hDC;
    // The painter goes back without the clip this context applied to it.
    ForgetPainter();
    return hDC;
}

int CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return 0;
    QPainter* hDC = m_hDC;
    ForgetPainter();
    DeletePainter(hDC);
    return 1;
}

// The attribute painter is the one passed on for colour queries such as GetNearestColor; drawing
// goes through m_hDC.
void CDC::SetAttribDC(QPainter* hDC)
{
    m_hAttribDC = hDC;
}

void CDC::SetOutputDC(QPainter* hDC)
{
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = nullptr;
}

void CDC::ReleaseOutputDC()
{
    m_hDC = nullptr;
}

void CDC::Mac_CreateOffscreenDC(int nWidth, int nHeight)
{
    // An empty size is refused before DeleteDC runs, so the context keeps the painter it had.
    if (nWidth <= 0 || nHeight <= 0) {
        qCWarning(lcGdi, "CDC::Mac_CreateOffscreenDC: empty size %d x %d; no painter made", nWidth, nHeight);
        return;
    }
    // The old painter goes before the buffer is replaced; otherwise it would outlive the pixels it
    // was made over.
    DeleteDC();
    // Four bytes per pixel, zeroed by the trailing parentheses: 100 by 50 takes 20000 bytes. The
    // cast comes first so that the product is computed in size_t and not in int.
    m_pOffscreenPixels.reset(new uint8_t[static_cast<size_t>(nWidth) * nHeight * 4]());
    m_nOffscreenWidth = nWidth;
    m_nOffscreenHeight = nHeight;
    m_pMemoryPainter = new VQQtInMemoryPainter(m_pOffscreenPixels.get(), nWidth, nHeight);
    Attach(m_pMemoryPainter);
}

// Makes a painter over the bitmap's own bits, which stay the bitmap's. False means that the bitmap
// has no bits; the present painter is then left alone, because DeleteDC comes after that check.
bool CDC::Mac_CreateBitmapDC(CBitmap& bitmap)
{
    uint32_t* pBits = bitmap.Mac_GetBits();
    if (pBits == nullptr)
        return false;
    DeleteDC();
    m_pMemoryPainter = new VQQtInMemoryPainter(reinterpret_cast<unsigned char*>(pBits), bitmap.Mac_GetBitsWidth(),
                                               bitmap.Mac_GetBitsHeight());
    Attach(m_pMemoryPainter);
    m_bBitmapDC = true;
    return true;
}

// Passes ownership of the object to this context, which deletes it in Mac_DeleteRecycledBitmaps.
// The same object must not be handed in twice, since each entry of the list is deleted.
void CDC::Mac_RecycleObject(CGdiObject* pObject)
{
    if (pObject != nullptr)
        m_recycledObjects.push_back(pObject);
}

void CDC::Mac_DeleteRecycledBitmaps()
{
    for (CGdiObject* pObject : m_recycledObjects) {
        pObject->DeleteObject();
        delete pObject;
    }
    m_recycledObjects.clear();
}

// Answers the two resolution queries from the painter's device. Without a painter or device, and
// for other indexes, the result is 0, so a caller that divides by it has to check.
int CDC::GetDeviceCaps(int nIndex) const
{
    const QPaintDevice* pDevice = m_hDC != nullptr ? m_hDC->device() : nullptr;
    if (pDevice == nullptr)
        return 0;
    if (nIndex == LOGPIXELSX)
        return pDevice->logicalDpiX();
    if (nIndex == LOGPIXELSY)
        return pDevice->logicalDpiY();
    return 0;
}

int CDC::GetDpiY() const
{
    return GetDeviceCaps(LOGPIXELSY);
}

// ---------------------------------------------------------------------------------------------
// Drawing state

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    const COLORREF crOld = m_crTextColor;
    m_crTextColor = crColor;
    return crOld;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    const COLORREF crOld = m_crBkColor;
    m_crBkColor = crColor;
    return crOld;
}

int CDC::SetBkMode(int nBkMode)
{
    const auto nOld = static_cast<int>(m_nBkMode);
    m_nBkMode = static_cast<uint32_t>(nBkMode);
    return nOld;
}

uint32_t CDC::SetTextAlign(uint32_t nFlags)
{
    const uint32_t nOld = m_nTextAlign;
    m_nTextAlign = nFlags;
    return nOld;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint ptOld = m_ptViewportOrg;
    m_ptViewportOrg = CPoint(x, y);
    return ptOld;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    const CPoint ptOld = m_ptViewportOrg;
    m_ptViewportOrg.Offset(nWidth, nHeight);
    return ptOld;
}

// The pointer is stored, not a copy, so the pen must stay alive while it is selected; callers
// select the returned one again before destroying theirs. The painter gets the pen at drawing time
// through ApplyPen. Brushes and fonts are handled the same way.
CPen* CDC::SelectObject(CPen* pPen)
{
    CPen* pOld = m_pPen;
    m_pPen = pPen;
    return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    CBrush* pOld = m_pBrush;
    m_pBrush = pBrush;
    return pOld;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    CFont* pOld = m_pFont;
    m_pFont = pFont;
    return pOld;
}

CBitmap* CDC::SelectObject(CBitmap*)
{
    return nullptr;
}

int CDC::SelectObject(CRgn*)
{
    return 0;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    // Dispatched on this context itself: a painter shared by two contexts would otherwise
    // select into whichever of them the painter lookup finds first.
    return SelectGdiObject(pObject);
}

// Finds the object's real class at run time and passes it to the matching overload, returning the
// object that was selected before. Null also comes back for kinds that are not handled, such as
// bitmaps, and leaves the selection unchanged.
CGdiObject* CDC::SelectGdiObject(CGdiObject* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    // The casts choose the overload. Passing the plain CGdiObject pointer would pick the general
    // SelectObject, which calls this method again without end.
    if (pObject->IsKindOf(RUNTIME_CLASS(CBrush)))
        return SelectObject(static_cast<CBrush*>(pObject));
    if (pObject->IsKindOf(RUNTIME_CLASS(CPen)))
        return SelectObject(static_cast<CPen*>(pObject));
    if (pObject->IsKindOf(RUNTIME_CLASS(CFont)))
        return SelectObject(static_cast<CFont*>(pObject));
    return nullptr;
}

// Works from a bare painter: the context is looked up by FromHandle, and if none wraps the painter
// nothing is selected and null is returned.
CGdiObject* SelectObject(QPainter* hDC, CGdiObject* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    CDC* pDC = CDC::FromHandle(hDC);
    return pDC != nullptr ? pDC->SelectGdiObject(pObject) : nullptr;
}

// Turns the drawing mode into a composition mode of the painter. The result is 0 on each path, so
// the previous mode cannot be learned from it and a caller has to keep it itself.
int CDC::SetROP2(int nDrawMode)
{
    if (nDrawMode == R2_NOT) {
        if (m_hDC != nullptr)
            m_hDC->setCompositionMode(QPainter::RasterOp_NotSource);
        return 0;
    }
    // The exclusive-or pen of the shadow note and the caret: a second drawing erases the first.
    // Only the raster engine (images, a widget's backing store) combines pixels this way.
    // Its inverse draws the rubber frames of drags: the frame shows inverted over what lies
    // beneath, and drawing it again at the same place takes it away.
    const bool bRaster =
        m_hDC != nullptr && m_hDC->paintEngine() != nullptr && m_hDC->paintEngine()->type() == QPaintEngine::Raster;
    // On a painter that is not raster, the two exclusive-or modes fall through to the warning at
    // the end and the composition mode stays as it was.
    if (nDrawMode == R2_XORPEN && bRaster) {
        m_hDC->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        return 0;
    }
    if (nDrawMode == R2_NOTXORPEN && bRaster) {
        m_hDC->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        return 0;
    }
    if (m_hDC != nullptr)
        m_hDC->setCompositionMode(m_hDC->compositionMode());
    ReportNotImplemented("SetROP2::Mode", __FILE__, kSetROP2WarningLine);
    return 0;
}

COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    return vq::GetNearestColor(m_hAttribDC, crColor);
}

// Keeps the brush's colour but sets its alpha to 0, so fills made before a brush is applied leave
// no mark. Mac_MakeOpaque is the counterpart and sets alpha to 255.
void CDC::Mac_SetupTransparency()
{
    if (m_hDC == nullptr)
        return;
    QColor color = m_hDC->brush().color();
    color.setAlpha(0);
    m_hDC->setBrush(QBrush(color, Qt::SolidPattern));
}

void CDC::Mac_MakeOpaque()
{
    if (m_hDC == nullptr)
        return;
    QColor color = m_hDC->brush().color();
    color.setAlpha(255);
    m_hDC->setBrush(QBrush(color, Qt::SolidPattern));
}

const QPen& CDC::TextPen()
{
    // The flag is needed beside the colour: before the first use, the remembered colour could by
    // chance equal the wanted one and an unbuilt pen would be returned. TextBrush and SolidBrush
    // keep their caches in the same way.
    if (!m_bTextPenValid || m_crTextPenColor != m_crTextColor) {
        // A width of 0 is Qt's cosmetic pen, one pixel wide under any scale.
        m_textPen = QPen(QBrush(ToQColor(m_crTextColor)), 0);
        m_crTextPenColor = m_crTextColor;
        m_bTextPenValid = true;
    }
    return m_textPen;
}

const QBrush& CDC::TextBrush()
{
    if (!m_bTextBrushValid || m_crTextBrushColor != m_crTextColor) {
        m_textBrush = QBrush(ToQColor(m_crTextColor), Qt::SolidPattern);
        m_crTextBrushColor = m_crTextColor;
        m_bTextBrushValid = true;
    }
    return m_textBrush;
}

// One brush is cached, so the returned reference shows the new colour after a call with another
// one. Use it before calling again.
const QBrush& CDC::SolidBrush(COLORREF crColor)
{
    if (!m_bSolidBrushValid || m_crSolidBrushColor != crColor) {
        m_solidBrush = QBrush(ToQColor(crColor), Qt::SolidPattern);
        m_crSolidBrushColor = crColor;
        m_bSolidBrushValid = true;
    }
    return m_solidBrush;
}

// A null brush is not an error: the painter keeps the one it has, and the fill that follows uses
// that. ApplyPen treats a null pen alike.
void ApplyBrush(QPainter* pPainter, const CBrush* pBrush)
{
    if (pPainter != nullptr && pBrush != nullptr)
        pPainter->setBrush(pBrush->GetQBrush());
}

void ApplyPen(QPainter* pPainter, const CPen* pPen)
{
    if (pPainter != nullptr && pPen != nullptr)
        pPainter->setPen(pPen->GetQPen());
}

// ---------------------------------------------------------------------------------------------
// Clipping

void MacApplyClipRgn(CDC* pDC, const CRgn* pRgn)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr)
        return;
    QPainter* pPainter = pDC->m_hDC;
    // At most one save by this context is open at a time, and m_bClipSaved says whether it is.
    // Restoring first keeps the saved states from piling up and puts back the clip from before. It
    // also rolls back pen, brush, font and composition mode to the moment of the save, so set
    // those after a change of clip.
    if (pDC->m_bClipSaved) {
        pPainter->restore();
        pDC->m_bClipSaved = false;
    }
    // An unclipped region needs no save; the restore above has already removed the earlier clip.
    if (pRgn == nullptr || pRgn->IsNoClipping())
        return;
    pPainter->save();
    pDC->m_bClipSaved = true;
    pPainter->setClipping(true);
    // A region with several rectangles is clipped to their union. One without a list is a single
    // rectangle and is described by its bounds.
    if (!pRgn->GetRects().empty()) {
        QRegion region;
        for (const CRect& rect : pRgn->GetRects())
            region += ToQRect(rect);
        pPainter->setClipRegion(region, Qt::ReplaceClip);
    } else {
        pPainter->setClipRect(ToQRect(pRgn->GetBounds()), Qt::ReplaceClip);
    }
}

// Null removes clipping, but for a window the region is still loaded with the client rectangle, so
// a later IntersectClipRect has something to cut. The given region is copied, and the caller may
// destroy it afterwards.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    if (pRgn == nullptr) {
        if (m_pWnd != nullptr) {
            CRect rectClient(0, 0, 0, 0);
            if (s_pfnClientRect != nullptr)
                s_pfnClientRect(m_pWnd, &rectClient);
            m_clipRgn.CreateRectRgnIndirect(&rectClient);
        }
        // The flag is set last, after the rectangle has been stored, so the region carries the
        // client area and still counts as unclipped.
        m_clipRgn.SetNoClipping(true);
    } else {
        m_clipRgn.CopyRgn(pRgn);
        // MacApplyClipRgn skips a region marked as unclipped; clearing the mark makes the copy
        // take effect whatever its source said.
        m_clipRgn.SetNoClipping(false);
    }
    MacApplyClipRgn(this, &m_clipRgn);
    return 1;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // Clip rectangles are in painter coordinates: the viewport origin is not added here, unlike in
    // the shape methods. With an origin of (50, 0), a shape drawn at x 10 is clipped by a
    // rectangle around x 60.
    const CRect rect(x1, y1, x2, y2);
    if (m_pWnd == nullptr && m_clipRgn.IsNoClipping()) {
        // Without a window an unclipped context has no client area to intersect with: it is
        // clipped to the rectangle alone.
        m_clipRgn.CreateRectRgnIndirect(&rect);
        m_clipRgn.SetNoClipping(false);
    } else {
        m_clipRgn.MacIntersectWithRect(rect);
    }
    MacApplyClipRgn(this, &m_clipRgn);
    return 1;
}

int CDC::IntersectClipRect(const tagRECT* lpRect)
{
    if (lpRect == nullptr)
        return 0;
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    // Moves the stored region and then applies it anew, since the painter holds its own copy of
    // the clip and would not follow.
    m_clipRgn.OffsetRgn(x, y);
    MacApplyClipRgn(this, &m_clipRgn);
    return 1;
}

int CDC::OffsetClipRgn(const tagSIZE& size)
{
    return OffsetClipRgn(size.cx, size.cy);
}

int CDC::GetClipBox(tagRECT* lpRect) const
{
    return m_clipRgn.GetRgnBox(lpRect);
}

// ---------------------------------------------------------------------------------------------
// Lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    // The current position is kept with the origin already added. Moving the viewport between
    // MoveTo and LineTo therefore shifts the end of the line and not its start. The returned point
    // includes the origin as well.
    const CPoint ptOld = m_ptCurrent;
    m_ptCurrent = AddOrigin(x, y);
    return ptOld;
}

int CDC::LineTo(int x, int y)
{
    const CPoint ptTo = AddOrigin(x, y);
    if (m_hDC != nullptr) {
        ApplyPen(m_hDC, m_pPen);
        // The half puts both ends on pixel centres. From (2, 3) the line starts at (2.5, 3.5), so
        // a pen one pixel wide covers whole pixels instead of straddling two rows.
        m_hDC->drawLine(QPointF(m_ptCurrent.x + 0.5, m_ptCurrent.y + 0.5), QPointF(ptTo.x + 0.5, ptTo.y + 0.5));
    }
    // The position moves on even without a painter, so a chain of LineTo calls stays consistent.
    m_ptCurrent = ptTo;
    return 1;
}

// Fills and outlines the rectangle with its right and bottom edges excluded, as in Windows. The
// corners may come in either order. Missing pens fall back to the default black one, whereas a
// missing brush means the painter's present brush.
int CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (m_hDC == nullptr)
        return 1;
    // From 0 to 10 the size is 9: the outline runs from 0.5 to 9.5 and touches pixels 0 to 9. The
    // fill covers 0 to 8, and the outline lies over its edge.
    const int nWidth = std::abs(x2 - x1) - 1;
    const int nHeight = std::abs(y2 - y1) - 1;
    const CPoint pt = AddOrigin(std::min(x1, x2), std::min(y1, y2));
    ApplyBrush(m_hDC, m_pBrush);
    m_hDC->setPen(m_pPen != nullptr ? m_pPen->GetQPen() : DefaultRectanglePen());
    if (nWidth > 0 && nHeight > 0)
        m_hDC->fillRect(QRect(pt.x, pt.y, nWidth, nHeight), m_hDC->brush());
    // With a PS_NULL pen the fill stands alone. Without any pen selected the outline is still
    // drawn, in the default pen.
    if (m_pPen == nullptr || m_pPen->GetStyle() != PS_NULL) {
        // The outline alone: the fill above already covered the inside.
        const QBrush brush = m_hDC->brush();
        m_hDC->setBrush(Qt::NoBrush);
        m_hDC->drawRect(QRectF(pt.x + 0.5, pt.y + 0.5, nWidth, nHeight));
        m_hDC->setBrush(brush);
    }
    return 1;
}

int CDC::Rectangle(const tagRECT* lpRect)
{
    if (lpRect == nullptr)
        return 0;
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Uses the same geometry as Rectangle, from pixel centre to pixel centre, but one drawEllipse call
// both fills and outlines. A null pen or brush leaves the painter's own in use.
int CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    if (m_hDC == nullptr)
        return 1;
    ApplyBrush(m_hDC, m_pBrush);
    ApplyPen(m_hDC, m_pPen);
    const CPoint pt = AddOrigin(std::min(x1, x2), std::min(y1, y2));
    m_hDC->drawEllipse(QRectF(pt.x + 0.5, pt.y + 0.5, std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1));
    return 1;
}

int CDC::Ellipse(const tagRECT* lpRect)
{
    if (lpRect == nullptr)
        return 0;
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::Polygon(const tagPOINT* lpPoints, int nCount)
{
    // Missing input counts as nothing to draw and still returns 1, so the result does not tell
    // whether anything was painted.
    if (m_hDC == nullptr || lpPoints == nullptr || nCount <= 0)
        return 1;
    ApplyPen(m_hDC, m_pPen);
    ApplyBrush(m_hDC, m_pBrush);
    // The member array is reused to spare an allocation for each polygon; it is overwritten by the
    // next call.
    m_points.resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        m_points[i] =
            QPoint(TruncHalfUp(lpPoints[i].x + m_ptViewportOrg.x), TruncHalfUp(lpPoints[i].y + m_ptViewportOrg.y));
    }
    // Odd-even filling leaves areas empty that the outline encloses twice, such as the middle of a
    // five-pointed star.
    m_hDC->drawPolygon(m_points.data(), nCount, Qt::OddEvenFill);
    return 1;
}

int CDC::PolyBezier(const tagPOINT* lpPoints, int nCount)
{
    // A cubic curve needs four points: the start, two control points and the end. With fewer,
    // nothing is drawn and the result is still 1.
    if (m_hDC == nullptr || lpPoints == nullptr || nCount < 4)
        return 1;
    ApplyPen(m_hDC, m_pPen);
    auto point = [this, lpPoints](int i) {
        return QPointF(TruncHalfUp(lpPoints[i].x + m_ptViewportOrg.x), TruncHalfUp(lpPoints[i].y + m_ptViewportOrg.y));
    };
    m_path.clear();
    // The start goes to a pixel centre, while the other three points pass through TruncHalfUp and
    // land on whole coordinates: a start x of 10 becomes 10.5, an end x of 20 stays 20.
    m_path.moveTo(lpPoints[0].x + m_ptViewportOrg.x + 0.5, lpPoints[0].y + m_ptViewportOrg.y + 0.5);
    m_path.cubicTo(point(1), point(2), point(3));
    const QBrush brush = m_hDC->brush();
    // drawPath would also fill the area between the curve and its chord, so the brush is taken off
    // for the call and put back.
    m_hDC->setBrush(Qt::NoBrush);
    m_hDC->drawPath(m_path);
    m_hDC->setBrush(brush);
    return 1;
}

void CDC::FillRect(const tagRECT* lpRect, CBrush* pBrush)
{
    if (m_hDC == nullptr || lpRect == nullptr)
        return;
    // With a null brush the fill uses whatever brush the painter has. A given brush stays on the
    // painter afterwards.
    ApplyBrush(m_hDC, pBrush);
    const CPoint pt = AddOrigin(lpRect->left, lpRect->top);
    m_hDC->fillRect(QRect(pt.x, pt.y, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top), m_hDC->brush());
}

void CDC::FillSolidRect(const tagRECT* lpRect, COLORREF crColor)
{
    if (lpRect == nullptr)
        return;
    FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, crColor);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    if (m_hDC == nullptr)
        return;
    // The reference points at the cached member. It stays right through this method because
    // nothing below asks for another colour.
    const QBrush& brush = SolidBrush(crColor);
    m_hDC->setBrush(brush);
    const CPoint pt = AddOrigin(x, y);
    m_hDC->fillRect(QRectF(pt.x + 0.5, pt.y + 0.5, cx, cy), brush);
}

void CDC::FrameRect(const tagRECT* lpRect, CBrush* pBrush)
{
    if (m_hDC == nullptr || lpRect == nullptr || pBrush == nullptr)
        return;
    const QPen oldPen = m_hDC->pen();
    const QBrush oldBrush = m_hDC->brush();
    // The frame is the outline of a pen made from the brush, one unit wide with mitred corners so
    // that they come out square. The size is reduced by 1 to keep the right and bottom lines
    // inside the rectangle.
    m_hDC->setPen(QPen(pBrush->GetQBrush(), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_hDC->setBrush(Qt::NoBrush);
    const CPoint pt = AddOrigin(std::min(lpRect->left, lpRect->right), std::min(lpRect->top, lpRect->bottom));
    m_hDC->drawRect(QRectF(pt.x + 0.5, pt.y + 0.5, std::abs(lpRect->right - lpRect->left) - 1,
                           std::abs(lpRect->bottom - lpRect->top) - 1));
    // Brush and pen go back, so framing does not affect what is drawn next.
    m_hDC->setBrush(oldBrush);
    m_hDC->setPen(oldPen);
}

// The raster operation is ignored: the area is filled with the selected brush, or with the
// painter's own if none is selected.
int CDC::PatBlt(int x, int y, int nWidth, int nHeight, uint32_t)
{
    if (m_hDC == nullptr)
        return 1;
    ApplyBrush(m_hDC, m_pBrush);
    const CPoint pt = AddOrigin(x, y);
    // The rectangle's far edge is origin + size - 1, summed in that order: origin + size is kept
    // inside the int range.
    const auto fit = [](int nOrigin, int nSize) {
        // With an origin of 100 and a size of INT_MAX the width becomes INT_MAX - 100. The
        // subtraction is done in 64 bits, because a negative origin would push the limit itself
        // past the int range.
        return static_cast<int>(std::min<int64_t>(nSize, int64_t{INT_MAX} - nOrigin));
    };
    m_hDC->fillRect(QRect(pt.x, pt.y, fit(pt.x, nWidth), fit(pt.y, nHeight)), m_hDC->brush());
    return 1;
}

void CDC::Draw3dRect(const tagRECT* lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect == nullptr)
        return;
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The light strips stop one pixel short, at cx - 1 and cy - 1, which leaves the top-right and
    // bottom-left corners to the other colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 reaches back from the far edge: with x 10 and cx 20 the strip lies between 30
    // and 29, inside the rectangle. The bottom strip does the same in height.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::DrawBitmap(const tagRECT* lpDestRect, CBitmap* pBitmap, const tagRECT* lpSrcRect)
{
    if (m_hDC == nullptr || lpDestRect == nullptr || pBitmap == nullptr || !pBitmap->IsValid())
        return;
    const QPixmap& pixmap = *pBitmap;
    // The pixmap is scaled to the destination rectangle. A source rectangle selects a part of it;
    // without one the whole pixmap is used.
    if (lpSrcRect != nullptr)
        m_hDC->drawPixmap(ToQRect(*lpDestRect), pixmap, ToQRect(*lpSrcRect));
    else
        m_hDC->drawPixmap(ToQRect(*lpDestRect), pixmap);
}

void CDC::Mac_DragRect(const tagRECT* lpRect)
{
    if (m_hDC == nullptr || lpRect == nullptr)
        return;
    const CRect rect(*lpRect);
    const CPoint pt = AddOrigin(rect.left, rect.top);
    // The fill comes before the frame so that the stronger line lies on top. Pen and brush are not
    // put back: the frame's pen and an empty brush remain on the painter.
    m_hDC->fillRect(QRectF(pt.x + 0.5, pt.y + 0.5, rect.Width(), rect.Height()), QBrush(kDragFillColor));
    m_hDC->setPen(QPen(QBrush(kDragFrameColor), kDragFrameWidth));
    m_hDC->setBrush(Qt::NoBrush);
    m_hDC->drawRect(QRectF(pt.x + 0.5, pt.y + 0.5, rect.Width() - 1, rect.Height() - 1));
}

void CDC::DrawDragRect(const tagRECT*, const tagSIZE&, const tagRECT*, const tagSIZE&, CBrush*, CBrush*)
{
    // The frames are region differences, which regions do not compute: nothing is painted,
    // and the clip goes back to the window's client area.
    SelectClipRgn(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Text

namespace {

// The shaped glyphs of the notation font's texts. A score draws a few glyphs thousands of
// times, and shaping a text costs several times what drawing its glyphs does; a text is shaped
// once per font and drawn from its glyph runs after that, which draws the same glyphs at the
// same positions as drawing the text.
class DCGlyphRunCache
{
public:
    struct Shaped
    {
        QList<QGlyphRun> runs;
        // From the top of the layout to its baseline.
        qreal ascent = 0;
    };

    // Returns the shaped text for the painter's current font, shaping it on a miss. The font must
    // therefore be on the painter already. The reference points into the cache and holds until the
    // next call, which may drop, move or clear entries.
    const Shaped& Get(QPainter& painter, const QString& strText)
    {
        const QFont& font = painter.font();
        auto found =
            std::find_if(m_fonts.begin(), m_fonts.end(), [&](const FontTexts& each) { return each.font == font; });
        // An unknown font goes to the front. With 16 fonts held, the last one, unused for the
        // longest time, is dropped with its texts.
        if (found == m_fonts.end()) {
            if (m_fonts.size() >= kMaxFonts)
                m_fonts.pop_back();
            m_fonts.insert(m_fonts.begin(), FontTexts{font, {}});
            found = m_fonts.begin();
        } else if (found != m_fonts.begin()) {
            // Brings the found font to the front and keeps the order of the rest: A, B, C with C
            // found becomes C, A, B. That order is what makes dropping the last entry right.
            std::rotate(m_fonts.begin(), found, found + 1);
            found = m_fonts.begin();
        }
        QHash<QString, Shaped>& texts = found->texts;
        auto text = texts.constFind(strText);
        if (text != texts.constEnd())
            return *text;
        // When a font already has 1024 texts, the next new one empties the whole table. Texts
        // still in use are shaped again, which costs time but changes no output.
        if (texts.size() >= kMaxTexts)
            texts.clear();
        // The painter's device is passed so that the layout is measured at that device's
        // resolution.
        QTextLayout layout(strText, font, painter.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        Shaped shaped;
        // A line that could not be made leaves an entry without runs. It is cached like any other
        // and draws nothing.
        if (line.isValid()) {
            shaped.runs = layout.glyphRuns();
            shaped.ascent = line.ascent();
        }
        return *texts.insert(strText, std::move(shaped));
    }

private:
    // A score uses a handful of sizes at a time; the most recent font is looked at first.
    static constexpr size_t kMaxFonts = 16;
    static constexpr qsizetype kMaxTexts = 1024;
    struct FontTexts
    {
        QFont font;
        QHash<QString, Shaped> texts;
    };
    std::vector<FontTexts> m_fonts;
};

// Painting happens on one thread at a time per context, possibly on several threads at once.
DCGlyphRunCache& DCGlyphRuns()
{
    // Each thread has its own cache, so Get needs no lock, and a reference it returned cannot be
    // upset by another thread.
    thread_local DCGlyphRunCache cache;
    return cache;
}

} // namespace

int CDC::TextOut(int x, int y, const char* lpszString, int nCount)
{
    // A missing font or string gives 0. A missing painter gives 1, so code that runs without one
    // sees success.
    if (m_pFont == nullptr || lpszString == nullptr)
        return 0;
    if (m_hDC == nullptr)
        return 1;
    if (nCount < 0)
        nCount = static_cast<int>(std::strlen(lpszString));

    const tagLOGFONTA& lf = m_pFont->GetLogFontRecord();
    // In the Windows constants TA_CENTER (6) contains the TA_RIGHT bit (2). Testing one bit would
    // take centred text for right-aligned, so the whole mask is compared and centring is decided
    // first.
    const bool bCenter = (m_nTextAlign & TA_CENTER) == TA_CENTER;
    const bool bRight = !bCenter && (m_nTextAlign & TA_RIGHT) != 0;
    // Orientation is in tenths of a degree, so 900 is text running straight up.
    const bool bUpwards = lf.lfOrientation == 900;
    x += m_ptViewportOrg.x;
    y += m_ptViewportOrg.y;

    m_pFont->MakeText(m_strText, lpszString, nCount);
    float fScale = 1.0f;
    int nTextWidth = 0;
    // The width is measured only when something needs it. lfWidth asks for an average character
    // width: four characters measuring 32 have an average of 8, so an lfWidth of 6 gives a scale
    // of 0.75.
    if (lf.lfWidth != 0 || bCenter || bRight) {
        nTextWidth = m_pFont->GetTextAdvance(m_hDC->device(), m_strText);
        // An empty text or one without width keeps its natural width.
        if (lf.lfWidth != 0 && nCount > 0 && nTextWidth > 0)
            fScale = static_cast<float>(lf.lfWidth) / (static_cast<float>(nTextWidth) / static_cast<float>(nCount));
    }

    if (bCenter || bRight) {
        // The shift uses the scaled width: 32 at 0.75 is 24, so right-aligned text moves by 24 and
        // centred text by 12.
        const float fShift = static_cast<float>(nTextWidth) * fScale / (bCenter ? 2.0f : 1.0f);
        // Upward text advances towards smaller y, so moving its start back means adding to y
        // instead of subtracting from x.
        if (bUpwards)
            y += static_cast<int>(fShift);
        else
            x -= static_cast<int>(fShift);
    }
    // Qt draws on the baseline: top and bottom alignment become shifts.
    int nDrop = 0;
    // TA_BASELINE includes the TA_BOTTOM bit and has to be tested first. For a height of 40,
    // bottom alignment raises the baseline by 10, a quarter standing in for the descent, and top
    // alignment lowers it by 40.
    if ((m_nTextAlign & TA_BASELINE) == TA_BASELINE)
        nDrop = 0;
    else if ((m_nTextAlign & TA_BOTTOM) != 0)
        nDrop = -std::abs(lf.lfHeight / 4);
    else
        nDrop = std::abs(lf.lfHeight);
    const int nDropShift = static_cast<int>(static_cast<float>(nDrop) * fScale);
    // For text running up, the direction from its top to its baseline points right, so the drop
    // goes to x.
    if (bUpwards)
        x += nDropShift;
    else
        y += nDropShift;

    if (m_pFont->IsGlyphFont()) {
        // The brush and the font stay on the painter; the pen is put back.
        m_hDC->setBrush(TextBrush());
        // The font must be applied before the lookup below, because the cache takes its key from
        // the painter's font.
        m_pFont->Apply(m_hDC);
        const QPen oldPen = m_hDC->pen();
        m_hDC->setPen(TextPen());
        const DCGlyphRunCache::Shaped& shaped = DCGlyphRuns().Get(*m_hDC, m_strText);
        // The runs' positions are from the layout's top-left; the text stands on (x, y).
        const QPointF origin(x, y - shaped.ascent);
        // Glyph runs take their colour from the pen. With the baseline at y 100 and an ascent of
        // 12 the origin's y is 88, which puts the glyphs' baseline back on 100.
        for (const QGlyphRun& run : shaped.runs)
            m_hDC->drawGlyphRun(origin, run);
        m_hDC->setPen(oldPen);
        return 1;
    }

    // Text fonts leave the painter as it was.
    const QPen oldPen = m_hDC->pen();
    const QFont oldFont = m_hDC->font();
    m_hDC->setPen(TextPen());
    m_pFont->Apply(m_hDC);
    // Two orientations are drawn, 0 and 900; for another value only pen and font are set and put
    // back.
    if (lf.lfOrientation == 0) {
        if (fScale == 1.0f) {
            m_hDC->drawText(QPoint(x, y), m_strText);
        } else {
            const QTransform oldTransform = m_hDC->worldTransform();
            // The scale also multiplies the position, so x is divided by it beforehand: 90 at 0.75
            // is drawn at 120, which lands on 90 again.
            m_hDC->scale(fScale, 1.0);
            m_hDC->drawText(QPoint(static_cast<int>(static_cast<float>(x) / fScale), y), m_strText);
            m_hDC->setWorldTransform(oldTransform);
        }
    } else if (bUpwards) {
        const QTransform oldTransform = m_hDC->worldTransform();
        m_hDC->scale(fScale, 1.0);
        m_hDC->rotate(-90.0);
        // The origin passes through the steps in reverse. For (90, 200) at 0.75 the shift gives
        // (-200, 120), the turn makes it (120, 200) and the scale brings it to (90, 200).
        m_hDC->translate(-y, static_cast<float>(x) / fScale);
        m_hDC->drawText(QPoint(0, 0), m_strText);
        m_hDC->setWorldTransform(oldTransform);
    }
    // Setting a font makes the painter update its state, so it is skipped when the font did not
    // change.
    if (!(m_hDC->font() == oldFont))
        m_hDC->setFont(oldFont);
    m_hDC->setPen(oldPen);
    return 1;
}

int CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

// The y argument is not used: the text stands on the rectangle's top plus the font height.
int CDC::ExtTextOut(int x, int, unsigned int nOptions, const tagRECT* lpRect, const CString& str, const int*)
{
    // The result is 0 whether or not the text was drawn, so it carries no information.
    if (m_pFont == nullptr || m_hDC == nullptr || lpRect == nullptr)
        return 0;
    const tagLOGFONTA& lf = m_pFont->GetLogFontRecord();
    CRect rect(*lpRect);
    rect.OffsetRect(m_ptViewportOrg);
    const bool bClipped = (nOptions & ETO_CLIPPED) != 0;
    if (bClipped) {
        // The clip is built in a temporary region: m_clipRgn must stay as the caller set it, since
        // it is applied again at the end. If a clip is already active the two are intersected, so
        // text cannot escape the outer one.
        CRgn clip;
        if (m_clipRgn.IsNoClipping()) {
            clip.CreateRectRgnIndirect(&rect);
        } else {
            clip.CopyRgn(&m_clipRgn);
            clip.MacIntersectWithRect(rect);
        }
        clip.SetNoClipping(false);
        MacApplyClipRgn(this, &clip);
    }
    // Brush, font and pen are set after the clip. Applying it may restore an older painter state,
    // which would wipe them out.
    m_hDC->setBrush(TextBrush());
    m_pFont->Apply(m_hDC);
    const QPen oldPen = m_hDC->pen();
    m_hDC->setPen(TextPen());
    m_pFont->MakeText(m_strText, str.GetString(), str.GetLength());
    m_hDC->drawText(QPoint(x, rect.top + std::abs(lf.lfHeight)), m_strText);
    m_hDC->setPen(oldPen);
    // Returning to the stored clip restores the painter, which in the clipped case also drops the
    // brush and font set above.
    if (bClipped)
        MacApplyClipRgn(this, &m_clipRgn);
    return 0;
}

int CDC::ExtTextOut(int, int, unsigned int, const tagRECT*, const char*, unsigned int, const int*)
{
    return 0;
}

int CDC::DrawText(const char* lpszString, int, tagRECT* lpRect, unsigned int nFormat)
{
    // Draws a single line within the rectangle. The count argument is not used, so the string must
    // end in a NUL even when a caller passes its length. The result is 0 in any case, not the
    // text's height.
    if (lpszString == nullptr || m_pFont == nullptr || lpRect == nullptr || m_hDC == nullptr)
        return 0;
    CRect rect(*lpRect);
    rect.OffsetRect(m_ptViewportOrg);
    const QFontMetrics& metrics = m_pFont->GetQFontMetrics(m_hDC->device());
    m_pFont->MakeText(m_strText, lpszString, -1);
    int nTextWidth = metrics.horizontalAdvance(m_strText);
    // The dots take their room from the rectangle: with 100 available and dots of 12, the text is
    // cut to what fits in 88. nFit serves as a byte count into the string.
    if ((nFormat & DT_END_ELLIPSIS) != 0 && nTextWidth > rect.Width()) {
        static constexpr char kEllipsis[] = "...";
        const int nEllipsisWidth = m_pFont->MeasureText(m_hDC, kEllipsis, 3);
        const int nFit = m_pFont->CalculateNumLettersInWidth(
            m_hDC, lpszString, static_cast<int>(std::strlen(lpszString)), rect.Width() - nEllipsisWidth);
        const std::string strShort = std::string(lpszString, static_cast<size_t>(nFit)) + kEllipsis;
        m_pFont->MakeText(m_strText, strShort.c_str(), static_cast<int>(strShort.size()));
        // Measured again, because centring and right alignment below depend on the shortened text.
        nTextWidth = metrics.horizontalAdvance(m_strText);
    }
    const bool bClip = (nFormat & DT_NOCLIP) == 0;
    if (bClip) {
        // For this one text the painter is clipped to the rectangle itself, in place of m_clipRgn,
        // which comes back at the end.
        CRgn clip;
        clip.CreateRectRgnIndirect(&rect);
        clip.SetNoClipping(false);
        MacApplyClipRgn(this, &clip);
    }

    // Centring from 10 to 110 with a width of 40 gives (10 - 40 + 110) / 2 = 40, so the text spans
    // 40 to 80 with 30 left on both sides.
    int x = rect.left;
    if ((nFormat & DT_CENTER) != 0)
        x = (rect.left - nTextWidth + rect.right) / 2;
    else if ((nFormat & DT_RIGHT) != 0)
        x = rect.right - nTextWidth;
    const int nHeight = std::abs(m_pFont->GetLogFontRecord().lfHeight);
    // y is the baseline. For a height of 20 in a rectangle from 0 to 40, the default is 15, three
    // quarters down the first line; vertical centring gives (20 + 0 + 40) / 2 = 30, and bottom
    // alignment 40 - 10 = 30.
    int y = rect.top + (3 * nHeight) / 4;
    if ((nFormat & DT_VCENTER) != 0)
        y = (nHeight + rect.top + rect.bottom) / 2;
    else if ((nFormat & DT_BOTTOM) != 0)
        y = rect.bottom - nHeight / 2;

    // The old state is read after the clip was applied, since applying it may change pen, brush
    // and font.
    const QPen oldPen = m_hDC->pen();
    const QBrush oldBrush = m_hDC->brush();
    const QFont oldFont = m_hDC->font();
    m_hDC->setBrush(SolidBrush(m_crBkColor));
    m_hDC->setPen(TextPen());
    m_pFont->Apply(m_hDC);
    m_hDC->drawText(QPoint(x, y), m_strText);
    if (!(m_hDC->font() == oldFont))
        m_hDC->setFont(oldFont);
    m_hDC->setBrush(oldBrush);
    m_hDC->setPen(oldPen);

    if (bClip)
        MacApplyClipRgn(this, &m_clipRgn);
    return 0;
}

int CDC::DrawText(const CString& str, tagRECT* lpRect, unsigned int nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(const char* lpszString, int nCount) const
{
    if (m_pFont == nullptr)
        return CSize(0, 0);
    // The height is the font record's, without its sign, and does not depend on the text.
    return CSize(m_pFont->MeasureText(m_hDC, lpszString, nCount), std::abs(m_pFont->GetLogFontRecord().lfHeight));
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetOutputTextExtent(const char* lpszString, int nCount) const
{
    if (m_pFont == nullptr)
        return CSize(0, 0);
    return CSize(m_pFont->MeasureText(m_hDC, lpszString, nCount), m_pFont->GetLogFontRecord().lfHeight);
}

CSize CDC::GetOutputTextExtent(const CString&) const
{
    return CSize(0, 0);
}

int CDC::GetTextMetrics(tagTEXTMETRICA* lpMetrics) const
{
    if (lpMetrics == nullptr || m_pFont == nullptr)
        return 0;
    const tagLOGFONTA& lf = m_pFont->GetLogFontRecord();
    // A weight above FW_NORMAL counts as bold. If no font name results, the call fails with 0 and
    // the caller's record is left untouched.
    if (GenerateFontName(lf.lfFaceName, lf.lfItalic != 0, lf.lfWeight > FW_NORMAL).IsEmpty())
        return 0;
    // Metrics can be had without a painter; the font is then asked with a null device.
    const QFontMetrics& metrics = m_pFont->GetQFontMetrics(m_hDC != nullptr ? m_hDC->device() : nullptr);
    *lpMetrics = tagTEXTMETRICA{};
    lpMetrics->tmHeight = lf.lfHeight;
    lpMetrics->tmAscent = metrics.ascent();
    lpMetrics->tmDescent = metrics.descent();
    // The part of ascent and descent that exceeds the nominal height: 15 + 5 - 16 = 4. It is held
    // at 0 when the font is smaller than its nominal height.
    lpMetrics->tmInternalLeading = std::max(0, metrics.ascent() + metrics.descent() - lf.lfHeight);
    lpMetrics->tmExternalLeading = metrics.leading();
    lpMetrics->tmAveCharWidth = metrics.averageCharWidth();
    lpMetrics->tmMaxCharWidth = metrics.maxWidth();
    lpMetrics->tmWeight = lf.lfWeight;
    lpMetrics->tmItalic = lf.lfItalic;
    lpMetrics->tmUnderlined = lf.lfUnderline;
    lpMetrics->tmStruckOut = lf.lfStrikeOut;
    lpMetrics->tmPitchAndFamily = lf.lfPitchAndFamily;
    lpMetrics->tmCharSet = 0;
    return 1;
}

int CDC::GetCharABCWidths(unsigned int nFirstChar, unsigned int nLastChar, tagABC* lpabc) const
{
    if (m_pFont == nullptr || lpabc == nullptr)
        return 0;
    // The array must hold nLastChar - nFirstChar + 1 records; for 65 to 67 that is three, indexed
    // from 0. The full measured width goes into abcB with no side bearings, so the sum of the
    // three parts is still the character's width.
    for (unsigned int nChar = nFirstChar; nChar <= nLastChar; ++nChar) {
        const char ch = static_cast<char>(nChar);
        tagABC& abc = lpabc[nChar - nFirstChar];
        abc.abcA = 0;
        abc.abcB = m_pFont->MeasureText(m_hDC, &ch, 1);
        abc.abcC = 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Accepted without effect

int CDC::SaveDC()
{
    // No state is saved and 0 is returned, the Windows sign of failure. Callers have to put pens,
    // brushes and fonts back by selecting the old ones.
    return 0;
}
int CDC::RestoreDC(int)
{
    return 0;
}
// The current selection stays. Null is also what a first selection of a pen returns, so it can be
// passed back to a typed SelectObject without harm.
CGdiObject* CDC::SelectStockObject(int)
{
    return nullptr;
}
CPalette* CDC::SelectPalette(CPalette*, int)
{
    return nullptr;
}
unsigned int CDC::RealizePalette()
{
    return 0;
}
void CDC::UpdateColors() {}
// There are no mapping modes: logical units are the painter's units, moved by the viewport origin
// alone.
int CDC::SetMapMode(int)
{
    return 0;
}
int CDC::SetPolyFillMode(int)
{
    return 0;
}
int CDC::SetStretchBltMode(int)
{
    return 0;
}
int CDC::SetArcDirection(int)
{
    return 0;
}
uint32_t CDC::SetLayout(uint32_t)
{
    return 0;
}
uint32_t CDC::SetMapperFlags(uint32_t)
{
    return 0;
}
int CDC::SetTextJustification(int, int)
{
    return 0;
}
int CDC::SetTextCharacterExtra(int)
{
    return 0;
}
int CDC::SetColorAdjustment(const void*)
{
    return 0;
}
int CDC::GetColorAdjustment(void*) const
{
    return 0;
}
CSize CDC::SetViewportExt(int, int)
{
    return CSize(0, 0);
}
CSize CDC::SetViewportExt(const tagSIZE&)
{
    return CSize(0, 0);
}
CSize CDC::ScaleViewportExt(int, int, int, int)
{
    return CSize(0, 0);
}
CSize CDC::SetWindowExt(int, int)
{
    return CSize(0, 0);
}
CSize CDC::SetWindowExt(const tagSIZE&)
{
    return CSize(0, 0);
}
CSize CDC::ScaleWindowExt(int, int, int, int)
{
    return CSize(0, 0);
}
CSize CDC::GetViewportExt() const
{
    return CSize(0, 0);
}
CSize CDC::GetWindowExt() const
{
    return CSize(0, 0);
}
uint32_t CDC::GetAspectRatioFilter() const
{
    return 0;
}
CPoint CDC::SetWindowOrg(int, int)
{
    return CPoint(0, 0);
}
CPoint CDC::SetWindowOrg(const tagPOINT&)
{
    return CPoint(0, 0);
}
CPoint CDC::OffsetWindowOrg(int, int)
{
    return CPoint(0, 0);
}
CPoint CDC::SetBrushOrg(int, int)
{
    return CPoint(0, 0);
}
CPoint CDC::SetBrushOrg(const tagPOINT&)
{
    return CPoint(0, 0);
}
CPoint CDC::GetBrushOrg() const
{
    return CPoint(0, 0);
}
CPoint CDC::GetCurrentPosition() const
{
    return CPoint(0, 0);
}
// The conversions leave their arguments as they are and do not apply the viewport origin, so a
// converted point equals the original.
void CDC::DPtoLP(tagPOINT*, int) const {}
void CDC::DPtoLP(tagRECT*) const {}
void CDC::DPtoLP(tagSIZE*) const {}
void CDC::LPtoDP(tagPOINT*, int) const {}
void CDC::LPtoDP(tagRECT*) const {}
void CDC::LPtoDP(tagSIZE*) const {}
void CDC::DPtoHIMETRIC(tagSIZE*) const {}
void CDC::HIMETRICtoDP(tagSIZE*) const {}
void CDC::LPtoHIMETRIC(tagSIZE*) const {}
void CDC::HIMETRICtoLP(tagSIZE*) const {}
int CDC::ExcludeClipRect(int, int, int, int)
{
    return 0;
}
int CDC::ExcludeClipRect(const tagRECT*)
{
    return 0;
}
// Combining by mode is not carried out: this overload leaves m_clipRgn alone, unlike the one with
// a single argument.
int CDC::SelectClipRgn(CRgn*, int)
{
    return 0;
}
int CDC::SelectClipPath(int)
{
    return 0;
}
int CDC::ExcludeUpdateRgn(CWnd*)
{
    return 0;
}
// The answer is 0 without looking at the clip, so it must not be used to decide whether to draw.
int CDC::PtVisible(int, int) const
{
    return 0;
}
int CDC::PtVisible(const tagPOINT&) const
{
    return 0;
}
int CDC::RectVisible(const tagRECT*) const
{
    return 0;
}
// Copies nothing between contexts. Images are painted with DrawBitmap, which takes the bitmap
// directly.
int CDC::BitBlt(int, int, int, int, CDC*, int, int, uint32_t)
{
    return 0;
}
int CDC::StretchBlt(int, int, int, int, CDC*, int, int, int, int, uint32_t)
{
    return 0;
}
int CDC::MaskBlt(int, int, int, int, CDC*, int, int, CBitmap&, int, int, uint32_t)
{
    return 0;
}
int CDC::PlgBlt(tagPOINT*, CDC*, int, int, int, int, CBitmap&, int, int)
{
    return 0;
}
// The painter is not read. The 0 is also the COLORREF of black, so it says nothing about the
// pixel.
COLORREF CDC::GetPixel(int, int) const
{
    return 0;
}
COLORREF CDC::GetPixel(const tagPOINT&) const
{
    return 0;
}
COLORREF CDC::SetPixel(int, int, COLORREF)
{
    return 0;
}
COLORREF CDC::SetPixel(const tagPOINT&, COLORREF)
{
    return 0;
}
int CDC::SetPixelV(int, int, COLORREF)
{
    return 0;
}
int CDC::SetPixelV(const tagPOINT&, COLORREF)
{
    return 0;
}
int CDC::FloodFill(int, int, COLORREF)
{
    return 0;
}
int CDC::ExtFloodFill(int, int, COLORREF, unsigned int)
{
    return 0;
}
int CDC::Arc(int, int, int, int, int, int, int, int)
{
    return 0;
}
int CDC::Arc(const tagRECT*, const tagPOINT&, const tagPOINT&)
{
    return 0;
}
int CDC::ArcTo(int, int, int, int, int, int, int, int)
{
    return 0;
}
int CDC::ArcTo(const tagRECT*, const tagPOINT&, const tagPOINT&)
{
    return 0;
}
int CDC::AngleArc(int, int, int, float, float)
{
    return 0;
}
int CDC::Chord(int, int, int, int, int, int, int, int)
{
    return 0;
}
int CDC::Chord(const tagRECT*, const tagPOINT&, const tagPOINT&)
{
    return 0;
}
int CDC::Pie(int, int, int, int, int, int, int, int)
{
    return 0;
}
int CDC::Pie(const tagRECT*, const tagPOINT&, const tagPOINT&)
{
    return 0;
}
int CDC::RoundRect(int, int, int, int, int, int)
{
    return 0;
}
int CDC::RoundRect(const tagRECT*, const tagPOINT&)
{
    return 0;
}
int CDC::Polyline(const tagPOINT*, int)
{
    return 0;
}
int CDC::PolylineTo(const tagPOINT*, int)
{
    return 0;
}
int CDC::PolyPolyline(const tagPOINT*, const uint32_t*, int)
{
    return 0;
}
int CDC::PolyPolygon(const tagPOINT*, const int*, int)
{
    return 0;
}
int CDC::PolyDraw(const tagPOINT*, const uint8_t*, int)
{
    return 0;
}
int CDC::PolyBezierTo(const tagPOINT*, int)
{
    return 0;
}
int CDC::FillRgn(CRgn*, CBrush*)
{
    return 0;
}
int CDC::FrameRgn(CRgn*, CBrush*, int, int)
{
    return 0;
}
int CDC::InvertRgn(CRgn*)
{
    return 0;
}
int CDC::PaintRgn(CRgn*)
{
    return 0;
}
void CDC::InvertRect(const tagRECT*) {}
void CDC::DrawFocusRect(const tagRECT*) {}
int CDC::DrawIcon(int, int, void*)
{
    return 0;
}
int CDC::DrawIcon(const tagPOINT&, void*)
{
    return 0;
}
int CDC::DrawState(const tagPOINT&, const tagSIZE&, void*, unsigned int, CBrush*)
{
    return 0;
}
int CDC::DrawState(const tagPOINT&, const tagSIZE&, CBitmap*, unsigned int, CBrush*)
{
    return 0;
}
int CDC::DrawState(const tagPOINT&, const tagSIZE&, const char*, unsigned int, int, int, CBrush*)
{
    return 0;
}
int CDC::DrawState(const tagPOINT&, const tagSIZE&, const CString&, unsigned int, int, int, CBrush*)
{
    return 0;
}
int CDC::DrawEdge(tagRECT*, unsigned int, unsigned int)
{
    return 0;
}
int CDC::DrawFrameControl(tagRECT*, unsigned int, unsigned int)
{
    return 0;
}
// The path calls record nothing, and shapes drawn between BeginPath and EndPath go straight to the
// painter.
int CDC::BeginPath()
{
    return 0;
}
int CDC::EndPath()
{
    return 0;
}
int CDC::AbortPath()
{
    return 0;
}
int CDC::CloseFigure()
{
    return 0;
}
int CDC::FillPath()
{
    return 0;
}
int CDC::FlattenPath()
{
    return 0;
}
int CDC::StrokePath()
{
    return 0;
}
int CDC::StrokeAndFillPath()
{
    return 0;
}
int CDC::WidenPath()
{
    return 0;
}
int CDC::GetPath(tagPOINT*, uint8_t*, int) const
{
    return 0;
}
int CDC::SetMiterLimit(float)
{
    return 0;
}
float CDC::GetMiterLimit() const
{
    return 0.0f;
}
int CDC::PlayMetaFile(void*)
{
    return 0;
}
int CDC::PlayMetaFile(void*, const tagRECT*)
{
    return 0;
}
int CDC::AddMetaFileComment(unsigned int, const uint8_t*)
{
    return 0;
}
// Windows reports a started document with a value above 0, so callers following that rule treat
// this 0 as a failed start and print nothing.
int CDC::StartDoc(const void*)
{
    return 0;
}
int CDC::StartDoc(const char*)
{
    return 0;
}
int CDC::StartPage()
{
    return 0;
}
int CDC::EndPage()
{
    return 0;
}
int CDC::EndDoc()
{
    return 0;
}
int CDC::AbortDoc()
{
    return 0;
}
int CDC::SetAbortProc(int (*)(QPainter*, int))
{
    return 0;
}
int CDC::Escape(int, int, const char*, void*)
{
    return 0;
}
int CDC::Escape(int, int, const char*, int, char*)
{
    return 0;
}
int CDC::DrawEscape(int, int, const char*)
{
    return 0;
}
unsigned int CDC::SetBoundsRect(const tagRECT*, unsigned int)
{
    return 0;
}
unsigned int CDC::GetBoundsRect(tagRECT*, unsigned int)
{
    return 0;
}
int CDC::EnumObjects(int, int (*)(void*, int64_t), int64_t)
{
    return 0;
}
int CDC::ScrollDC(int, int, const tagRECT*, const tagRECT*, CRgn*, tagRECT*)
{
    return 0;
}
int CDC::CreateDC(const char*, const char*, const char*, const void*)
{
    return 0;
}
int CDC::CreateIC(const char*, const char*, const char*, const void*)
{
    return 0;
}
// No painter is made here; Mac_CreateOffscreenDC and Mac_CreateBitmapDC are the ways to draw into
// memory.
int CDC::CreateCompatibleDC(CDC*)
{
    return 0;
}
CBrush* CDC::GetHalftoneBrush()
{
    return nullptr;
}
CSize CDC::TabbedTextOut(int, int, const char*, int, int, const int*, int)
{
    return CSize(0, 0);
}
CSize CDC::TabbedTextOut(int, int, const CString&, int, const int*, int)
{
    return CSize(0, 0);
}
int CDC::DrawTextEx(char*, int, tagRECT*, unsigned int, void*)
{
    return 0;
}
int CDC::DrawTextEx(const CString&, tagRECT*, unsigned int, void*)
{
    return 0;
}
int CDC::GrayString(CBrush*, int (*)(QPainter*, int64_t, int), int64_t, int, int, int, int, int)
{
    return 0;
}
CSize CDC::GetTabbedTextExtent(const char*, int, int, const int*) const
{
    return CSize(0, 0);
}
CSize CDC::GetTabbedTextExtent(const CString&, int, const int*) const
{
    return CSize(0, 0);
}
CSize CDC::GetOutputTabbedTextExtent(const char*, int, int, const int*) const
{
    return CSize(0, 0);
}
CSize CDC::GetOutputTabbedTextExtent(const CString&, int, const int*) const
{
    return CSize(0, 0);
}
int CDC::GetOutputTextMetrics(tagTEXTMETRICA*) const
{
    return 0;
}
int CDC::GetTextFace(int, char*) const
{
    return 0;
}
int CDC::GetTextFace(CString&) const
{
    return 0;
}
int CDC::GetTextCharacterExtra() const
{
    return 0;
}
int CDC::GetCharWidth(unsigned int, unsigned int, int*) const
{
    return 0;
}
int CDC::GetCharWidth(unsigned int, unsigned int, float*) const
{
    return 0;
}
int CDC::GetOutputCharWidth(unsigned int, unsigned int, int*) const
{
    return 0;
}
int CDC::GetCharABCWidths(unsigned int, unsigned int, tagABCFLOAT*) const
{
    return 0;
}
uint32_t CDC::GetFontLanguageInfo() const
{
    return 0;
}
uint32_t CDC::GetCharacterPlacement(const char*, int, int, void*, uint32_t) const
{
    return 0;
}
uint32_t CDC::GetCharacterPlacement(const CString&, int, void*, uint32_t) const
{
    return 0;
}
unsigned int CDC::GetOutlineTextMetrics(unsigned int, void*) const
{
    return 0;
}
uint32_t CDC::GetFontData(uint32_t, uint32_t, void*, uint32_t) const
{
    return 0;
}
uint32_t CDC::GetKerningPairs(uint32_t, void*) const
{
    return 0;
}
uint32_t CDC::GetGlyphOutline(unsigned int, unsigned int, void*, uint32_t, void*, const void*) const
{
    return 0;
}

// There is no map of handles to ask for. FromHandle searches the list of live contexts instead.
void* afxMapHDC(int)
{
    return nullptr;
}

void AfxWingdixTerm() {}

// ---------------------------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd*) {}

// Deletes through the QPainter type, so it suits plain painters; an in-memory one has to go
// through its context's DeleteDC. A null painter is accepted, since both steps ignore it.
int DeleteDC(QPainter* hdc)
{
    // A device context may still wrap this painter: it must let go before the painter dies.
    CDC::Mac_ForgetPainter(hdc);
    delete hdc;
    return 1;
}

// The colour comes back unchanged and the painter is not looked at, so a null one does no harm.
uint32_t GetNearestColor(QPainter*, uint32_t crColor)
{
    return crColor;
}

} // namespace vq
