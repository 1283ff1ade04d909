// The line-thickness entries: the bar and the number where they belong, bars capped at ten
// pixels, nothing but the ground for thickness 0, and the selection colours of the theme.

#include "UI/Tools/LineThickBox.h"

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/PaintCanvas.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QColor>

#include <cstring>
#include <memory>
#include <string>

namespace vq::test {
namespace {

constexpr QRgb kBlack = 0xFF000000;

tagDRAWITEMSTRUCT Entry(CDC& dc, int nThickness, uint32_t nState)
{
    tagDRAWITEMSTRUCT draw{};
    draw.CtlType = 3;
    draw.itemAction = 1;
    draw.itemState = nState;
    draw.hDC = &dc;
    draw.rcItem = {0, 0, 100, 16};
    draw.itemData = static_cast<uint64_t>(static_cast<int64_t>(nThickness));
    return draw;
}

// The rectangle of black pixels in columns x0 to x1.
QRect BlackBounds(const PaintCanvas& canvas, int x0, int x1)
{
    QRect bounds;
    for (int y = 0; y < canvas.Image().height(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (canvas.Pixel(x, y) == kBlack)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

class LineThickBoxDraw : public ::testing::Test
{
protected:
    ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    CLineThickBox m_box;
};

} // namespace

// The entry is compared with the bar and the number drawn by hand through the same context, at
// the places the thickness gives them.
TEST_F(LineThickBoxDraw, BarAndNumberSitWhereTheThicknessPutsThem)
{
    tagMEASUREITEMSTRUCT measure{};
    m_box.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 16u);

    struct Case
    {
        int nThickness;
        tagRECT bar;
        const char* pszNumber;
    };
    const Case cases[] = {{3, {7, 7, 79, 10}, "3"}, {1, {7, 8, 79, 9}, "1"}, {25, {7, 3, 79, 13}, "25"}};
    for (const Case& c : cases) {
        PaintCanvas canvas(100, 16);
        tagDRAWITEMSTRUCT draw = Entry(canvas.DC(), c.nThickness, 0);
        m_box.DrawItem(&draw);

        PaintCanvas expected(100, 16);
        expected.DC().SetBkMode(1);
        const tagRECT item{0, 0, 100, 16};
        expected.DC().FillSolidRect(&item, expected.DC().GetBkColor());
        expected.DC().SetTextAlign(6);
        expected.DC().FillSolidRect(&c.bar, 0);
        expected.DC().TextOut(86, 1, c.pszNumber, static_cast<int>(std::strlen(c.pszNumber)));
        EXPECT_EQ(canvas.Image(), expected.Image()) << c.nThickness;
        EXPECT_FALSE(BlackBounds(canvas, 0, 80).isEmpty()) << c.nThickness;
        EXPECT_FALSE(canvas.InkBounds().intersected(QRect(81, 0, 19, 16)).isEmpty()) << c.nThickness << ": number";
    }
    // The bar of 25 is no thicker than that of 10.
    PaintCanvas ten(100, 16);
    PaintCanvas twentyFive(100, 16);
    tagDRAWITEMSTRUCT draw = Entry(ten.DC(), 10, 0);
    m_box.DrawItem(&draw);
    draw = Entry(twentyFive.DC(), 25, 0);
    m_box.DrawItem(&draw);
    EXPECT_EQ(BlackBounds(ten, 0, 80), BlackBounds(twentyFive, 0, 80));
    EXPECT_EQ(BlackBounds(ten, 0, 80).height(), 10);
}

TEST_F(LineThickBoxDraw, ThicknessZeroDrawsOnlyTheGround)
{
    for (int nThickness : {0, -4}) {
        PaintCanvas canvas(100, 16);
        canvas.DC().SetBkColor(0x00DDEEFF);
        tagDRAWITEMSTRUCT draw = Entry(canvas.DC(), nThickness, 0);
        m_box.DrawItem(&draw);
        for (QPoint point : {QPoint(5, 5), QPoint(40, 8), QPoint(86, 5), QPoint(95, 12)})
            EXPECT_EQ(canvas.Pixel(point.x(), point.y()), 0xFFFFEEDDu) << nThickness;
    }
}

TEST_F(LineThickBoxDraw, SelectedEntriesTakeTheThemesSelectionColours)
{
    PaintCanvas selected(100, 16);
    tagDRAWITEMSTRUCT draw = Entry(selected.DC(), 3, 0x0001 | 0x0010);
    m_box.DrawItem(&draw);
    EXPECT_EQ(QColor(selected.Pixel(2, 2)), CTheme::GetColor(CTheme::PaletteRole::Highlight));
    EXPECT_EQ(selected.Pixel(40, 8), kBlack) << "the bar stays black";

    EXPECT_EQ(selected.DC().GetTextColor(), 0u) << "the next entry writes in the context's colour again";

    PaintCanvas plain(100, 16);
    plain.DC().SetBkColor(0x00102030);
    draw = Entry(plain.DC(), 3, 0);
    m_box.DrawItem(&draw);
    EXPECT_EQ(plain.Pixel(2, 2), 0xFF302010u);
}

} // namespace vq::test
