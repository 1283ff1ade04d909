/*
 * Sets the time signature of one MIDI system, which is recorded by part and system id and looked
 * up again whenever the atom runs.
 */
#include "Score/Operations/OpMidiValueAtoms.h"

#include "MIDI/MidiPart.h"

namespace vq {

COpMidiTimeSignatureChg::COpMidiTimeSignatureChg(CMidiSystem* pSystem, const CMidiTimeSignatureData& data)
    : m_old(pSystem ? pSystem->GetSignature() : CMidiTimeSignatureData{}), m_new(data)
{
    CMidiPart* pPart = pSystem ? pSystem->GetPart() : nullptr;
    // A null system or part leaves a zero id; Execute refuses a zero system id before any lookup.
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    SetResolutionDepth(kResolveSystem);
}

COpMidiTimeSignatureChg::COpMidiTimeSignatureChg(const IDArray& ids, const CMidiTimeSignatureData& oldData,
                                                 const CMidiTimeSignatureData& newData)
    : m_old(oldData), m_new(newData)
{
    m_nIDs = ids;
    SetResolutionDepth(kResolveSystem);
}

std::unique_ptr<COperation> COpMidiTimeSignatureChg::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiTimeSignatureChg>(m_nIDs, m_new, m_old);
    // The ids do not say which model they belong to, so the inverse takes over the MIDI that
    // Execute searches.
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiTimeSignatureChg::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kSystemSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pSystem)
        return false;
    objects.pSystem->SetSignature(m_new);
    return true;
}

} // namespace vq
