#pragma once
// A symbol with several candidate readings, best first. Its creator fixes the number of
// candidates before classification; the classifier fills the records in place.

#include "Recognition/Rect.h"

#include <cstdint>
#include <vector>

namespace kestrin {

struct ComplexSymbolData
{
    struct Candidate
    {
        int32_t type = 0;
        float probability = 0.0f;
        // Bit 0 on the first candidate: two dots were joined onto the symbol as an umlaut.
        uint32_t flags = 0;
    };

    Rect rect;
    std::vector<Candidate> candidates;
};

} // namespace kestrin
