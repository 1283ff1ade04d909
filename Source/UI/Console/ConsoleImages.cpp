/*
 * Looks up the theme's icon ids for a console button in its four states and builds a tool-button
 * style sheet from them.
 */
#include "UI/Console/ConsoleImages.h"

#include "UI/Themes/StyleSheetBuilders.h"
#include "UI/Themes/Theme.h"

namespace vq {

ConsoleButtonImages GetConsoleButtonImages(int nKey)
{
    const CTheme* pTheme = CTheme::Get();
    if (pTheme == nullptr)
        return {};
    const auto id = [&](CTheme::ButtonState state) {
        return static_cast<uint32_t>(pTheme->GetButtonIconId(nKey, state, CTheme::ButtonType::ToolBar, false));
    };
    return {id(CTheme::ButtonState::Normal), id(CTheme::ButtonState::Hover), id(CTheme::ButtonState::Pressed),
            id(CTheme::ButtonState::Disabled)};
}

QString ConsoleToolButtonStyleSheet(int nKey)
{
    // Checked here as well, because the lookup below would answer four zero ids and a style sheet
    // would still be built from them.
    if (CTheme::Get() == nullptr)
        return {};
    const ConsoleButtonImages images = GetConsoleButtonImages(nKey);
    // The builder takes pressed before hover, unlike the order of the struct's fields.
    return QToolButtonStyleSheet(images.nNormal, images.nPressed, images.nHover, images.nDisabled);
}

} // namespace vq
