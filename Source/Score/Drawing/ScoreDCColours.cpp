// The score colours: read from the application's settings at each paint, chosen by a symbol's
// state and voice, faded for the staves not being worked on.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"

#include <cstdio>

namespace vq {

namespace {

// Each byte of a colour mixed with a background: (colour + k x background) / (k + 1).
uint32_t Mixed(uint32_t nColour, uint32_t nBackground, uint32_t k)
{
    uint32_t nResult = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t c = (nColour >> shift) & 0xFF;
        const uint32_t b = (nBackground >> shift) & 0xFF;
        nResult |= ((c + k * b) / (k + 1)) << shift;
    }
    return nResult;
}

} // namespace

const std::array<CScoreDC::ColourProperty, CScoreDC::kColourCount> CScoreDC::kColourProperties = {{
    {1552, 0x000000}, // default
    {1554, 0x000000}, // voice 1
    {1555, 0x0000CC}, // voice 2
    {1556, 0x00CC00}, // voice 3
    {1557, 0xCC0000}, // voice 4
    {1558, 0x999999}, // hidden
    {1559, 0x999999}, // hidden voice 1
    {1560, 0x9999FF}, // hidden voice 2
    {1562, 0x99FF99}, // hidden voice 3
    {1563, 0xFF9999}, // hidden voice 4
    {1564, 0x0BADBF}, // selected
    {1565, 0x6DA4F4}, // highlighted
    {1567, 0x0AD500}, // highlighted event
    {1566, 0xFFFFFF}, // page background
    {1561, 0xC0FFFF}, // image page background
    {1553, 0xCCFFFF}, // error
    {1568, 0xF9ECD7}, // selected measure
    {1569, 0x86C888}, // margins
    {1570, 0xA44142}, // slurs
}};

uint32_t CScoreDC::GetDefaultColor(int nVoice, unsigned int nFlags, uint32_t nColor) const
{
    if (nFlags & kColorBlack)
        return 0;
    const bool bVoice = nVoice >= 0 && nVoice <= 3 && m_bVoiceColours;
    uint32_t nChosen = 0;
    if (nFlags & kColorPageBackground)
        nChosen = GetColour(kPageBackgroundColour);
    else if (nFlags & kColorHighlightedEvent)
        nChosen = GetColour(kHighlightedEventColour);
    else if (nFlags & kColorHighlighted)
        nChosen = GetColour(kHighlightedColour);
    else if (nFlags & kColorSelected)
        nChosen = GetColour(kSelectedColour);
    else if (nFlags & kColorSlur)
        nChosen = GetColour(kSlursColour);
    else if (nFlags & kColorHidden)
        nChosen = bVoice ? m_colours[kHiddenVoice1Colour + static_cast<size_t>(nVoice)] : GetColour(kHiddenColour);
    else if (nFlags & kColorOwn)
        nChosen = nColor;
    else
        nChosen = bVoice ? m_colours[kVoice1Colour + static_cast<size_t>(nVoice)] : GetColour(kDefaultColour);
    // Symbols of the staves that are not being worked on show at a third of their strength.
    if (nFlags & (kColorSelected | kColorHighlighted | kColorCurrentStaff | kColorPageBackground))
        return nChosen;
    return Mixed(nChosen, GetColour(kPageBackgroundColour), 2);
}

uint32_t CScoreDC::GetBackSystemColor() const
{
    return Mixed(GetColour(kDefaultColour), GetColour(kPageBackgroundColour), 7);
}

void CScoreDC::SetDefaultColor(unsigned int nFlags, int nVoice, uint32_t nColor)
{
    ++m_nColorDepth;
    // Every symbol sets and restores its colour: the line is formatted only for a recorder.
    if (m_pRecorder) {
        char line[96];
        std::snprintf(line, sizeof(line), "SetDefaultColor %#x %d %u", nFlags, nVoice, nColor);
        Record(line);
    }
    if (m_pPaintDC)
        SetColor(GetDefaultColor(nVoice, nFlags, nColor));
}

void CScoreDC::RestoreColor(int nCount)
{
    m_nColorDepth = nCount > m_nColorDepth ? 0 : m_nColorDepth - nCount;
    if (m_pRecorder) {
        char line[32];
        std::snprintf(line, sizeof(line), "RestoreColor %d", nCount);
        Record(line);
    }
    if (!m_pPaintDC)
        return;
    RestoreTextColor(nCount);
    RestoreBrush(nCount);
    RestorePen(nCount);
}

} // namespace vq
