#pragma once
// Makes the rhythm of a tablature staff follow the ordinary staff that carries the same music:
// the two staves' vertical events are matched by the pitch classes sounding in them, and where
// enough match, each tablature note takes the voice, value, dots, beam and tuplets of its
// counterpart. The changes are made directly on the model.

#include "Score/Symbols/Notes/MidiPitchesList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vq {

class CBeamChunkData;
class CMeasure;
class CNoteBaseChunk;
class CStaff;
class CTupletChunkData;

class CUnifyTABDurations
{
public:
    // One pitch list per vertical event of a measure, in order.
    using MeasureLists = std::vector<std::unique_ptr<MidiPitchesList>>;

    CUnifyTABDurations();
    ~CUnifyTABDurations();
    CUnifyTABDurations(const CUnifyTABDurations&) = delete;
    CUnifyTABDurations& operator=(const CUnifyTABDurations&) = delete;

    // Builds both staves' pitch lists and compares them: true when more than half of the
    // tablature staff's measures match.
    bool CheckForUnify(CStaff* pTabulature, CStaff* pStaff);
    // Compares first when that was not done; false when too few measures match. Otherwise every
    // measure whose events are linked well enough is unified; true.
    bool Unify(CStaff* pTabulature, CStaff* pStaff);

    // Two events: linked and true when they match.
    static bool CheckCompatybility(MidiPitchesList& a, MidiPitchesList& b);
    // Two measures, the tablature one first: true when they match.
    static bool CheckCompatybility(MeasureLists& a, MeasureLists& b);
    static void GeneratePitchesList(const CStaff* pStaff, std::vector<MeasureLists>& lists);

    const std::vector<MeasureLists>& GetTabulatureLists() const { return m_tabulatureLists; }

private:
    void UnifyMeasure(CMeasure* pMeasure, size_t nMeasure);
    void UnifyNote(CMeasure* pMeasure, CNoteBaseChunk* pNote, CNoteBaseChunk* pOther);
    void CopyTuplets(CMeasure* pMeasure, CNoteBaseChunk* pNote, CNoteBaseChunk* pOther);

    std::vector<MeasureLists> m_staffLists;
    std::vector<MeasureLists> m_tabulatureLists;
    std::map<uint32_t, CBeamChunkData*> m_beams;
    std::map<uint32_t, CTupletChunkData*> m_tuplets;
    bool m_bCompared = false;
    bool m_bMatching = false;
};

} // namespace vq
