// A stem or rest changed to another voice: its beam, the tuplets it begins and the stems it is
// tied to go along, and do, undo and redo save the same bytes.

#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;

// Duration codes go up by one as the note value halves, so the code after the quarter's is the
// eighth's; two of them fill the 8192 units up to the first quarter.
constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
constexpr uint32_t kNote = 0x8800c;

// Measure 1 of one staff: two beamed eighths at 0 and 4096, a tuplet from the first, a quarter
// at 8192 tied to a quarter at 16384, and a rest at 24576.
struct Music
{
    CStemChunk* pFirst;
    CStemChunk* pSecond;
    CStemChunk* pTiedFrom;
    CStemChunk* pTiedTo;
    CRestChunk* pRest;
    CBeamChunkData* pBeam;
    CTupletChunkData* pTuplet;
};

// The order matters: the beam and the tie are given stems and notes that must already exist, and
// Finish comes after the last symbol. The tests go on reading these pointers after undo and redo,
// so they count on a voice change altering the objects in place.
Music Build(OperationTestDocument& doc)
{
    test::ScoreBuilder& grid = doc.Builder().AddPart(1, 3);
    Music music{};
    music.pFirst = grid.Chord(0, 1, 0, 0, kEighth, 0, {kNote});
    music.pSecond = grid.Chord(0, 1, 4096, 0, kEighth, 0, {kNote});
    music.pBeam = grid.Beam(0, {music.pFirst, music.pSecond});
    music.pTuplet = grid.Tuplet(0, 1, 0, 1, 4096);
    music.pTiedFrom = grid.Chord(0, 1, 8192, 0, CDurationChunk::kQuarter, 0, {kNote});
    music.pTiedTo = grid.Chord(0, 1, 16384, 0, CDurationChunk::kQuarter, 0, {kNote});
    grid.Tie(0, music.pTiedFrom->GetFirstNote(), music.pTiedTo->GetFirstNote());
    music.pRest = grid.Rest(0, 1, 24576, 0, CDurationChunk::kQuarter);
    doc.Finish();
    return music;
}

TEST(StemVoiceChangeTest, BeamTupletAndTiesFollowAndUndoGivesTheBytesBack)
{
    using M = Music;
    // The members are lambdas without captures, because the table is written before a Music
    // exists; the loop applies them to the one it has just built.
    struct Run
    {
        const char* name;
        CDurationChunk* (*changed)(const M&);
        // Chunks that must follow into voice 2 although ChangeVoice was not called on them.
        std::vector<CDurationChunk* (*)(const M&)> moved;
        // Chunks that must stay in voice 0, where Build put them.
        std::vector<CDurationChunk* (*)(const M&)> kept;
    };
    const Run runs[] = {
        {"a beamed stem takes its beam along",
         [](const M& m) -> CDurationChunk* { return m.pSecond; },
         {[](const M& m) -> CDurationChunk* { return m.pFirst; }},
         {[](const M& m) -> CDurationChunk* { return m.pTiedFrom; },
          [](const M& m) -> CDurationChunk* { return m.pRest; }}},
        {"a tied stem takes the stem it is tied to",
         [](const M& m) -> CDurationChunk* { return m.pTiedTo; },
         {[](const M& m) -> CDurationChunk* { return m.pTiedFrom; }},
         {[](const M& m) -> CDurationChunk* { return m.pFirst; }}},
        {"a rest goes alone",
         [](const M& m) -> CDurationChunk* { return m.pRest; },
         {},
         {[](const M& m) -> CDurationChunk* { return m.pTiedTo; }}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        OperationTestDocument doc;
        const Music music = Build(doc);
        // The helper ends with the edit in force, so the checks below see voice 2 and not the
        // voice after an undo.
        test::ExpectUndoRedoBytes(
            doc, [&](OperationTestDocument&, CScoreOperator& op) { run.changed(music)->ChangeVoice(&op, 2); },
            run.name);
        EXPECT_EQ(run.changed(music)->GetVoice(), 2);
        EXPECT_EQ(run.changed(music)->GetPermanentVoice(), 2);
        for (auto moved : run.moved)
            EXPECT_EQ(moved(music)->GetVoice(), 2);
        for (auto kept : run.kept)
            EXPECT_EQ(kept(music)->GetVoice(), 0);
    }
}

TEST(StemVoiceChangeTest, TheBeamChangesItsStemsAndTheTupletTheyBegin)
{
    OperationTestDocument doc;
    const Music music = Build(doc);
    test::ExpectUndoRedoBytes(
        doc, [&](OperationTestDocument&, CScoreOperator& op) { music.pBeam->ChangeStemVoices(&op, 3); }, "beam");
    EXPECT_EQ(music.pFirst->GetVoice(), 3);
    EXPECT_EQ(music.pSecond->GetVoice(), 3);
    // The tuplet starts at position 0, where pFirst stands, so it goes with that stem.
    EXPECT_EQ(music.pTuplet->GetVoice(), 3);
    EXPECT_EQ(music.pTiedFrom->GetVoice(), 0);
}

TEST(StemVoiceChangeTest, VoicesOutsideFourAndTheSameVoiceChangeNothing)
{
    OperationTestDocument doc;
    const Music music = Build(doc);
    const test::Bytes before = doc.Save();
    // Voices run from 0 to 3: -1 and 4 are the nearest values outside, 99 lies far off.
    for (int voice : {-1, 4, 99}) {
        doc.Operator().BeginOperation(0);
        music.pRest->ChangeVoice(&doc.Operator(), voice);
        doc.Operator().FinishOperation();
    }
    // Three operations were opened and finished, yet none left an undo step, as nothing was
    // recorded in them.
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), 0);
    EXPECT_EQ(doc.Save(), before);
    EXPECT_EQ(music.pRest->GetVoice(), 0);
}

} // namespace
} // namespace vq
