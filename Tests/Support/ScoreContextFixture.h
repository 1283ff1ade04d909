#pragma once
// What tests of the editing controller share: a view that paints on a canvas and records what
// the controller asks of it, the palettes given back as they were found, and mouse points.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Support/PaintCanvas.h"

#include <array>
#include <vector>

namespace vq::test {

class ContextCanvasView : public IScoreContextView
{
public:
    bool IsImagePane() const override { return m_bImagePane; }
    bool IsInPrintPreview() const override { return m_bPreview; }
    CDC* GetDrawingContext() override { return m_pCanvas != nullptr ? &m_pCanvas->DC() : nullptr; }
    void ReleaseDrawingContext(CDC*) override {}
    bool IsPainting() const override { return m_bPainting; }
    void InvalidateContent(const tagRECT& rect) override { m_invalidated.push_back(CRect(rect)); }
    void RepaintAll(bool) override { ++m_nRepaints; }
    void BumpVisualGeneration() override { ++m_nGeneration; }
    CRect GetClientArea() const override { return m_client; }
    CPoint GetContentScroll() const override { return m_scroll; }
    void ScrollContentTo(const CPoint& point, int nKind) override
    {
        m_scrolls.push_back(point);
        m_nScrollKind = nKind;
    }
    void RedrawCursor(bool) override { ++m_nCursorRedraws; }
    bool RunGoToDialog(GoToChoice& choice) override
    {
        m_asked = choice;
        if (!m_bGoToOK)
            return false;
        choice = m_answer;
        return true;
    }
    CScoreContext* OpenNewWindow() override { return m_pNewWindow; }
    bool IsDocumentBusy() const override { return m_bBusy; }
    void SetDocumentBusy(bool bBusy) override
    {
        m_bBusy = bBusy;
        m_busyChanges.push_back(bBusy);
    }

    bool m_bImagePane = false;
    bool m_bPreview = false;
    bool m_bPainting = false;
    PaintCanvas* m_pCanvas = nullptr;
    CRect m_client{0, 0, 400, 300};
    CPoint m_scroll{0, 0};
    std::vector<CRect> m_invalidated;
    std::vector<CPoint> m_scrolls;
    int m_nScrollKind = 0;
    int m_nRepaints = 0;
    int m_nGeneration = 0;
    int m_nCursorRedraws = 0;
    bool m_bGoToOK = false;
    GoToChoice m_asked;
    GoToChoice m_answer;
    CScoreContext* m_pNewWindow = nullptr;
    // The long edits' busy mark, and each change of it.
    bool m_bBusy = false;
    std::vector<bool> m_busyChanges;
};

// The application settings the controller's drawing reads (print colours off, the active staff
// shown), installed for the settings' lifetime.
class ContextSettings : public IPropertiesOwner
{
public:
    ContextSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~ContextSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }
    ContextSettings(const ContextSettings&) = delete;
    ContextSettings& operator=(const ContextSettings&) = delete;

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// The process-wide palettes, given back as they were found.
class ScopedPalettes
{
public:
    ScopedPalettes()
        : m_table(CEMFPalettes::m_aCmdState), m_nFlags(Palettes().m_nFlags), m_states(Palettes().GetStates()),
          m_hooks(CEMFPalettes::GetHooks())
    {
        CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
        CEMFPalettes::InstallHooks(CEMFPalettes::Hooks{});
        Palettes().GetStates().Clear();
    }
    ~ScopedPalettes()
    {
        CEMFPalettes::m_aCmdState = m_table;
        Palettes().m_nFlags = m_nFlags;
        Palettes().GetStates() = m_states;
        CEMFPalettes::InstallHooks(m_hooks);
        SetShowHiddenSymbols(false);
    }
    ScopedPalettes(const ScopedPalettes&) = delete;
    ScopedPalettes& operator=(const ScopedPalettes&) = delete;

    static CEMFPalettes& Palettes() { return *CEMFPalettes::GetInstance(); }

private:
    std::array<uint8_t, CEMFPalettes::kCommandCount> m_table;
    uint64_t m_nFlags;
    CEMFPalettes::States m_states;
    CEMFPalettes::Hooks m_hooks;
};

// A mouse point of the content (logical pixels) with its score point, as the view makes it.
inline CPointEx ContextPoint(const CScoreContext& context, int x, int y)
{
    const double dZoom = const_cast<CScoreContext&>(context).GetZoom();
    return CPointEx{CPoint(x, y), CPoint(static_cast<int>(x * 100.0 / dZoom), static_cast<int>(y * 100.0 / dZoom))};
}

// The mouse point in the middle of a symbol's area: x where the drawing puts the area's middle,
// y at the given pitch on the area's staff. The staff's edges are set by a paint.
inline CPointEx AreaPoint(CScoreContext& context, CStaffRect& area, uint32_t nPitch)
{
    CZAZStaff* pStaff = area.GetStaff();
    const CRect& rect = area.GetRect();
    CScoreDC& dc = context.GetDC();
    dc.SetCurrentStaff(pStaff);
    dc.SetupDrawingPositionForStaff();
    const int nScoreX = dc.GetStaffOriginX() + (rect.left + rect.right) / 2;
    const int x = static_cast<int>(nScoreX * context.GetZoom() / 100.0) + 1;
    return ContextPoint(context, x, dc.GetScaledPosForPitch(nPitch));
}

// One paint of every page, so that the staves know their edges.
inline void PaintOnce(CScoreContext& context)
{
    PaintCanvas canvas(16, 16);
    context.DrawScore(&canvas.DC(), CRect(0, 0, 1000000, 1000000));
}

inline CStaffRect* FirstArea(CChunk* pChunk)
{
    if (pChunk == nullptr || pChunk->GetRectIndexes().empty())
        return nullptr;
    return &(*pChunk->GetRectPool())[pChunk->GetRectIndexes().front()];
}

} // namespace vq::test
