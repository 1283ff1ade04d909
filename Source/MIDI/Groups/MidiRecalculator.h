#pragma once
// The measures of one part whose contents must be recomputed from the score after an edit, and
// the pass that recomputes each of them once, in grid order. Measures are not owned.

#include <vector>

namespace vq {

class CMidiMeasure;

class CMidiRecalculator
{
public:
    bool HasDirtyMeasure(const CMidiMeasure* pMeasure) const;
    void AddDirtyMeasure(CMidiMeasure* pMeasure);
    // A measure that its track removes leaves both lists.
    void RemoveDirtyMeasure(CMidiMeasure* pMeasure);
    void RecalculateDirtyMeasures(bool bFull);
    // Forgets every measure without recomputing any.
    void Clear();

    // The dirty measures in the order of the pass: by system, then by track number, higher
    // first.
    const std::vector<CMidiMeasure*>& GetDirtyMeasures();
    // The pass's first stage: works off the queue of newly dirty measures, adding the tempo
    // measure of every touched system (marked with groups when full).
    void WorkOffPending(bool bFull);
    // A full pass recalculates a measure's groups as soon as every measure they may reach is
    // converted again (the default), or, switched off, converts every measure first. Both give
    // the same result; the switch lets a test compare them.
    static void SetGroupsFollowClosely(bool bOn);

private:
    // Sorted only when the pass walks it: marking a whole score one measure at a time would
    // otherwise cost a search per measure. Whether a measure is listed is marked in the measure
    // itself, which marking a whole score asks several times a measure.
    std::vector<CMidiMeasure*> m_dirty;
    bool m_bSorted = true;
    std::vector<CMidiMeasure*> m_pending;
};

} // namespace vq
