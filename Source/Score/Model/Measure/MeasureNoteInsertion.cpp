// Notes, tablature notes and rests put into a measure at a fraction of its length, as MIDI
// conversion knows them: by start and by a set of note-value bits.

#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/AccidentalPassBatch.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <cmath>
#include <memory>

namespace vq {

namespace {

struct NoteValue
{
    ZAZ_DURATION nCode = CDurationChunk::kQuarter;
    int nDots = 0;
};

// Bit 10 stands for the breve down to bit 2 for the 128th; the set bits right below the highest
// are its dots. Flags naming no value give a plain quarter.
constexpr int kBreveBit = 10;
constexpr int kShortestBit = 2;

NoteValue DecodeDurationFlags(int nFlags)
{
    for (int bit = kBreveBit; bit >= kShortestBit; --bit) {
        if ((nFlags & (1 << bit)) == 0)
            continue;
        NoteValue value;
        value.nCode = CDurationChunk::kBreve + (kBreveBit - bit);
        for (int below = bit - 1; below >= 0 && (nFlags & (1 << below)) != 0; --below)
            ++value.nDots;
        return value;
    }
    return {};
}

bool IsVoiceSlot(int nVoice)
{
    return nVoice >= 0 && nVoice < CVerticalEventChunk::kVoices;
}

// A fraction outside the measure (or not a number) would make positions no measure has.
bool IsInsideMeasure(double fraction)
{
    return fraction >= 0.0 && fraction <= 1.0;
}

CVerticalEventChunk* CreateEventAt(CScoreOperator* pOperator, CMeasure* pMeasure, double fraction, int32_t nTime)
{
    const auto position = static_cast<int32_t>(std::trunc(fraction * CMeasure::kMeasureEndPosition));
    CVerticalEventChunk* pVE = CVerticalEventChunk::Create(pOperator, pMeasure, position);
    // Provisional: the next timing pass recomputes it from the durations.
    if (pVE)
        pVE->SetTimePos(nTime);
    return pVE;
}

// The chord of the kind in the voice of the last event at the fraction's time: the one there
// when it has the value, a new one when the voice is empty; null when the voice holds anything
// else. A missing event is made first.
template <class Stem>
Stem* FindOrCreateChord(CScoreOperator* pOperator, CMeasure* pMeasure, double fraction, const NoteValue& value,
                        int nVoice)
{
    int32_t time = 0;
    CVerticalEventChunk* pVE = pMeasure->FindVEforPercentTime(fraction, true, &time);
    if (pVE) {
        if (CDurationChunk* pHeld = pVE->GetVoiceChunk(nVoice)) {
            if (pHeld->GetTag() != Stem::kTag || pHeld->GetDuration() != value.nCode
                || pHeld->GetNumDots() != value.nDots)
                return nullptr;
            return dynamic_cast<Stem*>(pHeld);
        }
    } else {
        pVE = CreateEventAt(pOperator, pMeasure, fraction, time);
        if (!pVE)
            return nullptr;
    }
    auto* pStem = dynamic_cast<Stem*>(Stem::Create(pOperator, pVE, nVoice, value.nCode));
    if (pStem && value.nDots > 0)
        pStem->ChangeDots(pOperator, value.nDots, false);
    return pStem;
}

} // namespace

CRestChunk* CRestChunk::Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot, ZAZ_DURATION nValue)
{
    if (!pVE || !IsVoiceSlot(nSlot) || pVE->GetVoiceChunk(nSlot))
        return nullptr;
    const uint32_t id = NewChunkID(pOperator, pVE->GetMeasure());
    if (id == 0)
        return nullptr;
    if (RecordsAtoms(pOperator) && pVE->GetMeasure()) {
        if (!RecordAtom(*pOperator, std::make_unique<COpStemIns>(pVE, nSlot, kTag, nValue, id)))
            return nullptr;
        return dynamic_cast<CRestChunk*>(pVE->FindSubChunkByID(id));
    }
    auto* pRest = new CRestChunk(id, nValue, 0);
    pRest->SetVoice(nSlot);
    if (!pRest->InsertSelfToVE(pVE)) {
        delete pRest;
        return nullptr;
    }
    return pRest;
}

CNoteChunk* CMeasure::InsertNoteAtPercentPos(CScoreOperator* pOperator, int nPitch, double fraction, int nFlags,
                                             int nVoice)
{
    if (!IsVoiceSlot(nVoice) || !IsInsideMeasure(fraction))
        return nullptr;
    auto* pStem = FindOrCreateChord<CStemChunk>(pOperator, this, fraction, DecodeDurationFlags(nFlags), nVoice);
    CNoteChunk* pNote =
        pStem ? CNoteChunk::Create(pOperator, pStem, CTabulatureNoteChunk::kNotationPastePosition) : nullptr;
    if (pNote) {
        // A new event knows no clef yet, and the clef decides where the pitch stands.
        CAccidentalPassBatch::SetupNow(this);
        pNote->SetMidiPitch(nPitch, pOperator);
    }
    return pNote;
}

CTabulatureNoteChunk* CMeasure::InsertTabulatureNoteAtPercentPos(CScoreOperator* pOperator, int nPitch, double fraction,
                                                                 int nFlags, int nVoice)
{
    if (!IsVoiceSlot(nVoice) || !IsInsideMeasure(fraction))
        return nullptr;
    auto* pStem =
        FindOrCreateChord<CTabulatureStemChunk>(pOperator, this, fraction, DecodeDurationFlags(nFlags), nVoice);
    CTabulatureNoteChunk* pNote = pStem ? CTabulatureNoteChunk::CreateOnLine(pOperator, pStem, 0) : nullptr;
    if (pNote)
        pNote->SetMidiPitch(nPitch, pOperator);
    return pNote;
}

CRestChunk* CMeasure::InsertRestAtPercentPos(CScoreOperator* pOperator, double fraction, int nFlags, int nVoice)
{
    if (!IsVoiceSlot(nVoice) || !IsInsideMeasure(fraction))
        return nullptr;
    const NoteValue value = DecodeDurationFlags(nFlags);
    int32_t time = 0;
    CVerticalEventChunk* pVE = FindVEforPercentTime(fraction, false, &time);
    if (!pVE)
        pVE = CreateEventAt(pOperator, this, fraction, time);
    else if (pVE->GetVoiceChunk(nVoice))
        return nullptr;
    CRestChunk* pRest = CRestChunk::Create(pOperator, pVE, nVoice, value.nCode);
    if (pRest && value.nDots > 0)
        pRest->ChangeDots(pOperator, value.nDots, false);
    return pRest;
}

CRestChunk* CMeasure::InsertWholeMeasureRest(CScoreOperator* pOperator)
{
    static constexpr int kWholeFlag = 0x200;
    return InsertRestAtPercentPos(pOperator, 0.5, kWholeFlag, 0);
}

} // namespace vq
