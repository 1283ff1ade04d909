#include "MIDI/Groups/MidiPerformanceStyles.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Time/ArticulationPlayback.h"

#include <ctime>
#include <random>
#include <vector>

namespace vq {

namespace {

constexpr ZAZ_DURATION kStyleEighth = static_cast<ZAZ_DURATION>(CDurationChunk::kQuarter + 1);

std::mt19937& StyleGenerator()
{
    static std::mt19937 generator;
    return generator;
}

std::vector<CVerticalEventChunk*> StyleEvents(const CMeasure* pMeasure)
{
    std::vector<CVerticalEventChunk*> events;
    if (!pMeasure)
        return events;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
            events.push_back(pVE);
    }
    return events;
}

CStemChunk* StyleStem(const CVerticalEventChunk* pVE, int nSlot)
{
    CDurationChunk* pChunk = pVE ? pVE->GetVoiceChunk(nSlot) : nullptr;
    return pChunk && pChunk->GetTag() == CStemChunk::kTag ? static_cast<CStemChunk*>(pChunk) : nullptr;
}

bool StyleHasStem(const CVerticalEventChunk* pVE)
{
    for (int nSlot = 0; nSlot < CVerticalEventChunk::kVoices; ++nSlot) {
        if (StyleStem(pVE, nSlot))
            return true;
    }
    return false;
}

// Marks the measure alone; its score measure's events, for a style to decide on its neighbours.
std::vector<CVerticalEventChunk*> StyleMarkMeasure(CMidiMeasure* pMeasure)
{
    if (!pMeasure)
        return {};
    pMeasure->MarkForRecalculation(false);
    return StyleEvents(pMeasure->GetCorrespondingScoreMeasure());
}

void StyleMarkNeighbours(CMidiMeasure* pMeasure, bool bPrev, bool bNext)
{
    if (CMidiMeasure* pPrev = bPrev ? pMeasure->GetPrevMeasure() : nullptr)
        pPrev->MarkForRecalculation(false);
    if (CMidiMeasure* pNext = bNext ? pMeasure->GetNextMeasure() : nullptr)
        pNext->MarkForRecalculation(false);
}

// An eighth that may swing: beamed and in no tuplet.
bool StyleSwingEighth(const CStemChunk* pStem)
{
    return pStem && pStem->GetDuration() == kStyleEighth && pStem->GetBeam() && pStem->GetTupletFactors().empty();
}

bool StyleAnyTied(const CStemChunk* pStem)
{
    for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote)) {
        const CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (pMidiNote && (pMidiNote->GetPrevTiedNote() || pMidiNote->GetNextTiedNote()))
            return true;
    }
    return false;
}

// The first eighth plays 4/3 of its length, the second starts that much later and plays 2/3.
void StyleSwingPair(CMidiTrack& track, int64_t nSystemStart, const CStemChunk* pFirst, const CStemChunk* pSecond)
{
    if (StyleAnyTied(pFirst) || StyleAnyTied(pSecond))
        return;
    int64_t nShift = 0;
    for (CNoteBaseChunk* pNote = pFirst->GetNextNote(nullptr); pNote; pNote = pFirst->GetNextNote(pNote)) {
        CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (!pMidiNote)
            continue;
        const int64_t d = pMidiNote->GetDuration();
        const int64_t e = ArticulationPlayback::SwingFirstLength(d);
        nShift = e - d;
        const int64_t nDisplay = pMidiNote->GetDisplayDuration();
        track.SetNoteLength(pMidiNote, e);
        pMidiNote->SetDisplayDuration(nDisplay);
    }
    for (CNoteBaseChunk* pNote = pSecond->GetNextNote(nullptr); pNote; pNote = pSecond->GetNextNote(pNote)) {
        CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (!pMidiNote)
            continue;
        const int64_t nDisplayTime = pMidiNote->GetDisplayTime();
        const int64_t nDisplayLength = pMidiNote->GetDisplayDuration();
        track.MoveNote(pMidiNote, nSystemStart + pMidiNote->GetTime() + nShift,
                       ArticulationPlayback::SwingSecondLength(pMidiNote->GetDuration()));
        pMidiNote->SetDisplayTime(nDisplayTime);
        pMidiNote->SetDisplayDuration(nDisplayLength);
    }
}

} // namespace

// Swing -------------------------------------------------------------------------------------------

void CStyleSwing::RecalculateFirst(CMidiMeasure* pMeasure)
{
    const CMeasure* pScoreMeasure = pMeasure ? pMeasure->GetCorrespondingScoreMeasure() : nullptr;
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    if (!pScoreMeasure || !pTrack || !pSystem)
        return;
    const int64_t s = pSystem->GetStartTime();
    const std::vector<CVerticalEventChunk*> events = StyleEvents(pScoreMeasure);
    for (int nSlot = 0; nSlot < CVerticalEventChunk::kVoices; ++nSlot) {
        // A pair across the barline is left as written: lengthening the first eighth would split
        // it into the next measure, and nothing would take that split note back.
        const CStemChunk* pPending = nullptr;
        for (const CVerticalEventChunk* pVE : events) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(nSlot);
            const CStemChunk* pStem = StyleStem(pVE, nSlot);
            if (!pChunk || !pStem)
                continue;
            if (pStem->GetDuration() != kStyleEighth) {
                pPending = nullptr;
            } else if (!pPending) {
                pPending = pStem;
            } else if (StyleSwingEighth(pStem) && StyleSwingEighth(pPending)
                       && pStem->GetBeam()->GetPrevStem(pStem) == pPending) {
                StyleSwingPair(*pTrack, s, pPending, pStem);
                pPending = nullptr;
            } else {
                pPending = pStem;
            }
        }
    }
}

void CStyleSwing::MarkMeasureForRecalculation(CMidiMeasure* pMeasure)
{
    const std::vector<CVerticalEventChunk*> events = StyleMarkMeasure(pMeasure);
    if (events.empty())
        return;
    bool bPrev = false;
    bool bNext = false;
    for (int nSlot = 0; nSlot < CVerticalEventChunk::kVoices; ++nSlot) {
        const CStemChunk* pFirst = StyleStem(events.front(), nSlot);
        bPrev = bPrev || (StyleSwingEighth(pFirst) && pFirst->GetBeam()->GetPrevStem(pFirst));
        const CStemChunk* pLast = StyleStem(events.back(), nSlot);
        bNext = bNext || (StyleSwingEighth(pLast) && pLast->GetBeam()->GetNextStem(pLast));
    }
    StyleMarkNeighbours(pMeasure, bPrev, bNext);
}

// Random ------------------------------------------------------------------------------------------

CMidiRandomStyle::CMidiRandomStyle(uint32_t nTimeRange, uint32_t nVelocityRange)
    : CMidiStyle(kMidiRandomStyle), m_nTimeRange(nTimeRange), m_nVelocityRange(nVelocityRange)
{
    Seed(static_cast<uint32_t>(std::time(nullptr)));
}

uint32_t CMidiRandomStyle::Draw()
{
    return static_cast<uint32_t>(StyleGenerator()() >> 1);
}

void CMidiRandomStyle::Seed(uint32_t nSeed)
{
    StyleGenerator().seed(nSeed);
}

void CMidiRandomStyle::RecalculateFirst(CMidiMeasure* pMeasure)
{
    const CMeasure* pScoreMeasure = pMeasure ? pMeasure->GetCorrespondingScoreMeasure() : nullptr;
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    if (!pScoreMeasure || !pTrack)
        return;
    const std::vector<CVerticalEventChunk*> events = StyleEvents(pScoreMeasure);
    for (int nSlot = 0; nSlot < CVerticalEventChunk::kVoices; ++nSlot) {
        for (const CVerticalEventChunk* pVE : events) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(nSlot);
            for (CNoteBaseChunk* pNote = pChunk ? pChunk->GetNextNote(nullptr) : nullptr; pNote;
                 pNote = pChunk->GetNextNote(pNote)) {
                CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
                if (!pMidiNote || pMidiNote->GetPrevTiedNote())
                    continue;
                ModifyNote(pTrack, pMidiNote);
                if (pMidiNote->GetNextTiedNote())
                    ModifyTiedNotes(pTrack, pMidiNote);
            }
        }
    }
}

void CMidiRandomStyle::ModifyNote(CMidiTrack* pTrack, CMidiNote* pNote)
{
    // Both values are drawn for every note, whatever then happens to it.
    const uint32_t nDraw1 = Draw();
    const uint32_t nDraw2 = Draw();
    const CMidiMeasure* pMeasure = pNote ? pNote->GetMeasure() : nullptr;
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    if (!pTrack || !pSystem)
        return;
    const auto shift =
        ArticulationPlayback::RandomlyShifted(pNote->GetTime(), pNote->GetVelocity(), m_nTimeRange, m_nVelocityRange,
                                              nDraw1, nDraw2, pSystem->GetEndTime() - pSystem->GetStartTime());
    if (!shift)
        return;
    const int64_t nDisplayTime = pNote->GetDisplayTime();
    const int nDisplayVelocity = pNote->GetDisplayVelocity();
    pTrack->MoveNotePreserveTies(pNote, pSystem->GetStartTime() + shift->offset);
    pNote->SetVelocity(shift->velocity, false);
    pNote->SetDisplayTime(nDisplayTime);
    pNote->SetDisplayVelocity(nDisplayVelocity, false);
}

void CMidiRandomStyle::ModifyTiedNotes(CMidiTrack* pTrack, CMidiNote* pNote)
{
    const CMidiMeasure* pMeasure = pNote->GetMeasure();
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    int64_t t = (pSystem ? pSystem->GetStartTime() : 0) + pNote->GetTime() + pNote->GetDuration();
    for (CMidiNote* pTied = pNote->GetNextTiedNote(); pTied; pTied = pTied->GetNextTiedNote()) {
        const int64_t nDisplayTime = pTied->GetDisplayTime();
        const int nDisplayVelocity = pTied->GetDisplayVelocity();
        pTrack->MoveNotePreserveTies(pTied, t);
        pTied->SetVelocity(pNote->GetVelocity(), false);
        pTied->SetDisplayTime(nDisplayTime);
        pTied->SetDisplayVelocity(nDisplayVelocity, false);
        t += pTied->GetDuration();
    }
}

void CMidiRandomStyle::MarkMeasureForRecalculation(CMidiMeasure* pMeasure)
{
    const std::vector<CVerticalEventChunk*> events = StyleMarkMeasure(pMeasure);
    if (!events.empty())
        StyleMarkNeighbours(pMeasure, StyleHasStem(events.front()), StyleHasStem(events.back()));
}

} // namespace vq
