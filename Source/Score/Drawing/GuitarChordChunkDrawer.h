#pragma once
// The drawer of one guitar chord symbol: the chord's record (not owned and never changed by a
// drawing, which takes unset string and line counts as the defaults), the chord name, the name's font and colour, and the unit
// its lengths are in. A drawing context makes the drawing; the drawer carries what it needs and
// computes the diagram's lengths.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

class CDC;
class CDravikFont;
struct CGuitarChunkData;

class CGuitarChordChunkDrawer
{
public:
    // Lengths in device units, or with the scale taken per millimetre of the page.
    static constexpr int kUnitDevice = 0;
    static constexpr int kUnitPage = 1;
    static constexpr int kDefaultLines = 5;
    static constexpr int kDefaultStrings = 6;

    CGuitarChordChunkDrawer() = default;
    CGuitarChordChunkDrawer(CGuitarChunkData* pData, const CString& strLabel, const tagLOGFONTA& font,
                            uint32_t nLabelColor);
    virtual ~CGuitarChordChunkDrawer() = default;

    void SetUnit(int nUnit) { m_nUnit = nUnit; }
    int GetUnit() const { return m_nUnit; }
    CGuitarChunkData* GetData() const { return m_pData; }
    const CString& GetLabel() const { return m_strLabel; }
    const tagLOGFONTA& GetLabelFont() const { return m_font; }
    uint32_t GetLabelColor() const { return m_nLabelColor; }

    // A length of the diagram, k x size x the unit's scale / 100, truncated or rounded up; every
    // length is 0 in a unit other than the two known ones.
    static int Scale(int nUnit, double fScale, int nSize, double fFactor);
    static int Scale_ceil(int nUnit, double fScale, int nSize, double fFactor);

    // The lengths of one drawing at the size and scale.
    struct Lengths
    {
        int stringSpacing = 0;
        int fretSpacing = 0;
        int line = 0;
        int nut = 0;
        int markRadius = 0;
        int markHeight = 0;
        int circleDrop = 0;
        int pen = 0;
    };
    Lengths GetLengths(double fScale, int nSize) const;
    // Unset counts become 5 lines and 6 strings, written into the record, for an edit that means
    // to store them; no record, no change. Drawing uses the defaults without writing them.
    void RepairCounts();

    // State flags of the drawing that choose the name's colour.
    static constexpr unsigned int kSelected = 0x01;
    static constexpr unsigned int kHighlighted = 0x02;
    static constexpr unsigned int kFullStrength = 0x08;
    static constexpr unsigned int kBlack = 0x80;
    // Draws the chord with (x, y) at the middle of the diagram's bottom edge. Mode 0 draws the
    // diagram with the name above it, 1 the diagram only, 2 the name only, others nothing. The
    // string x and line y values go to the vectors given.
    void Draw(CDC* pDC, int x, int y, int nSize, double fScale, std::vector<int>* pStringX, std::vector<int>* pLineY,
              uint32_t nGridColor, uint32_t nMarkColor, unsigned int nFlags, int nMode);
    // The same with the notation font cache bound to the device: the name is then the cache's
    // chord label, large above a diagram.
    void Draw(CDC* pDC, CDravikFont* pFontCache, int x, int y, int nSize, double fScale, std::vector<int>* pStringX,
              std::vector<int>* pLineY, uint32_t nGridColor, uint32_t nMarkColor, unsigned int nFlags, int nMode);
    // Mode 0 centred on (x, y); DrawMidY with x at the diagram's left edge instead.
    void DrawMid(CDC* pDC, int x, int y, int nSize, double fScale, std::vector<int>* pStringX, std::vector<int>* pLineY,
                 uint32_t nGridColor, uint32_t nMarkColor, unsigned int nFlags);
    void DrawMidY(CDC* pDC, int x, int y, int nSize, double fScale, std::vector<int>* pStringX,
                  std::vector<int>* pLineY, uint32_t nGridColor, uint32_t nMarkColor, unsigned int nFlags);
    uint32_t GetNameColor() const { return m_nNameColor; }

private:
    void DrawGuitarChordGrid(std::vector<int>* pStringX, std::vector<int>* pLineY);
    void DrawGuchX(int nString);
    void DrawGuchO(int nString);
    void DrawGuchOFilled(int nString, int nFret);
    void DrawArc(int nFirst, int nLast, int nFret);
    void DrawFretShift();
    void DrawChordName(CDravikFont* pFontCache, bool bAlone, bool bLarge);
    int MarkX(int nString) const;
    // The diagram's width and height at the size and scale, unset counts taken as the defaults.
    std::pair<int, int> DiagramSize(int nSize, double fScale) const;
    // A line one pixel thick, or a filled rectangle of the thickness.
    void DrawBar(int x1, int y1, int x2, int y2);
    // Text in a font made from the label font at the height, with the alignment.
    void DrawLabelText(int x, int y, int nHeight, uint32_t nAlign, const CString& strText);

    int m_nUnit = kUnitDevice;
    CGuitarChunkData* m_pData = nullptr;
    CString m_strLabel;
    tagLOGFONTA m_font{};
    uint32_t m_nLabelColor = 0;
    // Set by each drawing.
    CDC* m_pDC = nullptr;
    Lengths m_lengths{};
    int m_nStrings = 0;
    int m_nLines = 0;
    int m_nLeft = 0;
    int m_nTop = 0;
    uint32_t m_nGridColor = 0;
    uint32_t m_nMarkColor = 0;
    uint32_t m_nNameColor = 0;
};

} // namespace vq
