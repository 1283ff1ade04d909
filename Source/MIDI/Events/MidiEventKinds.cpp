#include "MIDI/Events/MidiEventKinds.h"

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/MidiMetaData.h"
#include "Score/ScoreLogging.h"

#include <array>
#include <cstddef>

namespace vq {

namespace {

// The factories by the constructor each class has.
template <class T>
CMidiTrackEvent* EventById(uint32_t id, int32_t)
{
    return new T(id);
}

// Meta text and data events take their meta type, system-common events their kind.
template <class T>
CMidiTrackEvent* EventWithSubType(uint32_t id, int32_t nSubType)
{
    return new T(id, nSubType);
}

template <uint32_t Status>
CMidiTrackEvent* NoteOfStatus(uint32_t id, int32_t)
{
    return new CMidiNote(id, Status);
}

// The number's length comes from its row (MidiMetaNumberLength), through the constructor.
CMidiTrackEvent* MetaNumberOfType(uint32_t id, int32_t nType)
{
    return new CMidiMetaNumber(id, 0, nType);
}

constexpr int16_t kKindNotMeta = MidiEventKind::kNoMetaType;
constexpr int8_t kKindVariable = MidiEventKind::kVariableBytes;
constexpr uint8_t kMetaEventStatus = CMidiTrackEvent::kMeta;

// The event list's name of every meta event's status.
constexpr uint32_t kMetaStatusNameID = 20492;

// A row that an edit and the file reader make alike.
constexpr MidiEventKind KindRow(uint8_t status, int16_t metaType, const char* className, uint32_t nNameID,
                                int8_t nDataBytes, MidiEventKind::Factory create)
{
    return {status, metaType, className, nNameID, nDataBytes, create, create};
}

// A channel message's row and a meta event's row.
constexpr MidiEventKind StatusRow(uint8_t status, const char* className, uint32_t nNameID, int8_t nDataBytes,
                                  MidiEventKind::Factory create)
{
    return KindRow(status, kKindNotMeta, className, nNameID, nDataBytes, create);
}

constexpr MidiEventKind MetaRow(int16_t metaType, const char* className, uint32_t nNameID, int8_t nDataBytes,
                                MidiEventKind::Factory create)
{
    return KindRow(kMetaEventStatus, metaType, className, nNameID, nDataBytes, create);
}

// The two rows whose factories differ: a note-off is read only to end its note, and no edit
// makes one; the end of a track read from a file ends the track being read instead of
// becoming an event (the track then places one of its own), while an edit or undo makes one.
constexpr MidiEventKind kKinds[] = {
    {0x80, kKindNotMeta, "CMidiNote", 20485, 2, nullptr, NoteOfStatus<CMidiTrackEvent::kNoteOff>},
    StatusRow(0x90, "CMidiNote", 20484, 2, NoteOfStatus<CMidiTrackEvent::kNoteOn>),
    StatusRow(0xA0, "CMidiKeyPressure", 20486, 2, EventById<CMidiKeyPressure>),
    StatusRow(0xB0, "CMidiControlEvent", 20487, 2, EventById<CMidiControlEvent>),
    StatusRow(0xC0, "CMidiProgramChange", 20488, 1, EventById<CMidiProgramChange>),
    StatusRow(0xD0, "CMidiChannelPressure", 20489, 1, EventById<CMidiChannelPressure>),
    StatusRow(0xE0, "CMidiPitchBend", 20490, 2, EventById<CMidiPitchBend>),
    StatusRow(0xF0, "CMidiSysExEvent", 20491, kKindVariable, EventById<CMidiSysExEvent>),
    // The reader asks for kind 0 and the packet's first byte gives the kind.
    StatusRow(0xF7, "CMidiSysCommon", 20491, kKindVariable, EventWithSubType<CMidiSysCommon>),
    MetaRow(0x00, "CMidiMetaNumber", 20506, 2, MetaNumberOfType),
    MetaRow(0x01, "CMidiMetaText", 20507, kKindVariable, EventWithSubType<CMidiMetaText>),
    MetaRow(0x02, "CMidiCopyrightText", 20508, kKindVariable, EventById<CMidiCopyrightText>),
    MetaRow(0x03, "CMidiTrackNameText", 20509, kKindVariable, EventById<CMidiTrackNameText>),
    MetaRow(0x04, "CMidiInstrumentNameText", 20510, kKindVariable, EventById<CMidiInstrumentNameText>),
    MetaRow(0x05, "CMidiLyricText", 20511, kKindVariable, EventById<CMidiLyricText>),
    MetaRow(0x06, "CMidiMetaText", 20512, kKindVariable, EventWithSubType<CMidiMetaText>),
    MetaRow(0x07, "CMidiMetaText", 20513, kKindVariable, EventWithSubType<CMidiMetaText>),
    MetaRow(0x08, "CMidiMetaText", 20542, kKindVariable, EventWithSubType<CMidiMetaText>),
    MetaRow(0x09, "CMidiMetaText", 20541, kKindVariable, EventWithSubType<CMidiMetaText>),
    MetaRow(0x20, "CMidiMetaNumber", 20514, 1, MetaNumberOfType),
    MetaRow(0x21, "CMidiMetaNumber", 20540, 1, MetaNumberOfType),
    {kMetaEventStatus, 0x2F, "CMidiMetaEOT", 20515, 0, EventById<CMidiMetaEOT>, nullptr},
    MetaRow(0x51, "CMidiTempo", 20516, 3, EventById<CMidiTempo>),
    MetaRow(0x54, "CMidiMetaSMPTE", 20517, 5, EventById<CMidiMetaSMPTE>),
    MetaRow(0x58, "CMidiTimeSignature", 20518, 4, EventById<CMidiTimeSignature>),
    MetaRow(0x59, "CMidiMetaKeySignature", 20519, 2, EventById<CMidiMetaKeySignature>),
    MetaRow(0x7F, "CMidiMetaData", 20520, kKindVariable, EventWithSubType<CMidiMetaData>),
    MetaRow(MidiEventKind::kOtherMetaTypes, "CMidiMetaData", 20521, kKindVariable, EventWithSubType<CMidiMetaData>),
};

constexpr int8_t kNoKindRow = -1;
constexpr std::size_t kKindCount = std::size(kKinds);
static_assert(kKindCount < 128, "the row indexes are signed bytes");

// The rows by status and by meta type, so that the reader finds an event's row without a
// search; a status or type given twice stops the build.
struct KindIndex
{
    std::array<int8_t, 256> byStatus{};
    std::array<int8_t, 128> byMetaType{};
    int8_t otherMetaTypes = kNoKindRow;
};

constexpr KindIndex MakeKindIndex()
{
    KindIndex index;
    index.byStatus.fill(kNoKindRow);
    index.byMetaType.fill(kNoKindRow);
    for (std::size_t i = 0; i < kKindCount; ++i) {
        const MidiEventKind& kind = kKinds[i];
        const auto row = static_cast<int8_t>(i);
        int8_t* pSlot = nullptr;
        if (kind.metaType == kKindNotMeta)
            pSlot = &index.byStatus[kind.status];
        else if (kind.metaType == MidiEventKind::kOtherMetaTypes)
            pSlot = &index.otherMetaTypes;
        else if (kind.status == kMetaEventStatus && kind.metaType >= 0 && kind.metaType < 128)
            pSlot = &index.byMetaType[static_cast<std::size_t>(kind.metaType)];
        if (!pSlot || *pSlot != kNoKindRow)
            throw "a kind given twice, or a meta type outside 0 to 127";
        *pSlot = row;
    }
    return index;
}

constexpr KindIndex kKindIndex = MakeKindIndex();

const MidiEventKind* KindRowAt(int8_t nRow)
{
    return nRow == kNoKindRow ? nullptr : &kKinds[static_cast<std::size_t>(nRow)];
}

} // namespace

std::span<const MidiEventKind> GetMidiEventKinds()
{
    return kKinds;
}

const MidiEventKind* FindMidiEventKind(uint32_t nStatus, int nMetaType)
{
    if (nStatus > 0xFF)
        return nullptr;
    if (nStatus != kMetaEventStatus)
        return KindRowAt(kKindIndex.byStatus[nStatus]);
    if (nMetaType >= 0 && nMetaType < 128) {
        if (const MidiEventKind* pKind = KindRowAt(kKindIndex.byMetaType[static_cast<std::size_t>(nMetaType)]))
            return pKind;
    }
    return KindRowAt(kKindIndex.otherMetaTypes);
}

CMidiTrackEvent* CreateMidiEventOfKind(MidiEventRoad road, uint32_t id, uint32_t nStatus, int nSubType)
{
    const MidiEventKind* pKind = FindMidiEventKind(nStatus, nSubType);
    const MidiEventKind::Factory create = pKind ? pKind->FactoryFor(road) : nullptr;
    return create ? create(id, nSubType) : nullptr;
}

void LogMidiEventClassMismatch(uint32_t nStatus, int nSubType, const char* pszAsker)
{
    const MidiEventKind* pKind = FindMidiEventKind(nStatus, nSubType);
    qCWarning(lcScore, "%s: the event of status 0x%02X and sub-type %d is a %s, not of the class asked for", pszAsker,
              nStatus, nSubType, pKind ? pKind->className : "?");
}

uint32_t MidiStatusNameID(uint32_t nStatus)
{
    if (nStatus == kMetaEventStatus)
        return kMetaStatusNameID;
    const MidiEventKind* pKind = FindMidiEventKind(nStatus);
    return pKind ? pKind->nNameID : 0;
}

int MidiMetaNumberLength(int nMetaType)
{
    const MidiEventKind* pKind = FindMidiEventKind(kMetaEventStatus, nMetaType);
    return pKind && pKind->create == MetaNumberOfType ? pKind->nDataBytes : 4;
}

} // namespace vq
