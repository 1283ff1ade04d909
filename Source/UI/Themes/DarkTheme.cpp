/*
 * Fills the palette roles with fixed dark colours and answers the questions CTheme leaves to its
 * themes: which bitmap a slider part uses, which icon style a button state takes and which
 * property holds a karaoke colour. The base constructor runs first and fills the roles from the
 * system palette, then this one overwrites them. The three overrides only supply a table or a
 * starting value; the shared helpers of CTheme do the lookup and the arithmetic.
 */
#include "UI/Themes/DarkTheme.h"

namespace vq {

CDarkTheme::CDarkTheme()
{
    // Every role but the system's selection colours (Highlight, HighlightedText).
    SetPaletteColors({
        {PaletteRole::Base, "#1e1e1e"},
        {PaletteRole::Text, "#dddddd"},
        {PaletteRole::ButtonCheckedText, "#dddddd"},
        {PaletteRole::DisabledText, "#777777"},
        {PaletteRole::Window, "#3a3a3a"},
        {PaletteRole::Dark, "#757575"},
        {PaletteRole::TabBackground, "#494949"},
        {PaletteRole::TabText, "#dddddd"},
        {PaletteRole::TabHover, "#424242"},
        {PaletteRole::TabSelectedText, "#dddddd"},
        {PaletteRole::TabDisabledText, "#777777"},
        {PaletteRole::ChannelRowEven, "#494949"},
        {PaletteRole::ChannelRowOdd, "#3a3a3a"},
        {PaletteRole::ButtonBorder, "#525252"},
        {PaletteRole::ButtonHover, "#000000"},
        {PaletteRole::ButtonHoverBorder, "#525252"},
        {PaletteRole::ButtonChecked, "#0b74c3"},
        {PaletteRole::ButtonCheckedBorder, "#0b74c3"},
        {PaletteRole::DisabledBase, "#303030"},
        {PaletteRole::DisabledWindow, "#303030"},
        {PaletteRole::DisabledDark, "#4f4f4f"},
        {PaletteRole::ToolTipBase, "#ffffc0"},
        {PaletteRole::ToolTipText, "#3a3a3a"},
        {PaletteRole::BraceFill, "#909000"},
        {PaletteRole::BracketFill, "#009900"},
        {PaletteRole::BarlineFill, "#999999"},
    });
}

// The value of icon is the position in the slider's row: slider 1175 with icon value 4 gives
// 647943. An unknown slider or a position past the row gives 0.
uint32_t CDarkTheme::GetSliderIconsId(int nSliderID, const SliderIcon& icon) const
{
    // The channel strips keep the light track image (761) in this theme too.
    static const SliderIconTable s_table = {
        {1175u, {647952u, 647953u, 647942u, 647944u, 647943u, 647945u}},
        {64712u, {647950u, 647951u, 647946u, 647949u, 647947u, 647948u}},
        {647969u, {647941u, 647941u, 647993u, 647996u, 647994u, 647995u}},
        {647997u, {761u, 761u, 648002u, 648005u, 648003u, 648004u}},
    };
    return FindSliderIcon(s_table, nSliderID, icon);
}

CTheme::IconStyle CDarkTheme::GetIconStyle(const ButtonState& state) const
{
    // States 1 to 3 select the styles that follow DarkNormal, any other state DarkNormal itself.
    return IconStyleOfState(state, IconStyle::DarkNormal);
}

uint32_t CDarkTheme::GetPropertyIdForKaraokeRole(const KaraokeViewRole& role) const
{
    // With the base 8385, CurrentLyric reads 8386, LyricText 8387 and other roles 8385.
    return KaraokePropertyId(kKaraokePropertyBase, role);
}

} // namespace vq
