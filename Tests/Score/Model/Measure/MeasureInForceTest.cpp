/*
 * Builds small grids and checks which clef, key and time signature hold in each measure once one
 * of them is set, replaced or removed. A value set in one measure is carried to the following ones
 * by sharing the same object, so many checks compare pointers and not just types. Where a change
 * should end, the earlier value has to come back as an object of its own in the next measure or at
 * the end of the range. The last tests check that this sharing survives saving and loading, and
 * that a newly inserted system joins it.
 */
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreTestObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vq::CClefChunk;
using vq::CKeySignatureChunk;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::LoadGrid;
using vq::test::ScoreBuilder;

// A vertical event that records what its measure hands it and adds a sharp to F of octave 5.
class RecordingEvent : public vq::CSimpleMeasureChunk
{
public:
    // Carries the tag of a vertical event, so the measure hands it clefs and accidentals. The
    // position is set here because the tests insert the event right after making it.
    RecordingEvent(uint32_t id, int position) : CSimpleMeasureChunk(id, ZAZTag("vert"), 0, 0x08800000)
    {
        SetLogicalPos(position);
    }
    void Draw(vq::CScoreDC*, vq::CStaffRect*, unsigned int, bool) override {}
    int GetMainCommand(vq::CStaffRect*) override { return 0; }
    void CheckLen() override {}
    // Keeps the pointer without owning it, so the measure has to call again with null when that
    // clef goes.
    void SetClef(CClefChunk* pClef) override
    {
        clef = pClef;
        ++clefCalls;
    }
    // The copy is taken before the event's own sharp is added, so it holds just the key and what
    // earlier events left. The set is shared by reference, which is how the sharp reaches the next
    // event.
    void SetupAccidentalModifiers(vq::CAccidentalModifiers& modifiers) override
    {
        before = modifiers;
        modifiers.Set(5, 3, 1);
    }

    CClefChunk* clef = nullptr;
    int clefCalls = 0;
    vq::CAccidentalModifiers before;
};

// Gives 0 for no clef, so a missing clef fails a comparison instead of crashing the test.
int32_t TypeOf(const CClefChunk* pClef)
{
    return pClef ? pClef->GetClefType() : 0;
}

// Treble stands at the start of measure 0 and bass in the middle of measure 1. So measure 1 begins
// in treble and ends in bass, and measure 2 begins in bass without a clef of its own.
TEST(MeasureInForceTest, ClefsCarryFromMeasureToMeasure)
{
    ScoreBuilder score(1, 3);
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(0, 1, vq::CLEF_BASS, 16384);
    vq::CMeasure* first = score.Measure(0, 0);
    vq::CMeasure* second = score.Measure(0, 1);
    vq::CMeasure* third = score.Measure(0, 2);
    EXPECT_EQ(TypeOf(first->GetBeginingClef()), vq::CLEF_TREBLE);
    EXPECT_EQ(first->GetBeginingClef(), first->GetEndingClef());
    EXPECT_EQ(second->GetBeginingClef(), first->GetEndingClef());
    EXPECT_EQ(TypeOf(second->GetEndingClef()), vq::CLEF_BASS);
    EXPECT_EQ(TypeOf(third->GetBeginingClef()), vq::CLEF_BASS);
    EXPECT_EQ(TypeOf(second->GetClefForPos(20000)), vq::CLEF_BASS);
    // Treble is in force at the start of both measures, though it stands only in the first.
    // Measure 2 takes the bass clef and is not listed.
    EXPECT_EQ(first->GetBeginingClef()->GetReferencedMeasures(false), (std::vector<vq::CMeasure*>{first, second}));

    // A clef at position 0 is the beginning clef whatever is carried in.
    score.Clef(0, 2, vq::CLEF_ALTO);
    EXPECT_EQ(TypeOf(third->GetBeginingClef()), vq::CLEF_ALTO);
    // The call is given the treble clef as carried in, yet returns the measure's own alto clef,
    // which is what the following measure would receive.
    EXPECT_EQ(third->SetupClefs(first->GetBeginingClef()), third->GetBeginingClef());
}

// A damaged grid can give one system two measures that take the same clef; when the clef goes,
// neither may keep pointing at it (each would tell the freed clef of its own going).
TEST(MeasureInForceTest, AClefThatGoesLeavesNoMeasureOfItsSystemPointingAtIt)
{
    ScoreBuilder score(2, 1);
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(1, 0, vq::CLEF_BASS);
    vq::CMeasure* own = score.Measure(0, 0);
    CClefChunk* clef = own->GetBeginingClef();
    ASSERT_NE(clef, nullptr);
    vq::CMeasure* sameSystem = score.Measure(1, 0);
    sameSystem->SetBeginingClefDirect(clef);
    sameSystem->SetEndingClefDirect(clef);
    // The same clef is set a second time on purpose: the repeat must not add the measure to the
    // clef's list again.
    sameSystem->SetEndingClefDirect(clef);
    EXPECT_EQ(clef->GetReferencedMeasures(false), (std::vector<vq::CMeasure*>{own, sameSystem}));
    EXPECT_EQ(clef->GetReferencedMeasures(true), (std::vector<vq::CMeasure*>{own, sameSystem}))
        << "a measure is listed once";

    // The clef is gone after this, so only the other measure's pointers are looked at. Both its
    // beginning and its ending clef have to be cleared.
    own->RemoveChunk(clef, true, nullptr);
    EXPECT_EQ(sameSystem->GetBeginingClef(), nullptr);
    EXPECT_EQ(sameSystem->GetEndingClef(), nullptr);
}

TEST(MeasureInForceTest, EventsSeeTheClefBeforeThemAndTheKeyAndEarlierAccidentals)
{
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, vq::CLEF_TREBLE).Key(0, 0, 2);
    vq::CMeasure* measure = score.Measure(0, 0);
    auto* early = new RecordingEvent(100, 1000);
    auto* late = new RecordingEvent(101, 30000);
    measure->InsertChunk(early);
    measure->InsertChunk(late);
    // Position 16384 lies between the events at 1000 and 30000, so only the later one comes under
    // the change.
    CClefChunk* change = CClefChunk::InsertClef(nullptr, measure, 16384, 102);
    change->SetClefType(nullptr, vq::CLEF_BASS);

    // The early event gets null and not the treble clef at the measure's start: no change of clef
    // stands between that start and the event.
    EXPECT_EQ(early->clef, nullptr);
    EXPECT_EQ(late->clef, change);
    EXPECT_EQ(early->before.Get(4, 3), 1); // F sharp and C sharp from the key, every octave
    EXPECT_EQ(early->before.Get(4, 0), 1);
    // G is raised neither by the key of two sharps nor by an event, so it stays natural.
    EXPECT_EQ(early->before.Get(5, 4), 0);
    EXPECT_EQ(late->before.Get(5, 3), 1); // and what the earlier event added

    // The clef going leaves no event pointing at it.
    measure->RemoveChunk(change, true, nullptr);
    EXPECT_EQ(late->clef, nullptr);
}

TEST(MeasureInForceTest, SetKeySignatureRestoresTheFollowingMeasure)
{
    ScoreBuilder score(1, 4);
    score.Key(0, 0, 2);
    CKeySignatureChunk* shared = score.Measure(0, 0)->GetKeySignature();
    // One key object serves all four measures. The list is checked first because the steps below
    // split it.
    ASSERT_EQ(shared->GetMeasures().size(), 4u);

    // Nothing changes for the values in force.
    EXPECT_EQ(score.Measure(0, 1)->SetKeySignature(nullptr, 2, CKeySignatureChunk::kSharps, true), shared);
    EXPECT_EQ(shared->GetMeasures().size(), 4u);

    // Leaves three key objects: two sharps in measure 0, three flats in measure 1, and a new
    // two-sharp key that starts in measure 2 and also serves measure 3.
    CKeySignatureChunk* changed = score.Measure(0, 1)->SetKeySignature(nullptr, 3, CKeySignatureChunk::kFlats, true);
    ASSERT_NE(changed, shared);
    EXPECT_TRUE(changed->IsFirst(score.Measure(0, 1)));
    // Flats count as negative, so three flats give -3 and two sharps give 2.
    EXPECT_EQ(changed->GetMidiValue(), -3);
    CKeySignatureChunk* restored = score.Measure(0, 2)->GetKeySignature();
    ASSERT_NE(restored, changed);
    EXPECT_TRUE(restored->IsFirst(score.Measure(0, 2)));
    EXPECT_EQ(restored->GetMidiValue(), 2);
    EXPECT_EQ(score.Measure(0, 3)->GetKeySignature(), restored);
    // The first key has to let go of the three later measures, or they would be listed under two
    // keys.
    EXPECT_EQ(shared->GetMeasures(), (std::vector<vq::CMeasure*>{score.Measure(0, 0)}));
}

TEST(MeasureInForceTest, RemoveUselessClefsKeepsChangesInsideTheMeasure)
{
    ScoreBuilder score(1, 2);
    // All three clefs are treble. The one at the start of the second measure repeats what is
    // carried in and goes; the one at 16384 is of the same type but stays, as only clefs at
    // position 0 are dropped here.
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(0, 1, vq::CLEF_TREBLE).Clef(0, 1, vq::CLEF_TREBLE, 16384);
    vq::CMeasure* second = score.Measure(0, 1);
    ASSERT_NE(second->GetZeroClef(), nullptr);
    score.Staff(0)->RemoveUselessClefs(nullptr);
    EXPECT_EQ(second->GetZeroClef(), nullptr);
    EXPECT_EQ(second->GetBeginingClef(), score.Measure(0, 0)->GetEndingClef());
    EXPECT_EQ(second->GetChunks().GetCount(), 1u);
    EXPECT_EQ(second->GetEndingClef()->GetLogicalPos(), 16384);
}

TEST(MeasureInForceTest, ClefForRangeRestoresTheNextMeasure)
{
    ScoreBuilder score(1, 3);
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(0, 1, vq::CLEF_BASS);
    // The range from 0 to 32768 covers the whole measure, so what comes back after it belongs at
    // the start of the next one.
    CClefChunk* inserted = score.Measure(0, 0)->SetClefForRange(nullptr, vq::CLEF_ALTO, 0, 32768);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(TypeOf(score.Measure(0, 0)->GetBeginingClef()), vq::CLEF_ALTO);
    // The next measure already starts in bass: no second bass clef there.
    EXPECT_EQ(score.Measure(0, 1)->GetChunks().GetCount(), 1u);

    // Where bass was only carried in, a bass clef is placed at the start of the next measure.
    score.Measure(0, 1)->SetClefForRange(nullptr, vq::CLEF_TENOR, -1, -1);
    // The range of -1 and -1 took in the whole measure. Its tenor clef would otherwise run on into
    // measure 2, which had bass only by carrying.
    EXPECT_EQ(TypeOf(score.Measure(0, 1)->GetBeginingClef()), vq::CLEF_TENOR);
    ASSERT_NE(score.Measure(0, 2)->GetZeroClef(), nullptr);
    EXPECT_EQ(TypeOf(score.Measure(0, 2)->GetBeginingClef()), vq::CLEF_BASS);

    // Inside a measure the clef in force at the range end comes back there.
    score.Measure(0, 2)->SetClefForRange(nullptr, vq::CLEF_TREBLE, 8000, 16000);
    std::vector<std::pair<int, int32_t>> clefs;
    // A chunk that is not a clef would be listed with type 0, so a stray symbol also makes the
    // comparison below fail.
    for (const vq::CMeasureChunk* chunk : score.Measure(0, 2)->GetChunks())
        clefs.emplace_back(chunk->GetLogicalPos(), TypeOf(dynamic_cast<const CClefChunk*>(chunk)));
    EXPECT_EQ(clefs, (std::vector<std::pair<int, int32_t>>{
                         {0, vq::CLEF_BASS}, {8000, vq::CLEF_TREBLE}, {16000, vq::CLEF_BASS}}));
}

TEST(MeasureInForceTest, SetBeginingClefChangesTheClefInForceOrAddsOne)
{
    ScoreBuilder score(1, 2);
    // Without any clef a new one is inserted at the start.
    CClefChunk* added = score.Measure(0, 1)->SetBeginingClef(nullptr, vq::CLEF_ALTO);
    ASSERT_NE(added, nullptr);
    // The new clef belongs to the measure it was asked for, and the measure before it stays
    // without one.
    EXPECT_EQ(added->GetMeasure(), score.Measure(0, 1));
    EXPECT_EQ(added->GetLogicalPos(), 0);
    EXPECT_EQ(score.Measure(0, 0)->GetBeginingClef(), nullptr);

    // A clef carried in from before changes its type where it stands.
    score.Clef(0, 0, vq::CLEF_TREBLE);
    vq::CMeasure* first = score.Measure(0, 0);
    CClefChunk* own = first->GetBeginingClef();
    // The returned pointer is the clef that already stood there: its type is changed in place, and
    // asking again for the same type gives it back once more.
    EXPECT_EQ(first->SetBeginingClef(nullptr, vq::CLEF_BASS), own);
    EXPECT_EQ(own->GetClefType(), vq::CLEF_BASS);
    EXPECT_EQ(first->SetBeginingClef(nullptr, vq::CLEF_BASS), own);
}

TEST(MeasureInForceTest, ChangesSurviveASaveAndLoad)
{
    ScoreBuilder score(2, 4);
    // The alto clef stands inside column 2, so after loading that measure must still begin in
    // treble, and only column 3 begins in alto.
    score.Clef(0, 0, vq::CLEF_TREBLE).Clef(1, 0, vq::CLEF_BASS).Clef(0, 2, vq::CLEF_ALTO, 20000);
    score.Key(0, 0, 3).Key(1, 0, 3).Key(0, 2, 1, CKeySignatureChunk::kFlats).Key(1, 2, 1, CKeySignatureChunk::kFlats);
    score.Time(0, 3, 4).Time(2, 7, 8);
    score.NameStaves();
    const Bytes saved = score.Save();
    ASSERT_FALSE(saved.empty());

    auto loaded = LoadGrid(saved);
    ASSERT_TRUE(loaded->IsValid()) << int(loaded->error) << loaded->streamFailed;
    vq::CSystemManager& manager = *loaded->manager;
    // The grid is reached by column first, as each system holds one measure per staff. The
    // arguments keep the order of the builder, row before column.
    auto measure = [&manager](int row, int column) { return manager.GetSystemRef(column)->GetMeasureRef(row); };
    EXPECT_EQ(TypeOf(measure(0, 3)->GetBeginingClef()), vq::CLEF_ALTO);
    EXPECT_EQ(TypeOf(measure(0, 2)->GetBeginingClef()), vq::CLEF_TREBLE);
    EXPECT_EQ(TypeOf(measure(1, 3)->GetBeginingClef()), vq::CLEF_BASS);
    EXPECT_EQ(measure(0, 1)->GetKeySignature()->GetMidiValue(), 3);
    EXPECT_EQ(measure(1, 3)->GetKeySignature()->GetMidiValue(), -1);
    EXPECT_EQ(measure(1, 3)->GetKeySignature(), measure(1, 2)->GetKeySignature());
    // Keys are linked from change to change, so the flat key of column 2 points back to the three
    // sharps that began in column 0.
    EXPECT_EQ(measure(1, 2)->GetKeySignature()->GetPrevKey(), measure(1, 0)->GetKeySignature());
    // A quarter lasts 43008 and an eighth 21504. System 1 has no signature of its own and takes
    // 3/4 from system 0, giving 129024; system 3 takes 7/8 from system 2, giving 150528.
    EXPECT_EQ(manager.GetSystemRef(1)->GetTimeSignature()->GetTimeDuration(), 3 * 43008);
    EXPECT_EQ(manager.GetSystemRef(3)->GetTimeSignature()->GetTimeDuration(), 7 * 21504);
    EXPECT_EQ(manager.GetSystemRef(3)->GetTimeSignature()->GetSystems().size(), 2u);

    // Saving the loaded grid again must give the same bytes, which also covers whatever the checks
    // above do not read.
    vq::CZAZSaver saver(vq::CString(""));
    saver.StartScore();
    vq::test::SaveGrid(manager, saver);
    EXPECT_EQ(saver.CopyBuffer(), saved);
}

TEST(MeasureInForceTest, CopyModeListsAnOwnBeginingClefFirst)
{
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, vq::CLEF_BASS);
    vq::CMeasure* measure = score.Measure(0, 0);
    // Shares position 0 with the clef, so position alone does not settle which of them is listed
    // first.
    auto* text = new vq::test::TestSimpleChunk(300, ZAZTag("text"));
    text->SetLogicalPos(0);
    measure->InsertChunk(text);
    measure->ToCopy(false);
    vq::CZAZSaver saver(vq::CString(""));
    measure->Save(saver, true);
    const Bytes bytes = saver.CopyBuffer();
    // The record head and the fixed fields (an empty recognition rectangle), then the id list.
    const size_t countAt = 10 + 4 + 4 + 4 + 4 + 4 + 2 + 4 + 4 + 4 + 4 + 2 + 1 + 1;
    // The sum above is 52: the count fills bytes 52 and 53 and the first id bytes 54 to 57. The
    // size is checked before these are read.
    ASSERT_GT(bytes.size(), countAt + 6);
    EXPECT_EQ(bytes[countAt], 0);
    EXPECT_EQ(bytes[countAt + 1], 1);
    // The id is stored high byte first. Each shifted byte is widened to 32 unsigned bits
    // beforehand, so the top one cannot run into an int's sign bit.
    const uint32_t listed = (uint32_t(bytes[countAt + 2]) << 24) | (uint32_t(bytes[countAt + 3]) << 16)
                            | (uint32_t(bytes[countAt + 4]) << 8) | bytes[countAt + 5];
    EXPECT_EQ(listed, measure->GetBeginingClef()->GetID());
}

} // namespace

namespace {

TEST(MeasureInForceTest, NewMeasuresTakeTheKeyAndClefInForce)
{
    ScoreBuilder score(2, 2);
    score.Clef(0, 0, vq::CLEF_BASS).Key(0, 1, 4, CKeySignatureChunk::kFlats).Time(1, 5, 4);
    // Index 2 is one past the last of the two columns, so the new system goes at the end and takes
    // what is in force after column 1.
    score.Manager().InsertNewSystem(2, vq::CSystem::kDefaultFavouriteWidth, vq::BARLINE_SINGLE);
    vq::CMeasure* added = score.Measure(0, 2);
    // The key is shared with the measure before, not copied, while staff 1 never had a key and
    // gets null: keys are carried along each staff separately.
    EXPECT_EQ(added->GetKeySignature(), score.Measure(0, 1)->GetKeySignature());
    EXPECT_EQ(TypeOf(added->GetBeginingClef()), vq::CLEF_BASS);
    EXPECT_EQ(score.Measure(1, 2)->GetKeySignature(), nullptr);
    // The 5/4 set in column 1 holds in the new system too: 5 * 43008 = 215040.
    EXPECT_EQ(score.System(2)->GetTimeSignature()->GetTimeDuration(), 5 * 43008);
}

} // namespace
