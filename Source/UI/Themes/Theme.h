#pragma once
// The theme: the one place the interface takes its colours from. The application makes a dark
// or a light theme once, while it starts, fills the application palette from it and keeps it
// for the whole run; a change of the system appearance applies at the next start. Besides the
// palette roles, a theme names the icons of button states and bitmap sliders, keeps the karaoke
// view's colours apart per theme, and builds the style sheets of the program's own window
// furniture from its colours.

#include "Mac/MacMFC/GdiTypes.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

class QPalette;

namespace vq {

class CTheme
{
public:
    enum class PaletteRole : int32_t
    {
        Base = 0,
        Text = 1,
        ButtonCheckedText = 2,
        DisabledText = 3,
        Window = 4,
        Dark = 5,
        TabBackground = 6,
        TabText = 7,
        TabHover = 8,
        TabSelectedText = 9,
        TabDisabledText = 10,
        ChannelRowEven = 11,
        ChannelRowOdd = 12,
        ButtonBorder = 13,
        ButtonHover = 14,
        ButtonHoverBorder = 15,
        ButtonChecked = 16,
        ButtonCheckedBorder = 17,
        DisabledBase = 18,
        DisabledWindow = 19,
        DisabledDark = 20,
        ToolTipBase = 21,
        ToolTipText = 22,
        Highlight = 23,
        HighlightedText = 24,
        BraceFill = 25,
        BracketFill = 26,
        BarlineFill = 27,
    };
    static constexpr int kPaletteRoleCount = 28;

    enum class KaraokeViewRole : int32_t
    {
        Background = 0,
        CurrentLyric = 1,
        LyricText = 2,
    };

    // The state a button is drawn in.
    enum class ButtonState : int32_t
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
    };

    // The column of an icon row: the light theme uses 0 to 3, the dark theme 4 to 7.
    enum class IconStyle : int32_t
    {
        LightNormal = 0,
        LightHover = 1,
        LightPressed = 2,
        LightDisabled = 3,
        DarkNormal = 4,
        DarkHover = 5,
        DarkPressed = 6,
        DarkDisabled = 7,
    };

    // The family of a button, which picks among several icon rows of one id.
    enum class ButtonType : int32_t
    {
        ToolBar = 0,
        Palette = 1,
        TaskWindow = 2,
    };

    // The six images of a bitmap slider.
    enum class SliderIcon : int32_t
    {
        Background = 0,
        BackgroundDisabled = 1,
        Handle = 2,
        HandleHover = 3,
        HandlePressed = 4,
        HandleDisabled = 5,
    };
    static constexpr int kSliderIconCount = 6;

    virtual ~CTheme();
    CTheme(const CTheme&) = delete;
    CTheme& operator=(const CTheme&) = delete;

    // The image of a slider kind (its control id) as a bitmap resource id; 0, which the
    // bitmap loader treats as missing, for a slider or an image the theme has no entry for.
    virtual uint32_t GetSliderIconsId(int nSliderID, const SliderIcon& icon) const = 0;
    // The icon column for a button state; a state outside Hover..Disabled is drawn as Normal.
    virtual IconStyle GetIconStyle(const ButtonState& state) const = 0;
    // The global property that holds this theme's colour of a karaoke role; any role other
    // than CurrentLyric and LyricText gives the background's property.
    virtual uint32_t GetPropertyIdForKaraokeRole(const KaraokeViewRole& role) const = 0;

    // The application's theme: the one the application object owns or, with no application
    // object (tests), the one put in place by SetThemeWithoutApplication; null before either.
    static CTheme* Get();
    // The role's colour in the application's theme. Only valid while Get answers a theme.
    static QColor GetColor(const PaletteRole& role);
    static COLORREF GetColorRef(const PaletteRole& role);

    // The icon of a command or button look in a state, as this theme draws it: an id of the
    // bitmap table's image map, or 0 for an id that has no icon row. The small flag asks for
    // the square icon of a small palette button, where there is one.
    int32_t GetButtonIconId(int nID, ButtonState state, ButtonType type, bool bSmall) const;
    // The same for an icon style: a button type beyond the rows of the id takes its last row,
    // a negative one the first; a style outside the eight columns answers 0.
    int32_t GetButtonIconId(int nID, IconStyle style, ButtonType type, bool bSmall) const;

    // Every lookup of a role finds it in a theme that is made; a value outside the 28 roles
    // throws std::out_of_range and adds nothing.
    QColor GetPaletteColor(const PaletteRole& role) const;

    // The karaoke colours live in the global properties, one set per theme, so the dark and
    // the light colours stay apart. Without an owner or the property: 0, and nothing stored.
    COLORREF GetKaraokeViewColor(const KaraokeViewRole& role) const;
    void SetKaraokeViewColor(const KaraokeViewRole& role, COLORREF color) const;

    // Sets the palette entries that follow the theme (solid brushes in all three groups) and
    // leaves every other entry as it was.
    void SetColors(QPalette& palette);

    // Style sheets of the program's own widgets, built from the theme's colours.
    QString GetStatusBarStyleSheet() const;
    QString GetBlueTabWidgetStyleSheet() const;
    QString GetBlueTabBarStyleSheet() const;
    QString GetBlueTabPageStyleSheet() const;
    QString GetBlueTabBarSeparatorStyleSheet(int nWidth, int nHeight) const;
    QString GetPaletteBarStyleSheet() const;
    QString GetGraphicalToolButtonStyleSheet() const;
    QString GetContextMenuStyleSheet() const;

protected:
    // Reads the application palette once, as it is now, for the roles the concrete themes do
    // not set themselves; the selection colours (roles 23 and 24) stay those of the system.
    CTheme();

    struct RoleColor
    {
        PaletteRole role;
        const char* pszColor; // "#rrggbb"
    };
    // Stores each colour under its role, over what the role held.
    void SetPaletteColors(std::initializer_list<RoleColor> colors);

    // A theme's slider images: slider id to its six image ids in SliderIcon order.
    using SliderIconTable = std::map<uint32_t, std::vector<uint32_t>>;
    // The image of the table, or 0 for a slider or an image it lacks; adds nothing.
    static uint32_t FindSliderIcon(const SliderIconTable& table, int nSliderID, const SliderIcon& icon);

    // Hover, Pressed and Disabled follow the theme's normal column in that order; any other
    // state is drawn as Normal.
    static IconStyle IconStyleOfState(const ButtonState& state, IconStyle normal);

    // A theme's three karaoke properties follow each other from its base id, in role order.
    static uint32_t KaraokePropertyId(uint32_t nBase, const KaraokeViewRole& role);

private:
    // The colour text that enters a style sheet: "#rrggbb", lower case, no alpha.
    QString ColorText(PaletteRole role) const;

    std::map<PaletteRole, QColor> m_colors;
};

// With no application object, as in tests, makes Get answer the given theme (null: none);
// returns the one it answered before. The application never calls it: it owns its theme.
CTheme* SetThemeWithoutApplication(CTheme* pTheme);

} // namespace vq
