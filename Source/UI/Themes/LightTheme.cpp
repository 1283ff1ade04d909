/*
 * Gives the palette roles their fixed light colours and picks the light slider bitmaps, button
 * icon styles and karaoke properties. Construction goes in two steps: CTheme first takes the
 * system's colours and its own defaults, then the list here replaces them, so only roles missing
 * from the list keep the base value. The overrides hand their table or starting value to the
 * static helpers of CTheme, which apply the same rules for both themes.
 */
#include "UI/Themes/LightTheme.h"

namespace vq {

CLightTheme::CLightTheme()
{
    // Every role but the system's selection colours (Highlight, HighlightedText).
    SetPaletteColors({
        {PaletteRole::Base, "#ffffff"},
        {PaletteRole::Text, "#3a393a"},
        {PaletteRole::ButtonCheckedText, "#ffffff"},
        {PaletteRole::DisabledText, "#939393"},
        {PaletteRole::Window, "#ececec"},
        {PaletteRole::Dark, "#cccccc"},
        {PaletteRole::TabBackground, "#0b74c3"},
        {PaletteRole::TabText, "#ececec"},
        {PaletteRole::TabHover, "#1f5074"},
        {PaletteRole::TabSelectedText, "#0b74c3"},
        {PaletteRole::TabDisabledText, "#78a5d6"},
        {PaletteRole::ChannelRowEven, "#ffffff"},
        {PaletteRole::ChannelRowOdd, "#ececec"},
        {PaletteRole::ButtonBorder, "#d3d3d3"},
        {PaletteRole::ButtonHover, "#d4d4d4"},
        {PaletteRole::ButtonHoverBorder, "#b3b3b3"},
        {PaletteRole::ButtonChecked, "#0b74c3"},
        {PaletteRole::ButtonCheckedBorder, "#0b74c3"},
        {PaletteRole::DisabledBase, "#ececec"},
        {PaletteRole::DisabledWindow, "#ececec"},
        {PaletteRole::DisabledDark, "#3a393a"},
        {PaletteRole::ToolTipBase, "#ffffc0"},
        {PaletteRole::ToolTipText, "#3a3a3a"},
        {PaletteRole::BraceFill, "#ffff00"},
        {PaletteRole::BracketFill, "#00ff00"},
        {PaletteRole::BarlineFill, "#ffffff"},
    });
}

uint32_t CLightTheme::GetSliderIconsId(int nSliderID, const SliderIcon& icon) const
{
    // Built once, on the first call. The column order must match the values of SliderIcon, as the
    // lookup goes by position: slider 64712 with icon value 3 gives 64714.
    static const SliderIconTable s_table = {
        {1175u, {668u, 669u, 670u, 671u, 64249u, 672u}},
        {64712u, {64717u, 64718u, 64713u, 64714u, 64716u, 64715u}},
        {647969u, {761u, 761u, 647989u, 647992u, 647990u, 647991u}},
        {647997u, {761u, 761u, 647998u, 648001u, 647999u, 648000u}},
    };
    return FindSliderIcon(s_table, nSliderID, icon);
}

CTheme::IconStyle CLightTheme::GetIconStyle(const ButtonState& state) const
{
    // States 1 to 3 are added to LightNormal, so its state styles must follow it directly in the
    // enumeration.
    return IconStyleOfState(state, IconStyle::LightNormal);
}

uint32_t CLightTheme::GetPropertyIdForKaraokeRole(const KaraokeViewRole& role) const
{
    // The ids 1445 to 1447 do not overlap those of the dark theme, so each theme keeps its own
    // karaoke colours.
    return KaraokePropertyId(kKaraokePropertyBase, role);
}

} // namespace vq
