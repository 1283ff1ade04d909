#pragma once
// The staves of one system as a new-score template describes them, for the paper chosen.

#include <cstdint>

namespace vq {

class CNewScoreTemplates;

class CSystemSetup
{
public:
    static constexpr int kMaxStaves = 100;
    // Paper kind that takes a template's A4 values; every other kind takes the first values.
    static constexpr int kPaperA4 = 1;

    struct StaffEntry
    {
        // Tenths of a point.
        uint8_t m_nLineSpacing;
        uint8_t m_nTemplate;
        // Space below the staff; for the last staff of the system, to the next system.
        int16_t m_nDistance;
        // Barline group in bits 0-2, bracket group in bits 4-6, grand-staff group in bits 8-10:
        // per group "belongs", "begins here", "ends here".
        uint16_t m_nBrackets;
        int32_t m_nClef;
        int32_t m_nKeySignature;
    };

    // What the entries after the template's staves hold.
    static constexpr StaffEntry kFillerEntry = {100, 0, 200, 0, 1, 0};

    CSystemSetup();

    // Fills the record from template nIndex; 1 when done, 0 (nothing changed) for an index
    // outside the list.
    int LoadTemplate(const CNewScoreTemplates& templates, int nIndex, int nPaperKind);

    int16_t m_nSystems = 0;
    uint16_t m_nStaves = 1;
    uint16_t m_nMeasures = 3;
    StaffEntry m_staves[kMaxStaves] = {};
};

} // namespace vq
