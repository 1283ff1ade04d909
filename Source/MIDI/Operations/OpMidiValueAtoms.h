#pragma once
// Atoms that change one value of the MIDI model. The time signature belongs to a MIDI system;
// the meta event that marks it (CMidiTimeSignature) only identifies it.

#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Operations/MidiAtomOperation.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CMidiTimeSignature;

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
    // The system of the event's measure; the event only identifies it.
    COpMidiTimeSignatureChg(CMidiTimeSignature* pEvent, const CMidiTimeSignatureData& data);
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
    // The marker the change made in the system's tempo measure: made again with the same id,
    // and taken away by the inverse.
    uint32_t m_nMarkerID = 0;
};

} // namespace vq
