#pragma once
// A playing order over a MIDI part's systems, for tests of the iteration: each MIDI system gets
// the system of a one-staff score grid as its partner, and the grid's barlines, endings and jumps
// give the order as playback makes it.

#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Grid/System.h"
#include "Score/Time/PlaybackOrder.h"
#include "Support/ScoreBuilder.h"

#include <functional>
#include <vector>

namespace vq::test {

class MidiOrderGrid
{
public:
    using Marks = std::function<void(ScoreBuilder&)>;

    explicit MidiOrderGrid(CMidiPart* pPart) : m_score(1, pPart->GetNumSystems())
    {
        int nIndex = 0;
        for (CMidiSystem* p = pPart->GetFirstSystem(); p; p = p->GetNextSystem())
            m_score.System(nIndex++)->SetCorrespondingMidiSystem(p);
    }
    ~MidiOrderGrid()
    {
        const int nSystems = static_cast<int>(m_score.Manager().GetNumOfSystems());
        for (int i = 0; i < nSystems; ++i)
            m_score.System(i)->SetCorrespondingMidiSystem(nullptr);
    }
    MidiOrderGrid(const MidiOrderGrid&) = delete;
    MidiOrderGrid& operator=(const MidiOrderGrid&) = delete;

    ScoreBuilder& Score() { return m_score; }

    // The order the marks give the grid, owned by the caller.
    CPlaybackOrder* MakeOrder(const Marks& marks = {})
    {
        if (marks)
            marks(m_score);
        auto* pOrder = new CPlaybackOrder;
        CPlaybackOrderGenerator(&m_score.Manager()).Generate(*pOrder);
        return pOrder;
    }

    // The system indexes of the order's entries.
    static std::vector<int> Entries(const CPlaybackOrder& order)
    {
        std::vector<int> entries;
        for (int i = 0; i < order.GetCount(); ++i)
            entries.push_back(order.GetAt(i).nSystemIndex);
        return entries;
    }

private:
    ScoreBuilder m_score;
};

} // namespace vq::test
