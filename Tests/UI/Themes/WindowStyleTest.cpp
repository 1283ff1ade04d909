// The MDI window style: title-bar geometry as a table, the frame's bands and outline, the
// title buttons' pictures by state, and the caption.

#include "UI/Themes/VQQtWindowStyle.h"

#include "Mac/MacMFC/GDI/Bitmap.h"

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyleOptionTitleBar>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using SC = QStyle::SubControl;

// Images are filled with this opaque white before the style draws, so a pixel that still holds it
// counts as untouched in the frame and caption tests.
constexpr QRgb kBlank = 0xFFFFFFFF;
constexpr QRgb kBand = 0xFFDDDDDD;
constexpr QRgb kOutline = 0xFFB3B3B3;

// The system-menu hint also brings the close button: the table's case without it expects a null
// close rectangle. Together these flags give three buttons.
constexpr Qt::WindowFlags kOrdinary =
    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

QStyleOptionTitleBar TitleBar(QRect rect, Qt::WindowFlags flags, Qt::WindowStates states = {})
{
    QStyleOptionTitleBar option;
    option.rect = rect;
    option.titleBarFlags = flags;
    // The window states decide where restore replaces minimise or maximise. The caption test later
    // adds the active flag to the same integer.
    option.titleBarState = static_cast<int>(states);
    option.subControls = QStyle::SC_All;
    option.state = QStyle::State_Enabled;
    return option;
}

// Both corners are inclusive, as in QRect's two-point constructor: Span(109, 0, 138, 27) is 30
// wide and 28 high.
QRect Span(int nLeft, int nTop, int nRight, int nBottom)
{
    return QRect(QPoint(nLeft, nTop), QPoint(nRight, nBottom));
}

// "left,top-right,bottom", or "null", for readable failures.
std::string Edges(const QRect& rect)
{
    // isNull() holds for a width and height of zero wherever the rectangle lies, so an absent
    // sub-control has the same text as QRect().
    if (rect.isNull())
        return "null";
    return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + "-" + std::to_string(rect.right()) + ","
           + std::to_string(rect.bottom());
}

TEST(WindowStyle, TitleBarGeometry)
{
    struct Case
    {
        const char* pszName;
        QStyleOptionTitleBar option;
        QRect buttons;
        // A sub-control left out of this list is not compared for the case; an empty QRect()
        // states that it must be absent.
        std::vector<std::pair<SC, QRect>> parts;
    };
    const QRect bar(0, 0, 200, 28);
    // On the 28-pixel bar a button is 30 wide and the last one ends at 198, one short of the bar's
    // right edge at 199, so three buttons start at 198 - 90 + 1 = 109. The label keeps three free
    // pixels on either side: the menu square ends at 29 and the label starts at 33, then it ends
    // at 105 before the buttons at 109.
    const Case cases[] = {
        {"ordinary",
         TitleBar(bar, kOrdinary),
         Span(109, 0, 198, 27),
         {{QStyle::SC_TitleBarSysMenu, Span(2, 0, 29, 27)},
          {QStyle::SC_TitleBarLabel, Span(33, 0, 105, 27)},
          {QStyle::SC_TitleBarMinButton, Span(109, 0, 138, 27)},
          {QStyle::SC_TitleBarMaxButton, Span(139, 0, 168, 27)},
          {QStyle::SC_TitleBarCloseButton, Span(169, 0, 198, 27)},
          {QStyle::SC_TitleBarNormalButton, QRect()},
          {QStyle::SC_TitleBarContextHelpButton, QRect()},
          {QStyle::SC_TitleBarShadeButton, QRect()}}},
        {"maximised: restore in place of maximise",
         TitleBar(bar, kOrdinary, Qt::WindowMaximized),
         Span(109, 0, 198, 27),
         {{QStyle::SC_TitleBarMinButton, Span(109, 0, 138, 27)},
          {QStyle::SC_TitleBarNormalButton, Span(139, 0, 168, 27)},
          {QStyle::SC_TitleBarMaxButton, QRect()},
          {QStyle::SC_TitleBarCloseButton, Span(169, 0, 198, 27)}}},
        {"minimised: restore in place of minimise",
         TitleBar(bar, kOrdinary, Qt::WindowMinimized),
         Span(109, 0, 198, 27),
         {{QStyle::SC_TitleBarMinButton, QRect()},
          {QStyle::SC_TitleBarNormalButton, Span(109, 0, 138, 27)},
          {QStyle::SC_TitleBarMaxButton, Span(139, 0, 168, 27)},
          {QStyle::SC_TitleBarCloseButton, Span(169, 0, 198, 27)}}},
        {"close only",
         TitleBar(bar, Qt::WindowSystemMenuHint),
         Span(169, 0, 198, 27),
         {{QStyle::SC_TitleBarCloseButton, Span(169, 0, 198, 27)},
          {QStyle::SC_TitleBarLabel, Span(33, 0, 165, 27)},
          {QStyle::SC_TitleBarMinButton, QRect()}}},
        {"help hint: help after close",
         TitleBar(bar, kOrdinary | Qt::WindowContextHelpButtonHint),
         Span(79, 0, 198, 27),
         {{QStyle::SC_TitleBarMinButton, Span(79, 0, 108, 27)},
          {QStyle::SC_TitleBarCloseButton, Span(139, 0, 168, 27)},
          {QStyle::SC_TitleBarContextHelpButton, Span(169, 0, 198, 27)},
          {QStyle::SC_TitleBarLabel, Span(33, 0, 75, 27)}}},
        {"no system menu: no close button, label from the left",
         TitleBar(bar, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
         Span(139, 0, 198, 27),
         {{QStyle::SC_TitleBarSysMenu, Span(2, 0, 29, 27)},
          {QStyle::SC_TitleBarLabel, Span(4, 0, 135, 27)},
          {QStyle::SC_TitleBarCloseButton, QRect()},
          {QStyle::SC_TitleBarMaxButton, Span(169, 0, 198, 27)}}},
        {"L = 10, T = 5: only the label follows the top",
         TitleBar(QRect(10, 5, 200, 28), kOrdinary),
         Span(119, 0, 208, 27),
         {{QStyle::SC_TitleBarSysMenu, Span(12, 0, 39, 27)},
          {QStyle::SC_TitleBarLabel, Span(53, 5, 115, 32)},
          {QStyle::SC_TitleBarMinButton, Span(119, 0, 148, 27)},
          {QStyle::SC_TitleBarCloseButton, Span(179, 0, 208, 27)}}},
        {"H = 238: buttons 254 wide, not 255",
         TitleBar(QRect(0, 0, 1000, 238), kOrdinary),
         Span(237, 0, 998, 237),
         {{QStyle::SC_TitleBarMinButton, Span(237, 0, 490, 237)},
          {QStyle::SC_TitleBarMaxButton, Span(491, 0, 744, 237)},
          {QStyle::SC_TitleBarCloseButton, Span(745, 0, 998, 237)},
          {QStyle::SC_TitleBarSysMenu, Span(2, 0, 239, 237)}}},
    };
    VQQtWindowStyle style;
    for (const Case& c : cases) {
        // This rectangle spans the visible buttons, so their number moves its left edge: 79 with
        // help, 109 for the ordinary three, 169 for close alone.
        EXPECT_EQ(Edges(style.GetButtonsRect(&c.option)), Edges(c.buttons)) << c.pszName;
        for (const auto& [subControl, expected] : c.parts)
            EXPECT_EQ(Edges(style.subControlRect(QStyle::CC_TitleBar, &c.option, subControl)), Edges(expected))
                << c.pszName << ", sub-control " << subControl;
    }
    const QStyleOptionTitleBar ordinary = TitleBar(bar, kOrdinary);
    EXPECT_EQ(style.GetSubControlRect(QStyle::SC_CustomBase, &ordinary), QRect());
}

TEST(WindowStyle, Metrics)
{
    VQQtWindowStyle style;
    // Other tests here repeat both numbers as literals: 28 as the height of the bar, 6 as the
    // width of the frame's bands.
    EXPECT_EQ(style.pixelMetric(QStyle::PM_TitleBarHeight), 28);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth), 6);
}

// Bands of six pixels on the left, right and bottom with their outline; nothing along the top.
TEST(WindowStyle, FrameBandsAndOutline)
{
    VQQtWindowStyle style;
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBlank);
    QStyleOption option;
    option.rect = image.rect();
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameWindow, &option, &painter);
    }
    struct Case
    {
        QPoint point;
        QRgb color;
    };
    // The 200 x 150 image puts the left band at x 0 to 5, the right one at 194 to 199 and the
    // bottom one at y 144 to 149. Points lie on both sides of the inner edges, such as x 5 and 6,
    // so a band one pixel too wide or too narrow fails. The points at y = 0 show that the side
    // bands reach the top row while the rest of it stays blank.
    const Case cases[] = {
        {{0, 0}, kOutline}, {{0, 75}, kOutline}, {{199, 0}, kOutline}, {{199, 75}, kOutline}, {{100, 149}, kOutline},
        {{1, 0}, kBand},    {{5, 75}, kBand},    {{6, 75}, kBlank},    {{194, 75}, kBand},    {{193, 75}, kBlank},
        {{198, 0}, kBand},  {{100, 144}, kBand}, {{100, 148}, kBand},  {{100, 143}, kBlank},  {{100, 0}, kBlank},
        {{6, 0}, kBlank},   {{193, 0}, kBlank},  {{100, 75}, kBlank},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixel(c.point), c.color) << c.point.x() << "," << c.point.y();
}

// The close button's area after drawing the bar, against its picture drawn on the bar colour.
class TitleButtons : public ::testing::Test
{
protected:
    static constexpr int kUp = 64741, kDown = 64742, kOver = 64744;

    // Draws the whole bar and cuts out the close button. The active sub-control names the button
    // that the mouse flags apply to; when it is another one, the close button must not react.
    QImage DrawBar(QStyle::State state, QStyle::SubControls active) const
    {
        QStyleOptionTitleBar option = TitleBar(m_bar, kOrdinary);
        option.state = QStyle::State_Enabled | state;
        option.activeSubControls = active;
        QImage image(m_bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(kBlank);
        QPainter painter(&image);
        m_style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter);
        painter.end();
        return image.copy(m_close);
    }

    // The button is drawn at its place in an image as large as the bar and then cut out, so
    // position and scaling match DrawBar() and the two results can be compared pixel for pixel.
    QImage Picture(uint32_t nID) const
    {
        QImage image(m_bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(kBand);
        QPainter painter(&image);
        // The empty source rectangle makes Qt take the whole pixmap, scaled to the target where
        // the sizes differ.
        painter.drawPixmap(QRectF(m_close), CBitmap(nID, CBitmap::Bitmap), QRectF());
        painter.end();
        return image.copy(m_close);
    }

    VQQtWindowStyle m_style;
    QRect m_bar{0, 0, 200, 28};
    QRect m_close = Span(169, 0, 198, 27);
};

TEST_F(TitleButtons, HoverAndSunkenOverCloseShowItsPictures)
{
    // If two pictures were equal, a button drawn in the wrong state could pass unnoticed below, so
    // the test stops here.
    ASSERT_NE(Picture(kUp), Picture(kOver));
    ASSERT_NE(Picture(kUp), Picture(kDown));
    ASSERT_NE(Picture(kOver), Picture(kDown));
    struct Case
    {
        const char* pszName;
        QStyle::State state;
        QStyle::SubControls active;
        int nPicture;
    };
    // Pressed wins over hovered when both flags are set. In the last case the mouse is over the
    // minimise button, and close keeps its picture at rest.
    const Case cases[] = {
        {"at rest", {}, QStyle::SC_TitleBarCloseButton, kUp},
        {"hovered", QStyle::State_MouseOver, QStyle::SC_TitleBarCloseButton, kOver},
        {"sunken", QStyle::State_Sunken, QStyle::SC_TitleBarCloseButton, kDown},
        {"hovered and sunken", QStyle::State_MouseOver | QStyle::State_Sunken, QStyle::SC_TitleBarCloseButton, kDown},
        {"another button hovered", QStyle::State_MouseOver, QStyle::SC_TitleBarMinButton, kUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawBar(c.state, c.active), Picture(c.nPicture)) << c.pszName;
}

// The window's icon in the system menu's square, six pixels inside it: 16 x 16 on a 28-pixel bar.
TEST(WindowStyle, SystemMenuIcon)
{
    VQQtWindowStyle style;
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    QStyleOptionTitleBar option = TitleBar(QRect(0, 0, 200, 28), kOrdinary);
    option.icon = QIcon(icon);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(kBlank);
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter);
    }
    // A null rectangle united with another yields the other, so the bounds start at the first red
    // pixel. The whole bar is scanned: pure red outside the icon would widen them and fail the
    // test.
    QRect red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                red |= QRect(x, y, 1, 1);
    // The menu square runs from 2 to 29 across and from 0 to 27 down; six pixels off each side
    // leave 8 to 23 and 6 to 21.
    EXPECT_EQ(Edges(red), Edges(Span(8, 6, 23, 21)));
}

// Black for the active window, #8f8f8f otherwise, cut at the label's right edge.
TEST(WindowStyle, CaptionColourAndElision)
{
    VQQtWindowStyle style;
    const QRect bar(0, 0, 200, 28);
    // The label of the geometry table's ordinary case, which has the same bar and flags.
    const QRect label = Span(33, 0, 105, 27);
    for (bool bActive : {true, false}) {
        QStyleOptionTitleBar option = TitleBar(bar, kOrdinary);
        option.text = QStringLiteral("A rather long caption of a score window that does not fit");
        // Activity is passed in titleBarState, next to the window states; option.state is the same
        // in both rounds.
        if (bActive)
            option.titleBarState |= QStyle::State_Active;
        QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(kBlank);
        QPainter painter(&image);
        style.DrawTitleBarSubControl(QStyle::SC_TitleBarLabel, &option, &painter, nullptr);
        // The pen has to be read while the painter is active, since it is gone after end().
        EXPECT_EQ(painter.pen().color(), bActive ? QColor(Qt::black) : QColor(0x8f, 0x8f, 0x8f)) << "the pen stays set";
        painter.end();

        // With no ink at all, nInkRight stays at -1, left of the label, and the check that the
        // caption is drawn fails.
        int nDarkest = 255;
        int nInkRight = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kBlank) {
                    // A pixel fully covered by the grey pen gives exactly 0x8f, because qGray()
                    // weights the channels by fractions that add up to one.
                    nDarkest = std::min(nDarkest, qGray(image.pixel(x, y)));
                    nInkRight = std::max(nInkRight, x);
                }
        EXPECT_GE(nInkRight, label.left()) << "the caption is drawn";
        EXPECT_LE(nInkRight, label.right()) << "elided to the label";
        // Antialiased ink lies between the pen and the white: only black ink is darker than grey.
        if (bActive)
            EXPECT_LT(nDarkest, 0x8f);
        else
            EXPECT_GE(nDarkest, 0x8f);
    }
}

} // namespace
} // namespace vq
