#pragma once
// Atoms that show or hide a symbol, and atoms that replace the data of a single-position symbol
// (tempo mark, tempo rubato, tempo symbol, dynamic symbol, text). The removal roads show a
// hidden symbol through these atoms before deleting it, so undo brings it back hidden.

#include "Score/Operations/Core/ValueAtom.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Symbols/Texts/TextData.h"

#include <cstdint>

namespace vq {

class CDynaSymbolChunk;
class CJumpChunk;
class CKeySignatureChunk;
class CLongChunkData;
class CMeasureChunk;
class CTempoMarkChunk;
class CTempoRubatoChunk;
class CTempoSymbolChunk;
class CTextChunk;
class CTimeSignatureChunk;

// A chunk of a measure: the measure's path and the chunk at depth 1.
template <class Chunk>
struct MeasureChunkTraits
{
    using Object = Chunk;
    static constexpr int32_t kChunkDepth = 1;
    static void Record(CValueAtomBase& atom, Chunk* pChunk);
    static Chunk* Resolved(const CValueAtomBase& atom)
    {
        return atom.GetResolvedChunk<Chunk>(CScoreAtomOperation::kChunkSlot);
    }
};

// The hidden flag, read and written directly on any of the symbols.
template <class Base>
struct HiddenTraits : Base
{
    using Value = bool;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static bool Read(const typename Base::Object& symbol, int) { return symbol.IsHidden(); }
    static void Write(typename Base::Object& symbol, int, bool bHidden) { symbol.SetHiddenDirect(bHidden); }
};

// A jump symbol: its barline's part, the barline and the jump symbol on it.
struct JumpSymbolTraits
{
    using Object = CJumpChunk;
    static void Record(CValueAtomBase& atom, CJumpChunk* pJump);
    static CJumpChunk* Resolved(const CValueAtomBase& atom);
};

// A key signature, by its first measure.
struct KeySignatureTraits
{
    using Object = CKeySignatureChunk;
    static constexpr int32_t kChunkDepth = 1;
    static void Record(CValueAtomBase& atom, CKeySignatureChunk* pKey);
    static CKeySignatureChunk* Resolved(const CValueAtomBase& atom);
};

// A span, on its staff.
struct LongChunkTraits
{
    using Object = CLongChunkData;
    static void Record(CValueAtomBase& atom, CLongChunkData* pSpan);
    static CLongChunkData* Resolved(const CValueAtomBase& atom);
};

// A span's own hidden flag, the one its record keeps. A tie or a beam answers IsHidden from its
// notes or stems; reading that here would record a value the flag never had, and undo would
// write it into the flag.
struct SpanHiddenTraits : HiddenTraits<LongChunkTraits>
{
    static bool Read(const CLongChunkData& span, int);
};

// A time signature, as the time signature of its first system.
struct TimeSignatureTraits
{
    using Object = CTimeSignatureChunk;
    static void Record(CValueAtomBase& atom, CTimeSignatureChunk* pTime);
    static CTimeSignatureChunk* Resolved(const CValueAtomBase& atom);
};

using COpHideChunk = CValueAtom<HiddenTraits<MeasureChunkTraits<CMeasureChunk>>>;
using COpHideDurationChunk = CValueAtom<HiddenTraits<DurationChunkTraits<CDurationChunk>>>;
using COpHideJumpSymbol = CValueAtom<HiddenTraits<JumpSymbolTraits>>;
using COpHideKeySignature = CValueAtom<HiddenTraits<KeySignatureTraits>>;
using COpHideLongChunk = CValueAtom<SpanHiddenTraits>;
using COpHideTimeSignature = CValueAtom<HiddenTraits<TimeSignatureTraits>>;

struct TempoMarkDataTraits : MeasureChunkTraits<CTempoMarkChunk>
{
    // The note value, its dots, the count per minute and whether the mark is shown.
    struct Value
    {
        int32_t nValue = 0;
        int32_t nDots = 0;
        int32_t nCount = 0;
        bool bShown = true;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CTempoMarkChunk& mark, int nKey);
    static void Write(CTempoMarkChunk& mark, int nKey, const Value& data);
};
using COpTempoMarkData = CValueAtom<TempoMarkDataTraits>;

struct TempoRubatoDataTraits : MeasureChunkTraits<CTempoRubatoChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CTempoRubatoChunk& rubato, int nKey);
    static void Write(CTempoRubatoChunk& rubato, int nKey, int32_t nValue);
};
using COpTempoRubatoData = CValueAtom<TempoRubatoDataTraits>;

struct TempoSymbolValueTraits : MeasureChunkTraits<CTempoSymbolChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CTempoSymbolChunk& symbol, int nKey);
    static void Write(CTempoSymbolChunk& symbol, int nKey, int32_t nValue);
};
using COpChangeTempo = CValueAtom<TempoSymbolValueTraits>;

struct DynamicsVolumeTraits : MeasureChunkTraits<CDynaSymbolChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CDynaSymbolChunk& symbol, int nKey);
    static void Write(CDynaSymbolChunk& symbol, int nKey, int32_t nVolume);
};
using COpDynamicsSymbolVolume = CValueAtom<DynamicsVolumeTraits>;

struct TextDataTraits : MeasureChunkTraits<CTextChunk>
{
    using Value = CTextData;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CTextData Read(const CTextChunk& text, int nKey);
    // A rehearsal mark applies its own setter.
    static void Write(CTextChunk& text, int nKey, const CTextData& data);
};
using COpTextChangeData = CValueAtom<TextDataTraits>;

} // namespace vq
