// Voices of one time slot pushed apart, accidentals in columns.

#include "Score/Symbols/Notes/VerticalEventOrganizer.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::CNoteChunk;
using vq::CStemChunk;
using vq::test::ScoreBuilder;

constexpr uint32_t kMiddle = 0x88004;
constexpr uint8_t kSharp = 0x80;

class VerticalEventOrganizerTest : public ::testing::Test
{
protected:
    CStemChunk* Chord(int nVoice, int32_t nHeight, std::initializer_list<uint32_t> notes, int nValue = 4)
    {
        CStemChunk* pStem = m_score.Chord(0, 0, 0, nVoice, nValue, 0, notes);
        pStem->SetHeight(nullptr, nHeight);
        return pStem;
    }
    static void Sharpen(CStemChunk* pStem)
    {
        for (CNoteChunk* pNote : pStem->GetNotes())
            pNote->SetParamDirect(CNoteChunk::kParamAccidental, kSharp);
        pStem->OnNotePitchAccidentalChange();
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
