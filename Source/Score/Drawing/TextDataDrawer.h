#pragma once
// Lays out and measures a text block in its text style of the score: the style's font scaled
// to the drawing (127 units a point at scale 100, so that scale 100 measures in score units),
// one line under the other. Measuring selects the drawer's font for the call only, unless a
// caller holds it selected across calls.

#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GdiTypes.h"

#include <array>
#include <cstdint>
#include <string>

namespace vq {

class CDC;
class CETextStyleMgr;
class CTextData;

class CTextDataDrawer
{
public:
    enum FrameType
    {
        kFrameRectangle = 0,
        kFrameEllipse = 1,
    };

    // The block's style, or style 0 for an index outside the table; without a table a plain
    // font of the default face.
    CTextDataDrawer(CDC* pDC, const CTextData& text, const CETextStyleMgr* pStyles, double fScale, bool bEditing);
    ~CTextDataDrawer();
    CTextDataDrawer(const CTextDataDrawer&) = delete;
    CTextDataDrawer& operator=(const CTextDataDrawer&) = delete;

    // Nested selection of the drawer's font.
    void BeginFontUsage();
    void EndFontUsage();

    uint32_t GetAttributes() const { return m_nAttributes; }
    // Width of the first n characters of a line (the index clamped to the last line).
    int GetXCarretPos(int nLine, int nCount);
    int GetLineWidth(int nLine);
    int GetLineWidthFast(int nLine);
    // The widest line; 0 without lines.
    int GetTextWidth();
    int GetTextWidthFast();
    // Lines x the line advance (-H for the usual negative character height).
    int GetTextHeight() const;
    // The scaled font height H.
    int GetFontHeight() const { return m_font.lfHeight; }
    // The line advance of the table's style at the scale, as a block of it measures, without
    // making its font.
    static int32_t LineHeightOfStyle(const CETextStyleMgr* pStyles, int nStyle, double fScale);

    // Draws every line in the device's text colour, line i with its bottom at y - (i + 1) H
    // (left-aligned at x, centred on it when editing), and the style's frame.
    void Draw(int x, int y);
    // One line (the last for an index past it) at the current alignment.
    void DrawTextLine(int nLine, int x, int y);
    // The frame of a rehearsal text round the block whose top-left is (x, y).
    void DrawRehearsalFrame(CDC* pDC, int x, int y, FrameType kind);
    // The caret place under a point relative to the block: the character index (-1 at or left
    // of the line's start) and the line, y / -H unclamped.
    void GetCarretPosForPoint(int x, int y, int& nChar, int& nLine);
    // The caret before a character of a line, inverting what lies under it (so that the second
    // drawing, showing or not, takes it away again), and the rectangles of a selection.
    void DrawCarret(int x, int y, int nChar, int nLine, bool bVisible);
    void DrawSelection(CDC* pDC, int x, int y, int nStartChar, int nStartLine, int nEndChar, int nEndLine);
    // The advance of every character code 0 to 255 in the drawer's font.
    void CreateWidths();
    bool HasWidths() const { return m_bWidthsValid; }
    int GetCharWidth(unsigned char c) const { return m_widths[c]; }

private:
    // The line, the index clamped to the last one; null without lines.
    const std::u32string* Line(int nLine) const;
    int Extent(const std::u32string& text);
    int WidestLine(int (CTextDataDrawer::*pWidth)(int));
    // The vertical extent of the caret on a line of a block at y.
    void CaretRows(int y, int nLine, int& nTop, int& nBottom) const;

    const CTextData& m_text;
    CDC* m_pDC = nullptr;
    tagLOGFONTA m_font{};
    uint32_t m_nAttributes = 0;
    CFont m_cFont;
    CFont* m_pOldFont = nullptr;
    int m_nUsage = 0;
    double m_fScale = 100.0;
    bool m_bEditing = false;
    std::array<int, 256> m_widths{};
    bool m_bWidthsValid = false;
};

} // namespace vq
