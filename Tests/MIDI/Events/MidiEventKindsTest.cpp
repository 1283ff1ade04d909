// Every row of the MIDI event-kind table goes the roads it names: its factories make the row's
// class, the event writes as many data bytes as the row says, the file reader makes of those
// bytes what the row's reader column says, the insertion atom makes the kind in a measure, the
// file writer and reader take it through a file byte for byte, and its deletion is undone and
// redone. A kind left out of a factory, the reader, the writer or an undo road fails here by the
// row's status, type and class.

#include "MIDI/Events/MidiEventKinds.h"
#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vq {
namespace {

using test::Bytes;
using test::MidiTestDocument;

// Where the file the walk reads holds the event of the kind, and where its tracks end: the
// starts of its second and third measures, since a time signature marks a measure's start.
constexpr int kDivision = 96;
constexpr int64_t kEventTime = 4 * kDivision;
constexpr int64_t kTrackEnd = 8 * kDivision;
constexpr uint8_t kNotePitch = 64;
constexpr uint8_t kNoteVelocity = 100;

std::string Label(const MidiEventKind& kind)
{
    char text[32];
    if (kind.metaType == MidiEventKind::kOtherMetaTypes)
        std::snprintf(text, sizeof text, "status %02X other types ", unsigned(kind.status));
    else if (kind.IsMeta())
        std::snprintf(text, sizeof text, "status %02X type %02X ", unsigned(kind.status), unsigned(kind.metaType));
    else
        std::snprintf(text, sizeof text, "status %02X ", unsigned(kind.status));
    return text + std::string(kind.className);
}

// The class of a type, as the rows name it.
std::string ClassName(const std::type_info& type)
{
    int nStatus = 0;
    char* pName = abi::__cxa_demangle(type.name(), nullptr, nullptr, &nStatus);
    std::string name = nStatus == 0 && pName ? pName : type.name();
    std::free(pName);
    return name.rfind("vq::", 0) == 0 ? name.substr(4) : name;
}

std::string ClassOf(const CMidiTrackEvent& event)
{
    return ClassName(typeid(event));
}

// The meta type the walk makes a row's events with; for the row of the other types the first
// type that has no row of its own.
int WalkSubType(const MidiEventKind& kind)
{
    if (kind.metaType == MidiEventKind::kOtherMetaTypes) {
        for (int nType = 0; nType < 128; ++nType) {
            if (FindMidiEventKind(CMidiTrackEvent::kMeta, nType) == &kind)
                return nType;
        }
    }
    return kind.IsMeta() ? kind.metaType : 0;
}

// Data that no default has, so that a kind read or undone into a default event shows: a pitch
// or controller and a velocity or value, three letters for a text or data body, a song
// position for system events (its first byte the kind of a system-common one). Bodies of a
// fixed length keep their defaults.
void GiveData(CMidiTrackEvent& event, const MidiEventKind& kind)
{
    if (auto* pChannel = dynamic_cast<CMidiEvent*>(&event)) {
        const uint8_t data[2] = {kNotePitch, kNoteVelocity};
        CMidiFileHelper file(2, data);
        EXPECT_TRUE(pChannel->Read(file));
    } else if (auto* pSystem = dynamic_cast<CMidiSysExEvent*>(&event)) {
        pSystem->SetSysExData({CMidiSysExEvent::kSongPosition, 0x10, 0x20});
    } else if (auto* pMeta = dynamic_cast<CMidiMetaEvent*>(&event);
               pMeta && kind.nDataBytes == MidiEventKind::kVariableBytes) {
        pMeta->SetMetaData({'a', 'b', 'c'});
    }
}

Bytes Written(const CMidiTrackEvent& event)
{
    CMidiFileHelper file(0, nullptr);
    EXPECT_TRUE(event.Write(file, kMidiPlayTime));
    return Bytes(file.GetData(), file.GetData() + file.GetOffset());
}

// The row's own bytes: its status, a meta event's type, and the data length the row gives.
void ExpectBytesOfRow(const Bytes& bytes, const MidiEventKind& kind, int nSubType)
{
    ASSERT_GE(bytes.size(), 1u);
    EXPECT_EQ(bytes[0], kind.status) << "the status written";
    if (kind.IsMeta()) {
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes[1], nSubType) << "the meta type written";
        EXPECT_EQ(bytes.size(), 3u + bytes[2]) << "the body length written";
        if (kind.nDataBytes != MidiEventKind::kVariableBytes) {
            EXPECT_EQ(bytes[2], kind.nDataBytes) << "the body is not as long as the row says";
        }
    } else if (kind.nDataBytes != MidiEventKind::kVariableBytes) {
        EXPECT_EQ(bytes.size(), 1u + kind.nDataBytes) << "the message has not the row's data bytes";
    }
}

// Ends of notes and the parts of a note past a barline belong to their note.
bool IsOfKind(const CMidiTrackEvent& event, const MidiEventKind& kind, int nSubType)
{
    const auto* pNote = dynamic_cast<const CMidiNote*>(&event);
    return event.GetEventType() == kind.status && (!kind.IsMeta() || event.GetSubType() == nSubType)
           && !dynamic_cast<const CMidiDurationEndEvent*>(&event) && !(pNote && pNote->GetPrevTiedNote());
}

// The events of the kind that the model holds at the time, in every track.
std::vector<CMidiTrackEvent*> EventsOfKindAt(CMidi& midi, const MidiEventKind& kind, int nSubType, int64_t nTime)
{
    std::vector<CMidiTrackEvent*> found;
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        CMidiPart* pPart = midi.GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            for (CMidiMeasure* pMeasure = pPart->GetTrack(unsigned(t))->GetFirstMeasure(); pMeasure;
                 pMeasure = pMeasure->GetNextMeasure()) {
                for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                    if (IsOfKind(*pEvent, kind, nSubType) && pEvent->GetAbsTime() == nTime)
                        found.push_back(pEvent);
                }
            }
        }
    }
    return found;
}

bool SomeTrackEndsAt(CMidi& midi, int64_t nTime)
{
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        CMidiPart* pPart = midi.GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            const CMidiMetaEOT* pEOT = pPart->GetTrack(unsigned(t))->GetEOT();
            if (pEOT && pEOT->GetMeasure() && pEOT->GetAbsTime() == nTime)
                return true;
        }
    }
    return false;
}

void Read(MidiTestDocument& document, const Bytes& file)
{
    CMidiFileReader reader(static_cast<int>(file.size()), file.data());
    ASSERT_TRUE(reader.ReadFromMemory(&document.Midi())) << "failure " << int(reader.GetFailure());
}

// What a file read made of the kind's bytes at the time, as the row's columns say: an event of
// the row's class that writes the same bytes; for a kind the reader makes no event of, the end
// of its track there; for a kind no edit makes, only the end of the note opened at 0, whose
// end the event was.
void ExpectReadAsTheRowSays(MidiTestDocument& document, const MidiEventKind& kind, int nSubType, int64_t nTime,
                            const Bytes& bytes)
{
    const std::vector<CMidiTrackEvent*> found = EventsOfKindAt(document.Midi(), kind, nSubType, nTime);
    if (!kind.read) {
        EXPECT_TRUE(SomeTrackEndsAt(document.Midi(), nTime)) << "no track ends where the kind was read";
        for (const CMidiTrackEvent* pEvent : found)
            EXPECT_TRUE(dynamic_cast<const CMidiMetaEOT*>(pEvent)) << "an event the reader makes none of";
        return;
    }
    if (!kind.create) {
        EXPECT_TRUE(found.empty()) << "an event no edit makes was kept";
        // The first chunk's note reads into the track after the tempo track.
        CMidiMeasure* pFirst = document.Midi().GetPart(0)->GetTrack(1)->GetFirstMeasure();
        ASSERT_NE(pFirst, nullptr);
        ASSERT_FALSE(pFirst->GetEvents().empty());
        const auto* pNote = dynamic_cast<const CMidiNote*>(pFirst->GetEvents().front());
        ASSERT_NE(pNote, nullptr);
        EXPECT_EQ(pNote->GetDuration(), nTime) << "the note did not end at the event";
        return;
    }
    ASSERT_EQ(found.size(), 1u) << "the kind was not read as one event";
    EXPECT_EQ(ClassOf(*found.front()), kind.className);
    EXPECT_EQ(Written(*found.front()), bytes) << "the event read writes other bytes";
}

// A file of two tracks: one with a note opened at 0, the other with the event's bytes at the
// event time, before any channel message of its own (which would give an instrument name its
// channel's instrument).
Bytes FileOf(const Bytes& event)
{
    using namespace test;
    return Cat({SmfHeader(1, 2, kDivision),
                SmfTrack(Cat({Ev(0, {0x90, kNotePitch, kNoteVelocity}), EndOfTrack(kTrackEnd)})),
                SmfTrack(Cat({Vlq(kEventTime), event, EndOfTrack(kTrackEnd - kEventTime)}))});
}

// Create: both factories make the row's class, the edit's is the insertion atom's, and the
// event's bytes are the row's; read: the file reader makes of them what the row says.
void WalkCreateWriteRead(const MidiEventKind& kind, int nSubType)
{
    std::unique_ptr<CMidiTrackEvent> pByAtom(COpMidiEventIns::CreateMidiEvent(7, kind.status, nSubType));
    EXPECT_EQ(pByAtom != nullptr, kind.create != nullptr) << "the insertion atom does not make what the row says";
    std::unique_ptr<CMidiTrackEvent> pMade;
    for (const MidiEventRoad road : {MidiEventRoad::kEdit, MidiEventRoad::kFileRead}) {
        SCOPED_TRACE(road == MidiEventRoad::kEdit ? "edit" : "file read");
        std::unique_ptr<CMidiTrackEvent> pEvent(CreateMidiEventOfKind(road, 7, kind.status, nSubType));
        ASSERT_EQ(pEvent != nullptr, kind.FactoryFor(road) != nullptr);
        if (!pEvent)
            continue;
        EXPECT_EQ(ClassOf(*pEvent), kind.className);
        EXPECT_EQ(pEvent->GetEventType(), kind.status);
        if (kind.IsMeta()) {
            EXPECT_EQ(pEvent->GetSubType(), nSubType);
        }
        if (road == MidiEventRoad::kEdit && pByAtom) {
            EXPECT_EQ(ClassOf(*pByAtom), ClassOf(*pEvent));
        }
        if (!pMade)
            pMade = std::move(pEvent);
    }
    ASSERT_NE(pMade, nullptr) << "no road makes the kind";
    GiveData(*pMade, kind);
    const Bytes bytes = Written(*pMade);
    ExpectBytesOfRow(bytes, kind, nSubType);

    MidiTestDocument read;
    Read(read, FileOf(bytes));
    ExpectReadAsTheRowSays(read, kind, nSubType, kEventTime, bytes);
}

// Insert through the atom, write the model to a file and read it back, delete; each edit one
// undo step that undo and redo take back and forth. The event goes to the start of the second
// system's tempo measure, where every kind may live (tempo and time-signature events live
// nowhere else) and a track's end stands apart from the ends of the others.
void WalkInsertWriteDeleteUndo(const MidiEventKind& kind, int nSubType)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiSystem* pSystem = pPart->GetSystem(1);
    CMidiMeasure* pMeasure = pSystem->GetMeasure(0);
    ASSERT_NE(pMeasure, nullptr);
    const int64_t nTime = pSystem->GetStartTime();
    ASSERT_GT(nTime, 0);
    CScoreOperator& op = document.Operator();
    const uint32_t id = op.GetNewID();
    if (!kind.create) {
        EXPECT_FALSE(COpMidiEventIns::DoIt(pMeasure, id, 0, kind.status, nSubType))
            << "an edit made a kind no edit makes";
        return;
    }
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& o) {
            o.BeginOperation(0);
            o.ExecuteAtom(std::make_unique<COpMidiEventIns>(pMeasure, id, 0, kind.status, nSubType));
            o.FinishOperation();
        },
        "insert");
    CMidiTrackEvent* pEvent = pMeasure->GetEventByID(id);
    ASSERT_NE(pEvent, nullptr) << "the insertion made no event";
    EXPECT_EQ(ClassOf(*pEvent), kind.className);

    GiveData(*pEvent, kind);
    CMidiFileWriter writer(&document.Midi());
    ASSERT_TRUE(writer.WriteToMemory(kMidiPlayTime, false));
    MidiTestDocument read;
    Read(read, Bytes(writer.GetData(), writer.GetData() + writer.GetLength()));
    ExpectReadAsTheRowSays(read, kind, nSubType, nTime, Written(*pEvent));

    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& o) {
            o.BeginOperation(0);
            pEvent->OpRemove(&o);
            o.FinishOperation();
        },
        "delete");
    EXPECT_EQ(pMeasure->GetEventByID(id), nullptr) << "the deletion left the event";
    ASSERT_TRUE(document.UndoManager().Undo());
    const CMidiTrackEvent* pAgain = pMeasure->GetEventByID(id);
    ASSERT_NE(pAgain, nullptr) << "undo did not make the event again";
    EXPECT_EQ(ClassOf(*pAgain), kind.className) << "undo made the event of another class";
}

// MidiEventCast answers for each class with a bit of its own what dynamic_cast answers: a class
// that forgot its base's bits, or took another's, fails here by the event's class.
template <class... T>
void ExpectCastsAsDynamicCasts(const CMidiTrackEvent& event)
{
    const auto expectAs = [&event](const auto* pNull) {
        using Class = std::remove_const_t<std::remove_pointer_t<decltype(pNull)>>;
        EXPECT_EQ(MidiEventCast<Class>(&event), dynamic_cast<const Class*>(&event))
            << ClassOf(event) << " as " << ClassName(typeid(Class));
    };
    (expectAs(static_cast<const T*>(nullptr)), ...);
}

void ExpectEventClassesAsCasts(const CMidiTrackEvent& event)
{
    ExpectCastsAsDynamicCasts<CMidiEvent, CMidiControlEvent, CMidiNote, CMidiDurationEndEvent, CMidiProgramChange,
                              CMidiPitchBend, CMidiChannelPressure, CMidiKeyPressure, CMidiSysExEvent, CMidiMetaEvent,
                              CMidiMetaEOT, CMidiTrackNameText, CMidiInstrumentNameText, CMidiLyricText, CMidiTempo,
                              CMidiTimeSignature, CMidiMetaKeySignature>(event);
}

// Every class a row makes by either road, every event the reader makes of its bytes (the
// note, its end, the tracks' ends and the tempo track's events among them), and the tests'
// own classes.
TEST(MidiEventKindsTest, EveryEventAnswersTheClassesItIs)
{
    for (const MidiEventKind& kind : GetMidiEventKinds()) {
        SCOPED_TRACE(Label(kind));
        const int nSubType = WalkSubType(kind);
        std::unique_ptr<CMidiTrackEvent> pMade;
        for (const MidiEventRoad road : {MidiEventRoad::kEdit, MidiEventRoad::kFileRead}) {
            std::unique_ptr<CMidiTrackEvent> pEvent(CreateMidiEventOfKind(road, 7, kind.status, nSubType));
            if (!pEvent)
                continue;
            ExpectEventClassesAsCasts(*pEvent);
            if (!pMade)
                pMade = std::move(pEvent);
        }
        ASSERT_NE(pMade, nullptr) << "no road makes the kind";
        GiveData(*pMade, kind);
        MidiTestDocument read;
        Read(read, FileOf(Written(*pMade)));
        int nEvents = 0;
        for (int p = 0; p < read.Midi().GetNumParts(); ++p) {
            CMidiPart* pPart = read.Midi().GetPart(p);
            for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
                for (CMidiMeasure* pMeasure = pPart->GetTrack(unsigned(t))->GetFirstMeasure(); pMeasure;
                     pMeasure = pMeasure->GetNextMeasure()) {
                    for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                        ExpectEventClassesAsCasts(*pEvent);
                        ++nEvents;
                    }
                }
            }
        }
        EXPECT_GE(nEvents, 3) << "the file read as fewer than a note, its end and an end of track";
    }
    ExpectEventClassesAsCasts(test::TestChannelEvent(1, CMidiTrackEvent::kNoteOn));
    ExpectEventClassesAsCasts(test::TestMetaEvent(2, CMidiMetaEvent::kTempo));
    const std::unique_ptr<CMidiControlEvent> pControl(test::MakeControl(3, 7, 100));
    ExpectEventClassesAsCasts(*pControl);
}

TEST(MidiEventKindsTest, EveryKindGoesTheRoadsItsRowNames)
{
    for (const MidiEventKind& kind : GetMidiEventKinds()) {
        SCOPED_TRACE(Label(kind));
        const int nSubType = WalkSubType(kind);
        WalkCreateWriteRead(kind, nSubType);
        WalkInsertWriteDeleteUndo(kind, nSubType);
    }
}

// The table covers what a file can hold: every channel status, the system and meta statuses,
// every meta type (the named ones by rows of their own); the statuses a file may not hold as
// events have none.
TEST(MidiEventKindsTest, EveryStatusAndMetaTypeHasItsRow)
{
    for (uint32_t nStatus = 0x80; nStatus <= 0xFF; ++nStatus) {
        const bool bEvent =
            nStatus < 0xF0 ? (nStatus & 0x0F) == 0 : nStatus == 0xF0 || nStatus == 0xF7 || nStatus == 0xFF;
        const MidiEventKind* pKind = FindMidiEventKind(nStatus);
        EXPECT_EQ(pKind != nullptr, bEvent) << std::hex << nStatus;
        if (pKind) {
            EXPECT_EQ(pKind->status, nStatus);
            EXPECT_FALSE(GetMFCString(MidiStatusNameID(nStatus)).IsEmpty()) << std::hex << nStatus;
        }
    }
    const int named[] = {
        CMidiMetaEvent::kSequenceNumber, CMidiMetaEvent::kText,           CMidiMetaEvent::kCopyright,
        CMidiMetaEvent::kTrackName,      CMidiMetaEvent::kInstrumentName, CMidiMetaEvent::kLyric,
        CMidiMetaEvent::kMarker,         CMidiMetaEvent::kCuePoint,       CMidiMetaEvent::kProgramName,
        CMidiMetaEvent::kDeviceName,     CMidiMetaEvent::kChannelPrefix,  CMidiMetaEvent::kPortPrefix,
        CMidiMetaEvent::kEndOfTrack,     CMidiMetaEvent::kTempo,          CMidiMetaEvent::kSMPTEOffset,
        CMidiMetaEvent::kTimeSignature,  CMidiMetaEvent::kKeySignature,   CMidiMetaEvent::kSequencerSpecific,
    };
    for (const int nType : named) {
        const MidiEventKind* pKind = FindMidiEventKind(CMidiTrackEvent::kMeta, nType);
        ASSERT_NE(pKind, nullptr) << nType;
        EXPECT_EQ(pKind->metaType, nType) << "a named meta type without a row of its own";
    }
    for (int nType = 0; nType < 128; ++nType) {
        const MidiEventKind* pKind = FindMidiEventKind(CMidiTrackEvent::kMeta, nType);
        ASSERT_NE(pKind, nullptr) << nType;
        EXPECT_TRUE(pKind->metaType == nType || pKind->metaType == MidiEventKind::kOtherMetaTypes) << nType;
        EXPECT_FALSE(GetMFCString(pKind->nNameID).IsEmpty()) << nType;
    }
}

} // namespace
} // namespace vq
