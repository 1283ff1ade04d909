#pragma once
// One entry of a score's instrument-template table as a staff's voices fall back on it.

#include "Mac/MacMFC/String.h"

namespace vq {

// What a staff's instrument template gives its voices when they have no value of their own.
struct CInstrumentTemplate
{
    int program = 0;
    int transposition = 0;
    bool percussion = false;
    CString strName;
    CString strAbbreviation;
};

} // namespace vq
