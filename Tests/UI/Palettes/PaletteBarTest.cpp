// The palette bar: buttons and image labels in the order added, found by command and by index,
// a drop-down only on a button the bar has, and a bar that stays at the left edge.

#include "UI/Palettes/PaletteBar.h"

#include "Support/ScopedTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/Tools/VQToolBtn.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

TEST(PaletteBar, ButtonsAndLabelsAreFoundByCommandAndIndex)
{
    ScopedTheme theme(std::make_unique<CLightTheme>());
    QMainWindow window;
    auto* pBar = new CPaletteBar(&window);
    window.addToolBar(Qt::LeftToolBarArea, pBar);
    EXPECT_FALSE(pBar->isMovable());
    EXPECT_FALSE(pBar->isFloatable());
    EXPECT_EQ(pBar->allowedAreas(), Qt::LeftToolBarArea);
    EXPECT_EQ(pBar->styleSheet(), theme->GetPaletteBarStyleSheet());

    pBar->AddButtons({}, CSize(31, 31));
    EXPECT_TRUE(pBar->actions().isEmpty()) << "an empty list adds nothing";
    pBar->AddButtons({16400, 16401}, CSize(31, 31));
    QLabel* pLabel = pBar->AddLabel(647965, CSize(15, 45));
    CVQToolBtn* pSharp = pBar->AddButton(16416, CSize(31, 31));
    ASSERT_EQ(pBar->actions().size(), 4);
    EXPECT_EQ(pLabel->size(), QSize(15, 45));
    EXPECT_TRUE(pSharp->isCheckable());
    EXPECT_EQ(pSharp->GetType(), CTheme::ButtonType::Palette);

    struct Case
    {
        int nIndex;
        int nID;
    };
    const Case cases[] = {{0, 16400}, {1, 16401}, {2, 0}, {3, 16416}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nIndex);
        CVQToolBtn* pButton = pBar->GetButtonByIndex(c.nIndex);
        EXPECT_EQ(pButton != nullptr ? pButton->GetID() : 0, c.nID) << "a label or outside the bar: none";
    }
    EXPECT_EQ(pBar->GetButtonById(16416), pSharp);
    EXPECT_EQ(pBar->GetButtonById(16417), nullptr);

    pBar->SetMenu(16417, {16418, 16419});
    EXPECT_EQ(pSharp->GetMenu(), nullptr) << "no button of that command: nothing happens";
    pBar->SetMenu(16416, {16417, 16418});
    ASSERT_NE(pSharp->GetMenu(), nullptr);
}

} // namespace
} // namespace vq::test
