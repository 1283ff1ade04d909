#pragma once
// A hand-made playing order over a MIDI part's systems, for tests of the iteration: each MIDI
// system gets a bare score system as its partner, and the order lists those in any sequence
// (1, 2, 1, 2 for a repeat, 1, 2, 3, 1 for a D.C. al Fine and so on).

#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "Score/Model/System.h"
#include "Score/Time/PlaybackOrder.h"

#include <memory>
#include <vector>

namespace vq::test {

class MidiOrderGrid
{
public:
    explicit MidiOrderGrid(CMidiPart* pPart)
    {
        for (CMidiSystem* p = pPart->GetFirstSystem(); p; p = p->GetNextSystem()) {
            auto pSystem = std::make_unique<CSystem>(900000u + static_cast<uint32_t>(m_systems.size()));
            pSystem->SetCorrespondingMidiSystem(p);
            m_systems.push_back(std::move(pSystem));
        }
    }
    ~MidiOrderGrid()
    {
        for (auto& pSystem : m_systems)
            pSystem->SetCorrespondingMidiSystem(nullptr);
    }

    // A new order of the given system indexes (0-based), owned by the caller.
    CPlaybackOrder* MakeOrder(const std::vector<int>& entries) const
    {
        auto* pOrder = new CPlaybackOrder;
        for (int nIndex : entries)
            pOrder->Add(PlaybackOrderData{nIndex, m_systems[static_cast<size_t>(nIndex)].get(), 0});
        return pOrder;
    }

private:
    std::vector<std::unique_ptr<CSystem>> m_systems;
};

} // namespace vq::test
