/*
 * Checks the links between a note group, its notes and the measures they lie in, which are kept
 * from all three sides. A group is listed once in a measure as long as one of its notes lies
 * there, however many there are, and the entry goes with the last of them. Notes, groups and
 * measures may end in any order, and the others then drop their links. On top of this the tests
 * cover which of several groups on one note acts, and the order in which a measure recalculates
 * its groups.
 */
#include "MIDI/Groups/MidiNoteGroup.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;
using test::TestNoteGroup;

// A part of two systems with one staff, enough for a group to reach over a barline.
class MidiNoteGroups : public ::testing::Test
{
protected:
    MidiNoteGroups() { pPart = document.AddPart(2, 1); }
    CMidiMeasure* Measure(unsigned int nSystem) const { return pPart->GetSystem(nSystem)->GetMeasure(1); }
    // Pitch, velocity and length are alike for all notes, as only the time and the measure matter
    // here.
    CMidiNote* AddNote(unsigned int nSystem, int64_t nOffset)
    {
        auto* pNote = new CMidiNote(document.Midi().GenID(), 60, 100, nOffset, 10);
        Measure(nSystem)->InsertEvent(pNote);
        return pNote;
    }

    MidiTestDocument document;
    CMidiPart* pPart = nullptr;
};

TEST_F(MidiNoteGroups, OneAssociationPerMeasureUntilItsNotesGo)
{
    CMidiNote* pFirst = AddNote(0, 100);
    CMidiNote* pSecond = AddNote(0, 10);
    CMidiNote* pOther = AddNote(1, 0);
    TestNoteGroup group(kMidiSlurGroup);
    // The note at 100 goes in before the one at 10, so that the time order and the start time of
    // 10 cannot come from the order of insertion.
    group.InsertNote(pFirst);
    group.InsertNote(pSecond);
    EXPECT_EQ(group.GetMeasures(), (std::vector<CMidiMeasure*>{Measure(0)}));
    EXPECT_EQ(Measure(0)->GetGroups(), (std::vector<CMidiNoteGroup*>{&group}));
    EXPECT_EQ(group.GetNotes(), (std::vector<CMidiNote*>{pSecond, pFirst})) << "kept in time order";
    EXPECT_EQ(pFirst->GetNoteGroups(), (std::vector<CMidiNoteGroup*>{&group}));
    EXPECT_EQ(group.GetAbsStartTime(), 10);

    group.InsertNote(pOther);
    EXPECT_EQ(group.GetMeasures(), (std::vector<CMidiMeasure*>{Measure(0), Measure(1)}));
    group.RemoveNote(pFirst);
    EXPECT_EQ(Measure(0)->GetGroups().size(), 1u) << "the second note still lies there";
    EXPECT_FALSE(pFirst->HasNoteGroups());
    // A deleted note leaves its groups.
    pSecond->RemoveSelfFromMeasure(Measure(0), true);
    EXPECT_TRUE(Measure(0)->GetGroups().empty());
    EXPECT_EQ(group.GetMeasures(), (std::vector<CMidiMeasure*>{Measure(1)}));

    // A note that moves to another measure takes the association along when it enters it.
    pOther->RemoveSelfFromMeasure(Measure(1), false);
    Measure(0)->InsertEvent(pOther);
    EXPECT_EQ(group.GetMeasures(), (std::vector<CMidiMeasure*>{Measure(0)}));
}

TEST_F(MidiNoteGroups, AGroupThatGoesReleasesNotesAndMeasures)
{
    CMidiNote* pNote = AddNote(0, 0);
    {
        // The inner scope ends the group while its note and measure live on.
        TestNoteGroup group(kMidiTrillGroup);
        group.InsertNote(pNote);
        EXPECT_TRUE(pNote->HasNoteGroups());
    }
    EXPECT_FALSE(pNote->HasNoteGroups());
    EXPECT_TRUE(Measure(0)->GetGroups().empty());

    // And a measure that goes releases its groups.
    auto pGroup = std::make_unique<TestNoteGroup>(kMidiTrillGroup);
    pGroup->InsertNote(AddNote(1, 0));
    // Here the measure ends first, with its note, and the group is left empty but alive.
    pPart->GetTrack(1)->RemoveMeasure(Measure(1), false, true);
    EXPECT_TRUE(pGroup->GetMeasures().empty());
    EXPECT_TRUE(pGroup->GetNotes().empty());
}

TEST_F(MidiNoteGroups, OneOrnamentActsOnANote)
{
    // The groups are attached to one note in the listed order and nAsked picks the one to ask
    // about. An index past the end, such as 99, asks about a group that was never attached.
    struct Case
    {
        const char* pszName;
        std::vector<MidiGroupType> attached;
        size_t nAsked;
        bool bActs;
    };
    // The first ornament or style attached holds the note against a later ornament: a mordent
    // after a trill does not act, nor does a trill after swing. Staccato does not hold it, and a
    // glissando acts even after a trill.
    const Case cases[] = {
        {"trill first", {kMidiTrillGroup, kMidiUpperMordentGroup}, 0, true},
        {"mordent after a trill", {kMidiTrillGroup, kMidiUpperMordentGroup}, 1, false},
        {"glissando after a trill", {kMidiTrillGroup, kMidiGlissandoGroup}, 1, true},
        {"an articulation before", {kMidiStaccatoGroup, kMidiTurnGroup}, 1, true},
        {"a style before", {kMidiSwingStyle, kMidiTrillGroup}, 1, false},
        {"a style after", {kMidiTrillGroup, kMidiSwingStyle}, 0, true},
        {"not attached", {kMidiTrillGroup}, 99, false},
    };
    for (const Case& c : cases) {
        CMidiNote* pNote = AddNote(0, 0);
        std::vector<std::unique_ptr<TestNoteGroup>> groups;
        for (MidiGroupType nType : c.attached) {
            groups.push_back(std::make_unique<TestNoteGroup>(nType));
            groups.back()->InsertNote(pNote);
        }
        TestNoteGroup loose(kMidiTremoloGroup);
        const CMidiNoteGroup* pAsked = c.nAsked < groups.size() ? groups[c.nAsked].get() : &loose;
        EXPECT_EQ(pNote->ApplyGroup(pAsked), c.bActs) << c.pszName;
        // The groups go first, so each case starts with a new note that no earlier group is linked
        // to.
        groups.clear();
        pNote->RemoveSelfFromMeasure(Measure(0), true);
    }
    TestNoteGroup accent(kMidiFirstAccentGroup);
    EXPECT_TRUE(CMidiNoteGroup::ApplyGroup({}, &accent)) << "only ornaments share a note";
    EXPECT_EQ(CMidiNoteGroup::GetMetaType(kMidiArpeggioGroup), 3);
    EXPECT_EQ(CMidiNoteGroup::GetMetaType(kMidiStylesGroup), 4);
}

// The four groups are inserted in an order unlike the expected one. The type decides first,
// fermata before accent before trill, and the start time then orders the two accents.
TEST_F(MidiNoteGroups, MeasureRecalculatesGroupsInTypeOrder)
{
    std::vector<std::string> log;
    CMidiNote* pEarly = AddNote(0, 0);
    CMidiNote* pLate = AddNote(0, 200);
    TestNoteGroup trill(kMidiTrillGroup, &log, "trill");
    TestNoteGroup lateAccent(kMidiFirstAccentGroup, &log, "late accent");
    TestNoteGroup earlyAccent(kMidiFirstAccentGroup, &log, "early accent");
    TestNoteGroup fermata(kMidiFermataGroup, &log, "fermata");
    trill.InsertNote(pEarly);
    lateAccent.InsertNote(pLate);
    earlyAccent.InsertNote(pEarly);
    fermata.InsertNote(pLate);
    Measure(0)->RecalculateGroups();
    EXPECT_EQ(log, (std::vector<std::string>{"fermata", "early accent", "late accent", "trill"}));
}

// A group that, recalculating, takes every note from another group, which so leaves the measure.
class TakingGroup : public TestNoteGroup
{
public:
    // Being a fermata it runs before the accents, so its victim is still waiting for its turn when
    // it loses its notes.
    TakingGroup(std::vector<std::string>* pLog, CMidiNoteGroup* pVictim)
        : TestNoteGroup(kMidiFermataGroup, pLog, "taker"), m_pVictim(pVictim)
    {}
    void RecalculateGroup(CMidiMeasure* pMeasure) override
    {
        TestNoteGroup::RecalculateGroup(pMeasure);
        m_pVictim->RemoveAllNotes();
    }

private:
    CMidiNoteGroup* m_pVictim;
};

// However many groups a measure has, each recalculates once in order, and one that another
// group took out of the measure meanwhile is passed over.
TEST_F(MidiNoteGroups, EveryGroupOfACrowdedMeasureRecalculatesOnce)
{
    // The same rule is checked for a short and a long list of groups.
    for (const int nCount : {3, 40}) {
        SCOPED_TRACE(nCount);
        std::vector<std::string> log;
        std::vector<std::unique_ptr<TestNoteGroup>> groups;
        std::vector<std::string> expected{"taker"};
        for (int i = 0; i < nCount; ++i) {
            groups.push_back(std::make_unique<TestNoteGroup>(kMidiFirstAccentGroup, &log, std::to_string(i)));
            // Starts 10 ticks apart give the accents one definite order, the order of their
            // numbers.
            groups.back()->InsertNote(AddNote(0, 10 * i));
            // The last group is the victim. It has no note left when its turn comes, so it must
            // not appear in the log.
            if (i + 1 < nCount)
                expected.push_back(std::to_string(i));
        }
        TakingGroup taker(&log, groups.back().get());
        taker.InsertNote(AddNote(0, 0));
        Measure(0)->RecalculateGroups();
        EXPECT_EQ(log, expected);
        // The measure is emptied while the groups are still alive, so the next count starts
        // afresh.
        Measure(0)->RemoveAllEvents(true);
    }
}

} // namespace
} // namespace vq
