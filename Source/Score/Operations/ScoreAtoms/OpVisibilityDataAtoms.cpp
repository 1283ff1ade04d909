/*
 * Ties each kind of symbol to the value atoms through small traits: Record stores a path of IDs in
 * the atom, Resolved walks that path back to the live symbol, and Read and Write copy the value
 * itself. The path starts at whatever holds the symbol: a measure, a staff, a system or, for a
 * jump symbol, the part. Record and Resolved of one trait must agree on the slots they use, or the
 * atom finds nothing or the wrong symbol.
 */
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Texts/TextChunk.h"

namespace vq {

template <class Chunk>
void MeasureChunkTraits<Chunk>::Record(CValueAtomBase& atom, Chunk* pChunk)
{
    atom.SetMeasureChunk(dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject()), pChunk);
}

// Record is defined here and not in the header, so other units can link only against the chunk
// types listed below. A trait built on a further chunk type needs its own line, with that type's
// header included above.
template struct MeasureChunkTraits<CMeasureChunk>;
template struct MeasureChunkTraits<CTempoMarkChunk>;
template struct MeasureChunkTraits<CTempoRubatoChunk>;
template struct MeasureChunkTraits<CTempoSymbolChunk>;
template struct MeasureChunkTraits<CDynaSymbolChunk>;
template struct MeasureChunkTraits<CTextChunk>;
template struct MeasureChunkTraits<CVerticalEventChunk>;

namespace {

// The left system wins; the right one serves a barline with nothing on its left. Null when there
// is no barline or it touches no system.
CSystem* SystemOf(const CBarlineChunk* pBarline)
{
    if (!pBarline)
        return nullptr;
    return pBarline->GetLeftSystem() ? pBarline->GetLeftSystem() : pBarline->GetRightSystem();
}

// Walks the part's systems and compares only the first and last barline of each one. Null for a
// missing part, a part without a system manager or an ID that none of them carries.
CBarlineChunk* FindBarline(const CPart* pPart, uint32_t nBarlineID)
{
    const CSystemManager* pManager = pPart ? pPart->GetSystemManager() : nullptr;
    if (!pManager)
        return nullptr;
    for (size_t n = 0; n < pManager->GetNumOfSystems(); ++n) {
        const CSystem* pSystem = pManager->GetSystemRef(static_cast<int>(n));
        for (CBarlineChunk* pBarline : {pSystem->GetBegBarline(), pSystem->GetEndBarline()}) {
            if (pBarline && pBarline->GetID() == nBarlineID)
                return pBarline;
        }
    }
    return nullptr;
}

} // namespace

void JumpSymbolTraits::Record(CValueAtomBase& atom, CJumpChunk* pJump)
{
    // A jump symbol is reached through its barline, and the barline through its part, so the part
    // is looked up by way of a neighbouring system.
    const CSystem* pSystem = SystemOf(pJump->GetBarline());
    const CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr;
    atom.RecordPart(pManager ? pManager->GetPart() : nullptr);
    // The barline's ID goes one slot above the jump symbol's; Resolved reads them back in that
    // order.
    atom.SetChunk(CScoreAtomOperation::kChunkSlot, pJump->GetBarline());
    atom.SetChunk(CScoreAtomOperation::kSubChunkSlot, pJump);
}

CJumpChunk* JumpSymbolTraits::Resolved(const CValueAtomBase& atom)
{
    const CBarlineChunk* pBarline = FindBarline(atom.GetResolvedPart(), atom.GetIDs()[CScoreAtomOperation::kChunkSlot]);
    return pBarline ? pBarline->GetJumpById(atom.GetIDs()[CScoreAtomOperation::kSubChunkSlot]) : nullptr;
}

void KeySignatureTraits::Record(CValueAtomBase& atom, CKeySignatureChunk* pKey)
{
    // The first measure is the anchor, so the key resolves like a plain chunk of that measure.
    atom.SetMeasureChunk(pKey->GetFirstMeasure(), pKey);
}

CKeySignatureChunk* KeySignatureTraits::Resolved(const CValueAtomBase& atom)
{
    return atom.GetResolvedChunk<CKeySignatureChunk>(CScoreAtomOperation::kChunkSlot);
}

void LongChunkTraits::Record(CValueAtomBase& atom, CLongChunkData* pSpan)
{
    atom.SetStaff(dynamic_cast<CStaff*>(pSpan->GetStaffObject()));
    atom.SetChunk(CScoreAtomOperation::kChunkSlot, pSpan);
}

CLongChunkData* LongChunkTraits::Resolved(const CValueAtomBase& atom)
{
    const CStaff* pStaff = atom.GetResolvedStaff();
    // The ID is looked up on the recorded staff alone; a span no longer found there gives null.
    return pStaff ? pStaff->FindLongChunkByID(atom.GetIDs()[CScoreAtomOperation::kChunkSlot]) : nullptr;
}

bool SpanHiddenTraits::Read(const CLongChunkData& span, int)
{
    // The qualified call bypasses virtual dispatch, so a tie or beam cannot put in its own answer.
    return span.CLongChunkData::IsHidden();
}

void TimeSignatureTraits::Record(CValueAtomBase& atom, CTimeSignatureChunk* pTime)
{
    // No ID of the time signature itself is stored: Resolved returns whichever one the system
    // holds at that moment.
    atom.SetSystem(pTime->GetFirstSystem(), true);
}

CTimeSignatureChunk* TimeSignatureTraits::Resolved(const CValueAtomBase& atom)
{
    const CSystem* pSystem = atom.GetResolvedSystem();
    return pSystem ? pSystem->GetTimeSignature() : nullptr;
}

TempoMarkDataTraits::Value TempoMarkDataTraits::Read(const CTempoMarkChunk& mark, int)
{
    // The shown flag travels with the three numbers, so undoing a change of the mark also restores
    // whether it was shown.
    Value data;
    mark.GetData(data.nValue, data.nDots, data.nCount);
    data.bShown = mark.IsShown();
    return data;
}

void TempoMarkDataTraits::Write(CTempoMarkChunk& mark, int, const Value& data)
{
    mark.SetData(data.nValue, data.nDots, data.nCount, data.bShown);
}

int32_t TempoRubatoDataTraits::Read(const CTempoRubatoChunk& rubato, int)
{
    // One value per symbol, so the key argument goes unused here and in the traits below.
    int32_t value = 0;
    rubato.GetData(value);
    return value;
}

void TempoRubatoDataTraits::Write(CTempoRubatoChunk& rubato, int, int32_t nValue)
{
    rubato.SetData(nValue);
}

int32_t TempoSymbolValueTraits::Read(const CTempoSymbolChunk& symbol, int)
{
    return symbol.GetValue();
}

void TempoSymbolValueTraits::Write(CTempoSymbolChunk& symbol, int, int32_t nValue)
{
    symbol.SetValue(nValue);
}

int32_t DynamicsVolumeTraits::Read(const CDynaSymbolChunk& symbol, int)
{
    return symbol.GetVolume();
}

void DynamicsVolumeTraits::Write(CDynaSymbolChunk& symbol, int, int32_t nVolume)
{
    symbol.SetVolume(nVolume);
}

CTextData TextDataTraits::Read(const CTextChunk& text, int)
{
    // Returned by value: the atom holds its own copy, which later edits of the text do not touch.
    return text.GetData();
}

void TextDataTraits::Write(CTextChunk& text, int, const CTextData& data)
{
    text.SetDataDirect(data);
}

} // namespace vq
