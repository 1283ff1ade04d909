/*
 * Supplies CTheme with the light colours through the constructor, and with light images, icon
 * styles and karaoke property ids through overrides.
 */
#pragma once
// The theme of the light appearance.

#include "UI/Themes/Theme.h"

namespace vq {

class CLightTheme : public CTheme
{
public:
    // Ids 1445 to 1447 are in use, so the two ids after the base belong to it.
    static constexpr uint32_t kKaraokePropertyBase = 1445;

    CLightTheme();

    uint32_t GetSliderIconsId(int nSliderID, const SliderIcon& icon) const override;
    IconStyle GetIconStyle(const ButtonState& state) const override;
    uint32_t GetPropertyIdForKaraokeRole(const KaraokeViewRole& role) const override;
};

} // namespace vq
