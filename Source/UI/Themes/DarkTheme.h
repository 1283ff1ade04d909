/*
 * Supplies CTheme with the dark colours through the constructor, and with dark images, icon styles
 * and karaoke property ids through overrides.
 */
#pragma once
// The theme of the dark appearance.

#include "UI/Themes/Theme.h"

namespace vq {

class CDarkTheme : public CTheme
{
public:
    // Ids 8385 to 8387 are in use, so the two ids after the base belong to it.
    static constexpr uint32_t kKaraokePropertyBase = 8385;

    CDarkTheme();

    uint32_t GetSliderIconsId(int nSliderID, const SliderIcon& icon) const override;
    IconStyle GetIconStyle(const ButtonState& state) const override;
    uint32_t GetPropertyIdForKaraokeRole(const KaraokeViewRole& role) const override;
};

} // namespace vq
