#pragma once
// The images of the console's buttons, check boxes and sliders in the application's theme, as
// bitmap ids of the bitmap table.

#include <QtCore/QString>

#include <cstdint>

namespace vq {

struct ConsoleButtonImages
{
    uint32_t nNormal = 0;
    uint32_t nHover = 0;
    uint32_t nPressed = 0;
    uint32_t nDisabled = 0;
};

// The four states of a theme key's icon row; all 0 without a theme.
ConsoleButtonImages GetConsoleButtonImages(int nKey);
// The tool-button style sheet of the key's four images; none without a theme.
QString ConsoleToolButtonStyleSheet(int nKey);

} // namespace vq
