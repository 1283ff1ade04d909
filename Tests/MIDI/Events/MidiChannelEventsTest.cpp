/*
 * Checks MIDI channel events at two levels: the bytes they produce and their behaviour under undo.
 * The byte tests build an event, attach an instrument that supplies the channel, and compare the
 * written record or packed short message with literal bytes. The undo tests share a fixture that
 * puts events into one measure of a test document, run an operation through the score operator,
 * and compare text dumps of the model. Events need an instrument before their channel is tested,
 * and the byte tests detach it again at the end so that its usage counts can return to zero.
 */
#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiEventAtoms.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestInstruments.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

// Returns the record exactly as Write emits it for the given time type; play time is the default.
// A failed Write is reported with EXPECT_TRUE because ASSERT macros cannot be used in a function
// that returns a value.
std::vector<uint8_t> WrittenBytes(const CMidiTrackEvent& event, MidiTimeType nType = kMidiPlayTime)
{
    CMidiFileHelper buffer(0, nullptr);
    EXPECT_TRUE(event.Write(buffer, nType));
    // The buffer starts empty, so the write offset is also the number of bytes produced.
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetOffset());
}

// Status byte, channel and the two data bytes of a short message.
std::vector<uint32_t> MessageBytes(uint32_t nMessage)
{
    // The status byte is lowest, with the channel in its low nibble: 0x005A7892 unpacks to 0x92,
    // 120, 90, 0.
    return {nMessage & 0xFF, (nMessage >> 8) & 0xFF, (nMessage >> 16) & 0xFF, nMessage >> 24};
}

// One row of the byte table. The make function returns a raw new event that the caller must own,
// and bytes holds the full record, status included, for an instrument on channel 3.
struct ByteCase
{
    const char* pszName;
    std::function<CMidiEvent*(uint32_t)> make;
    std::vector<uint8_t> bytes;
};

// Takes each kind through write, read back and truncated read. Comparing both records with the
// same literal bytes catches a matching mistake in Read and Write that a plain round trip would
// miss.
TEST(MidiChannelEventBytes, EveryKindWritesAndReadsItsBytes)
{
    MidiTestDocument document;
    CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 3);
    const ByteCase cases[] = {
        {"note on", [](uint32_t id) { return new CMidiNote(id, 60, 100, 0, 10); }, {0x93, 60, 100}},
        {"key pressure",
         [](uint32_t id) {
             auto* p = new CMidiKeyPressure(id);
             p->SetPitch(64);
             p->SetPressure(30);
             return p;
         },
         {0xA3, 64, 30}},
        {"control change",
         [](uint32_t id) {
             auto* p = new CMidiControlEvent(id);
             p->SetControllerNumber(10);
             // The value has 14 bits and the record carries its upper seven: 100 << 7 is 12800,
             // written as 100.
             p->SetValue(100 << 7);
             return p;
         },
         {0xB3, 10, 100}},
        {"program change",
         [](uint32_t id) {
             auto* p = new CMidiProgramChange(id);
             p->SetInstrumentType(40);
             return p;
         },
         {0xC3, 40}},
        {"channel pressure",
         [](uint32_t id) {
             auto* p = new CMidiChannelPressure(id);
             p->SetPressure(50);
             return p;
         },
         {0xD3, 50}},
        {"pitch bend",
         [](uint32_t id) {
             auto* p = new CMidiPitchBend(id);
             // The bend is stored with 8192 added: -8000 becomes 192, whose low seven bits are
             // 0x40 and whose high seven bits are 1. The low part is written first.
             p->SetBend(-8000);
             return p;
         },
         {0xE3, 0x40, 0x01}},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMidiEvent> pEvent(c.make(1));
        pEvent->SetInstrument(pInstrument);
        EXPECT_EQ(WrittenBytes(*pEvent), c.bytes);

        // Read back through the factory the undo atoms use, after the status byte.
        std::unique_ptr<CMidiTrackEvent> pMade(COpMidiEventIns::CreateMidiEvent(2, c.bytes[0] & 0xF0, 0));
        auto* pRead = dynamic_cast<CMidiEvent*>(pMade.get());
        ASSERT_NE(pRead, nullptr);
        // The status byte is already consumed, so the reader gets only the data bytes: two for a
        // note, one for a program change.
        CMidiFileHelper in(int(c.bytes.size() - 1), c.bytes.data() + 1);
        ASSERT_TRUE(pRead->Read(in));
        // The factory received the status without its channel nibble, so the channel 3 expected
        // below can come only from the instrument.
        pRead->SetInstrument(pInstrument);
        EXPECT_EQ(WrittenBytes(*pRead), c.bytes);
        EXPECT_EQ(pRead->GetShortMessage(1), pEvent->GetShortMessage(1));

        // One byte short: false, and the event keeps what it had.
        std::unique_ptr<CMidiTrackEvent> pShortMade(COpMidiEventIns::CreateMidiEvent(3, c.bytes[0] & 0xF0, 0));
        auto* pShort = dynamic_cast<CMidiEvent*>(pShortMade.get());
        const uint32_t nBefore = pShort->GetShortMessage(1);
        // Dropping the last data byte leaves one byte for the two-byte kinds and an empty input
        // for program change and channel pressure.
        CMidiFileHelper shortIn(int(c.bytes.size() - 2), c.bytes.data() + 1);
        EXPECT_FALSE(pShort->Read(shortIn));
        EXPECT_EQ(pShort->GetShortMessage(1), nBefore);
        // Both events let go of the instrument while they are still alive; the counts after the
        // loop check that every attachment was matched by a release.
        pEvent->SetInstrument(nullptr);
        pRead->SetInstrument(nullptr);
    }
    EXPECT_EQ(pInstrument->GetUsageCount(), 0);
    EXPECT_EQ(pInstrument->GetNoteUsageCount(), 0);
}

// Uses different values for played and displayed velocities, 90 and 70 for the start, 40 and 41
// for the end, so that picking the wrong one shows up in the bytes.
TEST(MidiChannelEventBytes, NoteEndsAndVelocityZero)
{
    MidiTestDocument document;
    CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 2);
    pInstrument->SetTransposition(12);
    CMidiNote note(1, 120, 90, 0, 10);
    note.SetOffVelocities(40, 41, false);
    note.SetDisplayVelocity(70);
    note.SetInstrument(pInstrument);
    // Played unclamped from the written pitch, the transposition going to the timer separately;
    // written transposed and clamped.
    EXPECT_EQ(MessageBytes(note.GetShortMessage(1)), (std::vector<uint32_t>{0x92, 120, 90, 0}));
    // The sign of the argument selects the message: 1 gives the note-on, -1 the note-off with its
    // own velocity.
    EXPECT_EQ(MessageBytes(note.GetShortMessage(-1)), (std::vector<uint32_t>{0x82, 120, 40, 0}));
    // Pitch 120 plus the transposition of 12 is 132, which is limited to 127, the largest data
    // byte.
    EXPECT_EQ(WrittenBytes(note), (std::vector<uint8_t>{0x92, 127, 90}));
    EXPECT_EQ(WrittenBytes(note, kMidiDisplayTime), (std::vector<uint8_t>{0x92, 127, 70}));
    CMidiFileHelper end(0, nullptr);
    ASSERT_TRUE(note.WriteEnd(end, kMidiDisplayTime));
    EXPECT_EQ(std::vector<uint8_t>(end.GetData(), end.GetData() + end.GetOffset()),
              (std::vector<uint8_t>{0x82, 127, 41}));
    note.SetInstrument(nullptr);

    // A note-on record with velocity 0 means note-off, so Read changes the event type and replaces
    // the zero with velocity 64, for play and display alike.
    const uint8_t off[] = {61, 0};
    CMidiNote record(2, CMidiTrackEvent::kNoteOn);
    CMidiFileHelper in(2, off);
    ASSERT_TRUE(record.Read(in));
    EXPECT_EQ(record.GetEventType(), uint32_t(CMidiTrackEvent::kNoteOff));
    EXPECT_EQ(record.GetVelocity(), 64);
    EXPECT_EQ(record.GetDisplayVelocity(), 64);
    EXPECT_EQ(record.GetPitch(), 61);
}

// The bytes 0x00, 0x40 make 0x40 << 7 = 8192, which is a bend of 0. The two limits must fill the
// 14-bit range exactly, from 0 to 0x3FFF, without spilling into the status byte.
TEST(MidiPitchBend, PacksTheBendAroundTheCentre)
{
    const uint8_t centre[] = {0x00, 0x40};
    CMidiPitchBend bend(1);
    CMidiFileHelper in(2, centre);
    ASSERT_TRUE(bend.Read(in));
    EXPECT_EQ(bend.GetBend(), 0);
    EXPECT_EQ(MessageBytes(bend.GetShortMessage(1)), (std::vector<uint32_t>{0xE0, 0x00, 0x40, 0}));
    bend.SetBend(CMidiPitchBend::kMinBend);
    EXPECT_EQ(MessageBytes(bend.GetShortMessage(1)), (std::vector<uint32_t>{0xE0, 0x00, 0x00, 0}));
    bend.SetBend(CMidiPitchBend::kMaxBend);
    EXPECT_EQ(MessageBytes(bend.GetShortMessage(1)), (std::vector<uint32_t>{0xE0, 0x7F, 0x7F, 0}));
}

TEST(MidiControlEvent, CoarseAndFineValues)
{
    const uint8_t volume[] = {7, 100};
    CMidiControlEvent coarse(1);
    CMidiFileHelper in(2, volume);
    ASSERT_TRUE(coarse.Read(in));
    // Reading places the single data byte in the upper seven bits, 100 << 7 = 12800, while the
    // displayed value stays 100.
    EXPECT_EQ(coarse.GetValue(), 12800);
    EXPECT_EQ(coarse.GetDisplayValue(), 100);
    EXPECT_STREQ(coarse.GetParamString(CMidiTrackEvent::kParamP1, kMidiPlayTime).GetString(), "100");
    EXPECT_EQ(coarse.GetParamCount(), 7);
    EXPECT_EQ(MessageBytes(coarse.GetShortMessage(1)), (std::vector<uint32_t>{0xB0, 7, 100, 0}));

    CMidiControlEvent sustain(2);
    sustain.SetControllerNumber(CMidiControlEvent::kSustainController);
    // The sustain controller keeps its value unshifted, so 127 is both stored and displayed, and
    // it offers one parameter fewer than volume.
    sustain.SetValue(127);
    EXPECT_EQ(sustain.GetValue(), 127);
    EXPECT_EQ(sustain.GetDisplayValue(), 127);
    EXPECT_EQ(sustain.GetParamCount(), 6);

    CMidiControlEvent modulation(3);
    modulation.SetControllerNumber(1);
    modulation.SetValue(0x3F80);
    // Setting the low part keeps the high part: 0x3F80 with 5 gives 0x3F85.
    modulation.SetLSBValue(5);
    EXPECT_EQ(modulation.GetValue(), 0x3F85);
    // Setting the high part clears the low one: the result is 1 << 7 = 0x0080, not 0x0085.
    modulation.SetMSBValue(1);
    EXPECT_EQ(modulation.GetValue(), 0x0080);
}

// Muting affects the written record only; the stored value must survive, since unmuting brings 90
// back without setting it again.
TEST(MidiControlEvent, MutedVolumeIsWrittenSilentButPlays)
{
    MidiTestDocument document;
    CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 4);
    CMidiControlEvent volume(1);
    volume.SetControllerNumber(CMidiControlEvent::kVolumeController);
    volume.SetValue(90 << 7);
    volume.SetInstrument(pInstrument);
    pInstrument->SetMute(true);
    EXPECT_EQ(WrittenBytes(volume), (std::vector<uint8_t>{0xB4, 7, 0}));
    EXPECT_EQ(MessageBytes(volume.GetShortMessage(1)), (std::vector<uint32_t>{0xB4, 7, 90, 0}));
    pInstrument->SetMute(false);
    EXPECT_EQ(WrittenBytes(volume), (std::vector<uint8_t>{0xB4, 7, 90}));
    volume.SetInstrument(nullptr);

    // Without an instrument: channel 0 of device 0, no channel to show.
    EXPECT_EQ(MessageBytes(volume.GetShortMessage(1)), (std::vector<uint32_t>{0xB0, 7, 90, 0}));
    EXPECT_EQ(volume.GetVoiceOrChannel(), -1);
    EXPECT_STREQ(volume.GetParamString(CMidiTrackEvent::kParamChannel, kMidiPlayTime).GetString(), "0");
}

// Numbers outside the table get the name at the nearer end instead of indexing past it.
TEST(MidiControlEvent, ControllerNamesAreClampedToTheTable)
{
    EXPECT_STREQ(CMidiControlEvent::GetControllerName(200).GetString(), "~ Poly Mode On");
    EXPECT_STREQ(CMidiControlEvent::GetControllerName(-5).GetString(), "@ Bank");
    EXPECT_STREQ(CMidiControlEvent::GetControllerName(7).GetString(), "@ Volume");
}

// The event's own program is never set here: 19 comes from the instrument, and editing the event's
// parameter must change the instrument.
TEST(MidiProgramChange, DefaultProgramChangeStandsForItsInstrument)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    CMidiMeasure* pMeasure = pPart->GetSystem(0)->GetMeasure(1);
    CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 1, 19);
    auto* pDefault = new CMidiProgramChange(document.Midi().GenID());
    pDefault->SetDefault(true);
    pMeasure->InsertEvent(pDefault);
    pDefault->SetInstrument(pInstrument);
    EXPECT_EQ(pDefault->GetInstrumentType(), 19);
    EXPECT_EQ(WrittenBytes(*pDefault), (std::vector<uint8_t>{0xC1, 19}));

    auto pParam = pDefault->GetParam(CMidiTrackEvent::kParamP1);
    auto* pNumeric = dynamic_cast<CMidiNumericParam*>(pParam.get());
    ASSERT_NE(pNumeric, nullptr);
    pNumeric->SetValue(33);
    const std::string before = test::DumpMidiModel(document.Midi());
    // A single Undo must take back this whole edit, so the full dump is compared as well as the
    // program number.
    ASSERT_TRUE(pDefault->SetParam(&document.Operator(), pNumeric));
    EXPECT_EQ(pInstrument->GetBasicInstrument(), 33) << "the instrument's program changes";
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(pInstrument->GetBasicInstrument(), 19);
    EXPECT_EQ(test::DumpMidiModel(document.Midi()), before);
}

// Provides one measure and one instrument on channel 3 with program 5. Both pointers are obtained
// through the document, which is declared first and therefore outlives them.
class MidiChannelEventUndo : public ::testing::Test
{
protected:
    MidiChannelEventUndo()
    {
        CMidiPart* pPart = document.AddPart(2, 1);
        pMeasure = pPart->GetSystem(0)->GetMeasure(1);
        pInstrument = test::MakeLockedInstrument(document, 3, 5);
    }

    // Gives the event its times before the measure receives it, then attaches the instrument. The
    // concrete type is returned so that tests can go on to set values on the inserted event.
    template <class T>
    T* Insert(T* pEvent, int64_t nOffset)
    {
        pEvent->SetTimes(nOffset, nOffset);
        pMeasure->InsertEvent(pEvent);
        pEvent->SetInstrument(pInstrument);
        return pEvent;
    }

    MidiTestDocument document;
    CMidiMeasure* pMeasure = nullptr;
    CMidiInstrument* pInstrument = nullptr;
};

// Each event gets values of its own before removal, so an undo that restored the event but lost
// its data would show as a different dump.
TEST_F(MidiChannelEventUndo, RemovalsGiveBackValuesAndInstrument)
{
    auto* pPressure = Insert(new CMidiChannelPressure(document.Midi().GenID()), 10);
    pPressure->SetPressure(77);
    auto* pControl = Insert(new CMidiControlEvent(document.Midi().GenID()), 20);
    pControl->SetControllerNumber(10);
    pControl->SetValue(33);
    auto* pKey = Insert(new CMidiKeyPressure(document.Midi().GenID()), 30);
    pKey->SetPitch(61);
    pKey->SetPressure(12);
    auto* pBend = Insert(new CMidiPitchBend(document.Midi().GenID()), 40);
    pBend->SetBend(-300);
    auto* pProgram = Insert(new CMidiProgramChange(document.Midi().GenID()), 50);
    pProgram->SetInstrumentType(44);

    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pPressure->OpRemove(&op); }, "channel pressure removed");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pControl->OpRemove(&op); },
        "control event removed: number and value come back");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pKey->OpRemove(&op); }, "key pressure removed");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pBend->OpRemove(&op); }, "pitch bend removed");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pProgram->OpRemove(&op); }, "program change removed");
    // The helper leaves the removal applied after its redo, so all five attachments must be gone.
    EXPECT_EQ(pInstrument->GetUsageCount(), 0) << "the removed events released their instrument";
}

TEST_F(MidiChannelEventUndo, ValueChannelAndInstrumentEdits)
{
    auto* pKey = Insert(new CMidiKeyPressure(document.Midi().GenID()), 30);
    auto* pControl = Insert(new CMidiControlEvent(document.Midi().GenID()), 40);
    pControl->SetControllerNumber(1);
    CMidiInstrument* pOther = test::MakeLockedInstrument(document, 6);
    // Wraps a change in one operation, so that its steps are undone and redone together. The edits
    // build on each other, as each stays applied afterwards.
    const auto edit = [&](const char* pszLabel, const std::function<void(CScoreOperator&)>& change) {
        test::ExpectUndoRedoDump(
            document,
            [&](CScoreOperator& op) {
                op.BeginOperation(1);
                change(op);
                op.FinishOperation();
            },
            pszLabel);
    };
    edit("key", [&](CScoreOperator& op) { pKey->OpChangePitch(&op, 70); });
    edit("key pressure", [&](CScoreOperator& op) { pKey->OpChangePressure(&op, 99); });
    edit("controller", [&](CScoreOperator& op) { pControl->OpChangeControl(&op, 11, 0x2000); });
    edit("instrument", [&](CScoreOperator& op) { pKey->OpChangeInstrument(&op, pOther); });
    const size_t nInstruments = document.GetInstrumentList()->GetInstruments().size();
    // Only channels 3 and 6 have been set up by this test, so moving to channel 12 has to add an
    // instrument, which the list size confirms.
    edit("channel with a new instrument", [&](CScoreOperator& op) { pControl->OpChangeChannel(&op, 12); });
    EXPECT_EQ(document.GetInstrumentList()->GetInstruments().size(), nInstruments + 1);
    EXPECT_EQ(pControl->GetInstrument()->GetChannel(), 12);
    // A failing ASSERT_NE returns only from this lambda, so the operation is still finished.
    edit("insertion",
         [&](CScoreOperator& op) { ASSERT_NE(CMidiPitchBend::OpInsert(&op, pMeasure, pOther, 60, 1000), nullptr); });
    // The two users are the key pressure event moved to this instrument earlier and the pitch bend
    // just inserted.
    EXPECT_EQ(pOther->GetUsageCount(), 2);
}

// The atom is built while its event is still in the measure and executed after the event has gone.
// It must report failure and leave the model as it was.
TEST_F(MidiChannelEventUndo, AtomOfADeletedEventChangesNothing)
{
    auto* pKey = Insert(new CMidiKeyPressure(document.Midi().GenID()), 30);
    COpMidiKeyPressureChg atom(pKey, 5, 60);
    // The atom is run directly rather than through an operator, so the test hands it the document
    // itself.
    atom.SetDocument(&document);
    pKey->SetInstrument(nullptr);
    pKey->RemoveSelfFromMeasure(pMeasure, true);
    const std::string before = test::DumpMidiModel(document.Midi());
    EXPECT_FALSE(atom.Execute());
    EXPECT_EQ(test::DumpMidiModel(document.Midi()), before);
}

} // namespace
} // namespace vq
