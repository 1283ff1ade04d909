/*
 * Compares the style sheets that the two themes generate with complete expected texts, character
 * for character, so a changed space, line break or colour fails as surely as a missing rule. One
 * loop runs the same checks over a theme and its matching table of texts, and both themes
 * therefore have to share one template and differ in colours alone. A deliberate change to a
 * template needs the same edit in both tables.
 */
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

namespace vq {
namespace {

// The tables below fill these fields by position, so the order here and the order of the texts
// there must change together. All fields have the same type, and the compiler would accept two
// swapped entries.
struct Sheets
{
    const char* statusBar;
    const char* tabWidget;
    const char* tabBar;
    const char* tabPage;
    const char* separator; // 2 x 44
    const char* paletteBar;
    const char* toolButton;
    const char* contextMenu;
};

// Adjacent literals join into one field until a comma ends it: the six tab rules from the pane to
// the disabled tab are a single text. A comma lost between two fields would merge them, shift the
// later ones up and leave the last pointer null.
const Sheets kDark = {
    "QStatusBar { background-color: #3a3a3a; }",
    "QTabWidget:pane { background: #494949;}\n"
    "QTabWidget::tab-bar { height: 38px; left: 58px;}\n"
    "QTabBar::tab { background: #494949; color: #dddddd; border-top-left-radius: 5px; border-top-right-radius: "
    "5px;\tmin-width: 144px; min-height: 38px;}\n"
    "QTabBar::tab:selected { background: #3a3a3a; color: #dddddd; }\n"
    "QTabBar::tab:hover:!selected { background: #424242;}\n"
    "QTabBar::tab:disabled { background: #494949; color: #777777;}",
    "QWidget {background: #494949;}",
    "QWidget {background: #3a3a3a;}",
    "QFrame[frameShape=\"5\"] {    border: none;    background: #757575;    min-width: 2px;    max-width: 2px;    "
    "min-height: 44px;    max-height: 44px; }",
    "QToolBar { border:none; background: #3a3a3a; spacing: 2px; padding: 2px; }",
    "QToolButton { color: #dddddd; border: 1px solid #525252; background-color: #3a3a3a;}\n"
    "QToolButton:hover { color: #dddddd; border: 1px solid #525252; background-color: #000000;}\n"
    "QToolButton:checked { color: #dddddd; border: 1px solid #0b74c3; background-color: #0b74c3;}\n"
    "QToolButton:pressed { color: #dddddd; border: 1px solid #0b74c3; background-color: #0b74c3;}\n"
    "QToolButton:disabled { color: #777777; border: 1px solid #525252; background-color: #3a3a3a;}\n",
    "QLabel { qproperty-alignment: AlignCenter; background: #494949; center; font: bold; color: #dddddd; }",
};

// Several roles that look alike in the dark theme differ here, so a mix-up of them shows only in
// this table. Hovering changes the button border from #d3d3d3 to #b3b3b3, where dark keeps
// #525252, and checked text turns from #3a393a to #ffffff, where dark keeps #dddddd.
const Sheets kLight = {
    "QStatusBar { background-color: #ececec; }",
    "QTabWidget:pane { background: #0b74c3;}\n"
    "QTabWidget::tab-bar { height: 38px; left: 58px;}\n"
    "QTabBar::tab { background: #0b74c3; color: #ececec; border-top-left-radius: 5px; border-top-right-radius: "
    "5px;\tmin-width: 144px; min-height: 38px;}\n"
    "QTabBar::tab:selected { background: #ececec; color: #0b74c3; }\n"
    "QTabBar::tab:hover:!selected { background: #1f5074;}\n"
    "QTabBar::tab:disabled { background: #0b74c3; color: #78a5d6;}",
    "QWidget {background: #0b74c3;}",
    "QWidget {background: #ececec;}",
    "QFrame[frameShape=\"5\"] {    border: none;    background: #cccccc;    min-width: 2px;    max-width: 2px;    "
    "min-height: 44px;    max-height: 44px; }",
    "QToolBar { border:none; background: #ececec; spacing: 2px; padding: 2px; }",
    "QToolButton { color: #3a393a; border: 1px solid #d3d3d3; background-color: #ececec;}\n"
    "QToolButton:hover { color: #3a393a; border: 1px solid #b3b3b3; background-color: #d4d4d4;}\n"
    "QToolButton:checked { color: #ffffff; border: 1px solid #0b74c3; background-color: #0b74c3;}\n"
    "QToolButton:pressed { color: #ffffff; border: 1px solid #0b74c3; background-color: #0b74c3;}\n"
    "QToolButton:disabled { color: #939393; border: 1px solid #d3d3d3; background-color: #ececec;}\n",
    "QLabel { qproperty-alignment: AlignCenter; background: #0b74c3; center; font: bold; color: #ececec; }",
};

TEST(ThemeStyleSheetsTest, BothThemesBuildTheirSheetsExactly)
{
    const CDarkTheme dark;
    const CLightTheme light;
    // The first element spells out the pair type because the bare braces of the second give the
    // compiler nothing to deduce it from.
    for (const auto& [pTheme, expected] : {std::pair<const CTheme*, const Sheets*>{&dark, &kDark}, {&light, &kLight}}) {
        const char* pszTheme = pTheme == &dark ? "dark" : "light";
        EXPECT_EQ(pTheme->GetStatusBarStyleSheet(), QLatin1StringView(expected->statusBar)) << pszTheme;
        EXPECT_EQ(pTheme->GetBlueTabWidgetStyleSheet(), QLatin1StringView(expected->tabWidget)) << pszTheme;
        EXPECT_EQ(pTheme->GetBlueTabBarStyleSheet(), QLatin1StringView(expected->tabBar)) << pszTheme;
        EXPECT_EQ(pTheme->GetBlueTabPageStyleSheet(), QLatin1StringView(expected->tabPage)) << pszTheme;
        // Width comes first, then height; each is written as both minimum and maximum, which fixes
        // the line at 2 by 44 pixels.
        EXPECT_EQ(pTheme->GetBlueTabBarSeparatorStyleSheet(2, 44), QLatin1StringView(expected->separator)) << pszTheme;
        EXPECT_EQ(pTheme->GetPaletteBarStyleSheet(), QLatin1StringView(expected->paletteBar)) << pszTheme;
        EXPECT_EQ(pTheme->GetGraphicalToolButtonStyleSheet(), QLatin1StringView(expected->toolButton)) << pszTheme;
        EXPECT_EQ(pTheme->GetContextMenuStyleSheet(), QLatin1StringView(expected->contextMenu)) << pszTheme;

        const QString strTabs = pTheme->GetBlueTabWidgetStyleSheet();
        // One length fits both themes because each colour takes seven characters. The six rules
        // have five line breaks between them and none at the end, unlike the tool button sheet,
        // which ends each of its rules with one.
        EXPECT_EQ(strTabs.size(), 414) << pszTheme;
        EXPECT_EQ(strTabs.count(QLatin1Char('\n')), 5) << pszTheme;
        EXPECT_EQ(strTabs.count(QLatin1Char('\t')), 1) << pszTheme;
        EXPECT_FALSE(strTabs.contains(QLatin1StringView("#00ff40")) || strTabs.contains(QLatin1StringView("#ff0505")))
            << pszTheme;
    }
}

} // namespace
} // namespace vq
