// The stem's marks in playback: one MIDI note group per mark of the articulation record.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Groups/MidiArticulationGroups.h"
#include "MIDI/Groups/MidiOrnamentGroups.h"
#include "MIDI/Model/MidiMeasure.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/StemChunk.h"

#include <memory>
#include <vector>

namespace vq {

namespace {

enum StemMarkByte : size_t
{
    kStemStaccatoByte = 0,
    kStemAccentByte = 1,
    kStemStrongAccentByte = 2,
    kStemTurnByte = 3,
    kStemTenutoByte = 4,
    kStemMordentByte = 5,
    kStemInvertedMordentByte = 6,
    kStemTremoloByte = 7,
    kStemSforzandoByte = 9,
};

// The groups the record asks for, in the order they are made.
std::vector<std::unique_ptr<CMidiArticulationGroup>> StemMarkGroups(const CStemArticulation& record)
{
    const auto byte = [&record](size_t n) { return record.bytes[n]; };
    std::vector<std::unique_ptr<CMidiArticulationGroup>> groups;
    if (byte(kStemAccentByte) != 0)
        groups.push_back(std::make_unique<CMidiAccent>(CMidiObject::kNoID, kMidiLastAccentGroup));
    if (byte(kStemStrongAccentByte) != 0)
        groups.push_back(std::make_unique<CMidiAccent>(CMidiObject::kNoID, MidiGroupType(kMidiLastAccentGroup - 1)));
    if (byte(kStemSforzandoByte) == 1)
        groups.push_back(std::make_unique<CMidiAccent>(CMidiObject::kNoID, kMidiFirstAccentGroup));
    if (byte(kStemSforzandoByte) >= 2)
        groups.push_back(std::make_unique<CMidiAccent>(CMidiObject::kNoID, MidiGroupType(kMidiFirstAccentGroup + 1)));
    if (byte(kStemStaccatoByte) != 0)
        groups.push_back(std::make_unique<CMidiStaccatoTenuto>(CMidiObject::kNoID, true));
    if (byte(kStemTenutoByte) != 0)
        groups.push_back(std::make_unique<CMidiStaccatoTenuto>(CMidiObject::kNoID, false));
    if (byte(kStemMordentByte) != 0)
        groups.push_back(std::make_unique<CMidiMordent>(CMidiObject::kNoID, false));
    if (byte(kStemInvertedMordentByte) != 0)
        groups.push_back(std::make_unique<CMidiMordent>(CMidiObject::kNoID, true));
    if (byte(kStemTremoloByte) != 0)
        groups.push_back(std::make_unique<CMidiTremolo>());
    if (byte(kStemTurnByte) != 0)
        groups.push_back(std::make_unique<CMidiTurn>());
    return groups;
}

// Whether the record asks for any group: the same bytes StemMarkGroups reads.
bool StemAsksForMarkGroups(const CStemArticulation& record)
{
    const auto byte = [&record](size_t n) { return record.bytes[n]; };
    return byte(kStemAccentByte) != 0 || byte(kStemStrongAccentByte) != 0 || byte(kStemSforzandoByte) >= 1
           || byte(kStemStaccatoByte) != 0 || byte(kStemTenutoByte) != 0 || byte(kStemMordentByte) != 0
           || byte(kStemInvertedMordentByte) != 0 || byte(kStemTremoloByte) != 0 || byte(kStemTurnByte) != 0;
}

} // namespace

void CStemChunk::SetArticulationDirect(const CStemArticulation& articulation)
{
    m_articulation = articulation;
    RecalcMidiArticulation();
}

void CStemChunk::RecalcMidiArticulation()
{
    // Most stems carry no mark and have no group: nothing to remove or make, whatever the
    // measure and its mirror; a whole conversion asks for every stem.
    if (CScore2Midi::m_bShortcuts && GetArticulationGroups().empty() && !StemAsksForMarkGroups(m_articulation))
        return;
    const CMeasure* pMeasure = GetParentMeasure();
    CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
    const bool bHadGroups = !GetArticulationGroups().empty();
    RemoveAllArticulationGroups();
    // Without a mirror there is nothing to play; the conversion makes the groups.
    if (!pMidiMeasure)
        return;
    std::vector<std::unique_ptr<CMidiArticulationGroup>> groups = StemMarkGroups(m_articulation);
    if (groups.empty() && !bHadGroups)
        return;
    for (std::unique_ptr<CMidiArticulationGroup>& pGroup : groups)
        AddArticulationGroup(pGroup.release());
    pMidiMeasure->MarkForRecalculation(true);
    // A whole conversion recalculates every measure once at its end.
    if (!CScore2Midi::IsConverting())
        pMidiMeasure->RecalculateAll(true);
}

} // namespace vq
