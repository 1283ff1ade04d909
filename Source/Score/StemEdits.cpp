// Edits of a chord as a whole: creating and deleting it, flipping its stem, moving its notes,
// splitting it into two voices, its articulation marks and its noteheads.

#include "Score/Measure.h"
#include "Score/NoteChunk.h"
#include "Score/Operations/ScoreOperator.h"
#include "Score/ScoreIdGenerator.h"
#include "Score/StaffRect.h"
#include "Score/StemChunk.h"
#include "Score/SystemManager.h"
#include "Score/VerticalEventChunk.h"

#include <vector>

namespace vq {

namespace {

// The middle line of the own staff: a note crossing it turns the stem.
constexpr uint32_t kMiddleLine = 0x88004;
// A position word carries one of these bits to name the staff its note is written on, relative to
// the chord's own; the rest of the word is the height.
constexpr uint32_t kSelectorAbove = 0x200000;
constexpr uint32_t kSelectorOwn = 0x80000;
constexpr uint32_t kSelectorBelow = 0x10000;

// The operator's id is preferred, then the score's generator. The result is 0 when neither can be
// reached, which Create takes as a failure.
uint32_t NewStemID(CScoreOperator* pOperator, const CVerticalEventChunk* pVE)
{
    if (pOperator)
        return pOperator->GetNewID();
    const CMeasure* pMeasure = pVE->GetMeasure();
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    return pManager && pManager->GetIdGenerator() ? pManager->GetIdGenerator()->GetNewID() : 0;
}

bool CrossesMiddle(uint32_t nOld, uint32_t nNew)
{
    // Whole words are compared, selector included, so a note on the staff above always counts as
    // above the line. The line itself belongs to the upper side: 0x88003 to 0x88004 crosses,
    // 0x88004 to 0x88005 does not.
    return (nOld < kMiddleLine) != (nNew < kMiddleLine);
}

// Whether a note earlier in the note's tie chain is selected and so carries it along. Ties do
// not exist in the model yet.
bool MovedByTie(const CNoteChunk*)
{
    return false;
}

} // namespace

// Returns the chord already in the slot, with its own duration and nValue ignored, or else makes a
// new one. A held chunk that cannot have notes is removed first. A slot outside the voices, such
// as -1, skips this lookup and goes to InsertStem as it is.
CStemChunk* CStemChunk::Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot, ZAZ_DURATION nValue)
{
    if (!pVE)
        return nullptr;
    if (nSlot >= 0 && nSlot < CVerticalEventChunk::kVoices) {
        if (CDurationChunk* pHeld = pVE->GetVoiceChunk(nSlot)) {
            if (pHeld->CanHaveNotes())
                return dynamic_cast<CStemChunk*>(pHeld);
            // Remove may decline by returning false; the slot has to be freed all the same.
            if (!pHeld->Remove(pOperator, nullptr))
                pHeld->RemoveSelf(true);
        }
    }
    const uint32_t id = NewStemID(pOperator, pVE);
    if (id == 0)
        return nullptr;
    auto* pStem = new CStemChunk(id, nValue, 0);
    int voice = nSlot;
    // A refused stem has not passed to the event, so it is deleted here.
    if (!pVE->InsertStem(pStem, voice)) {
        delete pStem;
        return nullptr;
    }
    return pStem;
}

// The rectangle decides what goes: one for marks takes marks off and leaves the chord, while any
// other, or none, removes the whole chord. If both mark bits are set, the upper side is taken.
bool CStemChunk::Remove(CScoreOperator* pOperator, CStaffRect* pRect)
{
    const int32_t kind = pRect ? pRect->kindFlags : 0;
    if (kind & (kRectMarksAbove | kRectMarksBelow)) {
        CStemArticulation articulation = m_articulation;
        const bool bAbove = (kind & kRectMarksAbove) != 0;
        // The fermata is held apart from the articulation bytes, with a negative value above and a
        // positive one below, so it is cleared only when it lies on the chosen side.
        if (bAbove ? GetFermata() < 0 : GetFermata() > 0)
            SetFermataDirect(0);
        if (bAbove)
            articulation.RemoveTopArticulation();
        else
            articulation.RemoveBottomArticulation();
        SetArticulation(pOperator, articulation);
        return true;
    }
    // Beams and two-note tremolos let go of the stem where they are built.
    RemoveSelf(true);
    return true;
}

void CStemChunk::Flip(CScoreOperator* pOperator, bool bFromBeam)
{
    // A beamed stem turns with its whole beam, from the beam's first stem.
    if (!bFromBeam && IsBeamed())
        return;
    // The sign of the height is the stem's direction, so negating it turns the stem and keeps its
    // length.
    SetHeight(pOperator, -GetOwnHeight());
}

void CStemChunk::Flip(CScoreOperator* pOperator, uint32_t nOldPosition, uint32_t nNewPosition)
{
    if (!CrossesMiddle(nOldPosition, nNewPosition))
        return;
    Flip(pOperator, false);
    const int voice = GetVoice();
    // The priority changes even when a beam kept the stem from turning. Voice 2 gets 6 below the
    // middle line and 2 on or above it.
    SetDrawPriority(pOperator, static_cast<uint8_t>(nNewPosition < kMiddleLine ? voice + 4 : voice));
}

void CStemChunk::ChangeHalfBeamDirection(CScoreOperator*)
{
    SetParamDirect(kStemParamHalfBeam, GetHalfBeamDirection() == 0 ? 1 : 0);
}

void CStemChunk::SetArticulation(CScoreOperator*, const CStemArticulation& articulation)
{
    // Replaces the whole set of marks, so callers start from a copy of m_articulation and alter
    // only their own bytes.
    SetArticulationDirect(articulation);
}

void CStemChunk::InsertArticulation(CScoreOperator* pOperator, ArticulationType nType, bool bAbove)
{
    // For marks that can go on either side the sign gives the side, as with the fermata.
    const int8_t p = bAbove ? -1 : 1;
    CStemArticulation articulation = m_articulation;
    auto& b = articulation.bytes;
    const auto clear = [&b](std::initializer_list<size_t> indexes) {
        for (size_t i : indexes)
            b[i] = 0;
    };
    switch (nType) {
    case kArticulationStaccato:
        b[0] = p;
        break;
    case kArticulationTenuto:
        b[4] = p;
        break;
    case kArticulationAccent:
        b[1] = p;
        break;
    case kArticulationSoftAccent:
        b[2] = p;
        break;
    case kArticulationDownBow:
        // Both bows share byte 8, so setting one replaces the other, and bAbove has no effect on
        // them.
        b[8] = -1;
        break;
    case kArticulationUpBow:
        b[8] = -2;
        break;
    case kArticulationSforzando:
        // Byte 9 tells the two apart by value and holds no side.
        b[9] = 2;
        break;
    case kArticulationSforzato:
        b[9] = 1;
        break;
    case kArticulationTurn:
        b[3] = p;
        // Turn, mordent and inverted mordent exclude one another, so each clears the others' bytes
        // along with 13 and 14.
        clear({5, 6, 13, 14});
        break;
    case kArticulationMordent:
        b[5] = p;
        clear({3, 6, 13, 14});
        break;
    case kArticulationInvertedMordent:
        b[6] = p;
        clear({3, 5, 13, 14});
        break;
    default:
        // Byte 7 holds a number counted from 1, so kArticulationTremolo1 stores 1. Any other type
        // leaves the marks as they were.
        if (nType >= kArticulationTremolo1 && nType <= kArticulationTremolo4)
            b[7] = static_cast<int8_t>(nType - kArticulationTremolo1 + 1);
        break;
    }
    SetArticulation(pOperator, articulation);
}

// Without a model every note of the chord changes. With one, the chord must match the model's in
// duration, dots and beaming, and then only notes equal to it in position, accidental and pitch
// change.
void CStemChunk::MassSetNoteheads(CScoreOperator*, const CNoteChunk* pModel, uint8_t nNotehead)
{
    if (pModel) {
        const CDurationChunk* pModelStem = pModel->GetParent();
        if (!pModelStem || pModelStem->GetDuration() != GetDuration() || pModelStem->GetNumDots() != GetNumDots()
            || pModelStem->IsBeamed() != IsBeamed())
            return;
    }
    for (CNoteChunk* pNote : m_notes) {
        if (pModel
            && (pNote->GetPosition() != pModel->GetPosition() || pNote->GetAccidental() != pModel->GetAccidental()
                || pNote->GetMidiPitch(false) != pModel->GetMidiPitch(false)))
            continue;
        pNote->SetParamDirect(CNoteChunk::kParamNotehead, nNotehead);
    }
}

void CStemChunk::MassPitchChange(CScoreOperator* pOperator, int nSteps, int nStaffShift)
{
    // Looping over a copy keeps the iteration and its order intact if SetPitch alters m_notes.
    const std::vector<CNoteChunk*> snapshot(m_notes.begin(), m_notes.end());
    bool bSkipped = false;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        CNoteChunk* pNote = snapshot[i];
        if (MovedByTie(pNote)) {
            bSkipped = true;
            continue;
        }
        const uint32_t old = pNote->GetPosition();
        // Staves count -1 above, 0 own and 1 below, and the sum is cut to that range: a shift of 1
        // takes a note from above to the own staff, while one already below stays there.
        const int staff = nStaffShift + ((old & kSelectorAbove) ? -1 : (old & kSelectorBelow) ? 1 : 0);
        const uint32_t selector = staff > 0 ? kSelectorBelow : staff < 0 ? kSelectorAbove : kSelectorOwn;
        // The selector is masked off before the addition and again after it, so a carry cannot
        // change the staff. Negative steps work through unsigned wraparound: 10 with -3 steps
        // gives 7.
        const uint32_t position =
            ((old & ~CNoteChunk::kSelectorMask) + static_cast<uint32_t>(nSteps)) & ~CNoteChunk::kSelectorMask;
        pNote->SetPitch(pOperator, position | selector, false);
        // Only the last note can turn the stem, so the chord flips at most once; a second flip
        // would undo the first.
        if (i + 1 == snapshot.size() && !bSkipped)
            Flip(pOperator, old, position | selector);
    }
    OnNotePitchAccidentalChange();
}

void CStemChunk::SplitVoice(CScoreOperator* pOperator)
{
    CVerticalEventChunk* pVE = GetVE();
    const size_t count = m_notes.GetCount();
    // The notes must divide into equal halves and the event must have a voice free for the second
    // chord.
    if (!pVE || count == 0 || count % 2 != 0 || pVE->GetVoicesCount(false) >= CVerticalEventChunk::kVoices)
        return;
    if (IsStemDown())
        Flip(pOperator, false);
    // Slot -1 keeps Create from reusing or removing a chunk that another voice holds.
    CStemChunk* pLower = Create(pOperator, pVE, -1, GetDuration());
    if (!pLower)
        return;
    // Create sets only the duration, so the dots are carried over separately.
    pLower->ChangeDots(pOperator, GetNumDots(), false);
    pLower->Flip(pOperator, false);
    // The limit uses the count taken before the loop, since m_notes shrinks with each pass. Of 4
    // notes the lowest 2 move, each being at place 0 when its turn comes.
    for (size_t moved = 0; moved < count / 2; ++moved) {
        CNoteChunk* pLowest = m_notes.GetNoteOnPos(0);
        RemoveNote(pLowest);
        pLower->InsertNote(pLowest);
    }
    OnNotePitchAccidentalChange();
}

} // namespace vq
