// Beam divisions by time signature: the built table, and a denominator entry made by setting
// one signature.

#include "MIDI/Convert/TS2BDTimeSignatureData.h"
#include "MIDI/Convert/Midi2Score.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(TS2BDTimeSignatureDataTest, GivesTheBeatsOfABeamGroupBySignature)
{
    struct Case
    {
        int numerator;
        int denominator;
        int beats;
    };
    const Case cases[] = {
        {4, 4, 1}, {5, 4, 2},  {6, 4, 3},  {3, 4, 1}, {6, 8, 3}, {4, 8, 2},
        {7, 8, 3}, {12, 8, 3}, {3, 16, 2}, {2, 2, 1}, {3, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMidi2Score::TimeSig2BeamDiv(c.numerator, c.denominator), c.beats)
            << c.numerator << "/" << c.denominator;
    }
}

TEST(TS2BDTimeSignatureDataTest, ASignatureOfANewDenominatorGivesItsDefaultToo)
{
    CTS2BDTimeSignatureData table;
    table.init_ts2bd();
    table.ts2bd(5, 16, 5);
    EXPECT_EQ(table.TimeSig2BeamDiv(5, 16), 5);
    EXPECT_EQ(table.TimeSig2BeamDiv(7, 16), 5);
    EXPECT_EQ(table.TimeSig2BeamDiv(3, 32), 2);
    // An empty table has nothing but its default.
    EXPECT_EQ(CTS2BDTimeSignatureData().TimeSig2BeamDiv(4, 4), 0);
}

} // namespace
} // namespace vq
