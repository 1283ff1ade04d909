// The tablature side of a vertical event.

#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TabulatureVEOrganizer.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>
#include <limits>

namespace vq {

namespace {

// Tablature uses voice slots 0 and 1 only. Conversion to it fills these two and clears the higher
// slots, and a paste onto it puts no stem above slot 1.
constexpr int kTabulatureSlots = 2;

bool IsTabulatureStem(const CDurationChunk* pChunk)
{
    // MergeTabulatureStems relies on this tag check for its static_casts.
    return pChunk && pChunk->GetTag() == CTabulatureStemChunk::kTag;
}

// A stem that makes room for its converted twin. With a history it goes undoably, its notes
// and values recorded and its beam letting go of it first, so that undo gives both back; the
// beam itself stays for the twin.
void TabulatureConvertRemoveStem(CScoreOperator* pOperator, CDurationChunk* pStem)
{
    // Callers must read pitches, value, dots and beam before coming here, because the stem is not
    // to be used afterwards.
    if (!RecordsAtoms(pOperator) || !pStem->GetParentMeasure()) {
        pStem->RemoveSelf(true);
        return;
    }
    if (CBeamChunkData* pBeam = pStem->GetBeam())
        pBeam->Deassociate(pOperator, pStem);
    // The qualified name calls the base class's Remove even where the stem's own class overrides
    // it.
    pStem->CDurationChunk::Remove(pOperator, nullptr);
}

} // namespace

// Decides by the clef the measure begins with, not by what the voices hold; without a measure or a
// clef the answer is no.
bool CVerticalEventChunk::IsTabulatureVE() const
{
    const CMeasure* pMeasure = GetMeasure();
    const CClefChunk* pClef = pMeasure ? pMeasure->GetBeginingClef() : nullptr;
    return pClef && pClef->GetClefType() == CLEF_TABULATURE;
}

// Looks at the stems themselves, whatever the clef, so it may differ from IsTabulatureVE.
bool CVerticalEventChunk::HasTabulatureStems() const
{
    return std::any_of(m_voices.begin(), m_voices.end(), IsTabulatureStem);
}

// The smallest of the values the tablature stems report: stems giving 3 and 5 yield 3. An event
// without a tablature stem yields the largest int, which callers must not take for a fret.
int CVerticalEventChunk::Tabulature_GetBaseFret() const
{
    int lowest = std::numeric_limits<int>::max();
    for (const CDurationChunk* pChunk : m_voices) {
        if (const auto* pStem = dynamic_cast<const CTabulatureStemChunk*>(pChunk))
            lowest = std::min(lowest, pStem->GetMinNonZeroFret());
    }
    return lowest;
}

void CVerticalEventChunk::Tabulature_GetAllNotes(std::vector<CTabulatureNoteChunk*>& notes) const
{
    for (const CDurationChunk* pChunk : m_voices) {
        if (const auto* pStem = dynamic_cast<const CTabulatureStemChunk*>(pChunk))
            pStem->GetAllNotes(notes);
    }
}

void CVerticalEventChunk::ManageTabulaturePositions(CScoreOperator* pOperator)
{
    CTabulatureVEOrganizer organizer;
    organizer.Organize(pOperator, this, -1);
    OnChangeAccidentalPitch();
}

// Replaces stems by their twins of the other kind, slot by slot. Pitches, duration, dots and beam
// are copied out first, since the old stem has to leave its slot before the new one is created
// there.
void CVerticalEventChunk::Tabulature_Convert(CScoreOperator* pOperator, bool bToTabulature)
{
    if (!bToTabulature) {
        // The way back looks at all voices, while the way to tablature converts only the first
        // two.
        for (int slot = 0; slot < kVoices; ++slot) {
            auto* pTab = dynamic_cast<CTabulatureStemChunk*>(m_voices[static_cast<size_t>(slot)]);
            if (!pTab)
                continue;
            std::vector<int> pitches;
            pTab->GetStoredMidiPitches(pitches);
            const ZAZ_DURATION value = pTab->GetDuration();
            const int dots = pTab->GetNumDots();
            CBeamChunkData* pBeam = pTab->GetBeam();
            TabulatureConvertRemoveStem(pOperator, pTab);
            CStemChunk* pStem = CStemChunk::Create(pOperator, this, slot, value);
            if (!pStem)
                continue;
            pStem->ChangeDots(pOperator, dots, false);
            for (int pitch : pitches) {
                if (CNoteChunk* pNote =
                        CNoteChunk::Create(pOperator, pStem, CTabulatureNoteChunk::kNotationPastePosition))
                    pNote->SetMidiPitch(pitch, pOperator);
            }
            // The second voice points the other way.
            if (slot == 1)
                pStem->SetHeight(pOperator, -pStem->GetHeight());
            // The beam's ends follow the notation stems it holds again.
            if (pBeam) {
                // The beam takes the stem only after its notes and height are set, so that the
                // pitches it then reads from its stems are the final ones.
                pBeam->Associate(pOperator, pStem);
                pBeam->GetPitchesFromStems(pOperator);
            }
        }
        return;
    }
    const CMeasure* pMeasure = GetMeasure();
    // The number of strings is the measure's line count, or the default when the event has no
    // measure.
    const int strings =
        pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : CMeasure::kDefaultLineCount;
    for (int slot = 0; slot < kTabulatureSlots; ++slot) {
        // A slot that is empty or holds something other than a stem, such as a rest, is passed
        // over and left as it is.
        auto* pStem = dynamic_cast<CStemChunk*>(m_voices[static_cast<size_t>(slot)]);
        if (!pStem)
            continue;
        std::vector<int> pitches;
        for (const CNoteChunk* pNote : pStem->GetNotes())
            pitches.push_back(pNote->GetStoredMidiPitch());
        const ZAZ_DURATION value = pStem->GetDuration();
        const int dots = pStem->GetNumDots();
        // Only a beamed stem hands its beam over.
        CBeamChunkData* pBeam = pStem->GetBeam();
        TabulatureConvertRemoveStem(pOperator, pStem);
        auto* pTab = dynamic_cast<CTabulatureStemChunk*>(CTabulatureStemChunk::Create(pOperator, this, slot, value));
        if (!pTab)
            continue;
        pTab->ChangeDots(pOperator, dots, false);
        if (pBeam)
            pBeam->Associate(pOperator, pTab);
        // One note per string at most: seven pitches on six lines give six notes, and the last
        // pitch is not carried over. The line count is raised to 0 before the cast because a
        // negative one would become a huge size_t.
        const size_t count = std::min(pitches.size(), static_cast<size_t>(std::max(strings, 0)));
        for (size_t i = 0; i < count; ++i) {
            if (CTabulatureNoteChunk* pNote = CTabulatureNoteChunk::CreateOnLine(pOperator, pTab, 0))
                pNote->SetMidiPitch(pitches[i], pOperator);
        }
        pTab->OnMIDIPitchChange(pOperator);
    }
    for (int slot = kTabulatureSlots; slot < kVoices; ++slot) {
        if (CDurationChunk* pChunk = m_voices[static_cast<size_t>(slot)])
            pChunk->RemoveSelf(true);
    }
}

// The return value says whether the chunk was dealt with here, bPasted whether a copy was made. On
// false nothing was done and bPasted is untouched, so the caller has to paste the chunk itself.
bool PasteTabulatureChunkCopy(CScoreOperator* pOperator, const CDurationChunk* pSource, CVerticalEventChunk* pTarget,
                              int nSlot, std::map<uint32_t, CScoreObject*>* pMap, bool& bPasted)
{
    if (const auto* pTab = dynamic_cast<const CTabulatureStemChunk*>(pSource)) {
        bPasted = pTab->PasteCopyOfSelfToVerticalEventChunk(pTarget, nSlot, pOperator, pMap) != nullptr;
        return true;
    }
    // A notation stem is turned into tablature only when the target's clef asks for it; rests and
    // stems for ordinary staves go back to the caller.
    const auto* pStem = dynamic_cast<const CStemChunk*>(pSource);
    if (!pStem || !pTarget->IsTabulatureVE())
        return false;
    bPasted = false;
    // Slots above 1 count as dealt with though nothing is pasted, which keeps the caller from
    // putting a notation stem on a tablature staff.
    if (nSlot < 0 || nSlot >= kTabulatureSlots)
        return true;
    auto* pCopy = dynamic_cast<CTabulatureStemChunk*>(
        CTabulatureStemChunk::Create(pOperator, pTarget, nSlot, pStem->GetDuration()));
    if (!pCopy)
        return true;
    // The copy is entered under the source's id so that whatever refers to the source can find its
    // twin; callers without such a map pass null.
    if (pMap)
        (*pMap)[pStem->GetID()] = pCopy;
    pCopy->ChangeDots(pOperator, pStem->GetNumDots(), false);
    for (const CNoteChunk* pNote : pStem->GetNotes())
        pNote->PasteCopyOfSelfToTabulatureStemChunk(pCopy, pOperator);
    pCopy->OnMIDIPitchChange(pOperator);
    bPasted = true;
    return true;
}

// Moves the notes of pChunk into pTarget. Unless both are tablature stems it returns false and
// changes nothing.
bool MergeTabulatureStems(CScoreOperator* pOperator, CDurationChunk* pChunk, CDurationChunk* pTarget)
{
    if (!IsTabulatureStem(pChunk) || !IsTabulatureStem(pTarget))
        return false;
    auto* pMoved = static_cast<CTabulatureStemChunk*>(pChunk);
    // The notes must move before the emptiness test below, which decides whether the source stem
    // stays with the notes it kept.
    static_cast<CTabulatureStemChunk*>(pTarget)->MergeWith(pOperator, pMoved);
    // A stem that gave away every note is nothing but an empty slot.
    if (pMoved->GetNotes().empty())
        pMoved->Remove(pOperator, nullptr);
    return true;
}

} // namespace vq
