// The themed tool button's style on a real 44 x 44 button: which state wins, the rounded
// background in the theme's colours, and the icon cache that keeps a missing picture missing.

#include "UI/Themes/VQQtToolBtnStyle.h"

#include "Support/BitmapFixture.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionComplex>
#include <QtWidgets/QToolButton>

#include <memory>

namespace vq {
namespace {

using test::ScopedBitmapFixture;

constexpr int kButtonSize = 44;
constexpr int kIconSize = 20;
// What the style leaves untouched keeps this colour.
constexpr QRgb kUntouched = 0xFFFF00FF;
constexpr QRgb kChecked = 0xFF0B74C3;

// A point inside the background but outside the icon, and the corners outside the rounding.
constexpr QPoint kBackgroundPoint(30, 30);
constexpr QPoint kCorners[] = {{kButtonSize - 1, 0}, {0, kButtonSize - 1}, {kButtonSize - 1, kButtonSize - 1}};
constexpr QPoint kIconPoint(10, 10);

struct ButtonState
{
    bool bEnabled = true;
    bool bChecked = false;
    bool bDown = false;
    bool bHovered = false;
};

QImage RenderButton(QStyle& style, const ButtonState& state)
{
    QToolButton button;
    button.setStyle(&style);
    button.resize(kButtonSize, kButtonSize);
    button.setCheckable(true);
    button.setChecked(state.bChecked);
    button.setDown(state.bDown);
    button.setEnabled(state.bEnabled);
    button.setAttribute(Qt::WA_UnderMouse, state.bHovered);
    QImage image(kButtonSize, kButtonSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUntouched);
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    button.setStyle(nullptr);
    return image;
}

class ToolBtnStyle : public ::testing::TestWithParam<bool>
{
protected:
    // Solid, distinct pictures per state, smaller than the button so the background shows.
    static constexpr int kNormal = 20, kHover = 21, kPressed = 22, kDisabled = 23;
    ScopedBitmapFixture m_fixture{{kNormal, QColor(0xFF, 0x00, 0x00), kIconSize, kIconSize},
                                  {kHover, QColor(0x00, 0xFF, 0x00), kIconSize, kIconSize},
                                  {kPressed, QColor(0x00, 0x00, 0xFF), kIconSize, kIconSize},
                                  {kDisabled, QColor(0x80, 0x80, 0x80), kIconSize, kIconSize}};
};

TEST_P(ToolBtnStyle, StateChoosesIconAndBackground)
{
    const bool bDark = GetParam();
    test::ScopedTheme theme(bDark ? std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>())
                                  : std::unique_ptr<CTheme>(std::make_unique<CLightTheme>()));
    const QRgb hover = bDark ? 0xFF000000 : 0xFFD4D4D4;
    VQQtToolBtnStyle style(kNormal, kHover, kPressed, kDisabled);

    struct Case
    {
        const char* pszName;
        ButtonState state;
        QRgb icon;
        QRgb background;
    };
    const Case cases[] = {
        {"disabled and checked", {false, true, false, false}, 0xFF808080, kUntouched},
        {"disabled and hovered", {false, false, false, true}, 0xFF808080, kUntouched},
        {"checked and hovered", {true, true, false, true}, 0xFF0000FF, kChecked},
        {"sunken, mouse elsewhere", {true, false, true, false}, 0xFF0000FF, kChecked},
        {"hovered", {true, false, false, true}, 0xFF00FF00, hover},
        {"at rest", {}, 0xFFFF0000, kUntouched},
    };
    for (const Case& c : cases) {
        const QImage image = RenderButton(style, c.state);
        EXPECT_EQ(image.pixel(kIconPoint), c.icon) << c.pszName;
        EXPECT_EQ(image.pixel(kIconSize, kIconSize), c.background) << c.pszName << ": icon at the top left";
        EXPECT_EQ(image.pixel(kBackgroundPoint), c.background) << c.pszName;
        for (QPoint corner : kCorners)
            EXPECT_EQ(image.pixel(corner), kUntouched) << c.pszName << " at " << corner.x() << "," << corner.y();
    }
}

INSTANTIATE_TEST_SUITE_P(BothThemes, ToolBtnStyle, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

// An id without a path draws only the background, and stays without icon once it gets one:
// the style asked the table once.
TEST(ToolBtnStyleIcons, MissingPictureIsRememberedForTheProcess)
{
    test::ScopedTheme theme(std::make_unique<CLightTheme>());
    constexpr int kLate = 30;
    BitmapList().m_bitmaps.erase(kLate);
    VQQtToolBtnStyle style(kLate, kLate, kLate, kLate);
    const ButtonState hovered{true, false, false, true};
    EXPECT_EQ(RenderButton(style, hovered).pixel(kIconPoint), 0xFFD4D4D4u);
    EXPECT_EQ(RenderButton(style, {}).pixel(kIconPoint), kUntouched);

    ScopedBitmapFixture late{{kLate, QColor(0xFF, 0xFF, 0x00), kIconSize, kIconSize}};
    ASSERT_TRUE(late.IsRegistered());
    EXPECT_EQ(RenderButton(style, hovered).pixel(kIconPoint), 0xFFD4D4D4u);
    EXPECT_EQ(RenderButton(style, {}).pixel(kIconPoint), kUntouched);
}

// A tool-button request without a tool-button option draws nothing, not even the base look.
TEST(ToolBtnStyleIcons, ForeignOptionDrawsNothing)
{
    test::ScopedTheme theme(std::make_unique<CLightTheme>());
    VQQtToolBtnStyle style(0, 0, 0, 0);
    QImage image(kButtonSize, kButtonSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUntouched);
    QStyleOptionComplex option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | QStyle::State_Sunken;
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter);
    }
    QImage blank(image.size(), image.format());
    blank.fill(kUntouched);
    EXPECT_EQ(image, blank);
}

} // namespace
} // namespace vq
