/*
 * Checks what track events share: joining and leaving a measure, names and flags, parameter
 * columns, view rectangles and the bytes they send. Most tests place a bare test event in a small
 * document whose 4/4 bars hold 480 ticks, so an absolute time is the start of the bar plus the
 * event's own time. Edits pass from a parameter through SetParam to the undo stack, and refused
 * edits must leave that stack alone. The last tests write events into an empty file buffer and
 * compare the bytes.
 */
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiRect.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/Operation.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace vq {
namespace {

using test::MidiTestDocument;
using test::TestChannelEvent;

TEST(MidiTrackEvent, EnteringAndLeavingAMeasure)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiMeasure* pFirst = pPart->GetSystem(0)->GetMeasure(1);
    CMidiMeasure* pSecond = pPart->GetSystem(1)->GetMeasure(1);
    auto* pEvent = new TestChannelEvent(50, CMidiTrackEvent::kNoteOn, 10);
    EXPECT_TRUE(pEvent->InsertSelfToMeasure(pFirst));
    EXPECT_EQ(pEvent->GetMeasure(), pFirst);
    EXPECT_FALSE(pEvent->InsertSelfToMeasure(pFirst)) << "its own measure";
    EXPECT_EQ(pFirst->GetNumEvents(), 1) << "listed once";
    EXPECT_EQ(pEvent->GetAbsTime(), 10);
    EXPECT_EQ(pEvent->GetAbsDisplayTime(), 10);

    // The second argument asks for deletion, but the measure is checked first: for a measure that
    // does not hold the event, nothing is removed or deleted.
    EXPECT_FALSE(pEvent->RemoveSelfFromMeasure(pSecond, true)) << "a foreign measure deletes nothing";
    EXPECT_EQ(pFirst->GetEventByID(50), pEvent);
    // With false the event is only detached and stays alive, which lets it enter another measure
    // below.
    EXPECT_TRUE(pEvent->RemoveSelfFromMeasure(pFirst, false));
    EXPECT_EQ(pFirst->GetNumEvents(), 0);
    EXPECT_EQ(pEvent->GetMeasure(), nullptr);
    EXPECT_EQ(pEvent->GetAbsDisplayTime(), 0) << "outside a measure";
    EXPECT_TRUE(pEvent->InsertSelfToMeasure(pSecond));
    // The second bar starts at 480 and the event kept its own time of 10, so 480 + 10 = 490.
    EXPECT_EQ(pEvent->GetAbsTime(), 490);
    EXPECT_EQ(pEvent->GetTrack(), pPart->GetTrack(1));
    EXPECT_EQ(pEvent->GetMidi(), &document.Midi());
    // With true the event is deleted as well, so pEvent must not be used after this line.
    EXPECT_TRUE(pEvent->RemoveSelfFromMeasure(pSecond, true));
    EXPECT_EQ(pSecond->GetNumEvents(), 0);
}

TEST(MidiTrackEvent, NamesFlagsAndVisibility)
{
    struct Case
    {
        int nStatus;
        const char* pszName;
    };
    // The name is looked up by the exact status byte: 0x90 has one, while 0x91, the same message
    // on the next channel, gives an empty text.
    for (const Case& c : {Case{0x90, "Note On"}, Case{0x91, ""}, Case{0x80, "Note Off"}, Case{0xF0, "System Exclusive"},
                          Case{0xF7, "System Exclusive"}, Case{0xFF, "Meta Event"}, Case{0x42, ""}})
        EXPECT_STREQ(CMidiTrackEvent::GetEventName(c.nStatus).GetString(), c.pszName) << c.nStatus;

    TestChannelEvent event(1, CMidiTrackEvent::kControlChange);
    EXPECT_TRUE(event.IsEventVisible(kMidiPlayTime));
    EXPECT_TRUE(event.IsEventVisible(kMidiDisplayTime));
    int owner = 0;
    // Note groups are never dereferenced by an event that only carries one.
    event.SetAutomaticOwner(reinterpret_cast<CMidiNoteGroup*>(&owner));
    EXPECT_TRUE(event.IsEventVisible(kMidiPlayTime));
    EXPECT_FALSE(event.IsEventVisible(kMidiDisplayTime)) << "added by a note group";
    event.SetAutomaticOwner(nullptr);

    EXPECT_FALSE(event.SelectedToCopy());
    EXPECT_FALSE(event.IsToCopy());
    event.Select();
    EXPECT_TRUE(event.SelectedToCopy());
    EXPECT_TRUE(event.IsToCopy());
    event.Unselect();
    EXPECT_FALSE(event.SelectedToCopy());
    EXPECT_FALSE(event.IsToCopy());
}

TEST(MidiTrackEvent, TheChannelColumnIsAVoiceInAScoreMirror)
{
    // Declared before the document and so destroyed after it: the score measure outlives the MIDI
    // measure that is pointed at it.
    test::ScoreBuilder builder(1, 1);
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    CMidiMeasure* pMeasure = pPart->GetSystem(0)->GetMeasure(1);
    auto* pEvent = new TestChannelEvent(7, CMidiTrackEvent::kControlChange);
    pMeasure->InsertEvent(pEvent);
    EXPECT_STREQ(pEvent->GetParamName(1).GetString(), "Channel");
    // The column name follows the measure's link to a score measure, not the event, so it changes
    // without touching the event.
    pMeasure->SetCorrespondingScoreMeasure(builder.Measure(0, 0));
    EXPECT_STREQ(pEvent->GetParamName(1).GetString(), "Voice");
    pMeasure->SetCorrespondingScoreMeasure(nullptr);
    EXPECT_STREQ(pEvent->GetParamName(2).GetString(), "Time");
    EXPECT_STREQ(pEvent->GetParamName(10).GetString(), "");
    EXPECT_STREQ(pEvent->GetParamString(0, kMidiPlayTime).GetString(), "Control Change");
}

TEST(MidiTrackEvent, DeletedEventsLeaveTheirRectanglesWithoutEvent)
{
    auto* pEvent = new TestChannelEvent(3, CMidiTrackEvent::kNoteOn);
    CMidiRect first(pEvent);
    CMidiRect second(pEvent);
    // Only the addresses of these two serve as keys for the views. They are separate objects, so
    // the keys differ although both values are 0.
    const int viewA = 0;
    const int viewB = 0;
    pEvent->SetViewRect(&viewA, &first);
    pEvent->SetViewRect(&viewB, &second);
    EXPECT_EQ(pEvent->GetViewRect(&viewA), &first);
    pEvent->RemoveViewRect(&viewB, nullptr);
    EXPECT_EQ(pEvent->GetViewRect(&viewB), nullptr);
    EXPECT_EQ(second.GetEvent(), pEvent) << "a removed entry keeps its rectangle as it is";
    // The event clears its pointer in the rectangle still listed for viewA, so that a view does
    // not reach a deleted event through it.
    delete pEvent;
    EXPECT_EQ(first.GetEvent(), nullptr);
}

TEST(MidiTrackEvent, ATimeEditMovesTheEventInOneOperation)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(3, 1);
    CMidiMeasure* pFirst = pPart->GetSystem(0)->GetMeasure(1);
    auto* pEvent = new TestChannelEvent(document.Midi().GenID(), CMidiTrackEvent::kControlChange, 100);
    pFirst->InsertEvent(pEvent);
    CUndoManager& undo = document.UndoManager();

    std::unique_ptr<CMidiParam> pParam = pEvent->GetParam(CMidiTrackEvent::kParamTime);
    ASSERT_NE(pParam, nullptr);
    auto* pTime = dynamic_cast<CMidiTimeParam*>(pParam.get());
    ASSERT_NE(pTime, nullptr);
    EXPECT_EQ(pTime->GetValue(), 100);
    EXPECT_EQ(pEvent->GetParam(5), nullptr);

    // The present time records nothing.
    document.Operator().BeginOperation(1);
    pEvent->OpChangeTime(&document.Operator(), 100);
    document.Operator().FinishOperation();
    EXPECT_EQ(undo.GetUndoStackLength(), 0);

    pTime->SetValue(1000);
    // SetParam opens and finishes its own operation, so none is begun here. Tick 1000 is 2 * 480 +
    // 40, which moves the event to the third bar at time 40.
    EXPECT_TRUE(pEvent->SetParam(&document.Operator(), pTime));
    ASSERT_EQ(undo.GetUndoStackLength(), 1);
    EXPECT_EQ(undo.GetLastOperation()->GetNameID(), CMidiTrackEvent::kChangeTimeOperationID);
    EXPECT_EQ(pEvent->GetMeasure(), pPart->GetSystem(2)->GetMeasure(1));
    EXPECT_EQ(pEvent->GetTime(), 40);

    CMidiNumericParam other(CString(), 5, pEvent, 5, 10);
    EXPECT_FALSE(pEvent->SetParam(&document.Operator(), &other)) << "another column";
    EXPECT_FALSE(pEvent->SetParam(&document.Operator(), nullptr));
    // Without a measure the event has no place in the part to move from, so the edit must fail
    // before an operation is opened.
    TestChannelEvent loose(99, CMidiTrackEvent::kControlChange);
    CMidiTimeParam looseTime(CString(), &loose, 2);
    EXPECT_FALSE(loose.SetParam(&document.Operator(), &looseTime)) << "outside a measure";
    EXPECT_EQ(undo.GetUndoStackLength(), 1) << "nothing opened";
}

TEST(MidiTrackEvent, ParameterValuesParseAndClamp)
{
    // One parameter serves for all cases, so their order counts: "abc" is refused and leaves the
    // 12 of the case before it.
    CMidiNumericParam number(CString(), 0, nullptr, 5, 10);
    struct Case
    {
        const char* pszText;
        bool bValid;
        int64_t nValue;
    };
    for (const Case& c : {Case{"+7", true, 7}, Case{"12abc", true, 12}, Case{"abc", false, 12}, Case{"", true, 0},
                          Case{" -3", true, -3}}) {
        EXPECT_EQ(number.Set(c.pszText), c.bValid) << c.pszText;
        EXPECT_EQ(number.GetValue(), c.nValue) << c.pszText;
    }
    CMidiNumericBoundParam bound(CString(), 10, 0, 59, nullptr, 6, 10, 0);
    bound.Set("75");
    EXPECT_EQ(bound.GetValue(), 59);
    bound.Set("-3");
    EXPECT_EQ(bound.GetValue(), 0);

    CMidiHexDataParam bytes(CString(), 0, nullptr, nullptr, 5, -1);
    EXPECT_TRUE(bytes.Set("F0 7E 7F"));
    EXPECT_EQ(bytes.GetBytes(), (std::vector<uint8_t>{0xF0, 0x7E, 0x7F}));
    EXPECT_STREQ(bytes.GetString().GetString(), "F0 7E 7F ");
    EXPECT_FALSE(bytes.Set("f0")) << "lower case";
    // Digits are taken in pairs, so an odd count is refused as a whole; the bytes set before stay.
    EXPECT_FALSE(bytes.Set("F00")) << "three digits are no byte";
    EXPECT_TRUE(bytes.Set(""));
    EXPECT_TRUE(bytes.GetBytes().empty());

    // The last argument limits the length to 2, so the new text is cut to "wx" instead of being
    // refused.
    CMidiStringParam text(CString(), "abc", nullptr, 5, 2);
    text.Set("wxyz");
    EXPECT_STREQ(text.GetString().GetString(), "wx");
    EXPECT_TRUE(text.HasChanged());
}

TEST(MidiTrackEvent, TheEndOfTrackIsThreeBytesWithAnEmptyBody)
{
    CMidiMetaEOT eot(5);
    CMidiFileHelper file(0, nullptr);
    ASSERT_TRUE(eot.Write(file, kMidiPlayTime));
    ASSERT_EQ(file.GetOffset(), 3);
    // The status byte, the subtype and a length of 0; Write puts no delta time in front.
    EXPECT_EQ(std::vector<uint8_t>(file.GetData(), file.GetData() + 3), (std::vector<uint8_t>{0xFF, 0x2F, 0x00}));
    EXPECT_TRUE(eot.GetMetaData().empty());
    const uint8_t body[] = {0x12, 0x34};
    CMidiFileHelper input(2, body);
    // Read is offered two bytes but must leave them for the next reader, since this event has no
    // body.
    EXPECT_TRUE(eot.Read(2, input));
    EXPECT_EQ(input.GetOffset(), 0) << "reads nothing";
    EXPECT_EQ(eot.GetSubType(), 0x2F);
    EXPECT_EQ(eot.GetNumMessages(), 0);
    EXPECT_STREQ(eot.GetParamString(0, kMidiPlayTime).GetString(), "# End of Track");
    std::unique_ptr<CMidiTrackEvent> pCopy(eot.Clone());
    EXPECT_EQ(pCopy->GetID(), 5u);
}

// The bytes agree with what a common MIDI library gives for the same messages.
TEST(MidiTrackEvent, AControlChangeSendsItsChannelAndCoarseValue)
{
    MidiTestDocument document;
    CMidiInstrument* pInstrument = document.GetInstrumentList()->MakeInstrument();
    pInstrument->SetChannel(2);
    // The value has 14 bits, and a short message carries its upper seven: 100 << 7 is 12800, sent
    // as 100, or 0x64.
    std::unique_ptr<CMidiControlEvent> pVolume(test::MakeControl(1, 7, 100 << 7));
    EXPECT_EQ(pVolume->GetShortMessage(1), 0x6407B0u) << "no instrument: channel 0";
    pVolume->SetInstrument(pInstrument);
    // The lowest byte is the status with the channel in its low four bits, then come controller 7
    // and the value. Written to a file, the same bytes appear in that order: B2 07 64.
    EXPECT_EQ(pVolume->GetShortMessage(1), 0x6407B2u);
    CMidiFileHelper file(0, nullptr);
    ASSERT_TRUE(pVolume->Write(file, kMidiPlayTime));
    EXPECT_EQ(std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetOffset()),
              (std::vector<uint8_t>{0xB2, 0x07, 0x64}));
    // Clearing the instrument must give back the use that SetInstrument counted.
    pVolume->SetInstrument(nullptr);
    EXPECT_EQ(pInstrument->GetUsageCount(), 0);
}

} // namespace
} // namespace vq
