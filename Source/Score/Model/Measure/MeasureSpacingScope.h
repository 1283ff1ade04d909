#pragma once
// A measure's symbols moved along the line to the places its spacing gives them, without one
// passing another: the measure's order of symbols, and so its events' clefs, accidentals in
// force and times, stay what they were. Set up at every move, a measure of n symbols would walk
// all of them again n times while it is spaced.

#include <vector>

namespace vq {

class CMeasure;
class CMeasureChunk;

// While one is open on a thread for a measure, a move of one of its symbols that leaves the
// measure's order as it was skips the set-up of the clefs, signatures and times
// (CMeasure::SetupClefAndSignaturesinVEs, CMeasure::SetupTimePositions); a move that changes the
// order runs it at once, as without the scope. When the scope closes, a measure that skipped one
// is set up once. Scopes do not nest: an inner one for another measure leaves moves there as
// they are.
class CMeasureSpacingScope
{
public:
    explicit CMeasureSpacingScope(CMeasure* pMeasure);
    ~CMeasureSpacingScope();
    CMeasureSpacingScope(const CMeasureSpacingScope&) = delete;
    CMeasureSpacingScope& operator=(const CMeasureSpacingScope&) = delete;

    // The open scope, if it is the measure's; else null.
    static CMeasureSpacingScope* For(const CMeasure* pMeasure);

    // The measure's symbols in their order, before a move.
    void TakeOrder(std::vector<CMeasureChunk*>& order) const;
    // Whether the measure's symbols still stand in the order taken: the set-up may wait.
    bool KeepsOrder(const std::vector<CMeasureChunk*>& order) const;
    void Owe() { m_bOwed = true; }

private:
    static thread_local CMeasureSpacingScope* s_pCurrent;
    CMeasure* m_pMeasure;
    bool m_bOwed = false;
    bool m_bOpen = false;
};

} // namespace vq
