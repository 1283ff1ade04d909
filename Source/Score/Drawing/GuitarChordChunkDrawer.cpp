/*
 * Turns a chord's size and scale into the lengths its diagram is drawn with. Each length is a
 * fixed fraction of the size: spacings are truncated, while strokes and marks are rounded up so
 * that a small diagram keeps them visible. In the device unit, size 100 at scale 50 gives a string
 * spacing of 7 (from 7.2) and a line of 1 (from 0.2).
 */
#include "Score/Drawing/GuitarChordChunkDrawer.h"

#include "Score/Symbols/Guitar/GuitarChunkData.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

constexpr double kUnitsPerMm = 28.346456692913385;

double UnitScale(int nUnit, double fScale)
{
    if (nUnit == CGuitarChordChunkDrawer::kUnitDevice)
        return fScale;
    if (nUnit == CGuitarChordChunkDrawer::kUnitPage)
        return fScale * kUnitsPerMm;
    return 0.0;
}

double Length(int nUnit, double fScale, int nSize, double fFactor)
{
    return nSize * fFactor * UnitScale(nUnit, fScale) / 100;
}

// Keeps a length inside int, whatever size and scale came in.
int ToInt(double value)
{
    // Converting a double beyond the range of int is undefined, so the clamp has to come before
    // the cast.
    return static_cast<int>(std::clamp(value, -2147483647.0, 2147483647.0));
}

} // namespace

CGuitarChordChunkDrawer::CGuitarChordChunkDrawer(CGuitarChunkData* pData, const CString& strLabel,
                                                 const tagLOGFONTA& font, uint32_t nLabelColor)
    : m_pData(pData), m_strLabel(strLabel), m_font(font), m_nLabelColor(nLabelColor)
{}

int CGuitarChordChunkDrawer::Scale(int nUnit, double fScale, int nSize, double fFactor)
{
    return ToInt(std::trunc(Length(nUnit, fScale, nSize, fFactor)));
}

int CGuitarChordChunkDrawer::Scale_ceil(int nUnit, double fScale, int nSize, double fFactor)
{
    return ToInt(std::ceil(Length(nUnit, fScale, nSize, fFactor)));
}

CGuitarChordChunkDrawer::Lengths CGuitarChordChunkDrawer::GetLengths(double fScale, int nSize) const
{
    Lengths lengths;
    lengths.stringSpacing = Scale(m_nUnit, fScale, nSize, 0.144);
    lengths.fretSpacing = Scale(m_nUnit, fScale, nSize, 0.16);
    lengths.line = Scale_ceil(m_nUnit, fScale, nSize, 0.004);
    lengths.nut = Scale_ceil(m_nUnit, fScale, nSize, 0.024);
    lengths.markRadius = Scale_ceil(m_nUnit, fScale, nSize, 0.04);
    lengths.markHeight = Scale_ceil(m_nUnit, fScale, nSize, 0.096);
    lengths.circleDrop = Scale_ceil(m_nUnit, fScale, nSize, 0.008);
    // The pen stays at least 1 even where the other lengths are 0, as in an unknown unit.
    lengths.pen = std::max(1, Scale_ceil(m_nUnit, fScale, nSize, 0.004));
    return lengths;
}

void CGuitarChordChunkDrawer::RepairCounts()
{
    if (!m_pData)
        return;
    int strings = m_pData->GetStringCount();
    int lines = m_pData->GetFretLines();
    if (lines == 0)
        lines = kDefaultLines;
    if (strings == 0)
        strings = kDefaultStrings;
    // Strings go in the high four bits and lines in the low four: 6 and 5 give 0x65. A count
    // already set is kept when the other one is filled in.
    m_pData->layout = static_cast<unsigned char>((strings << 4) | lines);
}

} // namespace vq
