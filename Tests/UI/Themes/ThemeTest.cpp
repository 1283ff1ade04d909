/*
 * Pins down what a theme answers for palette roles, button icon styles, karaoke property ids and
 * slider images, and what it writes into a QPalette. The expected values are mostly tables of
 * literals run against both themes, with inputs outside the valid range mixed in to fix the
 * fallback or the exception. Tests that involve the system's selection colours first install a
 * marked application palette and then make the theme. The static lookups need a theme installed
 * through ScopedTheme.
 */
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include "Support/ScopedTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <memory>
#include <stdexcept>

namespace vq {
namespace {

using Role = CTheme::PaletteRole;

// Colours no theme uses, to see where the system's values go.
const QColor kSentinelHighlight(0x12, 0x34, 0x56);
const QColor kSentinelHighlightedText(0x65, 0x43, 0x21);

// The application palette stands in for the system's: light or dark, with its own selection
// colours. The palette the test found comes back afterwards.
class ThemeTest : public ::testing::Test
{
protected:
    // The application palette is global to the process, so without this pair a marked palette
    // would leak into later tests. TearDown also runs after a failed assertion.
    void SetUp() override { m_original = QGuiApplication::palette(); }
    void TearDown() override { QGuiApplication::setPalette(m_original); }

    // Must run before the theme under test is made. QPalette derives its other colours from the
    // single button colour given here, so 0x20 yields a dark palette and 0xf0 a light one. The two
    // setColor calls name no group and so mark the active, inactive and disabled entries alike.
    static void UseSystemPalette(bool bDark)
    {
        QPalette palette = bDark ? QPalette(QColor(0x20, 0x20, 0x20)) : QPalette(QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(QPalette::Highlight, kSentinelHighlight);
        palette.setColor(QPalette::HighlightedText, kSentinelHighlightedText);
        QGuiApplication::setPalette(palette);
    }

    static std::unique_ptr<CTheme> Make(bool bDark)
    {
        if (bDark)
            return std::make_unique<CDarkTheme>();
        return std::make_unique<CLightTheme>();
    }

private:
    QPalette m_original;
};

// Each theme is made under the other appearance's palette: only the selection colours follow
// the system.
TEST_F(ThemeTest, EveryRoleHoldsTheThemesColourButTheSelectionKeepsTheSystems)
{
    struct Case
    {
        Role role;
        const char* dark;
        const char* light;
    };
    // These 26 rows and the two selection roles checked after the loop make 28 roles, numbered
    // from 0 to 27. A new role needs a row here and moves the first invalid number used in the
    // next test.
    const Case cases[] = {
        {Role::Base, "#1e1e1e", "#ffffff"},
        {Role::Text, "#dddddd", "#3a393a"},
        {Role::ButtonCheckedText, "#dddddd", "#ffffff"},
        {Role::DisabledText, "#777777", "#939393"},
        {Role::Window, "#3a3a3a", "#ececec"},
        {Role::Dark, "#757575", "#cccccc"},
        {Role::TabBackground, "#494949", "#0b74c3"},
        {Role::TabText, "#dddddd", "#ececec"},
        {Role::TabHover, "#424242", "#1f5074"},
        {Role::TabSelectedText, "#dddddd", "#0b74c3"},
        {Role::TabDisabledText, "#777777", "#78a5d6"},
        {Role::ChannelRowEven, "#494949", "#ffffff"},
        {Role::ChannelRowOdd, "#3a3a3a", "#ececec"},
        {Role::ButtonBorder, "#525252", "#d3d3d3"},
        {Role::ButtonHover, "#000000", "#d4d4d4"},
        {Role::ButtonHoverBorder, "#525252", "#b3b3b3"},
        {Role::ButtonChecked, "#0b74c3", "#0b74c3"},
        {Role::ButtonCheckedBorder, "#0b74c3", "#0b74c3"},
        {Role::DisabledBase, "#303030", "#ececec"},
        {Role::DisabledWindow, "#303030", "#ececec"},
        {Role::DisabledDark, "#4f4f4f", "#3a393a"},
        {Role::ToolTipBase, "#ffffc0", "#ffffc0"},
        {Role::ToolTipText, "#3a3a3a", "#3a3a3a"},
        {Role::BraceFill, "#909000", "#ffff00"},
        {Role::BracketFill, "#009900", "#00ff00"},
        {Role::BarlineFill, "#999999", "#ffffff"},
    };
    for (const bool bDark : {true, false}) {
        // The dark theme meets a light system palette and the light theme a dark one, so a role
        // that took its colour from the system would not match its row.
        UseSystemPalette(!bDark);
        const std::unique_ptr<CTheme> pTheme = Make(bDark);
        for (const Case& c : cases)
            EXPECT_EQ(pTheme->GetPaletteColor(c.role).name(), QLatin1StringView(bDark ? c.dark : c.light))
                << (bDark ? "dark" : "light") << " role " << static_cast<int>(c.role);
        EXPECT_EQ(pTheme->GetPaletteColor(Role::Highlight), kSentinelHighlight) << bDark;
        EXPECT_EQ(pTheme->GetPaletteColor(Role::HighlightedText), kSentinelHighlightedText) << bDark;
    }
}

TEST_F(ThemeTest, RoleOutsideTheTableThrowsAndAddsNothing)
{
    const CLightTheme theme;
    // 28 is the first number past the last role. Each is asked twice because a lookup that
    // inserted a default entry on a miss would throw at most once and then return that entry.
    for (const int nRole : {28, -1}) {
        const auto role = static_cast<Role>(nRole);
        EXPECT_THROW(theme.GetPaletteColor(role), std::out_of_range) << nRole;
        EXPECT_THROW(theme.GetPaletteColor(role), std::out_of_range) << nRole << ", asked again";
    }
}

// A palette of sentinels shows which entries follow the theme and which keep their value.
TEST_F(ThemeTest, SetColorsFillsTheThemedEntriesOfAllGroupsAndNothingElse)
{
    // Encodes group and role in the colour, so an entry copied from the wrong place is noticed
    // too: BrightText (7) in Inactive (2) becomes red 101, green 64, blue 200. No colour of the
    // themes has a blue of 200, so a leftover sentinel cannot pass for a themed one.
    const auto sentinel = [](int nGroup, int nRole) { return QColor(nGroup * 50 + 1, nRole * 9 + 1, 200); };
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    QPalette palette;
    for (const QPalette::ColorGroup group : groups)
        for (int nRole = 0; nRole < QPalette::NColorRoles; ++nRole)
            if (nRole != QPalette::NoRole)
                palette.setColor(group, static_cast<QPalette::ColorRole>(nRole), sentinel(group, nRole));

    UseSystemPalette(false);
    CDarkTheme theme;
    theme.SetColors(palette);

    struct Case
    {
        QPalette::ColorRole qtRole;
        Role enabled;
        Role disabled;
    };
    // Light, Midlight and Mid take the plain window colour, which leaves no shading between them.
    // The selection and tool tip rows name the same role twice, since those entries look the same
    // when disabled.
    const Case cases[] = {
        {QPalette::WindowText, Role::Text, Role::DisabledText},
        {QPalette::Button, Role::Window, Role::DisabledWindow},
        {QPalette::Light, Role::Window, Role::DisabledWindow},
        {QPalette::Midlight, Role::Window, Role::DisabledWindow},
        {QPalette::Dark, Role::Dark, Role::DisabledDark},
        {QPalette::Mid, Role::Window, Role::DisabledWindow},
        {QPalette::Text, Role::Text, Role::DisabledText},
        {QPalette::ButtonText, Role::Text, Role::DisabledText},
        {QPalette::Base, Role::Base, Role::DisabledBase},
        {QPalette::Window, Role::Window, Role::DisabledWindow},
        {QPalette::Shadow, Role::Dark, Role::DisabledDark},
        {QPalette::Highlight, Role::Highlight, Role::Highlight},
        {QPalette::HighlightedText, Role::HighlightedText, Role::HighlightedText},
        {QPalette::ToolTipBase, Role::ToolTipBase, Role::ToolTipBase},
        {QPalette::ToolTipText, Role::ToolTipText, Role::ToolTipText},
        {QPalette::PlaceholderText, Role::Text, Role::DisabledText},
    };
    for (const Case& c : cases) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(palette.color(group, c.qtRole), theme.GetPaletteColor(c.enabled)) << c.qtRole << " in " << group;
            // The colour comparison alone would miss a brush with a pattern or texture.
            EXPECT_EQ(palette.brush(group, c.qtRole).style(), Qt::SolidPattern) << c.qtRole;
        }
        EXPECT_EQ(palette.color(QPalette::Disabled, c.qtRole), theme.GetPaletteColor(c.disabled)) << c.qtRole;
    }
    // The loop compares the palette with the theme's own answers, so an error shared by both would
    // pass there. These two lines hold it to fixed values.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ToolTipText), QColor(0x3a, 0x3a, 0x3a));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Highlight), kSentinelHighlight);
    // The sentinels must survive in all three groups, which shows that SetColors leaves these
    // entries to the caller's palette.
    for (const QPalette::ColorRole kept :
         {QPalette::BrightText, QPalette::Link, QPalette::LinkVisited, QPalette::AlternateBase})
        for (const QPalette::ColorGroup group : groups)
            EXPECT_EQ(palette.color(group, kept), sentinel(group, kept)) << kept << " in " << group;
}

TEST_F(ThemeTest, StaticLookupsAnswerTheInstalledTheme)
{
    const test::ScopedTheme theme(std::make_unique<CLightTheme>());
    EXPECT_EQ(CTheme::Get(), &*theme);
    // A colour reference keeps red in the lowest byte, so #0b74c3 reads backwards as C3, 74, 0B.
    // White below is the same in either order and shows only that the top byte stays zero.
    EXPECT_EQ(CTheme::GetColorRef(Role::ButtonChecked), 0xC3740Bu);
    EXPECT_EQ(CTheme::GetColor(Role::ButtonChecked).name(), QStringLiteral("#0b74c3"));
    EXPECT_EQ(CTheme::GetColorRef(Role::Base), 0xFFFFFFu);
}

TEST_F(ThemeTest, IconStyleOfAButtonState)
{
    const CDarkTheme dark;
    const CLightTheme light;
    struct Case
    {
        int nState;
        CTheme::IconStyle dark;
        CTheme::IconStyle light;
    };
    using Style = CTheme::IconStyle;
    // States 0 to 3 are normal, hover, pressed and disabled. Any other number tried here, below or
    // above that range, falls back to the normal style instead of failing.
    const Case cases[] = {
        {-1, Style::DarkNormal, Style::LightNormal},    {0, Style::DarkNormal, Style::LightNormal},
        {1, Style::DarkHover, Style::LightHover},       {2, Style::DarkPressed, Style::LightPressed},
        {3, Style::DarkDisabled, Style::LightDisabled}, {4, Style::DarkNormal, Style::LightNormal},
        {7, Style::DarkNormal, Style::LightNormal},
    };
    for (const Case& c : cases) {
        const auto state = static_cast<CTheme::ButtonState>(c.nState);
        EXPECT_EQ(dark.GetIconStyle(state), c.dark) << c.nState;
        EXPECT_EQ(light.GetIconStyle(state), c.light) << c.nState;
    }
}

TEST_F(ThemeTest, KaraokePropertiesOfEachTheme)
{
    const CDarkTheme dark;
    const CLightTheme light;
    // Indexed by role, then dark before light. Roles 0 and 3 share one property, so a colour set
    // for one of them changes the other as well.
    const uint32_t expected[][2] = {{8385, 1445}, {8386, 1446}, {8387, 1447}, {8385, 1445}};
    for (int nRole = 0; nRole < 4; ++nRole) {
        const auto role = static_cast<CTheme::KaraokeViewRole>(nRole);
        EXPECT_EQ(dark.GetPropertyIdForKaraokeRole(role), expected[nRole][0]) << nRole;
        EXPECT_EQ(light.GetPropertyIdForKaraokeRole(role), expected[nRole][1]) << nRole;
    }
}

TEST_F(ThemeTest, SliderImages)
{
    const CDarkTheme dark;
    const CLightTheme light;
    using Icon = CTheme::SliderIcon;
    struct Case
    {
        // Plain integers, so that the rows can also hold numbers that are no slider or no icon;
        // the icon is cast just before the call.
        int nSlider;
        int nIcon;
        uint32_t dark;
        uint32_t light;
    };
    // The themes may share an image, as 761 for slider 647997, or differ for the same request: the
    // background of 647969 is 647941 in dark but 761 in light. That slider also uses one picture
    // for its enabled and disabled background, while 1175 has a disabled one of its own in each
    // theme.
    const Case cases[] = {
        {647997, static_cast<int>(Icon::Background), 761, 761},
        {647969, static_cast<int>(Icon::Background), 647941, 761},
        {647969, static_cast<int>(Icon::BackgroundDisabled), 647941, 761},
        {1175, static_cast<int>(Icon::HandlePressed), 647943, 64249},
        {1175, static_cast<int>(Icon::BackgroundDisabled), 647953, 669},
        {64712, static_cast<int>(Icon::HandleDisabled), 647948, 64715},
        {647997, static_cast<int>(Icon::HandleHover), 648005, 648001},
        // Outside the tables: 0, the id the bitmap loader treats as missing.
        {1176, static_cast<int>(Icon::Background), 0, 0},
        {-1175, static_cast<int>(Icon::Background), 0, 0},
        {1175, 6, 0, 0},
        {1175, -1, 0, 0},
    };
    // The second round repeats each request after the misses of the first, so a failed lookup that
    // disturbed later answers would show.
    for (int nRound = 0; nRound < 2; ++nRound)
        for (const Case& c : cases) {
            const auto icon = static_cast<Icon>(c.nIcon);
            EXPECT_EQ(dark.GetSliderIconsId(c.nSlider, icon), c.dark) << c.nSlider << "/" << c.nIcon;
            EXPECT_EQ(light.GetSliderIconsId(c.nSlider, icon), c.light) << c.nSlider << "/" << c.nIcon;
        }
}

} // namespace
} // namespace vq
