// A sounding pitch given to a notation note: which notes of the tied measures are written
// anew, and how one pitch is written under the clef, the key and the accidentals in force.

#include "MIDI/Convert/Midi2Score.h"
#include "Score/Model/Measure/AccidentalPassBatch.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/SpareLists.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

constexpr int kSemitonesPerOctave = 12;

// The alteration a table of accidentals holds for a written letter: +1 sharp, -1 flat.
constexpr int kRaisedInForce = 1;
constexpr int kLoweredInForce = -1;

uint8_t AccidentalFor(int nSpelled, int nInForce)
{
    if (nSpelled == CMidi2Score::kNone)
        return nInForce != 0 ? static_cast<uint8_t>(NotePitch::kNatural) : 0;
    if ((nSpelled == CMidi2Score::kSharp && nInForce == kRaisedInForce)
        || (nSpelled == CMidi2Score::kFlat && nInForce == kLoweredInForce))
        return 0;
    return static_cast<uint8_t>(nSpelled);
}

// Whether the other note lies on this note's incoming or outgoing tie.
bool IsOnTieOf(const CNoteChunk& note, const CNoteChunk* pOther)
{
    for (int end = 0; end < 2; ++end) {
        if (const CTieChunkData* pTie = note.GetTie(end); pTie && pTie->IsOnTie(pOther, 0))
            return true;
    }
    return false;
}

// A written pitch: octave and letter (0 = C) with the speller's accidental code.
struct Spelling
{
    int nOctave = 0;
    int nStep = 0;
    int nAccidental = 0;
};

// Another note of the slot on the same staff, with the pitch it sounded before a note of the
// slot was written anew.
struct SlotNote
{
    CNoteChunk* pNote = nullptr;
    int nPitch = 0;
};

constexpr int kLetters = 7;
constexpr int kNaturalSemitones[kLetters] = {0, 2, 4, 5, 7, 9, 11};

int32_t StepPosition(const CClefChunk& clef, const Spelling& spelling)
{
    return NotePitch::StripSelector(
        static_cast<uint32_t>(clef.GetStaffPitchForLetterPitch(spelling.nStep, spelling.nOctave)));
}

int32_t StepOf(const CNoteChunk& note)
{
    return NotePitch::StripSelector(note.GetPosition());
}

int OctaveLinesOf(const CNoteChunk& note)
{
    const auto* pStem = dynamic_cast<const CStemChunk*>(note.GetParent());
    return pStem ? pStem->GetOctavaModifier() : 0;
}

void WriteSpelling(CNoteChunk& note, CVerticalEventChunk& ve, const CClefChunk& clef, const Spelling& spelling,
                   CScoreOperator* pOperator)
{
    const uint32_t selector = note.GetPosition() & CNoteChunk::kSelectorMask;
    note.SetPitch(pOperator, static_cast<uint32_t>(StepPosition(clef, spelling)) | selector, false);
    note.ChangeAccidental(pOperator, AccidentalFor(spelling.nAccidental,
                                                   ve.GetAccidentalsBefore().Get(spelling.nOctave, spelling.nStep)));
    ve.OnChangeAccidentalPitch();
}

std::vector<SlotNote> OtherNotesOfTheSlot(const CVerticalEventChunk& ve, const CNoteChunk& note)
{
    std::vector<SlotNote> others;
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        const auto* pStem = dynamic_cast<const CStemChunk*>(ve.GetVoiceChunk(slot));
        if (!pStem)
            continue;
        for (CNoteChunk* pOther : pStem->GetNotes()) {
            if (pOther != &note && pOther->GetStaffSide() == note.GetStaffSide())
                others.push_back({pOther, pOther->GetMidiPitch(false)});
        }
    }
    return others;
}

// Whether another note of the slot on the note's staff stands on the step.
bool OtherNoteOnStep(const CVerticalEventChunk& ve, const CNoteChunk& note, int32_t nStep)
{
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        const auto* pStem = dynamic_cast<const CStemChunk*>(ve.GetVoiceChunk(slot));
        if (!pStem)
            continue;
        for (const CNoteChunk* pOther : pStem->GetNotes()) {
            if (pOther != &note && pOther->GetStaffSide() == note.GetStaffSide() && StepOf(*pOther) == nStep)
                return true;
        }
    }
    return false;
}

bool SoundsAsMeant(const CNoteChunk& note, int nPitch, const std::vector<SlotNote>& others)
{
    return note.GetMidiPitch(true) == nPitch && std::all_of(others.begin(), others.end(), [](const SlotNote& other) {
               return other.pNote->GetMidiPitch(false) == other.nPitch;
           });
}

// The written pitch on the letter below (-1) or above (+1); no accidental code (-1) when it
// lies further than a double accidental away.
Spelling NeighbourSpelling(int nWritten, const Spelling& spelling, int nDirection)
{
    Spelling next{spelling.nOctave, spelling.nStep + nDirection, -1};
    if (next.nStep < 0) {
        next.nStep += kLetters;
        --next.nOctave;
    } else if (next.nStep >= kLetters) {
        next.nStep -= kLetters;
        ++next.nOctave;
    }
    switch (nWritten - kSemitonesPerOctave * next.nOctave - kNaturalSemitones[next.nStep]) {
    case 2:
        next.nAccidental = CMidi2Score::kDoubleSharp;
        break;
    case 1:
        next.nAccidental = CMidi2Score::kSharp;
        break;
    case -1:
        next.nAccidental = CMidi2Score::kFlat;
        break;
    case -2:
        next.nAccidental = CMidi2Score::kDoubleFlat;
        break;
    default:
        break;
    }
    return next;
}

// Lower is more usual: a single accidental before a double one, then one of the key's kind
// (a sharp in a key without accidentals).
int SpellingCost(const Spelling& spelling, int nKeyKind)
{
    const bool bDouble =
        spelling.nAccidental == CMidi2Score::kDoubleSharp || spelling.nAccidental == CMidi2Score::kDoubleFlat;
    const bool bFlat = spelling.nAccidental == CMidi2Score::kFlat || spelling.nAccidental == CMidi2Score::kDoubleFlat;
    const bool bFits = bFlat == (nKeyKind == CKeySignatureChunk::kFlats);
    return (bDouble ? 2 : 0) + (bFits ? 0 : 1);
}

// Two notes of the slot want one step with two alterations. Of the note just written and the
// ones it shares the step with, the one with the more usual spelling on a free neighbouring
// letter moves there with its own accidental, so that every note of the slot sounds as meant.
// A tied note of the slot keeps its step, so that its tie still joins equal steps.
void SpellApart(CNoteChunk& note, int nPitch, int nWritten, const Spelling& spelled,
                const std::vector<SlotNote>& others, CVerticalEventChunk& ve, const CClefChunk& clef, int nKeyKind,
                CScoreOperator* pOperator)
{
    const int32_t step = StepPosition(clef, spelled);
    // Whether a note moved to the spelling would share its step with no note of another pitch.
    const auto isFree = [&](const Spelling& spelling, int nNotePitch, const CNoteChunk* pMoved) {
        const int32_t there = StepPosition(clef, spelling);
        if (there == step)
            return false;
        return std::none_of(others.begin(), others.end(), [&](const SlotNote& other) {
            return other.pNote != pMoved && other.nPitch != nNotePitch && StepOf(*other.pNote) == there;
        });
    };
    CNoteChunk* pMoved = nullptr;
    Spelling best;
    int bestCost = 0;
    const auto consider = [&](CNoteChunk* pNote, int nNotePitch, int nNoteWritten) {
        for (const int direction : {-1, 1}) {
            const Spelling candidate = NeighbourSpelling(nNoteWritten, spelled, direction);
            if (candidate.nAccidental < 0 || !isFree(candidate, nNotePitch, pNote))
                continue;
            const int cost = SpellingCost(candidate, nKeyKind);
            if (!pMoved || cost < bestCost) {
                pMoved = pNote;
                best = candidate;
                bestCost = cost;
            }
        }
    };
    consider(&note, nPitch, nWritten);
    for (const SlotNote& other : others) {
        if (other.nPitch != nPitch && StepOf(*other.pNote) == step && !other.pNote->GetTie(0)
            && !other.pNote->GetTie(1))
            consider(other.pNote, other.nPitch, other.nPitch - kSemitonesPerOctave * OctaveLinesOf(*other.pNote));
    }
    if (!pMoved)
        return;
    // The accidental of the note left on the step follows what is in force before the slot,
    // which the move does not change.
    WriteSpelling(*pMoved, ve, clef, best, pOperator);
}

} // namespace

void CNoteChunk::SetMidiPitch(int nPitch, CScoreOperator* pOperator)
{
    auto* pStem = dynamic_cast<CStemChunk*>(GetParent());
    CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    CMeasure* pMeasure = pVE ? pVE->GetMeasure() : nullptr;
    if (!pMeasure) {
        SetMidiPitchFinal(nPitch, pOperator);
        return;
    }
    // The pitches the notes sound now follow the accidentals in force.
    CAccidentalPassBatch::Settle();
    CMeasure* pFirst = nullptr;
    CMeasure* pLast = nullptr;
    pMeasure->GetTiedRegion(pFirst, pLast);
    // Made for every note a conversion writes: the list's room is the thread's.
    CBorrowedList<NoteMidiPitch> borrowed;
    std::vector<NoteMidiPitch>& list = *borrowed;
    const CStaff* pStaff = pMeasure->GetStaff();
    const int first = pStaff ? pStaff->FindMeasure(pFirst) : -1;
    const int last = pStaff ? pStaff->FindMeasure(pLast) : -1;
    if (first < 0 || last < first) {
        pMeasure->CreateNoteMidiPitchList(list);
    } else {
        for (int i = first; i <= last; ++i) {
            if (const CMeasure* pEach = pStaff->GetMeasureRef(static_cast<size_t>(i)))
                pEach->CreateNoteMidiPitchList(list);
        }
    }
    // Each note keeps the pitch it sounds now but this one and those tied to it.
    for (NoteMidiPitch& entry : list) {
        if (entry.pNote == this || (entry.pNote && IsOnTieOf(*this, entry.pNote)))
            entry.nMidiPitch = nPitch;
    }
    // In order, so a note after one written anew is compared under the accidentals as they
    // are now.
    for (const NoteMidiPitch& entry : list) {
        if (!entry.pNote)
            continue;
        CAccidentalPassBatch::Settle();
        if (entry.nMidiPitch != entry.pNote->GetMidiPitch(true))
            entry.pNote->SetMidiPitchFinal(entry.nMidiPitch, pOperator);
    }
}

void CNoteChunk::SetMidiPitchFinal(int nPitch, CScoreOperator* pOperator)
{
    auto* pStem = dynamic_cast<CStemChunk*>(GetParent());
    CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    if (!pVE)
        return;
    CAccidentalPassBatch::Settle();
    const CVeBaseChunk* pInForce = pVE->GetInForceForSide(GetStaffSide());
    const CClefChunk* pClef = pInForce ? pInForce->GetClef() : nullptr;
    if (!pClef || pClef->GetEffectiveType() == CLEF_TABULATURE)
        return;
    const uint32_t selector = m_nPosition & kSelectorMask;
    if (pClef->GetEffectiveType() == CLEF_PERCUSSION) {
        const auto* pMeasure = dynamic_cast<const CMeasure*>(pInForce->GetParentMeasureObject());
        const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
        const int position =
            pStaff ? pStaff->GetDrumSet().GetStaffPitchForMidiPitch(pMeasure->GetRealNumStaffLines(), nPitch) : -1;
        if (position < 0)
            return;
        SetPitch(pOperator, static_cast<uint32_t>(NotePitch::StripSelector(static_cast<uint32_t>(position))) | selector,
                 false);
        pVE->OnChangeAccidentalPitch();
        return;
    }
    const CMeasure* pMeasure = pVE->GetMeasure();
    const CKeySignatureChunk* pKey = pMeasure ? pMeasure->GetKeySignature() : nullptr;
    const int written = nPitch - kSemitonesPerOctave * pStem->GetOctavaModifier();
    Spelling spelled;
    CMidi2Score::GetMusicPitch(written, pKey ? pKey->GetKind() : 0, pKey ? pKey->GetCount() : 0, spelled.nOctave,
                               spelled.nStep, spelled.nAccidental);
    if (!OtherNoteOnStep(*pVE, *this, StepPosition(*pClef, spelled))) {
        WriteSpelling(*this, *pVE, *pClef, spelled, pOperator);
        return;
    }
    // A staff step carries one alteration in a slot: a second note on it with another
    // accidental makes one of the two sound the other's pitch.
    const std::vector<SlotNote> others = OtherNotesOfTheSlot(*pVE, *this);
    WriteSpelling(*this, *pVE, *pClef, spelled, pOperator);
    CAccidentalPassBatch::Settle();
    if (!SoundsAsMeant(*this, nPitch, others))
        SpellApart(*this, nPitch, written, spelled, others, *pVE, *pClef, pKey ? pKey->GetKind() : 0, pOperator);
}

} // namespace vq
