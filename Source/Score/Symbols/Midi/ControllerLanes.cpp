// The velocity and tempo lanes of a line staff: built from the staff's rectangles and the
// line's tempo symbols on first use, drawn over the staff, and edited by drawing over them.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <cstdio>
#include <cstdlib>

namespace vq {

namespace {

// FillTableForDynamicChunks lets a hairpin shape the events at exactly this velocity; an event
// with another value keeps its own height.
constexpr int kVelocityWithoutMark = 85;
constexpr int kLaneTopVelocity = 128;
constexpr int32_t kTempoMarkPermill = 100;
constexpr int32_t kTempoRectWidth = 5;
constexpr int32_t kVelocityRectWidth = 4;
// Flags kept when a lane y comes from drawing terms: the staff bits go.
constexpr uint32_t kStaffFlagsCleared = 0xD0FFFFFF;

bool IsTempoSymbol(uint32_t nTag)
{
    return nTag == CTempoMarkChunk::kTag || nTag == CTempoSymbolChunk::kTag || nTag == CTempoRubatoChunk::kTag;
}

// Null for other chunks and for events without notes, which get no bar in the velocity lane.
CVerticalEventChunk* EventWithNotes(CChunk* pChunk)
{
    if (!pChunk || pChunk->GetTag() != CVerticalEventChunk::kTag)
        return nullptr;
    auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
    return pVE && pVE->GetNumberNotes() > 0 ? pVE : nullptr;
}

const CMeasure* MeasureOfStem(const CStemChunk* pStem)
{
    const CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    return pVE ? pVE->GetMeasure() : nullptr;
}

// A missing measure or system counts as no time, so the sums built from it simply do not grow.
int32_t SystemTimeOf(const CMeasure* pMeasure)
{
    const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    return pSystem ? pSystem->GetFullTime() : 0;
}

template <class Record>
void ReturnAll(CRectManager<Record>* pPool, std::vector<int>& list)
{
    // The list is emptied by the swap even when there is no pool, so the staff keeps no index of a
    // returned record.
    std::vector<int> indexes;
    indexes.swap(list);
    if (!pPool)
        return;
    for (int index : indexes) {
        (*pPool)[index].SetStaff(nullptr);
        // The staff pointer is cleared before this, so a record waiting in the pool does not point
        // to a staff that may be gone.
        pPool->Return(index);
    }
}

} // namespace

// Climbs from the staff to its score and remembers the addresses of the score's two pools. If a
// link is missing, nothing is stored and the next call tries again.
bool CZAZStaff::FindLanePools()
{
    if (m_pVelocityPool && m_pTempoPool)
        return true;
    const CSystemManager* pManager = m_pStaff ? m_pStaff->GetSystemManager() : nullptr;
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    if (!pScore)
        return false;
    m_pVelocityPool = &pScore->GetVelocityRects();
    m_pTempoPool = &pScore->GetTempoRects();
    return true;
}

void CZAZStaff::RemoveGrctControllersPitchesRectangles()
{
    ReturnAll(m_pVelocityPool, m_velocityRects);
    m_bVelocityRectsReady = false;
}

void CZAZStaff::RemoveGrctControllersTempoRectangles()
{
    ReturnAll(m_pTempoPool, m_tempoRects);
    m_bTempoRectsReady = false;
}

void CZAZStaff::RemoveControllerRectangles()
{
    RemoveGrctControllersPitchesRectangles();
    RemoveGrctControllersTempoRectangles();
}

// Old records go back first, so calling this again leaves no duplicates. When the pools cannot be
// found the ready flag stays false and the next drawing tries again.
void CZAZStaff::CalculateGrctControllersPitchesRectangles()
{
    RemoveGrctControllersPitchesRectangles();
    if (!m_pRectPool || !FindLanePools())
        return;
    for (int index : m_objectRects) {
        const CStaffRect& rect = (*m_pRectPool)[index];
        CVerticalEventChunk* pVE = EventWithNotes(rect.GetChunk());
        if (!pVE)
            continue;
        const int32_t x = rect.GetRect().left;
        const int record = m_pVelocityPool->Take();
        (*m_pVelocityPool)[record].Set(pVE, x - kVelocityRectWidth, kLaneStaffFlag + kLaneBottom, x,
                                       kLaneStaffFlag + kLaneTop, x - kVelocityRectWidth);
        m_velocityRects.push_back(record);
    }
    for (int record : m_velocityRects)
        (*m_pVelocityPool)[record].SetStaff(this);
    m_bVelocityRectsReady = true;
}

// Gives the times of the first and last stem on one running scale, adding a system's full time on
// entering its measure. With measures of 1920, a first stem at 480 and a last one at 240 in the
// next measure give 480 and 2160. FillTableForDynamicChunks must sum in the same way, or its last
// stem misses the end value.
void CZAZStaff::CalculateStartEndTimes(const std::vector<CStemChunk*>& stems, int32_t& nStart, int32_t& nEnd) const
{
    nStart = nEnd = 0;
    if (stems.empty())
        return;
    const CVerticalEventChunk* pFirst = stems.front()->GetVE();
    const CVerticalEventChunk* pLast = stems.back()->GetVE();
    nStart = pFirst ? pFirst->GetTimePos() : 0;
    int64_t end = pLast ? pLast->GetTimePos() : 0;
    if (MeasureOfStem(stems.front()) != MeasureOfStem(stems.back())) {
        const CMeasure* pPrevMeasure = MeasureOfStem(stems.front());
        for (const CStemChunk* pStem : stems) {
            const CMeasure* pMeasure = MeasureOfStem(pStem);
            if (pMeasure != pPrevMeasure)
                end += SystemTimeOf(pMeasure);
            pPrevMeasure = pMeasure;
        }
    }
    nEnd = ClampToInt32(end);
}

void CZAZStaff::FillTableForDynamicChunks(const std::vector<CStemChunk*>& stems, int a, int b,
                                          std::map<int, int32_t>& table) const
{
    // Without a change of velocity there is no ramp, and the heights the caller entered stay.
    if (a == b || stems.empty() || !m_pRectPool)
        return;
    int32_t t0 = 0;
    int32_t t1 = 0;
    CalculateStartEndTimes(stems, t0, t1);
    const int64_t span = int64_t(t1) - t0;
    const int64_t range = std::abs(b - a);
    int64_t sum = 0;
    const CMeasure* pPrevMeasure = MeasureOfStem(stems.front());
    for (const CStemChunk* pStem : stems) {
        const CVerticalEventChunk* pVE = pStem->GetVE();
        const int index = pVE ? FindStaffRectForVerticalEvent(pVE) : -1;
        // The first stem without a rectangle on this staff ends the walk; stems after it are not
        // entered.
        if (index < 0)
            break;
        const CMeasure* pMeasure = MeasureOfStem(pStem);
        if (pMeasure != pPrevMeasure)
            sum += SystemTimeOf(pMeasure);
        pPrevMeasure = pMeasure;
        int64_t g = a;
        // Stems at one single time leave no span to divide by and stay at a. Otherwise the value
        // moves with time: from 60 to 100 over 1920, a stem at 480 gets 60 + 480 * 40 / 1920 = 70.
        if (span > 0) {
            const int64_t step = (pVE->GetTimePos() + sum - t0) * range / span;
            g = b < a ? a - step : a + step;
        }
        const int velocity = pVE->GetVelocity();
        // Replaces the height the caller entered from the event's own velocity.
        table[index] = velocity == kVelocityWithoutMark ? ClampToInt32(g * kLaneVelocityStep + kLaneBottom)
                                                        : GetLaneYForVelocity(velocity);
    }
}

// The events' own heights go into the table first and the hairpins then overwrite some of them;
// the other order would lose the ramps. The rectangles built here are not used for drawing but for
// finding and editing events.
void CZAZStaff::DrawVelocityControllers(CScoreDC& dc)
{
    if (IsOssia() || !m_pRectPool)
        return;
    if (!m_bVelocityRectsReady)
        CalculateGrctControllersPitchesRectangles();
    std::map<int, int32_t> table;
    for (int index : m_objectRects) {
        if (const CVerticalEventChunk* pVE = EventWithNotes((*m_pRectPool)[index].GetChunk()))
            table[index] = GetLaneYForVelocity(pVE->GetVelocity());
    }
    for (int index : m_objectRects) {
        CChunk* pChunk = (*m_pRectPool)[index].GetChunk();
        if (!pChunk || (pChunk->GetTag() != CHarpinChunk::kTag && pChunk->GetTag() != CCrescendoChunk::kTag))
            continue;
        const auto* pPiece = dynamic_cast<const CDynamicCommonChunk*>(pChunk);
        const CDynamicCommonChunkData* pData = pPiece ? pPiece->GetData() : nullptr;
        if (pData)
            FillTableForDynamicChunks(pData->GetAssociatedStems(), pData->GetBeginVelocity(), pData->GetEndVelocity(),
                                      table);
    }
    for (const auto& [index, y] : table) {
        // Two left of the event, the middle of its controller rectangle: an event at 100 has the
        // rectangle 96 to 100 and its line at 98.
        const int32_t x = (*m_pRectPool)[index].GetRect().left - 2;
        dc.DrawVLineForGrctController(x, kLaneBottom, y, static_cast<int32_t>(kLaneColor));
    }
}

// Does not build the rectangles, so it finds nothing before they exist. Borders count as inside,
// the first hit wins, and y must carry the staff flag that the rectangles were given.
CVerticalEventChunk* CZAZStaff::FindGrctVelocityControllerVerticalEvent(int32_t x, int32_t y) const
{
    if (!m_pVelocityPool)
        return nullptr;
    for (int index : m_velocityRects) {
        const CVelocityControllerRect& record = (*m_pVelocityPool)[index];
        const CRect& rect = record.GetRect();
        if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom)
            return dynamic_cast<CVerticalEventChunk*>(record.GetChunk());
    }
    return nullptr;
}

bool CZAZStaff::UpdateGrctControllerVerticalEvents(CScoreOperator* pOperator, int32_t x1, int32_t y1, int32_t x2,
                                                   int32_t y2)
{
    // A vertical stroke has no slope and would divide by zero below.
    if (x1 == x2 || !m_pVelocityPool)
        return false;
    y1 = static_cast<int32_t>(static_cast<uint32_t>(y1) & kStaffFlagsCleared);
    y2 = static_cast<int32_t>(static_cast<uint32_t>(y2) & kStaffFlagsCleared);
    // The ends are ordered by x, each taking its y along, so that the stroke may be drawn in
    // either direction.
    const bool bFirstLeft = x1 < x2;
    const int32_t xl = bFirstLeft ? x1 : x2;
    const int32_t yl = bFirstLeft ? y1 : y2;
    const int32_t xr = bFirstLeft ? x2 : x1;
    const int32_t yr = bFirstLeft ? y2 : y1;
    bool bChanged = false;
    for (int index : m_velocityRects) {
        const CVelocityControllerRect& record = (*m_pVelocityPool)[index];
        const int64_t h = int64_t(record.GetRect().left) + 2;
        if (h < xl || h > xr)
            continue;
        // The height of the stroke at the event's line: from y 100 at x 0 to y 200 at x 400, an
        // event at 100 gets 125.
        const double y = double(yl) + double(int64_t(yr) - yl) * double(h - xl) / double(int64_t(xr) - xl);
        const int32_t lane = std::clamp(static_cast<int32_t>(y), kLaneBottom, kLaneTop);
        // The very top of the lane means the top velocity; below it the division rounds down to a
        // whole step.
        const int velocity = lane < kLaneTop ? (lane - kLaneBottom) / kLaneVelocityStep : kLaneTopVelocity;
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(record.GetChunk());
        // Events whose velocity would not change are passed over, so the operator sees real
        // changes and the result stays false without one.
        if (pVE && pVE->GetVelocity() != velocity) {
            pVE->SetVelocity(pOperator, velocity);
            bChanged = true;
        }
    }
    return bChanged;
}

void CZAZStaff::CalculateGrctControllersTempoRectangles()
{
    RemoveGrctControllersTempoRectangles();
    if (!m_pLine || !FindLanePools())
        return;
    // The tempo symbols of the line's staves are gathered together, so this staff's lane also
    // shows symbols written on its neighbours. The running x starts again at 0 for each staff.
    for (const CZAZStaff* pStaff : m_pLine->GetStaves()) {
        int64_t measureX = 0;
        for (const CMeasure* pMeasure : pStaff->GetMeasures()) {
            for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                if (!IsTempoSymbol(pChunk->GetTag()))
                    continue;
                // Tempo symbols other than a rubato keep 0 and so sit at the neutral height.
                int32_t permill = 0;
                if (const auto* pRubato = dynamic_cast<const CTempoRubatoChunk*>(pChunk))
                    pRubato->GetData(permill);
                const int32_t x = ClampToInt32(measureX + pChunk->GetCurrentPos());
                const int32_t y = CTempoRubatoChunk::GetPitchForPermill(permill);
                const int record = m_pTempoPool->Take();
                (*m_pTempoPool)[record].Set(pChunk, x, y, x + kTempoRectWidth, y, x);
                // The staves are walked one after another, so symbols do not arrive in x order.
                // Inserting before the first record at or beyond x keeps the list ascending, which
                // DrawTempoControllers needs for its steps and for taking the last record as the
                // line's final level.
                const auto it = std::find_if(m_tempoRects.begin(), m_tempoRects.end(), [this, x](int other) {
                    return (*m_pTempoPool)[other].GetRect().left >= x;
                });
                m_tempoRects.insert(it, record);
            }
            measureX += pMeasure->GetCurrentWidth();
        }
    }
    for (int record : m_tempoRects)
        (*m_pTempoPool)[record].SetStaff(this);
    m_bTempoRectsReady = true;
}

// Draws a stepped line: level up to a symbol, then straight to that symbol's height, which becomes
// the new level.
void CZAZStaff::DrawTempoControllers(CScoreDC& dc, const CZAZStaff* pPrevLineStaff)
{
    if (IsOssia())
        return;
    if (!m_bTempoRectsReady)
        CalculateGrctControllersTempoRectangles();
    if (!m_pTempoPool)
        return;
    int64_t end = 0;
    const auto& references = m_pLine ? m_pLine->GetReferences() : std::vector<CZAZSystemReferenceData>();
    // The end of the line is the sum of the measure widths less their end widths: 400 and 300 with
    // end widths 20 and 0 give 680. Measures without a reference lose nothing.
    for (size_t i = 0; i < m_measures.size(); ++i)
        end += int64_t{m_measures[i]->GetCurrentWidth()} - (i < references.size() ? references[i].endWidth : 0);
    int32_t level = CTempoRubatoChunk::GetPitchForPermill(0);
    // The line continues at the height where the previous one stopped. That staff's tempo
    // rectangles must already be built, or this line starts at the neutral height.
    if (pPrevLineStaff && pPrevLineStaff->m_pTempoPool && !pPrevLineStaff->m_tempoRects.empty())
        level = (*pPrevLineStaff->m_pTempoPool)[pPrevLineStaff->m_tempoRects.back()].GetRect().top;
    int32_t prevX = 0;
    for (int index : m_tempoRects) {
        const CTempoControllerRect& record = (*m_pTempoPool)[index];
        const int32_t x = record.GetRect().left;
        const int32_t y = record.GetRect().top;
        dc.DrawHLineForGrctController(prevX, x, level);
        dc.DrawVLineForGrctController(x, level, y, static_cast<int32_t>(kLaneColor));
        const CChunk* pChunk = record.GetChunk();
        // A tempo symbol that is not a rubato also gets a bar from the lane's bottom and its BPM
        // as text.
        if (pChunk && pChunk->GetTag() != CTempoRubatoChunk::kTag) {
            dc.DrawVLineForGrctController(x, kLaneBottom, CTempoRubatoChunk::GetPitchForPermill(kTempoMarkPermill),
                                          static_cast<int32_t>(kLaneTempoChangeColor));
            const auto* pTempo = dynamic_cast<const ITempoChange*>(pChunk);
            char text[32];
            std::snprintf(text, sizeof(text), "BPM=%i", pTempo ? pTempo->GetBPM() : 0);
            dc.DrawText(x, kLaneTop, CString(text));
        }
        prevX = x;
        level = y;
    }
    // Carries the last level to the end of the line; without symbols this is the whole drawing.
    dc.DrawHLineForGrctController(prevX, ClampToInt32(end), level);
}

bool CZAZStaff::UpdateTempoControllerBehindPosX(CScoreOperator* pOperator, int32_t x, int, int nBPM)
{
    // Chunks are collected first and removed afterwards, because removal can change the lists
    // being walked. A rubato exactly at x is included, but one with a different BPM stays.
    std::vector<CChunk*> doomed;
    int64_t measureX = 0;
    for (const CMeasure* pMeasure : m_measures) {
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (pChunk->GetTag() != CTempoRubatoChunk::kTag || measureX + pChunk->GetCurrentPos() < x)
                continue;
            const auto* pRubato = dynamic_cast<const CTempoRubatoChunk*>(pChunk);
            if (pRubato && pRubato->GetBPM() == nBPM)
                doomed.push_back(pChunk);
        }
        measureX += pMeasure->GetCurrentWidth();
    }
    for (CChunk* pChunk : doomed)
        pChunk->Remove(pOperator, nullptr);
    if (doomed.empty())
        return false;
    // The records still point to the removed chunks, so the lane has to be rebuilt before it is
    // used again.
    CalculateGrctControllersTempoRectangles();
    return true;
}

} // namespace vq
