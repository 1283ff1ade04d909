#pragma once
// Atoms that change one value of the MIDI model. The time signature belongs to a MIDI system;
// the event that marks it only identifies it, and that form comes with the meta events.

#include "MIDI/MidiSystem.h"
#include "Score/Operations/MidiAtomOperation.h"

#include <memory>

namespace vq {

class COpMidiTimeSignatureChg : public CMidiAtomOperation
{
public:
    COpMidiTimeSignatureChg(CMidiSystem* pSystem, const CMidiTimeSignatureData& data);
    COpMidiTimeSignatureChg(const IDArray& ids, const CMidiTimeSignatureData& oldData,
                            const CMidiTimeSignatureData& newData);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    CMidiTimeSignatureData m_old;
    CMidiTimeSignatureData m_new;
};

} // namespace vq
