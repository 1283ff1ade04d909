#pragma once
// The program of one voice instrument of a staff, the key being the voice; 255 gives the voice
// back to its template's program.

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ValueAtom.h"

#include <cstdint>

namespace vq {

struct StaffVoiceInstrTraits : StaffTraits
{
    using Value = uint8_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static uint8_t Read(const CStaff& staff, int nVoice)
    {
        const CMidiInstrument* pInstrument = staff.GetInstrument(nVoice);
        return pInstrument ? pInstrument->GetOwnBasicInstrument() : CMidiInstrument::kTemplateProgram;
    }
    static void Write(CStaff& staff, int nVoice, uint8_t nProgram)
    {
        staff.SetInstrumentNumberDirect(nVoice, nProgram);
    }
};

using COpStaffVoiceInstr = CValueAtom<StaffVoiceInstrTraits>;

} // namespace vq
