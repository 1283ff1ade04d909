#pragma once
// What changed in a part since its spans were last brought in line with its measures: the
// measures whose events alone an undoable step changed, or word that something changed whose
// reach is not known. A layout that checks everything starts the record afresh; until the first
// one nothing is known.

#include <cstdint>
#include <unordered_set>

namespace vq {

// What a rearrangement checks of the spans: all of them; only where the undoable steps since the
// last arrangement changed something, when every one of them said how far it reached; or, for
// a caller that changed nothing in the model since the last arrangement, only the spans over
// columns that moved on their lines.
enum class SpanCheck
{
    kAll,
    kChangedBySteps,
    kMovedOnly,
};

class CLayoutChanges
{
public:
    // An atom changes the events of this measure (of this column) and nothing beyond it.
    void NoteMeasure(uint32_t nSystemID, uint32_t nMeasureID)
    {
        if (m_bKnown) {
            m_systems.insert(nSystemID);
            m_measures.insert(nMeasureID);
        }
    }
    // A change whose reach is not known: the next layout checks everything.
    void NoteUnknown()
    {
        m_bKnown = false;
        m_systems.clear();
        m_measures.clear();
    }
    // Everything has been checked.
    void Reset()
    {
        m_bKnown = true;
        m_systems.clear();
        m_measures.clear();
    }
    // Whether the record covers every change since the last arrangement.
    bool IsKnown() const { return m_bKnown; }
    // Only the noted measures changed, and at least one did.
    bool IsLimited() const { return m_bKnown && !m_measures.empty(); }
    bool HasSystem(uint32_t nSystemID) const { return m_systems.count(nSystemID) != 0; }
    bool HasMeasure(uint32_t nMeasureID) const { return m_measures.count(nMeasureID) != 0; }

private:
    bool m_bKnown = false;
    std::unordered_set<uint32_t> m_systems;
    std::unordered_set<uint32_t> m_measures;
};

} // namespace vq
