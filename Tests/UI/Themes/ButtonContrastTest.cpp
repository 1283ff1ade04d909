// Every themed tool-bar, task-window, console, status-bar and dialog button picture stays
// visible on the ground its state is painted on: the window at rest and when disabled, the
// hover colour under the mouse, the pressed (checked) colour when pressed, in the light and in
// the dark theme.

#include "ResourceTables/BitmapList.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

using Role = CTheme::PaletteRole;
using State = CTheme::ButtonState;
using Type = CTheme::ButtonType;

double Luminance(QRgb rgb)
{
    auto channel = [](int n) {
        const double c = n / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a picture's ink with the ground it is painted on: the median over the
// pixels the picture covers at least half, as the eye reads a line; 0 for a picture that
// covers nothing.
double InkContrast(const QString& strPath, const QColor& ground)
{
    const QIcon icon(strPath);
    if (icon.isNull())
        return 0;
    const QSize size = icon.availableSizes().value(0, QSize(44, 44));
    QImage alone(size, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    {
        QPainter painter(&alone);
        icon.paint(&painter, QRect(QPoint(0, 0), size));
    }
    QImage onGround(size, QImage::Format_RGB32);
    onGround.fill(ground);
    {
        QPainter painter(&onGround);
        painter.drawImage(0, 0, alone);
    }
    std::vector<double> contrasts;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (qAlpha(alone.pixel(x, y)) >= 128)
                contrasts.push_back(Contrast(onGround.pixel(x, y), ground.rgb()));
    if (contrasts.empty())
        return 0;
    std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 2, contrasts.end());
    return contrasts[contrasts.size() / 2];
}

struct StateCase
{
    State state;
    Role ground;
    double minimum;
};

void ExpectVisible(std::unique_ptr<CTheme> pTheme, const char* pszTheme)
{
    test::ScopedTheme theme(std::move(pTheme));
    // Pressed and at rest the picture must read as clearly as text; disabled it is meant to
    // recede, but must still be told from the ground.
    const StateCase cases[] = {
        {State::Normal, Role::Window, 3.0},
        {State::Hover, Role::ButtonHover, 3.0},
        {State::Pressed, Role::ButtonChecked, 3.0},
        {State::Disabled, Role::Window, 2.0},
    };
    // Every command or button look with a themed icon row; the table is small, the ids sparse.
    int nChecked = 0;
    std::set<std::pair<int32_t, int>> seen;
    for (int nID = 0; nID < 650000; ++nID) {
        if (theme->GetButtonIconId(nID, CTheme::IconStyle::LightNormal, Type::ToolBar, false) == 0)
            continue;
        for (Type type : {Type::ToolBar, Type::Palette, Type::TaskWindow})
            for (const StateCase& c : cases) {
                const int32_t nIcon = theme->GetButtonIconId(nID, c.state, type, false);
                if (nIcon == 0 || !seen.insert({nIcon, static_cast<int>(c.ground)}).second)
                    continue;
                const auto it = BitmapList().m_bitmaps.find(nIcon);
                // No picture in this state (the catalogue marks some paths as having no file):
                // the button shows its ground alone.
                if (it == BitmapList().m_bitmaps.end() || it->second == nullptr
                    || !QFile::exists(QString::fromUtf8(it->second)))
                    continue;
                // Palette symbols keep the thin lines of notation at the score's proportions;
                // the palette contact sheet shows them on their grounds.
                if (std::string(it->second).rfind(":/icons/palettes/", 0) == 0)
                    continue;
                const QColor ground = CTheme::GetColor(c.ground);
                const double contrast = InkContrast(QString::fromUtf8(it->second), ground);
                EXPECT_GE(contrast, c.minimum) << pszTheme << " theme, command " << nID << ": " << it->second << " on "
                                               << ground.name().toStdString() << " reads at " << contrast << ":1";
                ++nChecked;
            }
    }
    EXPECT_GT(nChecked, 300) << pszTheme;
}

TEST(ButtonContrast, EveryPictureReadsOnTheGroundOfItsState)
{
    ExpectVisible(std::make_unique<CLightTheme>(), "light");
    ExpectVisible(std::make_unique<CDarkTheme>(), "dark");
}

} // namespace
} // namespace vq
