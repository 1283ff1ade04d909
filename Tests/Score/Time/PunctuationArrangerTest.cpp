// Horizontal spacing of a system: the room events claim, the common positions of equal times
// across staves, widening, and how clefs, graces and other symbols follow the events.

#include "Score/Time/PunctuationArranger.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace vq;
using vq::test::ScoreBuilder;

constexpr uint32_t kMiddle = 0x88004;
// The favourite notehead width of a 10668-wide system: (609 x 9) / 8 = 685 of 10668.
constexpr int W = 2104;

// Events claim the sizes a test gives them.
class SizedArranger : public CPunctuationArranger
{
public:
    using CPunctuationArranger::CPunctuationArranger;
    std::map<const CVerticalEventChunk*, std::pair<int, int>> sizes;
    std::vector<TimeSlot>& Slots() { return m_slots; }

protected:
    int CalculateLeftSize(const CVerticalEventChunk* pVE) const override
    {
        auto it = sizes.find(pVE);
        return it == sizes.end() ? 0 : it->second.first;
    }
    int CalculateRightSize(const CVerticalEventChunk* pVE) const override
    {
        auto it = sizes.find(pVE);
        return it == sizes.end() ? 0 : it->second.second;
    }
};

struct Spacing : ::testing::Test
{
    ScoreBuilder score{2, 1};

    Spacing()
    {
        score.Width(0, CSystem::kDefaultFavouriteWidth);
        score.System(0)->SetCurrentWidthByFactor(1.0);
        score.Time(0, 4, 4);
        score.Meter(0, 0, 4, 4).Meter(1, 0, 4, 4);
    }
    void Time()
    {
        score.Measure(0, 0)->SetupTimePositions(false);
        score.Measure(1, 0)->SetupTimePositions(false);
        score.System(0)->UpdateFullTime();
    }
    std::vector<int> EventPositions(int row)
    {
        std::vector<int> positions;
        for (CMeasureChunk* pChunk : score.Measure(row, 0)->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            if (pVE && pVE->GetGraceType() == kGraceNone)
                positions.push_back(pChunk->GetLogicalPos());
        }
        return positions;
    }
    // Staff 0: halves at 0 and 86016; staff 1: quarters.
    void TwoStaves()
    {
        score.Chord(0, 0, 1000, 0, CDurationChunk::kHalf, 0, {kMiddle});
        score.Chord(0, 0, 16000, 0, CDurationChunk::kHalf, 0, {kMiddle});
        for (int x : {1000, 9000, 17000, 25000})
            score.Chord(1, 0, x, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        Time();
    }
};

TEST_F(Spacing, RoomAtTheStartAfterTheEndAndForClefs)
{
    score.Clef(1, 0, 2).Clef(1, 0, 2, 5000);
    score.Chord(1, 0, 8000, 0, 5, 0, {kMiddle}, kGraceAcciaccatura);
    for (int x : {1000, 9000, 17000, 25000})
        score.Chord(1, 0, x, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    Time();
    // Events without size of their own, so that only the fixed margins count.
    SizedArranger arranger(score.System(0), nullptr, false, 0, 1);
    arranger.GenerateTimeInfo();
    const auto& timeSlots = arranger.GetTimeSlots();
    ASSERT_EQ(timeSlots.size(), 4u);
    // 2W before time 0, 3W for the clef before the second note, W after the last chunk.
    EXPECT_EQ(timeSlots[0].nLeft, 2 * W);
    EXPECT_EQ(timeSlots[1].nLeft, 3 * W);
    EXPECT_EQ(timeSlots[3].nRight, W);
    EXPECT_EQ(timeSlots[1].staffPositions[0], CPunctuationArranger::kNoPosition);
    EXPECT_EQ(timeSlots[1].staffPositions[1], 9000);

    arranger.Punctuate();
    // free = 32768 - 6W = 20144, a quarter's share 5036.
    EXPECT_EQ(EventPositions(1), (std::vector<int>{4208, 15556, 20592, 25628}));
    // The grace asks for the unit before its main note, but the events' room check keeps it
    // g = W + W/4 away; the clef, asking for 2W before the note, keeps g before the grace.
    const int32_t g = W + W / 4;
    const CMeasure* measure = score.Measure(1, 0);
    const CVerticalEventChunk* grace = measure->FindVEforLogical(15556 - g, false, false);
    ASSERT_NE(grace, nullptr);
    EXPECT_EQ(grace->GetLogicalPos(), 15556 - g);
    EXPECT_EQ(grace->GetGraceType(), kGraceAcciaccatura);
    EXPECT_EQ(measure->GetClefForPos(15556 - 2 * g)->GetLogicalPos(), 15556 - 2 * g);
    EXPECT_EQ(measure->GetFirstChunk(CClefChunk::kTag)->GetLogicalPos(), 0);
}

// The width a system's notes need is the widest rooms of each time across its staves, with the
// graces and a clef before a note and the margins at the barlines, in the favourite width.
TEST_F(Spacing, TheWidthTheNotesNeedIsTheRoomOfEachTimesWidestEvents)
{
    score.Clef(1, 0, 2).Clef(1, 0, 2, 5000);
    score.Chord(1, 0, 8000, 0, 5, 0, {kMiddle}, kGraceAcciaccatura);
    TwoStaves();
    SizedArranger arranger(score.System(0), nullptr, false, 0, 1);
    // In quarters of a notehead, by staff and position.
    const std::map<std::pair<int, int>, std::pair<int, int>> sizes = {
        {{0, 1000}, {4, 8}}, {{0, 16000}, {8, 4}},  {{1, 1000}, {0, 4}},   {{1, 8000}, {4, 4}},
        {{1, 9000}, {4, 4}}, {{1, 17000}, {12, 0}}, {{1, 25000}, {0, 12}},
    };
    for (const auto& [where, size] : sizes) {
        const CVerticalEventChunk* pVE = score.Measure(where.first, 0)->FindVEforLogical(where.second, false, false);
        ASSERT_NE(pVE, nullptr) << where.first << " " << where.second;
        arranger.sizes[pVE] = size;
    }
    // Time 0: 2W + W before, 2W after the half; the second quarter: W, its grace's 2W and the
    // clef's 3W before, W after; the second half: 3W before the quarter, W and the barline's W
    // after the half; the last quarter: 3W and the barline's W after. 21W in all.
    const int64_t favourite = score.System(0)->GetFavouriteWidth();
    EXPECT_EQ(arranger.RoomsWidth(),
              (21 * W * favourite + CPunctuationArranger::kMeasureWidth - 1) / CPunctuationArranger::kMeasureWidth);
    arranger.GenerateTimeInfo();
    int64_t claimed = 0;
    for (const CPunctuationArranger::TimeSlot& slot : arranger.GetTimeSlots())
        claimed += int64_t{slot.nLeft} + slot.nRight;
    EXPECT_EQ(claimed, 21 * W) << "what the spacing shares out";
}

// Right of an event, the room of its noteheads and flag, as the stem layout of its voices
// measures it.
TEST_F(Spacing, EventsClaimTheRoomTheirStemsMeasure)
{
    score.Chord(1, 0, 1000, 0, CDurationChunk::kQuarter + 1, 0, {kMiddle}); // an eighth, flagged
    score.Chord(1, 0, 9000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    Time();

    CPunctuationArranger measured(score.System(0), nullptr, false, 0, 1);
    SizedArranger sizeless(score.System(0), nullptr, false, 0, 1);
    measured.GenerateTimeInfo();
    sizeless.GenerateTimeInfo();
    ASSERT_EQ(measured.GetTimeSlots().size(), 2u);
    ASSERT_EQ(sizeless.GetTimeSlots().size(), 2u);
    EXPECT_GT(measured.GetTimeSlots()[0].nRight, sizeless.GetTimeSlots()[0].nRight);
}

// A rest claims its width right of its event: a half 8 quarters of a notehead, a quarter and an
// eighth 4. Half, quarter, eighth, eighth: 2W + 2W, W, W and W + W after the last, a fixed room of
// 8W; the free 32768 - 8W = 15936 is shared by time.
TEST_F(Spacing, RestColumnsTakeTheirWidth)
{
    score.Rest(1, 0, 1000, 0, CDurationChunk::kHalf);
    score.Rest(1, 0, 9000, 0, CDurationChunk::kQuarter);
    score.Rest(1, 0, 17000, 0, CDurationChunk::kQuarter + 1);
    score.Rest(1, 0, 25000, 0, CDurationChunk::kQuarter + 1);
    Time();
    CPunctuationArranger arranger(score.System(0), nullptr, false, 0, 1);
    arranger.GenerateTimeInfo();
    std::vector<int> rights;
    for (const CPunctuationArranger::TimeSlot& slot : arranger.GetTimeSlots())
        rights.push_back(slot.nRight);
    EXPECT_EQ(rights, (std::vector<int>{2 * W, W, W, 2 * W}));
    arranger.Punctuate();
    // 4208; + 2W + 7968; + W + 3984; + W + 1992.
    EXPECT_EQ(EventPositions(1), (std::vector<int>{4208, 16384, 22472, 26568}));
}

// Rests, chords and a clef change in one measure: the rests' widths add to the chords' own room
// and the clef's.
TEST_F(Spacing, RestsBesideChordsAndAClef)
{
    score.Chord(1, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    score.Clef(1, 0, 2, 5000);
    score.Rest(1, 0, 9000, 0, CDurationChunk::kHalf);
    score.Rest(1, 0, 25000, 0, CDurationChunk::kQuarter);
    Time();
    CPunctuationArranger arranger(score.System(0), nullptr, false, 0, 1);
    arranger.GenerateTimeInfo();
    const auto& timeSlots = arranger.GetTimeSlots();
    ASSERT_EQ(timeSlots.size(), 3u);
    const int chordRight = timeSlots[0].nRight;
    EXPECT_EQ(timeSlots[1].nLeft, 3 * W);
    EXPECT_EQ(timeSlots[1].nRight, 2 * W);
    EXPECT_EQ(timeSlots[2].nRight, 2 * W);
    arranger.Punctuate();
    // The fixed room: 2W + the chord's, 3W + 2W, 2W; the rest shared by time, a quarter a fourth.
    const int share = (32768 - 9 * W - chordRight) / 4;
    const int second = 2 * W + chordRight + share + 3 * W;
    EXPECT_EQ(EventPositions(1), (std::vector<int>{2 * W, second, second + 2 * W + 2 * share}));
}

TEST_F(Spacing, EqualTimesShareOnePositionAcrossStaves)
{
    TwoStaves();
    CPunctuationArranger(score.System(0), nullptr, false, 0, 1).Punctuate();
    EXPECT_EQ(EventPositions(0), (std::vector<int>{4208, 16384}));
    EXPECT_EQ(EventPositions(1), (std::vector<int>{4208, 10296, 16384, 24576}));
}

TEST_F(Spacing, OneStaffRunMovesOnlyItsStaff)
{
    TwoStaves();
    score.Measure(1, 0)->Punctuate(nullptr);
    EXPECT_EQ(EventPositions(0), (std::vector<int>{1000, 16000}));
    // Its timeSlots still come from both staves.
    EXPECT_EQ(EventPositions(1), (std::vector<int>{4208, 10296, 16384, 24576}));
}

TEST_F(Spacing, TightContentWidensOnce)
{
    struct Case
    {
        int size;
        bool allowResize;
        int32_t width;
        int position;
    };
    const Case cases[] = {
        // 29456 of 32768: less than 8192 free.
        {44, true, 13335, 21879},
        {44, false, 10668, 27352},
        // 43132: ceil(10668 x 43132 / 32768 x 1.25).
        {70, true, 17553, 24921},
        // Kept at its width, the rooms shrink alike to fill it: 41028 x 32768 / 43132.
        {70, false, 10668, 31169},
    };
    // One event, put back at 1000 for each case.
    score.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kMiddle});
    CVerticalEventChunk* event = score.Event(0, 0, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        score.Width(0, CSystem::kDefaultFavouriteWidth);
        event->MoveTo(nullptr, 1000);
        Time();
        SizedArranger arranger(score.System(0), nullptr, c.allowResize, 0, 1);
        arranger.sizes[event] = {c.size, 0};
        arranger.Punctuate();
        EXPECT_EQ(score.System(0)->GetFavouriteWidth(), c.width);
        EXPECT_EQ(event->GetLogicalPos(), c.position);
    }
}

TEST_F(Spacing, InterpolatesOtherSymbolsBetweenEvents)
{
    SizedArranger arranger(score.System(0), nullptr, false, 0, 1);
    auto slot = [](int32_t x, int32_t position) {
        CPunctuationArranger::TimeSlot s;
        s.nPosition = position;
        s.staffPositions = {x, CPunctuationArranger::kNoPosition};
        return s;
    };
    arranger.Slots() = {slot(8000, 10000), slot(24000, 20000)};
    EXPECT_EQ(arranger.CalculateNewPos(0, 16000), 15000);
    EXPECT_EQ(arranger.CalculateNewPos(0, 4000), 5000);
    EXPECT_EQ(arranger.CalculateNewPos(0, 28000), 20000 + 12768 * 4000 / 8768);
    // A staff without events keeps every place.
    EXPECT_EQ(arranger.CalculateNewPos(1, 16000), 16000);
    // A symbol at 0 on the spot of an event at 0: nothing to interpolate over.
    arranger.Slots() = {slot(0, 4208)};
    EXPECT_EQ(arranger.CalculateNewPos(0, 0), 0);
}

TEST_F(Spacing, LoneWholeRestGoesToTheMiddle)
{
    score.Rest(0, 0, 3000, 0, CDurationChunk::kWhole);
    score.System(0)->Punctuate(nullptr);
    EXPECT_EQ(EventPositions(0), (std::vector<int>{16384}));
}

// Quarters written tighter than the room a clef keeps from its notes, with a bass clef between
// the second and the third: spaced, the notes move apart and the clef stays between them, so
// that it still rules the third and fourth only. (It went back to the measure's start, where the
// first two read in it too.)
TEST_F(Spacing, AClefAmongTightNotesStaysBetweenThem)
{
    for (int x : {1000, 2000, 3000, 4000})
        score.Chord(0, 0, x, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    score.Clef(0, 0, CLEF_BASS, 2500);
    Time();
    score.System(0)->Punctuate(nullptr);
    std::vector<const CVerticalEventChunk*> events;
    const CMeasureChunk* pClef = nullptr;
    int clefAfter = -1;
    for (const CMeasureChunk* pChunk : score.Measure(0, 0)->GetChunks()) {
        if (pChunk->GetTag() == CClefChunk::kTag && pChunk->GetLogicalPos() != 0) {
            pClef = pChunk;
            clefAfter = static_cast<int>(events.size());
        } else if (const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk)) {
            events.push_back(pVE);
        }
    }
    ASSERT_EQ(events.size(), 4U);
    ASSERT_NE(pClef, nullptr);
    EXPECT_EQ(clefAfter, 2) << "clef at " << pClef->GetLogicalPos();
    EXPECT_EQ(events[2]->GetClef(), pClef);
    EXPECT_EQ(events[3]->GetClef(), pClef);
    EXPECT_NE(events[1]->GetClef(), pClef);
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_GT(events[i]->GetLogicalPos() - events[i - 1]->GetLogicalPos(), W) << "note " << i;
}

TEST_F(Spacing, NothingMovesWithoutDuration)
{
    ScoreBuilder bare(1, 1);
    bare.Event(0, 0, 5000);
    bare.System(0)->Punctuate(nullptr);
    EXPECT_EQ(bare.Measure(0, 0)->GetFirstChunk(CVerticalEventChunk::kTag)->GetLogicalPos(), 5000);
}

} // namespace

namespace {

// A system too narrow for its four quarters widens only when the document lets it.
TEST(SystemSpacing, TheDocumentsConstraintDecidesWhetherATightSystemWidens)
{
    for (const bool bConstrain : {true, false}) {
        vq::test::PlacedScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 1);
        grid.Width(0, 2000);
        grid.Time(0, 4, 4).Meter(0, 0, 4, 4);
        for (int beat = 0; beat < 4; ++beat)
            grid.Chord(0, 0, 1000 + beat * 8000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        builder.Finish();
        builder.Document().SetPropertyValue_bool(8352, bConstrain);
        CSystem* pSystem = builder.Part(0).GetSystemManager()->GetSystemRef(0);
        pSystem->SetCurrentWidthByFactor(1.0);
        pSystem->Punctuate(nullptr);
        EXPECT_EQ(pSystem->GetFavouriteWidth() > 2000, !bConstrain) << bConstrain;
    }
}

} // namespace

namespace {

// The spacing moves events, the span markers beside them, clefs and the symbols between them; the
// file it leaves is the same whether an undo history records the moves or not, and undo gives
// the file from before the spacing back.
TEST(SystemSpacing, WithOrWithoutAHistoryTheSpacingLeavesTheSameFile)
{
    const auto build = [](vq::test::OperationTestDocument& doc) {
        ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
        for (int column = 0; column < 2; ++column) {
            grid.Width(column, CSystem::kDefaultFavouriteWidth);
            grid.Meter(0, column, 4, 4);
            for (int beat = 0; beat < 4; ++beat)
                grid.Chord(0, column, 1000 + beat * 7000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        }
        grid.Time(0, 4, 4);
        grid.Clef(0, 1, CLEF_BASS, 7500);
        grid.Slur(0, 0, 5000, 1, 12000);
        grid.Tuplet(0, 0, 900, 0, 15100);
        grid.Spanning<CHairpinChunkData>(0, 0, 3000, 1, 20000, 1);
        doc.Finish();
        for (int column = 0; column < 2; ++column)
            doc.System(column)->SetCurrentWidthByFactor(1.0);
    };
    vq::test::PlacedOperationTestDocument recorded;
    vq::test::PlacedOperationTestDocument direct;
    build(recorded);
    build(direct);
    ASSERT_EQ(recorded.Save(), direct.Save());
    vq::test::ExpectUndoRedoBytes(
        recorded,
        [](vq::test::OperationTestDocument& doc, CScoreOperator& op) {
            for (int column = 0; column < 2; ++column)
                doc.System(column)->Punctuate(&op);
        },
        "spaced");
    for (int column = 0; column < 2; ++column)
        direct.System(column)->Punctuate(nullptr);
    EXPECT_EQ(recorded.Save(), direct.Save());
}

// A dynamic under the second beat of a grand staff's upper staff (two eighths, then quarters),
// and its hidden copy on the lower staff, where halves run under them: spaced, the copy stays
// with its mark at the second beat, whichever staff's notes it stands between.
TEST(SystemSpacing, AGrandStaffDynamicsCopyStaysWithItsMark)
{
    vq::test::PlacedOperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(2, 1);
    grid.Width(0, CSystem::kDefaultFavouriteWidth);
    grid.Time(0, 4, 4).Meter(0, 0, 4, 4).Meter(1, 0, 4, 4).GrandStaff(0, 1);
    constexpr ZAZ_DURATION kEighthValue = CDurationChunk::kQuarter + 1;
    grid.Chord(0, 0, 1000, 0, kEighthValue, 0, {kMiddle});
    grid.Chord(0, 0, 5000, 0, kEighthValue, 0, {kMiddle});
    for (int x : {9000, 17000, 25000})
        grid.Chord(0, 0, x, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    grid.Chord(1, 0, 1000, 0, CDurationChunk::kHalf, 0, {kMiddle});
    grid.Chord(1, 0, 17000, 0, CDurationChunk::kHalf, 0, {kMiddle});
    auto* pMark = grid.Place<CDynaSymbolChunk>(0, 0, 9000, 3);
    // Below the upper staff's middle line: the copy goes to the staff below.
    pMark->SetBasePitchExDirect(0x08800200);
    doc.Finish();
    doc.System(0)->SetCurrentWidthByFactor(1.0);
    CScoreOperator& op = doc.Operator();
    op.BeginOperation(0);
    doc.Manager(0)->SetupDynamics(&op);
    CDynaSymbolChunk* pCopy = doc.Find<CDynaSymbolChunk>(doc.Measure(1, 0));
    ASSERT_NE(pCopy, nullptr);
    ASSERT_TRUE(pCopy->IsHidden());
    ASSERT_EQ(pCopy->GetLogicalPos(), 9000);
    doc.System(0)->Punctuate(&op);
    op.FinishOperation();
    std::vector<int> events;
    for (CMeasureChunk* pChunk : doc.Measure(0, 0)->GetChunks()) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            events.push_back(pChunk->GetLogicalPos());
    }
    ASSERT_EQ(events.size(), 5u);
    ASSERT_NE(events[2], 9000) << "the spacing moves the notes";
    EXPECT_EQ(pMark->GetLogicalPos(), events[2]);
    EXPECT_EQ(pCopy->GetLogicalPos(), pMark->GetLogicalPos());
}

// A measure is spaced move by move, and a move that leaves its symbols in their order leaves
// its events' clefs and times as they were, so the measure is set up once at the end instead of
// at every move; a move that puts an event past another symbol sets it up at once. Whichever
// way each move went, the spaced measure is the one a set-up of the whole gives, with or without
// a history.
TEST(SystemSpacing, ASpacedMeasureIsSetUpAsAfterEveryMove)
{
    constexpr ZAZ_DURATION kEighthValue = CDurationChunk::kQuarter + 1;
    const auto build = [](vq::test::OperationTestDocument& doc) {
        ScoreBuilder& grid = doc.Builder().AddPart(2, 2);
        for (int column = 0; column < 2; ++column) {
            grid.Width(column, CSystem::kDefaultFavouriteWidth);
            for (int row = 0; row < 2; ++row)
                grid.Meter(row, column, 4, 4);
        }
        // A bass clef before the third quarter, a grace before the fourth, and a dynamic close
        // after the first, which the first passes on its way to its place.
        for (int x : {2000, 9000, 16000, 23000})
            grid.Chord(0, 0, x, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        grid.Clef(0, 0, CLEF_BASS, 12500);
        grid.Chord(0, 0, 22000, 0, kEighthValue, 0, {kMiddle}, kGraceAcciaccatura);
        grid.Place<CDynaSymbolChunk>(0, 0, 2500, 4);
        for (int beat = 0; beat < 4; ++beat) {
            grid.Chord(0, 1, 1000 + beat * 7000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
            grid.Chord(1, 1, 1000 + beat * 3500, 0, kEighthValue, 0, {kMiddle});
            grid.Chord(1, 1, 2750 + beat * 3500, 0, kEighthValue, 0, {kMiddle});
        }
        grid.Chord(1, 0, 1000, 0, CDurationChunk::kWhole, 0, {kMiddle});
        grid.Time(0, 4, 4);
        grid.Slur(0, 0, 2000, 1, 8000);
        grid.Spanning<CHairpinChunkData>(1, 0, 1500, 1, 12000, 1);
        doc.Finish();
        for (int column = 0; column < 2; ++column)
            doc.System(column)->SetCurrentWidthByFactor(1.0);
    };
    for (const bool bRecorded : {false, true}) {
        SCOPED_TRACE(bRecorded ? "with a history" : "without one");
        vq::test::PlacedOperationTestDocument doc;
        build(doc);
        doc.Operator().BeginOperation(0);
        for (int column = 0; column < 2; ++column)
            doc.System(column)->Punctuate(bRecorded ? &doc.Operator() : nullptr);
        doc.Operator().FinishOperation();
        const CMeasure* pFirst = doc.Measure(0, 0);
        std::vector<const CMeasureChunk*> order;
        for (const CMeasureChunk* pChunk : pFirst->GetChunks())
            order.push_back(pChunk);
        // Quarter, quarter, clef, quarter, grace, quarter: the clef rules the last three.
        std::vector<const CVerticalEventChunk*> events;
        int clefAt = -1;
        int clefIndex = -1;
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i]->GetTag() == CClefChunk::kTag && order[i]->GetLogicalPos() != 0) {
                clefAt = static_cast<int>(events.size());
                clefIndex = static_cast<int>(i);
            }
            if (const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(order[i]))
                events.push_back(pVE);
        }
        ASSERT_EQ(events.size(), 5U);
        std::string dump;
        for (const CMeasureChunk* pChunk : order)
            dump += std::to_string(pChunk->GetTag()) + "@" + std::to_string(pChunk->GetLogicalPos()) + " ";
        ASSERT_EQ(clefAt, 2) << "the clef follows the second quarter: " << dump;
        const auto* pDynamic = pFirst->GetFirstChunk(CDynaSymbolChunk::kTag);
        ASSERT_NE(pDynamic, nullptr);
        EXPECT_GT(pDynamic->GetLogicalPos(), events[0]->GetLogicalPos()) << dump;
        EXPECT_LT(pDynamic->GetLogicalPos(), events[1]->GetLogicalPos()) << dump;
        EXPECT_EQ(events[2]->GetClef(), order[static_cast<size_t>(clefIndex)]);
        EXPECT_EQ(events[4]->GetClef(), events[2]->GetClef());
        EXPECT_NE(events[1]->GetClef(), events[2]->GetClef());
        std::vector<int32_t> times;
        for (const CVerticalEventChunk* pVE : events)
            times.push_back(pVE->GetTimePos());
        const int32_t quarter = times[1];
        EXPECT_GT(quarter, 0);
        EXPECT_EQ(times, (std::vector<int32_t>{0, quarter, 2 * quarter, times[3], 3 * quarter}));
        const auto spaced = doc.Save();
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < 2; ++row) {
                doc.Measure(row, column)->SetupClefAndSignaturesinVEs();
                doc.Measure(row, column)->SetupTimePositions(false);
            }
        }
        EXPECT_EQ(doc.Save(), spaced) << "the spaced file is the set-up one";
    }
}

} // namespace
