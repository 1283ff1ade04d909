// Fonts kept from key to key and from paint to paint: staves of two sizes make each slot's font
// once per size, a paint makes nothing the last one made unless a text style changed, and
// what is drawn is the same pixel for pixel with the reuse switched off.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/Drawing/ScoreDC.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::PaintCanvas;

// Switches font reuse for the scope of a test.
class ScopedFontReuse
{
public:
    explicit ScopedFontReuse(bool bOn) : m_bWas(CDravikFont::IsFontReuse()) { CDravikFont::SetFontReuse(bOn); }
    ~ScopedFontReuse() { CDravikFont::SetFontReuse(m_bWas); }
    ScopedFontReuse(const ScopedFontReuse&) = delete;
    ScopedFontReuse& operator=(const ScopedFontReuse&) = delete;

private:
    bool m_bWas;
};

// The dynamics text style of a document.
class DynamicsStyleDocument : public IPropertiesOwner
{
public:
    DynamicsStyleDocument()
    {
        InitializeProperties(false);
        CreateItem_string(8268, false, CString("Times New Roman"), false);
        CreateItem_bool(8269, false, true);
        CreateItem_bool(8270, false, true);
        CreateItem_bool(8271, false, false);
        CreateItem_int(8272, false, 100);
    }
};

// Rests and dynamics on alternating staves of music sizes 8 and 20, over two paints of a new
// device each, and the number of fonts made.
QImage AlternatingSizes(int& nFontsMade)
{
    test::LoadDravikFace();
    const int nBefore = CDravikFont::GetFontsMade();
    QImage result;
    CScoreDC dc;
    dc.SetZoom(2.0);
    for (int paint = 0; paint < 2; ++paint) {
        PaintCanvas canvas(400, 120);
        dc.BeginPainting(&canvas.DC(), false, false);
        for (int i = 0; i < 10; ++i) {
            const int M = i % 2 == 0 ? 8 : 20;
            dc.Use(&canvas.DC(), M, 12, 2.0);
            dc.CDravikFont::DrawRest(10 + 38 * i, 40, 4);
            dc.CDravikFont::DrawDynaSymbol(10 + 38 * i, 90, 7);
        }
        dc.EndPainting();
        result = canvas.Image().copy();
    }
    nFontsMade = CDravikFont::GetFontsMade() - nBefore;
    return result;
}

TEST(DravikFontReuse, TwoStaffSizesMakeEachSlotOncePerSizeWithTheSamePixels)
{
    int nKept = 0;
    int nRemade = 0;
    QImage kept;
    QImage remade;
    {
        ScopedFontReuse on(true);
        kept = AlternatingSizes(nKept);
    }
    {
        ScopedFontReuse off(false);
        remade = AlternatingSizes(nRemade);
    }
    // Slots 0 and 2 (the dynamics without a document) at two sizes.
    EXPECT_EQ(nKept, 4);
    EXPECT_EQ(nRemade, 2 * 10 * 2);
    EXPECT_TRUE(kept == remade);
}

TEST(DravikFontReuse, AChangedTextStyleRemakesOnlyItsSlotAtTheNextPaint)
{
    test::LoadDravikFace();
    ScopedFontReuse on(true);
    DynamicsStyleDocument document;
    CScoreDC dc;
    dc.SetDocument(&document);
    dc.SetZoom(2.0);
    PaintCanvas canvas(200, 100);
    const auto paint = [&]() {
        dc.BeginPainting(&canvas.DC(), false, false);
        dc.Use(&canvas.DC(), 10, 12, 2.0);
        dc.CDravikFont::DrawDynaSymbol(20, 50, 8);
        dc.CDravikFont::DrawRest(100, 50, 4);
        dc.SelectFont(3);
        dc.EndPainting();
    };
    paint();
    const int nFirst = CDravikFont::GetFontsMade();
    paint();
    EXPECT_EQ(CDravikFont::GetFontsMade(), nFirst);
    document.SetPropertyValue_string(8268, CString("Arial"));
    paint();
    EXPECT_EQ(CDravikFont::GetFontsMade(), nFirst + 1);
    EXPECT_STREQ(dc.DescribeSlot(9).lfFaceName, "Arial");
    EXPECT_TRUE(dc.IsCreated(0) && dc.IsCreated(3) && dc.IsCreated(9));
}

TEST(DravikFontReuse, KeysAreTheSizesZoomAndResolutionNotTheDevice)
{
    test::LoadDravikFace();
    ScopedFontReuse on(true);
    PaintCanvas first(20, 20);
    PaintCanvas second(20, 20);
    CDravikFont font;
    font.Use(&first.DC(), 10, 12, 2.0);
    font.SelectFont(0);
    // Another device of the same resolution finds the font made.
    font.Use(&second.DC(), 10, 12, 2.0);
    EXPECT_TRUE(font.IsCreated(0));
    // Four other keys push the oldest out.
    for (int M = 11; M <= 14; ++M)
        font.Use(&second.DC(), M, 12, 2.0);
    font.Use(&second.DC(), 10, 12, 2.0);
    EXPECT_FALSE(font.IsCreated(0));
    // A change of zoom or text size is another key.
    font.SelectFont(0);
    font.Use(&second.DC(), 10, 12, 3.0);
    EXPECT_FALSE(font.IsCreated(0));
    font.Use(&second.DC(), 10, 13, 2.0);
    EXPECT_FALSE(font.IsCreated(0));
    font.Use(&second.DC(), 10, 12, 2.0);
    EXPECT_TRUE(font.IsCreated(0));
}

TEST(DravikFontReuse, SwitchedOffEveryChangeOfKeyOrPaintStartsAfresh)
{
    test::LoadDravikFace();
    ScopedFontReuse off(false);
    PaintCanvas canvas(50, 50);
    CScoreDC dc;
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.Use(&canvas.DC(), 10, 12, 2.0);
    dc.SelectFont(0);
    dc.Use(&canvas.DC(), 11, 12, 2.0);
    dc.Use(&canvas.DC(), 10, 12, 2.0);
    EXPECT_FALSE(dc.IsCreated(0));
    dc.SelectFont(0);
    dc.BeginPainting(&canvas.DC(), false, false);
    EXPECT_FALSE(dc.IsCreated(0));
    dc.EndPainting();
}

} // namespace
} // namespace vq
