/*
 * Orders measures and instruments by keys looked up through their owners at each call. A measure
 * without a system or track, or a part without a score, yields -1 and so still gets a place.
 * Nothing is cached, so a container sorted this way goes out of order when a system index, staff
 * position or channel changes under it.
 */
#include "MIDI/MidiComparers.h"

#include "MIDI/MidiInstrument.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/MidiTrack.h"
#include "Score/Model/Part.h"
#include "Score/Model/Score.h"
#include "Score/Model/Staff.h"
#include "Score/Model/SystemManager.h"

#include <algorithm>

namespace vq {

namespace {

int SystemIndex(const CMidiMeasure* p)
{
    return p && p->GetSystem() ? p->GetSystem()->GetIndex() : -1;
}

int TrackNumber(const CMidiMeasure* p)
{
    return p && p->GetTrack() ? p->GetTrack()->GetAbsTrackNo() : -1;
}

CPart* PartOf(const CStaff* pStaff)
{
    const CSystemManager* pManager = pStaff->GetSystemManager();
    return pManager ? pManager->GetPart() : nullptr;
}

// A linear search of the score's part list; -1 sorts before the part at position 0.
int PartPosition(const CPart* pPart)
{
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    if (!pScore)
        return -1;
    const auto& parts = pScore->GetParts();
    const auto found = std::find(parts.begin(), parts.end(), pPart);
    return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
}

} // namespace

bool MidiMeasureComparer::operator()(const CMidiMeasure* a, const CMidiMeasure* b) const
{
    const int sa = SystemIndex(a);
    const int sb = SystemIndex(b);
    if (sa != sb)
        return sa < sb;
    // Reversed on purpose: tracks 3 and 0 of system 0 come as 3, 0, and only then the highest
    // track of system 1.
    return TrackNumber(a) > TrackNumber(b);
}

bool MidiInstrumentComparer::operator()(const CMidiInstrument* a, const CMidiInstrument* b) const
{
    int nVoiceA = 0;
    int nVoiceB = 0;
    const CStaff* pStaffA = a->GetCorrespondingScoreStaff(&nVoiceA);
    const CStaff* pStaffB = b->GetCorrespondingScoreStaff(&nVoiceB);
    if (pStaffA && pStaffB) {
        if (pStaffA == pStaffB)
            return nVoiceA < nVoiceB;
        const CPart* pPartA = PartOf(pStaffA);
        const CPart* pPartB = PartOf(pStaffB);
        // Two staves that both lack a part also count as the same part and go by position.
        if (pPartA == pPartB)
            return pStaffA->GetPosition() < pStaffB->GetPosition();
        return PartPosition(pPartA) < PartPosition(pPartB);
    }
    // Just one of the two has a staff here, and that one goes first.
    if (pStaffA || pStaffB)
        return pStaffA != nullptr;
    if (a->GetDevice() != b->GetDevice())
        return a->GetDevice() < b->GetDevice();
    return a->GetChannel() < b->GetChannel();
}

} // namespace vq
