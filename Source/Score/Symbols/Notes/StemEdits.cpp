// Edits of a chord as a whole: creating and deleting it, flipping its stem, moving its notes,
// splitting it into two voices, its articulation marks and its noteheads.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace vq {

namespace {

// The middle line of the own staff: a note crossing it turns the stem.
constexpr uint32_t kMiddleLine = 0x88004;
// The selectors grow from the staff below to the staff above, so whole positions compare across
// staves: one with the above bit is larger than kMiddleLine and one with just the below bit is
// smaller.
constexpr uint32_t kSelectorAbove = 0x200000;
constexpr uint32_t kSelectorOwn = 0x80000;
constexpr uint32_t kSelectorBelow = 0x10000;

// Takes the ID from the operator when there is one, otherwise from the generator of the measure's
// system manager. A result of 0 means that no ID could be had, and Create gives up on it.
uint32_t NewStemID(CScoreOperator* pOperator, const CVerticalEventChunk* pVE)
{
    if (pOperator)
        return pOperator->GetNewID();
    const CMeasure* pMeasure = pVE->GetMeasure();
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    return pManager && pManager->GetIdGenerator() ? pManager->GetIdGenerator()->GetNewID() : 0;
}

// A chord made or removed changes where the system's events fall in time.
void SetupSystemTimes(const CVerticalEventChunk* pVE)
{
    if (CMeasure* pMeasure = pVE->GetMeasure(); pMeasure && pMeasure->GetSystem())
        pMeasure->GetSystem()->SetupTimePositionsAfterChange(pMeasure);
}

// The middle line itself belongs to the upper side: a move from 0x88003 to 0x88004 crosses, a move
// from 0x88004 to 0x88005 does not.
bool CrossesMiddle(uint32_t nOld, uint32_t nNew)
{
    return (nOld < kMiddleLine) != (nNew < kMiddleLine);
}

// Whether a note earlier in the note's tie chain is selected and so carries it along. A chain
// that loops back on itself ends where it closes.
bool MovedByTie(const CNoteChunk* pNote)
{
    // The set starts with the note itself, so a chain that leads back to it stops there as well.
    std::unordered_set<const CNoteChunk*> seen{pNote};
    for (const CNoteChunk* pPrev = pNote->GetPrevTiedNote(); pPrev && seen.insert(pPrev).second;
         pPrev = pPrev->GetPrevTiedNote()) {
        if (pPrev->IsSelected())
            return true;
    }
    return false;
}

// The beam of the next (previous) stem of the voice when that stem is beamed and as much a
// grace stem as this one.
CBeamChunkData* NeighbourBeam(const CStemChunk& stem, bool bNext)
{
    const CVerticalEventChunk* pVE = stem.GetVE();
    const CMeasure* pMeasure = pVE ? pVE->GetMeasure() : nullptr;
    if (!pMeasure)
        return nullptr;
    // The neighbour in the voice need not be a chord, hence the tag check before its beam is used.
    // Grace stems and ordinary stems are not offered each other's beams.
    const CDurationChunk* pNeighbour = bNext ? pMeasure->FindNextStemInVoice(&stem, stem.GetVoice())
                                             : pMeasure->FindPrevStemInVoice(&stem, stem.GetVoice());
    if (!pNeighbour || pNeighbour->GetTag() != CStemChunk::kTag
        || (pNeighbour->GetGraceType() != 0) != (stem.GetGraceType() != 0))
        return nullptr;
    return pNeighbour->GetBeam();
}

// Returns the given beam or makes a new one on the stem's staff. The stem is not yet in the beam
// returned; callers associate it themselves.
CBeamChunkData* BeamOrNew(CScoreOperator* pOperator, CBeamChunkData* pBeam, const CStemChunk& stem)
{
    if (pBeam)
        return pBeam;
    const CMeasure* pMeasure = stem.GetVE() ? stem.GetVE()->GetMeasure() : nullptr;
    return CBeamChunkData::CreateBeam(pOperator, pMeasure ? pMeasure->GetStaff() : nullptr);
}

// A stem that left its beam: a beam down to one stem lets it go too, and the spans of the
// staff that lost their last anchors go.
void RemoveUnusedSpans(CScoreOperator* pOperator, CStaff* pStaff, CBeamChunkData* pLeftBeam)
{
    if (!pStaff)
        return;
    // This comes before the sweep below, so that the sweep judges the beam as it is after its last
    // stem has gone.
    if (pLeftBeam && pLeftBeam->GetNumStems() == 1)
        pLeftBeam->Deassociate(pOperator, pLeftBeam->GetFirstStem());
    // The loop runs over a copy because removing a span can change the staff's own list.
    const std::vector<CLongChunkData*> spans(pStaff->GetLongSymbols().begin(), pStaff->GetLongSymbols().end());
    for (CLongChunkData* pSpan : spans) {
        if (!pSpan->IsUsefull())
            pSpan->Remove(pOperator, nullptr);
    }
}

// Palette commands of the marks, in the order a rectangle of marks names its first one.
struct MarkCommand
{
    // Index into the articulation bytes. The byte's sign tells the side of the mark: negative
    // above the chord, positive below, 0 for no mark.
    size_t byte;
    unsigned int command;
};
constexpr MarkCommand kMarkCommands[] = {
    {0, 16434}, // "Staccato"
    {4, 16435}, // "Tenuto"
    {1, 16437}, // "Accent"
    {2, 16438}, // "Soft Accent"
    {5, 16441}, // "Mordent"
    {6, 16442}, // "Inverted Mordent"
    {3, 16548}, // "Turn"
};
constexpr unsigned int kDownBowCommand = 16549;
constexpr unsigned int kUpBowCommand = 16550;
constexpr unsigned int kFermataCommand = 16439;
constexpr unsigned int kSforzatoCommand = 16516;
constexpr unsigned int kSforzandoCommand = 16517;
constexpr unsigned int kNoteCommandBase = 16399;
constexpr unsigned int kQuarterCommand = 16403;
constexpr unsigned int kDotCommand = 16432;
constexpr unsigned int kDoubleDotCommand = 16433;
constexpr unsigned int kMultipleTieCommand = 16415;
constexpr unsigned int kRightBeamCommand = 16410;
constexpr unsigned int kMiddleBeamCommand = 16411;
constexpr unsigned int kLeftBeamCommand = 16412;
constexpr unsigned int kAcciaccaturaCommand = 16574;
constexpr unsigned int kAppoggiaturaCommand = 16575;
constexpr unsigned int kTremoloFirst = 16443;
constexpr unsigned int kTremoloLast = 16446;
constexpr unsigned int kLongTremoloFirst = 16564;
constexpr unsigned int kLongTremoloLast = 16567;

// A missing rectangle counts as not being on the marks, so the sub-commands then describe the
// chord itself.
bool OnMarksAbove(const CStaffRect* pRect)
{
    return pRect && (pRect->m_nKindFlags & kRectMarksAbove);
}

} // namespace

// On a rectangle of marks this names the first mark on that side, otherwise the note value. With
// byte 0 at 1 and byte 4 at -1, the rectangle above gives 16435 and the one below 16434. When both
// kind flags are set, the side above wins.
int CStemChunk::GetMainCommand(CStaffRect* pRect)
{
    const int32_t kind = pRect ? pRect->m_nKindFlags : 0;
    const auto& b = m_articulation.bytes;
    if (kind & (kRectMarksAbove | kRectMarksBelow)) {
        const bool bAbove = (kind & kRectMarksAbove) != 0;
        for (const MarkCommand& mark : kMarkCommands) {
            if (bAbove ? b[mark.byte] < 0 : b[mark.byte] > 0)
                return static_cast<int>(mark.command);
        }
        // Bytes 8 and 9 hold a choice and not a side, so their values are compared exactly and are
        // reported just for the rectangle above.
        if (bAbove && b[8] == -1)
            return kDownBowCommand;
        if (bAbove && b[8] == -2)
            return kUpBowCommand;
        if (bAbove ? GetFermata() < 0 : GetFermata() > 0)
            return kFermataCommand;
        if (bAbove && b[9] == 1)
            return kSforzatoCommand;
        if (bAbove && b[9] == 2)
            return kSforzandoCommand;
        return 0;
    }
    // Note commands follow the duration values in order from the base, so a value of 4 would give
    // 16403. A duration outside the range falls back to the quarter command.
    const int value = GetDuration();
    return value >= kBreve && value <= kShortest ? static_cast<int>(kNoteCommandBase) + value : kQuarterCommand;
}

int CStemChunk::GetSubCommand1(CStaffRect* pRect)
{
    const CBeamChunkData* pBeam = GetBeam();
    if (OnMarksAbove(pRect) || !pBeam)
        return 0;
    // The first stem is tested before the last, so a stem that is both reports the right beam
    // command.
    if (pBeam->IsFirstStem(this))
        return kRightBeamCommand;
    return pBeam->IsLastStem(this) ? kLeftBeamCommand : kMiddleBeamCommand;
}

int CStemChunk::GetSubCommand2(CStaffRect* pRect)
{
    if (OnMarksAbove(pRect))
        return 0;
    switch (GetGraceType()) {
    case kGraceAcciaccatura:
        return kAcciaccaturaCommand;
    case kGraceAppoggiatura:
        return kAppoggiaturaCommand;
    default:
        return 0;
    }
}

// A mordent of either kind hides the dots here. Exactly two dots give the double dot command, and
// any other nonzero count gives the single one.
int CStemChunk::GetSubCommand3(CStaffRect* pRect)
{
    if (OnMarksAbove(pRect) || m_articulation.bytes[5] || m_articulation.bytes[6] || GetNumDots() == 0)
        return 0;
    return GetNumDots() == 2 ? kDoubleDotCommand : kDotCommand;
}

int CStemChunk::GetSubCommand4(CStaffRect* pRect)
{
    // The answer comes from the note when the chord has just one; with several notes there is no
    // single note to speak for the chord.
    return m_notes.GetCount() == 1 ? GetFirstNote()->GetSubCommand4(pRect) : 0;
}

// Tells whether a command applies to this chord under the current tool. The insert tests ask
// whether something can be added, the select tests mostly whether it is there already. A command
// that no test settles falls through to the last line. The force modifier accepts every command,
// with or without the insert flag.
bool CStemChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    const auto in = [nCommand](unsigned int first, unsigned int last) { return nCommand >= first && nCommand <= last; };
    // A stem pairs up for a two-note tremolo only with a candidate.
    if (nToolFlags & ToolFlags::kInsert) {
        if ((nModifiers & ToolFlags::kForceModifier) || ((nToolFlags & ToolFlags::kEmptyCommand) && nCommand == 0))
            return true;
        if (in(16400, 16409) || in(16434, 16446) || in(16498, 16507) || nCommand == kSforzatoCommand
            || nCommand == kSforzandoCommand || in(16546, 16550) || nCommand == 16561)
            return true;
        // This returns at once, so with the insert flag set a chord with full dots refuses the dot
        // commands even if the erase flag is set too.
        if (nCommand == kDotCommand || nCommand == kDoubleDotCommand)
            return GetNumDots() < kMaxDots;
        // A stem already in a two-note tremolo has no candidate, so it is let through by the
        // second test.
        if (in(kLongTremoloFirst, kLongTremoloLast) && (GetLongTremoloCandidate() || IsInLongTremolo()))
            return true;
        if (nCommand == kMultipleTieCommand && CanInsertMultiTie())
            return true;
    } else if (nModifiers & ToolFlags::kForceModifier) {
        return true;
    }
    if (nToolFlags & ToolFlags::kSelect) {
        const auto& b = m_articulation.bytes;
        if (in(16400, 16408) || nCommand == 0)
            return true;
        if (nCommand == kDotCommand || nCommand == kDoubleDotCommand)
            return GetNumDots() > 0;
        // Either side counts here: any nonzero byte means the mark is present.
        for (const MarkCommand& mark : kMarkCommands) {
            if (nCommand == mark.command)
                return b[mark.byte] != 0;
        }
        if (nCommand == kFermataCommand)
            return GetFermata() != 0;
        if (in(kTremoloFirst, kTremoloLast))
            return b[7] != 0;
        if (nCommand == kSforzatoCommand || nCommand == kSforzandoCommand)
            return b[9] != 0;
        if (nCommand == kDownBowCommand || nCommand == kUpBowCommand)
            return b[8] != 0;
        if (nCommand == kMultipleTieCommand)
            return CanDeleteMultiTie();
        if (in(kLongTremoloFirst, kLongTremoloLast))
            return IsInLongTremolo();
    }
    return (nToolFlags & ToolFlags::kErase) || (nToolFlags & 0x400);
}

// Finds the chord this one could share a two-note tremolo with, or null. It must be the very next
// thing in the voice, and both chords must be ordinary ones with the same value and dots, neither
// of them in such a tremolo yet.
CStemChunk* CStemChunk::GetLongTremoloCandidate() const
{
    const CVerticalEventChunk* pVE = GetVE();
    const int voice = GetVoice();
    if (!pVE || voice < 0 || voice >= CVerticalEventChunk::kVoices)
        return nullptr;
    CDurationChunk* pNextInVoice = nullptr;
    // Events where the voice has nothing are passed over. The first chunk found ends the search
    // even if it is not a chord, and the cast below then yields null.
    for (const CVerticalEventChunk* pNext = pVE->GetNextVE(false); pNext && !pNextInVoice;
         pNext = pNext->GetNextVE(false))
        pNextInVoice = pNext->GetVoiceChunk(voice);
    auto* pPartner = dynamic_cast<CStemChunk*>(pNextInVoice);
    if (!pPartner || GetGraceType() != 0 || pPartner->GetGraceType() != 0 || IsInLongTremolo()
        || pPartner->IsInLongTremolo())
        return nullptr;
    if (pPartner->GetDuration() != GetDuration() || pPartner->GetNumDots() != GetNumDots())
        return nullptr;
    // Duration values grow as notes get shorter, so this turns down beamed notes shorter than a
    // quarter.
    if (GetDuration() > kQuarter && (IsBeamed() || pPartner->IsBeamed()))
        return nullptr;
    return pPartner;
}

// Returns the chord in the given voice, making it if needed. A slot outside the voice range, such
// as the -1 from SplitVoice, skips the check for an occupant. The result is null when there is no
// event or ID or when the insertion fails.
CStemChunk* CStemChunk::Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot, ZAZ_DURATION nValue)
{
    if (!pVE)
        return nullptr;
    if (nSlot >= 0 && nSlot < CVerticalEventChunk::kVoices) {
        // A chunk that can hold notes is returned as it stands, so nValue has no effect and
        // callers must not take the result for a new stem. Anything else in the slot is cleared
        // away first, directly if its own Remove declines.
        if (CDurationChunk* pHeld = pVE->GetVoiceChunk(nSlot)) {
            if (pHeld->CanHaveNotes())
                return dynamic_cast<CStemChunk*>(pHeld);
            if (!pHeld->Remove(pOperator, nullptr))
                pHeld->RemoveSelf(true);
        }
    }
    const uint32_t id = NewStemID(pOperator, pVE);
    if (id == 0)
        return nullptr;
    // The atom builds the stem itself, so the only way back to it is the ID chosen beforehand,
    // which is looked up in the event afterwards.
    if (RecordsAtoms(pOperator) && pVE->GetMeasure()) {
        if (!RecordAtom(*pOperator, std::make_unique<COpStemIns>(pVE, nSlot, kTag, nValue, id)))
            return nullptr;
        SetupSystemTimes(pVE);
        return dynamic_cast<CStemChunk*>(pVE->FindSubChunkByID(id));
    }
    auto* pStem = new CStemChunk(id, nValue, 0);
    int voice = nSlot;
    // Until the event accepts the stem, it belongs to this function, which must delete it on
    // failure.
    if (!pVE->InsertStem(pStem, voice)) {
        delete pStem;
        return nullptr;
    }
    return pStem;
}

// On a rectangle of marks this takes away marks of that side and leaves the chord in place.
// Otherwise the whole chord goes, together with its place in the beam and any spans left without
// use.
bool CStemChunk::Remove(CScoreOperator* pOperator, CStaffRect* pRect)
{
    const int32_t kind = pRect ? pRect->m_nKindFlags : 0;
    if (kind & (kRectMarksAbove | kRectMarksBelow)) {
        CStemArticulation articulation = m_articulation;
        const bool bAbove = (kind & kRectMarksAbove) != 0;
        if (bAbove ? GetFermata() < 0 : GetFermata() > 0)
            SetFermata(pOperator, 0);
        if (bAbove)
            articulation.RemoveTopArticulation();
        else
            articulation.RemoveBottomArticulation();
        SetArticulation(pOperator, articulation);
        return true;
    }
    // Beam and staff are fetched now because the stem can no longer lead to them once it is
    // removed.
    CBeamChunkData* pBeam = GetBeam();
    const CMeasure* pMeasure = GetVE() ? GetVE()->GetMeasure() : nullptr;
    CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    // The flag is worked out once so that BeginOperation and FinishOperation stay paired, whatever
    // the removal does to the stem's links in between.
    const bool bRecords = RecordsAtoms(pOperator) && pMeasure;
    if (bRecords)
        pOperator->BeginOperation(0);
    if (pBeam)
        pBeam->Deassociate(pOperator, this);
    // The two-note tremolo goes first, while both its stems can still be restated.
    if (CLongTremoloChunkData* pTremolo = GetLongTremolo())
        pTremolo->Remove(pOperator, nullptr);
    // The notes go with the stem and let go of their ties.
    if (bRecords)
        RemoveRecorded(*pOperator);
    else
        RemoveSelf(true);
    // The spans are checked after the stem has gone, since its departure is what can leave them
    // without anchors.
    RemoveUnusedSpans(pOperator, pStaff, pBeam);
    if (bRecords)
        pOperator->FinishOperation();
    return true;
}

// Writes the stem's values back unchanged, through setters that take the operator, so that they
// enter the record, and then removes the notes. As undo runs backwards, the notes return first,
// then the articulation, the height and the half beam.
void CStemChunk::RecordOwnState(CScoreOperator& scoreOperator)
{
    SetParam(&scoreOperator, kStemParamHalfBeam, GetParam(kStemParamHalfBeam));
    SetHeight(&scoreOperator, m_nHeight);
    SetArticulation(&scoreOperator, m_articulation);
    // A copy is needed because each removal takes a note out of m_notes.
    const std::vector<CNoteChunk*> notes(m_notes.begin(), m_notes.end());
    for (CNoteChunk* pNote : notes)
        pNote->Remove(&scoreOperator, nullptr);
}

// The sign of the height carries the direction, so negating it turns the stem. bFromBeam marks a
// call for this stem alone, which keeps a beamed stem from passing the request back to its beam.
void CStemChunk::Flip(CScoreOperator* pOperator, bool bFromBeam)
{
    // A beamed stem turns with its whole beam, from the beam's first stem.
    if (!bFromBeam && IsBeamed()) {
        // Stems other than the first do nothing. If three beamed stems are all asked to flip, the
        // beam turns once and not three times.
        if (IsFirstInBeam() && GetBeam())
            GetBeam()->Flip(pOperator);
        return;
    }
    SetHeight(pOperator, -GetOwnHeight());
}

// Used when a note moves from one position to another. The turn is relative: it reverses the
// present direction and does not derive one from the new position.
void CStemChunk::Flip(CScoreOperator* pOperator, uint32_t nOldPosition, uint32_t nNewPosition)
{
    if (!CrossesMiddle(nOldPosition, nNewPosition))
        return;
    Flip(pOperator, false);
    const int voice = GetVoice();
    // Below the middle line the priority is the voice plus 4, so voice 1 gets 5 there and 1 on or
    // above the line.
    SetDrawPriority(pOperator, static_cast<uint8_t>(nNewPosition < kMiddleLine ? voice + 4 : voice));
}

void CStemChunk::ChangeHalfBeamDirection(CScoreOperator* pOperator)
{
    // Any nonzero direction goes back to 0, and 0 becomes 1.
    SetParam(pOperator, kStemParamHalfBeam, GetHalfBeamDirection() == 0 ? 1 : 0);
}

void CStemChunk::SetArticulation(CScoreOperator* pOperator, const CStemArticulation& articulation)
{
    // This replaces the whole set of marks. Callers therefore copy m_articulation, change the
    // bytes they mean to and pass the copy. Without a measure the change is not recorded.
    RecordOrApply<COpStemArticulationChg>(pOperator, GetParentMeasure() != nullptr, this, 0, articulation);
}

void CStemChunk::InsertArticulation(CScoreOperator* pOperator, ArticulationType nType, bool bAbove)
{
    // The sign convention that GetMainCommand reads. Bows, sforzando and sforzato ignore bAbove,
    // as their bytes hold a choice.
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
        b[8] = -1;
        break;
    case kArticulationUpBow:
        b[8] = -2;
        break;
    case kArticulationSforzando:
        b[9] = 2;
        break;
    case kArticulationSforzato:
        b[9] = 1;
        break;
    case kArticulationTurn:
        b[3] = p;
        // Turn, mordent and inverted mordent exclude one another: setting one clears the other
        // two, along with bytes 13 and 14.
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
        // Byte 7 holds the distance from the first tremolo type plus one, so the first type stores
        // 1 and 0 stays free for no tremolo. Other types leave the copy unchanged.
        if (nType >= kArticulationTremolo1 && nType <= kArticulationTremolo4)
            b[7] = static_cast<int8_t>(nType - kArticulationTremolo1 + 1);
        break;
    }
    SetArticulation(pOperator, articulation);
}

// Without a model every note of the chord gets the notehead. With one, the chord must match the
// model's in value, dots and being beamed, and then just the notes with the same position,
// accidental and pitch are changed.
void CStemChunk::MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead)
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
        pNote->SetNotehead(pOperator, nNotehead);
    }
}

void CStemChunk::MassPitchChange(CScoreOperator* pOperator, int nSteps, int nStaffShift)
{
    // The notes are walked in a copy, so a change of pitch that reorders the chord cannot skip or
    // repeat one.
    const std::vector<CNoteChunk*> snapshot(m_notes.begin(), m_notes.end());
    bool bSkipped = false;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        CNoteChunk* pNote = snapshot[i];
        // A selected note earlier in the tie chain already carries this one along; moving it here
        // too would shift it twice.
        if (MovedByTie(pNote)) {
            bSkipped = true;
            continue;
        }
        const uint32_t old = pNote->GetPosition();
        // The note's staff counts as -1 above, 0 own and 1 below, and the shift is added. A note
        // below shifted by -1 lands on the own staff. Just the sign of the sum is used, so a note
        // below shifted by 1 stays below.
        const int staff = nStaffShift + ((old & kSelectorAbove) ? -1 : (old & kSelectorBelow) ? 1 : 0);
        const uint32_t selector = staff > 0 ? kSelectorBelow : staff < 0 ? kSelectorAbove : kSelectorOwn;
        // A negative step wraps as unsigned and the sum wraps back: 0x8004 with -2 gives 0x8002.
        // The second mask drops any carry into the selector bits. With the own selector the result
        // is 0x88002, which lies below the middle line.
        const uint32_t position =
            ((old & ~CNoteChunk::kSelectorMask) + static_cast<uint32_t>(nSteps)) & ~CNoteChunk::kSelectorMask;
        pNote->SetPitch(pOperator, position | selector, false);
        // Just the last note decides about the stem, and only if the whole chord moved. A chord
        // partly held by ties keeps its direction.
        if (i + 1 == snapshot.size() && !bSkipped)
            Flip(pOperator, old, position | selector);
    }
    OnNotePitchAccidentalChange();
    UpdateSlursPosition(pOperator);
}

// Joins the next stem's beam, or starts a new one when there is none to join. The stem is
// associated first because the break is placed relative to it within that beam.
void CStemChunk::ConnectWithNextBeam(CScoreOperator* pOperator)
{
    if (CBeamChunkData* pBeam = BeamOrNew(pOperator, NeighbourBeam(*this, true), *this)) {
        pBeam->Associate(pOperator, this);
        pBeam->BreakBeamBeforeStem(pOperator, this);
    }
}

void CStemChunk::ConnectWithPrevBeam(CScoreOperator* pOperator)
{
    if (CBeamChunkData* pBeam = BeamOrNew(pOperator, NeighbourBeam(*this, false), *this)) {
        pBeam->Associate(pOperator, this);
        // The mirror of the call for the next beam: the break follows the stem, so it stays joined
        // to what comes before it.
        pBeam->BreakBeamAfterStem(pOperator, this);
    }
}

void CStemChunk::ConnectWithBothBeams(CScoreOperator* pOperator)
{
    CBeamChunkData* pPrev = NeighbourBeam(*this, false);
    CBeamChunkData* pNext = NeighbourBeam(*this, true);
    // Two different beams become one before the stem enters. The previous beam is the one kept in
    // use, and the next beam serves only when there is no previous one.
    if (pPrev && pNext && pPrev != pNext)
        pPrev->JoinBeamWith(pOperator, pNext);
    if (CBeamChunkData* pBeam = BeamOrNew(pOperator, pPrev ? pPrev : pNext, *this))
        pBeam->Associate(pOperator, this);
}

bool CStemChunk::CanDeleteMultiTie() const
{
    // Index 1 is the tie towards the next note and index 0 the tie from the previous one, so this
    // looks at outgoing ties alone.
    return std::any_of(m_notes.begin(), m_notes.end(), [](const CNoteChunk* p) { return p->GetTie(1) != nullptr; });
}

void CStemChunk::DeleteMultiTie(CScoreOperator* pOperator)
{
    // All the ties go within one named operation, so that they form a single edit.
    if (pOperator)
        pOperator->BeginOperation(kDeleteMultipleTieName);
    for (CNoteChunk* pNote : m_notes) {
        if (CTieChunkData* pTie = pNote->GetTie(1))
            pTie->Remove(pOperator, nullptr);
    }
    if (pOperator)
        pOperator->FinishOperation();
}

void CStemChunk::UpdateSlursPosition(CScoreOperator* pOperator)
{
    // Works on a copy, so the loop does not depend on the stem's list staying unchanged while
    // slurs are moved.
    const std::vector<CSlurChunkData*> slurs(GetSpans().slurs);
    for (CSlurChunkData* pSlur : slurs)
        pSlur->GetPositionFromStems(pOperator, !IsStemDown());
}

// Moves the lower half of the notes to a new stem in the same event. Nothing happens for an empty
// chord, an odd number of notes or an event whose voices are all taken.
void CStemChunk::SplitVoice(CScoreOperator* pOperator)
{
    CVerticalEventChunk* pVE = GetVE();
    const size_t count = m_notes.GetCount();
    if (!pVE || count == 0 || count % 2 != 0 || pVE->GetVoicesCount(false) >= CVerticalEventChunk::kVoices)
        return;
    if (IsStemDown())
        Flip(pOperator, false);
    CStemChunk* pLower = Create(pOperator, pVE, -1, GetDuration());
    if (!pLower)
        return;
    // Create takes only the duration, so the dots have to be carried over separately.
    pLower->ChangeDots(pOperator, GetNumDots(), false);
    pLower->Flip(pOperator, false);
    // Each move is its own atom, so that undo gives the notes back to this stem before the new
    // stem goes.
    for (size_t moved = 0; moved < count / 2; ++moved) {
        // Position 0 is read again on each pass because the note moved before has left the chord.
        // With four notes, two passes take the lowest two and this stem keeps the upper two. A
        // failed move ends the loop, leaving the remaining notes here.
        CNoteChunk* pLowest = m_notes.GetNoteOnPos(0);
        if (!pLowest || !pLowest->ChangeStem(pOperator, pLower))
            break;
    }
    OnNotePitchAccidentalChange();
}

// Finds the one chord that the ties on the given side lead to. Untied notes are ignored: if two of
// three notes are tied to the same chord, that chord is returned. The result is null with no ties,
// with a tie that has no note or stem at its other end, or when ties lead to different chords.
CDurationChunk* CStemChunk::GetProperlyTiedStem(bool bNext) const
{
    CDurationChunk* pStem = nullptr;
    for (const CNoteChunk* pNote : m_notes) {
        const CTieChunkData* pTie = pNote->GetTie(bNext ? 1 : 0);
        if (!pTie)
            continue;
        const CNoteChunk* pOther = bNext ? pTie->GetEndNote() : pTie->GetBeginNote();
        if (!pOther || !pOther->GetParent() || (pStem && pStem != pOther->GetParent()))
            return nullptr;
        pStem = pOther->GetParent();
    }
    return pStem;
}

} // namespace vq
