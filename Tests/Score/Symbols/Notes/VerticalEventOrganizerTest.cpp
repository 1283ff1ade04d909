// Voices of one time slot pushed apart, accidentals in columns.

#include "Score/Symbols/Notes/VerticalEventOrganizer.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using vq::CNoteChunk;
using vq::CStemChunk;
using vq::test::ScoreBuilder;

constexpr uint32_t kMiddle = 0x88004;
constexpr uint8_t kSharp = 0x80;

void Sharpen(CStemChunk* pStem)
{
    for (CNoteChunk* pNote : pStem->GetNotes())
        pNote->SetParamDirect(CNoteChunk::kParamAccidental, kSharp);
    pStem->OnNotePitchAccidentalChange();
}

class VerticalEventOrganizerTest : public ::testing::Test
{
protected:
    CStemChunk* Chord(int nVoice, int32_t nHeight, std::initializer_list<uint32_t> notes, int nValue = 4)
    {
        CStemChunk* pStem = m_score.Chord(0, 0, 0, nVoice, nValue, 0, notes);
        pStem->SetHeight(nullptr, nHeight);
        return pStem;
    }
    vq::CVerticalEventChunk* Event() { return m_score.Event(0, 0, 0); }

    ScoreBuilder m_score{1, 1};
};

TEST_F(VerticalEventOrganizerTest, LoneStemStaysAndItsAccidentalTouchesIt)
{
    CStemChunk* pStem = Chord(0, 1792, {kMiddle});
    Sharpen(pStem);
    EXPECT_EQ(pStem->GetHorizontalOffset(), 0);
    EXPECT_EQ(pStem->GetFirstNote()->GetAccidentalOffset(), -1);
    EXPECT_EQ(pStem->CalculateLeftSize(), 4 + 1);
}

TEST_F(VerticalEventOrganizerTest, SecondApartVoicesStandSideBySide)
{
    CStemChunk* pFirst = Chord(0, 1792, {kMiddle});
    CStemChunk* pSecond = Chord(1, 1792, {kMiddle + 1});
    EXPECT_EQ(pFirst->GetHorizontalOffset(), 0);
    EXPECT_EQ(pSecond->GetHorizontalOffset(), 1);
}

// Each chunk stands clear of all before it, the middle one's ink included; a chord left alone
// returns to no offset.
TEST_F(VerticalEventOrganizerTest, EachVoiceClearsTheOnesBeforeItAndALoneOneNone)
{
    CStemChunk* pFirst = Chord(0, 1792, {kMiddle});
    CStemChunk* pSecond = Chord(1, 1792, {kMiddle + 1});
    CStemChunk* pThird = Chord(2, 1792, {kMiddle + 2});
    EXPECT_EQ(pFirst->GetHorizontalOffset(), 0);
    EXPECT_EQ(pSecond->GetHorizontalOffset(), 1);
    EXPECT_EQ(pThird->GetHorizontalOffset(), 2) << "clear of the second's notehead";
    pFirst->RemoveSelf(true);
    pSecond->RemoveSelf(true);
    EXPECT_EQ(pThird->GetHorizontalOffset(), 0);
}

TEST_F(VerticalEventOrganizerTest, StemsOutsideTheTableKeepTheirPlace)
{
    // Far above, and just past the table's end where only two steps of it remain.
    for (uint32_t lowest : {kMiddle + 300, 0x88103u}) {
        CStemChunk* pFirst = Chord(0, 1792, {lowest});
        CStemChunk* pSecond = Chord(1, 1792, {lowest + 1});
        EXPECT_EQ(pFirst->GetHorizontalOffset(), 0) << lowest;
        EXPECT_EQ(pSecond->GetHorizontalOffset(), 0) << lowest;
        pFirst->RemoveSelf(true);
        pSecond->RemoveSelf(true);
    }
}

TEST_F(VerticalEventOrganizerTest, RestMovesRightOfTheChordBesideIt)
{
    Chord(0, 1792, {kMiddle});
    vq::CRestChunk* pRest = m_score.Rest(0, 0, 0, 1, 4);
    EXPECT_EQ(pRest->GetHorizontalOffset(), 1);
}

TEST_F(VerticalEventOrganizerTest, SharedPositionGivesOneAccidentalEntry)
{
    CStemChunk* pUp = Chord(0, 1792, {kMiddle}, 3);
    CStemChunk* pDown = Chord(1, -1792, {kMiddle}, 3);
    Sharpen(pUp);
    Sharpen(pDown);
    EXPECT_EQ(pUp->GetFirstNote()->GetAccidentalOffset(), pDown->GetFirstNote()->GetAccidentalOffset());
    EXPECT_LT(pUp->GetFirstNote()->GetAccidentalOffset(), 0);
}

TEST_F(VerticalEventOrganizerTest, OverlappingAccidentalsTakeTwoColumns)
{
    CStemChunk* pStem = Chord(0, 1792, {kMiddle, kMiddle + 2});
    Sharpen(pStem);
    EXPECT_EQ(pStem->FindNote(kMiddle + 2)->GetAccidentalOffset(), -1);
    EXPECT_EQ(pStem->FindNote(kMiddle)->GetAccidentalOffset(), -1 - 4) << "one sharp's width further left";
}

TEST_F(VerticalEventOrganizerTest, StemWithoutNotesStopsTheLayout)
{
    CStemChunk* pStem = Chord(0, 1792, {kMiddle});
    auto* pEmpty = new CStemChunk(800, 4, 0);
    pEmpty->SetVoice(1);
    ASSERT_TRUE(pEmpty->InsertSelfToVE(Event()));
    pStem->SetHorizontalOffset(7);
    vq::CVerticalEventOrganizer(Event()).Organize();
    EXPECT_EQ(pStem->GetHorizontalOffset(), 0);
}

TEST_F(VerticalEventOrganizerTest, FlagKeepsTheNextVoiceAway)
{
    CStemChunk* pEighth = Chord(0, 1792, {kMiddle}, 5);
    CStemChunk* pOther = Chord(1, 1792, {kMiddle + 5});
    EXPECT_EQ(pEighth->GetHorizontalOffset(), 0);
    EXPECT_EQ(pOther->GetHorizontalOffset(), 6) << "the flag's right edge";
}

} // namespace

namespace {

// What the organising leaves in the events of a grid: each voice's offset, each note's side and
// accidental offset.
std::vector<int> LayoutOf(vq::CSystemManager& manager)
{
    std::vector<int> values;
    for (size_t column = 0; column < manager.GetNumOfSystems(); ++column) {
        for (vq::CMeasureChunk* pChunk :
             manager.GetSystemRef(static_cast<int>(column))->GetMeasureRef(0)->GetChunks()) {
            auto* pVE = dynamic_cast<vq::CVerticalEventChunk*>(pChunk);
            for (int slot = 0; pVE && slot < vq::CVerticalEventChunk::kVoices; ++slot) {
                vq::CDurationChunk* pVoice = pVE->GetVoiceChunk(slot);
                if (!pVoice)
                    continue;
                values.push_back(pVoice->GetHorizontalOffset());
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVoice)) {
                    for (const CNoteChunk* pNote : pStem->GetNotes()) {
                        values.push_back(pNote->GetSide());
                        values.push_back(pNote->GetAccidentalOffset());
                    }
                }
            }
        }
    }
    return values;
}

// A load organises every event once, after its stems, notes and beams have all found their
// places (not once a stem and again for its beam), and leaves each as the edits that built the
// score left it.
TEST(VerticalEventOrganizerLoadTest, ALoadOrganisesEachEventOnceAndAlike)
{
    vq::test::WholeScoreBuilder whole;
    whole.WithNameEvents();
    ScoreBuilder& grid = whole.AddPart(1, 2);
    int events = 0;
    for (int column = 0; column < 2; ++column) {
        CStemChunk* pFirst = grid.Chord(0, column, 0, 0, 5, 0, {kMiddle, kMiddle + 1, kMiddle + 3});
        grid.Chord(0, column, 0, 1, 5, 0, {kMiddle - 2});
        CStemChunk* pSecond = grid.Chord(0, column, 8000, 0, 5, 0, {kMiddle + 2});
        Sharpen(pFirst);
        Sharpen(pSecond);
        grid.Beam(0, {pFirst, pSecond});
        // An event of a rest alone has nothing to place and does not ask.
        grid.Rest(0, column, 16000, 0, 4);
        events += 2;
    }
    const vq::test::Bytes saved = whole.Save();
    const std::vector<int> built = LayoutOf(*whole.Part(0).GetSystemManager());
    // The load alone: each layout pass after it lays the beams out again, and they their stems.
    vq::test::LoadedScore loaded{std::make_unique<vq::test::TestScoreDocument>(true), std::make_unique<vq::CScore>(),
                                 false};
    const auto loader = vq::test::MakeLoader(saved);
    const uint64_t before = vq::CVerticalEventOrganizer::GetRunCount();
    loaded.bLoaded = loaded.score->CreateScore(loaded.document.get(), *loader, false);
    ASSERT_TRUE(loaded.bLoaded);
    EXPECT_EQ(vq::CVerticalEventOrganizer::GetRunCount() - before, static_cast<uint64_t>(events));
    EXPECT_EQ(LayoutOf(*loaded.score->GetParts().front()->GetSystemManager()), built);
    EXPECT_EQ(loaded.Save(), saved);
}

// Room made for the events a load expects keeps the ones that asked already: each waiting
// event is organised once at the end, however often it asks before and after.
TEST(VerticalEventOrganizerLoadTest, RoomForExpectedEventsKeepsThoseWaiting)
{
    ScoreBuilder grid(1, 1);
    std::vector<vq::CVerticalEventChunk*> events;
    for (int beat = 0; beat < 4; ++beat)
        events.push_back(grid.Chord(0, 0, beat * 8000, 0, 5, 0, {kMiddle + beat})->GetVE());
    const uint64_t before = vq::CVerticalEventOrganizer::GetRunCount();
    {
        const vq::CVerticalEventOrganizer::CDeferral deferral;
        for (size_t i = 0; i < 3; ++i)
            vq::CVerticalEventOrganizer::Request(events[i]);
        deferral.Expect(1000);
        for (vq::CVerticalEventChunk* pVE : events)
            vq::CVerticalEventOrganizer::Request(pVE);
        EXPECT_EQ(vq::CVerticalEventOrganizer::GetRunCount(), before);
    }
    EXPECT_EQ(vq::CVerticalEventOrganizer::GetRunCount() - before, events.size());
}

} // namespace

namespace {

// A deferral that keeps to the places, as a conversion fills a measure: what a beam or a tie reads
// of a stem's place in the middle, and the voices at the end, are as when each event is organised
// whenever it asks, and each event is organised fewer times.
TEST(VerticalEventOrganizerKeepingTest, EndsAndReadsAsOrganisingAtEveryAsk)
{
    constexpr int32_t kUnit = 256;
    const auto read = [](ScoreBuilder& grid, std::vector<int>& reads, int nVoice) {
        auto* pStem = dynamic_cast<CStemChunk*>(grid.Event(0, 0, 0)->GetVoiceChunk(nVoice));
        reads.push_back(pStem ? pStem->GetCurrentPos(kUnit) : -1);
    };
    struct Case
    {
        const char* name;
        std::vector<std::function<void(ScoreBuilder&, std::vector<int>&)>> edits;
    };
    const Case cases[] = {
        {"a voice a second apart read before and after its sharp",
         {[](ScoreBuilder& grid, std::vector<int>&) { grid.Chord(0, 0, 0, 0, 4, 0, {kMiddle}); },
          [](ScoreBuilder& grid, std::vector<int>&) { grid.Chord(0, 0, 0, 1, 4, 0, {kMiddle + 1}); },
          [read](ScoreBuilder& grid, std::vector<int>& reads) { read(grid, reads, 1); },
          [](ScoreBuilder& grid, std::vector<int>&) {
              Sharpen(dynamic_cast<CStemChunk*>(grid.Event(0, 0, 0)->GetVoiceChunk(0)));
          },
          [read](ScoreBuilder& grid, std::vector<int>& reads) {
              read(grid, reads, 0);
              read(grid, reads, 1);
          }}},
        // Reordering the slots asks for no organising: the voices keep the places they had.
        {"voices reordered after the last ask",
         {[](ScoreBuilder& grid, std::vector<int>&) { grid.Chord(0, 0, 0, 0, 4, 0, {kMiddle}); },
          [](ScoreBuilder& grid, std::vector<int>&) { grid.Chord(0, 0, 0, 1, 5, 0, {kMiddle + 1}); },
          [](ScoreBuilder& grid, std::vector<int>&) {
              const int perm[vq::CVerticalEventChunk::kVoices] = {1, 0, -1, -1};
              grid.Event(0, 0, 0)->ReorderVoices(perm);
          },
          [read](ScoreBuilder& grid, std::vector<int>& reads) { read(grid, reads, 0); }}},
        {"a lone stem read while it waits",
         {[](ScoreBuilder& grid, std::vector<int>&) {
              grid.Chord(0, 0, 0, 0, 5, 0, {kMiddle, kMiddle + 1});
          },
          [read](ScoreBuilder& grid, std::vector<int>& reads) { read(grid, reads, 0); },
          [](ScoreBuilder& grid, std::vector<int>&) {
              Sharpen(dynamic_cast<CStemChunk*>(grid.Event(0, 0, 0)->GetVoiceChunk(0)));
          },
          [read](ScoreBuilder& grid, std::vector<int>& reads) { read(grid, reads, 0); }}},
    };
    for (const Case& c : cases) {
        const auto run = [&c](bool bDeferred, uint64_t& nRuns) {
            ScoreBuilder grid(1, 1);
            std::vector<int> reads;
            const uint64_t before = vq::CVerticalEventOrganizer::GetRunCount();
            {
                std::optional<vq::CVerticalEventOrganizer::CDeferral> deferral;
                if (bDeferred)
                    deferral.emplace(vq::CVerticalEventOrganizer::CDeferral::kKeepingPlaces);
                for (const auto& edit : c.edits)
                    edit(grid, reads);
            }
            nRuns = vq::CVerticalEventOrganizer::GetRunCount() - before;
            std::vector<int> layout = LayoutOf(grid.Manager());
            layout.insert(layout.end(), reads.begin(), reads.end());
            return layout;
        };
        uint64_t each = 0;
        uint64_t deferred = 0;
        const std::vector<int> asked = run(false, each);
        EXPECT_EQ(run(true, deferred), asked) << c.name;
        EXPECT_LT(deferred, each) << c.name;
    }
}

} // namespace
