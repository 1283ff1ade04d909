#pragma once
// The pass that gives a measure's events their clefs and the accidentals in force, run once for
// a run of changes instead of once for each: a measure filled note by note would otherwise walk
// all its events several times for every note written.

#include <vector>

namespace vq {

class CMeasure;

// While one is open on a thread, a change of a note's place or accidental leaves its measure
// owing the pass (CMeasure::SetupClefAndSignaturesinVEs) instead of running it. What reads the
// clefs, the accidentals in force or the pitches they give settles the debts first (Settle);
// the outermost batch settles what is left when it closes. No owing measure may be deleted
// while the batch is open.
class CAccidentalPassBatch
{
public:
    CAccidentalPassBatch();
    ~CAccidentalPassBatch();
    CAccidentalPassBatch(const CAccidentalPassBatch&) = delete;
    CAccidentalPassBatch& operator=(const CAccidentalPassBatch&) = delete;

    static bool IsOpen() { return s_pCurrent != nullptr; }
    // Whether a batch is open and took the measure's pass.
    static bool Owe(CMeasure* pMeasure);
    // Runs the passes owed, in the order they were first owed.
    static void Settle();
    // The measure's pass now, with every one owed before it.
    static void SetupNow(CMeasure* pMeasure);

private:
    void RunOwed();

    static thread_local CAccidentalPassBatch* s_pCurrent;
    CAccidentalPassBatch* m_pOuter;
    std::vector<CMeasure*> m_owing;
};

} // namespace vq
