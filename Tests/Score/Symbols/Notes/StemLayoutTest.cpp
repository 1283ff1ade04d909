// Note sides, stem ends and the calls a chord draws through the score drawing context.

#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using vq::CNoteChunk;
using vq::CStemChunk;
using vq::test::RecordingPools;
using vq::test::RecordingScoreDC;
using vq::test::ScoreBuilder;
using Log = std::vector<std::string>;

// Pitches appear in two scales here: a position counts staff steps, and an extended pitch is 256
// times that, so 0x88004 becomes 0x8800400. In staff-relative values the 0x80000 bit is dropped,
// which leaves 0x8004 on a staff whose lines run from 0x8000 to 0x8008.
constexpr uint32_t kMiddle = 0x88004;
// Most expected x values come from this line distance: a notehead is 160 * 9 / 8 = 180 wide, and
// half of that, 90, centres the marks.
constexpr int32_t kUnit = 160;
// The measure begins its inside at x 1000 and spans one x per logical position.
constexpr int32_t kBeginZone = 1000;

// A stem that a beam of two stems holds.
class BeamedStem : public CStemChunk
{
public:
    using CStemChunk::CStemChunk;
    // Answers true without any beam object, so a single stem is enough to reach the beamed
    // branches of layout and drawing.
    bool IsBeamed() const override { return true; }
};

// Gives one letter per note in the order the chord holds them; a side other than 1 counts as
// right.
std::string Sides(const CStemChunk& stem)
{
    std::string sides;
    for (const CNoteChunk* pNote : stem.GetNotes())
        sides += pNote->GetSide() == 1 ? 'L' : 'R';
    return sides;
}

// The tests share one laid-out measure and one set of recording pools, and GoogleTest builds a new
// fixture for each test, so nothing carries over between them.
class StemLayoutTest : public ::testing::Test
{
protected:
    // The layout gives the measure its line distance and its first x, which later expectations
    // rely on, such as a stem line at 1000 + 180.
    StemLayoutTest() { m_score.LaidOut(0, 0, kUnit, kBeginZone); }

    // The chord goes to voice 0 of the event at position 0 each time, so a test that needs several
    // in turn removes the last one before it asks for the next. The height is set after the notes
    // exist, and its sign gives the direction: positive is up.
    CStemChunk* Chord(int nValue, int32_t nHeight, std::initializer_list<uint32_t> notes, int nDots = 0)
    {
        CStemChunk* pStem = m_score.Chord(0, 0, 0, 0, nValue, nDots, notes);
        pStem->SetHeight(nullptr, nHeight);
        return pStem;
    }

    // Rectangles have to be calculated before drawing, because Draw is handed the stem's own staff
    // rectangle. The column starts as an empty rectangle, and the 8 comes back in the log as the
    // colour, as in SetDefaultColor(8, 0).
    Log Draw(CStemChunk& stem)
    {
        const int column = m_pools.Take(nullptr, 0, 0, 0, 0, 0);
        std::vector<int> list;
        stem.CalculateChunkRectangles(m_pools, column, kUnit, 0, list);
        RecordingScoreDC dc;
        stem.Draw(&dc, stem.GetSingleStaffRect(), 8, true);
        return dc.calls;
    }

    // This must stay declared before the pools, which are initialised from its rectangles; members
    // are built in declaration order and destroyed in reverse.
    ScoreBuilder m_score{1, 1};
    RecordingPools m_pools{m_score.Rects()};
};

// A stem up has its regular heads on the left and a stem down on the right; a head next to one
// already on the regular side crosses over. Three neighbouring steps thus give LRL or RLR. Two
// heads on the same step count as a second too, while a third leaves both heads on one side.
TEST_F(StemLayoutTest, SecondsPutEveryOtherNoteOnTheFarSide)
{
    struct Case
    {
        const char* name;
        std::initializer_list<uint32_t> notes;
        int32_t height;
        const char* sides;
        bool seconds;
    };
    const Case cases[] = {
        {"three steps, stem up", {kMiddle, kMiddle + 1, kMiddle + 2}, 1792, "LRL", true},
        {"three steps, stem down", {kMiddle, kMiddle + 1, kMiddle + 2}, -1792, "RLR", true},
        {"one step twice", {kMiddle, kMiddle}, 1792, "LR", true},
        {"a third, stem down", {kMiddle, kMiddle + 2}, -1792, "RR", false},
    };
    for (const Case& c : cases) {
        CStemChunk* pStem = Chord(4, c.height, c.notes);
        EXPECT_EQ(Sides(*pStem), c.sides) << c.name;
        EXPECT_EQ(pStem->HasSeconds(), c.seconds) << c.name;
        // Frees voice 0 of the event for the next case.
        pStem->RemoveSelf(true);
    }
}

// Sides and horizontal offsets are checked on the loaded objects, not on the ones built here, so
// they must be right after loading without any further edit.
TEST_F(StemLayoutTest, LoadedChordsGetTheirSidesAndPlaces)
{
    m_score.Chord(0, 0, 0, 0, 4, 0, {kMiddle, kMiddle + 1});
    m_score.Chord(0, 0, 0, 1, 4, 0, {kMiddle + 2});
    auto grid = vq::test::LoadGrid(m_score.Save());
    std::vector<const CStemChunk*> stems;
    for (vq::CScoreObject* pObject : grid->loaded.list) {
        // The loaded list mixes object kinds, so the cast keeps just the stems.
        if (auto* pStem = dynamic_cast<const CStemChunk*>(pObject))
            stems.push_back(pStem);
    }
    ASSERT_EQ(stems.size(), 2u);
    // The chord with two notes is told apart by its count, so the test doesn't depend on the order
    // in which the stems were loaded.
    const CStemChunk* pSeconds = stems[0]->GetNotes().GetCount() == 2 ? stems[0] : stems[1];
    const CStemChunk* pOther = pSeconds == stems[0] ? stems[1] : stems[0];
    EXPECT_EQ(Sides(*pSeconds), "LR");
    EXPECT_GT(pOther->GetHorizontalOffset(), 0) << "pushed past the seconds";
}

// With heads on the right side only, the stem line stands at the event's x, 1000. A head on the
// left puts the line at its far edge: 1000 + 160 * 9 / 8 = 1180.
TEST_F(StemLayoutTest, StemLineStandsRightOfLeftNoteheads)
{
    CStemChunk* pDown = Chord(4, -1792, {kMiddle, kMiddle + 2});
    EXPECT_EQ(pDown->GetCurrentPos(kUnit), kBeginZone) << "only right-side notes: the event's x";
    pDown->RemoveSelf(true);
    CStemChunk* pUp = Chord(4, 1792, {kMiddle});
    EXPECT_EQ(pUp->GetCurrentPos(kUnit), kBeginZone + kUnit * 9 / 8);
    // A line distance of -1 asks for the measure's own, which the fixture set to 160, so the
    // result must not change.
    EXPECT_EQ(pUp->GetCurrentPos(-1), kBeginZone + kUnit * 9 / 8) << "the measure's line distance";
    // The lowest position of a side comes back without the 0x80000 bit: 0x88004 gives 0x8004.
    EXPECT_EQ(pUp->GetSideLowest(true, 1), 0x8004);
}

// The stem of 1792 is seven steps long, and the flag area takes 1536, or six steps, from the tip
// back towards the head. For a stem up it therefore ends 256 above the head.
TEST_F(StemLayoutTest, SixteenthStemUpEndsAndFlagArea)
{
    CStemChunk* pStem = Chord(6, 1792, {kMiddle});
    EXPECT_EQ(pStem->GetUpEnd(false), 0x8800400 + 1792);
    EXPECT_EQ(pStem->GetDownEnd(false), 0x8800400);
    EXPECT_EQ(pStem->GetUpFlagEnd(), 0x8800400 + 1792);
    EXPECT_EQ(pStem->GetDownFlagEnd(), 0x8800400 + 1792 - 1536);
    EXPECT_EQ(pStem->GetEndPitchExNormal(), 0x8800400 + 1792);

    // Turned down with eight steps, the tip lies 2048 below the head and the flag area reaches up
    // from there, ending 512 below the head.
    pStem->SetHeight(nullptr, -2048);
    EXPECT_EQ(pStem->GetDownEnd(false), 0x8800400 - 2048);
    EXPECT_EQ(pStem->GetUpFlagEnd(), 0x8800400 - 2048 + 1536);
    EXPECT_EQ(pStem->GetUpEnd(true), 0x8800400) << "own height only counts upwards when positive";
}

// A damaged file may place a note or a rest at any 32-bit position word; its extended pitch
// lies far past the staff but inside the 32-bit range, where it used to overflow and wrap
// back onto the staff.
TEST_F(StemLayoutTest, DamagedPositionsKeepTheirEndsAtTheRangeLimits)
{
    // The expected ends are the limits of int32_t, because 0x10080000 * 256 is 0x1008000000, whose
    // low 32 bits alone would read as the plausible pitch 0x8000000.
    constexpr int32_t kMax = INT32_MAX;
    constexpr int32_t kMin = INT32_MIN;
    struct Case
    {
        const char* name;
        uint32_t position;
        int32_t height;
        int32_t up, down, upFlag, downFlag, normal;
    };
    // A position with its top bit set counts as far below the staff. The flag rows show the order
    // of the steps: the stem's end is held at the limit first and the 1536 is taken from that, so
    // a stem up far above gives kMax - 1536. Where the flag area would go past the limit, it stays
    // at the limit.
    const Case cases[] = {
        {"far above, stem up", 0x10080000, 1792, kMax, kMax, kMax, kMax - 1536, kMax},
        {"far above, stem down", 0x10080000, -1792, kMax, kMax, kMax, kMax, kMax},
        {"far below, stem down", 0x80000000, -1792, kMin, kMin, kMin + 1536, kMin, kMin},
        {"far below, stem up", 0x80000000, 1792, kMin, kMin, kMin, kMin, kMin},
    };
    for (const Case& c : cases) {
        CStemChunk* pStem = Chord(6, c.height, {c.position});
        EXPECT_EQ(pStem->GetUpEnd(false), c.up) << c.name;
        EXPECT_EQ(pStem->GetDownEnd(false), c.down) << c.name;
        EXPECT_EQ(pStem->GetUpFlagEnd(), c.upFlag) << c.name;
        EXPECT_EQ(pStem->GetDownFlagEnd(), c.downFlag) << c.name;
        EXPECT_EQ(pStem->GetEndPitchExNormal(), c.normal) << c.name;
        // Each case reuses the same voice of the same event, so the chord has to go before the
        // next one is built.
        pStem->RemoveSelf(true);
    }

    // The marks of a chord at the very top are placed at the top, not wrapped to the bottom.
    CStemChunk* pTop = Chord(6, 1792, {0x7fffffff});
    // Upwards the marks would start at head + 7 stem steps + 3, which is held at 0x7fffffff;
    // downwards they start at head - 3, which is 0x7ffffffc and needs no limit.
    const Log calls = Draw(*pTop);
    EXPECT_NE(
        std::find(calls.begin(), calls.end(),
                  "DrawStemArticulation(" + std::to_string(kBeginZone + 90) + ", 0x7fffffff, 0x7ffffffc, marks, 0)"),
        calls.end());
    pTop->RemoveSelf(true);

    // A rest has no stem, so both its ends must sit at the same limit. The base pitch is set
    // directly to put it where a damaged file could.
    vq::CRestChunk* pRest = m_score.Rest(0, 0, 0, 1, 4);
    ASSERT_NE(pRest, nullptr);
    pRest->SetBasePitchDirect(0x10080000);
    EXPECT_EQ(pRest->GetUpEnd(false), kMax);
    EXPECT_EQ(pRest->GetDownEnd(false), kMax);
    pRest->SetBasePitchDirect(0x80000000);
    EXPECT_EQ(pRest->GetUpEnd(false), kMin);
    EXPECT_EQ(pRest->GetDownEnd(false), kMin);
}

TEST_F(StemLayoutTest, StemOnTheFarSideOfAnInvertedBeamReachesItsFarLine)
{
    // The stem is put together by hand because the score builder makes plain stems. The voice is
    // set before the insertion, and the note, placed through a direct setter, is followed by the
    // change notice before any height is asked for.
    auto* pStem = new BeamedStem(900, 9, 0);
    pStem->SetVoice(0);
    ASSERT_TRUE(pStem->InsertSelfToVE(m_score.Event(0, 0, 0)));
    pStem->CreateNote(901)->SetPositionDirect(kMiddle);
    pStem->OnNotePitchAccidentalChange();

    // The beam height is measured from the head to the beam. The extra 1687 is added away from the
    // head, when the flag is true for a beam above or false for a beam below; with the flag false
    // and the beam above, the plain distance of 3000 remains.
    pStem->SetBeamPos(0x8800400 + 3000, true);
    EXPECT_EQ(pStem->GetBeamHeight(), 3000 + 1687);
    pStem->SetBeamPos(0x8800400 + 3000, false);
    EXPECT_EQ(pStem->GetBeamHeight(), 3000) << "same side as the beam: no correction";
    pStem->SetBeamPos(0x8800400 - 3000, false);
    EXPECT_EQ(pStem->GetBeamHeight(), -3000 - 1687);
}

// A staccato, tenuto or accent nobody placed goes to the notehead on the side away from the
// stem, where its marks are drawn from next to the head outward; with another voice in the
// event it keeps to its own stem's side, past the stem's end. A marcato stays above.
TEST_F(StemLayoutTest, MarksNobodyPlacedStandAtTheHeadAwayFromTheStem)
{
    // These are indexes into the bytes of the articulation record, one byte per kind of mark.
    constexpr size_t kStaccato = 0;
    constexpr size_t kAccent = 1;
    constexpr size_t kStrongAccent = 2;
    constexpr size_t kTenuto = 4;
    struct Case
    {
        const char* name;
        std::initializer_list<uint32_t> notes;
        int32_t height;
        bool beamed;
        bool secondVoice;
        std::vector<size_t> marks;
        int8_t side; // of the staccato, tenuto and accent: -1 above, +1 below
    };
    // Alone in its event, a stem up expects its marks below (1) and a stem down above (-1). With a
    // second voice the signs turn round: the upper voice, stem up, expects -1.
    const Case cases[] = {
        {"stem up low", {0x87fff}, 1792, false, false, {kStaccato}, 1},
        {"stem down high", {0x8800a}, -1792, false, false, {kTenuto}, -1},
        {"head in a space, stem down", {0x88005}, -1792, false, false, {kStaccato}, -1},
        {"two marks, stem up", {0x88002}, 1792, false, false, {kStaccato, kAccent}, 1},
        {"beamed, stem up", {0x88001}, 1792, true, false, {kAccent, kTenuto}, 1},
        {"upper of two voices", {0x88006}, 1792, false, true, {kStaccato}, -1},
        {"lower of two voices", {0x88002}, -1792, false, true, {kTenuto}, 1},
    };
    for (const Case& c : cases) {
        // Each case builds its own score, so neither a second voice nor a hand-made beamed stem
        // from one case can change the placement in the next.
        ScoreBuilder score{1, 1};
        score.LaidOut(0, 0, kUnit, kBeginZone);
        CStemChunk* pStem = nullptr;
        if (c.beamed) {
            auto* pBeamed = new BeamedStem(900, 5, 1);
            pBeamed->SetVoice(0);
            ASSERT_TRUE(pBeamed->InsertSelfToVE(score.Event(0, 0, 0))) << c.name;
            for (const uint32_t position : c.notes)
                pBeamed->CreateNote(901)->SetPositionDirect(position);
            pBeamed->OnNotePitchAccidentalChange();
            pStem = pBeamed;
        } else {
            pStem = score.Chord(0, 0, 0, 0, 4, 0, c.notes);
        }
        pStem->SetHeight(nullptr, c.height);
        // The other voice gets the opposite stem direction and a head beyond the tested one:
        // 0x88001 under the upper voice, 0x88008 over the lower.
        if (c.secondVoice)
            score.Chord(0, 0, 0, 1, 4, 0, {c.height > 0 ? 0x88001u : 0x88008u})->SetHeight(nullptr, -c.height);
        vq::CStemArticulation record;
        for (const size_t byte : c.marks) {
            EXPECT_EQ(pStem->GetEngravedPlacement(byte), c.side) << c.name << ", byte " << byte;
            // The placement the stem proposes is stored as the mark itself, so the drawing below
            // runs with the marks on the side just checked.
            record.bytes[byte] = pStem->GetEngravedPlacement(byte);
        }
        // The marcato is asked about in each case but not stored, so it has no part in the drawing
        // that follows.
        EXPECT_EQ(pStem->GetEngravedPlacement(kStrongAccent), -1) << c.name << ": a marcato stands above";
        pStem->SetArticulationDirect(record);

        RecordingPools pools{score.Rects()};
        const int column = pools.Take(nullptr, 0, 0, 0, 0, 0);
        std::vector<int> list;
        pStem->CalculateChunkRectangles(pools, column, kUnit, 0, list);
        RecordingScoreDC dc;
        pStem->Draw(&dc, pStem->GetSingleStaffRect(), 8, true);
        // The prefix test includes the opening bracket, so a call whose name is merely longer
        // doesn't match.
        const auto call = std::find_if(dc.calls.begin(), dc.calls.end(), [](const std::string& each) {
            return each.rfind("DrawStemArticulation(", 0) == 0;
        });
        ASSERT_NE(call, dc.calls.end()) << c.name;
        // The cursor the marks start from on their side: three steps off the outer head, or
        // off the stem's end (1792 is seven steps) for a voice of a group.
        const size_t first = call->find(", ");
        const size_t second = call->find(", ", first + 2);
        const size_t third = call->find(", ", second + 2);
        const long top = std::stol(call->substr(first + 2, second - first - 2), nullptr, 16);
        const long bottom = std::stol(call->substr(second + 2, third - second - 2), nullptr, 16);
        const long high = static_cast<long>(pStem->GetNotes().GetHighestPos());
        const long low = static_cast<long>(pStem->GetNotes().GetLowestPos());
        const long stemSteps = c.secondVoice ? 1792 / 256 : 0;
        // Only the side that carries the marks is checked. The upper of two voices, head at
        // 0x88006, starts at 0x88006 + 3 + 7 = 0x88010; a lone stem up with its head at 0x87fff
        // starts below at 0x87ffc.
        if (c.side < 0) {
            EXPECT_EQ(top, high + 3 + stemSteps) << c.name << ": " << *call;
        } else {
            EXPECT_EQ(bottom, low - 3 - stemSteps) << c.name << ": " << *call;
        }
    }
}

TEST_F(StemLayoutTest, DrawsSixteenthWithItsNotehead)
{
    CStemChunk* pStem = Chord(6, 1792, {kMiddle});
    const int32_t x = kBeginZone + 180;
    // The order matters: stem, marks, then notehead, with the notehead's colour set and restored
    // inside the stem's. The mark cursors are 0x88004 + 7 + 3 = 0x8800e above and 0x88004 - 3 =
    // 0x88001 below, and they are passed on even though no mark is set.
    const Log expected = {
        "SetDefaultColor(8, 0)",
        "DrawStem(" + std::to_string(x) + ", 6, 0x88004, 0x88004, 1792, 0, 0, false)",
        "DrawStemArticulation(" + std::to_string(x - 90) + ", 0x8800e, 0x88001, marks, 0)",
        "SetDefaultColor(8, 0)",
        "DrawNotehead(" + std::to_string(x) + ", 6, 0x88004, 1, 0)",
        "RestoreColor(1)",
        "RestoreColor(1)",
    };
    EXPECT_EQ(Draw(*pStem), expected);
}

TEST_F(StemLayoutTest, BeamedStemDrawsNoFlagAndPlacesDotsAndMarks)
{
    // The value 5 and the single dot show up again in the expected calls: the noteheads keep 5,
    // while the stem line is drawn with 4 and so without a flag.
    auto* pStem = new BeamedStem(900, 5, 1);
    pStem->SetVoice(0);
    ASSERT_TRUE(pStem->InsertSelfToVE(m_score.Event(0, 0, 0)));
    pStem->CreateNote(901)->SetPositionDirect(kMiddle);
    pStem->CreateNote(902)->SetPositionDirect(kMiddle + 2);
    pStem->OnNotePitchAccidentalChange();
    pStem->SetHeight(nullptr, -1792);
    vq::CStemArticulation marks;
    marks.bytes[0] = 1;
    pStem->SetArticulationDirect(marks);

    // With the stem down, the marks start three steps over the upper head, 0x88006 + 3 = 0x88009,
    // and three past the stem's tip, 0x88004 - 7 - 3 = 0x87ffa. Both heads lie on staff lines, so
    // their dots move up one step into the spaces, to 0x88005 and 0x88007.
    const Log expected = {
        "DrawStem(1000, 4, 0x88004, 0x88006, -1792, 0, 0, true)",
        "DrawStemArticulation(1090, 0x88009, 0x87ffa, marks, 0)",
        "DrawNotehead(1000, 5, 0x88004, 0, 0)",
        "DrawNotehead(1000, 5, 0x88006, 0, 0)",
        "DrawStemDots(1280, 1, 0x88005/0x88007)",
    };
    // This first pass is needed for the rectangles it calculates, and its log is dropped. The
    // second pass compares Drawn(), whose list leaves out the colour calls.
    Draw(*pStem);
    RecordingScoreDC dc;
    pStem->Draw(&dc, pStem->GetSingleStaffRect(), 8, true);
    EXPECT_EQ(dc.Drawn(), expected);
}

// Vertical values grow upwards in these rectangles, so bottom holds the higher end: the stem's
// runs from the head at 0x8800400 to its tip 1792 above.
TEST_F(StemLayoutTest, RectanglesCoverStemNoteheadsAccidentalsAndMarks)
{
    CStemChunk* pStem = Chord(4, 1792, {kMiddle});
    pStem->GetFirstNote()->SetParamDirect(CNoteChunk::kParamAccidental, 0x80);
    pStem->OnNotePitchAccidentalChange();
    pStem->SetFermataDirect(-1);
    // The column starts one unit wide and without height, so the extent checked at the end must
    // have come from the chord's own rectangles.
    const int column = m_pools.Take(nullptr, kBeginZone, 0, kBeginZone + 1, 0, kBeginZone);
    std::vector<int> list;
    pStem->CalculateChunkRectangles(m_pools, column, kUnit, 0, list);

    ASSERT_EQ(list.size(), 4u);
    const int32_t x = kBeginZone + 180;
    EXPECT_EQ(m_pools.rects[list[0]].m_rect, vq::CRect(x - 180, 0x8800400, x, 0x8800400 + 1792));
    // A notehead covers one step, 256, on either side of its position.
    EXPECT_EQ(m_pools.rects[list[1]].m_rect, vq::CRect(x - 180, 0x8800300, x, 0x8800500)) << "notehead";
    EXPECT_EQ(m_pools.rects[list[2]].m_nKindFlags, vq::kRectAccidental);
    // The accidental's offset counts in quarters of a notehead width, hence 180 * offset / 4 from
    // the event's x.
    EXPECT_EQ(m_pools.rects[list[2]].m_rect.right, kBeginZone + 180 * pStem->GetFirstNote()->GetAccidentalOffset() / 4);
    EXPECT_EQ(m_pools.rects[list[3]].m_nKindFlags, vq::kRectMarksAbove);
    EXPECT_EQ(m_pools.rects[column].m_rect.bottom, 0x8800400 + 1792) << "united into the event's column";

    RecordingScoreDC dc;
    // Draw gets the mark's rectangle in place of the stem's. The marks were already drawn along
    // with the stem, so a call here would draw them twice.
    pStem->Draw(&dc, &m_pools.rects[list[3]], 8, true);
    EXPECT_TRUE(dc.calls.empty()) << "a mark rectangle draws nothing";
}

// The point sits at the tip, seven steps over the upper of the two heads: 0x8800800 + 1792 =
// 0x8800f00.
TEST_F(StemLayoutTest, EditPointDragsTheStemEnd)
{
    CStemChunk* pStem = Chord(4, 1792, {kMiddle, kMiddle + 4});
    RecordingPools pools;
    std::vector<int> list;
    pStem->CreateEditShapePoints(pools, list, vq::CStaffRect{});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(pools.points[0].kind, 5);
    EXPECT_EQ(pools.points[0].y, int32_t{(kMiddle + 4) * 256 + 1792});

    // A target below the chord is measured from the lowest head: three steps down gives -768, and
    // the negative height turns the stem.
    pStem->RealizeMoveTo((kMiddle - 3) * 256);
    EXPECT_EQ(pStem->GetOwnHeight(), -3 * 256) << "below the chord: the stem turns down";
    EXPECT_TRUE(pStem->IsStemDown());
    // This target lies between the heads at 0x88004 and 0x88008, where no stem could end, so the
    // height from the previous move must remain.
    pStem->RealizeMoveTo((kMiddle + 2) * 256);
    EXPECT_EQ(pStem->GetOwnHeight(), -3 * 256) << "inside the chord nothing changes";

    // A whole note has no stem to drag and so gets no point. It goes to another event, because the
    // first chord is still in place, and the list is cleared so that an empty result means
    // something.
    CStemChunk* pWhole = m_score.Chord(0, 0, 100, 0, CStemChunk::kWhole, 0, {kMiddle});
    list.clear();
    pWhole->CreateEditShapePoints(pools, list, vq::CStaffRect{});
    EXPECT_TRUE(list.empty());
}

TEST_F(StemLayoutTest, LedgerLinesTakeTheSidesOfOneStaff)
{
    CStemChunk* pStem = Chord(CStemChunk::kWhole, 0, {0x87FFC, 0x87FFD});
    RecordingScoreDC dc;
    pStem->DrawLedgerLines(&dc, 0);
    pStem->DrawLedgerLines(&dc, 1);
    // After the x come the lowest and highest position of each side, then the staff's outer lines.
    // 0x87FFC and 0x87FFD become 32764 and 32765, one on each side, so both limits of a side are
    // equal. The other staff has no notes, and its limits stay at the starting values, lowest
    // 2147483647 and highest 0, which no real pair can have.
    const Log expected = {
        "DrawLedgerLines(1180, 32764, 32764, 32765, 32765, 2, 32768, 32776)",
        "DrawLedgerLines(1180, 2147483647, 0, 2147483647, 0, 2, 32768, 32776)",
    };
    EXPECT_EQ(dc.calls, expected);
}

// The staff is part of the position: with 0x80000 replaced by 0x200000, the same place on the
// staff above is 0x208004, or 0x20800400 as an extended pitch.
constexpr uint32_t kAbove = (kMiddle & ~0x80000u) | 0x200000u;

// Keeps only the voicing lines of a full draw. The rectangles of the chord and its neighbours must
// be calculated first, since the lines run between their edges.
Log VoicingLines(CStemChunk* pStem)
{
    RecordingScoreDC dc;
    pStem->Draw(&dc, nullptr, 8, true);
    Log drawn;
    for (const std::string& call : dc.calls) {
        if (call.rfind("DrawCrossStaffVoicingLine", 0) == 0)
            drawn.push_back(call);
    }
    return drawn;
}

TEST(StemVoicingLineTest, ChordOnAnotherStaffIsJoinedToNeighboursOnTheirOwn)
{
    ScoreBuilder score{1, 1};
    score.LaidOut(0, 0, kUnit, kBeginZone);
    RecordingPools pools{score.Rects()};
    constexpr uint32_t kBelow = (kMiddle & ~0x80000u) | 0x10000u;
    // Voice 0 leaves its staff for the one above between two chords at home; voice 1 goes to the
    // staff below and stays there.
    const uint32_t voices[2][3] = {{kMiddle, kAbove, kMiddle}, {kMiddle - 6, kBelow, kBelow}};
    CStemChunk* crossing[2] = {};
    for (int voice = 0; voice < 2; ++voice) {
        for (int n = 0; n < 3; ++n) {
            // Events 1000 apart land at x 1000, 2000 and 3000, as the measure spans one x per
            // logical position.
            CStemChunk* pStem = score.Chord(0, 0, n * 1000, voice, 4, 0, {voices[voice][n]});
            ASSERT_NE(pStem, nullptr);
            // The upper voice's stems point up, whatever the pitch.
            if (voice == 0)
                pStem->SetHeightDirect(CStemChunk::kDefaultHeight);
            if (n == 1)
                crossing[voice] = pStem;
        }
    }
    // All three events are calculated before anything is drawn, because the middle chord's lines
    // need the rectangles on both sides of it.
    std::vector<int> list;
    for (int n = 0; n < 3; ++n)
        score.Event(0, 0, n * 1000)->CalculateChunkRectangles(pools, 0, kUnit, list, false);

    // From a neighbour's edge 512 above its rectangle to the chord's edge 512 below its own, both
    // ways round; mirrored for the staff below.
    const Log above = {
        "DrawCrossStaffVoicingLine(1180, 0x8800d00, 2000, 0x20800200, 0, 0, 8)",
        "DrawCrossStaffVoicingLine(2180, 0x20800200, 3000, 0x8800d00, 0, 0, 8)",
    };
    EXPECT_EQ(VoicingLines(crossing[0]), above);
    // Here the line leaves the neighbour 512 under its head, 0x87ffe00 - 0x200 = 0x87ffc00, and
    // meets the chord 512 over its stem tip, 0x1800400 + 0x700 + 0x200 = 0x1800d00.
    const Log below = {"DrawCrossStaffVoicingLine(1360, 0x87ffc00, 2000, 0x1800d00, 0, 1, 8)"};
    EXPECT_EQ(VoicingLines(crossing[1]), below) << "the next chord is not on its own staff";
}

// A damaged file can put a chord's rectangle at the ends of the range: the line's ends stay there
// instead of wrapping round to the far side of the page.
TEST(StemVoicingLineTest, EdgesAtTheEndsOfTheRangeStayThere)
{
    constexpr uint32_t kBelow = (kMiddle & ~0x80000u) | 0x10000u;
    const struct
    {
        const char* name;
        uint32_t crossing;
        bool bottom;   // the crossing chord's edge moved: its bottom to the largest value, else its top to the least
        const char* y; // where the line meets the crossing chord
    } cases[] = {
        {"below, bottom at the end", kBelow, true, "0x7fffffff"},
        {"above, top at the start", kAbove, false, "-0x80000000"},
    };
    for (const auto& c : cases) {
        ScoreBuilder score{1, 1};
        score.LaidOut(0, 0, kUnit, kBeginZone);
        RecordingPools pools{score.Rects()};
        const uint32_t chords[] = {kMiddle, c.crossing};
        CStemChunk* stems[2] = {};
        for (int n = 0; n < 2; ++n) {
            stems[n] = score.Chord(0, 0, n * 1000, 0, 4, 0, {chords[n]});
            ASSERT_NE(stems[n], nullptr) << c.name;
            stems[n]->SetHeightDirect(CStemChunk::kDefaultHeight);
        }
        std::vector<int> list;
        for (int n = 0; n < 2; ++n)
            score.Event(0, 0, n * 1000)->CalculateChunkRectangles(pools, 0, kUnit, list, false);
        const vq::CStaffRect* pOwn = stems[1]->GetSingleStaffRect();
        ASSERT_NE(pOwn, nullptr) << c.name;
        // The edge is moved after the layout, which would otherwise set it again. The 512 added to
        // the largest value or taken from the least would leave the 32-bit range.
        vq::CRect& rect = const_cast<vq::CStaffRect*>(pOwn)->m_rect;
        if (c.bottom)
            rect.bottom = INT32_MAX;
        else
            rect.top = INT32_MIN;
        const Log drawn = VoicingLines(stems[1]);
        ASSERT_EQ(drawn.size(), 1u) << c.name;
        // The commas on both sides make the search match a whole argument, not part of a longer
        // number. The least value is written as a minus sign and its size.
        EXPECT_NE(drawn[0].find(std::string(", ") + c.y + ", "), std::string::npos) << c.name << ": " << drawn[0];
    }
}

// A document whose settings hold only the voicing-line style.
class VoicingStyleDocument : public vq::test::TestScoreDocument
{
public:
    // The base is told not to set itself up, so the item created here is the one setting in the
    // document.
    explicit VoicingStyleDocument(int nStyle) : TestScoreDocument(false)
    {
        InitializeProperties(false);
        CreateItem_int(8248, false, nStyle);
    }
    // Hands out the document itself as the owner of the settings, so that a lookup finds the item
    // made in the constructor.
    vq::IPropertiesOwner* GetDocProperties() override { return this; }
};

// The style comes from the document of the score that holds the chord's measure.
TEST(StemVoicingLineTest, TheDocumentChoosesTheStyle)
{
    // Both a missing setting and a stored value outside the choice must fall back to style 0; 1 is
    // passed through unchanged.
    const struct
    {
        const char* name;
        int stored; // -1: the document does not declare the setting
        int style;
    } cases[] = {
        {"left out", -1, 0},
        {"dotted", 1, 1},
        {"a style the choice does not offer", 7, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<vq::test::TestScoreDocument> pDocument;
        if (c.stored < 0)
            pDocument = std::make_unique<vq::test::TestScoreDocument>();
        else
            pDocument = std::make_unique<VoicingStyleDocument>(c.stored);
        vq::test::WholeScoreBuilder builder(std::move(pDocument));
        ScoreBuilder& grid = builder.AddPart(1, 1);
        grid.LaidOut(0, 0, kUnit, kBeginZone);
        // The score's pool outlives the parts, whose chunks give their records back to it.
        RecordingPools pools{builder.Score().GetStaffRects()};
        const uint32_t chords[] = {kMiddle, kAbove, kMiddle};
        CStemChunk* stems[3] = {};
        for (int n = 0; n < 3; ++n) {
            stems[n] = grid.Chord(0, 0, n * 1000, 0, 4, 0, {chords[n]});
            // Stems up, as the voicing lines were measured with.
            if (stems[n] != nullptr)
                stems[n]->SetHeightDirect(CStemChunk::kDefaultHeight);
        }
        // The middle stem is the one drawn below, so a null there has to stop the test.
        ASSERT_NE(stems[1], nullptr) << c.name;
        std::vector<int> list;
        for (int n = 0; n < 3; ++n)
            grid.Event(0, 0, n * 1000)->CalculateChunkRectangles(pools, 0, kUnit, list, false);
        builder.Finish();

        // The style is the fifth argument of the call. The coordinates are the same for each case,
        // so the setting must change nothing else.
        const std::string style = std::to_string(c.style);
        const Log expected = {
            "DrawCrossStaffVoicingLine(1180, 0x8800d00, 2000, 0x20800200, " + style + ", 0, 8)",
            "DrawCrossStaffVoicingLine(2180, 0x20800200, 3000, 0x8800d00, " + style + ", 0, 8)",
        };
        EXPECT_EQ(VoicingLines(stems[1]), expected) << c.name;
    }
}

} // namespace
