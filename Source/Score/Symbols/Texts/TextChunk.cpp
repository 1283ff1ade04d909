/*
 * Implements text blocks in a measure and the rehearsal number built on them: loading, saving,
 * editing, placing, pasting and removing. Edits go through SetData, creation through Create and
 * removal through Remove, and each of these either records the change with the operator or makes
 * it directly. SetDataDirect is virtual so that a rehearsal number can hold on to its own style.
 * CRehearsalChunk also keeps its text and its number convertible into each other, counting from
 * the character '1'.
 */
#include "Score/Symbols/Texts/TextChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Chunks/ChunkCreation.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Selection/MarkRemoval.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Symbols/Spans/PedalVisiting.h"

namespace vq {

namespace {

// Drawing units at zoom 100 to extended-pitch units: 512 per line distance.
constexpr int32_t kPitchPerLineDistance = 512;

bool RemoveFromMeasure(CMeasureChunk* pChunk)
{
    auto* pMeasure = dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject());
    if (!pMeasure)
        return false;
    return pMeasure->RemoveChunk(pChunk, true, nullptr);
}

// Owns the new chunk until it is inserted: without a measure the chunk is deleted and null
// returned. The position is set first, so that the measure receives a chunk that already has its
// place.
template <class Chunk>
Chunk* InsertNew(CMeasure* pMeasure, int32_t nPosition, Chunk* pChunk)
{
    if (!pMeasure) {
        delete pChunk;
        return nullptr;
    }
    pChunk->SetLogicalPos(nPosition);
    pMeasure->InsertChunk(pChunk);
    return pChunk;
}

} // namespace

CTextChunk::CTextChunk(uint32_t id, uint32_t tag) : CMeasureSimplePosChunk(id, tag, kDefaultBasePitch) {}

void CTextChunk::Load(CZAZLoader& loader)
{
    CMeasureSimplePosChunk::Load(loader);
    m_text.LoadSelf(loader);
}

void CTextChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureSimplePosChunk::SaveContents(saver, bCopyOnly);
    m_text.SaveSelf(saver);
}

bool CTextChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    if (!RecordsAtoms(pOperator)) {
        SetData(pOperator, m_text);
        return RemoveFromMeasure(this);
    }
    // Its own text first, so that an undo gives it back with the chunk re-created by id.
    return RemoveMark(this, pOperator, 0, [this, pOperator] { SetData(pOperator, m_text); });
}

// The force modifier allows everything. Erasing works with any command, inserting only with the
// main command, and selecting with the main command or with none (0).
bool CTextChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    using namespace ToolFlags;
    if (nModifiers & kForceModifier)
        return true;
    if (nToolFlags & kErase)
        return true;
    if ((nToolFlags & kInsert) && nCommand == kMainCommand)
        return true;
    return (nToolFlags & kSelect) && (nCommand == 0 || nCommand == kMainCommand);
}

int CTextChunk::GetMainCommand(CStaffRect*)
{
    return kMainCommand;
}

void CTextChunk::SetDataDirect(const CTextData& data)
{
    // Remove hands the chunk its own text, so the lines are copied only from a different object.
    if (&data != &m_text)
        m_text.GetLines() = data.GetLines();
    m_text.SetStyle(data.GetStyle());
}

void CTextChunk::SetData(CScoreOperator* pOperator, const CTextData& data)
{
    RecordOrApply<COpTextChangeData>(pOperator, GetParentMeasureObject() != nullptr, this, 0, data);
}

void CTextChunk::SetTextStyle(CScoreOperator* pOperator, int nStyle)
{
    // An unchanged style returns early, so no step is recorded for it.
    if (m_text.GetStyle() == nStyle)
        return;
    // The style is changed in a copy, so that m_text still holds the old data when SetData takes
    // the new.
    CTextData data = m_text;
    data.SetStyle(nStyle);
    SetData(pOperator, data);
}

void CTextChunk::RemoveTextStyle(CScoreOperator* pOperator, int nStyle)
{
    // Only a text that uses the given style is changed, and it falls back to style 0.
    if (m_text.GetStyle() != nStyle)
        return;
    CTextData data = m_text;
    data.SetStyle(0);
    SetData(pOperator, data);
}

void CTextChunk::SetMeasuredSize(int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

std::optional<CSymbolRect> CTextChunk::CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth,
                                                                int nLineDistance) const
{
    if (nLineDistance <= 0)
        return std::nullopt;
    const int anchor = SymbolAnchorX(nXOffset, nBeginZone, nInsideWidth, GetLogicalPos());
    const int32_t top = GetBasePitchEx();
    // The x values are drawing units but the vertical ones are pitch units, which grow upwards, so
    // the height is subtracted. A height of 40 at line distance 10 gives 40 * 512 / 10 = 2048,
    // four line distances; dividing 512 by 10 first would lose the remainder.
    return CSymbolRect{anchor, anchor + m_nWidth, top, top - m_nHeight * kPitchPerLineDistance / nLineDistance, anchor};
}

CTextChunk* CTextChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id)
{
    // Without a measure nothing can be recorded, so that case also goes to InsertNew, which
    // returns null.
    if (RecordsAtoms(pOperator) && pMeasure)
        return dynamic_cast<CTextChunk*>(RecordChunkInsertion(*pOperator, pMeasure, kTag, nPosition, id, 0, false));
    return InsertNew(pMeasure, nPosition, new CTextChunk(id));
}

CTextChunk* CTextChunk::PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int32_t nShift,
                                        const std::map<int, int>& styleMap, std::set<int>& usedStyles) const
{
    if (!pMeasure)
        return nullptr;
    // The copy enters the measure before it gets text and pitch, because SetData passes on whether
    // the chunk has a measure.
    CTextChunk* pCopy = Create(pOperator, pMeasure, nShift + GetLogicalPos(), NewChunkID(pOperator, pMeasure));
    if (!pCopy)
        return nullptr;
    CTextData text = m_text;
    // A style not in the map is kept as it is. With a map of 7 to 9, a text in style 7 is pasted
    // in style 9, and 9 is what usedStyles receives.
    if (const auto mapped = styleMap.find(text.GetStyle()); mapped != styleMap.end())
        text.SetStyle(mapped->second);
    pCopy->SetData(pOperator, text);
    usedStyles.insert(text.GetStyle());
    // The base pitch takes the same way as the insertion, recorded or direct, so that a recorded
    // paste has its pitch in the operation too.
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkSimplePosPitch>(pCopy, GetBasePitchEx()));
    else
        pCopy->SetBasePitchExDirect(GetBasePitchEx());
    return pCopy;
}

CRehearsalChunk::CRehearsalChunk(uint32_t id) : CTextChunk(id, kTag) {}

CRehearsalChunk::CRehearsalChunk(uint32_t id, uint8_t nNumber) : CTextChunk(id, kTag)
{
    // Number 0 gives "1" and 8 gives "9"; 9 gives ':', the next character, not "10".
    m_text = CTextData(std::u32string(1, static_cast<char32_t>(static_cast<uint8_t>('1' + nNumber))), kRehearsalStyle);
}

void CRehearsalChunk::Load(CZAZLoader& loader)
{
    // Skips CTextChunk::Load, which would read a text at once, although an older record has a
    // 16-bit number in that place.
    CMeasureSimplePosChunk::Load(loader);
    if (loader.GetVersion() >= CTextData::kStyleInsertVersion) {
        m_text.LoadSelf(loader);
        // Whatever style the record carries is replaced.
        m_text.SetStyle(kRehearsalStyle);
    } else {
        uint16_t number = 0;
        loader.GetNumber(number);
        m_text =
            CTextData(std::u32string(1, static_cast<char32_t>(static_cast<uint8_t>('1' + number))), kRehearsalStyle);
    }
    // The record repeats the hidden flag at its end; the last one read decides.
    uint8_t hidden = 0;
    loader.GetNumber(hidden);
    SetHiddenDirect(hidden != 0);
}

void CRehearsalChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CTextChunk::SaveContents(saver, bCopyOnly);
    // Written after the text because Load reads one more flag there for every version; without it
    // the next read would start a byte off.
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
}

// Needed although the rules match the base's: kMainCommand here means this class's own constant,
// while the base method compares with the one of CTextChunk.
bool CRehearsalChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                            unsigned int nModifiers)
{
    using namespace ToolFlags;
    if (nModifiers & kForceModifier)
        return true;
    if ((nToolFlags & kSelect) && (nCommand == 0 || nCommand == kMainCommand))
        return true;
    if (nToolFlags & kErase)
        return true;
    return (nToolFlags & kInsert) && nCommand == kMainCommand;
}

int CRehearsalChunk::GetMainCommand(CStaffRect*)
{
    return kMainCommand;
}

void CRehearsalChunk::SetDataDirect(const CTextData& data)
{
    if (&data != &m_text)
        m_text.GetLines() = data.GetLines();
    // The style is set even when the data is the chunk's own text.
    m_text.SetStyle(kRehearsalStyle);
}

// Reverses the constructor's '1' + n from the first character alone: "3" gives 2 and "12" gives 0.
// A text without characters also gives 0, the same as "1", and other characters give their
// distance from '1', such as -1 for "0".
int CRehearsalChunk::GetSubtype() const
{
    const auto& lines = m_text.GetLines();
    if (lines.empty() || lines.front().empty())
        return 0;
    return static_cast<int>(lines.front().front()) - '1';
}

CRehearsalChunk* CRehearsalChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, uint32_t id)
{
    if (RecordsAtoms(pOperator) && pMeasure)
        return dynamic_cast<CRehearsalChunk*>(
            RecordChunkInsertion(*pOperator, pMeasure, kTag, nPosition, id, 0, false));
    // This chunk is built without a number, so its text has to be set afterwards.
    return InsertNew(pMeasure, nPosition, new CRehearsalChunk(id));
}

} // namespace vq
