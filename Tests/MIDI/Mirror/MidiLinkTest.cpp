/*
 * Checks two things the mirror rests on: the two-way link between a score object and its MIDI
 * object, and the recalculation pass over measures marked dirty. The link tests use bare
 * CScoreSyncObject and CMidiSyncObject instances and look at both ends after each relink, null or
 * deletion. The recalculation tests mark measures of a small part, let its CMidiRecalculator work,
 * and read either the dirty list or the counts that a CountingState gathered while it was set on
 * the model. A state is taken off the model before it is deleted.
 */
#include "MIDI/Mirror/MidiSyncObject.h"

#include "MIDI/Groups/MidiRecalculator.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/File/ScoreSyncObject.h"
#include "Support/MidiTestDocument.h"
#include "Support/RecordingMidiEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

TEST(ScoreMidiLink, EitherSetterMakesACompleteLink)
{
    CScoreSyncObject s;
    CMidiSyncObject m;
    s.SetCorrespondingMidiObject(&m);
    EXPECT_EQ(s.GetCorrespondingMidiObject(), &m);
    EXPECT_EQ(m.GetCorrespondingScoreObject(), &s);

    CScoreSyncObject s2;
    CMidiSyncObject m2;
    m2.SetCorrespondingScoreObject(&s2);
    EXPECT_EQ(s2.GetCorrespondingMidiObject(), &m2);
    EXPECT_EQ(m2.GetCorrespondingScoreObject(), &s2);

    EXPECT_EQ(s.SetCorrespondingMidiObject(&m), &m) << "setting the partner again is a no-op";
    EXPECT_EQ(m.GetCorrespondingScoreObject(), &s);
}

TEST(ScoreMidiLink, RelinkingLeavesNoOneSidedPointer)
{
    // Score side: S from M to M2.
    CScoreSyncObject s;
    CMidiSyncObject m;
    CMidiSyncObject m2;
    s.SetCorrespondingMidiObject(&m);
    // The setter returns the former partner, so a caller can tell which object it has just
    // unlinked.
    EXPECT_EQ(s.SetCorrespondingMidiObject(&m2), &m);
    EXPECT_EQ(m.GetCorrespondingScoreObject(), nullptr);
    EXPECT_EQ(m2.GetCorrespondingScoreObject(), &s);

    // MIDI side: M from S to S2, which was linked to M3.
    CScoreSyncObject t;
    CScoreSyncObject t2;
    CMidiSyncObject n;
    CMidiSyncObject n3;
    n.SetCorrespondingScoreObject(&t);
    t2.SetCorrespondingMidiObject(&n3);
    // One call has to break two links before it makes the new one: n leaves t, and t2 leaves n3.
    // Afterwards n and t2 point at each other, while t and n3 hold null.
    n.SetCorrespondingScoreObject(&t2);
    EXPECT_EQ(n3.GetCorrespondingScoreObject(), nullptr);
    EXPECT_EQ(t2.GetCorrespondingMidiObject(), &n);
    EXPECT_EQ(n.GetCorrespondingScoreObject(), &t2);
    EXPECT_EQ(t.GetCorrespondingMidiObject(), nullptr) << "the former partner has no partner";

    // A score object taken by another MIDI object loses its pointer to the first one, whose
    // score partner it was.
    CScoreSyncObject u;
    CMidiSyncObject k;
    CMidiSyncObject k2;
    u.SetCorrespondingMidiObject(&k);
    k2.SetCorrespondingScoreObject(&u);
    EXPECT_EQ(k.GetCorrespondingScoreObject(), nullptr);
    EXPECT_EQ(u.GetCorrespondingMidiObject(), &k2);
}

TEST(ScoreMidiLink, NullClearsBothSidesAndDeletionIsClean)
{
    struct Case
    {
        const char* pszName;
        bool bFromScore;
        bool bDeleteScore;
    };
    // The four cases cross the side that clears the link with the object that is deleted first, as
    // either destructor could follow a pointer that was cleared on one side.
    for (const Case& c : {Case{"null from score, delete M", true, false},
                          {"null from MIDI, delete S", false, true},
                          {"null from score, delete S", true, true},
                          {"null from MIDI, delete M", false, false}}) {
        auto pS = std::make_unique<CScoreSyncObject>();
        auto pM = std::make_unique<CMidiSyncObject>();
        pS->SetCorrespondingMidiObject(pM.get());
        if (c.bFromScore)
            pS->SetCorrespondingMidiObject(nullptr);
        else
            pM->SetCorrespondingScoreObject(nullptr);
        EXPECT_EQ(pS->GetCorrespondingMidiObject(), nullptr) << c.pszName;
        EXPECT_EQ(pM->GetCorrespondingScoreObject(), nullptr) << c.pszName;
        if (c.bDeleteScore)
            pS.reset();
        else
            pM.reset();
        // The survivor is destroyed last; the sanitizer build catches a pointer left behind.
    }

    // Deleting S after M was relinked to S2 leaves M and S2 linked.
    auto pS = std::make_unique<CScoreSyncObject>();
    CScoreSyncObject s2;
    CMidiSyncObject m;
    m.SetCorrespondingScoreObject(pS.get());
    m.SetCorrespondingScoreObject(&s2);
    // The deleted object is a former partner, so its destructor must not clear the link that m now
    // has with s2.
    pS.reset();
    EXPECT_EQ(m.GetCorrespondingScoreObject(), &s2);
    EXPECT_EQ(s2.GetCorrespondingMidiObject(), &m);
}

// A play state that runs and counts what the model tells it.
class CountingState : public test::RecordingMidiState
{
public:
    // The state counts as started from the outset, so the tests see how the model treats a running
    // playback.
    explicit CountingState(CMidi* pMidi) : RecordingMidiState(pMidi) { SetStarted(true); }
    // This counts and leaves the object alive; the test that made it deletes it after
    // RemoveState().
    void Detach(CMidi*) override { ++m_nDetached; }
    void Reset() override { ++m_nResets; }
    void TrackInserted(CMidiTrack*) override { ++m_nInserted; }
    void TrackRemoved(CMidiTrack*) override { ++m_nRemoved; }

    int m_nDetached = 0;
    int m_nResets = 0;
    int m_nInserted = 0;
    int m_nRemoved = 0;
};

// A part of three systems with two tracks after the tempo track, which has index 0. GoogleTest
// builds the fixture anew for each test, so marks do not carry over.
class MidiRecalculation : public ::testing::Test
{
protected:
    MidiRecalculation() : m_pPart(m_document.AddPart(3, 2)) {}

    // Takes the track first and the system second, both from 0, and gives null once the measure
    // has been removed from its track.
    CMidiMeasure* Measure(int nTrack, int nSystem) const
    {
        return m_pPart->GetSystem(unsigned(nSystem))->GetMeasure(unsigned(nTrack));
    }

    // Declared before m_pPart because members are initialised in this order and the part is made
    // by the document.
    MidiTestDocument m_document;
    CMidiPart* m_pPart;
};

TEST_F(MidiRecalculation, DirtyMeasuresGoInGridOrderWithTheirTempoMeasures)
{
    CMidiRecalculator& recalculator = m_pPart->GetRecalculator();
    // The marks come in the order 2, 0, 1 and system 2 is marked twice; the list must still hold
    // three measures, sorted by system.
    for (int nSystem : {2, 0, 1})
        Measure(1, nSystem)->MarkForRecalculation(false);
    Measure(1, 2)->MarkForRecalculation(false);
    const std::vector<CMidiMeasure*> marked = {Measure(1, 0), Measure(1, 1), Measure(1, 2)};
    EXPECT_EQ(recalculator.GetDirtyMeasures(), marked);

    Measure(2, 1)->MarkForRecalculation(false);
    // Working off the pending marks adds the tempo measure of each system that has a dirty one.
    // System 1 shows the order within a system: track 2, track 1, then track 0.
    recalculator.WorkOffPending(false);
    const std::vector<CMidiMeasure*> worked = {Measure(1, 0), Measure(0, 0), Measure(2, 1), Measure(1, 1),
                                               Measure(0, 1), Measure(1, 2), Measure(0, 2)};
    EXPECT_EQ(recalculator.GetDirtyMeasures(), worked) << "track 2 before track 1, the tempo measure last";
    EXPECT_TRUE(recalculator.HasDirtyMeasure(Measure(0, 2)));

    recalculator.RecalculateDirtyMeasures(true);
    EXPECT_TRUE(recalculator.GetDirtyMeasures().empty());
    EXPECT_FALSE(recalculator.HasDirtyMeasure(Measure(1, 0)));
}

TEST_F(MidiRecalculation, StartTimesOnceFromTheEarliestUnlockedSystem)
{
    // Two systems are unlocked and the marks run backwards, so an update of start times made for
    // each unlocked system would stop playback twice. The single reset counted below shows one
    // update covering both.
    m_pPart->GetSystem(1)->SetLockToTimeSignature(false);
    m_pPart->GetSystem(2)->SetLockToTimeSignature(false);
    auto* pState = new CountingState(&m_document.Midi());
    m_document.Midi().SetState(pState);
    for (int nSystem : {2, 1, 0})
        Measure(1, nSystem)->MarkForRecalculation(false);
    m_pPart->GetRecalculator().RecalculateDirtyMeasures(false);
    EXPECT_EQ(pState->m_nResets, 1) << "one start-time update stops playback once";

    m_pPart->GetRecalculator().RecalculateDirtyMeasures(false);
    EXPECT_EQ(pState->m_nResets, 1) << "an empty pass does nothing";
    m_document.Midi().RemoveState();
    EXPECT_EQ(pState->m_nDetached, 1);
    delete pState;
}

TEST_F(MidiRecalculation, ARemovedMeasureStaysOutOfThePass)
{
    CMidiRecalculator& recalculator = m_pPart->GetRecalculator();
    CMidiMeasure* pGone = Measure(1, 1);
    pGone->MarkForRecalculation(false);
    Measure(2, 0)->MarkForRecalculation(false);
    ASSERT_TRUE(m_pPart->GetTrack(1)->RemoveMeasure(pGone, false, true));
    EXPECT_EQ(m_pPart->GetSystem(1)->GetMeasure(1), nullptr);
    recalculator.WorkOffPending(false);
    // System 1 drops out entirely: its one dirty measure is gone, so its tempo measure has no
    // reason to be listed either.
    const std::vector<CMidiMeasure*> expected = {Measure(2, 0), Measure(0, 0)};
    EXPECT_EQ(recalculator.GetDirtyMeasures(), expected);
    recalculator.RecalculateDirtyMeasures(false);
}

TEST_F(MidiRecalculation, TheStateHearsOfTrackChanges)
{
    auto* pState = new CountingState(&m_document.Midi());
    m_document.Midi().SetState(pState);
    auto* pTrack = new CMidiTrack(m_document.Midi().GenID(), m_pPart, false);
    m_pPart->AppendTrack(pTrack);
    m_pPart->RemoveTrack(pTrack, true);
    EXPECT_EQ(pState->m_nInserted, 1);
    EXPECT_EQ(pState->m_nRemoved, 1);
    // One reset for the insertion and one for the removal; the bound leaves room for further ones.
    EXPECT_GE(pState->m_nResets, 2) << "structural changes stop playback";
    m_document.Midi().RemoveState();
    delete pState;
}

} // namespace
} // namespace vq
