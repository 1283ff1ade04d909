// The records of guitar chords and tablature stems and notes (byte-identical round trips, the
// older layouts, damaged fields, who owns a note that a file names twice), tablature pitches
// and the direct edits of tablature stems and notes.

#include "Score/Model/Score/ToolFlags.h"
#include "Support/RecordBodies.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vq::CDurationChunk;
using vq::CGuitarChordChunk;
using vq::CGuitarChunkData;
using vq::CTabulatureNoteChunk;
using vq::CTabulatureStemChunk;
using vq::CVerticalEventChunk;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadGrid;
using vq::test::ReloadScoreStream;
using vq::test::ZAZStreamBuilder;

using vq::test::ChordBody;
using vq::test::EventBody;
using vq::test::TabNoteBody;
using vq::test::TabStemBody;

// Walks the loaded objects in list order and returns the first whose dynamic type fits T, or null
// when there is none. The pointer is borrowed from the grid, so it must not outlive it.
template <class T>
T* FindFirst(vq::test::LoadedGrid& grid)
{
    for (vq::CScoreObject* object : grid.loaded.list) {
        if (auto* found = dynamic_cast<T*>(object))
            return found;
    }
    return nullptr;
}

// Checks that saving is stable from the first reload on. The builder's own bytes are not compared
// with the reloaded ones; the second stream must come back unchanged from another reload, and its
// contents are then inspected.
TEST(TabulatureRecordsTest, BuilderScoreWithChordsAndTablatureSavesTheSameBytesTwice)
{
    vq::test::ScoreBuilder score(2, 1);
    score.Tablature(1, 0);
    score.TabStem(1, 0, 0, 0, 4, 1, {{0, 3}, {2, 0}, {5, 12}});
    score.TabStem(1, 0, 8000, 1, 3, 0, {{1, 7}});
    CGuitarChunkData data;
    // These fields give the name expected below, D#min7b5/G. The kind "m" is spelled "min" there
    // because ConstructChordName is called with true; the older layouts test passes false and gets
    // "m".
    data.SetChordData(0x42, 0x05, "m", "7", "b5");
    data.MxSetDefault();
    data.MxSetShape(1, 3, CGuitarChunkData::kPlayed);
    data.MxSetTieBeg(0, 1);
    data.MxSetTieEnd(0, 5);
    score.GuitarChord(0, 0, 4000, data, 2);
    // A chord with untouched default data and no display mode given, so that the defaults go
    // through the round trip too.
    CGuitarChunkData bare;
    score.GuitarChord(0, 0, 9000, bare);

    const Bytes first = score.Save();
    ASSERT_FALSE(first.empty());
    const auto second = ReloadScoreStream(first);
    ASSERT_TRUE(second.has_value());
    // Both sides are optionals and second holds a value, so a reload that fails counts as a
    // mismatch instead of being dereferenced.
    EXPECT_EQ(ReloadScoreStream(*second), second);

    auto grid = LoadGrid(*second);
    ASSERT_TRUE(grid->IsValid());
    std::vector<int> pitches;
    int chords = 0;
    for (vq::CMeasureChunk* pChunk : grid->manager->GetSystemRef(0)->GetMeasureRef(0)->GetChunks()) {
        if (auto* pChord = dynamic_cast<CGuitarChordChunk*>(pChunk)) {
            ++chords;
            // The position tells the filled chord from the bare one at 9000, which is counted but
            // not looked into.
            if (pChord->GetLogicalPos() == 4000) {
                std::string name;
                pChord->GetData().ConstructChordName(name, true);
                EXPECT_EQ(name, "D#min7b5/G");
                EXPECT_EQ(pChord->GetDisplayMode(), 2);
                // The ties set on string 0, beginning 1 and end 5, have to survive the reloads
                // inside this one packed word.
                EXPECT_EQ(pChord->GetData().strings[0], 0x5180);
            }
        }
    }
    // Without this count the test would pass even if the loop had met no chord and so run none of
    // its checks.
    EXPECT_EQ(chords, 2);
    for (vq::CMeasureChunk* pChunk : grid->manager->GetSystemRef(0)->GetMeasureRef(1)->GetChunks()) {
        // Both stems are in this measure; position 0 selects the event with the three-note stem
        // and skips the one at 8000. If no event matched, pitches would stay empty and the
        // comparison below would fail.
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk); pVE && pVE->GetLogicalPos() == 0) {
            auto* pStem = dynamic_cast<CTabulatureStemChunk*>(pVE->GetVoiceChunk(0));
            ASSERT_NE(pStem, nullptr);
            pStem->GetStoredMidiPitches(pitches);
        }
    }
    // Standard tuning from the bottom line: 52, 57, 62, 67, 71, 76.
    EXPECT_EQ(pitches, (std::vector<int>{55, 62, 88}));
}

TEST(TabulatureRecordsTest, OlderLayoutsLoadTheirDefaults)
{
    // One row per layout. The pairs 514/515 and 578/579 stand on either side of a change: the
    // display mode is read from 515 on, the velocity and stored pitch from 579 on, and earlier
    // files get 0, 85 and 0.
    struct Case
    {
        int version;
        int velocity;
        int storedPitch;
        int displayMode;
    };
    const Case cases[] = {{512, 85, 0, 0}, {514, 85, 0, 0}, {515, 85, 0, 2}, {578, 85, 0, 2}, {579, 100, 57, 2}};
    for (const Case& c : cases) {
        const Bytes stream = ZAZStreamBuilder()
                                 .Header(ZAZTag("ZAZ "), static_cast<uint16_t>(c.version))
                                 .Record(ZAZTag("vert"), 1, EventBody(2))
                                 .Record(ZAZTag("tstm"), 2, TabStemBody(1, {3}, c.version))
                                 .Record(ZAZTag("tnot"), 3, TabNoteBody(2, 4, 9, c.version))
                                 .Record(ZAZTag("guch"), 4, ChordBody(c.version))
                                 .Get();
        auto grid = LoadGrid(stream);
        ASSERT_TRUE(grid->IsValid()) << c.version;
        auto* pStem = FindFirst<CTabulatureStemChunk>(*grid);
        ASSERT_NE(pStem, nullptr) << c.version;
        ASSERT_EQ(pStem->GetNotes().size(), 1u) << c.version;
        const CTabulatureNoteChunk* pNote = pStem->GetFirstNote();
        EXPECT_EQ(pNote->GetString(), 4) << c.version;
        EXPECT_EQ(pNote->GetFret(), 9) << c.version;
        EXPECT_EQ(pNote->GetBaseVelocity(), c.velocity) << c.version;
        // The stored pitch is the record's own value and is not worked out from the fret: string 4
        // at fret 9 would sound 71 + 9 = 80 in standard tuning, while version 579 gives 57.
        EXPECT_EQ(pNote->GetStoredMidiPitch(), c.storedPitch) << c.version;
        auto* pChord = FindFirst<CGuitarChordChunk>(*grid);
        ASSERT_NE(pChord, nullptr) << c.version;
        EXPECT_EQ(pChord->GetDisplayMode(), c.displayMode) << c.version;
        std::string name;
        pChord->GetData().ConstructChordName(name, false);
        EXPECT_EQ(name, "D#m7/G") << c.version;
        EXPECT_EQ(pChord->GetData().strings[5], 6) << c.version;
    }
}

// Stricter than the builder's round trip: the stream is put together by hand, so a single load and
// save must reproduce the input itself, byte for byte.
TEST(TabulatureRecordsTest, CurrentRecordsReadBackByteIdentical)
{
    const Bytes stream = ZAZStreamBuilder()
                             .Header()
                             .Record(ZAZTag("vert"), 1, EventBody(2))
                             .Record(ZAZTag("tstm"), 2, TabStemBody(1, {3, 4}))
                             .Record(ZAZTag("tnot"), 3, TabNoteBody(2, 0, 5))
                             .Record(ZAZTag("tnot"), 4, TabNoteBody(2, 3, 0))
                             .Record(ZAZTag("guch"), 5, ChordBody(586))
                             .Record(ZAZTag("guch"), 6, ChordBody(586, 0x05))
                             .Get();
    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, stream);
}

TEST(TabulatureRecordsTest, DamagedFieldsAndRivalClaimsLoadSoundly)
{
    // A kind that fills its four bytes is cut inside the field; a note named twice and a note
    // naming another stem end with one owner or none.
    const Bytes stream = ZAZStreamBuilder()
                             .Header()
                             .Record(ZAZTag("vert"), 1, EventBody(2))
                             .Record(ZAZTag("tstm"), 2, TabStemBody(1, {3, 4, 3}))
                             .Record(ZAZTag("tnot"), 3, TabNoteBody(2, 200, 5))
                             .Record(ZAZTag("tnot"), 4, TabNoteBody(9, 1, 5))
                             .Record(ZAZTag("guch"), 5, ChordBody(586, 0x65, "majX"))
                             .Get();
    auto grid = LoadGrid(stream);
    ASSERT_TRUE(grid->IsValid());
    auto* pStem = FindFirst<CTabulatureStemChunk>(*grid);
    ASSERT_NE(pStem, nullptr);
    ASSERT_EQ(pStem->GetNotes().size(), 1u);
    EXPECT_EQ(pStem->GetFirstNote()->GetID(), 3u);
    auto* pChord = FindFirst<CGuitarChordChunk>(*grid);
    ASSERT_NE(pChord, nullptr);
    // "majX" leaves no room for a terminator in four bytes, so the last character gives way to it.
    EXPECT_STREQ(pChord->GetData().kind, "maj");
    const auto saved = ReloadScoreStream(stream);
    ASSERT_TRUE(saved.has_value());
    // The first save may differ from the damaged input, so it is the repaired stream that has to
    // be stable.
    EXPECT_EQ(ReloadScoreStream(*saved), saved);

    // A string beyond the staff's lines sounds nothing rather than reading past the tuning.
    vq::test::ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pBuilt = score.TabStem(0, 0, 0, 0, 4, 0, {{200, 5}, {0, 12}});
    ASSERT_NE(pBuilt, nullptr);
    EXPECT_EQ(pBuilt->GetFirstNote()->GetMidiPitch(), 0);
    // The valid neighbour still sounds: open string 0 is 52, and fret 12 makes 64.
    EXPECT_EQ(pBuilt->GetLastNote()->GetMidiPitch(), 64);
}

TEST(TabulaturePitchTest, PitchChangesAndDragsKeepTheSoundingPitch)
{
    vq::test::ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pStem = score.TabStem(0, 0, 0, 0, 4, 1, {{0, 0}, {1, 0}});
    ASSERT_NE(pStem, nullptr);
    CTabulatureNoteChunk* pLow = pStem->GetFirstNote();
    CTabulatureNoteChunk* pHigh = pStem->GetLastNote();
    // Both notes are on open strings, and fret 0 does not count, so the result is the kNoFret
    // marker.
    EXPECT_EQ(pStem->GetMinNonZeroFret(), CTabulatureStemChunk::kNoFret);
    EXPECT_EQ(pStem->GetSubCommand2(nullptr), CTabulatureStemChunk::kOneDotCommand);

    // The current string first: 64 stays on the bottom string at fret 12.
    pLow->SetMidiPitch(64, nullptr);
    EXPECT_EQ(pLow->GetString(), 0);
    EXPECT_EQ(pLow->GetFret(), 12);
    // Below every open string: unchanged.
    pLow->SetMidiPitch(40, nullptr);
    EXPECT_EQ(pLow->GetFret(), 12);
    // Past fret 24 on the current string: the first string from the bottom that reaches it.
    pHigh->SetMidiPitch(88, nullptr);
    EXPECT_EQ(pHigh->GetString(), 3);
    EXPECT_EQ(pHigh->GetFret(), 21);
    // Puts the note back on open string 1, sounding 57, so that the drag below finds a neighbour
    // one line above pLow.
    pHigh->SetParamDirect(CTabulatureNoteChunk::kParamString, 1);
    pHigh->SetParamDirect(CTabulatureNoteChunk::kParamFret, 0);

    // Dragging the bottom note down does nothing; up one line swaps it with the note there.
    const int32_t line0 = 0x8000000 | (pStem->GetFirstLine() << 8);
    pLow->RealizeMoveTo(nullptr, CTabulatureNoteChunk::kEditPointString, line0 - 1024);
    EXPECT_EQ(pLow->GetString(), 0);
    pLow->RealizeMoveTo(nullptr, CTabulatureNoteChunk::kEditPointString, line0 + 512);
    // The swap recomputes both frets to hold the pitches: 64 - 57 = 7 on string 1 for pLow, and 57
    // - 52 = 5 on string 0 for pHigh. The smaller, 5, is the stem's lowest nonzero fret.
    EXPECT_EQ(pLow->GetString(), 1);
    EXPECT_EQ(pLow->GetMidiPitch(), 64);
    EXPECT_EQ(pHigh->GetString(), 0);
    EXPECT_EQ(pHigh->GetMidiPitch(), 57);
    EXPECT_EQ(pStem->GetMinNonZeroFret(), 5);

    // A tuning of the tablature clef replaces the standard one.
    score.Measure(0, 0)->GetBeginingClef()->SetMidiPitchForTabulatureStringDirect(0, 50);
    // The fret stays 5 and the pitch is worked out from the clef's tuning when asked for: 50 + 5 =
    // 55.
    EXPECT_EQ(pHigh->GetMidiPitch(), 55);
}

TEST(TabulatureEditTest, ConversionKeepsTwoVoicesAndNoMoreNotesThanStrings)
{
    vq::test::ScoreBuilder score(1, 1);
    vq::CStemChunk* pStem = score.Chord(0, 0, 0, 0, 4, 1, {0x88000, 0x88002, 0x88004, 0x88006});
    ASSERT_NE(pStem, nullptr);
    ASSERT_NE(score.Rest(0, 0, 0, 1, 4), nullptr);
    ASSERT_NE(score.Chord(0, 0, 0, 2, 4, 0, {0x88008}), nullptr);
    // The pitches are copied out as numbers before the conversion, because a tablature stem then
    // takes the chord's place in voice 0 and pStem is not used again.
    std::vector<int> stored;
    for (vq::CNoteChunk* pNote : pStem->GetNotes()) {
        pNote->StoreMidiPitch();
        stored.push_back(pNote->GetStoredMidiPitch());
    }
    CVerticalEventChunk* pVE = score.Event(0, 0, 0);
    EXPECT_FALSE(pVE->IsTabulatureVE());
    // Three strings, tuned 40, 45 and 50.
    score.Measure(0, 0)->SetFavouriteMeasureParamDirect(vq::CMeasure::kLineCount, 3);
    score.Clef(0, 0, vq::CLEF_TABULATURE);
    ASSERT_TRUE(pVE->IsTabulatureVE());

    pVE->Tabulature_Convert(nullptr, true);
    auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pVE->GetVoiceChunk(0));
    ASSERT_NE(pTab, nullptr);
    EXPECT_EQ(pTab->GetDuration(), 4);
    EXPECT_EQ(pTab->GetNumDots(), 1);
    std::vector<int> pitches;
    for (const CTabulatureNoteChunk* pNote : pTab->GetNotes())
        pitches.push_back(pNote->GetMidiPitch());
    // The first three notes keep their pitches and the fourth is dropped, one note for each
    // string.
    EXPECT_EQ(pitches, std::vector<int>(stored.begin(), stored.begin() + 3));
    // The rest in voice 1 passes through as it is, while the chord in voice 2 is gone, as
    // tablature keeps two voices.
    EXPECT_EQ(pVE->GetVoiceChunk(1)->GetTag(), vq::CRestChunk::kTag);
    EXPECT_EQ(pVE->GetVoiceChunk(2), nullptr);
    EXPECT_TRUE(pVE->HasTabulatureStems());
    // With a single tablature stem in the event, its base fret equals that stem's lowest nonzero
    // fret. The next check makes sure that a real fret was found and not the kNoFret marker on
    // both sides.
    EXPECT_EQ(pVE->Tabulature_GetBaseFret(), pTab->GetMinNonZeroFret());
    EXPECT_LT(pVE->Tabulature_GetBaseFret(), CTabulatureStemChunk::kNoFret);
    std::vector<CTabulatureNoteChunk*> all;
    pVE->Tabulature_GetAllNotes(all);
    EXPECT_EQ(all.size(), 3u);

    const auto saved = ReloadScoreStream(score.Save());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(ReloadScoreStream(*saved), saved);
}

TEST(TabulatureEditTest, PastesKeepStringsFretsAndPitches)
{
    vq::test::ScoreBuilder score(2, 1);
    score.Tablature(1, 0);
    CTabulatureStemChunk* pSource = score.TabStem(1, 0, 0, 0, 5, 2, {{1, 3}, {4, 0}});
    ASSERT_NE(pSource, nullptr);
    // The copy goes to another event and also from voice 0 to voice 1; value, dots, strings and
    // frets must not depend on either.
    auto* pCopy = dynamic_cast<CTabulatureStemChunk*>(
        pSource->PasteCopyOfSelfToVerticalEventChunk(score.Event(1, 0, 9000), 1, nullptr));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetDuration(), 5);
    EXPECT_EQ(pCopy->GetNumDots(), 2);
    ASSERT_EQ(pCopy->GetNotes().size(), 2u);
    EXPECT_EQ(pCopy->GetLastNote()->GetString(), 4);
    EXPECT_EQ(pCopy->GetFirstNote()->GetFret(), 3);
    // Into a notation staff as a chord.
    CDurationChunk* pChordCopy = pSource->PasteCopyOfSelfToVerticalEventChunk(score.Event(0, 0, 4000), 0, nullptr);
    ASSERT_NE(pChordCopy, nullptr);
    EXPECT_EQ(pChordCopy->GetTag(), vq::CStemChunk::kTag);

    // A notation note pasted onto tablature sounds its stored pitch.
    vq::CStemChunk* pChord = score.Chord(0, 0, 0, 0, 4, 0, {0x88004});
    ASSERT_NE(pChord, nullptr);
    vq::CNoteChunk* pNote = pChord->GetFirstNote();
    // The stored pitch has to be set before the paste, since it decides where the note lands on
    // the strings.
    pNote->StoreMidiPitch();
    pNote->SetBaseVelocityDirect(99);
    CTabulatureNoteChunk* pTabNote = pNote->PasteCopyOfSelfToTabulatureStemChunk(pCopy, nullptr);
    ASSERT_NE(pTabNote, nullptr);
    EXPECT_EQ(pTabNote->GetMidiPitch(), pNote->GetStoredMidiPitch());
    EXPECT_EQ(pTabNote->GetBaseVelocity(), 99);
}

TEST(TabulatureEditTest, OfferedOperationsFollowToolAndCommand)
{
    using namespace vq::ToolFlags;
    // The chunks belong to no score and are built on the stack; the table below keeps plain
    // pointers to them, so they must stay declared before it. The stem's arguments after the id
    // are its value and dots.
    CTabulatureStemChunk dotted(1, 4, 6);
    CTabulatureStemChunk plain(2, 4, 0);
    CTabulatureNoteChunk note(3, 0, 0);
    CGuitarChordChunk chord(4);
    struct Case
    {
        const char* name;
        vq::CChunk* chunk;
        unsigned int tool;
        unsigned int command;
        unsigned int modifiers;
        bool expected;
    };
    // Six dots is the limit, so dotted refuses a further dot while plain accepts one. Command
    // 12345 is accepted for erasing, and with the force modifier even when no tool flag is set.
    const Case cases[] = {
        {"stem: value command", &plain, kInsert, 16404, 0, true},
        {"stem: dot below 6 dots", &plain, kInsert, 16432, 0, true},
        {"stem: dot at 6 dots", &dotted, kInsert, 16432, 0, false},
        {"stem: tuplet at 6 dots", &dotted, kInsert, 16500, 0, false},
        {"stem: remove dot without dots", &plain, kSelect, 16433, 0, false},
        {"stem: remove dot with dots", &dotted, kSelect, 16433, 0, true},
        {"stem: erase", &plain, kErase, 12345, 0, true},
        {"stem: forced", &plain, 0, 12345, kForceModifier, true},
        {"note: duration command", &note, kInsert, 16409, 0, true},
        {"note: empty command", &note, kInsert | kEmptyCommand, 0, 0, true},
        {"note: other command", &note, kInsert, 16410, 0, false},
        {"chord: own command", &chord, kInsert, 16531, 0, true},
        {"chord: select without command", &chord, kSelect, 0, 0, true},
        {"chord: signatures tool", &chord, kSignatures, 999, 0, true},
        {"chord: other command", &chord, kInsert, 16404, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.chunk->IsOperationRealizable(nullptr, c.tool, c.command, c.modifiers), c.expected) << c.name;
    // Two dots have a command of their own, no dots give 0, and six dots still report the one-dot
    // command.
    EXPECT_EQ(dotted.GetSubCommand2(nullptr), CTabulatureStemChunk::kOneDotCommand);
    EXPECT_EQ(plain.GetSubCommand2(nullptr), 0);
    EXPECT_EQ(plain.GetMainCommand(nullptr), 16403);
    EXPECT_EQ(CTabulatureStemChunk(5, 7, 2).GetSubCommand2(nullptr), CTabulatureStemChunk::kTwoDotsCommand);
}

TEST(TabulatureEditTest, VoiceChangesMergesAndCreationKeepOneOwnerPerNote)
{
    vq::test::ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    CTabulatureStemChunk* pStem = score.TabStem(0, 0, 0, 0, 4, 1, {{0, 3}, {1, 5}});
    ASSERT_NE(pStem, nullptr);
    // Taken while the stem is still in place: the stem leaves the event below once its last note
    // moves away, and the later steps work through pVE.
    CVerticalEventChunk* pVE = pStem->GetVE();
    CTabulatureNoteChunk* pUpper = pStem->GetLastNote();

    // Voice 3 is the second tablature voice: a stem of the same value and dots is made there.
    pUpper->ChangeVoice(nullptr, 3);
    auto* pSecond = dynamic_cast<CTabulatureStemChunk*>(pVE->GetVoiceChunk(1));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pUpper->GetParent(), pSecond);
    EXPECT_EQ(pSecond->GetDuration(), 4);
    EXPECT_EQ(pSecond->GetNumDots(), 1);
    // The last note of the first stem joins it, and the empty stem goes.
    pStem->GetFirstNote()->ChangeVoice(nullptr, 1);
    EXPECT_EQ(pVE->GetVoiceChunk(0), nullptr);
    ASSERT_EQ(pSecond->GetNotes().size(), 2u);

    // A merge takes the notes on free strings and the shorter value; the rest stays behind.
    auto* pOther = dynamic_cast<CTabulatureStemChunk*>(CTabulatureStemChunk::Create(nullptr, pVE, 0, 5));
    ASSERT_NE(pOther, nullptr);
    // An existing tablature stem in the voice is returned instead of being replaced, and its value
    // stays 5, as the merge below shows.
    EXPECT_EQ(CTabulatureStemChunk::Create(nullptr, pVE, 0, 3), pOther);
    ASSERT_NE(CTabulatureNoteChunk::CreateOnLine(nullptr, pOther, 0), nullptr);
    // Two steps of pitch position make one string, so 2 * 4 above the bottom line is string 4.
    ASSERT_NE(CTabulatureNoteChunk::CreateOnPitch(nullptr, pOther, 0x88000 + 2 * 4), nullptr);
    EXPECT_EQ(pOther->GetLastNote()->GetString(), 4);
    // pSecond already holds strings 0 and 1, so the note on string 4 moves over and the one on
    // string 0 stays in pOther. Of the values 4 and 5, the larger number is the shorter duration,
    // hence 5.
    pSecond->MergeWith(nullptr, pOther);
    EXPECT_EQ(pSecond->GetNotes().size(), 3u);
    EXPECT_EQ(pOther->GetNotes().size(), 1u);
    EXPECT_EQ(pSecond->GetDuration(), 5);
    pOther->RemoveSelf(true);

    // A rest gives way to a new tablature stem.
    vq::CRestChunk* pRest = score.Rest(0, 0, 8000, 0, 4);
    ASSERT_NE(pRest, nullptr);
    CDurationChunk* pMade = CTabulatureStemChunk::Create(nullptr, pRest->GetVE(), 0, 4);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->GetTag(), CTabulatureStemChunk::kTag);
    // Pastes a copy, so pSecond keeps its own note and the new stem is not saved empty.
    ASSERT_NE(pSecond->GetFirstNote()->PasteCopyOfSelfToTabulatureStemChunk(static_cast<CTabulatureStemChunk*>(pMade),
                                                                            nullptr),
              nullptr);

    // After all these moves the score must still save and reload to the same bytes.
    const auto saved = ReloadScoreStream(score.Save());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(ReloadScoreStream(*saved), saved);
}

} // namespace
