#pragma once
// The kinds of records a score saves, one row per tag: the class a record becomes, its level in
// the hierarchy sort, how undo makes it again after a deletion and the questions the editing
// and drawing code asks of a kind. A new kind of record is one new row here; every reader of a
// tag (the record loop, the hierarchy sort, the undo atoms, the free-symbol layout) takes it
// from this table instead of a switch of its own.

#include "Score/File/ScoreObject.h"

#include <cstdint>
#include <span>

namespace vq {

// Which road takes a deletion of the kind back. The roads marked "through the factory" make
// the object again from the row's factory; the others make it themselves.
enum class RecordRoad : uint8_t
{
    // Score, part, staff, column, measure and barline: made and removed by the edits of the
    // grid, never as one record on its own.
    kStructure,
    // Span pieces and the copies of pedal marks on the other staves of a grand staff: the
    // model makes them from their owners and never saves them; their rows give the level only.
    kNeverSaved,
    // Chunks of a measure list: COpMeasureChunkIns and COpMeasureChunkDel, through the factory.
    kMeasureChunk,
    // Simple symbols of a measure: COpSimpleMeasureChunkIns and Del, through the factory.
    kSimpleChunk,
    // Span data of a staff: COpLongChunkCreate and COpLongChunkDel, through the factory.
    kSpan,
    // Begin and end markers of a span: COpLongChunkEndCreate and COpLongChunkEndDel.
    kSpanMarker,
    // Stems and rests of a vertical event: COpStemIns and COpStemDel, through the factory.
    kDurationChunk,
    // Note heads: COpNoteIns and COpNoteDel, made by their stem.
    kNote,
    // Kinds with insert and delete atoms of their own (clef, signatures, jump, arpeggio,
    // guitar chord).
    kOwnAtoms,
};

enum RecordFlag : uint32_t
{
    // Placed freely in its measure; the page layout takes its shape (CalculateFreeSymbolRectangles).
    kRecordFreeSymbol = 1u << 0,
    // Constructed with a sub-type that its deletion must record to make it again alike.
    kRecordKeepsSubType = 1u << 1,
};

struct RecordKind
{
    using Factory = CScoreObject* (*)(uint32_t id, int32_t nSubType);

    // A kind outside the hierarchy table sorts with every unknown tag.
    static constexpr int kNoLevel = -1;

    uint32_t tag;
    // The class, for messages.
    const char* className;
    int level;
    RecordRoad road;
    uint32_t flags;
    // The sub-type the record loop constructs with; the record's body then sets its own.
    int32_t nLoadSubType;
    // Null for the kinds the record loop skips (the score's header record, never-saved kinds).
    Factory create;

    constexpr bool Has(RecordFlag flag) const { return (flags & flag) != 0; }
    constexpr bool IsSaved() const { return road != RecordRoad::kNeverSaved; }
};

// Every row, in the order of the hierarchy levels, the kinds without a level last.
std::span<const RecordKind> GetRecordKinds();

// The row of the tag, or null.
const RecordKind* FindRecordKind(uint32_t tag);

void LogRecordClassMismatch(uint32_t tag, const char* pszAsker);

// The object of the tag when its row goes the given road and has a factory; otherwise null,
// and an unknown tag is logged with the asking road's name.
CScoreObject* CreateRecordObject(uint32_t tag, RecordRoad road, uint32_t id, int32_t nSubType, const char* pszAsker);

// The same, of the class the asking road works on; a row whose class is not one is logged.
template <class T>
T* CreateRecordObjectAs(uint32_t tag, RecordRoad road, uint32_t id, int32_t nSubType, const char* pszAsker)
{
    CScoreObject* pObject = CreateRecordObject(tag, road, id, nSubType, pszAsker);
    T* pTyped = dynamic_cast<T*>(pObject);
    if (pObject && !pTyped) {
        LogRecordClassMismatch(tag, pszAsker);
        delete pObject;
    }
    return pTyped;
}

} // namespace vq
