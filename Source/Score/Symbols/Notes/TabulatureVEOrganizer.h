#pragma once
// Decides on which string and fret each tablature note of a time slot is played: every
// assignment of the notes to distinct strings is scored, the cheapest wins. Notes that cannot
// get a string are deleted. Made on the stack, run once, discarded.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CMeasure;
class CNoteBaseChunk;
class CScoreOperator;
class CVerticalEventChunk;

class CTabulatureVEOrganizer
{
public:
    // Note parameters that carry the result.
    static constexpr int kParamFret = 5;
    static constexpr int kParamString = 6;
    // The search tries C(strings, notes) assignments; beyond this many strings it would run for
    // hours, so higher strings take no notes.
    static constexpr int kMaxSearchStrings = 16;

    struct Possibility
    {
        std::vector<CNoteBaseChunk*> notes;
        std::vector<int32_t> frets;
        int32_t value = 0;
    };

    // A negative base fret is taken from the previous event on the staff.
    void Organize(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nBaseFret);
    void CleanUp();
    void GeneratePossibilities();
    void SubGeneratePossibilities(size_t nNote, int nString, Possibility& working);
    void CalculatePossibilitiesValues(int nBaseFret);
    void ApplyBest(CScoreOperator* pOperator);

    const std::vector<Possibility>& GetPossibilities() const { return m_possibilities; }
    // The lowest non-zero fret among the event's tablature notes; 0 when none.
    static int GetBaseFret(const CVerticalEventChunk* pVE);

private:
    int32_t OpenPitch(int nString) const;

    std::vector<CNoteBaseChunk*> m_notes;
    const CMeasure* m_pMeasure = nullptr;
    std::vector<Possibility> m_possibilities;
    int m_nStrings = 0;
};

} // namespace vq
