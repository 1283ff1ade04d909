// The painting state of the score drawing context: the device of one paint, the score colours
// and the colour of each symbol state, and the stacks that put pens, brushes, text colours and
// raster operations back.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GDI/Rgn.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/ScoreLogging.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cstdio>

namespace vq {

struct CScoreDC::SavedPen
{
    CPen* previous = nullptr;
    std::unique_ptr<CPen> mine;
};

struct CScoreDC::SavedBrush
{
    CBrush* previous = nullptr;
    std::unique_ptr<CBrush> mine;
};

namespace {

constexpr int kBaseLineWidth = 60;

} // namespace

CScoreDC::CScoreDC(CETextStyleMgr* pTextStyles) : m_pTextStyles(pTextStyles)
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = kColourProperties[i].defaultValue;
}

CScoreDC::~CScoreDC() = default;

void CScoreDC::SetZoom(double fZoom)
{
    m_fZoom = fZoom;
    m_nZoom = static_cast<int>(fZoom);
}

void CScoreDC::BeginPainting(CDC* pDC, bool bMonochrome, bool bPrinting)
{
    m_pPaintDC = pDC;
    m_bPrinting = bPrinting;
    const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = pApp ? pApp->GetPropertyValue_dword(kColourProperties[i].id) : kColourProperties[i].defaultValue;
    m_nBaseLineWidth = static_cast<int>(m_fZoom * kBaseLineWidth / 100);
    if (m_nBaseLineWidth < 2)
        m_nBaseLineWidth = 1;
    m_bMonochrome = bMonochrome;
    // Fonts made for earlier paints stay unless what they were made from changed.
    if (IsFontReuse())
        DropChangedSlots();
    else
        Reset();
}

void CScoreDC::EndPainting()
{
    m_pPaintDC = nullptr;
    m_bOssiaClip = false;
    m_clipStack.clear();
    Unbind();
}

int CScoreDC::Popped(size_t nAvailable, int nCount)
{
    const int nAvailableInt = static_cast<int>(std::min<size_t>(nAvailable, INT_MAX));
    if (nCount > nAvailableInt && !m_bOverPopNoted) {
        m_bOverPopNoted = true;
        qCWarning(lcScore) << "drawing context: restored" << nCount << "settings but" << nAvailableInt << "were saved";
    }
    return std::clamp(nCount, 0, nAvailableInt);
}

void CScoreDC::SetPen(uint32_t nColor, int nWidth, int nStyle)
{
    if (!m_pPaintDC)
        return;
    auto pPen = std::make_unique<CPen>(nStyle, nWidth, nColor);
    CPen* pPrevious = m_pPaintDC->SelectObject(pPen.get());
    m_penStack.push_back({pPrevious, std::move(pPen)});
}

int CScoreDC::RestorePen(int nCount)
{
    if (!m_pPaintDC)
        return 1;
    for (int n = Popped(m_penStack.size(), nCount); n > 0; --n) {
        m_pPaintDC->SelectObject(m_penStack.back().previous);
        m_penStack.pop_back();
    }
    return 1;
}

CPen* CScoreDC::GetPen() const
{
    return m_penStack.empty() ? nullptr : m_penStack.back().previous;
}

void CScoreDC::SetBrush(uint32_t nColor)
{
    if (!m_pPaintDC)
        return;
    auto pBrush = std::make_unique<CBrush>(nColor);
    CBrush* pPrevious = m_pPaintDC->SelectObject(pBrush.get());
    m_brushStack.push_back({pPrevious, std::move(pBrush)});
}

int CScoreDC::RestoreBrush(int nCount)
{
    if (!m_pPaintDC)
        return 1;
    for (int n = Popped(m_brushStack.size(), nCount); n > 0; --n) {
        m_pPaintDC->SelectObject(m_brushStack.back().previous);
        m_brushStack.pop_back();
    }
    return 1;
}

CBrush* CScoreDC::GetBrush() const
{
    return m_brushStack.empty() ? nullptr : m_brushStack.back().previous;
}

void CScoreDC::SetTextColor(uint32_t nColor)
{
    if (!m_pPaintDC)
        return;
    m_textColourStack.push_back(m_pPaintDC->SetTextColor(nColor));
}

int CScoreDC::RestoreTextColor(int nCount)
{
    if (!m_pPaintDC)
        return 1;
    for (int n = Popped(m_textColourStack.size(), nCount); n > 0; --n) {
        m_pPaintDC->SetTextColor(m_textColourStack.back());
        m_textColourStack.pop_back();
    }
    return 1;
}

void CScoreDC::SetColor(uint32_t nColor)
{
    if (!m_pPaintDC)
        return;
    SetPen(nColor, 0, PS_SOLID);
    SetBrush(nColor);
    SetTextColor(nColor);
}

int CScoreDC::SetROP2(int nMode)
{
    if (!m_pPaintDC)
        return 1;
    // The device does not report the mode it replaces; the painter's composition mode is what
    // a restore puts back, without asking the device for a mode it does not draw.
    const QPainter* pPainter = m_pPaintDC->GetPainter();
    m_ropStack.push_back(pPainter ? static_cast<int>(pPainter->compositionMode())
                                  : static_cast<int>(QPainter::CompositionMode_SourceOver));
    m_pPaintDC->SetROP2(nMode);
    return 1;
}

int CScoreDC::RestoreROP2(int nCount)
{
    if (!m_pPaintDC)
        return 1;
    for (int n = Popped(m_ropStack.size(), nCount); n > 0; --n) {
        if (QPainter* pPainter = m_pPaintDC->GetPainter())
            pPainter->setCompositionMode(static_cast<QPainter::CompositionMode>(m_ropStack.back()));
        m_ropStack.pop_back();
    }
    return 1;
}

void CScoreDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_pPaintDC)
        return;
    const int x = Zoomed(x1);
    const int y = Zoomed(y1);
    int w = Zoomed(int64_t(x2) - x1);
    int h = Zoomed(int64_t(y2) - y1);
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    // The device's rectangle leaves out one row and column; one pixel wide it would show
    // nothing, so that pixel is filled.
    if (w == 1 || h == 1)
        m_pPaintDC->PatBlt(x, y, w, h, 0);
    else
        m_pPaintDC->Rectangle(x, y, x + w, y + h);
}

} // namespace vq
