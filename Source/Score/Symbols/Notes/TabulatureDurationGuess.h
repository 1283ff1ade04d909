#pragma once
// Guesses the note values of the first voice of a tablature measure from where its events stand:
// the measure is to last as long as the other staves of its system say, and each event takes the
// plain or dotted value that best reaches the next event.

#include "Mac/MacMFC/Rect.h"
#include "Score/Symbols/Notes/DurationChunk.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMeasure;
class CSystem;

class CGuessTABDuration
{
public:
    struct DurationInfo
    {
        ZAZ_DURATION nDuration = CDurationChunk::kQuarter;
        int nDots = 0;
        uint32_t nLogDuration = 0;
        // Share of the target duration, in percent.
        double percent = 0.0;
    };
    struct MeasureStructureEntry
    {
        double start = 0.0;
        double end = 0.0;
        CDurationChunk* pChunk = nullptr;
    };
    struct FitEntry
    {
        CDurationChunk* pChunk = nullptr;
        ZAZ_DURATION nDuration = CDurationChunk::kQuarter;
        int nDots = 0;
    };
    struct Fit
    {
        std::vector<FitEntry> entries;
        // Lower is better.
        double score = 0.0;
    };

    CGuessTABDuration();
    ~CGuessTABDuration();

    // The whole guess for one measure. A guesser serves one measure: its structure and fits
    // are kept between calls.
    void CalculateForMeasure(CMeasure* pMeasure);
    // The length the system's other staves and its time signature vote for.
    uint32_t CalcDestMeasureDuration(CSystem* pSystem);
    void GenerateInfo();
    void GenerateMeasureStructure(CMeasure* pMeasure);
    void GenerateFitFast();
    void GenerateFits();
    // The exhaustive search by branch and bound.
    void GenerateFit(Fit fit, size_t nPosition, double x);
    void ApplyBestFit();
    // Counts a vote for the value.
    static void AddDurToList(std::vector<CPoint>& list, unsigned nValue);
    // To the nearest multiple of an eighth, halves up.
    static unsigned RoundDuration(unsigned nTicks);

    uint32_t GetDestDuration() const { return m_nDestDuration; }
    void SetDestDuration(uint32_t nTicks) { m_nDestDuration = nTicks; }
    const std::vector<DurationInfo>& GetInfo() const { return m_info; }
    const std::vector<MeasureStructureEntry>& GetMeasureStructure() const { return m_structure; }
    const std::vector<Fit>& GetFits() const { return m_fits; }

private:
    uint32_t m_nDestDuration = CDurationChunk::kTicksPerWhole;
    std::vector<DurationInfo> m_info;
    std::vector<MeasureStructureEntry> m_structure;
    std::vector<Fit> m_fits;
    double m_bestScore;
};

} // namespace vq
