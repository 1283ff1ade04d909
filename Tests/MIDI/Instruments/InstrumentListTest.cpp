/*
 * Exercises the list that owns a document's instruments: handing out ids, naming programs,
 * sorting, and giving out devices and channels. Most tests set properties or usage counts on
 * instruments, run an assignment pass and then read back the order, the channels and the changed
 * flags. The pass acts on flagged instruments and is held off while the shared instrument manager
 * has a channel realised for playback. The last tests cover mute and solo across instruments on
 * one channel, and the two-way link between a staff's voices and their instruments.
 */
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Setup/MidiInstruments.h"
#include "Support/MidiTestDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vq::CInstrumentList;
using vq::CMidiInstrument;

TEST(InstrumentListTest, IdsComeFromTheCounterAndPercussionIsMadeOnce)
{
    vq::test::MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* first = list.MakeInstrument();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetID(), 1u);
    EXPECT_EQ(first->GetList(), &list);

    // An instrument made outside the list has no id until it is added; the list then draws the
    // next one, 2 after the first instrument's 1.
    auto* loose = new CMidiInstrument();
    EXPECT_EQ(loose->GetID(), vq::CMidiObject::kNoID);
    EXPECT_TRUE(list.AddInstrument(loose));
    EXPECT_EQ(loose->GetID(), 2u);
    // A model object like any other: the MIDI views select it and mark it for copying.
    vq::CMidiObject* pObject = loose;
    pObject->Select();
    EXPECT_TRUE(pObject->SelectedToCopy());
    EXPECT_TRUE(loose->IsToCopy());
    EXPECT_FALSE(first->IsSelected());
    // Adding an instrument that is already in the list succeeds without a second entry, so the
    // size stays 2.
    EXPECT_TRUE(list.AddInstrument(loose));
    EXPECT_EQ(list.GetInstruments().size(), 2u);

    // The first call creates the percussion instrument and later calls return that same one, which
    // can also be found by its id.
    CMidiInstrument* drums = list.GetPercussionInstrument();
    ASSERT_NE(drums, nullptr);
    EXPECT_EQ(list.GetPercussionInstrument(), drums);
    EXPECT_EQ(drums->GetName(), vq::CString("Percussion"));
    EXPECT_EQ(drums->GetBasicInstrument(), 0);
    EXPECT_TRUE(drums->GetPercussion());
    EXPECT_EQ(list.GetInstrumentByID(drums->GetID()), drums);

    // Without a document there is no counter to draw ids from, so creating an instrument, adding
    // one without an id and asking for percussion all fail, with null or false.
    CInstrumentList withoutCounter;
    EXPECT_EQ(withoutCounter.MakeInstrument(), nullptr);
    CMidiInstrument unnamed;
    EXPECT_FALSE(withoutCounter.AddInstrument(&unnamed));
    EXPECT_EQ(withoutCounter.GetPercussionInstrument(), nullptr);
}

TEST(InstrumentListTest, TheDocumentGivesTheMidiAndItsOwnCounter)
{
    vq::test::MidiTestDocument document;
    // The part is added first so that the model has objects of its own before the list hands out
    // an id; the first instrument still gets 1.
    document.AddPart(2, 1);
    CInstrumentList& list = *document.GetInstrumentList();
    EXPECT_EQ(list.GetDocument(), &document);
    EXPECT_EQ(list.GetMidi(), &document.Midi());
    ASSERT_NE(list.MakeInstrument(), nullptr);
    EXPECT_EQ(list.GetInstruments().front()->GetID(), 1u) << "not drawn from the object ids";

    CInstrumentList privateList;
    EXPECT_EQ(privateList.GetMidi(), nullptr);
    // A list outside a document can be given a model explicitly. In a document's list that setting
    // does not displace the document's own model, as the null below shows.
    privateList.SetOtherMidi(&document.Midi());
    EXPECT_EQ(privateList.GetMidi(), &document.Midi());
    list.SetOtherMidi(nullptr);
    EXPECT_EQ(list.GetMidi(), &document.Midi()) << "the document's mirror comes first";
}

// The program in force is named from the score's set of names; drums by their own flag have no
// program name.
TEST(InstrumentListTest, TheMidiInstrumentNameFollowsTheScoresSetOfNames)
{
    using vq::CMidiInstruments;
    vq::test::MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* pViolin = list.MakeInstrument();
    ASSERT_NE(pViolin, nullptr);
    // With no separate current program set, the basic one, 40, supplies the name. Setting the
    // current program to 41 then takes precedence.
    pViolin->SetBasicInstrument(40);
    EXPECT_EQ(pViolin->GetMidiInstrumentName(), CMidiInstruments::GetInstrName(40, vq::INSTR_GENERAL_MIDI));
    pViolin->SetCurrentInstrument(41);
    EXPECT_EQ(pViolin->GetMidiInstrumentName(), CMidiInstruments::GetInstrName(41, vq::INSTR_GENERAL_MIDI))
        << "the program in force, not the basic one";
    // The first argument says whether the document has a score. Without one the numeric set is not
    // used, even though it is passed here.
    document.SetScoreNameSet(false, vq::INSTR_NUMERIC);
    EXPECT_EQ(list.GetInstrumentSet(), vq::INSTR_GENERAL_MIDI) << "a document without a score names by General MIDI";
    document.SetScoreNameSet(true, vq::INSTR_NUMERIC);
    EXPECT_EQ(pViolin->GetMidiInstrumentName(), CMidiInstruments::GetInstrName(41, vq::INSTR_NUMERIC));
    EXPECT_NE(CMidiInstruments::GetInstrName(41, vq::INSTR_NUMERIC),
              CMidiInstruments::GetInstrName(41, vq::INSTR_GENERAL_MIDI));

    pViolin->SetPercussion(true);
    EXPECT_TRUE(pViolin->GetMidiInstrumentName().IsEmpty());
    CMidiInstrument loose;
    loose.SetBasicInstrument(40);
    EXPECT_TRUE(loose.GetMidiInstrumentName().IsEmpty()) << "no list, no set of names";
}

// Instruments without staves go in console order by device, then channel.
TEST(InstrumentListTest, AChangedAssignmentSortsTheListOnce)
{
    vq::test::MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* a = list.MakeInstrument();
    CMidiInstrument* b = list.MakeInstrument();
    CMidiInstrument* c = list.MakeInstrument();
    // As (device, channel), b is (0, 5) and c is (0, 2), while a sits on device 1. The sorted
    // order is thus c, b, a, but setting these values does not flag a change, so the first pass
    // leaves the creation order.
    a->SetDevice(1);
    b->SetChannel(5);
    c->SetChannel(2);
    using Order = std::vector<CMidiInstrument*>;
    EXPECT_EQ(document.Midi().UpdateInstrumentAssignment(), 1);
    EXPECT_EQ(list.GetInstruments(), (Order{a, b, c})) << "nothing changed";

    // One flagged instrument is enough to have the whole list sorted, and the pass clears the flag
    // afterwards.
    b->SetAssignmentChanged(true);
    EXPECT_EQ(document.Midi().UpdateInstrumentAssignment(), 1);
    EXPECT_EQ(list.GetInstruments(), (Order{c, b, a}));
    EXPECT_FALSE(b->IsAssignmentChanged());

    // Moving a to (0, 3) places it between c at channel 2 and b at channel 5. The order changes
    // only after the forced update has flagged the instruments again.
    a->SetDevice(0);
    a->SetChannel(3);
    list.UpdateInstrumentAssignment();
    EXPECT_EQ(list.GetInstruments(), (Order{c, b, a})) << "the flags were cleared";
    list.ForceUpdateInstrumentAssignment();
    EXPECT_TRUE(c->IsAssignmentChanged());
    list.UpdateInstrumentAssignment();
    EXPECT_EQ(list.GetInstruments(), (Order{c, a, b}));

    // A list without a document has nothing to assign and keeps its flags.
    CInstrumentList privateList;
    auto* loose = new CMidiInstrument(7);
    loose->SetAssignmentChanged(true);
    privateList.AddInstrument(loose);
    EXPECT_EQ(privateList.UpdateInstrumentAssignment(), 1);
    EXPECT_TRUE(loose->IsAssignmentChanged());
    // A model with no list reports 0. Once it is given one it reports 1, even though that list has
    // no document and assigns nothing.
    vq::CMidi alone;
    EXPECT_EQ(alone.UpdateInstrumentAssignment(), 0) << "no list";
    alone.SetOtherInstrumentList(&privateList);
    EXPECT_EQ(alone.UpdateInstrumentAssignment(), 1);
}

// Used instruments get the default device's channels of their kind, around the channels that
// locked instruments hold; unused ones keep theirs.
TEST(InstrumentListTest, TheAssignmentGivesUsedInstrumentsChannelsOfTheirKind)
{
    vq::test::MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    // This instrument is locked to channel 1, so the pass must leave it there and hand out
    // channels around it.
    CMidiInstrument* locked = document.Midi().CreateInstrumentForChannel(1);
    std::vector<CMidiInstrument*> melodic;
    for (int i = 0; i < 17; ++i)
        melodic.push_back(list.MakeInstrument());
    CMidiInstrument* drums = list.MakeInstrument();
    drums->SetPercussion(true);
    // Its usage count stays at 0, so the pass must not touch device 3 and channel 12.
    CMidiInstrument* unused = list.MakeInstrument();
    unused->SetDevice(3);
    unused->SetChannel(12);
    for (CMidiInstrument* pInstrument : melodic)
        pInstrument->IncUsageCount();
    locked->IncUsageCount();
    drums->IncUsageCount();
    EXPECT_TRUE(drums->IsAssignmentChanged()) << "a count that leaves 0 marks the assignment";

    EXPECT_EQ(document.Midi().UpdateInstrumentAssignment(), 1);
    std::vector<int> channels;
    for (const CMidiInstrument* pInstrument : melodic)
        channels.push_back(pInstrument->GetChannel());
    // More used instruments than the 15 melodic channels and none with notes: they share the first
    // channel the locked instrument leaves.
    EXPECT_EQ(channels, std::vector<int>(17, 0));
    // Channels count from zero, so 9 is the General MIDI drum channel, usually written as 10.
    EXPECT_EQ(drums->GetChannel(), 9);
    EXPECT_EQ(locked->GetChannel(), 1);
    EXPECT_EQ(unused->GetDevice(), 3);
    EXPECT_EQ(unused->GetChannel(), 12);

    // The count goes from 1 to 0. Both crossings of zero mark the assignment, since they decide
    // whether the instrument needs a channel at all.
    melodic[0]->DecUsageCount();
    EXPECT_TRUE(melodic[0]->IsAssignmentChanged()) << "back to 0";
}

// While an instrument holds a channel for playback nothing is reassigned and the flags stay.
TEST(InstrumentListTest, ARealizedInstrumentHoldsTheAssignment)
{
    vq::test::MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* a = list.MakeInstrument();
    CMidiInstrument* b = list.MakeInstrument();
    a->IncUsageCount();
    b->SetChannel(7);
    b->IncUsageCount();
    // The manager is a singleton shared by all tests in the process, so a realisation left open
    // here would hold up assignments in later ones.
    vq::CMidiInstrumentManager& manager = vq::CMidiInstrumentManager::GetInstance();
    // Realisations are counted: two calls need two releases before the pass may run. Realising
    // also moves b from channel 7 to 0 at once.
    manager.RealizeInstrument(b);
    manager.RealizeInstrument(b);
    EXPECT_EQ(list.UpdateInstrumentAssignment(), 0);
    EXPECT_TRUE(a->IsAssignmentChanged());
    EXPECT_EQ(b->GetChannel(), 0) << "realised on the first free channel";
    manager.UnrealizeInstrument(b);
    EXPECT_EQ(list.UpdateInstrumentAssignment(), 0) << "realised twice, released once";
    manager.UnrealizeInstrument(b);
    EXPECT_EQ(list.UpdateInstrumentAssignment(), 1);
    EXPECT_FALSE(a->IsAssignmentChanged());
    // With the hold gone the pending pass runs, clears a's flag and moves b from 0 to 1.
    EXPECT_EQ(b->GetChannel(), 1);

    // An instrument deleted while realised no longer holds anything.
    manager.RealizeInstrument(a);
    // Deletion has to withdraw the instrument from the manager as well; otherwise its open
    // realisation would make the next pass return 0.
    list.DeleteInstrument(a);
    b->SetAssignmentChanged(true);
    EXPECT_EQ(list.UpdateInstrumentAssignment(), 1);
}

TEST(InstrumentListTest, MuteAndSoloFollowDeviceAndChannel)
{
    vq::test::MidiTestDocument document;
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* a = list.MakeInstrument();
    CMidiInstrument* b = list.MakeInstrument();
    CMidiInstrument* c = list.MakeInstrument();
    a->SetChannel(1);
    b->SetChannel(1);
    c->SetChannel(2);
    // Mute belongs to the device and channel: b shares channel 1 with a and goes silent too, while
    // c on channel 2 does not.
    a->SetMute(true);
    EXPECT_TRUE(b->GetMute());
    EXPECT_FALSE(c->GetMute());
    a->SetMute(false);

    // Soloing c makes instruments on other channels read as muted. Clearing solo on a, which never
    // had it, leaves c's solo in force; only clearing it on c makes a audible again.
    c->SetSolo(true);
    EXPECT_TRUE(a->GetMute());
    EXPECT_FALSE(c->GetMute());
    EXPECT_TRUE(c->GetSolo());
    a->SetSolo(false);
    EXPECT_TRUE(c->GetSolo());
    c->SetSolo(false);
    EXPECT_FALSE(a->GetMute());

    // Solo does not take on an instrument that belongs to no list.
    CMidiInstrument free;
    free.SetSolo(true);
    EXPECT_FALSE(free.GetSolo());
}

TEST(InstrumentListTest, StaffVoicesHoldTheirInstrumentsBothWays)
{
    auto staff = std::make_unique<vq::CStaff>(1);
    staff->CreateStaff(nullptr, 0, 2);
    for (int voice = 0; voice < vq::CStaff::kVoices; ++voice) {
        // Starts at -1, which is no voice, so a call that failed to write the voice back would
        // show up.
        int tied = -1;
        ASSERT_NE(staff->GetInstrument(voice), nullptr);
        EXPECT_EQ(staff->GetInstrument(voice)->GetCorrespondingScoreStaff(&tied), staff.get());
        EXPECT_EQ(tied, voice);
        EXPECT_EQ(staff->GetInstrument(voice)->GetVoiceOrChannel(), voice);
    }
    CMidiInstrument* voice1 = staff->GetInstrument(1);
    // Naming the instrument of voice 1 renames the staff too, and the instrument then counts as
    // having a special name.
    voice1->SetName(vq::CString("Horn"));
    EXPECT_EQ(staff->GetName(), vq::CString("Horn"));
    EXPECT_TRUE(voice1->HasSpecialName());
    // Without a template, the markers read as nothing of their own.
    EXPECT_EQ(voice1->GetBasicInstrument(), 0);
    EXPECT_EQ(voice1->GetTransposition(), 0);
    voice1->SetTransposition(-12);
    EXPECT_EQ(voice1->GetOwnTransposition(), -12);
    // Deleting an instrument directly must clear the staff's pointer to it. The staff is destroyed
    // right afterwards and has to cope with the empty voice.
    delete voice1;
    EXPECT_EQ(staff->GetInstrument(1), nullptr);
    staff.reset();
}

} // namespace
