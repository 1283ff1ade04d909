/*
 * Checks what an instrument sends to playback, which values it takes from the events that play on
 * it, and how the instrument list finds, makes, sorts, clears and removes instruments. Use is what
 * ties an instrument to the document: UseOnTrack puts an event that plays on it into a track, and
 * sending, resetting, clearing and removing all depend on that. Edits under an undo check run
 * through ExpectUndoRedoDump, which leaves the edit in force, so the expectations after it read
 * the changed document.
 */
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/MidiTestInstruments.h"
#include "Support/RecordingMidiEngine.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

// A channel event of the instrument in the first measure of the track's system, so that the
// instrument counts as used on that track.
CMidiControlEvent* UseOnTrack(MidiTestDocument& document, CMidiPart* pPart, int nSystem, int nTrack,
                              CMidiInstrument* pInstrument, int nController, int nValue, int64_t nOffset)
{
    // The value carries the seven-bit number in its upper bits: a test that wants pan 30 passes 30
    // << 7, which is 3840, and reads 30 back. The offset counts from the measure's start.
    CMidiControlEvent* pEvent = test::MakeControl(document.Midi().GenID(), nController, nValue, nOffset);
    pPart->GetSystem(unsigned(nSystem))->GetMeasure(unsigned(nTrack))->InsertEvent(pEvent);
    pEvent->SetInstrument(pInstrument);
    return pEvent;
}

TEST(MidiInstrumentState, InitialStateIsSentInOrderWithItsFlags)
{
    test::RecordingMidiEngine playback;
    MidiTestDocument document;
    struct Case
    {
        const char* pszName;
        bool bPan;
        bool bVolume;
        bool bMute;
        uint8_t nPan;
        uint8_t nVolume;
        uint32_t nFlags;
    };
    // Each setting has its own bit: volume 2, pan 4 and mute 0x80, so all three give 0x86. Where
    // nothing is set, pan 64 and volume 100 are still sent, only without their bits. Muting leaves
    // the sent volume at 100 and shows in the flag alone.
    const Case cases[] = {
        {"nothing set", false, false, false, 64, 100, 0}, {"pan set", true, false, false, 30, 100, 4},
        {"volume set", false, true, false, 64, 90, 2},    {"muted", false, false, true, 64, 100, 0x80},
        {"all", true, true, true, 30, 90, 0x86},
    };
    for (const Case& c : cases) {
        CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 4, 19);
        pInstrument->SetDevice(2);
        pInstrument->SetTransposition(-12);
        if (c.bPan)
            pInstrument->SetPan(30);
        if (c.bVolume)
            pInstrument->SetVolume(90);
        pInstrument->SetMute(c.bMute);
        // Whatever the setters may have sent is dropped here, so that the comparison sees only the
        // messages of InitInstrumentState.
        playback.ClearSentMessages();
        // The flags go to the timer core, which keeps them for the instrument's device-channel.
        const uint32_t nDevChan = CMidiTimerDll::FormatDevChan(2, 4);
        // Starting from a value that no case expects proves that the flags are written whole: with
        // nothing set the entry must become 0, not keep old bits.
        ChanFlags[nDevChan] = 0x55;
        pInstrument->InitInstrumentState();
        // The order counts: controller 121, which resets the controllers, comes before the
        // program, the transposition, pan and volume. The low half of a status byte is the
        // channel, so 0xB4 is a control change and 0xC4 a program change on channel 4.
        const std::vector<uint32_t> expected = {
            MakeMidiWord(2, 0xB4, 121, 0),
            MakeMidiWord(2, 0xC4, 19, 0),
            CMidiTimerDll::FormatMidiMessage(130, 2, 4, uint32_t(-12)),
            MakeMidiWord(2, 0xB4, 10, c.nPan),
            MakeMidiWord(2, 0xB4, 7, c.nVolume),
        };
        EXPECT_EQ(playback.GetSentMessages(), expected) << c.pszName;
        EXPECT_EQ(ChanFlags[nDevChan], c.nFlags) << c.pszName;
        pInstrument->SetMute(false);
    }
}

TEST(MidiInstrumentState, OnlyUsedInstrumentsSendTheirInitialState)
{
    test::RecordingMidiEngine playback;
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1);
    test::MakeLockedInstrument(document, 2);
    CMidiInstrument* pUsed = test::MakeLockedInstrument(document, 5);
    UseOnTrack(document, pPart, 0, 0, pUsed, 1, 0, 0);
    playback.ClearSentMessages();
    document.GetInstrumentList()->InitInstrumentStates();
    ASSERT_EQ(playback.GetSentMessages().size(), 5u) << "four channel messages and a word";
    for (const uint32_t nWord : playback.GetSentMessages()) {
        if ((nWord >> 24) < 0x80) { // a channel message; commands carry their code up there
            EXPECT_EQ(nWord & 0x0F, 5u) << std::hex << nWord;
        }
    }
}

TEST(MidiInstrumentState, ResetTakesTheValuesInForceOnTheLastTrackThatUsesIt)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 1, 5);
    CMidiInstrument* pOther = test::MakeLockedInstrument(document, 2, 6);
    CMidiControlEvent* pPan = UseOnTrack(document, pPart, 1, 1, pInstrument, 10, 30 << 7, 20);
    UseOnTrack(document, pPart, 1, 1, pOther, 10, 99 << 7, 40);
    // An earlier track that also uses it does not count.
    UseOnTrack(document, pPart, 0, 0, pInstrument, 10, 5 << 7, 0);
    pInstrument->SetPan(99);
    pInstrument->SetVolume(12);
    pInstrument->SetCurrentInstrument(40);
    CInstrumentList& list = *document.GetInstrumentList();

    // One tick before the pan event on track 1. The pan of 5 on track 0 is already in force by
    // then, yet pan comes out as 64, because only the last track that uses the instrument is
    // asked, and it has no pan so far.
    list.ResetInstrumentStates(pPan->GetAbsTime() - 1);
    EXPECT_EQ(pInstrument->GetPan(), 64) << "before any pan event";
    EXPECT_FALSE(pInstrument->IsPanSet());
    EXPECT_EQ(pInstrument->GetVolume(), 100);
    EXPECT_FALSE(pInstrument->IsVolumeSet());
    EXPECT_EQ(pInstrument->GetCurrentInstrument(), 5) << "no program change: the basic program";

    // Now both pan events of track 1 have passed, 30 at offset 20 and 99 at offset 40, and each
    // instrument takes the one that plays on it.
    list.ResetInstrumentStates(pPan->GetAbsTime() + 1000);
    EXPECT_EQ(pInstrument->GetPan(), 30) << "the other instrument's later pan is passed over";
    EXPECT_EQ(pOther->GetPan(), 99);
}

TEST(MidiInstrumentState, ClearingUnusedInstrumentsKeepsPercussionAndUndoes)
{
    MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* pDrums = list.GetPercussionInstrument();
    test::MakeLockedInstrument(document, 3, 12)->SetName(CString("Unused"));
    CMidiInstrument* pUsed = test::MakeLockedInstrument(document, 4);
    test::MakeLockedInstrument(document, 6, 70);
    UseOnTrack(document, document.AddPart(1), 0, 0, pUsed, 10, 0, 0);
    ASSERT_EQ(list.GetInstruments().size(), 4u);

    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { list.OpClearUnusedInstruments(&op); }, "clear", true);
    // pDrums stays although no event plays on it; the comparison also fixes the order, drums
    // first.
    EXPECT_EQ(list.GetInstruments(), (std::vector<CMidiInstrument*>{pDrums, pUsed}));
}

TEST(MidiInstrumentState, InsertRemoveAndProgramChangeUndo)
{
    MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    // Undo and redo make the instrument anew: only its id outlives them.
    uint32_t nID = CMidiInstrument::kNoID;
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& op) {
            CMidiInstrument* pMade = CMidiInstrument::OpInsert(&op, &document.Midi(), 33, 1, 6, true, true);
            // A failed ASSERT leaves only this lambda, not the test, so the instrument is looked
            // up by its id and checked again after the edit.
            ASSERT_NE(pMade, nullptr);
            nID = pMade->GetID();
        },
        "insert", true);
    CMidiInstrument* pNew = list.GetInstrumentByID(nID);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetBasicInstrument(), 33);
    EXPECT_EQ(pNew->GetDevice(), 1);
    EXPECT_EQ(pNew->GetChannel(), 6);
    EXPECT_TRUE(pNew->GetPercussion());
    EXPECT_TRUE(pNew->GetLock());

    // A program change alters the instrument in place, so pNew can still be read after the undo
    // and redo, which would not hold after an insertion or a removal.
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pNew->OpChangeInstrument(&op, 50); }, "program", true);
    EXPECT_EQ(pNew->GetBasicInstrument(), 50);
    const int32_t nSteps = document.UndoManager().GetUndoStackLength();
    pNew->OpChangeInstrument(&document.Operator(), 50);
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), nSteps) << "the same program is no step";

    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { list.GetInstrumentByID(nID)->OpRemove(&op); }, "remove", true);
    EXPECT_EQ(list.GetInstrumentByID(nID), nullptr);
}

// Deleting an instrument that events still play on would leave them pointing at a freed one.
TEST(MidiInstrumentState, AnInstrumentInUseIsNotRemoved)
{
    MidiTestDocument document;
    CMidiInstrument* pUsed = test::MakeLockedInstrument(document, 4);
    CMidiControlEvent* pEvent = UseOnTrack(document, document.AddPart(1), 0, 0, pUsed, 10, 0, 0);
    const int32_t nSteps = document.UndoManager().GetUndoStackLength();
    pUsed->OpRemove(&document.Operator());
    EXPECT_EQ(document.GetInstrumentList()->GetInstrumentByID(pUsed->GetID()), pUsed);
    EXPECT_EQ(pEvent->GetInstrument(), pUsed);
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), nSteps);
}

TEST(MidiInstrumentState, InstrumentForATrackClampsChannelAndVoice)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(1, 1);
    CScore& score = whole.Finish();
    CStaff* pStaff = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0);
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 2);
    CInstrumentList& list = *document.GetInstrumentList();

    struct Case
    {
        int nAsked;
        uint8_t nChannel;
    };
    // Channels run from 0 to 15, so 20 is held to 15 and -4 to 0. The first call makes a locked
    // instrument there, and the call at the end of the round finds it.
    for (const Case c : {Case{20, 15}, Case{-4, 0}}) {
        int32_t nTransposition = -1;
        test::ExpectUndoRedoDump(
            document,
            [&](CScoreOperator& op) {
                CMidiInstrument* pMade = list.OpGetInstrument(&op, pPart->GetTrack(2), c.nAsked, 7, false);
                ASSERT_NE(pMade, nullptr);
                nTransposition = pMade->GetOwnTransposition();
            },
            "insert for channel " + std::to_string(c.nAsked), true);
        EXPECT_EQ(nTransposition, 0);
        CMidiInstrument* pMade = list.GetInstrumentForChannel(c.nChannel);
        ASSERT_NE(pMade, nullptr) << c.nAsked;
        EXPECT_EQ(pMade->GetBasicInstrument(), 7);
        EXPECT_TRUE(pMade->GetLock());
        // Program 0 is asked for here while the instrument has 7: the lookup goes by channel and
        // does not need the program to match.
        EXPECT_EQ(list.OpGetInstrument(&document.Operator(), pPart->GetTrack(2), c.nChannel, 0, false), pMade)
            << "found, not made again";
    }

    CMidiInstrument* pVoice3 = test::MakeLockedInstrument(document, 2);
    pVoice3->SetCorrespondingScoreStaff(pStaff, 3);
    pPart->GetTrack(1)->SetCorrespondingStaff(pStaff);
    // With a staff linked to the track, the number picks a voice of that staff instead of a
    // channel: 7 is held to 3, and the instrument linked to voice 3 is found although its channel
    // is 2.
    EXPECT_EQ(list.OpGetInstrument(&document.Operator(), pPart->GetTrack(1), 7, 0, false), pVoice3);
    // The links are taken apart while both sides still exist. The document is declared after the
    // score's builder and so is destroyed first; this way no staff or track is left pointing
    // across.
    pPart->GetTrack(1)->SetCorrespondingStaff(nullptr);
    pVoice3->SetCorrespondingScoreStaff(nullptr, -1);
    pStaff->SetInstrument(nullptr, 3);
}

TEST(MidiInstrumentState, SortingOrdersWithoutAssigningAndTheChannelLookupFollowsIt)
{
    MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* pOtherDevice = list.MakeInstrument();
    pOtherDevice->SetDevice(1);
    pOtherDevice->SetChannel(9);
    CMidiInstrument* pDrums = list.MakeInstrument();
    pDrums->SetChannel(9);
    CMidiInstrument* pPiano = list.MakeInstrument();
    pPiano->SetChannel(2);
    EXPECT_EQ(list.GetInstrumentForChannel(9), pOtherDevice) << "unsorted: the first on the channel";

    // Set by hand to see which call clears it: Sort leaves the mark standing, and the lookup by
    // channel below makes the assignment and clears it.
    pDrums->SetAssignmentChanged(true);
    list.Sort();
    // Device decides before channel: pOtherDevice on device 1 goes last although it was made
    // first, and channel 2 comes before channel 9 on the default device.
    EXPECT_EQ(list.GetInstruments(), (std::vector<CMidiInstrument*>{pPiano, pDrums, pOtherDevice}));
    EXPECT_TRUE(pDrums->IsAssignmentChanged()) << "sorting alone does not assign";
    EXPECT_EQ(list.GetInstrumentForChannel(9), pDrums);
    EXPECT_FALSE(pDrums->IsAssignmentChanged());
}

TEST(MidiInstrumentState, CloneTakesTheEffectiveValuesWithoutListOrStaff)
{
    MidiTestDocument document;
    CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 7, 42);
    pInstrument->SetDevice(3);
    pInstrument->SetTransposition(-5);
    pInstrument->SetPercussion(true);
    pInstrument->SetName(CString("Lead"));
    pInstrument->SetPan(20);
    pInstrument->SetCurrentInstrument(9);
    const std::unique_ptr<CMidiInstrument> pCopy(pInstrument->Clone());
    EXPECT_EQ(pCopy->GetID(), pInstrument->GetID());
    EXPECT_EQ(pCopy->GetList(), nullptr);
    EXPECT_EQ(pCopy->GetBasicInstrument(), 42);
    EXPECT_EQ(pCopy->GetDevice(), 3);
    EXPECT_EQ(pCopy->GetChannel(), 7);
    EXPECT_TRUE(pCopy->GetLock());
    EXPECT_TRUE(pCopy->GetPercussion());
    EXPECT_EQ(pCopy->GetTransposition(), -5);
    EXPECT_EQ(pCopy->GetName(), CString("Lead"));
    // Pan 20 and current program 9 are playing state and are left behind; the clone falls back to
    // its basic program 42.
    EXPECT_EQ(pCopy->GetPan(), 64) << "pan stays at its initial value";
    EXPECT_EQ(pCopy->GetCurrentInstrument(), 42) << "no current program of its own";
}

} // namespace
} // namespace vq
