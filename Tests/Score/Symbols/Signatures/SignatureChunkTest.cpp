/*
 * Tests key and time signatures at three levels: single records loaded and saved, chunks set up by
 * hand, and whole grids made with ScoreBuilder or read from corpus files. In a grid one signature
 * object is shared by the run of systems or measures it governs, so many checks compare pointers
 * rather than values. Inserting a signature takes over the rest of the run, and removing it hands
 * those systems or measures back to the previous one. Other tests cover the courtesy flag,
 * reserved widths, and rebuilding meter and clef links that were lost.
 */
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Support/CorpusFile.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vq::CKeySignatureChunk;
using vq::CTimeSignatureChunk;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::MakeLoader;
using vq::test::ScoreBuilder;

using vq::test::CorpusFile;

// Works for any chunk with SaveContents, so keys and meters share it. The result has no record
// header and compares directly with the bytes a test passed to MakeLoader.
template <typename T>
Bytes SaveBody(T& chunk)
{
    vq::CZAZSaver saver(vq::CString(""));
    chunk.SaveContents(saver, false);
    return saver.CopyBuffer();
}

TEST(SignatureChunkTest, RecordsLoadAndSaveBack)
{
    const Bytes key = Fields({{0x20, 1}, {3, 1}, {1, 1}, {1, 1}});
    CKeySignatureChunk k(1);
    auto loader = MakeLoader(key);
    k.Load(*loader);
    ASSERT_FALSE(loader->HasFailed());
    EXPECT_EQ(k.GetCount(), 3);
    // The MIDI value is signed: flats count down from zero, so three flats give -3, while sharps
    // give a positive number.
    EXPECT_EQ(k.GetMidiValue(), -3);
    EXPECT_EQ(SaveBody(k), key);

    // Numerator and denominator take four bytes each, followed by two one-byte fields.
    const Bytes time = Fields({{7, 4}, {8, 4}, {0, 1}, {1, 1}});
    CTimeSignatureChunk t(2);
    loader = MakeLoader(time);
    t.Load(*loader);
    ASSERT_FALSE(loader->HasFailed());
    EXPECT_EQ(t.GetMainCommand(nullptr), 16497);
    EXPECT_EQ(SaveBody(t), time);
}

TEST(SignatureChunkTest, DamagedValuesFailOrAreBounded)
{
    struct Case
    {
        uint32_t numerator;
        uint32_t denominator;
        bool fails;
    };
    // A whole note lasts 172032 units, and 12483 * 172032 = 2147475456 still fits a signed 32-bit
    // duration while 12484 * 172032 does not. A larger denominator does not raise the bound:
    // 20000/4 fails although 20000 * 43008 would fit. Denominator 0 is a legal stored value, but
    // numerator 0 is not.
    const Case cases[] = {{0, 4, true},      {20000, 4, true}, {4, static_cast<uint32_t>(-4), true},
                          {12483, 1, false}, {12484, 1, true}, {1, 0, false}};
    for (const Case& c : cases) {
        CTimeSignatureChunk t(2);
        auto loader = MakeLoader(Fields({{c.numerator, 4}, {c.denominator, 4}, {1, 1}, {0, 1}}));
        t.Load(*loader);
        // The denominator is cast back to signed so that a failure prints -4 rather than its large
        // unsigned form.
        EXPECT_EQ(loader->HasFailed(), c.fails) << c.numerator << "/" << int32_t(c.denominator);
    }

    // A count of 9 reads as 7 everywhere, and is saved as it was read.
    const Bytes key = Fields({{0x80, 1}, {9, 1}, {0, 1}, {0, 1}});
    CKeySignatureChunk k(1);
    auto loader = MakeLoader(key);
    k.Load(*loader);
    ASSERT_FALSE(loader->HasFailed());
    EXPECT_EQ(k.GetCount(), 7);
    EXPECT_EQ(k.GetMainCommand(nullptr), 16482);
    // Sharps are added in the order F C G D A E B, so B is raised only if all seven are applied.
    // Octave 5, letter 6 is that B.
    vq::CAccidentalModifiers modifiers;
    k.SetupAccidentalModifiers(modifiers);
    EXPECT_EQ(modifiers.Get(5, 6), 1); // B sharp, the seventh
    EXPECT_EQ(SaveBody(k), key);
}

TEST(SignatureChunkTest, Durations)
{
    struct Case
    {
        int32_t numerator;
        int32_t denominator;
        int32_t duration;
        int32_t beat;
    };
    // With denominator 0 the measure lasts one whole note, 172032, whatever the numerator, and the
    // beat is that length divided by the numerator: 172032 / 3 = 57344. Otherwise the beat is
    // 172032 / denominator, 21504 for eighths, and the measure is numerator times beat.
    const Case cases[] = {{4, 0, 172032, 43008},
                          {2, 0, 172032, 86016},
                          {3, 0, 172032, 57344},
                          {7, 8, 7 * 21504, 21504},
                          {5, 4, 5 * 43008, 43008}};
    for (const Case& c : cases) {
        CTimeSignatureChunk t(1);
        t.Set(c.numerator, c.denominator, true);
        EXPECT_EQ(t.GetTimeDuration(), c.duration) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(t.GetBeatTimeDuration(), c.beat) << c.numerator << "/" << c.denominator;
    }
}

TEST(SignatureChunkTest, NaturalsCancelThePreviousKey)
{
    ScoreBuilder score(1, 4);
    // The keys are five sharps, three sharps, two flats, three sharps. Going from five to three
    // sharps cancels the two extra ones. Going from two flats to three sharps cancels both flats,
    // because nothing carries over between the two kinds.
    score.Key(0, 0, 5).Key(0, 1, 3).Key(0, 2, 2, CKeySignatureChunk::kFlats).Key(0, 3, 3);
    CKeySignatureChunk* threeAfterFive = score.Measure(0, 1)->GetKeySignature();
    CKeySignatureChunk* threeAfterFlats = score.Measure(0, 3)->GetKeySignature();
    EXPECT_EQ(threeAfterFive->GetPrevKey(), score.Measure(0, 0)->GetKeySignature());
    EXPECT_EQ(threeAfterFive->GetNumNaturals(), 2);
    EXPECT_EQ(threeAfterFlats->GetNumNaturals(), 2);
    // Two naturals and three sharps take one unit each, plus half a unit of space.
    EXPECT_EQ(threeAfterFive->GetWidth(100, true), 100 * 5 + 50);

    // A key that repeats the previous one takes no room.
    ScoreBuilder repeat(1, 2);
    repeat.Key(0, 0, 3);
    auto* again = CKeySignatureChunk::InsertKeySignature(nullptr, 99, repeat.Measure(0, 1));
    // The inserted key gets its value only here, and it then equals the three sharps before it.
    // Passing true compares it with the previous key and gives 0, while false ignores that key and
    // gives 3 * 100 + 50.
    again->Set(3, CKeySignatureChunk::kSharps, false);
    EXPECT_EQ(again->GetWidth(100, true), 0);
    EXPECT_EQ(again->GetWidth(100, false), 350);
}

TEST(SignatureChunkTest, InsertingSplitsARunAndDeletingGivesItBack)
{
    ScoreBuilder score(1, 6);
    score.Time(0, 4, 4);
    CTimeSignatureChunk* first = score.System(0)->GetTimeSignature();
    // ASSERT stops the test here, since the run lengths checked below assume that the first meter
    // starts out with all six systems.
    ASSERT_EQ(first->GetSystems().size(), 6u);

    // The 3/4 at column 2 takes columns 2 to 5 from the first meter, then the 6/8 at column 4
    // takes 4 and 5 from the second, which leaves two systems for each.
    score.Time(2, 3, 4).Time(4, 6, 8);
    CTimeSignatureChunk* second = score.System(2)->GetTimeSignature();
    CTimeSignatureChunk* third = score.System(4)->GetTimeSignature();
    EXPECT_EQ(first->GetSystems().size(), 2u);
    EXPECT_EQ(second->GetSystems().size(), 2u);
    EXPECT_EQ(third->GetSystems().size(), 2u);
    EXPECT_TRUE(second->IsFirst(score.System(2)));

    // The pointer second must not be used after this call. Its systems 2 and 3 go to the first
    // meter, which then holds 2 + 2 = 4, and the third meter's run is untouched.
    CTimeSignatureChunk::DeleteTimeSignature(nullptr, second);
    for (int column : {0, 1, 2, 3})
        EXPECT_EQ(score.System(column)->GetTimeSignature(), first) << column;
    EXPECT_EQ(score.System(4)->GetTimeSignature(), third);
    EXPECT_EQ(first->GetSystems().size(), 4u);

    // A new system after the last takes over its meter.
    score.Manager().InsertNewSystem(6, vq::CSystem::kDefaultFavouriteWidth, vq::BARLINE_SINGLE);
    EXPECT_EQ(score.System(6)->GetTimeSignature(), third);
}

TEST(SignatureChunkTest, RemovingAKeyGivesItsMeasuresThePreviousOne)
{
    ScoreBuilder score(1, 4);
    score.Key(0, 0, 1).Key(0, 2, 4, CKeySignatureChunk::kFlats);
    CKeySignatureChunk* first = score.Measure(0, 0)->GetKeySignature();
    // Measures 2 and 3 used the four flats and must now point at the very object that measures 0
    // and 1 use, not at an equal copy.
    EXPECT_TRUE(score.Measure(0, 2)->GetKeySignature()->Remove(nullptr, nullptr));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(score.Measure(0, column)->GetKeySignature(), first) << column;
    // The link to the removed key has to be cleared too, or the first key would still point at an
    // object no longer in the chain.
    EXPECT_EQ(first->GetNextKey(), nullptr);
}

TEST(SignatureChunkTest, CommandsAndAcceptedEdits)
{
    CKeySignatureChunk key(1);
    key.Set(2, CKeySignatureChunk::kFlats, false);
    EXPECT_EQ(key.GetMainCommand(nullptr), 16491);
    key.Set(7, CKeySignatureChunk::kSharps, false);
    EXPECT_EQ(key.GetMainCommand(nullptr), 16489);
    CTimeSignatureChunk time(2);
    // Denominator 0 selects a sign of its own rather than a fraction, so 2 over 0 has a separate
    // command.
    time.Set(2, 0, true);
    EXPECT_EQ(time.GetMainCommand(nullptr), 16475);
    time.Set(6, 8, true);
    EXPECT_EQ(time.GetMainCommand(nullptr), 16481);

    struct Case
    {
        unsigned int tools;
        unsigned int command;
        bool key;
        bool time;
    };
    // With 0x10 alone the command decides: 16483 suits the key, 16479 the meter and 0 neither.
    // With 0x40 it is the reverse, in that command 0 is accepted and 16447 refused. Bits 0x100 and
    // 0x100000 accept even 16447, which is the treble clef's command, and adding 0x10000 to 0x10
    // makes command 0 acceptable.
    const Case cases[] = {
        {0x10, 16483, true, false},  {0x10, 16479, false, true}, {0x40, 0, true, true},
        {0x40, 16447, false, false}, {0x100, 16447, true, true}, {0x100000, 16447, true, true},
        {0x10010, 0, true, true},    {0x10, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key.IsOperationRealizable(nullptr, c.tools, c.command, 0), c.key)
            << std::hex << c.tools << " " << std::dec << c.command;
        EXPECT_EQ(time.IsOperationRealizable(nullptr, c.tools, c.command, 0), c.time)
            << std::hex << c.tools << " " << std::dec << c.command;
    }
    // A last argument of 1 is enough by itself: no tool bit is set and the command belongs to a
    // clef.
    EXPECT_TRUE(key.IsOperationRealizable(nullptr, 0, 16447, 1));
}

// A score with clef, key and meter changes, and the same score with one damaged value each.
TEST(SignatureChunkTest, DamagedScoresLoadOrFailAsCorrupted)
{
    struct Case
    {
        const char* file;
        bool loads;
    };
    // Odd clef types and key counts are tolerated, because they are bounded when read from the
    // object, but a meter that gives no usable duration makes the whole score invalid.
    const Case cases[] = {
        {"signatures-valid.zaz", true},
        {"signatures-clef-type-0.zaz", true},
        {"signatures-clef-type-200.zaz", true},
        {"signatures-key-count-9.zaz", true},
        {"signatures-numerator-0.zaz", false},
        {"signatures-numerator-20000.zaz", false},
        {"signatures-denominator-minus-4.zaz", false},
    };
    for (const Case& c : cases) {
        const Bytes stream = CorpusFile(c.file);
        // A stream that came back empty would no longer test the damaged value, and a case
        // expected to fail could then pass for the wrong reason.
        ASSERT_FALSE(stream.empty()) << c.file;
        auto loaded = vq::test::LoadGrid(stream);
        EXPECT_EQ(loaded->IsValid(), c.loads) << c.file;
        // Only a score that really loaded may be saved. The second condition also covers a case
        // that should have loaded but did not, which the check above has already reported.
        if (!c.loads || !loaded->IsValid())
            continue;
        // Stored values come back as they were read.
        vq::CZAZSaver saver(vq::CString(""));
        // The comparison is with the complete stream, so the score's opening must be written
        // before the grid.
        saver.StartScore();
        vq::test::SaveGrid(*loaded->manager, saver);
        EXPECT_EQ(saver.CopyBuffer(), stream) << c.file;
    }
    auto damagedKey = vq::test::LoadGrid(CorpusFile("signatures-key-count-9.zaz"));
    ASSERT_TRUE(damagedKey->IsValid());
    // The count 9 in the file is read as seven sharps, hence 7, in the second system.
    EXPECT_EQ(damagedKey->manager->GetSystemRef(1)->GetMeasureRef(0)->GetKeySignature()->GetMidiValue(), 7);
    auto damagedClef = vq::test::LoadGrid(CorpusFile("signatures-clef-type-200.zaz"));
    ASSERT_TRUE(damagedClef->IsValid());
    const vq::CClefChunk* clef = damagedClef->manager->GetSystemRef(1)->GetMeasureRef(0)->GetBeginingClef();
    ASSERT_NE(clef, nullptr);
    EXPECT_EQ(clef->GetClefType(), 200);
    EXPECT_EQ(clef->GetEffectiveType(), vq::CLEF_TREBLE);
}

} // namespace

namespace {

// Numerator x 100 + denominator of the meter in force, 0 without one.
int MeterOf(const vq::CSystem* pSystem)
{
    // 3/4 becomes 304 and 3/8 becomes 308, so a row of the table below can give each system's
    // meter as one number.
    const CTimeSignatureChunk* pTime = pSystem->GetTimeSignature();
    return pTime ? pTime->GetNumerator() * 100 + pTime->GetDenominator() : 0;
}

} // namespace

TEST(SignatureChunkTest, SystemSetsItsMeterAndReservesItsWidth)
{
    struct Case
    {
        // When true, the score starts in 4/4 with its courtesy flag cleared. When false, no system
        // has a meter at first.
        bool bFourFourAtStart;
        int nColumn;
        int32_t nNumerator;
        int32_t nDenominator;
        // True when a new time signature object is expected rather than the existing one being
        // reused.
        bool bInserts;
        bool bShown;
        int meters[3];
        // Two units, 200, at the system where a meter starts and 0 where it only continues. The
        // first row shows that the space is kept even while the courtesy flag is off.
        int32_t sizes[3];
    };
    // Asking for the meter already in force changes nothing, even at a later column (row two). A
    // different meter at a later column splits the run, at the start of a run it changes the
    // existing object, and in a score without meters it is inserted and leaves the earlier systems
    // at 0.
    const Case cases[] = {
        {true, 0, 4, 4, false, false, {404, 404, 404}, {200, 0, 0}},
        {true, 2, 4, 4, false, false, {404, 404, 404}, {200, 0, 0}},
        {true, 1, 3, 4, true, true, {404, 304, 304}, {200, 200, 0}},
        {true, 0, 2, 4, false, true, {204, 204, 204}, {200, 0, 0}},
        {false, 1, 3, 8, true, true, {0, 308, 308}, {0, 200, 0}},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(2, 3);
        if (c.bFourFourAtStart) {
            score.Time(0, 4, 4);
            // The flag has to start as false, otherwise the bShown check could not tell a meter
            // that was shown from one left alone.
            score.System(0)->GetTimeSignature()->Set(4, 4, false);
        }
        // Reading an ID also uses it up. Two reads with nothing between them differ by 1, so a
        // difference of 2 means that exactly one object was created in between.
        const uint32_t nIdsBefore = score.Generator().GetNewID();
        CTimeSignatureChunk* pTime = score.System(c.nColumn)->SetTimeSignature(nullptr, c.nNumerator, c.nDenominator);
        const std::string label =
            std::to_string(c.nColumn) + ": " + std::to_string(c.nNumerator) + "/" + std::to_string(c.nDenominator);
        ASSERT_NE(pTime, nullptr) << label;
        EXPECT_EQ(pTime, score.System(c.nColumn)->GetTimeSignature()) << label;
        EXPECT_EQ(score.Generator().GetNewID() - nIdsBefore, c.bInserts ? 2u : 1u) << label;
        // A change shows itself; a meter already in force is left as it was.
        EXPECT_EQ(pTime->GetCourtesy(), c.bShown) << label;
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(MeterOf(score.System(column)), c.meters[column]) << label << " system " << column;
            EXPECT_EQ(score.System(column)->GetTimeSignatureSize(100), c.sizes[column])
                << label << " system " << column;
        }
    }
}

TEST(SignatureChunkTest, SystemShowsTheChangesWrittenInIt)
{
    ScoreBuilder score(2, 3);
    score.Time(0, 3, 4).Key(1, 1, 2);
    // Both courtesy flags are cleared first, so that a later true can only come from the Show
    // calls.
    score.System(0)->GetTimeSignature()->Set(3, 4, false);
    CKeySignatureChunk* pKey = score.Measure(1, 1)->GetKeySignature();
    pKey->Set(2, CKeySignatureChunk::kSharps, false);

    // Systems that only share what is written earlier change nothing.
    score.System(1)->ShowTimeSignatureChanges(nullptr);
    score.System(2)->ShowKeySignatureChanges(nullptr);
    EXPECT_FALSE(score.System(0)->GetTimeSignature()->GetCourtesy());
    EXPECT_FALSE(pKey->GetCourtesy());

    score.System(0)->ShowTimeSignatureChanges(nullptr);
    score.System(1)->ShowKeySignatureChanges(nullptr);
    EXPECT_TRUE(score.System(0)->GetTimeSignature()->GetCourtesy());
    // Showing a signature must not alter it: the meter is still 3/4 and the key still has two
    // sharps.
    EXPECT_EQ(MeterOf(score.System(2)), 304);
    EXPECT_TRUE(pKey->GetCourtesy());
    EXPECT_EQ(pKey->GetCount(), 2);
}

TEST(SignatureChunkTest, NewStaffGetsAMeasureEverywhereAndTheModelsClef)
{
    for (const bool bModel : {false, true}) {
        ScoreBuilder score(1, 3);
        score.Clef(0, 0, vq::CLEF_BASS);
        vq::CStaff* pNew = score.Manager().InsertNewStaff(0, vq::STAFF_NORMAL, 1);
        // The staff is looked up by its ID and returned. The optional last argument is the staff
        // whose clefs are to be copied.
        EXPECT_EQ(score.Manager().CreateMeasuresForNewStaff(nullptr, pNew->GetID(), bModel ? score.Staff(0) : nullptr),
                  pNew);
        for (int column = 0; column < 3; ++column) {
            ASSERT_NE(score.Measure(1, column), nullptr) << column;
            // The links are checked from both ends: the measure knows its staff, and the staff
            // finds the measure at the same column.
            EXPECT_EQ(score.Measure(1, column)->GetStaff(), pNew);
            EXPECT_EQ(pNew->GetMeasureRef(static_cast<size_t>(column)), score.Measure(1, column));
        }
        const vq::CClefChunk* pClef = score.Measure(1, 0)->GetBeginingClef();
        if (bModel) {
            ASSERT_NE(pClef, nullptr);
            EXPECT_EQ(pClef->GetClefType(), vq::CLEF_BASS);
            // The same clef object stays in force through the last measure, since no other clef
            // follows it.
            EXPECT_EQ(score.Measure(1, 2)->GetEndingClef(), pClef);
        } else
            EXPECT_EQ(pClef, nullptr);
        // Measures already made stay; an unknown staff makes nothing.
        vq::CMeasure* pKept = score.Measure(1, 1);
        // A second call on the same staff finds its measures in place and must keep the existing
        // objects, as the pointer comparison shows.
        EXPECT_EQ(score.Manager().CreateMeasuresForNewStaff(nullptr, pNew->GetID(), nullptr), pNew);
        EXPECT_EQ(score.Measure(1, 1), pKept);
        EXPECT_EQ(score.Manager().CreateMeasuresForNewStaff(nullptr, 999999, nullptr), nullptr);
    }
}

TEST(SignatureChunkTest, GridRestoresMetersAndClefsInForce)
{
    ScoreBuilder score(1, 4);
    score.Time(1, 3, 4).Clef(0, 0, vq::CLEF_BASS);
    CTimeSignatureChunk* pTime = score.System(1)->GetTimeSignature();
    // Systems 2 and 3 are detached from the 3/4 that starts at system 1, and the clef links are
    // dropped below. This leaves a grid in which only the starting points are known.
    for (int column : {2, 3})
        pTime->DeassociateFromSystem(score.System(column), false);
    score.Staff(0)->RemoveClefsInfo();
    ASSERT_EQ(score.System(3)->GetTimeSignature(), nullptr);

    score.Manager().CheckTimeSignatures();
    score.Manager().CheckClefs();
    // Meters are carried forward only, so the system before the first meter stays without one.
    EXPECT_EQ(score.System(0)->GetTimeSignature(), nullptr);
    for (int column : {1, 2, 3})
        EXPECT_EQ(score.System(column)->GetTimeSignature(), pTime) << column;
    // The run is again systems 1, 2 and 3, with no system listed twice.
    EXPECT_EQ(pTime->GetSystems().size(), 3u);
    ASSERT_NE(score.Measure(0, 3)->GetBeginingClef(), nullptr);
    EXPECT_EQ(score.Measure(0, 3)->GetBeginingClef()->GetClefType(), vq::CLEF_BASS);

    // The time-signature id an importer gives a system before the objects are connected.
    vq::CSystem loaded(1);
    EXPECT_FALSE(loaded.HasTimeSignatureID());
    loaded.SetTimeSignatureID(7);
    EXPECT_TRUE(loaded.HasTimeSignatureID());
    // ID 0 stands for no time signature, so setting it clears the earlier 7.
    loaded.SetTimeSignatureID(0);
    EXPECT_FALSE(loaded.HasTimeSignatureID());
}

// A clef whose record names a measure that does not list it is not that measure's: it keeps no
// pointer to it, so either can go first (here the lone measure before its clef).
TEST(SignatureChunkTest, ClefNotListedByItsMeasureLetsGoOfIt)
{
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, vq::CLEF_BASS);
    const uint32_t gridMeasure = score.Measure(0, 0)->GetID();
    // Measure ID, position 0, type 2 (bass), not hidden, no string pitches.
    const auto clefFields = [](uint32_t measure) { return Fields({{measure, 4}, {0, 4}, {2, 1}, {0, 1}, {0, 1}}); };
    vq::test::ZAZStreamBuilder stream;
    // Measure 900 is added outside the grid with an empty list. Clef 901 names it and clef 902
    // names the grid's own measure, but neither measure lists the clef that names it.
    stream.Raw(score.Save())
        .Record(vq::CMeasure::kTag, 900, vq::test::MeasureFields(0, 0, {}))
        .Record(vq::CClefChunk::kTag, 901, clefFields(900))
        .Record(vq::CClefChunk::kTag, 902, clefFields(gridMeasure));

    auto loaded = vq::test::LoadGrid(stream.Get());
    ASSERT_TRUE(loaded->IsValid());
    int strays = 0;
    for (vq::CScoreObject* object : loaded->loaded.list) {
        // IDs above 900 pick out the two added clefs. This relies on ScoreBuilder's own IDs
        // staying below that for such a small score.
        if (auto* clef = dynamic_cast<vq::CClefChunk*>(object); clef && clef->GetID() > 900) {
            ++strays;
            EXPECT_EQ(clef->GetMeasure(), nullptr) << clef->GetID();
        }
    }
    // Without this count the loop would also pass if the stray clefs had been dropped on loading.
    EXPECT_EQ(strays, 2);
    const vq::CClefChunk* own = loaded->manager->GetSystemRef(0)->GetMeasureRef(0)->GetBeginingClef();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetClefType(), vq::CLEF_BASS);
    const auto first = vq::test::ReloadScoreStream(stream.Get());
    ASSERT_TRUE(first.has_value());
    // Saving may change the stream once, but loading and saving that result must give the same
    // bytes again.
    EXPECT_EQ(vq::test::ReloadScoreStream(*first), first);
}
