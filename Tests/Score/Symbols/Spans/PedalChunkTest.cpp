// Pedal marks and pedal lines: the controller events they stand for, their copies on the other
// staves of a grand staff, their records and their drawing.

#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"

#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using vq::CLongPedalChunkData;
using vq::CLongPedalStepChunk;
using vq::CPedalChunk;
using vq::IControlChange;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::ScoreBuilder;

using Events = std::vector<std::pair<int, int>>;

// (voice, value) of every event; each must be a sustain controller.
Events EventsOf(const IControlChange& source)
{
    Events events;
    for (int i = 0; i < source.GetEventCount(); ++i) {
        // EXPECT lets the loop go on after a wrong controller, so the event still lands in the
        // list and the caller's comparison shows the whole sequence.
        EXPECT_EQ(source.GetControllerNumber(i), 64);
        events.emplace_back(source.GetControllerVoice(i), source.GetValue(i));
    }
    return events;
}

// Every controller source in the measure, in chunk order.
std::vector<IControlChange*> SourcesIn(const vq::CMeasure* pMeasure)
{
    std::vector<IControlChange*> sources;
    // The cast goes from a chunk to an interface, so a chunk that sends no controllers gives null
    // and is skipped. Marks, line steps and their copies on a partner staff come out alike, and
    // tests can index them by their place in the measure.
    for (vq::CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* pSource = dynamic_cast<IControlChange*>(pChunk))
            sources.push_back(pSource);
    }
    return sources;
}

int CountTag(const vq::CMeasure* pMeasure, uint32_t tag)
{
    return static_cast<int>(std::count_if(pMeasure->GetChunks().begin(), pMeasure->GetChunks().end(),
                                          [tag](const vq::CMeasureChunk* pChunk) { return pChunk->GetTag() == tag; }));
}

// Rows 0 and 1 are a piano's grand staff; row 2 stands alone.
ScoreBuilder Piano()
{
    ScoreBuilder score(3, 2);
    score.GrandStaff(0, 1);
    return score;
}

// Each of the four voices gets a 0 before its 127, so a pedal that is already down is lifted
// before it is pressed again.
const Events kDown = {{0, 0}, {0, 127}, {1, 0}, {1, 127}, {2, 0}, {2, 127}, {3, 0}, {3, 127}};
const Events kRelease = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
// Voice by voice this is a release followed by a press: the single 0 of kRelease, then the 0 and
// 127 of kDown. That makes three events a voice and twelve in all.
const Events kChange = {{0, 0}, {0, 0}, {0, 127}, {1, 0}, {1, 0}, {1, 127},
                        {2, 0}, {2, 0}, {2, 127}, {3, 0}, {3, 0}, {3, 127}};

TEST(PedalChunkTest, MarkSendsItsEventsOnEveryStaffOfItsGrandStaff)
{
    ScoreBuilder score = Piano();
    // The two marks stand on different staves of the pair, so the test covers copying both
    // downwards, from row 0 to row 1, and upwards, from row 1 to row 0.
    CPedalChunk* pDown = CPedalChunk::Create(nullptr, score.Measure(0, 0), CPedalChunk::kPedalDown, 8192);
    CPedalChunk* pRelease = CPedalChunk::Create(nullptr, score.Measure(1, 0), CPedalChunk::kRelease, 16384);
    CPedalChunk* pAlone = CPedalChunk::Create(nullptr, score.Measure(2, 0), CPedalChunk::kPedalDown, 0);
    ASSERT_TRUE(pDown && pRelease && pAlone);

    for (int row = 0; row < 2; ++row) {
        // Either staff holds one real mark and one copy: row 0 has the press itself and a copy of
        // the release, row 1 the reverse. Chunk order follows position, so the press at 8192 comes
        // before the release at 16384 on both.
        const std::vector<IControlChange*> sources = SourcesIn(score.Measure(row, 0));
        // This has to be an ASSERT, since the lines after it index the first two entries.
        ASSERT_EQ(sources.size(), 2u) << row;
        EXPECT_EQ(EventsOf(*sources[0]), kDown) << row;
        EXPECT_EQ(EventsOf(*sources[1]), kRelease) << row;
        // Time runs at 5.25 units a position here: 8192 * 5.25 = 43008. The same ratio turns the
        // 86016 set further down into position 16384.
        EXPECT_EQ(sources[0]->GetMidiTimePos(3), 43008u) << row;
    }
    // Row 2 has no partner staff, so its mark makes no copy. The count of one source there also
    // shows that the marks of the grand staff do not spill onto it.
    EXPECT_TRUE(pAlone->GetVisiting().empty());
    EXPECT_EQ(SourcesIn(score.Measure(2, 0)).size(), 1u);

    vq::CVisitingPedalChunk* pCopy = pDown->GetVisitingForStaff(score.Staff(1));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetOwner(), pDown);
    // A copy answers command 0 where its owner answers kDownCommand, and it draws nothing. It
    // exists for its events, so the pedal sign appears on the owner's staff alone.
    EXPECT_EQ(pCopy->GetMainCommand(nullptr), 0);
    EXPECT_EQ(pDown->GetMainCommand(nullptr), CPedalChunk::kDownCommand);
    vq::test::RecordingScoreDC dc;
    pCopy->Draw(&dc, nullptr, 0, false);
    EXPECT_TRUE(dc.Take().empty());

    // Position is kept in step in both directions. Setting it on the owner reaches the copy at
    // once, without a pedal check in between.
    pDown->SetLogicalPos(20000);
    EXPECT_EQ(pCopy->GetLogicalPos(), 20000);
    // A copy's event moved in time moves the mark, and the mark its copies.
    pCopy->OpSetMidiTimePos(nullptr, nullptr, 0, 86016);
    EXPECT_EQ(pDown->GetLogicalPos(), 16384);
    EXPECT_EQ(pCopy->GetLogicalPos(), 16384);

    // The brace goes; the copies go at the next pedal check.
    score.Staff(0)->SetBracketing(nullptr, vq::CStaff::kDefaultBracketFlags);
    score.Staff(1)->SetBracketing(nullptr, vq::CStaff::kDefaultBracketFlags);
    score.Manager().ChceckPedals();
    // The release was created on this staff, so it must outlive the check. Only the copy of row
    // 0's press goes from here, and the copy of the release goes from row 0.
    EXPECT_EQ(CountTag(score.Measure(1, 0), CPedalChunk::kTag), 1);
    EXPECT_EQ(CountTag(score.Measure(1, 0), vq::CVisitingPedalChunk::kTag), 0);
    EXPECT_EQ(CountTag(score.Measure(0, 0), vq::CVisitingPedalChunk::kTag), 0);
    EXPECT_TRUE(pDown->GetVisiting().empty());
}

TEST(PedalChunkTest, UnknownKindIsKeptAndActsAsARelease)
{
    // The pairs are value and byte width. The last field is the kind, two bytes wide, and 5 is a
    // value the class has no meaning for.
    const Bytes body = vq::test::Fields({{0, 4}, {10, 4}, {0x087FF900, 4}, {0, 1}, {5, 2}});
    const Bytes stream = vq::test::ZAZStreamBuilder().Record(CPedalChunk::kTag, 1, body).Get();
    auto loader = vq::test::MakeLoader(stream);
    vq::test::LoadedList loaded;
    ASSERT_TRUE(loaded.list.Load(*loader));
    auto* pMark = dynamic_cast<CPedalChunk*>(*loaded.list.begin());
    ASSERT_NE(pMark, nullptr);
    pMark->OnFinishLoading();
    EXPECT_EQ(pMark->GetKind(), 5);
    // An unknown kind takes the events of a release, a single 0 for each voice, so it can never
    // leave the pedal held down.
    EXPECT_EQ(EventsOf(*pMark), kRelease);
    EXPECT_EQ(pMark->GetWidthFactor(), 2);
    vq::CZAZSaver saver(vq::CString(""));
    pMark->Save(saver, false);
    // The saved bytes equal the loaded ones, so kind 5 must be written back as it was read.
    // Replacing it with kRelease while loading would play the same but fail here.
    EXPECT_EQ(saver.CopyBuffer(), stream);
    pMark->CalculateChunkRectangles(0, 0, 1000, 600);
    vq::test::RecordingScoreDC dc;
    pMark->Draw(&dc, nullptr, 0, false);
    // The last argument is 0 here and 1 for a pedal-down mark, so the unknown kind is also drawn
    // as something other than a press. The x of 0 comes from position 10, which is less than one
    // unit into a width of 1000.
    EXPECT_EQ(dc.Take(), (std::vector<std::string>{"SetDefaultColor(0, -1)", "DrawPedalSymbol(0, 0x87ff900, 0)",
                                                   "RestoreColor(1)"}));
}

TEST(PedalChunkTest, RemovedMarkTakesItsCopies)
{
    ScoreBuilder score = Piano();
    CPedalChunk* pDown = CPedalChunk::Create(nullptr, score.Measure(1, 1), CPedalChunk::kPedalDown, 100);
    ASSERT_EQ(CountTag(score.Measure(0, 1), vq::CVisitingPedalChunk::kTag), 1);
    EXPECT_TRUE(pDown->Remove(nullptr, nullptr));
    // IsEmpty is stricter than counting tags: neither the mark nor its copy may leave a chunk of
    // any kind behind in the two measures.
    EXPECT_TRUE(score.Measure(0, 1)->IsEmpty());
    EXPECT_TRUE(score.Measure(1, 1)->IsEmpty());
}

// A line from the start of system 0 to system 1 with two changes between.
CLongPedalChunkData* LineWithTwoChanges(ScoreBuilder& score, int nSubType)
{
    // The two changes are created in reverse order of time, the one in system 1 first. When the
    // helper returns, the steps stand in score order: 1000 and 20000 in system 0, then 8000 and
    // 24000 in system 1. The tests below index GetSteps() by that order.
    CLongPedalChunkData* pLine =
        CLongPedalChunkData::CreateLongPedal(nullptr, nSubType, score.Measure(0, 0), 1000, score.Measure(0, 1), 24000);
    CLongPedalStepChunk::Create(nullptr, score.Measure(0, 1), 8000, pLine);
    CLongPedalStepChunk::Create(nullptr, score.Measure(0, 0), 20000, pLine);
    pLine->CheckMeasures();
    return pLine;
}

TEST(PedalChunkTest, LineStepsSendEventsByTheirRole)
{
    ScoreBuilder score = Piano();
    CLongPedalChunkData* pLine = LineWithTwoChanges(score, CLongPedalChunkData::kNotched);
    ASSERT_EQ(pLine->GetSteps().size(), 4u);
    EXPECT_EQ(pLine->GetPieces().size(), 2u);
    for (int row = 0; row < 2; ++row) {
        Events all;
        std::vector<Events> perSource;
        // Reading the systems in turn gives the sources in playing order, so a step's place in the
        // list shows its role: the first presses, the middle two change, the last releases. Row 1
        // must give the same list from copies alone.
        for (int column = 0; column < 2; ++column) {
            for (IControlChange* pSource : SourcesIn(score.Measure(row, column)))
                perSource.push_back(EventsOf(*pSource));
        }
        EXPECT_EQ(perSource, (std::vector<Events>{kDown, kChange, kChange, kRelease})) << row;
    }
    EXPECT_EQ(SourcesIn(score.Measure(2, 0)).size(), 0u);
    // A step's role comes from its place in a line. One that belongs to no line has no role, and
    // therefore no events.
    CLongPedalStepChunk unattached(99);
    EXPECT_EQ(unattached.GetEventCount(), 0);
}

// A step's copy changes hands whole: the new owner lists it once and the old one no more.
TEST(PedalChunkTest, AStepsCopyIsAssignedToOneStepAtATime)
{
    ScoreBuilder score = Piano();
    CLongPedalChunkData* pLine = LineWithTwoChanges(score, CLongPedalChunkData::kNotched);
    CLongPedalStepChunk* pFirst = pLine->GetSteps()[0];
    CLongPedalStepChunk* pSecond = pLine->GetSteps()[1];
    // The grand staff has one other staff, so a step has exactly one copy. front() on the next
    // line relies on it.
    ASSERT_EQ(pFirst->GetVisiting().size(), 1u);
    vq::CLongPedalStepVisitingChunk* pCopy = pFirst->GetVisiting().front();
    pSecond->AssignVisitingPedal(pCopy);
    // The repeated call is deliberate: assigning a copy to the step that already owns it must not
    // list it a second time.
    pSecond->AssignVisitingPedal(pCopy);
    EXPECT_EQ(pCopy->GetOwner(), pSecond);
    EXPECT_TRUE(pFirst->GetVisiting().empty());
    EXPECT_EQ(std::count(pSecond->GetVisiting().begin(), pSecond->GetVisiting().end(), pCopy), 1);
    // The copy asks its owner for its events. Under the first step, a press, it had eight; under
    // the second, a change, it has twelve.
    EXPECT_EQ(pCopy->GetEventCount(), pSecond->GetEventCount()) << "it speaks for its new owner";
    pSecond->DeassignVisitingPedal(pCopy);
    EXPECT_EQ(pCopy->GetOwner(), nullptr);
    EXPECT_EQ(std::count(pSecond->GetVisiting().begin(), pSecond->GetVisiting().end(), pCopy), 0);
    // Without an owner the copy has nothing to speak for and reports no events, much like a step
    // without a line. It can still be handed to a step again, as the next call does.
    EXPECT_EQ(pCopy->GetEventCount(), 0);
    pFirst->AssignVisitingPedal(pCopy);
    EXPECT_EQ(pCopy->GetOwner(), pFirst);
}

TEST(PedalChunkTest, MiddleStepMovedAcrossABarlineChangesMeasure)
{
    ScoreBuilder score = Piano();
    CLongPedalChunkData* pLine = LineWithTwoChanges(score, CLongPedalChunkData::kNotched);
    CLongPedalStepChunk* pMiddle = pLine->GetSteps()[1];
    ASSERT_EQ(pMiddle->GetLogicalPos(), 20000);
    pMiddle->MoveTo(score.Measure(0, 1), 4000);
    EXPECT_EQ(vq::PedalVisiting::MeasureOf(*pMiddle), score.Measure(0, 1));
    // Score order is now 1000 in system 0, then 4000, 8000 and 24000 in system 1. The moved step
    // passes none of its neighbours, so its index stays 1.
    EXPECT_EQ(pLine->GetSteps()[1], pMiddle) << "still the second step: first in its new system";
    EXPECT_EQ(pLine->GetPieces().size(), 2u);
    // The copy on the lower staff changes measure with its step: the copies were split two and two
    // between the systems, and are now three and one.
    EXPECT_EQ(CountTag(score.Measure(1, 1), vq::CLongPedalStepVisitingChunk::kTag), 3);
    EXPECT_EQ(CountTag(score.Measure(1, 0), vq::CLongPedalStepVisitingChunk::kTag), 1);
}

TEST(PedalChunkTest, MarksAndLinesSaveWithoutTheirCopies)
{
    ScoreBuilder score = Piano();
    CPedalChunk::Create(nullptr, score.Measure(0, 0), CPedalChunk::kPedalDown, 8192);
    CPedalChunk::Create(nullptr, score.Measure(1, 1), CPedalChunk::kRelease, 100);
    LineWithTwoChanges(score, CLongPedalChunkData::kSlanted);
    const Bytes saved = score.Save();
    // Tags are searched for as four raw bytes, without the string's closing zero, anywhere in the
    // saved stream.
    for (const char* tag : {"pdv~", "lpv~", "ped~"})
        EXPECT_EQ(std::search(saved.begin(), saved.end(), tag, tag + 4), saved.end()) << tag;

    const auto first = vq::test::ReloadScoreStream(saved);
    ASSERT_TRUE(first.has_value());
    // The second round is compared with the first, not with the original save: once a score has
    // been loaded and saved, doing so again must change nothing.
    EXPECT_EQ(vq::test::ReloadScoreStream(*first), first);
    const auto grid = vq::test::LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    const vq::CMeasure* pLower = grid->manager->GetSystemRef(0)->GetMeasureRef(1);
    // The one copy belongs to the press on row 0. The release stands in system 1, so it adds
    // nothing to this measure, and of the line's four steps only the two in system 0 have copies
    // here.
    EXPECT_EQ(CountTag(pLower, vq::CVisitingPedalChunk::kTag), 1) << "copies are rebuilt after loading";
    EXPECT_EQ(CountTag(pLower, vq::CLongPedalStepVisitingChunk::kTag), 2);
    const auto& spans = grid->manager->GetStaffRef(0)->GetLongSymbols();
    ASSERT_EQ(spans.size(), 1u);
    auto* pLine = dynamic_cast<CLongPedalChunkData*>(spans.front());
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->GetSubType(), CLongPedalChunkData::kSlanted);
    EXPECT_EQ(pLine->GetSteps().size(), 4u);
    EXPECT_EQ(pLine->GetPieces().size(), 2u);
}

TEST(PedalChunkTest, AStepJoinsOneLineOnce)
{
    // Line 1 lists step 3 twice; line 2 lists it too, but the step's record names line 1.
    auto line = [](std::initializer_list<uint32_t> steps) {
        Bytes body = vq::test::Fields({{0, 4}, {0, 4}, {0, 4}, {0, 1}, {8, 2}, {0x087FF000, 4}, {0x900, 4}});
        // The body ends with a two-byte count and then that many four-byte step ids. Duplicates
        // are written as given, so the loader gets to see them.
        body = vq::test::Join(body, vq::test::Fields({{static_cast<uint32_t>(steps.size()), 2}}));
        for (uint32_t id : steps)
            body = vq::test::Join(body, vq::test::Fields({{id, 4}}));
        return body;
    };
    const Bytes stream = vq::test::ZAZStreamBuilder()
                             .Record(ZAZTag("ped-"), 1, line({3, 3, 4}))
                             .Record(ZAZTag("ped-"), 2, line({3, 4}))
                             .Record(ZAZTag("ped^"), 3, vq::test::Fields({{0, 4}, {10, 4}, {1, 4}}))
                             .Record(ZAZTag("ped^"), 4, vq::test::Fields({{0, 4}, {20, 4}, {2, 4}}))
                             .Get();
    auto loader = vq::test::MakeLoader(stream);
    vq::test::LoadedList loaded;
    ASSERT_TRUE(loaded.list.Load(*loader));
    vq::CScoreIDMap map;
    loaded.list.CreateMap(map);
    // Connecting needs the complete map, because the line records come before the steps they list.
    // It therefore runs as a second pass after loading.
    for (vq::CScoreObject* pObject : loaded.list)
        pObject->ConnectSelf(map);
    auto* pFirst = dynamic_cast<CLongPedalChunkData*>(map[1]);
    auto* pSecond = dynamic_cast<CLongPedalChunkData*>(map[2]);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(pFirst->GetSteps(), std::vector<CLongPedalStepChunk*>{dynamic_cast<CLongPedalStepChunk*>(map[3])});
    EXPECT_EQ(pSecond->GetSteps(), std::vector<CLongPedalStepChunk*>{dynamic_cast<CLongPedalStepChunk*>(map[4])});
    // Deleting a step leaves no pointer behind in either line.
    loaded.list.Remove(map[3]);
    // The step leaves the list before it is deleted, so the list is not left holding it. Nobody
    // tells the line, so the step's own destruction has to take it out of there. map[3] must not
    // be used after this.
    delete map[3];
    EXPECT_TRUE(pFirst->GetSteps().empty());
}

TEST(PedalChunkTest, PastedLineKeepsItsKindAndDropsStepsOfUnpastedMeasures)
{
    // A degenerate first system only 100 wide, as the page-independent pieces were measured on.
    ScoreBuilder score(2, 2);
    score.Width(0, 100);
    CLongPedalChunkData* pLine = LineWithTwoChanges(score, CLongPedalChunkData::kSlanted);
    // Only system 0 was pasted, onto row 1.
    const uint32_t pastedId = score.Measure(0, 0)->GetID();
    vq::CMeasure* pTarget = score.Measure(1, 0);
    // The lookup stands in for the paste's table of measures. It returns null for the measure of
    // system 1, and the steps at 8000 and 24000 are dropped with it.
    auto findMeasure = [pastedId, pTarget](uint32_t id, int32_t) { return id == pastedId ? pTarget : nullptr; };
    CLongPedalChunkData* pCopy = pLine->PasteCopyOfSelf(score.Staff(1), nullptr, findMeasure, 100);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetSubType(), CLongPedalChunkData::kSlanted);
    ASSERT_EQ(pCopy->GetSteps().size(), 2u);
    // The last argument of the paste shifts the positions: 1000 + 100 = 1100 and 20000 + 100 =
    // 20100.
    EXPECT_EQ(pCopy->GetSteps()[0]->GetLogicalPos(), 1100);
    EXPECT_EQ(pCopy->GetSteps()[1]->GetLogicalPos(), 20100);
    EXPECT_TRUE(pCopy->IsUsefull());

    ASSERT_EQ(pCopy->GetPieces().size(), 1u);
    pCopy->GetPieces().front()->CalculateChunkRectangles(0, 600);
    vq::test::RecordingScoreDC dc;
    pCopy->GetPieces().front()->Draw(&dc, nullptr, 0, false);
    // In a measure 100 wide, 1100 falls at x 3 and 20100 at 61. The former middle step is now the
    // line's end, so the piece and the whole line end at the same x.
    EXPECT_EQ(dc.Take(),
              (std::vector<std::string>{"SetDefaultColor(0, -1)", "DrawLongPedalN(3, 3, 61, 61, 0x87ff000, 0x87ff900)",
                                        "RestoreColor(1)"}));

    auto nowhere = [](uint32_t, int32_t) -> vq::CMeasure* { return nullptr; };
    // With no measure found the paste still returns a line, but one without steps. Callers have to
    // ask IsUsefull() and not just test for null.
    EXPECT_FALSE(pLine->PasteCopyOfSelf(score.Staff(1), nullptr, nowhere, 0)->IsUsefull());
}

TEST(PedalChunkTest, MarksAndLinesDrawTheirShapes)
{
    ScoreBuilder score = Piano();
    vq::test::RecordingScoreDC dc;
    CPedalChunk* pDown = CPedalChunk::Create(nullptr, score.Measure(0, 0), CPedalChunk::kPedalDown, 16384);
    pDown->CalculateChunkRectangles(100, 20, 1000, 600);
    // The left edge is 620: 100 + 20, plus 500 because position 16384 lies halfway across the
    // width of 1000. The sign's box is three times the height of 600 wide.
    EXPECT_EQ(pDown->GetRect()->right, 620 + 3 * 600);
    pDown->Draw(&dc, nullptr, 0, false);
    EXPECT_EQ(dc.Take(), (std::vector<std::string>{"SetDefaultColor(0, -1)", "DrawPedalSymbol(620, 0x87ff900, 1)",
                                                   "RestoreColor(1)"}));

    // System 0 made degenerate, 100 wide, system 1 10668: the first piece runs from x 3 to 100 of its measure,
    // the second (the line's rest) is 7813 long; the change at 20000 lies at 61.
    const struct
    {
        int subType;
        std::vector<std::string> log;
    } cases[] = {
        {CLongPedalChunkData::kSlanted,
         {"SetDefaultColor(0, -1)", "DrawLongPedalN(53, 53, 150, 7963, 0x87ff000, 0x87ff900)", "RestoreColor(1)"}},
        {CLongPedalChunkData::kNotched,
         {"SetDefaultColor(0, -1)", "DrawLongPedalMultiV(53, 53, 150, 7963, 0x87ff000, 0x87ff900, 58)",
          "RestoreColor(1)"}},
    };
    // The pieces are laid out from x 50, so the line starts at 50 + 3 = 53, the piece ends at 50 +
    // 100 = 150 and the whole line at 150 + 7813 = 7963. The notched form also passes its change
    // measured from the piece's start: 61 - 3 = 58.
    for (const auto& c : cases) {
        ScoreBuilder lines = Piano();
        lines.Width(0, 100);
        CLongPedalChunkData* pLine = LineWithTwoChanges(lines, c.subType);
        ASSERT_EQ(lines.Measure(0, 0)->GetCurrentWidth(), 100);
        auto* pPiece = pLine->GetPieces().front();
        pPiece->CalculateChunkRectangles(50, 600);
        pPiece->Draw(&dc, nullptr, 0, false);
        // Take() also empties the log, which lets one recorder serve the mark above and both cases
        // here.
        EXPECT_EQ(dc.Take(), c.log) << c.subType;
    }
}

TEST(PedalChunkTest, StepsGiveEditPointsThatMoveTheStepAndSetBaseAndHeight)
{
    // Before the score: the steps give their points back when they go.
    vq::CEditShapePoint::Pool pool(vq::CEditShapePoint::Pool::kGrowStep);
    ScoreBuilder score = Piano();
    CLongPedalChunkData* pLine = LineWithTwoChanges(score, CLongPedalChunkData::kNotched);
    auto* pPiece = pLine->GetPieces().front();
    pPiece->CalculateChunkRectangles(50, 600);
    std::vector<int> list;
    pPiece->CreateEditShapePoints(pool, list, vq::CStaffRect{});
    const vq::CMeasure* pMeasure = score.Measure(0, 0);
    const int32_t base = pLine->GetBasePitchEx();
    ASSERT_EQ(pLine->GetHeight(), 9 * 256);
    // Where they lie, how they move, what they do, and their flags: every step point passes x
    // relative to the line staff.
    using Point = std::tuple<int32_t, int32_t, int, int, int32_t>;
    std::vector<Point> points;
    for (const int index : list) {
        const vq::CEditShapePoint& point = pool[index];
        // points.size() is the number collected so far, as the point is added after this check.
        // The first two points belong to the opening step and the third to the change.
        EXPECT_EQ(point.GetChunk(), pLine->GetSteps()[points.size() < 2 ? 0 : 1]);
        points.emplace_back(point.GetX(), point.GetY(), point.GetMoveType(), point.GetChunkIndex(), point.GetFlags());
    }
    const int32_t staffRelative = vq::CEditShapePoint::kStaffRelativeX;
    const std::vector<Point> expected = {
        {50 + vq::PedalVisiting::CurrentX(pMeasure, 1000), base, 3, 3, staffRelative},
        {50 + vq::PedalVisiting::CurrentX(pMeasure, 1000), base + 2304, 3, 5, staffRelative},
        // Half the height of nine staff steps.
        {50 + vq::PedalVisiting::CurrentX(pMeasure, 20000), base + 1152, 2, 1, staffRelative},
    };
    EXPECT_EQ(points, expected);
    // The piece of system 0 offers points for its own two steps. Those in system 1 belong to the
    // other piece.
    EXPECT_EQ(list.size(), 3u);

    CLongPedalStepChunk* pFirst = pLine->GetSteps()[0];
    const int32_t firstX = vq::PedalVisiting::CurrentX(pMeasure, 1000);
    // The point index is a combination of bits. kMoveStepPoint alone takes x and ignores y, while
    // kBasePoint or kHeightPoint added to it makes y count as well.
    pFirst->RealizeMoveTo(nullptr, CLongPedalStepChunk::kMoveStepPoint | CLongPedalStepChunk::kBasePoint, firstX,
                          base - 512);
    EXPECT_EQ(pLine->GetBasePitchEx(), base - 512);
    pFirst->RealizeMoveTo(nullptr, CLongPedalStepChunk::kMoveStepPoint | CLongPedalStepChunk::kHeightPoint, firstX,
                          base + 1024);
    // The height is measured from the base as the previous drag left it: (base + 1024) - (base -
    // 512) = 1536.
    EXPECT_EQ(pLine->GetHeight(), 1536);
    // The comparison is made in x, since going from position to x and back may round to a
    // neighbouring position.
    EXPECT_EQ(vq::PedalVisiting::CurrentX(pMeasure, pFirst->GetLogicalPos()), firstX) << "dropped where it was";

    // The middle step dragged past the barline lands in the next measure of the staff.
    CLongPedalStepChunk* pMiddle = pLine->GetSteps()[1];
    // x counts from the start of the step's present measure, so one past its width is already
    // beyond the barline. The y of 0 must have no effect.
    pMiddle->RealizeMoveTo(nullptr, CLongPedalStepChunk::kMoveStepPoint, pMeasure->GetCurrentWidth() + 1, 0);
    EXPECT_EQ(vq::PedalVisiting::MeasureOf(*pMiddle), score.Measure(0, 1));
    EXPECT_EQ(pLine->GetBasePitchEx(), base - 512) << "a move point leaves the height alone";
}

} // namespace

namespace {

// Measure 1 is laid out twice as wide as measure 0 and measure 0 half as wide as measure 1: a
// step dragged past a barline runs on at the scale of the measure it enters.
TEST(PedalChunkTest, AStepDraggedPastABarlineRunsOnAtTheEnteredMeasuresScale)
{
    constexpr int32_t kBeginZone = 100;
    constexpr int32_t kEnd = vq::CMeasureChunk::kMeasureEnd;
    ScoreBuilder score = Piano();
    score.LaidOut(0, 0, 80, kBeginZone).LaidOut(0, 1, 80, kBeginZone);
    // Past its begin zone measure 1 spans 2 * kEnd, two units of x for a position, against one
    // unit for a position in measure 0.
    score.System(1)->SetCurrentWidth(kBeginZone + 2 * kEnd);
    CLongPedalChunkData* pLine = LineWithTwoChanges(score, CLongPedalChunkData::kNotched);
    // The steps are held by pointer because the two drags swap them across the barline, after
    // which their old indexes would not name them.
    CLongPedalStepChunk* pInFirst = pLine->GetSteps()[1];
    CLongPedalStepChunk* pInSecond = pLine->GetSteps()[2];
    ASSERT_EQ(vq::PedalVisiting::MeasureOf(*pInFirst), score.Measure(0, 0));
    ASSERT_EQ(vq::PedalVisiting::MeasureOf(*pInSecond), score.Measure(0, 1));
    // 4100 past the inside of measure 0: half as many positions in measure 1.
    pInFirst->RealizeMoveTo(nullptr, CLongPedalStepChunk::kMoveStepPoint, kBeginZone + kEnd + 4100, 0);
    EXPECT_EQ(vq::PedalVisiting::MeasureOf(*pInFirst), score.Measure(0, 1));
    // The 4100 units are read at measure 1's two units a position: 4100 / 2 = 2050. Keeping the
    // scale of the measure it left would give 4100.
    EXPECT_EQ(pInFirst->GetLogicalPos(), 2050);
    // 3000 before the inside of measure 1: twice as many positions back in measure 0.
    pInSecond->RealizeMoveTo(nullptr, CLongPedalStepChunk::kMoveStepPoint, kBeginZone - 3000, 0);
    EXPECT_EQ(vq::PedalVisiting::MeasureOf(*pInSecond), score.Measure(0, 0));
    // Going back, the 3000 units count at measure 0's one unit a position, so the step lands 3000
    // positions before its end. At measure 1's scale it would be 1500.
    EXPECT_EQ(pInSecond->GetLogicalPos(), kEnd - 3000);
}

} // namespace
