/*
 * Maps a record's tag to its row in one constant table, and through the row to the factory that
 * makes the object. The compiler builds a hash table over the rows' tags and checks both, so a
 * lookup needs no set-up at run time and no order of calls. CreateRecordObject finds the row,
 * compares its road with the one the caller expects and calls the row's factory, which marks the
 * new object with the load hooks its class leaves to the base. An unknown tag or a wrong road ends
 * in a warning and a null pointer.
 */
#include "Score/File/RecordKinds.h"

#include "Score/File/ZAZTag.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace vq {

namespace {

// The load hooks that T leaves to CScoreObject. The type of a pointer to a member function names
// the class that declares it last, so a class that overrides a hook anywhere above the base
// has its own; an overload or a hidden hook fails to compile rather than be skipped.
template <class T>
constexpr uint8_t BaseLoadHooksOf()
{
    // A set bit means that the class has no version of its own of that hook; a clear bit means
    // that it or a class between it and the base overrides it.
    uint8_t hooks = 0;
    // The comparison is on the exact type, so the signature written here must follow the one in
    // CScoreObject. If the base hook became const, for example, no class would match, the bit
    // would stay clear for all of them and the check on CNoteChunk below would stop the build.
    if constexpr (std::is_same_v<decltype(&T::OnFinishLoading), void (CScoreObject::*)()>)
        hooks |= CScoreObject::kBaseFinishing;
    if constexpr (std::is_same_v<decltype(&T::RemoveSelfIfInvalid), bool (CScoreObject::*)(CScoreObjectList*)>)
        hooks |= CScoreObject::kBaseSelfCheck;
    return hooks;
}

// Each factory passes its new object through here while the concrete type T is still known; once
// it is returned as a CScoreObject pointer, the hooks could no longer be worked out at compile
// time. A new factory has to do the same.
template <class T>
CScoreObject* Made(T* pObject)
{
    pObject->SetBaseLoadHooks(BaseLoadHooksOf<T>());
    return pObject;
}

// The factories by the constructor each kind has.
template <class T>
CScoreObject* ById(uint32_t id, int32_t)
{
    // The sub-type is dropped. The parameter is there because the rows hold one type of function
    // pointer, so the factories must share a signature.
    return Made(new T(id));
}

template <class T>
CScoreObject* WithSubType(uint32_t id, int32_t nSubType)
{
    return Made(new T(id, nSubType));
}

template <class T>
CScoreObject* WithUnsignedSubType(uint32_t id, int32_t nSubType)
{
    // The cast keeps the 32 bits and changes only how they are read: a sub-type of -1 reaches the
    // constructor as 4294967295.
    return Made(new T(id, static_cast<uint32_t>(nSubType)));
}

// Stems and rests take their duration for a sub-type, without dots.
template <class T>
CScoreObject* WithDuration(uint32_t id, int32_t nDuration)
{
    return Made(new T(id, nDuration, 0));
}

// A note head gets its pitch or string and fret from its record or its editor.
template <class T>
CScoreObject* Blank(uint32_t id, int32_t)
{
    return Made(new T(id, 0, 0));
}

// One class serves the markers of many spans, so its constructor must be told the tag. A plain
// function pointer carries no data, hence the tag is a template argument and each marker row has a
// function of its own. The argument has to repeat the tag in the row's first column, or the object
// would carry another tag than the one it was looked up by.
template <uint32_t Tag>
CScoreObject* Marker(uint32_t id, int32_t)
{
    return Made(new CLongChunkEnd(id, Tag));
}

// Samples of the combinations, checked by the compiler: CNoteChunk leaves both hooks to the base,
// CStemChunk and CPart have their own OnFinishLoading but not their own RemoveSelfIfInvalid, and
// CVerticalEventChunk has both. Overriding or dropping a hook in one of these classes means
// changing its line here.
static_assert(BaseLoadHooksOf<CNoteChunk>() == (CScoreObject::kBaseFinishing | CScoreObject::kBaseSelfCheck));
static_assert(BaseLoadHooksOf<CStemChunk>() == CScoreObject::kBaseSelfCheck);
static_assert(BaseLoadHooksOf<CVerticalEventChunk>() == 0);
static_assert(BaseLoadHooksOf<CPart>() == CScoreObject::kBaseSelfCheck);

using R = RecordRoad;
// Short names that keep a row of the table on one line. The last column is the factory; a null
// there marks a kind that CreateRecordObject refuses to make, as for the rows on the road
// kNeverSaved and for "scor".
constexpr int kNone = RecordKind::kNoLevel;
constexpr uint32_t kFree = kRecordFreeSymbol;
constexpr uint32_t kSub = kRecordKeepsSubType;

// Levels 38 to 41 are not used; "pdv~" shares level 77 with every tag outside the levels and
// "lpv~" lies above it.
constexpr RecordKind kKinds[] = {
    {ZAZTag("scor"), "CScore", 0, R::kStructure, 0, 0, nullptr},
    {ZAZTag("part"), "CPart", 1, R::kStructure, 0, 0, ById<CPart>},
    {ZAZTag("staf"), "CStaff", 2, R::kStructure, 0, 0, ById<CStaff>},
    {ZAZTag("syst"), "CSystem", 3, R::kStructure, 0, 0, ById<CSystem>},
    {ZAZTag("brln"), "CBarlineChunk", 4, R::kStructure, 0, 0, ById<CBarlineChunk>},
    {ZAZTag("meas"), "CMeasure", 5, R::kStructure, 0, 0, ById<CMeasure>},
    {ZAZTag("vert"), "CVerticalEventChunk", 6, R::kMeasureChunk, 0, 0, ById<CVerticalEventChunk>},
    {ZAZTag("stem"), "CStemChunk", 7, R::kDurationChunk, 0, CDurationChunk::kQuarter, WithDuration<CStemChunk>},
    {ZAZTag("tstm"), "CTabulatureStemChunk", 7, R::kDurationChunk, 0, CDurationChunk::kQuarter,
     WithDuration<CTabulatureStemChunk>},
    {ZAZTag("rest"), "CRestChunk", 8, R::kDurationChunk, 0, CDurationChunk::kQuarter, WithDuration<CRestChunk>},
    {ZAZTag("note"), "CNoteChunk", 9, R::kNote, 0, 0, Blank<CNoteChunk>},
    {ZAZTag("tnot"), "CTabulatureNoteChunk", 9, R::kNote, 0, 0, Blank<CTabulatureNoteChunk>},
    {ZAZTag("clef"), "CClefChunk", 10, R::kOwnAtoms, 0, 0, ById<CClefChunk>},
    {ZAZTag("bea~"), "CBeamChunk", 11, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("bea-"), "CBeamChunkData", 12, R::kSpan, 0, 0, ById<CBeamChunkData>},
    {ZAZTag("temp"), "CTempoSymbolChunk", 13, R::kSimpleChunk, kFree, 0, WithSubType<CTempoSymbolChunk>},
    {ZAZTag("dyns"), "CDynaSymbolChunk", 14, R::kSimpleChunk, kFree, 0, WithSubType<CDynaSymbolChunk>},
    {ZAZTag("pedl"), "CPedalChunk", 15, R::kSimpleChunk, kFree, CPedalChunk::kRelease, WithSubType<CPedalChunk>},
    {ZAZTag("brth"), "CBreathChunk", 16, R::kSimpleChunk, kFree, 0, ById<CBreathChunk>},
    {ZAZTag("fing"), "CRehearsalChunk", 17, R::kMeasureChunk, kFree, 0, ById<CRehearsalChunk>},
    {ZAZTag("slu~"), "CSlurChunk", 18, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("slu-"), "CSlurChunkData", 19, R::kSpan, 0, 0, ById<CSlurChunkData>},
    {ZAZTag("slu["), "CLongChunkEnd", 20, R::kSpanMarker, 0, 0, Marker<ZAZTag("slu[")>},
    {ZAZTag("slu]"), "CLongChunkEnd", 21, R::kSpanMarker, 0, 0, Marker<ZAZTag("slu]")>},
    {ZAZTag("tie~"), "CTieChunk", 22, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("tie-"), "CTieChunkData", 23, R::kSpan, 0, 0, ById<CTieChunkData>},
    {ZAZTag("gli~"), "CGlissChunk", 24, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("gli-"), "CGlissChunkData", 25, R::kSpan, 0, 0, ById<CGlissChunkData>},
    {ZAZTag("dyn~"), "CHarpinChunk", 26, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("dyn-"), "CHairpinChunkData", 27, R::kSpan, kSub, 0, WithSubType<CHairpinChunkData>},
    {ZAZTag("dyn["), "CLongChunkEnd", 28, R::kSpanMarker, 0, 0, Marker<ZAZTag("dyn[")>},
    {ZAZTag("dyn]"), "CLongChunkEnd", 29, R::kSpanMarker, 0, 0, Marker<ZAZTag("dyn]")>},
    {ZAZTag("cre~"), "CCrescendoChunk", 30, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("cre-"), "CCrescendoChunkData", 31, R::kSpan, kSub, 0, WithSubType<CCrescendoChunkData>},
    {ZAZTag("cre["), "CLongChunkEnd", 32, R::kSpanMarker, 0, 0, Marker<ZAZTag("cre[")>},
    {ZAZTag("cre]"), "CLongChunkEnd", 33, R::kSpanMarker, 0, 0, Marker<ZAZTag("cre]")>},
    {ZAZTag("acc~"), "CAccelerandoChunk", 34, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("acc-"), "CAccelerandoChunkData", 35, R::kSpan, kSub, 0, WithSubType<CAccelerandoChunkData>},
    {ZAZTag("acc["), "CLongChunkEnd", 36, R::kSpanMarker, 0, 0, Marker<ZAZTag("acc[")>},
    {ZAZTag("acc]"), "CLongChunkEnd", 37, R::kSpanMarker, 0, 0, Marker<ZAZTag("acc]")>},
    {ZAZTag("al8~"), "CAll8Chunk", 42, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("al8-"), "CAll8ChunkData", 43, R::kSpan, kSub, CAll8ChunkData::kOttavaAlto, WithSubType<CAll8ChunkData>},
    {ZAZTag("al8["), "CLongChunkEnd", 44, R::kSpanMarker, 0, 0, Marker<ZAZTag("al8[")>},
    {ZAZTag("al8]"), "CLongChunkEnd", 45, R::kSpanMarker, 0, 0, Marker<ZAZTag("al8]")>},
    {ZAZTag("tri~"), "CTrillChunk", 46, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("tri-"), "CTrillChunkData", 47, R::kSpan, 0, 0, ById<CTrillChunkData>},
    {ZAZTag("tri["), "CLongChunkEnd", 48, R::kSpanMarker, 0, 0, Marker<ZAZTag("tri[")>},
    {ZAZTag("tri]"), "CLongChunkEnd", 49, R::kSpanMarker, 0, 0, Marker<ZAZTag("tri]")>},
    {ZAZTag("tup~"), "CTupletChunk", 50, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("tup-"), "CTupletChunkData", 51, R::kSpan, 0, 0, ById<CTupletChunkData>},
    {ZAZTag("tup["), "CLongChunkEnd", 52, R::kSpanMarker, 0, 0, Marker<ZAZTag("tup[")>},
    {ZAZTag("tup]"), "CLongChunkEnd", 53, R::kSpanMarker, 0, 0, Marker<ZAZTag("tup]")>},
    {ZAZTag("ped~"), "CLongPedalChunk", 54, R::kNeverSaved, kFree, 0, nullptr},
    {ZAZTag("ped-"), "CLongPedalChunkData", 55, R::kSpan, kSub, 0, WithSubType<CLongPedalChunkData>},
    {ZAZTag("ped^"), "CLongPedalStepChunk", 56, R::kMeasureChunk, 0, 0, ById<CLongPedalStepChunk>},
    {ZAZTag("oss~"), "COssiaChunk", 57, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("oss-"), "COssiaChunkData", 58, R::kSpan, 0, 0, ById<COssiaChunkData>},
    {ZAZTag("oss["), "CLongChunkEnd", 59, R::kSpanMarker, 0, 0, Marker<ZAZTag("oss[")>},
    {ZAZTag("oss]"), "CLongChunkEnd", 60, R::kSpanMarker, 0, 0, Marker<ZAZTag("oss]")>},
    {ZAZTag("guch"), "CGuitarChordChunk", 61, R::kOwnAtoms, kFree, 0, ById<CGuitarChordChunk>},
    {ZAZTag("tmsg"), "CTimeSignatureChunk", 62, R::kOwnAtoms, 0, 0, ById<CTimeSignatureChunk>},
    {ZAZTag("kysg"), "CKeySignatureChunk", 63, R::kOwnAtoms, 0, 0, ById<CKeySignatureChunk>},
    {ZAZTag("repe"), "CJumpChunk", 64, R::kOwnAtoms, 0, 0, ById<CJumpChunk>},
    {ZAZTag("arpg"), "CArpeggioChunk", 65, R::kOwnAtoms, 0, kArpeggioUp, WithSubType<CArpeggioChunk>},
    {ZAZTag("text"), "CTextChunk", 66, R::kMeasureChunk, kFree, 0, ById<CTextChunk>},
    {ZAZTag("chpr"), "CChanPressureChunk", 67, R::kMeasureChunk, 0, 0, ById<CChanPressureChunk>},
    {ZAZTag("kepr"), "CKeyPressureChunk", 68, R::kMeasureChunk, 0, 0, ById<CKeyPressureChunk>},
    {ZAZTag("ctrl"), "CControlEvChunk", 69, R::kMeasureChunk, 0, 0, ById<CControlEvChunk>},
    {ZAZTag("bend"), "CPitchBendChunk", 70, R::kMeasureChunk, 0, 0, ById<CPitchBendChunk>},
    {ZAZTag("meta"), "CMetaEvChunk", 71, R::kMeasureChunk, 0, 0, WithUnsignedSubType<CMetaEvChunk>},
    {ZAZTag("sysx"), "CSysExEvChunk", 72, R::kMeasureChunk, 0, 0, WithUnsignedSubType<CSysExEvChunk>},
    {ZAZTag("expr"), "CExpressionChunk", 73, R::kSimpleChunk, kFree, 0, ById<CExpressionChunk>},
    {ZAZTag("tre-"), "CLongTremoloChunkData", 74, R::kSpan, 0, 0, ById<CLongTremoloChunkData>},
    {ZAZTag("tre~"), "CLongTremoloChunk", 75, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("pchg"), "CProgramChangeChunk", 76, R::kMeasureChunk, kFree, 0, ById<CProgramChangeChunk>},
    {ZAZTag("pdv~"), "CVisitingPedalChunk", 77, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("lpv~"), "CLongPedalStepVisitingChunk", 78, R::kNeverSaved, 0, 0, nullptr},
    {ZAZTag("temk"), "CTempoMarkChunk", kNone, R::kMeasureChunk, kFree, 0, ById<CTempoMarkChunk>},
    {ZAZTag("temr"), "CTempoRubatoChunk", kNone, R::kMeasureChunk, kFree, 0, ById<CTempoRubatoChunk>},
};

// Follows the table by itself, so a new row needs no count changed.
constexpr size_t kKindCount = std::size(kKinds);

// Row indices by tag in an open-addressed table the compiler fills once, for the lookups of every
// load and sort: a record's row is found in a probe or two, where a binary search over the rows
// took seven steps, each through a row.
constexpr size_t kTagSlots = 256;
// Marks an empty slot. It must not be a valid row index, and an index has to fit the same eight
// bits.
constexpr uint8_t kNoRow = 0xff;
// The first condition keeps row indices apart from kNoRow. The second leaves at least half of the
// slots empty, which keeps probe sequences short and guarantees the empty slot that ends a failed
// search. With 256 slots the limit is 128 rows.
static_assert(kKindCount < kNoRow && kKindCount <= kTagSlots / 2, "the tag table is too small");

// The slot where the search for a tag starts, both when the table is filled and when it is read.
constexpr size_t TagSlot(uint32_t tag)
{
    // The product wraps at 32 bits and its top eight bits become the slot, 0 to 255: tag 1 gives
    // 0x9E3779B1 and slot 158, tag 2 gives 0x3C6EF362 and slot 60. The shift by 24 belongs to 256
    // slots, so a larger kTagSlots needs a smaller shift.
    return static_cast<uint32_t>(tag * 0x9E3779B1u) >> 24;
}

constexpr std::array<uint8_t, kTagSlots> kRowByTag = [] {
    std::array<uint8_t, kTagSlots> table{};
    // The zeros from the initialisation would not do as empty slots, since 0 is the index of the
    // first row.
    table.fill(kNoRow);
    for (size_t i = 0; i < kKindCount; ++i) {
        size_t slot = TagSlot(kKinds[i].tag);
        // A taken slot sends the row on to the next one, from 255 round to 0. FindRecordKind has
        // to step in the same way, or it would miss rows that were moved along.
        while (table[slot] != kNoRow)
            slot = (slot + 1) % kTagSlots;
        table[slot] = static_cast<uint8_t>(i);
    }
    return table;
}();

// Compares each pair of rows once, at compile time only. Of two rows with one tag a lookup would
// stop at the earlier, and the later could never be reached.
constexpr bool TagsAreUnique()
{
    for (size_t i = 0; i < kKindCount; ++i) {
        for (size_t j = i + 1; j < kKindCount; ++j) {
            if (kKinds[i].tag == kKinds[j].tag)
                return false;
        }
    }
    return true;
}
static_assert(TagsAreUnique(), "a tag has two rows");

// The road in words, for the warning of CreateRecordObject.
const char* RoadName(RecordRoad road)
{
    switch (road) {
    case RecordRoad::kStructure:
        return "structure";
    case RecordRoad::kNeverSaved:
        return "never saved";
    case RecordRoad::kMeasureChunk:
        return "measure chunk";
    case RecordRoad::kSimpleChunk:
        return "simple chunk";
    case RecordRoad::kSpan:
        return "span";
    case RecordRoad::kSpanMarker:
        return "span marker";
    case RecordRoad::kDurationChunk:
        return "duration chunk";
    case RecordRoad::kNote:
        return "note";
    case RecordRoad::kOwnAtoms:
        return "own atoms";
    }
    // Reached only by a value that is none of the cases above, so that the caller still gets a
    // printable string.
    return "?";
}

} // namespace

// The rows in the order of the table, not sorted by tag. They are constants that last as long as
// the program, so the view may be kept.
std::span<const RecordKind> GetRecordKinds()
{
    return kKinds;
}

// The row of a tag, or null if it has none. The pointer refers to the constant table: it stays
// valid and the caller must not delete it.
const RecordKind* FindRecordKind(uint32_t tag)
{
    // The table has empty slots, so every probe sequence ends.
    for (size_t slot = TagSlot(tag);; slot = (slot + 1) % kTagSlots) {
        const uint8_t row = kRowByTag[slot];
        // The table is filled once and no row is ever taken out, so an empty slot proves that the
        // tag was not placed further along.
        if (row == kNoRow)
            return nullptr;
        // Different tags can start at the same slot, so the row found there has to be checked
        // against the full tag.
        if (kKinds[row].tag == tag)
            return &kKinds[row];
    }
}

// Makes the object of a record, or returns null after a warning. The object comes from new and no
// pointer to it is kept here, so it is the caller's to hold and delete. pszAsker only names the
// caller in the log.
CScoreObject* CreateRecordObject(uint32_t tag, RecordRoad road, uint32_t id, int32_t nSubType, const char* pszAsker)
{
    const RecordKind* pKind = FindRecordKind(tag);
    // The missing row is tested first because the other two conditions read through the pointer. A
    // known tag is refused as well when it is on another road: "note" asked for as a measure chunk
    // gives null. So does "slu~" even when asked for as kNeverSaved, because its row has no
    // factory.
    if (!pKind || pKind->road != road || !pKind->create) {
        qCWarning(lcScore, "%s: unknown tag '%s' (0x%08x) for a %s", pszAsker, ZAZTagText(tag).c_str(), tag,
                  RoadName(road));
        return nullptr;
    }
    // The factory gets the caller's sub-type; the value in the row's sixth column is not put in
    // its place, even when nSubType is 0.
    return pKind->create(id, nSubType);
}

// Only writes the warning, for a caller that found an object's class unfit for its road; what
// becomes of the object is left to that caller. A tag without a row is logged with "?" for its
// class.
void LogRecordClassMismatch(uint32_t tag, const char* pszAsker)
{
    const RecordKind* pKind = FindRecordKind(tag);
    qCWarning(lcScore, "%s: the class %s of tag '%s' is not of its road", pszAsker, pKind ? pKind->className : "?",
              ZAZTagText(tag).c_str());
}

} // namespace vq
