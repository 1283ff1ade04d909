// Staves of the score drawing context: the record the layout pass keeps of each staff, pitch
// numbers to y and back, the size of a staff, and its lines and background.
//
// The position queries run for every note and every click: plain arithmetic on the current
// page's records, nothing allocated.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// The low 16 bits of a pitch number hold the step; the bits above them can name a neighbouring
// staff, so they are masked off before any arithmetic on the step.
constexpr uint32_t kStepMask = 0xFFFF;
// Two steps make one line distance, so the 8 steps between this and the bottom constant span four
// spaces, which is five lines.
constexpr uint32_t kTopOfFiveLines = 0x8008;
constexpr uint32_t kBottomOfFiveLines = 0x8000;
constexpr int kStaffPosX = 10;

} // namespace

// An ossia staff shows only inside its ranges, both ends included. One without ranges is hidden at
// every x, and a staff that is no ossia is never hidden.
bool CDCStaffInfo::OssiaHide(int x) const
{
    if (!isOssia)
        return false;
    for (const CZAZOssiaEnds& ends : ossiaEnds) {
        if (ends.start <= x && x <= ends.end)
            return false;
    }
    return true;
}

// Appends one record to the current page and makes it the current staff. Each call moves m_nStaffY
// down past the staff it adds, so the staves of a page must come in order from top to bottom.
void CScoreDC::CalculateStaff(int nNumber, CZAZStaff* pStaff, int32_t nSystemX, int32_t nSpaceAbove,
                              int32_t nLineDistance, int32_t nSpaceBelow, int nStavesInLine, bool bFlag04, bool bFlag08,
                              bool bFirst, bool bLast, bool bOssia, int, int32_t nTopPitch, int32_t nBottomPitch)
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    std::vector<CDCStaffInfo>& staves = m_pages[static_cast<size_t>(m_nCurrentPage)].staves;
    m_nCurrentStaff = static_cast<int>(staves.size());
    // Indices are kept rather than a pointer to the record, because a later push_back may move the
    // vector's elements.
    m_staffIndex[pStaff] = {m_nCurrentPage, m_nCurrentStaff};
    m_nStaffY = ClampToInt32(int64_t(m_nStaffY) + nSpaceAbove);
    CDCStaffInfo record;
    record.top = Zoomed(m_nStaffY);
    // The zoom is a percentage. The exact distance keeps its fraction for the floating-point
    // queries while the integer one is cut: 25 at 50% gives 12.5 and 12.
    record.lineDistanceExact = nLineDistance * m_fZoom / 100;
    // The limit is applied before the cast, since converting a double beyond the range of int is
    // undefined.
    record.lineDistance = static_cast<int>(std::min(record.lineDistanceExact, double{kLargestLineDistance}));
    // With at least 2 here, half a line distance is at least one device unit and neighbouring
    // steps stay apart at small zooms. The exact value is left as it is.
    if (record.lineDistance < 3)
        record.lineDistance = 2;
    record.x = ClampToInt32(int64_t(m_nStaffOriginX) + nSystemX);
    record.spaceAbove = Zoomed(nSpaceAbove);
    record.spaceBelow = Zoomed(nSpaceBelow);
    record.stavesInLine = nStavesInLine;
    record.topPitch = nTopPitch;
    record.bottomPitch = nBottomPitch;
    record.isOssia = bOssia;
    record.flags = (bFirst ? CDCStaffInfo::kFirstInLine : 0) | (bLast ? CDCStaffInfo::kLastInLine : 0)
                   | (bFlag04 ? 0x04 : 0) | (bFlag08 ? 0x08 : 0);
    record.number = nNumber;
    record.scoreLineDistance = nLineDistance;
    staves.push_back(std::move(record));
    // The running y stays in score units, so rounding by the zoom does not add up from staff to
    // staff. With m_nStaffY at 100 after the space above, a line distance of 20, pitches 8 steps
    // apart and 60 below, the next staff starts from 100 + 60 + 80 = 240.
    m_nStaffY =
        ClampToInt32(int64_t(m_nStaffY) + nSpaceBelow + (int64_t(nTopPitch) - nBottomPitch) * nLineDistance / 2);
}

// Works on any staff already calculated, not just the current one, and adds its bit to the flags
// already there. A staff without a valid record is ignored.
void CScoreDC::MarkOpensBracket(const CZAZStaff* pStaff)
{
    const auto found = m_staffIndex.find(pStaff);
    if (found == m_staffIndex.end() || found->second.page < 0 || found->second.page >= static_cast<int>(m_pages.size()))
        return;
    std::vector<CDCStaffInfo>& staves = m_pages[static_cast<size_t>(found->second.page)].staves;
    if (found->second.record >= 0 && found->second.record < static_cast<int>(staves.size()))
        staves[static_cast<size_t>(found->second.record)].flags |= CDCStaffInfo::kOpensBracket;
}

// A staff that was never calculated selects the first record of the first page, so later queries
// answer for that one instead of failing.
void CScoreDC::SetCurrentStaff(CZAZStaff* pStaff)
{
    m_pCurrentStaff = pStaff;
    const auto found = m_staffIndex.find(pStaff);
    if (found == m_staffIndex.end()) {
        m_nCurrentPage = 0;
        m_nCurrentStaff = 0;
    } else {
        m_nCurrentPage = found->second.page;
        m_nCurrentStaff = found->second.record;
    }
}

bool CScoreDC::IsInCurrentStaffSpace(int y) const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!pRecord)
        return false;
    // The spaces were zoomed when the record was made, so they compare directly with a device y.
    // Both limits count as inside, and the sums are 64-bit so that they cannot wrap.
    const int64_t top = int64_t(pRecord->top) - pRecord->spaceAbove;
    const int64_t bottom = int64_t(BottomOf(*pRecord)) + pRecord->spaceBelow;
    return top <= y && y <= bottom;
}

void CScoreDC::SetupDrawingPositionForStaff()
{
    if (const CDCStaffInfo* pRecord = CurrentRecord())
        m_nStaffOriginX = pRecord->x;
}

const CDCPageInfo* CScoreDC::CurrentPageInfo() const
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return nullptr;
    return &m_pages[static_cast<size_t>(m_nCurrentPage)];
}

// Null only when the current page is invalid or has no staves; otherwise the staff index is
// clamped to a real record. The pointer goes into the page's vector, so it must not be held across
// CalculateStaff.
const CDCStaffInfo* CScoreDC::CurrentRecord() const
{
    const CDCPageInfo* pPage = CurrentPageInfo();
    if (!pPage || pPage->staves.empty())
        return nullptr;
    const int nLast = static_cast<int>(pPage->staves.size()) - 1;
    return &pPage->staves[static_cast<size_t>(std::clamp(m_nCurrentStaff, 0, nLast))];
}

// Picks the record a pitch refers to: the current staff, or the one below or above it when the
// pitch carries that flag. nOffset is a device distance the caller must add to the y it computes.
const CDCStaffInfo* CScoreDC::RecordForPitch(uint32_t nPitch, int& nOffset) const
{
    nOffset = 0;
    const CDCPageInfo* pPage = CurrentPageInfo();
    if (!pPage || pPage->staves.empty())
        return nullptr;
    int nIndex = m_nCurrentStaff;
    const uint32_t nStaffFlags = nPitch & kPitchStaffMask;
    if (nStaffFlags == kPitchStaffBelow)
        ++nIndex;
    else if (nStaffFlags == kPitchStaffAbove)
        --nIndex;
    const int nCount = static_cast<int>(pPage->staves.size());
    // There is no staff above the first one, so its own record stands in, shifted up by its space
    // above. Past the last staff the same is done downwards with the space below.
    if (nIndex < 0) {
        nOffset = -pPage->staves.front().spaceAbove;
        return &pPage->staves.front();
    }
    if (nIndex >= nCount) {
        nOffset = pPage->staves.back().spaceBelow;
        return &pPage->staves.back();
    }
    return &pPage->staves[static_cast<size_t>(nIndex)];
}

// Higher pitches lie at smaller y, half a line distance per step from the top line. With top 200,
// topPitch 0x8008 and a line distance of 12, pitch 0x8004 gives 200 + 4 * 12 / 2 = 224.
int32_t CScoreDC::GetScaledPosForPitch(uint32_t nPitch) const
{
    int nOffset = 0;
    const CDCStaffInfo* pRecord = RecordForPitch(nPitch, nOffset);
    if (!pRecord)
        return 0;
    const int64_t nStep = nPitch & kStepMask;
    // Multiplying before halving keeps odd distances right: at a line distance of 5, two steps
    // give 5, not 4.
    return DeviceClamped(int64_t(nOffset) + pRecord->top + (pRecord->topPitch - nStep) * pRecord->lineDistance / 2);
}

// The same position from the exact line distance, neither rounded nor clamped, so it can differ
// slightly from the integer version, most of all where the integer distance was raised to 2.
double CScoreDC::GetScaledPosForPitchF(uint32_t nPitch) const
{
    int nOffset = 0;
    const CDCStaffInfo* pRecord = RecordForPitch(nPitch, nOffset);
    if (!pRecord)
        return 0.0;
    const double fStep = nPitch & kStepMask;
    return nOffset + pRecord->top + (pRecord->topPitch - fStep) * pRecord->lineDistanceExact * 0.5;
}

double CScoreDC::GetScaledPosForPitchExF(int32_t nPitchEx) const
{
    // An extended pitch is a pitch number times 256 plus a fraction in the low byte. The unsigned
    // cast keeps the shift from copying a sign bit into the staff flags.
    const uint32_t nPitch = static_cast<uint32_t>(nPitchEx) >> 8;
    int nOffset = 0;
    const CDCStaffInfo* pRecord = RecordForPitch(nPitch, nOffset);
    if (!pRecord)
        return 0.0;
    const double fStep = nPitch & kStepMask;
    // The fraction raises the position by up to half a line distance. That half is cut to a whole
    // number even here: 12.5 gives 6, and a fraction of 128 then gives 6 * 128 / 255 = 3.
    const int64_t f = int64_t(static_cast<int>(pRecord->lineDistanceExact / 2)) * (nPitchEx & 0xFF) / 255;
    // Beyond the page's first or last staff the offset counts twice: once for the record that
    // gives the fraction and once for the pitch's own, which are the same record.
    return nOffset + (nOffset + pRecord->top + (pRecord->topPitch - fStep) * pRecord->lineDistanceExact * 0.5)
           - static_cast<double>(f);
}

int32_t CScoreDC::GetScaledPosForPitchEx(int32_t nPitchEx) const
{
    const uint32_t nPitch = static_cast<uint32_t>(nPitchEx) >> 8;
    int nOffset = 0;
    const CDCStaffInfo* pRecord = RecordForPitch(nPitch, nOffset);
    if (!pRecord)
        return 0;
    const int64_t nStep = nPitch & kStepMask;
    const int64_t f = int64_t(pRecord->lineDistance / 2) * (nPitchEx & 0xFF) / 255;
    return DeviceClamped(int64_t(nOffset) + nOffset + pRecord->top
                         + (pRecord->topPitch - nStep) * pRecord->lineDistance / 2 - f);
}

int CScoreDC::GetScaledLineDistance() const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    return pRecord ? pRecord->lineDistance : 0;
}

// Masking both pitches removes any neighbour flag, so both ends are looked up on the current
// staff.
int CScoreDC::GetScaledStaffYCenter() const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!pRecord)
        return 0;
    const int64_t top = GetScaledPosForPitch(static_cast<uint32_t>(pRecord->topPitch) & kStepMask);
    const int64_t bottom = GetScaledPosForPitch(static_cast<uint32_t>(pRecord->bottomPitch) & kStepMask);
    return ClampToInt32((top + bottom) / 2);
}

int32_t CScoreDC::GetStaffTopLineY() const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    return pRecord ? pRecord->top : 0;
}

// The zoomed distance in device units; without a record it falls back to m_nLineDistance.
int32_t CScoreDC::GetDrawingLineSpacing() const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    return pRecord ? pRecord->lineDistance : m_nLineDistance;
}

// The distance as the layout passed it in, before the zoom, unlike GetDrawingLineSpacing.
int32_t CScoreDC::GetLineDistance() const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    return pRecord ? pRecord->scoreLineDistance : m_nLineDistance;
}

// The inverse of GetScaledPosForPitch for one record, giving a bare step without staff flags.
uint32_t CScoreDC::StepOn(const CDCStaffInfo& record, int y) const
{
    const double h = std::max(1.0, record.lineDistance * 0.5);
    // Adding 0.5 before the cut rounds to the nearest step. With top 200, h 6 and topPitch 0x8008,
    // y 224 gives 4.5, cut to 4, hence 0x8004.
    const double t = (static_cast<double>(y) - record.top) / h + 0.5;
    const int64_t nWhole = static_cast<int64_t>(std::trunc(t));
    // trunc cuts towards zero, so above the top line one more step is added: y 194 gives -0.5, cut
    // to 0, hence 0x8009.
    const int64_t nStep = y < record.top ? record.topPitch + 1 - nWhole : record.topPitch - nWhole;
    return static_cast<uint32_t>(nStep) & kStepMask;
}

// Turns a y into a pitch with a flag for the staff it belongs to. A neighbour is considered only
// within the same line of staves and only when its number follows on directly; the upper one is
// tried first. Without any record the result is 0, with no flag set.
uint32_t CScoreDC::GetStaffPitchNumber(int y, bool bChooseNeighbour, int nPreferred) const
{
    const CDCPageInfo* pPage = CurrentPageInfo();
    const CDCStaffInfo* pCurrent = CurrentRecord();
    if (!pCurrent)
        return 0;
    const uint32_t d = StepOn(*pCurrent, y);
    if (bChooseNeighbour) {
        // The index is taken from the record, not from m_nCurrentStaff, because CurrentRecord may
        // have clamped it.
        const size_t nIndex = static_cast<size_t>(pCurrent - pPage->staves.data());
        if (nIndex > 0 && !(pCurrent->flags & CDCStaffInfo::kFirstInLine)
            && pPage->staves[nIndex - 1].number == pCurrent->number - 1) {
            const uint32_t e = StepOn(pPage->staves[nIndex - 1], y);
            // The upper staff wins when y is above its bottom line, or when the caller prefers it
            // and y is above the current staff's top line. The test for the staff below mirrors
            // this.
            if ((nPreferred == static_cast<int>(kPitchStaffAbove) && d > kTopOfFiveLines) || e > kBottomOfFiveLines)
                return e | kPitchStaffAbove;
        }
        if (nIndex + 1 < pPage->staves.size() && !(pCurrent->flags & CDCStaffInfo::kLastInLine)
            && pPage->staves[nIndex + 1].number == pCurrent->number + 1) {
            const uint32_t e = StepOn(pPage->staves[nIndex + 1], y);
            if ((nPreferred == static_cast<int>(kPitchStaffBelow) && d < kBottomOfFiveLines) || e < kTopOfFiveLines)
                return e | kPitchStaffBelow;
        }
    }
    return d | kPitchCurrentStaff;
}

// Reads the step on a given record without touching the current staff; the result carries no staff
// flag, and an invalid index gives 0.
uint32_t CScoreDC::GetStaffPitchNumber(int y, int nPage, int nRecord) const
{
    if (nPage < 0 || nPage >= static_cast<int>(m_pages.size()))
        return 0;
    const std::vector<CDCStaffInfo>& staves = m_pages[static_cast<size_t>(nPage)].staves;
    if (nRecord < 0 || nRecord >= static_cast<int>(staves.size()))
        return 0;
    return StepOn(staves[static_cast<size_t>(nRecord)], y);
}

// Finds the nearest step, then measures how far y is from it in 256ths of the way to the next
// lower step. If the step lies at 224 and the next at 230, y 222 gives -2 * 256 / 6 = -85, so 85
// is added to the pitch times 256.
int32_t CScoreDC::GetStaffPitchExNumber(int y, bool bChooseNeighbour, int nPreferred) const
{
    const uint32_t p = GetStaffPitchNumber(y, bChooseNeighbour, nPreferred >> 8);
    const int64_t yp = GetScaledPosForPitch(p);
    const int64_t yq = GetScaledPosForPitch(p - 1);
    const int64_t nWhole = int64_t(p) * 256;
    // Both positions coincide when there is no record, and the division below would then be by
    // zero.
    if (yq == yp)
        return static_cast<int32_t>(nWhole);
    return static_cast<int32_t>(nWhole - ((y - yp) * 256) / (yq - yp));
}

uint32_t CScoreDC::GetTabulaturePitchNumber(int y) const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!pRecord)
        return 0;
    const int nPage = m_nCurrentPage;
    const int nRecord = static_cast<int>(pRecord - m_pages[static_cast<size_t>(nPage)].staves.data());
    return GetTabulaturePitchNumber(y, nPage, nRecord) | kPitchCurrentStaff;
}

// Snaps to whole lines: each line distance below the top counts as two steps. With top 200 and a
// distance of 12, y 215 gives 1.75, cut to 1, hence topPitch - 2.
uint32_t CScoreDC::GetTabulaturePitchNumber(int y, int nPage, int nRecord) const
{
    if (nPage < 0 || nPage >= static_cast<int>(m_pages.size()))
        return 0;
    const std::vector<CDCStaffInfo>& staves = m_pages[static_cast<size_t>(nPage)].staves;
    if (nRecord < 0 || nRecord >= static_cast<int>(staves.size()))
        return 0;
    const CDCStaffInfo& record = staves[static_cast<size_t>(nRecord)];
    const int L = record.lineDistance < 2 ? 1 : record.lineDistance;
    const double t = (static_cast<double>(y) - record.top) / L + 0.5;
    const int64_t nStep = record.topPitch + (y < record.top ? 1 : 0) - 2 * static_cast<int64_t>(std::trunc(t));
    return static_cast<uint32_t>(nStep) & kStepMask;
}

// Measures from top line to bottom line, without the spaces around them. It leaves pStaff as the
// current staff, which later queries will use.
int CScoreDC::GetStaffHeight(CZAZStaff* pStaff)
{
    SetCurrentStaff(pStaff);
    const CDCStaffInfo* pRecord = CurrentRecord();
    return pRecord ? DeviceClamped(int64_t(BottomOf(*pRecord)) - pRecord->top) : 0;
}

// Spans the full width of the zoomed page rather than starting at the staff's own x; vertically it
// covers the lines alone.
CRect CScoreDC::GetStaffRect() const
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!pRecord)
        return CRect(0, 0, 0, 0);
    const CRect page = ZoomedPageRect(m_nCurrentPage);
    return CRect(page.left, pRecord->top, page.right, BottomOf(*pRecord));
}

// Also changes the current staff. The y includes the space above the staff, and the inset from the
// page's left edge is a fixed device distance that does not grow with the zoom.
CPoint CScoreDC::GetStaffPos(CZAZStaff* pStaff)
{
    SetCurrentStaff(pStaff);
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!pRecord)
        return CPoint(0, 0);
    return CPoint(ZoomedPageRect(m_nCurrentPage).left + kStaffPosX, pRecord->top - pRecord->spaceAbove);
}

} // namespace vq
