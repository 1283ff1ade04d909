// A sounding pitch given to a notation note: which notes of the tied measures are written
// anew, and how one pitch is written under the clef, the key and the accidentals in force.

#include "MIDI/Convert/Midi2Score.h"
#include "Score/Model/Measure/AccidentalPassBatch.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"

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
    std::vector<NoteMidiPitch> list;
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
    int octave = 0;
    int step = 0;
    int accidental = 0;
    CMidi2Score::GetMusicPitch(nPitch - kSemitonesPerOctave * pStem->GetOctavaModifier(), pKey ? pKey->GetKind() : 0,
                               pKey ? pKey->GetCount() : 0, octave, step, accidental);
    const int32_t position = pClef->GetStaffPitchForLetterPitch(step, octave);
    SetPitch(pOperator, static_cast<uint32_t>(NotePitch::StripSelector(static_cast<uint32_t>(position))) | selector,
             false);
    ChangeAccidental(pOperator, AccidentalFor(accidental, pVE->GetAccidentalsBefore().Get(octave, step)));
    pVE->OnChangeAccidentalPitch();
}

} // namespace vq
