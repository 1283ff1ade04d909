/*
 * Builds, saves, edits and sizes two signs that sit at one position of a measure: one carries its
 * own text, the other is a fixed breath sign. Creating, pasting and removing an expression branch
 * on RecordsAtoms: with a recording operator the change goes through atoms, otherwise the chunk
 * and its measure are changed directly. An expression's text and width are separate state, so code
 * that sets the text directly has to run CheckLen afterwards.
 */
#include "Score/Symbols/Dynamics/ExpressionChunk.h"

#include "Mac/MacMFC/EncodingConversion.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Chunks/ChunkCreation.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Selection/MarkRemoval.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Symbols/Spans/PedalVisiting.h"

namespace vq {

namespace {

// Takes the chunk out of its measure without recording anything; false when the chunk has no
// parent measure.
bool RemoveFromMeasure(CMeasureChunk* pChunk)
{
    auto* pMeasure = dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject());
    if (!pMeasure)
        return false;
    return pMeasure->RemoveChunk(pChunk, true, nullptr);
}

// A select tool with the sign's command or none, or an insert tool on an empty command.
bool AcceptsSign(unsigned int nToolFlags, unsigned int nCommand, unsigned int nModifiers, int nMainCommand)
{
    using namespace ToolFlags;
    if (nModifiers & kForceModifier)
        return true;
    if ((nToolFlags & kSelect) && (nCommand == 0 || nCommand == static_cast<unsigned int>(nMainCommand)))
        return true;
    // An insert tool that holds the sign's own command is not accepted here; a class that wants it
    // has to test for it itself.
    return (nToolFlags & kInsert) && (nToolFlags & kEmptyCommand) && nCommand == 0;
}

} // namespace

CExpressionChunk::CExpressionChunk(uint32_t id) : CSimpleMeasureChunk(id, kTag, 0, kDefaultBasePitch) {}

void CExpressionChunk::Load(CZAZLoader& loader)
{
    // The base part comes first and the text after it, the same order in which SaveContents writes
    // them.
    CSimpleMeasureChunk::Load(loader);
    m_strText = loader.GetStringMFC(CEncodingConversion::kUtf8);
}

void CExpressionChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CSimpleMeasureChunk::SaveContents(saver, bCopyOnly);
    saver.AddStringMFC(m_strText, CEncodingConversion::kUtf8);
}

bool CExpressionChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Without recording there is nothing to bring back, so the text is cleared, the width drops to
    // 0 and the chunk leaves its measure at once.
    if (!RecordsAtoms(pOperator)) {
        SetUncommonNameDirect(CString());
        CheckLen();
        return RemoveFromMeasure(this);
    }
    // Undo re-creates a bare symbol; the name cleared first comes back with it.
    return RemoveMark(this, pOperator, kDeleteSymbolName, [this, pOperator] { SetUncommonName(pOperator, CString()); });
}

bool CExpressionChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                             unsigned int nModifiers)
{
    using namespace ToolFlags;
    if (AcceptsSign(nToolFlags, nCommand, nModifiers, kMainCommand))
        return true;
    // The erase and signatures tools accept the expression whatever command they hold.
    if (nToolFlags & (kErase | kSignatures))
        return true;
    return (nToolFlags & kInsert) && nCommand == kMainCommand;
}

int CExpressionChunk::GetMainCommand(CStaffRect*)
{
    return kMainCommand;
}

void CExpressionChunk::SetUncommonNameDirect(const CString& strName)
{
    // Changes the text only; the width keeps its old value until CheckLen runs.
    m_strText = strName;
}

CString CExpressionChunk::GetUncommonName() const
{
    return m_strText;
}

void CExpressionChunk::CheckLen()
{
    // The five ASCII letters of "dolce" give 5 and an empty text gives 0; a character stored in
    // several bytes widens the sign by more than one.
    m_nWidthFactor = m_strText.GetLength();
}

CSymbolRect CExpressionChunk::CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth,
                                                       int nLineDistance) const
{
    return SimpleSymbolRect(SymbolAnchorX(nXOffset, nBeginZone, nInsideWidth, GetLogicalPos()), nLineDistance,
                            m_nWidthFactor, GetBasePitchEx(), GetUpperExtent(), GetLowerExtent());
}

CExpressionChunk* CExpressionChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition,
                                           uint32_t id)
{
    if (!pMeasure)
        return nullptr;
    // The recorded insertion returns a general chunk, so the cast also turns a failed insertion
    // into null for the caller.
    if (RecordsAtoms(pOperator))
        return dynamic_cast<CExpressionChunk*>(
            RecordChunkInsertion(*pOperator, pMeasure, kTag, nPosition, id, 0, true));
    auto* pChunk = new CExpressionChunk(id);
    // The position is set before the insertion, so the measure receives the chunk with its final
    // place. The chunk is then left to the measure and not freed here.
    pChunk->SetLogicalPos(nPosition);
    pMeasure->InsertChunk(pChunk);
    return pChunk;
}

CExpressionChunk* CExpressionChunk::PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int32_t nShift) const
{
    if (!pMeasure)
        return nullptr;
    // The copy gets a new id and keeps its distance from the shift: position 1000 with a shift of
    // -200 lands at 800. The sum is not clamped here.
    CExpressionChunk* pCopy = Create(pOperator, pMeasure, nShift + GetLogicalPos(), NewChunkID(pOperator, pMeasure));
    if (!pCopy)
        return nullptr;
    // Pitch and text are separate steps after the insertion, because Create yields a chunk with
    // the default pitch and no text.
    if (RecordsAtoms(pOperator)) {
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkSimplePosPitch>(pCopy, GetBasePitchEx()));
        pCopy->SetUncommonName(pOperator, m_strText);
    } else {
        pCopy->SetBasePitchExDirect(GetBasePitchEx());
        pCopy->SetUncommonNameDirect(m_strText);
    }
    // Needed on both paths, since setting the text does not by itself update the width.
    pCopy->CheckLen();
    return pCopy;
}

CBreathChunk::CBreathChunk(uint32_t id) : CSimpleMeasureChunk(id, kTag, 0, kDefaultBasePitch)
{
    // One line distance wide for good; the empty CheckLen below leaves this value alone.
    m_nWidthFactor = 1;
}

bool CBreathChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // The callback that runs for the removal is empty because this class adds no fields whose
    // values would have to be recorded.
    return RemoveMark(this, pOperator, kDeleteSymbolName, [] {});
}

bool CBreathChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                         unsigned int nModifiers)
{
    // Narrower than the expression's rule: neither the signatures tool nor an insert tool with the
    // breath command is accepted, unless the force modifier is set.
    return AcceptsSign(nToolFlags, nCommand, nModifiers, kMainCommand) || (nToolFlags & ToolFlags::kErase);
}

int CBreathChunk::GetMainCommand(CStaffRect*)
{
    return kMainCommand;
}

void CBreathChunk::CheckLen() {}

CSymbolRect CBreathChunk::CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth,
                                                   int nLineDistance) const
{
    return SimpleSymbolRect(SymbolAnchorX(nXOffset, nBeginZone, nInsideWidth, GetLogicalPos()), nLineDistance,
                            m_nWidthFactor, GetBasePitchEx(), GetUpperExtent(), GetLowerExtent());
}

} // namespace vq
