#pragma once
// Atoms that change one value of the MIDI model. The time signature belongs to a MIDI system;
// the event that marks it only identifies it, and that form comes with the meta events.

#include "MIDI/MidiSystem.h"
#include "Score/Operations/MidiAtomOperation.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

// A new signature runs on through the following systems, so the inverse gives back what each of
// them had: the system and every later one where the overwritten values changed.
class COpMidiTimeSignatureChg : public CMidiAtomOperation
{
public:
    struct Overwritten
    {
        uint32_t nSystemID;
        CMidiTimeSignatureData data;
    };

    COpMidiTimeSignatureChg(CMidiSystem* pSystem, const CMidiTimeSignatureData& data);
    COpMidiTimeSignatureChg(const IDArray& ids, const CMidiTimeSignatureData& oldData,
                            const CMidiTimeSignatureData& newData);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    CMidiTimeSignatureData m_old;
    CMidiTimeSignatureData m_new;
    // Filled by an execution; the inverse restores them instead of setting m_new.
    std::vector<Overwritten> m_overwritten;
    bool m_bRestoring = false;
};

} // namespace vq
