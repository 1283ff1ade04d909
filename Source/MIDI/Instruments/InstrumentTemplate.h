#pragma once
// One entry of a score's instrument-template table as a staff's voices fall back on it.

#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

// What a staff's instrument template gives its voices when they have no value of their own.
struct CInstrumentTemplate
{
    int program = 0;
    int transposition = 0;
    bool percussion = false;
    // The colour of the template's notes in the MIDI views, 0x00BBGGRR.
    uint32_t colour = 0;
    CString strName;
    CString strAbbreviation;
};

} // namespace vq
