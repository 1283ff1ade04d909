/*
 * Checks how a system derives its length, start time and beats from its time signature, its
 * multi-rest count and, when unlocked, a linked score system. A system's start is the sum of the
 * lengths before it, so the tests change one system and read the start of the next. The conversion
 * tests go both ways between ticks and score time, and between ticks and measures, beats and
 * remainder. The last tests take odd, negative and zero denominators, where integer division
 * decides the result.
 */
#include "MIDI/Model/MidiSystem.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "Score/Model/Grid/System.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Support/MidiTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

using test::MidiTestDocument;

TEST(MidiSystem, NewSystemIsFourFourLockedAndAlone)
{
    MidiTestDocument document;
    CMidiSystem* pSystem = document.AddPart(1)->GetSystem(0);
    EXPECT_EQ(pSystem->GetSignature(), (CMidiTimeSignatureData{4, 4, 120, 8}));
    EXPECT_TRUE(pSystem->IsLockedToTimeSignature());
    EXPECT_EQ(pSystem->GetMultiRest(), 1);
    EXPECT_EQ(pSystem->GetStartTime(), 0);
    EXPECT_EQ(pSystem->GetMeasureDuration(), 480);
    EXPECT_EQ(pSystem->GetBeatDuration(), 120);
    EXPECT_EQ(pSystem->GetTempoMeasure(), pSystem->GetMeasure(0));
}

TEST(MidiSystem, ConversionsAndBeats)
{
    MidiTestDocument document;
    const CMidiSystem* pSystem = document.AddPart(1)->GetSystem(0);
    // One quarter is 120 ticks or 43008 score units, so 129024 units, three quarters, give 360
    // ticks.
    EXPECT_EQ(pSystem->GetScoreTimePos(120), 43008);
    EXPECT_EQ(pSystem->GetMidiOffset(43008), 120);
    EXPECT_EQ(pSystem->GetMidiDuration(129024), 360);
    int nTick = -1;
    // 250 / 120 is beat 2, counted from zero, and the remainder of 10 ticks comes back through the
    // pointer.
    EXPECT_EQ(pSystem->GetBeatForTime(250, &nTick), 2);
    EXPECT_EQ(nTick, 10);
    // The argument replaces the model's division: four quarters of 480 ticks make 1920.
    EXPECT_EQ(pSystem->GetMeasureDuration(480), 1920);
}

TEST(MidiSystem, UnlockedSystemTakesTheScoreMeasureLength)
{
    test::ScoreBuilder builder(1, 2);
    builder.Rest(0, 0, 0, 0, CDurationChunk::kHalf, 1);
    CSystem* pScoreSystem = builder.System(0);
    // The full time is read only after the positions are set up; a dotted half fills the measure
    // with 3 * 43008 units.
    pScoreSystem->SetupTimePositions();
    ASSERT_EQ(pScoreSystem->GetFullTime(), 129024);

    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2);
    CMidiSystem* pSystem = pPart->GetSystem(0);
    pSystem->SetCorrespondingScoreSystem(pScoreSystem);
    EXPECT_EQ(pScoreSystem->GetCorrespondingMidiSystem(), pSystem);
    EXPECT_EQ(pSystem->GetMeasureBaseDuration(), 480) << "locked: the time signature's length";
    pSystem->SetLockToTimeSignature(false);
    EXPECT_EQ(pSystem->GetMeasureBaseDuration(), 360);
    // The fixed variant ignores the lock and stays with the signature.
    EXPECT_EQ(pSystem->GetMeasureBaseDurationFixed(), 480);
    pSystem->SetMultiRest(4);
    // Four rest measures of the unlocked 360 ticks give 1440, so the multi-rest multiplies the
    // score's length and not the signature's.
    EXPECT_EQ(pSystem->GetMeasureDuration(), 1440);
    EXPECT_EQ(pPart->GetSystem(1)->GetStartTime(), 1440);
    pSystem->SetCorrespondingScoreSystem(nullptr);
}

TEST(MidiSystem, MultiRestsBelowTwoAreOneMeasure)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2);
    CMidiSystem* pSystem = pPart->GetSystem(0);
    for (const auto& [nIn, nOut] : {std::pair{0, 1}, {1, 1}, {-3, 1}, {3, 3}, {2, 2}}) {
        pSystem->SetMultiRest(nIn);
        EXPECT_EQ(pSystem->GetMultiRest(), nOut) << nIn;
        // The next start shows that the corrected count is used in the layout: -3 counts as 1 and
        // gives 480, 3 gives 1440.
        EXPECT_EQ(pPart->GetSystem(1)->GetStartTime(), 480 * nOut) << nIn;
    }
}

TEST(MidiSystem, TimeSignatureRunsToTheFollowingSystems)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(4);
    pPart->GetSystem(1)->SetSignature(3, 4, 120, 8);
    EXPECT_EQ(pPart->GetSystem(0)->GetSignature().nNumerator, 4);
    for (unsigned i = 1; i < 4; ++i)
        EXPECT_EQ(pPart->GetSystem(i)->GetSignature().nNumerator, 3) << i;
    // One 4/4 measure and one 3/4 measure come first: 480 + 360 = 840. The two later starts each
    // add another 360.
    EXPECT_EQ(pPart->GetSystem(2)->GetStartTime(), 840);
    EXPECT_EQ(pPart->GetSystem(3)->GetStartTime(), 1200);
    EXPECT_EQ(pPart->GetTotalTicks(), 1560);

    int nMeasures = 0;
    int nBeats = 0;
    int nTicks = 0;
    // The walk takes off 480 and then 360, leaving 130 ticks in the third measure, which is beat 1
    // and 10 ticks.
    pPart->GetSystem(0)->GetMeasureBeatDuration(0, 480 + 360 + 130, nMeasures, nBeats, &nTicks);
    EXPECT_EQ(nMeasures, 2);
    EXPECT_EQ(nBeats, 1);
    EXPECT_EQ(nTicks, 10);
    EXPECT_EQ(pPart->GetSystem(0)->GetTimeForMeasureBeatDuration(0, 2, 1, 10), 480 + 360 + 130);
    // The same count from system 1 crosses two 3/4 measures, 2 * 360 = 720, so the result depends
    // on the system it starts from.
    EXPECT_EQ(pPart->GetSystem(1)->GetTimeForMeasureBeatDuration(0, 2, 1, 10), 720 + 130);
}

// Lengths divide by the denominator as integers do, whether it is a power of two or not, and
// with the negative numerators or denominators a damaged file may carry.
TEST(MidiSystem, LengthsDivideByAnyDenominator)
{
    MidiTestDocument document;
    CMidiSystem* pSystem = document.AddPart(1, 1)->GetSystem(0);
    const int64_t nDivision = 120;
    for (const int nDenominator : {1, 2, 4, 8, 16, 32, 64, 3, 5, 6, 12, -4, -3}) {
        for (const int nNumerator : {1, 3, 4, 7, 13, -1, -5}) {
            pSystem->SetSignature(nNumerator, nDenominator, 24, 8);
            SCOPED_TRACE(std::to_string(nNumerator) + "/" + std::to_string(nDenominator));
            EXPECT_EQ(pSystem->GetMeasureBaseDurationFixed(), int64_t(nNumerator) * nDivision * 4 / nDenominator);
            // Division truncates toward zero: -1/32 with division 7 is -28 / 32 = 0, where an
            // arithmetic shift would give -1.
            EXPECT_EQ(pSystem->GetMeasureDuration(7), int64_t(nNumerator) * 7 * 4 / nDenominator);
            EXPECT_EQ(pSystem->GetBeatDuration(), 4 * nDivision / nDenominator);
        }
    }
}

TEST(MidiSystem, DenominatorZeroHasNoLengthAndCreatesNothingForever)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    CMidiSystem* pSystem = pPart->GetSystem(0);
    pSystem->SetSignature(4, 0, 24, 8);
    EXPECT_EQ(pSystem->GetMeasureBaseDuration(), 0);
    EXPECT_EQ(pSystem->GetMeasureBaseDurationFixed(), 0);
    EXPECT_EQ(pSystem->GetMeasureDuration(), 0);
    EXPECT_EQ(pSystem->GetMeasureDuration(480), 0);
    EXPECT_EQ(pSystem->GetBeatDuration(), 0);
    int nTick = 0;
    // With no beat length to divide by, the beat is 0 and the whole 250 ticks come back as the
    // remainder.
    EXPECT_EQ(pSystem->GetBeatForTime(250, &nTick), 0);
    EXPECT_EQ(nTick, 250);

    // An appended system takes the signature before it, so it would add no length either.
    EXPECT_EQ(pPart->OpCreateSystemForTime(&document.Operator(), 1000, false), nullptr);
    // One system was appended before the operation gave up, so a null result does not mean that
    // the part is unchanged.
    EXPECT_EQ(pPart->GetNumSystems(), 2);
    // A plain new system is 4/4 and reaches the time.
    const CMidiSystem* pMade = pPart->GetOrCreateSystemForTime(1000, false);
    ASSERT_NE(pMade, nullptr);
    // The end must lie past the time asked for; 4/4 measures end at 480, 960 and 1440, the last
    // being the first beyond 1000.
    EXPECT_GT(pMade->GetEndTime(), 1000);
}

} // namespace
} // namespace vq
