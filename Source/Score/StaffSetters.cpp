// The undoable setters of a staff's drum map and voice programs.

#include "MIDI/MidiInstrument.h"
#include "Score/Operations/AtomRecording.h"
#include "Score/Operations/OpScorePartStaffAtoms.h"
#include "Score/Staff.h"

namespace vq {

void CStaff::SetDrumSet(CScoreOperator* pOperator, const CDrumSet& drumSet)
{
    // Without a recording operator or a manager the drum set is stored at once, with no operation
    // opened.
    if (!RecordsAtoms(pOperator) || !m_pManager) {
        SetDrumSetDirect(drumSet);
        return;
    }
    pOperator->BeginOperation(kChangeDrumSetName);
    pOperator->ExecuteAtom(std::make_unique<COpStaffDrumSet>(this, 0, drumSet));
    pOperator->FinishOperation();
}

int CStaff::GetInstrumentNumber(int nVoice) const
{
    const CMidiInstrument* pInstrument = GetInstrument(nVoice);
    // A voice without an instrument reads as 0, the same as program 0.
    return pInstrument ? pInstrument->GetBasicInstrument() : 0;
}

bool CStaff::IsTemplateInstrument(int nVoice) const
{
    const CMidiInstrument* pInstrument = GetInstrument(nVoice);
    // A voice without an instrument counts as following the template.
    return !pInstrument || !pInstrument->HasSpecialInstrument();
}

void CStaff::SetInstrumentNumberDirect(int nVoice, uint8_t nProgram)
{
    if (CMidiInstrument* pInstrument = GetInstrument(nVoice))
        pInstrument->SetBasicInstrument(nProgram);
}

void CStaff::SetInstrumentNumber(CScoreOperator* pOperator, int nVoice, int nProgram)
{
    // Leaves before anything is recorded, so a voice without an instrument adds no undo step.
    if (!GetInstrument(nVoice))
        return;
    // The template's own program is kept as "the template's", so that the voice follows it.
    const CInstrumentTemplate* pTemplate = GetInstrumentTemplate();
    // With a template program of 40, asking for 40 stores kTemplateProgram, while asking for 41
    // stores 41. The choice is made before the branch below, so the recorded and the direct path
    // store the same value.
    const uint8_t stored = pTemplate && pTemplate->program == nProgram ? CMidiInstrument::kTemplateProgram
                                                                       : static_cast<uint8_t>(nProgram);
    if (RecordsAtoms(pOperator) && m_pManager)
        RecordAtom(*pOperator, std::make_unique<COpStaffVoiceInstr>(this, nVoice, stored));
    else
        SetInstrumentNumberDirect(nVoice, stored);
}

} // namespace vq
