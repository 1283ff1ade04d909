// A guitar chord takes its name colour, display mode, name spelling, name font and diagram
// scale from the document of its measure; outside a measure from the property set its dialog
// gives it; with neither, from the documented defaults.

#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vq {
namespace {

// Also notes what the drawer carries beyond the call log: colour, weight and italic.
class ChordRecordingDC : public test::RecordingScoreDC
{
public:
    // The label values are copied during the call, so the test need not reach the drawer once the
    // drawing is over. The drawer must not be null.
    void DrawGuitarChord(int32_t x, int32_t nPitchEx, int nSize, CGuitarChordChunkDrawer* pDrawer, unsigned int nFlags,
                         int nMode) override
    {
        RecordingScoreDC::DrawGuitarChord(x, nPitchEx, nSize, pDrawer, nFlags, nMode);
        color = pDrawer->GetLabelColor();
        weight = pDrawer->GetLabelFont().lfWeight;
        italic = pDrawer->GetLabelFont().lfItalic;
    }

    // Start values that differ from the expected ones, so a chord that was not drawn fails the
    // comparison.
    uint32_t color = 0xFFFFFFFF;
    int weight = -1;
    int italic = -1;
};

// The low digit of a note is its letter, counted from C as 1, and 0x40 raises it: 0x42 is D#, and
// 0x05 is G as the bass. The layout 0x65 stands for six strings and five lines.
CGuitarChunkData DSharpMinor7OverG()
{
    CGuitarChunkData data;
    data.SetChordData(0x42, 0x05, "min", "7", "");
    data.layout = 0x65;
    return data;
}

// Holds both what a case expects and what a drawing gave, so the two are compared field by field.
struct Drawn
{
    std::string call;
    uint32_t color;
    int weight;
    int italic;
    int editPointWidth;
};

// Draws the chord once with a fixed anchor and flags, so differences come from the chord's
// properties. The text is empty when nothing was drawn. The edit point width is asked from the
// chord itself and not from the drawing.
Drawn DrawIn(CGuitarChordChunk& chord)
{
    CStaffRect rect;
    rect.m_nAnchorX = 5000;
    ChordRecordingDC dc;
    chord.Draw(&dc, &rect, 0x08, false);
    return {dc.Drawn().empty() ? std::string() : dc.Drawn().front(), dc.color, dc.weight, dc.italic,
            chord.GetEditPointWidth()};
}

// Each case changes the properties of a finished document and then draws. The default name height
// of -8 at size 100 becomes -20 at size 250, and the edit point width of 86 halves to 43 with the
// scale at 50.
TEST(GuitarChordPropertiesTest, ChordInAMeasureDrawsWithItsDocumentsChordProperties)
{
    struct Case
    {
        const char* name;
        // Applied to the document after the chord is in it.
        std::function<void(IPropertiesOwner&)> set;
        Drawn expected;
    };
    const char* kDefault = "DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Times New Roman, -8, 0x65, 8, 0)";
    const Case cases[] = {
        {"defaults", [](IPropertiesOwner&) {}, {kDefault, 0, 0, 0, 86}},
        {"diagram scale",
         [](IPropertiesOwner& p) { p.SetPropertyValue_int(8203, 50); },
         {"DrawGuitarChord(5000, 0x8800c00, 50, \"D#min7/G\", 1, Times New Roman, -8, 0x65, 8, 0)", 0, 0, 0, 43}},
        {"document mode 2 sizes the name for the name alone",
         [](IPropertiesOwner& p) { p.SetPropertyValue_int(8194, 2); },
         {"DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Times New Roman, -10, 0x65, 8, 2)", 0, 0, 0, 86}},
        {"short tonality names",
         [](IPropertiesOwner& p) { p.SetPropertyValue_bool(8196, false); },
         {"DrawGuitarChord(5000, 0x8800c00, 100, \"D#m7/G\", 1, Times New Roman, -8, 0x65, 8, 0)", 0, 0, 0, 86}},
        {"name font and colour",
         [](IPropertiesOwner& p) {
             p.SetPropertyValue_string(8197, CString("Arial"));
             p.SetPropertyValue_bool(8198, true);
             p.SetPropertyValue_bool(8200, true);
             // 250 percent of the height 8 gives the -20 in the expected call. The two flags set
             // above it together give the weight 700 and the italic 1.
             p.SetPropertyValue_int(8201, 250);
             p.SetPropertyValue_dword(8193, 0x0000FF);
         },
         {"DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Arial, -20, 0x65, 8, 0)", 0x0000FF, 700, 1, 86}},
    };
    for (const Case& c : cases) {
        // A new score for each case, so no property of an earlier case stays in effect.
        test::WholeScoreBuilder builder;
        CGuitarChordChunk* pChord = builder.AddPart(1, 1).GuitarChord(0, 0, 0, DSharpMinor7OverG());
        builder.Finish();
        // The chord already stands in its measure, so this also shows that properties are read
        // when drawing and not kept from when the chord was added.
        c.set(builder.Document());
        const Drawn drawn = DrawIn(*pChord);
        EXPECT_EQ(drawn.call, c.expected.call) << c.name;
        EXPECT_EQ(drawn.color, c.expected.color) << c.name;
        EXPECT_EQ(drawn.weight, c.expected.weight) << c.name;
        EXPECT_EQ(drawn.italic, c.expected.italic) << c.name;
        EXPECT_EQ(drawn.editPointWidth, c.expected.editPointWidth) << c.name;
    }
}

// Changes one property at a time on the same chord and compares the extents before and after. The
// order matters: the scale goes back to 100 before the name's size is tried.
TEST(GuitarChordPropertiesTest, ExtentsFollowTheDocumentsScaleNameSizeAndMode)
{
    test::WholeScoreBuilder builder;
    CGuitarChordChunk* pChord = builder.AddPart(1, 1).GuitarChord(0, 0, 0, DSharpMinor7OverG());
    builder.Finish();
    const CGuitarChordChunk::Extents before = pChord->CalculateExtents(609);
    builder.Document().SetPropertyValue_int(8203, 200);
    const CGuitarChordChunk::Extents scaled = pChord->CalculateExtents(609);
    EXPECT_GT(scaled.right, before.right);
    EXPECT_GT(scaled.halfSpaces, before.halfSpaces);
    // The shift grows in proportion to the scale, while the other extents are only required to
    // grow.
    EXPECT_EQ(scaled.shift, 2 * before.shift);
    builder.Document().SetPropertyValue_int(8203, 100);
    // Shown alone, a larger name is wider and taller.
    builder.Document().SetPropertyValue_int(8194, 2);
    // On a staff of small line distance, where the name's height shows in half spaces.
    const CGuitarChordChunk::Extents alone = pChord->CalculateExtents(20);
    builder.Document().SetPropertyValue_int(8201, 300);
    const CGuitarChordChunk::Extents named = pChord->CalculateExtents(20);
    // A larger left extent reaches further to the left, so the name grows to both sides.
    EXPECT_GT(named.left, alone.left);
    EXPECT_GT(named.right, alone.right);
    EXPECT_GT(named.halfSpaces, alone.halfSpaces);
    // The document's mode 3 gives no extent at all.
    builder.Document().SetPropertyValue_int(8194, 3);
    // The shift is not compared here: no extent means no left, right or height.
    const CGuitarChordChunk::Extents none = pChord->CalculateExtents(609);
    EXPECT_EQ(none.left, 0);
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(none.halfSpaces, 0);
}

// A property block from a damaged file may hold any number: the chord keeps to the dialog's
// ranges, so its lengths stay in range.
TEST(GuitarChordPropertiesTest, PropertiesFromAFileAreTakenWithinTheDialogsRanges)
{
    struct Case
    {
        int scale;
        int size;
        int expectedScale;
        int expectedSize;
    };
    // The scale is held to 10 through 500 and the size to 10 through 300; 40 and 120 lie inside
    // and pass unchanged. The smallest int is written as a subtraction because 2147483648 does not
    // fit an int literal.
    const Case cases[] = {{2147483647, 2147483647, 500, 300}, {-2147483647 - 1, -5, 10, 10}, {40, 120, 40, 120}};
    for (const Case& c : cases) {
        test::WholeScoreBuilder builder;
        CGuitarChordChunk* pChord = builder.AddPart(1, 1).GuitarChord(0, 0, 0, DSharpMinor7OverG());
        builder.Finish();
        builder.Document().SetPropertyValue_int(8203, c.scale);
        builder.Document().SetPropertyValue_int(8201, c.size);
        EXPECT_EQ(pChord->GetViewScale(), c.expectedScale) << c.scale;
        EXPECT_EQ(pChord->GetNameSize(), c.expectedSize) << c.size;
        // The cast cuts toward zero: 300 gives -24, 120 gives -9 from -9.6, and 10 gives 0 from
        // -0.8.
        EXPECT_EQ(pChord->GetNameFont(0).lfHeight, static_cast<int>(c.expectedSize * -8.0 / 100)) << c.size;
        const CGuitarChordChunk::Extents extents = pChord->CalculateExtents(609);
        // Even at the smallest scale the chord keeps some width.
        EXPECT_GT(extents.right, 0) << c.scale;
    }
}

// Goes through the sources in turn: no measure and no owner, an owner set by hand, the chord's own
// display mode, and last a measure whose document has no properties.
TEST(GuitarChordPropertiesTest, ChordOutsideAMeasureReadsItsOwnersPropertiesOrTheDefaults)
{
    CGuitarChordChunk chord(7);
    chord.SetDataDirect(DSharpMinor7OverG());
    EXPECT_EQ(chord.GetDocProperties(), nullptr);
    EXPECT_EQ(chord.GetViewScale(), CGuitarChordChunk::kDefaultDocumentScale);
    EXPECT_TRUE(chord.GetLongStyle());

    test::TestScoreDocument dialog;
    dialog.SetPropertyValue_int(8203, 30);
    dialog.SetPropertyValue_int(8194, 1);
    chord.SetPropertiesOwner(&dialog);
    // The owner itself is handed back and not a copy, so its values are read where they are kept.
    EXPECT_EQ(chord.GetDocProperties(), &dialog);
    EXPECT_EQ(chord.GetViewScale(), 30);
    EXPECT_EQ(chord.GetEffectiveDisplayMode(), 1);
    // The chord's own mode still comes first.
    chord.SetDisplayModeDirect(3);
    // The chord's own modes count one higher than the document's, since its 0 means the document's
    // mode. Its 3 therefore gives the effective mode 2 and wins over the owner's 1.
    EXPECT_EQ(chord.GetEffectiveDisplayMode(), 2);

    // A measure of a document without properties: the defaults.
    test::WholeScoreBuilder bare(false);
    // False leaves the document without properties; the chord must draw as it does with the
    // defaults.
    CGuitarChordChunk* pChord = bare.AddPart(1, 1).GuitarChord(0, 0, 0, DSharpMinor7OverG());
    bare.Finish();
    EXPECT_EQ(DrawIn(*pChord).call,
              "DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Times New Roman, -8, 0x65, 8, 0)");
}

} // namespace
} // namespace vq
