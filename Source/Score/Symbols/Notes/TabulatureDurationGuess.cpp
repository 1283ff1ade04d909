/*
 * Turns the places of a tablature measure's events into note values. CalculateForMeasure settles
 * the measure's target length by vote, lists the share of it that each plain or dotted value
 * takes, and turns the event positions into spans on the same percent scale. A fit then gives one
 * value to each span, and the fit with the lowest score is written to the chunks. The steps depend
 * on this order: the shares divide by the target, and fitting reads both the shares and the spans.
 */
#include "Score/Symbols/Notes/TabulatureDurationGuess.h"

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

namespace {

constexpr ZAZ_DURATION kTabulatureDurationGuessEighth = 5;
// Event positions and note values are both put on this scale, so a place in the measure can be
// compared with a sum of durations.
constexpr double kFull = 100.0;

// A measure without a staff does not count as tablature and may therefore vote on the length.
bool IsTabulatureMeasure(const CMeasure* pMeasure)
{
    return pMeasure->GetStaff() && pMeasure->GetStaff()->IsTabulature();
}

} // namespace

CGuessTABDuration::CGuessTABDuration() : m_bestScore(std::numeric_limits<double>::max()) {}

CGuessTABDuration::~CGuessTABDuration() = default;

void CGuessTABDuration::CalculateForMeasure(CMeasure* pMeasure)
{
    if (!pMeasure)
        return;
    m_nDestDuration = CalcDestMeasureDuration(pMeasure->GetSystem());
    GenerateInfo();
    GenerateMeasureStructure(pMeasure);
    GenerateFitFast();
    ApplyBestFit();
}

// Each vote is a CPoint with the duration in x and its count in y. Two staves of 3/4 length and a
// 3/4 signature give one entry with y = 3, which beats a single staff voting for a whole note. The
// whole note is the fallback when nothing usable votes.
uint32_t CGuessTABDuration::CalcDestMeasureDuration(CSystem* pSystem)
{
    std::vector<CPoint> votes;
    if (pSystem) {
        for (size_t row = 0; row < pSystem->GetNumMeasures(); ++row) {
            const CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
            if (!pMeasure || IsTabulatureMeasure(pMeasure) || !pMeasure->IsShown()
                || pMeasure->GetContentDuration() == 0)
                continue;
            // A duration too short to round to an eighth would make a target of nothing.
            if (const unsigned rounded = RoundDuration(pMeasure->GetContentDuration()); rounded != 0)
                AddDurToList(votes, rounded);
        }
    }
    if (const CTimeSignatureChunk* pTime = pSystem ? pSystem->GetTimeSignature() : nullptr) {
        // A stored denominator of 0 stands for the numerator (4/0 is 4/4).
        int32_t numerator = 0;
        int32_t denominator = 0;
        pTime->GetNumDenom(numerator, denominator);
        // The product is taken in 64 bits because a large numerator would overflow 32, and the
        // result must fit the int in CPoint.
        const int64_t duration =
            denominator > 0 ? static_cast<int64_t>(numerator) * CDurationChunk::kTicksPerWhole / denominator : 0;
        if (duration > 0 && duration <= std::numeric_limits<int32_t>::max())
            AddDurToList(votes, static_cast<unsigned>(duration));
    } else if (votes.empty()) {
        votes.emplace_back(CDurationChunk::kTicksPerWhole, 0);
    }
    const CPoint* pBest = nullptr;
    for (const CPoint& vote : votes) {
        // On equal counts the earlier entry stays. Staves vote before the time signature, so one
        // staff against a differing signature wins.
        if (vote.y > 0 && (!pBest || vote.y > pBest->y))
            pBest = &vote;
    }
    return pBest ? static_cast<uint32_t>(pBest->x) : static_cast<uint32_t>(CDurationChunk::kTicksPerWhole);
}

// Larger ZAZ_DURATION numbers are shorter values, so counting down with plain before dotted lists
// the lengths in ascending order. The scan in GenerateFit relies on that.
void CGuessTABDuration::GenerateInfo()
{
    m_info.clear();
    // SetDestDuration can leave a target of 0, which the percentages below would divide by.
    if (m_nDestDuration == 0)
        m_nDestDuration = CDurationChunk::kTicksPerWhole;
    for (ZAZ_DURATION value = CDurationChunk::kShortest; value >= CDurationChunk::kBreve; --value) {
        for (int dots = 0; dots <= 1; ++dots) {
            DurationInfo info;
            info.nDuration = value;
            info.nDots = dots;
            info.nLogDuration = static_cast<uint32_t>(CDurationChunk::GetLogTimeDur(value, dots));
            // With a whole note as target, a quarter takes 25, a dotted quarter 37.5 and a half
            // 50.
            info.percent = info.nLogDuration * kFull / m_nDestDuration;
            m_info.push_back(info);
        }
    }
}

void CGuessTABDuration::GenerateMeasureStructure(CMeasure* pMeasure)
{
    if (!pMeasure)
        return;
    const size_t first = m_structure.size();
    bool bHaveStart = false;
    double b = 0.0;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (!pVE)
            continue;
        const double x = pVE->GetLogicalPos();
        // The first event fixes the start even when its first voice is empty.
        if (!bHaveStart) {
            b = x;
            bHaveStart = true;
        }
        CDurationChunk* pFirstVoice = pVE->GetVoiceChunk(0);
        if (!pFirstVoice)
            continue;
        MeasureStructureEntry entry;
        entry.pChunk = pFirstVoice;
        // A first event at the very end of the measure leaves almost no width, or a negative one,
        // to divide by, so the plain offset is scaled instead. Otherwise an event halfway between
        // b and the measure end starts at 50.
        if (b >= CMeasure::kMeasureEndPosition - 1)
            entry.start = (x - b) * kFull;
        else
            entry.start = (x - b) * kFull / (CMeasure::kMeasureEndPosition - b);
        m_structure.push_back(entry);
    }
    // Each span ends where the next begins: starts 0, 25, 50 give ends 25, 50, 100. The last never
    // ends before its own start, even if it stands beyond the measure end.
    for (size_t i = first; i < m_structure.size(); ++i) {
        if (i + 1 < m_structure.size())
            m_structure[i].end = m_structure[i + 1].start;
        else
            m_structure[i].end = std::max(kFull, m_structure[i].start);
    }
}

// Greedy: each value is chosen so that the sum of the values so far lands nearest the span's end,
// so a rounding error is made up by later events. With ends 30, 50, 100 and a whole note as
// target, the choice is quarter (25), quarter (50), half (100).
void CGuessTABDuration::GenerateFitFast()
{
    if (m_info.empty())
        return;
    Fit fit;
    double a = 0.0;
    for (const MeasureStructureEntry& entry : m_structure) {
        const DurationInfo* pChosen = nullptr;
        double closest = 0.0;
        for (const DurationInfo& info : m_info) {
            const double distance = std::fabs(a + info.percent - entry.end);
            // On equal distances the longer value, later in the table, wins.
            if (!pChosen || distance <= closest) {
                pChosen = &info;
                closest = distance;
            }
        }
        fit.entries.push_back({entry.pChunk, pChosen->nDuration, pChosen->nDots});
        a += pChosen->percent;
    }
    fit.score = 0.0;
    m_fits.push_back(std::move(fit));
}

void CGuessTABDuration::GenerateFits()
{
    GenerateFitFast();
}

// x is where the values chosen so far end, and the score sums its distance from each event's
// start. Scores only grow, so a branch that already reaches the best complete score can be
// dropped. The fit is passed by value to keep the branches apart.
void CGuessTABDuration::GenerateFit(Fit fit, size_t nPosition, double x)
{
    if (fit.score >= m_bestScore)
        return;
    if (nPosition >= m_structure.size()) {
        m_bestScore = std::min(m_bestScore, fit.score);
        m_fits.push_back(std::move(fit));
        return;
    }
    if (m_info.empty())
        return;
    const MeasureStructureEntry& entry = m_structure[nPosition];
    fit.score += std::fabs(entry.start - x);
    size_t passing = 0;
    // Finds the first value that overruns the span. From x = 25 to an end of 60 that is the dotted
    // quarter (62.5), so it and the quarter below it (50) are tried.
    while (passing < m_info.size() && !(x + m_info[passing].percent > entry.end))
        ++passing;
    const auto branch = [&](size_t nInfo) {
        const DurationInfo& info = m_info[nInfo];
        Fit next = fit;
        next.entries.push_back({entry.pChunk, info.nDuration, info.nDots});
        GenerateFit(std::move(next), nPosition + 1, x + info.percent);
    };
    if (passing == m_info.size()) {
        branch(m_info.size() - 1);
        return;
    }
    branch(passing);
    if (passing > 0)
        branch(passing - 1);
}

void CGuessTABDuration::ApplyBestFit()
{
    const Fit* pBest = nullptr;
    for (const Fit& fit : m_fits) {
        if (!pBest || fit.score < pBest->score)
            pBest = &fit;
    }
    if (!pBest)
        return;
    for (const FitEntry& entry : pBest->entries) {
        if (!entry.pChunk)
            continue;
        entry.pChunk->SetDurationDirect(entry.nDuration);
        entry.pChunk->SetNumDotsDirect(entry.nDots);
    }
}

void CGuessTABDuration::AddDurToList(std::vector<CPoint>& list, unsigned nValue)
{
    for (CPoint& vote : list) {
        if (static_cast<unsigned>(vote.x) == nValue) {
            ++vote.y;
            return;
        }
    }
    list.emplace_back(static_cast<int>(nValue), 1);
}

// One and a quarter eighths become one; anything under half an eighth becomes 0.
unsigned CGuessTABDuration::RoundDuration(unsigned nTicks)
{
    const auto eighth = static_cast<unsigned>(CDurationChunk::GetLogTimeDur(kTabulatureDurationGuessEighth, 0));
    const unsigned shifted = nTicks + eighth / 2;
    return shifted - shifted % eighth;
}

} // namespace vq
