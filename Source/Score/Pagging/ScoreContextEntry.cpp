// The controller's note, stem and rest entry: notes, chords and rests made, changed and deleted
// through the score operator, each user action one undo step named after the outermost edit,
// and the insert- and delete-mode clicks that reach them.

#include "Score/Model/Chunks/ChunkCreation.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kEntryStepAddNotehead = 44007;
constexpr uint32_t kEntryStepDeleteNotehead = 44008;
constexpr uint32_t kEntryStepInsertNote = 44009;
constexpr uint32_t kEntryStepInsertStem = 44010;
constexpr uint32_t kEntryStepDeleteNote = 44011;
constexpr uint32_t kEntryStepInsertRestVE = 44013;
constexpr uint32_t kEntryStepInsertRest = 44014;
constexpr uint32_t kEntryStepDeleteRest = 44015;
constexpr uint32_t kEntryStepFlipStems = 44092;
constexpr uint32_t kEntryStepChangeNote = 44158;
constexpr uint32_t kEntryStepChangeRest = 44159;

// This bit is OR'ed into a click's pitch before it is used as a head position. Setting it twice
// changes nothing, so callers may pass a pitch with or without it.
constexpr uint32_t kEntryThisStaff = 0x80000;
// The middle line already carries the staff bit (0x80000 + 0x8004), so a pitch must have that bit
// set before it is compared with this value.
constexpr int kEntryMiddleLine = 0x88004;
constexpr int32_t kEntryStemHeight = 1792;
// Half of kEntryStemHeight, in step with InsertStem, which halves a grace stem's own height.
constexpr int32_t kEntryGraceHeight = 896;
// The logical width of a measure's inside: 0 is the end of the begin zone, 32768 the right edge.
constexpr double kEntryPositions = 32768.0;

// Notehead commands in the order they apply (a later one wins) with the type each sets.
constexpr struct
{
    uint32_t nCommand;
    uint8_t nType;
} kEntryNoteheads[] = {{16569, 1}, {16571, 3}, {16572, 4}, {16570, 2}, {16573, 5}};

// The accidental tools and the code each writes on the note it is clicked on.
constexpr struct
{
    uint32_t nCommand;
    uint32_t nCode;
} kEntryAccidentals[] = {{16416, NotePitch::kSharp},
                         {16417, NotePitch::kDoubleSharp},
                         {16418, NotePitch::kFlat},
                         {16419, NotePitch::kDoubleFlat},
                         {16420, NotePitch::kNatural}};

// Returns 0 for a command that is not an accidental tool. InsertButtonClick relies on that to go
// on to its next branch, so no row may carry the code 0.
uint32_t EntryAccidentalOf(uint32_t nCommand)
{
    for (const auto& row : kEntryAccidentals) {
        if (row.nCommand == nCommand)
            return row.nCode;
    }
    return 0;
}

uint64_t EntryFlags()
{
    return CEMFPalettes::GetInstance()->m_nFlags;
}

// A command counts when it is both checked and usable.
bool IsEntryCommandSet(uint32_t nCommand)
{
    // Both bits have to be present, hence the comparison with the whole mask: a checked but
    // disabled command does not count.
    const uint8_t nBits = CEMFPalettes::kChecked | CEMFPalettes::kEnabled;
    return (CEMFPalettes::Entry(nCommand) & nBits) == nBits;
}

// The stem rule of a chord: its outer note farther from the middle line decides, down when
// they lie as far (a single note on the middle line or above goes down).
bool ChordStemGoesDown(const CStemChunk& stem, bool bInverted)
{
    // Comparing the sum with twice the middle line avoids halving. With heads 2 steps above and 4
    // below the line the sum falls 2 short, so the stem goes up; with 3 above and 3 below it is
    // equal and the stem goes down. The inverted mode swaps both results.
    const int64_t nOuter = int64_t(stem.GetHiPitch()) + stem.GetLoPitch();
    return (nOuter >= 2 * int64_t(kEntryMiddleLine)) != bInverted;
}

bool IsStemlessValue(int nValue)
{
    // Duration values grow as notes get shorter, so this covers the whole note and every longer
    // value.
    return nValue <= CDurationChunk::kWhole;
}

// Every stem (rest) of the part that reports itself selected, gathered before any is changed:
// each change renumbers the measure's voices, which would move the later ones under a walk.
template <class Chunk>
std::vector<Chunk*> SelectedEntryChunks(CPart* pPart)
{
    std::vector<Chunk*> found;
    CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    if (pManager == nullptr)
        return found;
    // The outer loop steps down the staves from the first measure, the inner one follows each
    // staff to its end, so the result is ordered staff by staff.
    for (CMeasure* pRow = pManager->GetFirstMeasure(false); pRow != nullptr; pRow = pRow->GetDownMeasure(false)) {
        for (CMeasure* pMeasure = pRow; pMeasure != nullptr; pMeasure = pMeasure->GetNextMeasure()) {
            for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
                if (pVE == nullptr || !pVE->HasSelected(0))
                    continue;
                for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                    auto* pFound = dynamic_cast<Chunk*>(pVE->GetVoiceChunk(slot));
                    // The cast alone would also let through classes derived from Chunk. The tag
                    // keeps only chunks of exactly the wanted kind.
                    if (pFound != nullptr && pFound->GetTag() == Chunk::kTag && pFound->IsSelected())
                        found.push_back(pFound);
                }
            }
        }
    }
    return found;
}

// The first chord of the slot with that value and no head at the position yet.
CStemChunk* ChordOfValue(CVerticalEventChunk* pVE, int nValue, uint32_t nPosition)
{
    // A chord that already has a head at the position is passed over. Clicking the same value on a
    // head position already taken therefore yields the next fitting chord or null, and on null the
    // caller puts the note in a voice of its own.
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(slot));
        if (pStem != nullptr && pStem->GetTag() == CStemChunk::kTag && pStem->GetDuration() == nValue
            && pStem->FindNote(nPosition) == nullptr)
            return pStem;
    }
    return nullptr;
}

// Callers run this after they have closed their own edit. A null measure, or one without a staff,
// is passed over.
void CheckEntrySpans(CMeasure* pMeasure)
{
    if (pMeasure != nullptr && pMeasure->GetStaff() != nullptr)
        pMeasure->GetStaff()->CheckLongSymbols();
}

} // namespace

// Turns an offset from the measure's left edge into a logical position. With a begin zone of 200
// and an inside width of 800, offset 600 gives (600 - 200) / 800 * 32768 = 16384, the middle of
// the inside. Offsets within the begin zone come out negative.
int32_t CScoreContext::LogicalPosInMeasure(const CMeasure* pMeasure, int32_t nInside)
{
    const int32_t nWidth = pMeasure->GetCurrentInsideWidth();
    // A begin zone filling the measure leaves no inside to divide by.
    if (nWidth <= 0)
        return 0;
    const double position =
        (nInside - pMeasure->GetCurrentBeginZoneWidth()) / static_cast<double>(nWidth) * kEntryPositions;
    // A very narrow inside can blow the quotient up. The clamp to -32768..65536 keeps it within
    // int32_t, since converting a double beyond that range is undefined.
    return static_cast<int32_t>(std::clamp(position, -kEntryPositions, 2 * kEntryPositions));
}

namespace {

constexpr uint32_t kSlurEndTag = ZAZTag("slu]");

// The ends of the slurs in the edited column go behind their last stems inside the edit: the
// relayout would put them there outside the history, and the undo would leave them there, a
// slur shrunk to the notes it had while the edit stood.
void PlaceSlurEnds(CScoreOperator* pOperator, const CMeasure* pMeasure)
{
    const CSystem* pColumn = pMeasure->GetSystem();
    std::vector<CSlurChunkData*> slurs;
    // All staves of the column are visited, not just the edited one, because a change of spacing
    // moves the notes of the whole column. A measure without a system gives an empty loop.
    for (size_t row = 0; pColumn != nullptr && row < pColumn->GetNumMeasures(); ++row) {
        const CMeasure* pRow = pColumn->GetMeasureRef(static_cast<int>(row));
        if (pRow == nullptr)
            continue;
        for (CMeasureChunk* pChunk : pRow->GetChunks()) {
            auto* pEnd = pChunk->GetTag() == kSlurEndTag ? dynamic_cast<CLongChunkEnd*>(pChunk) : nullptr;
            // Only the chunk that the slur itself names as its end counts, so other end chunks
            // pointing to the same slur do not enter it a second time.
            if (auto* pSlur = pEnd ? dynamic_cast<CSlurChunkData*>(pEnd->GetLongChunkData()) : nullptr;
                pSlur && pSlur->GetEndEnd() == pEnd)
                slurs.push_back(pSlur);
        }
    }
    // After the walk: a move sorts its measure's list again.
    for (CSlurChunkData* pSlur : slurs)
        pSlur->PlaceEndBehindStems(pOperator);
}

} // namespace

// Closes the operation its caller has opened; every BeginOperation paired with this call must
// reach it, even when the measure is null. Beams, spacing and slur ends are done before
// FinishOperation so that undo takes them back together with the edit. bSpacingOnly leaves the
// beams alone, for edits that do not change the rhythm or that rebeam themselves.
void CScoreContext::FinishEdit(CMeasure* pMeasure, bool bSpacingOnly)
{
    if (pMeasure != nullptr) {
        if (!bSpacingOnly && (EntryFlags() & CEMFPalettes::kFlagAutoBeams) != 0)
            RegenerateEntryBeams(pMeasure);
        if ((EntryFlags() & CEMFPalettes::kFlagAutoPunctuation) != 0 && pMeasure->GetSystem() != nullptr)
            pMeasure->GetSystem()->Punctuate(m_pOperator);
        // Runs whatever the automatic flags say, and after the spacing, so that the ends are
        // placed against the final columns.
        PlaceSlurEnds(m_pOperator, pMeasure);
    }
    m_pOperator->FinishOperation();
}

// Puts a whole-measure rest into a measure whose last event has just gone. Hidden, ossia and
// tablature measures, measures showing a repeat sign and those within a multi-measure rest are
// left empty. DeleteStem calls it with its operation still open, so undo removes the rest and
// brings the note back in one go.
void CScoreContext::RestInEmptiedMeasure(CMeasure* pMeasure)
{
    if (m_pOperator == nullptr || pMeasure == nullptr || !pMeasure->IsShown() || pMeasure->IsOssia()
        || pMeasure->IsTabulatureMeasure() || pMeasure->GetRepeatLastMeasure()
        || (pMeasure->GetSystem() != nullptr && pMeasure->GetSystem()->GetMultiRest() > 0)
        || pMeasure->GetFirstChunk(CVerticalEventChunk::kTag) != nullptr)
        return;
    pMeasure->InsertWholeMeasureRest(m_pOperator);
}

// Makes an empty time slot at the screen position and returns null when there is no staff or
// measure there. It opens no operation and does not check the operator: the caller must have done
// both.
CVerticalEventChunk* CScoreContext::CreateVE(int x)
{
    if (m_pCurrentStaff == nullptr)
        return nullptr;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (!m_pCurrentStaff->FindMeasureForScreenX(x, pMeasure, nInside, false) || pMeasure == nullptr)
        return nullptr;
    // A click in the begin zone gives a negative position. Raising it to 1 puts the event just
    // inside the measure.
    const int32_t nPosition = std::max(1, LogicalPosInMeasure(pMeasure, nInside));
    // The measure has to be able to show the event first: it is made visible, its repeat sign is
    // taken off and a multi-measure rest is broken up. All this is recorded in the caller's step,
    // so undo restores the measure's former look.
    if (!pMeasure->IsShown())
        pMeasure->Show(m_pOperator, true);
    if (pMeasure->GetRepeatLastMeasure())
        pMeasure->SetRepeatLastMeasure(m_pOperator, false);
    pMeasure->RemoveMultiMeasureRest(m_pOperator);
    CMeasureChunk* pChunk = RecordChunkInsertion(*m_pOperator, pMeasure, CVerticalEventChunk::kTag, nPosition,
                                                 m_pOperator->GetNewID(), 0, false);
    return dynamic_cast<CVerticalEventChunk*>(pChunk);
}

// Holds one operation open around the new time slot and the stem. The operations that InsertStem
// and InsertNoteHead begin nest in it, and the step keeps the name given here. When CreateVE finds
// no measure the operation is still finished, keeping begin and finish paired.
void CScoreContext::CreateVEAndStem(int x, int nValue, int nPitch, int nDots, bool bInvert, int nGrace, bool bHidden)
{
    if (m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kEntryStepInsertNote);
    const int32_t nLine = m_pCurrentStaff != nullptr ? m_pCurrentStaff->GetLineDistance() : 0;
    // The event lies left of the click by a share of the line distance, half as much for a grace
    // note. A distance of 80 shifts a normal note by 90 and a grace note by 45.
    const int nShift = nGrace != kGraceNone ? nLine * 9 / 16 : nLine * 9 / 8;
    if (CVerticalEventChunk* pVE = CreateVE(x - nShift)) {
        // The grace type must be set before InsertStem, which reads it from the event to decide
        // whether to halve the stem.
        if (nGrace != kGraceNone)
            pVE->SetGrace(m_pOperator, static_cast<GraceType>(nGrace));
        InsertStem(pVE, nValue, nPitch, nDots, bInvert, bHidden);
        if (CMeasure* pMeasure = pVE->GetMeasure())
            pMeasure->SetupDynamicsInVEs();
    }
    m_pOperator->FinishOperation();
}

void CScoreContext::RegenerateEntryBeams(CMeasure* pMeasure)
{
    pMeasure->RegenerateAutoBeams(m_pOperator);
    // A new beam points the way its first stem did; the group turns as its notes lie.
    pMeasure->AutoBeamDirs(m_pOperator);
}

// At most one beam tool takes effect, tried in the order left, right, middle. Without any of them
// the method returns early and the beam directions stay as they are.
void CScoreContext::ApplyBeamCommands(CStemChunk* pStem)
{
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    if (IsEntryCommandSet(CEMFPalettes::kLeftBeam)) {
        pStem->ConnectWithPrevBeam(m_pOperator);
        pPalettes->UpdateCommandsState(CEMFPalettes::kRightBeam);
    } else if (IsEntryCommandSet(CEMFPalettes::kRightBeam)) {
        pStem->ConnectWithNextBeam(m_pOperator);
        pPalettes->UpdateCommandsState(CEMFPalettes::kLeftBeam);
    } else if (IsEntryCommandSet(CEMFPalettes::kMiddleBeam)) {
        pStem->ConnectWithBothBeams(m_pOperator);
    } else {
        return;
    }
    if (CMeasure* pMeasure = pStem->GetParentMeasure())
        pMeasure->AutoBeamDirs(m_pOperator);
}

// Adds a chord of one head in a free voice of an existing event. The stem is created first and the
// head added to it; dots, direction and voice order follow, then the beams.
void CScoreContext::InsertStem(CVerticalEventChunk* pVE, int nValue, int nPitch, int nDots, bool bInvert, bool bHidden)
{
    if (m_pOperator == nullptr || pVE == nullptr)
        return;
    // No free voice means the event is full and the note is dropped. The test comes before
    // BeginOperation, so no operation is left open.
    const int nSlot = pVE->FindFreeVoice();
    if (nSlot < 0)
        return;
    // The argument and the palette mode each invert the stem; when both are set they cancel out.
    const bool bInverted = bInvert != ((EntryFlags() & kModeStemsInverted) != 0);
    CMeasure* pMeasure = pVE->GetMeasure();
    m_pOperator->BeginOperation(kEntryStepInsertStem);
    CStemChunk* pStem = CStemChunk::Create(m_pOperator, pVE, nSlot, static_cast<ZAZ_DURATION>(nValue));
    if (pStem != nullptr) {
        pStem->SetHidden(m_pOperator, bHidden);
        InsertNoteHead(pStem, nPitch | static_cast<int>(kEntryThisStaff));
        pStem->ChangeDots(m_pOperator, nDots, false);
        // Direction follows the entered pitch: 0x88004, the middle line, goes down and 0x88003
        // goes up, unless inverted.
        const bool bDown =
            (static_cast<int>(static_cast<uint32_t>(nPitch) | kEntryThisStaff) >= kEntryMiddleLine) != bInverted;
        if (pVE->GetGraceType() != kGraceNone)
            pStem->SetHeight(m_pOperator, pStem->GetOwnHeight() / 2);
        if (pStem->IsStemDown() != bDown)
            pStem->Flip(m_pOperator, false);
        const int nVoice = pStem->GetVoice();
        // In voice 1 a stem pointing down gets priority 1 and one pointing up gets 5. The voice is
        // read before ReorderVoices, which may renumber it.
        pStem->SetDrawPriority(m_pOperator, static_cast<uint8_t>(bDown ? nVoice : nVoice + 4));
        if (pMeasure != nullptr)
            pMeasure->ReorderVoices(m_pOperator, false, false);
        ApplyBeamCommands(pStem);
    }
    // Reached even when no stem could be created, since the operation begun above has to be
    // closed.
    FinishEdit(pMeasure, false);
    CheckEntrySpans(pMeasure);
}

// Adds one head to a chord and sounds it. It works alone or inside the operation of InsertStem or
// ChangeStem, which then do the rebeaming.
void CScoreContext::InsertNoteHead(CStemChunk* pStem, int nPitch)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    m_pOperator->BeginOperation(kEntryStepAddNotehead);
    const uint32_t nPosition = static_cast<uint32_t>(nPitch) | kEntryThisStaff;
    CNoteChunk* pNote = CNoteChunk::Create(m_pOperator, pStem, nPosition);
    if (pNote != nullptr) {
        CBeamChunkData* pBeam = pStem->GetBeam();
        const auto nNew = static_cast<int>(nPosition);
        // Only a head that became the chord's highest or lowest can move the beam. The test comes
        // after the head is created, so the stem's outer pitches already include it; an inner head
        // leaves them as they were.
        if (pBeam != nullptr && (nNew == pStem->GetHiPitch() || nNew == pStem->GetLoPitch()))
            pBeam->GetPitchesFromStems(m_pOperator);
        // Every set command is applied in table order, so the last one wins.
        for (const auto& command : kEntryNoteheads) {
            if (IsEntryCommandSet(command.nCommand))
                pNote->SetNotehead(m_pOperator, command.nType);
        }
    }
    FinishEdit(pMeasure, true);
    // The user hears the note entered.
    if (pNote != nullptr)
        pNote->PlaySelf();
}

// Does one of three things. With bFlip it only turns the stem. If the chord has the value already
// and no head at the position, it adds a head. Otherwise it gives the whole chord the new value,
// dots and hidden state.
void CScoreContext::ChangeStem(CStemChunk* pStem, int nValue, int nPitch, int nDots, bool bFlip, bool bHidden)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    // The value, pitch, dots and hidden state are ignored here, and the step closes with
    // FinishOperation directly, so neither beams nor spacing are redone.
    if (bFlip) {
        m_pOperator->BeginOperation(kEntryStepFlipStems);
        pStem->Flip(m_pOperator, false);
        m_pOperator->FinishOperation();
        CheckEntrySpans(pMeasure);
        return;
    }
    const uint32_t nPosition = static_cast<uint32_t>(nPitch) | kEntryThisStaff;
    // A quarter chord clicked with the quarter tool at a free position gains a head there. Clicked
    // on a head it has, or with another value, it falls through to the change of value below.
    if (pStem->GetDuration() == nValue && pStem->FindNote(nPosition) == nullptr) {
        m_pOperator->BeginOperation(kEntryStepAddNotehead);
        const bool bInverted = (EntryFlags() & kModeStemsInverted) != 0;
        // A stem that does not follow the rule for the chord as it was is the user's choice.
        const bool bByRule = pStem->IsStemDown() == ChordStemGoesDown(*pStem, bInverted);
        // bByRule has to be worked out before this call, because the new head may change the outer
        // pitches the rule is based on.
        InsertNoteHead(pStem, static_cast<int>(nPosition));
        // Take a head one step above the middle line, stem down. Adding one five steps below makes
        // the sum 4 too small, the rule now says up, and the stem flips. Beamed stems are left out
        // since their direction belongs to the beam group, and whole notes since they show no
        // stem.
        if (bByRule && !pStem->IsBeamed() && !IsStemlessValue(pStem->GetDuration())
            && pStem->IsStemDown() != ChordStemGoesDown(*pStem, bInverted)) {
            pStem->Flip(m_pOperator, false);
            const int nVoice = pStem->GetVoice();
            pStem->SetDrawPriority(m_pOperator, static_cast<uint8_t>(pStem->IsStemDown() ? nVoice : nVoice + 4));
        }
        // InsertNoteHead has closed only its own nested operation. This call closes the outer one
        // and redoes the beams.
        FinishEdit(pMeasure, false);
        CheckEntrySpans(pMeasure);
        return;
    }
    // Kept before SetDuration overwrites it; the height and direction below depend on whether the
    // chord had a stem until now.
    const int nOldValue = pStem->GetDuration();
    m_pOperator->BeginOperation(kEntryStepChangeNote);
    pStem->SetDuration(m_pOperator, static_cast<ZAZ_DURATION>(nValue));
    pStem->SetHidden(m_pOperator, bHidden);
    pStem->ChangeDots(m_pOperator, nDots, false);
    // From whole to half the chord gets a stem of 1792; from breve to whole the height is 0.
    // Chords that had a stem keep its height here.
    if (IsStemlessValue(nOldValue))
        pStem->SetHeight(m_pOperator, IsStemlessValue(nValue) ? 0 : kEntryStemHeight);
    // The stem is cut out of its beam on both sides, and the beam that then holds it alone is
    // removed. GetBeam is asked again after each cut because a cut can leave the stem in a
    // different beam or in none.
    if (CBeamChunkData* pBeam = pStem->GetBeam()) {
        pBeam->BreakBeamAfterStem(m_pOperator, pStem);
        if (CBeamChunkData* pOwn = pStem->GetBeam()) {
            pOwn->BreakBeamBeforeStem(m_pOperator, pStem);
            if (CBeamChunkData* pLeft = pStem->GetBeam())
                pLeft->Remove(m_pOperator, nullptr);
        }
    }
    // A chord that had no stem takes its direction from the given position. One that had a stem
    // keeps the way it points.
    if (IsStemlessValue(nOldValue)) {
        const bool bDown = static_cast<int>(nPosition) >= kEntryMiddleLine;
        if (pStem->IsStemDown() != bDown)
            pStem->Flip(m_pOperator, false);
    }
    if (pMeasure != nullptr)
        pMeasure->ReorderVoices(m_pOperator, false, false);
    GraceType nGrace = kGraceNone;
    if (IsEntryCommandSet(CEMFPalettes::kAcciaccatura))
        nGrace = kGraceAcciaccatura;
    else if (IsEntryCommandSet(CEMFPalettes::kAppoggiatura))
        nGrace = kGraceAppoggiatura;
    CVerticalEventChunk* pVE = pStem->GetVE();
    // Only an event that is not yet a grace note is converted. With no grace tool set, an existing
    // grace note stays one.
    if (nGrace != kGraceNone && pVE != nullptr && pVE->GetGraceType() == kGraceNone) {
        pVE->SetGrace(m_pOperator, nGrace);
        // Heights are signed: -896 for a stem pointing down, 896 for one pointing up. The flip
        // above therefore has to come first.
        const int32_t nHeight =
            IsStemlessValue(nValue) ? 0 : (pStem->IsStemDown() ? -kEntryGraceHeight : kEntryGraceHeight);
        pStem->SetHeight(m_pOperator, nHeight);
    }
    ApplyBeamCommands(pStem);
    FinishEdit(pMeasure, false);
    CheckEntrySpans(pMeasure);
}

// Opens no operation itself: each ChangeStem begins and finishes its own, and they form a single
// step only inside an operation the caller holds open.
void CScoreContext::ChangeSelectedStems(int nValue, int nDots, bool bFlip, bool bHidden)
{
    for (CStemChunk* pStem : SelectedEntryChunks<CStemChunk>(m_pCurrentPart)) {
        CNoteChunk* pFirst = pStem->GetFirstNote();
        // Passing the position of the chord's own first note makes ChangeStem find a head there,
        // so it changes the value instead of adding a note. A chord without notes falls back to
        // the middle line.
        ChangeStem(pStem, nValue, pFirst != nullptr ? static_cast<int>(pFirst->GetPosition()) : kEntryMiddleLine, nDots,
                   bFlip, bHidden);
    }
}

void CScoreContext::DeleteNoteHead(CNoteChunk* pNote)
{
    if (m_pOperator == nullptr || pNote == nullptr)
        return;
    // The stem and measure are looked up while the note is still attached; after Remove its parent
    // can no longer be relied on.
    auto* pStem = dynamic_cast<CStemChunk*>(pNote->GetParent());
    CMeasure* pMeasure = pStem != nullptr ? pStem->GetParentMeasure() : nullptr;
    m_pOperator->BeginOperation(kEntryStepDeleteNotehead);
    pNote->Remove(m_pOperator, nullptr);
    // A stem without heads must not stay behind. DeleteStem nests its operation here, so the whole
    // deletion is one step under the notehead's name, and it redoes the beams that the FinishEdit
    // below leaves alone.
    if (pStem != nullptr && pStem->GetNotes().GetCount() == 0)
        DeleteStem(pStem);
    FinishEdit(pMeasure, true);
}

namespace {

// The chunk goes, and with it its event when no voice is left there.
void RemoveEntryChunk(CScoreOperator* pOperator, CDurationChunk* pChunk)
{
    // The event is fetched first, as the chunk may lose its link to it once removed.
    CVerticalEventChunk* pVE = pChunk->GetVE();
    // If the chunk refuses to go, its event must stay too.
    if (!pChunk->Remove(pOperator, nullptr))
        return;
    if (pVE != nullptr && pVE->GetVoicesCount(false) == 0)
        pVE->Remove(pOperator, nullptr);
}

} // namespace

void CScoreContext::DeleteStem(CStemChunk* pStem)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    m_pOperator->BeginOperation(kEntryStepDeleteNote);
    RemoveEntryChunk(m_pOperator, pStem);
    // Voices are renumbered once the stem is gone, then an emptied measure gets its rest, and only
    // then is the step closed, so beams and spacing see the final content.
    if (pMeasure != nullptr)
        pMeasure->ReorderVoices(m_pOperator, false, false);
    RestInEmptiedMeasure(pMeasure);
    FinishEdit(pMeasure, false);
}

// The rest is placed at the click itself, without the leftward shift that the note methods apply.
void CScoreContext::CreateVEAndRest(int x, int nValue, int nPitch, int nDots, bool bHidden, bool bTabVoice)
{
    if (m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kEntryStepInsertRestVE);
    if (CVerticalEventChunk* pVE = CreateVE(x))
        InsertRest(pVE, nValue, nPitch, nDots, bHidden, bTabVoice);
    m_pOperator->FinishOperation();
}

void CScoreContext::InsertRest(CVerticalEventChunk* pVE, int nValue, int nPitch, int nDots, bool bHidden,
                               bool bTabVoice)
{
    if (m_pOperator == nullptr || pVE == nullptr)
        return;
    const bool bTablature = pVE->IsTabulatureVE();
    int nSlot = pVE->FindFreeVoice();
    // In tablature the two voices have fixed slots, 0 and 1, so a free voice elsewhere is of no
    // use: if the wanted slot is taken, nothing is inserted.
    if (bTablature)
        nSlot = pVE->GetVoiceChunk(bTabVoice ? 1 : 0) == nullptr ? (bTabVoice ? 1 : 0) : -1;
    if (nSlot < 0)
        return;
    CMeasure* pMeasure = pVE->GetMeasure();
    m_pOperator->BeginOperation(kEntryStepInsertRest);
    if (CRestChunk* pRest = CRestChunk::Create(m_pOperator, pVE, nSlot, static_cast<ZAZ_DURATION>(nValue))) {
        pRest->ChangeDots(m_pOperator, nDots, false);
        pRest->SetHidden(m_pOperator, bHidden);
        // The count includes the rest just made, so 2 means that another voice shares the event.
        // Only then does the rest take the clicked pitch; a rest on its own keeps its default
        // height.
        if (pVE->GetVoicesCount(false) >= 2)
            pRest->SetBasePitch(m_pOperator, static_cast<uint32_t>(nPitch));
    }
    if (!bTablature && pMeasure != nullptr) {
        pMeasure->ReorderVoices(m_pOperator, false, false);
        // Beams are redone here because FinishEdit below is told to do the spacing only. Tablature
        // skips both this and the voice order.
        if ((EntryFlags() & CEMFPalettes::kFlagAutoBeams) != 0)
            RegenerateEntryBeams(pMeasure);
    }
    FinishEdit(pMeasure, true);
}

void CScoreContext::ChangeRest(CRestChunk* pRest, int nValue, int nDots, bool bHidden)
{
    if (m_pOperator == nullptr || pRest == nullptr)
        return;
    CMeasure* pMeasure = pRest->GetParentMeasure();
    m_pOperator->BeginOperation(kEntryStepChangeRest);
    pRest->SetDuration(m_pOperator, static_cast<ZAZ_DURATION>(nValue));
    pRest->ChangeDots(m_pOperator, nDots, false);
    pRest->SetHidden(m_pOperator, bHidden);
    if (pMeasure != nullptr)
        pMeasure->ReorderVoices(m_pOperator, false, false);
    FinishEdit(pMeasure, false);
}

// As with the selected stems, each ChangeRest runs its own operation. Without a current part the
// list is empty and nothing happens.
void CScoreContext::ChangeSelectedRest(int nValue, int nDots, bool bHidden)
{
    for (CRestChunk* pRest : SelectedEntryChunks<CRestChunk>(m_pCurrentPart))
        ChangeRest(pRest, nValue, nDots, bHidden);
}

// Unlike DeleteStem, this does not call RestInEmptiedMeasure, so deleting the last rest leaves the
// measure without an event instead of putting a new rest there.
void CScoreContext::DeleteRest(CRestChunk* pRest)
{
    if (m_pOperator == nullptr || pRest == nullptr)
        return;
    CMeasure* pMeasure = pRest->GetParentMeasure();
    m_pOperator->BeginOperation(kEntryStepDeleteRest);
    RemoveEntryChunk(m_pOperator, pRest);
    if (pMeasure != nullptr)
        pMeasure->ReorderVoices(m_pOperator, false, false);
    FinishEdit(pMeasure, false);
}

void CScoreContext::CreateVEAndTabulatureStem(int x, int nValue, int nPitch, int nDots, bool bTabVoice)
{
    if (m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kEntryStepInsertNote);
    const int32_t nLine = m_pCurrentStaff != nullptr ? m_pCurrentStaff->GetLineDistance() : 0;
    // The same shift as for a normal note on a staff: a line distance of 80 places the event 90
    // left of the click.
    if (CVerticalEventChunk* pVE = CreateVE(x - nLine * 9 / 8))
        InsertTabulatureStem(pVE, nValue, nPitch, nDots, bTabVoice);
    m_pOperator->FinishOperation();
}

// Adds a note to the given tablature voice, reusing the stem in that slot if there is one. The
// value and dots are applied only to a new stem; an existing one keeps its own.
void CScoreContext::InsertTabulatureStem(CVerticalEventChunk* pVE, int nValue, int nPitch, int nDots, bool bTabVoice)
{
    if (m_pOperator == nullptr || pVE == nullptr)
        return;
    const int nSlot = bTabVoice ? 1 : 0;
    CMeasure* pMeasure = pVE->GetMeasure();
    const int nPosition = static_cast<int>(static_cast<uint32_t>(nPitch) | kEntryThisStaff);
    m_pOperator->BeginOperation(kEntryStepInsertStem);
    CDurationChunk* pHeld = pVE->GetVoiceChunk(nSlot);
    if (pHeld != nullptr && pHeld->GetTag() == CTabulatureStemChunk::kTag) {
        InsertTabulatureNote(dynamic_cast<CTabulatureStemChunk*>(pHeld), nPosition);
    } else {
        // Something other than a tablature stem, such as a rest, holds the slot and has to leave
        // before the new stem can take it.
        if (pHeld != nullptr)
            pHeld->Remove(m_pOperator, nullptr);
        auto* pStem = dynamic_cast<CTabulatureStemChunk*>(
            CTabulatureStemChunk::Create(m_pOperator, pVE, nSlot, static_cast<ZAZ_DURATION>(nValue)));
        if (pStem != nullptr) {
            InsertTabulatureNote(pStem, nPosition);
            pStem->ChangeDots(m_pOperator, nDots, false);
        }
    }
    FinishEdit(pMeasure, false);
    CheckEntrySpans(pMeasure);
}

// Closes its operation itself instead of through FinishEdit. Spacing is done before editing starts
// on the new note, and both happen while the operation is still open.
void CScoreContext::InsertTabulatureNote(CTabulatureStemChunk* pStem, int nPitch)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    m_pOperator->BeginOperation(kEntryStepAddNotehead);
    CTabulatureNoteChunk* pNote =
        CTabulatureNoteChunk::CreateOnPitch(m_pOperator, pStem, static_cast<uint32_t>(nPitch) | kEntryThisStaff);
    if (pMeasure != nullptr && (EntryFlags() & CEMFPalettes::kFlagAutoPunctuation) != 0 && pMeasure->GetSystem())
        pMeasure->GetSystem()->Punctuate(m_pOperator);
    if (pNote != nullptr) {
        StartEditingTabulatureNote(pNote, true);
        pNote->PlaySelf();
    }
    m_pOperator->FinishOperation();
}

void CScoreContext::ChangeTabulatureStem(CTabulatureStemChunk* pStem, int nValue, int nDots)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    // The operation is begun only when the value or the dots differ, so clicking with the same
    // setting adds no empty undo step.
    if (pStem->GetDuration() != nValue || pStem->GetNumDots() != nDots) {
        m_pOperator->BeginOperation(kEntryStepChangeNote);
        pStem->SetDuration(m_pOperator, static_cast<ZAZ_DURATION>(nValue));
        pStem->ChangeDots(m_pOperator, nDots, false);
        FinishEdit(pMeasure, false);
    }
    CheckEntrySpans(pMeasure);
}

// Tablature voices stay in their fixed slots, so there is no reordering here, and no rest is put
// in for the stem. The event goes too when its last voice leaves.
void CScoreContext::DeleteTabulatureStem(CTabulatureStemChunk* pStem)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    m_pOperator->BeginOperation(kEntryStepDeleteNote);
    RemoveEntryChunk(m_pOperator, pStem);
    FinishEdit(pMeasure, true);
}

// With the active staff locked every click counts as on it. Otherwise x must lie between the
// staff's edges, both included, and y within the space that m_dc assigns to the staff.
bool CScoreContext::ClickIsOnCurrentStaff(const CPointEx& point)
{
    if (CEMFPalettes::GetInstance()->IsActiveStaffLocked())
        return true;
    if (m_pCurrentStaff == nullptr)
        return false;
    const CPointEx local = ToPageFrame(point);
    const CRect& rect = m_pCurrentStaff->GetStaffRect();
    if (local.score.x < rect.left || local.score.x > rect.right)
        return false;
    // m_dc answers for whichever staff it was last given, so the current one must be set before
    // the question.
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    return m_dc.IsInCurrentStaffSpace(local.logical.y);
}

// Sends a click to the edit that fits the active command and the chunk under the pointer. Branches
// that change nothing return early; those that reach the end lay out the pages once, after their
// edit is closed.
void CScoreContext::InsertButtonClick(const CPointEx& point)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    const uint32_t nCommand = CEMFPalettes::GetInstance()->GetActiveCommand();
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    const int nPitch =
        static_cast<int>(m_dc.GetStaffPitchNumber(point.logical.y, false, CShadowNote::kCurrentStaffFlag));
    // The double dot wins when both dot tools are set.
    const int nDots = IsEntryCommandSet(CEMFPalettes::kDoubleDot) ? 2 : (IsEntryCommandSet(CEMFPalettes::kDot) ? 1 : 0);
    const bool bHidden = IsInHiddenSymbolsMode();
    CChunk* pHovered = m_pHilightRect != nullptr ? m_pHilightRect->GetChunk() : nullptr;
    auto* pHoveredNote = dynamic_cast<CNoteChunk*>(pHovered);
    // A hovered head stands for its chord from here on. pHoveredNote was taken before this, since
    // the accidental branch needs the head itself.
    if (auto* pNote = dynamic_cast<CNoteBaseChunk*>(pHovered))
        pHovered = pNote->GetParent();
    const int x = ToPageFrame(point).score.x;
    const bool bNoteOrRest = (nCommand >= CEMFPalettes::kNoteBreve && nCommand <= CEMFPalettes::kNoteShortest)
                             || (nCommand >= CEMFPalettes::kRestBreve && nCommand <= CEMFPalettes::kRestShortest);
    // Between lines or beside them no staff is under the click: the staff of the last hover
    // would take the note far from where it was put.
    if (bNoteOrRest && !ClickIsOnCurrentStaff(point))
        return;
    if (nCommand >= CEMFPalettes::kNoteBreve && nCommand <= CEMFPalettes::kNoteShortest) {
        // Note commands run in the same order as the duration values: kNoteBreve gives kBreve, and
        // the command two further on gives kBreve + 2. The rest commands below are converted in
        // the same way.
        const int nValue = static_cast<int>(nCommand - CEMFPalettes::kNoteBreve) + CDurationChunk::kBreve;
        if (auto* pStem = dynamic_cast<CStemChunk*>(pHovered);
            pStem != nullptr && pStem->GetTag() == CStemChunk::kTag) {
            ChangeStem(pStem, nValue, nPitch, nDots, false, bHidden);
        } else if (auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pHovered)) {
            // The note goes into the voice of the hovered stem, so that a click on the second
            // voice does not land in the first.
            InsertTabulatureStem(pTab->GetVE(), nValue, nPitch, nDots, pTab->GetVoice() == 1);
        } else if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pHovered);
                   pVE != nullptr && !m_pCurrentStaff->IsTabulature()) {
            // Beside a chord's heads and stem the time slot is hovered: the note joins the chord
            // of its value there, or takes a voice of its own at that time, never a new slot
            // before it.
            if (CStemChunk* pChord = ChordOfValue(pVE, nValue, static_cast<uint32_t>(nPitch) | kEntryThisStaff))
                ChangeStem(pChord, nValue, nPitch, nDots, false, bHidden);
            else
                InsertStem(pVE, nValue, nPitch, nDots, false, bHidden);
        } else if (m_pCurrentStaff->IsTabulature()) {
            CreateVEAndTabulatureStem(x, nValue, nPitch, nDots, false);
        } else {
            int nGrace = kGraceNone;
            if (IsEntryCommandSet(CEMFPalettes::kAcciaccatura))
                nGrace = kGraceAcciaccatura;
            else if (IsEntryCommandSet(CEMFPalettes::kAppoggiatura))
                nGrace = kGraceAppoggiatura;
            CreateVEAndStem(x, nValue, nPitch, nDots, false, nGrace, bHidden);
        }
    } else if (nCommand >= CEMFPalettes::kRestBreve && nCommand <= CEMFPalettes::kRestShortest) {
        const int nValue = static_cast<int>(nCommand - CEMFPalettes::kRestBreve) + CDurationChunk::kBreve;
        if (auto* pRest = dynamic_cast<CRestChunk*>(pHovered))
            ChangeRest(pRest, nValue, nDots, bHidden);
        else
            CreateVEAndRest(x, nValue, nPitch, nDots, bHidden, false);
    } else if (const uint32_t nCode = EntryAccidentalOf(nCommand); nCode != 0) {
        // An accidental goes on the head under the pointer, or on the chord's head at its pitch.
        CNoteChunk* pNote = pHoveredNote;
        // Only when no head is directly under the pointer is the chord searched, and only for a
        // head at exactly the clicked pitch.
        if (auto* pStem = dynamic_cast<CStemChunk*>(pHovered);
            pNote == nullptr && pStem != nullptr && pStem->GetTag() == CStemChunk::kTag)
            pNote = pStem->FindNote(static_cast<uint32_t>(nPitch) | kEntryThisStaff);
        // An accidental the note already has is no change: no step, no sound and no new layout.
        if (pNote == nullptr || pNote->GetAccidental() == nCode)
            return;
        ChangeAccidental(pNote, static_cast<unsigned char>(nCode));
        // The user hears the note at its new pitch.
        pNote->PlaySelf();
    } else if (nCommand == CEMFPalettes::kDot || nCommand == CEMFPalettes::kDoubleDot) {
        // The dot tools dot the note or rest under the pointer.
        auto* pDuration = dynamic_cast<CDurationChunk*>(pHovered);
        if (pDuration == nullptr)
            return;
        ChangeNumDots(pDuration, nCommand == CEMFPalettes::kDoubleDot ? 2 : 1);
    } else if (!InsertSymbolButtonClick(nCommand, point)) {
        // Ties, tremolos and pedal steps lay the pages out themselves.
        InsertSpanClick(nCommand, point);
        return;
    }
    RearrangePages();
}

// Tries symbols first, then spans, then the dot tools, and last the note or rest under the
// pointer; the first that applies ends the click. Symbols come before the highlight test because
// they are looked up from the point.
void CScoreContext::DeleteButtonClick(const CPointEx& point)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    if (DeleteSymbolButtonClick(point)) {
        RearrangePages();
        return;
    }
    if (m_pHilightRect == nullptr)
        return;
    if (DeleteSpanClick(CEMFPalettes::GetInstance()->GetActiveCommand(), point))
        return;
    CChunk* pHovered = m_pHilightRect->GetChunk();
    // A tablature note stands for its stem, so the stem is deleted with all its notes.
    if (auto* pTabNote = dynamic_cast<CTabulatureNoteChunk*>(pHovered))
        pHovered = pTabNote->GetParent();
    // The dot tools take dots off the note or rest under the pointer, not the note.
    if (const uint32_t nCommand = CEMFPalettes::GetInstance()->GetActiveCommand();
        nCommand == CEMFPalettes::kDot || nCommand == CEMFPalettes::kDoubleDot) {
        if (auto* pNote = dynamic_cast<CNoteBaseChunk*>(pHovered))
            pHovered = pNote->GetParent();
        auto* pDuration = dynamic_cast<CDurationChunk*>(pHovered);
        // Without dots there is nothing to take off, so no step is made.
        if (pDuration == nullptr || pDuration->GetNumDots() == 0)
            return;
        ChangeNumDots(pDuration, nCommand == CEMFPalettes::kDoubleDot ? -2 : -1);
        RearrangePages();
        return;
    }
    if (auto* pStem = dynamic_cast<CStemChunk*>(pHovered); pStem != nullptr && pStem->GetTag() == CStemChunk::kTag) {
        // Over a chord the note at the pointer's pitch goes.
        m_dc.SetCurrentStaff(m_pCurrentStaff);
        // FindNote gives null when the chord has no head at this pitch. All the casts below then
        // fail and the click ends without an edit.
        pHovered = pStem->FindNote(m_dc.GetStaffPitchNumber(point.logical.y, false, CShadowNote::kCurrentStaffFlag));
    }
    if (auto* pNote = dynamic_cast<CNoteChunk*>(pHovered))
        DeleteNoteHead(pNote);
    else if (auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pHovered))
        DeleteTabulatureStem(pTab);
    else if (auto* pRest = dynamic_cast<CRestChunk*>(pHovered))
        DeleteRest(pRest);
    else
        return;
    RearrangePages();
}

} // namespace vq
