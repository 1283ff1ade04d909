/*
 * Keeps a tablature note as a string number and a fret, and derives its staff height and sound
 * from them through the parent stem and the measure's tuning. Edits by pitch or by dragging work
 * backwards, looking for a string and fret that give the wanted sound. User edits pass through
 * SetParam with the operator, while SetParamDirect only stores the value. Changing voice or
 * removing the note may also move, create or remove the stem around it. Copies between tablature
 * and notation carry the MIDI pitch across.
 */
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVoiceAtoms.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int kFirstDurationCommand = 16400;
constexpr int kLastDurationCommand = 16409;
constexpr unsigned int kEditAny = 0x400;

bool IsDurationCommand(unsigned int nCommand)
{
    return nCommand >= kFirstDurationCommand && nCommand <= kLastDurationCommand;
}

bool IsFret(int nFret)
{
    return nFret >= 0 && nFret <= CTabulatureNoteChunk::kMaxFret;
}

} // namespace

CTabulatureNoteChunk::CTabulatureNoteChunk(uint32_t id, int nString, int nFret)
    : CNoteBaseChunk(kTag, id), m_nString(nString), m_nFret(nFret)
{
    PrepareLoadData();
}

// The string is set as a separate change after the note exists; the fret stays as creation left
// it.
CTabulatureNoteChunk* CTabulatureNoteChunk::CreateOnLine(CScoreOperator* pOperator, CTabulatureStemChunk* pStem,
                                                         int nString)
{
    if (!pStem)
        return nullptr;
    auto* pNote = dynamic_cast<CTabulatureNoteChunk*>(CreateInStem(pOperator, pStem));
    if (pNote)
        pNote->SetParam(pOperator, kParamString, nString);
    return pNote;
}

CTabulatureNoteChunk* CTabulatureNoteChunk::CreateOnPitch(CScoreOperator* pOperator, CTabulatureStemChunk* pStem,
                                                          uint32_t nPosition)
{
    if (!pStem)
        return nullptr;
    // The low 16 bits hold the staff step, and strings lie two steps apart. A position 4 or 5
    // steps past the first line gives string 2. This is the inverse of GetPitch.
    const int string = (static_cast<int>(nPosition & 0xffff) - pStem->GetFirstLine()) / 2;
    return CreateOnLine(pOperator, pStem, string);
}

// String and fret are taken as read, without a range check, so later code must cope with a string
// the staff lacks. Files before kVelocityVersion end after the fret, and velocity and stored pitch
// then keep the values they had.
void CTabulatureNoteChunk::Load(CZAZLoader& loader)
{
    CNoteBaseChunk::Load(loader);
    uint8_t string = 0;
    uint8_t fret = 0;
    loader.GetNumber(string);
    loader.GetNumber(fret);
    m_nString = string;
    m_nFret = fret;
    if (loader.GetVersion() >= kVelocityVersion) {
        uint8_t velocity = kDefaultVelocity;
        uint8_t pitch = 0;
        loader.GetNumber(velocity);
        loader.GetNumber(pitch);
        m_nBaseVelocity = velocity;
        m_nStoredMidiPitch = pitch;
    }
    loader.CheckRecordEnd();
}

// The bytes must stay in the order Load reads them: string, fret, velocity, pitch. Each value is
// cut to eight bits.
void CTabulatureNoteChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CNoteBaseChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint8_t>(m_nString));
    saver.AddNumber(static_cast<uint8_t>(m_nFret));
    saver.AddNumber(static_cast<uint8_t>(m_nBaseVelocity));
    StoreMidiPitch();
    saver.AddNumber(static_cast<uint8_t>(m_nStoredMidiPitch));
}

void CTabulatureNoteChunk::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

// Duration commands are accepted both when inserting and when selecting. Command 0 is accepted
// when selecting, but when inserting only together with kEmptyCommand. Whatever is left depends on
// kEditAny alone.
bool CTabulatureNoteChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                                 unsigned int)
{
    using namespace ToolFlags;
    if ((nToolFlags & kInsert) && IsDurationCommand(nCommand))
        return true;
    if ((nToolFlags & kSelect) && (IsDurationCommand(nCommand) || nCommand == 0))
        return true;
    if ((nToolFlags & kInsert) && (nToolFlags & kEmptyCommand) && nCommand == 0)
        return true;
    return (nToolFlags & kEditAny) != 0;
}

int CTabulatureNoteChunk::GetParam(int nParam) const
{
    switch (nParam) {
    case kParamString:
        return m_nString;
    case kParamFret:
        return m_nFret;
    default:
        return CNoteBaseChunk::GetParam(nParam);
    }
}

// Neither string nor fret is checked here, so the caller has to choose values in range.
void CTabulatureNoteChunk::SetParamDirect(int nParam, int nValue)
{
    switch (nParam) {
    case kParamString:
        m_nString = nValue;
        break;
    case kParamFret:
        m_nFret = nValue;
        break;
    default:
        CNoteBaseChunk::SetParamDirect(nParam, nValue);
        break;
    }
}

// Null when the note has no parent or the parent is another kind of chunk; callers test for it.
CTabulatureStemChunk* CTabulatureNoteChunk::GetTabulatureStem() const
{
    return dynamic_cast<CTabulatureStemChunk*>(GetParent());
}

CMeasure* CTabulatureNoteChunk::GetMeasure() const
{
    return GetParent() ? GetParent()->GetParentMeasure() : nullptr;
}

// String 3 lies six steps from the first line. Without a stem the default bottom line serves as
// the first.
uint32_t CTabulatureNoteChunk::GetPitch() const
{
    const CTabulatureStemChunk* pStem = GetTabulatureStem();
    const int first = pStem ? pStem->GetFirstLine() : CMeasure::kDefaultBottomLineStep;
    return (static_cast<uint32_t>(first) | kStaffOwn) + 2 * static_cast<uint32_t>(m_nString);
}

// The sound is the open string plus the fret: open 40 at fret 3 is 43. A note outside a measure
// has no tuning to ask, so it answers with its stored pitch. A result of 0 means that no pitch
// could be found.
int CTabulatureNoteChunk::GetMidiPitch() const
{
    const CMeasure* pMeasure = GetMeasure();
    if (!pMeasure)
        return m_nStoredMidiPitch;
    // A string byte from a file may name a string the staff does not have.
    if (m_nString < 0 || m_nString >= pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount))
        return 0;
    const int open = pMeasure->GetMidiPitchForTabulature(m_nString, 0);
    return open > 0 ? open + m_nFret : 0;
}

// The current string is tried first so that the note stays in place if it can, then the others
// from 0 upwards. Pitch 45 on a string tuned to 40 becomes fret 5. If no string reaches the pitch
// within kMaxChosenFret, the note is left unchanged.
void CTabulatureNoteChunk::SetMidiPitch(int nPitch, CScoreOperator* pOperator)
{
    const CMeasure* pMeasure = GetMeasure();
    if (!pMeasure)
        return;
    const int lines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
    auto tryString = [&](int nString) {
        if (nString < 0 || nString >= lines)
            return false;
        const int fret = nPitch - pMeasure->GetMidiPitchForTabulature(nString, 0);
        if (fret < 0 || fret > kMaxChosenFret)
            return false;
        SetParam(pOperator, kParamString, nString);
        SetParam(pOperator, kParamFret, fret);
        return true;
    };
    if (tryString(m_nString))
        return;
    for (int string = 0; string < lines; ++string) {
        if (string != m_nString && tryString(string))
            return;
    }
}

// Moves the note by at most one string per call and keeps its sound by working out a new fret. If
// the neighbouring string is taken, the two notes change places.
void CTabulatureNoteChunk::RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t nPitchEx)
{
    const CTabulatureStemChunk* pStem = GetTabulatureStem();
    const CMeasure* pMeasure = GetMeasure();
    if (nKind != kEditPointString || !pStem || !pMeasure)
        return;
    // Staff steps compared as 16-bit values: the bottom line sits at 0x8000, which wraps.
    const int g = static_cast<int16_t>(static_cast<uint16_t>(2 * m_nString + pStem->GetFirstLine())
                                       - static_cast<uint16_t>(nPitchEx >> 8));
    // Strings are two steps apart, so a smaller distance has not reached the next one. For string
    // 2, a pointer two steps past the first line gives g = 2 and target 1; seven steps past it
    // gives g = -3 and target 3.
    if (g > -2 && g < 2)
        return;
    const int target = g >= 2 ? std::max(m_nString - 1, 0) : std::min(m_nString + 1, pStem->GetLineCount() - 1);
    if (target == m_nString)
        return;
    // Sound 47 moved to a string tuned to 45 needs fret 2. A negative fret or one above kMaxFret
    // cancels the move.
    const int fret = GetMidiPitch() - pMeasure->GetMidiPitchForTabulature(target, 0);
    if (!IsFret(fret))
        return;
    CTabulatureNoteChunk* pOther = pStem->GetNoteOnLine(target);
    if (pOther) {
        // Both frets are checked before anything is changed, so a swap happens completely or not
        // at all. The other note must also be looked up before this one takes the target string.
        const int otherFret = pOther->GetMidiPitch() - pMeasure->GetMidiPitchForTabulature(m_nString, 0);
        if (!IsFret(otherFret))
            return;
        pOther->SetParam(pOperator, kParamString, m_nString);
        pOther->SetParam(pOperator, kParamFret, otherFret);
    }
    SetParam(pOperator, kParamString, target);
    SetParam(pOperator, kParamFret, fret);
}

// A lone note whose target voice is free takes its whole stem along. Otherwise the note joins the
// stem in the target voice, which is created if needed, and a stem left empty is removed.
void CTabulatureNoteChunk::ChangeVoice(CScoreOperator* pOperator, int nVoice)
{
    CTabulatureStemChunk* pStem = GetTabulatureStem();
    CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    if (!pVE)
        return;
    // Folds any number onto voices 0 and 1, negative ones included: 3 gives 1, and -1 gives (-1 +
    // 2) % 2 = 1.
    const int target = ((nVoice % 2) + 2) % 2;
    if (pVE->FindStem(pStem) == target)
        return;
    CDurationChunk* pHeld = pVE->GetVoiceChunk(target);
    // A chunk of another kind in the slot blocks the move. This test is also what makes the
    // static_cast of pHeld below valid.
    if (pHeld && pHeld->GetTag() != CTabulatureStemChunk::kTag)
        return;
    const bool bRecords = RecordsAtoms(pOperator) && pVE->GetMeasure();
    if (!pHeld && pStem->GetNotes().size() == 1 && bRecords) {
        RecordAtom(*pOperator, std::make_unique<COpDurationChunkVoice>(pStem, 0, target));
        return;
    }
    if (!pHeld && pStem->GetNotes().size() == 1) {
        // The stem leaves the event while it still has its old voice and is inserted again under
        // the new one.
        pVE->RemoveDurationChunk(pStem);
        pStem->SetVoice(target);
        pVE->InsertDurationChunk(pStem);
        return;
    }
    auto* pTarget = static_cast<CTabulatureStemChunk*>(pHeld);
    if (!pTarget) {
        // The new stem takes over the duration, and below it the dots, so the note keeps its
        // length.
        pTarget = static_cast<CTabulatureStemChunk*>(
            CTabulatureStemChunk::Create(pOperator, pVE, target, pStem->GetDuration()));
        if (!pTarget)
            return;
        pTarget->ChangeDots(pOperator, pStem->GetNumDots(), false);
    }
    ChangeStem(pOperator, pTarget);
    if (pStem->GetNotes().empty() && !pStem->Remove(pOperator, nullptr))
        pStem->RemoveSelf(true);
}

// When the rectangle is this note's own and the note is the last on its stem, the stem goes too,
// or the whole event if no other voice is counted in it. Without a rectangle only the note is
// removed.
bool CTabulatureNoteChunk::Remove(CScoreOperator* pOperator, CStaffRect* pRect)
{
    CTabulatureStemChunk* pStem = GetTabulatureStem();
    if (pStem && pRect && pRect->GetChunk() == this && pStem->GetNotes().size() == 1) {
        CVerticalEventChunk* pVE = pStem->GetVE();
        if (pVE && pVE->GetVoicesCount(false) == 1)
            return pVE->Remove(pOperator, nullptr);
        return pStem->Remove(pOperator, nullptr);
    }
    if (RecordsAtoms(pOperator) && pStem && pStem->GetParentMeasure()) {
        // Undo re-creates a bare note; the changes recorded first give it its values back.
        pOperator->BeginOperation(0);
        // These calls set values the note already has. Undo runs backwards, so the deletion is
        // undone before they are.
        SetParam(pOperator, kParamString, m_nString);
        SetParam(pOperator, kParamFret, m_nFret);
        SetBaseVelocity(pOperator, m_nBaseVelocity);
        const bool bRemoved = pOperator->ExecuteAtom(std::make_unique<COpNoteDel>(this));
        pOperator->FinishOperation();
        return bRemoved;
    }
    return COpNoteDel::DoIt(this);
}

// The paste position is only a starting place, which SetMidiPitch then replaces. The stored pitch
// is used, so this note needs no measure, but that pitch has to be current.
CNoteChunk* CTabulatureNoteChunk::PasteCopyOfSelfToStemChunk(CStemChunk* pStem, CScoreOperator* pOperator) const
{
    CNoteChunk* pCopy = CNoteChunk::Create(pOperator, pStem, kNotationPastePosition);
    if (pCopy)
        pCopy->SetMidiPitch(m_nStoredMidiPitch, pOperator);
    return pCopy;
}

// String and fret are copied as they are, so the copy sounds according to the tuning of its new
// staff.
CTabulatureNoteChunk* CTabulatureNoteChunk::PasteCopyOfSelfToTabulatureStemChunk(CTabulatureStemChunk* pStem,
                                                                                 CScoreOperator* pOperator)
{
    CTabulatureNoteChunk* pCopy = CreateOnLine(pOperator, pStem, m_nString);
    if (pCopy)
        pCopy->SetParam(pOperator, kParamFret, m_nFret);
    return pCopy;
}

// A notation note has no string, so the copy starts on string 0 and SetMidiPitch looks for one
// that fits, trying 0 first. If none does, the copy stays on string 0 with the fret it was created
// with.
CTabulatureNoteChunk* CNoteChunk::PasteCopyOfSelfToTabulatureStemChunk(CTabulatureStemChunk* pStem,
                                                                       CScoreOperator* pOperator) const
{
    CTabulatureNoteChunk* pCopy = CTabulatureNoteChunk::CreateOnLine(pOperator, pStem, 0);
    if (!pCopy)
        return nullptr;
    pCopy->SetBaseVelocity(pOperator, GetBaseVelocity());
    pCopy->SetMidiPitch(GetStoredMidiPitch(), pOperator);
    return pCopy;
}

// The first digit of an entry replaces the fret and later ones are appended, keeping the last two:
// 1 then 2 gives 12, and a further 3 gives 123 % 100 = 23.
void CTabulatureNoteChunk::AddNum(CScoreOperator* pOperator, int nDigit)
{
    SetParam(pOperator, kParamFret, m_nEditState == kEntryBegun ? nDigit : (m_nFret * 10 + nDigit) % 100);
}

// Drops the last digit: 12 becomes 1, then 0.
void CTabulatureNoteChunk::DelNum(CScoreOperator* pOperator)
{
    SetParam(pOperator, kParamFret, m_nFret / 10);
}

} // namespace vq
