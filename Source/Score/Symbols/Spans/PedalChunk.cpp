/*
 * Turns a pedal mark into sustain controller events for four voices and keeps its copies on other
 * staves in line with it. The event methods share one flat index, so the count, voice and value
 * must agree on its layout. Storing a position or inserting the mark into a measure ends by
 * verifying the copies. A copy passes time edits to its owner and reports its own destruction to
 * it.
 */
#include "Score/Symbols/Spans/PedalChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Selection/MarkRemoval.h"

namespace vq {

namespace {

constexpr int kPedalChunkVoices = 4;

} // namespace

CPedalBaseChunk::CPedalBaseChunk(uint32_t id, uint32_t tag, int nKind)
    : CSimpleMeasureChunk(id, tag, nKind, kDefaultBasePitch)
{}

// A pedal-down mark lifts and presses the pedal again in each voice; a release lifts it.
int CPedalBaseChunk::GetEventCount() const
{
    return IsPedalDown() ? 2 * kPedalChunkVoices : kPedalChunkVoices;
}

int CPedalBaseChunk::GetControllerVoice(int nIndex) const
{
    // A pedal-down mark has two events in a row for each voice, so index 5 is 5 >> 1 = voice 2. A
    // release has one, so index 3 is voice 3.
    return (IsPedalDown() ? nIndex >> 1 : nIndex) % kPedalChunkVoices;
}

int CPedalBaseChunk::GetControllerNumber(int) const
{
    return kSustainController;
}

int CPedalBaseChunk::GetValue(int nIndex) const
{
    // In each pair the even index is the lift and the odd one the press: index 4 gives 0 and index
    // 5 gives 127, both for voice 2.
    return IsPedalDown() && (nIndex & 1) ? kPressed : 0;
}

// The values follow from the kind of mark, so an edited value is ignored.
void CPedalBaseChunk::OpSetValue(CScoreOperator*, int, int) {}

// The pedal sounds where it stands between the notes around it.
uint32_t CPedalBaseChunk::GetMidiTimePos(int) const
{
    // The index plays no part: the lift and the press get the same time, and their order comes
    // from the index alone.
    return GetTimePosFromPosition();
}

CPedalChunk::CPedalChunk(uint32_t id, int nKind) : CPedalBaseChunk(id, kTag, nKind)
{
    CheckLen();
}

CPedalChunk::~CPedalChunk() = default;

bool CPedalChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                        unsigned int nModifiers)
{
    using namespace ToolFlags;
    // The force modifier is tested first and overrides tool and command. Erasing, tested last,
    // accepts every command.
    if (nModifiers & kForceModifier)
        return true;
    if ((nToolFlags & kInsert) && (nToolFlags & kEmptyCommand) && nCommand == 0)
        return true;
    if ((nToolFlags & kSelect) && (nCommand == kDownCommand || nCommand == kReleaseCommand || nCommand == 0))
        return true;
    return (nToolFlags & kErase) != 0;
}

int CPedalChunk::GetMainCommand(CStaffRect*)
{
    return IsPedalDown() ? kDownCommand : kReleaseCommand;
}

bool CPedalChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Undo makes the mark again with its kind, and its copies with it.
    return RemoveMark(this, pOperator, kDeleteSymbolName, [] {});
}

void CPedalChunk::SetLogicalPos(int nPosition)
{
    // The new position must be stored before the copies are compared with it.
    CPedalBaseChunk::SetLogicalPos(nPosition);
    VerifyVisiting();
}

void CPedalChunk::CheckLen()
{
    // CalculateChunkRectangles uses this factor for the symbol's width, so it has to be set again
    // if the kind changes.
    m_nWidthFactor = IsPedalDown() ? 3 : 2;
}

void CPedalChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int, uint32_t nTime)
{
    CMeasure* pMeasure = MeasureInMidiSystem(PedalVisiting::MeasureOf(*this), pSystem);
    if (!pMeasure)
        return;
    // The measure changes first, since the x below is worked out in the new measure and
    // CanBeMovedTo has to judge the mark there.
    if (pMeasure != PedalVisiting::MeasureOf(*this))
        ChangeMeasure(pOperator, pMeasure);
    int x = pMeasure->GetXPosForTimePos(static_cast<int32_t>(nTime));
    if (x == GetLogicalPos())
        return;
    // Starts as x, so that a refusal which offers no other place still leaves a defined position
    // to move to.
    int alternative = x;
    if (!CanBeMovedTo(x, &alternative))
        x = alternative;
    MoveTo(pOperator, x);
}

void CPedalChunk::InsertSelfToMeasure(CMeasure* pMeasure)
{
    // The mark must lie in its measure before the copies are verified, because that measure tells
    // which staves need one.
    pMeasure->InsertChunk(this);
    VerifyVisiting();
}

void CPedalChunk::CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance)
{
    m_rect = SimpleSymbolRect(SymbolAnchorX(nXOffset, nBeginZone, nInsideWidth, GetLogicalPos()), nLineDistance,
                              m_nWidthFactor, GetBasePitchEx(), GetUpperExtent(), GetLowerExtent());
}

CVisitingPedalChunk* CPedalChunk::GetVisitingForStaff(const CStaff* pStaff) const
{
    return m_visiting.GetForStaff(pStaff);
}

void CPedalChunk::RemoveIncorrectVisiting()
{
    m_visiting.RemoveIncorrect(*this);
}

namespace {

auto MakeCopyOf(CPedalChunk* pOwner)
{
    // The copy takes the owner's kind when it is made, and knows its owner before it is handed
    // over, so its destructor can report back.
    return [pOwner](uint32_t id) {
        auto* pCopy = new CVisitingPedalChunk(id, pOwner->GetKind());
        pCopy->SetOwner(pOwner);
        return pCopy;
    };
}

} // namespace

CVisitingPedalChunk* CPedalChunk::CreateVisitingForStaff(CStaff* pStaff)
{
    return m_visiting.CreateForStaff(*this, pStaff, MakeCopyOf(this));
}

void CPedalChunk::CreateMissingVisiting()
{
    m_visiting.CreateMissing(*this, MakeCopyOf(this));
}

void CPedalChunk::FixVisitingPositions()
{
    m_visiting.FixPositions(*this);
}

void CPedalChunk::VerifyVisiting()
{
    m_visiting.Verify(*this, MakeCopyOf(this));
}

void CPedalChunk::ForgetVisiting(const CVisitingPedalChunk* pCopy)
{
    m_visiting.Forget(pCopy);
}

CPedalChunk* CPedalChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int nKind, int nPosition)
{
    if (!pMeasure)
        return nullptr;
    auto* pChunk = new CPedalChunk(NewChunkID(pOperator, pMeasure), nKind);
    // The base version stores the position without verifying copies, as the mark is in no measure
    // yet. InsertSelfToMeasure then verifies them once, with the position already in place.
    pChunk->CPedalBaseChunk::SetLogicalPos(nPosition);
    pChunk->InsertSelfToMeasure(pMeasure);
    return pChunk;
}

CVisitingPedalChunk::CVisitingPedalChunk(uint32_t id, int nKind) : CPedalBaseChunk(id, kTag, nKind) {}

CVisitingPedalChunk::~CVisitingPedalChunk()
{
    // Takes the copy off its owner's list, which would otherwise keep a dangling pointer. An owner
    // that goes first must have called ForgetOwner, or this call would reach a destroyed mark.
    if (m_pOwner)
        m_pOwner->ForgetVisiting(this);
}

void CVisitingPedalChunk::Load(CZAZLoader&) {}

void CVisitingPedalChunk::Save(CZAZSaver&, bool) {}

void CVisitingPedalChunk::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

int CVisitingPedalChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

void CVisitingPedalChunk::CheckLen() {}

void CVisitingPedalChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex, uint32_t nTime)
{
    // The owner is the mark that moves, whichever staff's event was edited. A copy without an
    // owner ignores the edit.
    if (m_pOwner)
        m_pOwner->OpSetMidiTimePos(pOperator, pSystem, nIndex, nTime);
}

} // namespace vq
