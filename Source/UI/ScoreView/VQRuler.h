#pragma once
// A ruler of the score view: a band of kBand pixels along the top (horizontal) or the left edge
// (vertical) of the view with a scale in the display unit counted from the current page's edge,
// the page as a white field, and the markers the editing controller puts on it. A marker dragged
// along the band is reported to the view by its code and new page position on release; what a
// code means is the controller's business.

#include "Score/Pagging/RulerPositions.h"

#include <cstdint>
#include <vector>

namespace vq {

class CBrush;
class CDC;
class CPen;
class CVelzaQuorn4View;

class CVQRuler : public IRulerPositions
{
public:
    static constexpr int kBand = 20;
    // The three greens of a marker added without colours.
    static constexpr uint32_t kDefaultHighlight = 0x00FF00;
    static constexpr uint32_t kDefaultShadow = 0x008000;
    static constexpr uint32_t kDefaultFill = 0x00C400;
    // System colours of the band: face, shadow and light.
    static constexpr int kColorFace = 15;
    static constexpr int kColorShadow = 16;
    static constexpr int kColorLight = 22;
    // Labels are spaced at least this many pixels; below it the scale has no ticks.
    static constexpr int kMinLabelStep = 30;

    struct Position
    {
        bool side = true;
        bool tab = false;
        uint32_t highlightColor = kDefaultHighlight;
        uint32_t shadowColor = kDefaultShadow;
        uint32_t fillColor = kDefaultFill;
        int code = 0;
        int pos = 0;
    };

    // What the scale draws: labels (place along the band, number) and ticks (place, the two
    // ends across the band).
    struct ScaleMarks
    {
        struct Label
        {
            int at;
            int value;
        };
        struct Tick
        {
            int at;
            int from;
            int to;
        };
        std::vector<Label> labels;
        std::vector<Tick> ticks;
    };

    explicit CVQRuler(bool bVertical) : m_bVertical(bVertical) {}

    void Initialize(CVelzaQuorn4View* pView) { m_pView = pView; }

    // IRulerPositions.
    bool IsVertical() const override { return m_bVertical; }
    void RemoveAllPositions() override { m_positions.clear(); }
    void AddPosition(int nPos, int nCode, bool bSide, bool bTab) override;
    void AddPosition(int nPos, int nCode, bool bSide, bool bTab, const Colors& colors) override;

    // Draws the whole band in client coordinates.
    void Draw(CDC* pDC);
    // A press at the client point: the marker under it becomes the dragged one, or none.
    void OnLMouseButton(int x, int y);
    // The client coordinate along the band: the dragged marker follows it.
    void MouseMove(int nAlong);
    // Reports the dragged marker to the view, if it is still there, and ends the drag.
    void OnLButtonUp();

    bool IsDragging() const { return m_nSelected != 0; }
    int GetSelected() const { return m_nSelected; }
    const std::vector<Position>& GetPositions() const { return m_positions; }

    // The labels and ticks of a scale from start over length pixels, the page edge at
    // origin + start, one unit u pixels long.
    static ScaleMarks MeasureMarks(int nStart, int nOrigin, int nLength, double dUnit);

private:
    // The page position under a client coordinate along the band, and the hit tolerance.
    int PagePosition(int nAlong, int* pTolerance) const;
    void DrawMeasure(CDC* pDC, int nStart, int nOrigin, int nLength, double dUnit);
    void DrawPosTop(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a);
    void DrawPosBottom(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a);
    void DrawPosLeft(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a);
    void DrawPosRight(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a);

    CVelzaQuorn4View* m_pView = nullptr;
    std::vector<Position> m_positions;
    bool m_bVertical = false;
    int m_nSelected = 0;
};

} // namespace vq
