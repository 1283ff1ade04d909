#pragma once
// The kinds of events a MIDI measure holds, one row per status and, for meta events, per meta
// type: the class an event of the kind is, its name in the event list, the data bytes it
// carries and the factories that make it. An edit or undo (COpMidiEventIns) and the Standard
// MIDI File reader make their events here instead of each keeping a switch of its own; where
// the two make different things of one kind, the row's file-reader column says so. A new kind
// of event is one new row here.

#include "MIDI/Events/MidiTrackEvent.h"

#include <cstdint>
#include <span>

namespace vq {

// Which of a row's factories a caller takes.
enum class MidiEventRoad : uint8_t
{
    // An edit's insertion, the undo of a deletion and the score's conversion.
    kEdit,
    // The Standard MIDI File reader, which reads the event's bytes into what it makes.
    kFileRead,
};

struct MidiEventKind
{
    using Factory = CMidiTrackEvent* (*)(uint32_t id, int32_t nSubType);

    // The meta type of a row that is not a meta event's.
    static constexpr int16_t kNoMetaType = -1;
    // The meta type of the row that takes every meta type without a row of its own.
    static constexpr int16_t kOtherMetaTypes = -2;
    // The data bytes of a kind whose data is as long as its length field says.
    static constexpr int8_t kVariableBytes = -1;

    // The status without channel: 0x80 to 0xE0, 0xF0, 0xF7 or 0xFF.
    uint8_t status;
    int16_t metaType;
    // The class, for messages and the tests.
    const char* className;
    // The event list's name of the kind: of the status, or of the meta type for a meta event.
    uint32_t nNameID;
    // The data bytes after the status of a channel message, or the body bytes a meta event
    // writes after its length; kVariableBytes where the data decides.
    int8_t nDataBytes;
    // What an edit or undo makes; null for a kind no edit makes (a note's end is its note's).
    Factory create;
    // What the file reader makes; null where it makes no event (the end of a track ends the
    // track being read, which keeps an end of its own).
    Factory read;

    constexpr bool IsMeta() const { return metaType != kNoMetaType; }
    Factory FactoryFor(MidiEventRoad road) const { return road == MidiEventRoad::kEdit ? create : read; }
};

// Every row: the statuses in order, then the meta types in order, the other meta types last.
std::span<const MidiEventKind> GetMidiEventKinds();

// The row of the status (without channel) and, for a meta event, of the meta type, where a
// type without a row of its own finds the row of the other types; null for a status without a
// row.
const MidiEventKind* FindMidiEventKind(uint32_t nStatus, int nMetaType = 0);

// A new event of the kind by the road's factory, with the sub-type a system-common event takes
// for its kind; null for a kind without a row or without a factory on the road.
CMidiTrackEvent* CreateMidiEventOfKind(MidiEventRoad road, uint32_t id, uint32_t nStatus, int nSubType);

void LogMidiEventClassMismatch(uint32_t nStatus, int nSubType, const char* pszAsker);

// The same, of the class the caller works on; a row whose class is not one is logged and its
// event deleted.
// The same from the row found already (null: none) of the status, for a caller that read the
// row's data bytes before it makes the event.
template <class T>
T* CreateMidiEventAs(const MidiEventKind* pKind, MidiEventRoad road, uint32_t id, uint32_t nStatus, int nSubType,
                     const char* pszAsker)
{
    const MidiEventKind::Factory create = pKind ? pKind->FactoryFor(road) : nullptr;
    CMidiTrackEvent* pEvent = create ? create(id, nSubType) : nullptr;
    T* pTyped = MidiEventCast<T>(pEvent);
    if (pEvent && !pTyped) {
        LogMidiEventClassMismatch(nStatus, nSubType, pszAsker);
        delete pEvent;
    }
    return pTyped;
}

template <class T>
T* CreateMidiEventAs(MidiEventRoad road, uint32_t id, uint32_t nStatus, int nSubType, const char* pszAsker)
{
    return CreateMidiEventAs<T>(FindMidiEventKind(nStatus, nSubType), road, id, nStatus, nSubType, pszAsker);
}

// The event list's name of a status: the string id of its row, that of meta events for 0xFF;
// 0 for a status without a row.
uint32_t MidiStatusNameID(uint32_t nStatus);

// The body length of a number meta event of the type that is given none: its row's, and 4
// for a type whose row is not a number's.
int MidiMetaNumberLength(int nMetaType);

} // namespace vq
