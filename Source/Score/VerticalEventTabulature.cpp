// The tablature side of a vertical event.

#include "Score/ClefChunk.h"
#include "Score/Measure.h"
#include "Score/NoteChunk.h"
#include "Score/ScoreLogging.h"
#include "Score/StemChunk.h"
#include "Score/TabulatureNoteChunk.h"
#include "Score/TabulatureStemChunk.h"
#include "Score/VerticalEventChunk.h"

#include <algorithm>
#include <limits>

namespace vq {

namespace {

// Tablature stems are made only in slots 0 and 1; Tabulature_Convert empties the slots above them.
constexpr int kTabulatureSlots = 2;

} // namespace

// Judged by the clef that opens the measure, not by the voices, so it can disagree with
// HasTabulatureStems(). Without a measure or an opening clef the answer is false.
bool CVerticalEventChunk::IsTabulatureVE() const
{
    const CMeasure* pMeasure = GetMeasure();
    const CClefChunk* pClef = pMeasure ? pMeasure->GetBeginingClef() : nullptr;
    return pClef && pClef->GetClefType() == CLEF_TABULATURE;
}

bool CVerticalEventChunk::HasTabulatureStems() const
{
    return std::any_of(m_voices.begin(), m_voices.end(), [](const CDurationChunk* pChunk) {
        return pChunk && pChunk->GetTag() == CTabulatureStemChunk::kTag;
    });
}

// Without a tablature stem among the voices the result stays at the largest int, so a caller has
// to test for that before using it as a fret.
int CVerticalEventChunk::Tabulature_GetBaseFret() const
{
    int lowest = std::numeric_limits<int>::max();
    for (const CDurationChunk* pChunk : m_voices) {
        if (const auto* pStem = dynamic_cast<const CTabulatureStemChunk*>(pChunk))
            lowest = std::min(lowest, pStem->GetMinNonZeroFret());
    }
    return lowest;
}

// The vector is not cleared here before it goes to each tablature stem in slot order.
void CVerticalEventChunk::Tabulature_GetAllNotes(std::vector<CTabulatureNoteChunk*>& notes) const
{
    for (const CDurationChunk* pChunk : m_voices) {
        if (const auto* pStem = dynamic_cast<const CTabulatureStemChunk*>(pChunk))
            pStem->GetAllNotes(notes);
    }
}

void CVerticalEventChunk::Tabulature_Convert(CScoreOperator* pOperator, bool bToTabulature)
{
    // The way back stops before anything is touched, so the event keeps its stems.
    if (!bToTabulature) {
        qCWarning(lcScore) << "tablature stems cannot be converted back to notation yet";
        return;
    }
    const CMeasure* pMeasure = GetMeasure();
    const int strings =
        pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : CMeasure::kDefaultLineCount;
    for (int slot = 0; slot < kTabulatureSlots; ++slot) {
        auto* pStem = dynamic_cast<CStemChunk*>(m_voices[static_cast<size_t>(slot)]);
        if (!pStem)
            continue;
        // Pitches, duration and dots are read before RemoveSelf(), because the replacement is
        // built from them once the old stem has left its slot.
        std::vector<int> pitches;
        for (const CNoteChunk* pNote : pStem->GetNotes())
            pitches.push_back(pNote->GetStoredMidiPitch());
        const ZAZ_DURATION value = pStem->GetDuration();
        const int dots = pStem->GetNumDots();
        // Beamed stems join the beam of their replacement once beams are linked; an unbeamed
        // stem has no beam to hand over.
        pStem->RemoveSelf(true);
        auto* pTab = dynamic_cast<CTabulatureStemChunk*>(CTabulatureStemChunk::Create(pOperator, this, slot, value));
        if (!pTab)
            continue;
        pTab->SetNumDotsDirect(dots);
        // One note per string at most: a chord of seven pitches on six strings keeps the first six
        // in GetNotes() order. A negative line count gives no notes.
        const size_t count = std::min(pitches.size(), static_cast<size_t>(std::max(strings, 0)));
        for (size_t i = 0; i < count; ++i) {
            if (CTabulatureNoteChunk* pNote = CTabulatureNoteChunk::CreateOnLine(pOperator, pTab, 0))
                pNote->SetMidiPitch(pitches[i], pOperator);
        }
    }
    // Whatever stands in the higher slots is removed, stem or not, whereas slots 0 and 1 keep a
    // chunk that is not a stem.
    for (int slot = kTabulatureSlots; slot < kVoices; ++slot) {
        if (CDurationChunk* pChunk = m_voices[static_cast<size_t>(slot)])
            pChunk->RemoveSelf(true);
    }
}

} // namespace vq
