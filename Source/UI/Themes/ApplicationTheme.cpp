#include "UI/Themes/ApplicationTheme.h"

#include "Mac/MacOthers/System/Gui/MacServices.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/Themes/StyleSheetBuilders.h"
#include "UI/Themes/VQQtComboBoxStyle.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

namespace vq {

std::unique_ptr<CTheme> CreateApplicationTheme()
{
    std::unique_ptr<CTheme> pTheme;
    if (IsInDarkMode())
        pTheme = std::make_unique<CDarkTheme>();
    else
        pTheme = std::make_unique<CLightTheme>();
    QPalette palette = QGuiApplication::palette();
    pTheme->SetColors(palette);
    QApplication::setPalette(palette);
    // Styled combo boxes draw their arrows from the theme's icons.
    InstallComboBoxStyle();
    // The console's scroll bars and sliders draw from the theme's bitmaps.
    InstallBitmapSheetBuilders();
    return pTheme;
}

} // namespace vq
