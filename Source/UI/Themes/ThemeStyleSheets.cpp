// The style sheets of the status bar, the tab strip, the palette bar, text tool buttons and
// context-menu titles. One template serves both themes: a theme colour either replaces a
// colour written in the template or fills a numbered marker.

#include "UI/Themes/Theme.h"

#include <utility>

namespace vq {

namespace {

// The literal #ececec is the key that GetStatusBarStyleSheet searches for. Both spellings must
// stay identical, case included, because a replace that finds no match leaves the fixed grey in
// place without any error.
const char* const kStatusBarTemplate = "QStatusBar { background-color: #ececec; }";

// Six distinct colours serve as keys, and a key may stand for several places: #0b74c3 colours the
// pane, the plain tab and the disabled tab, so those three change together. Giving one of them its
// own theme colour needs a new literal here and a new step in GetBlueTabWidgetStyleSheet.
const char* const kTabWidgetTemplate =
    "QTabWidget:pane { background: #0b74c3;}\n"
    "QTabWidget::tab-bar { height: 38px; left: 58px;}\n"
    "QTabBar::tab { background: #0b74c3; color: #00ff40; border-top-left-radius: 5px; "
    "border-top-right-radius: 5px;\tmin-width: 144px; min-height: 38px;}\n"
    "QTabBar::tab:selected { background: #ececec; color: #ff0505; }\n"
    "QTabBar::tab:hover:!selected { background: #1f5074;}\n"
    "QTabBar::tab:disabled { background: #0b74c3; color: #78a5d6;}";

const char* const kWidgetBackgroundTemplate = "QWidget {background: %1;}";

// Markers %2 and %3 each occur twice, and arg() fills all occurrences of a marker at once. Minimum
// and maximum therefore come out equal, which pins the separator to a fixed size.
const char* const kSeparatorTemplate =
    "QFrame[frameShape=\"5\"] {    border: none;    background: %1;    min-width: %2px;    max-width: %2px;"
    "    min-height: %3px;    max-height: %3px; }";

const char* const kPaletteBarTemplate = "QToolBar { border:none; background: #ececec; spacing: 2px; padding: 2px; }";

// The newline at the end keeps the rules apart when GetGraphicalToolButtonStyleSheet joins them
// into one sheet.
const char* const kToolButtonRuleTemplate = "QToolButton%1 { color: %2; border: 1px solid %3; background-color: %4;}\n";

const char* const kContextMenuTemplate =
    "QLabel { qproperty-alignment: AlignCenter; background: %1; center; font: bold; color: %2; }";

} // namespace

QString CTheme::GetStatusBarStyleSheet() const
{
    return QString::fromLatin1(kStatusBarTemplate)
        .replace(QStringLiteral("#ececec"), ColorText(PaletteRole::Window), Qt::CaseSensitive);
}

QString CTheme::GetBlueTabWidgetStyleSheet() const
{
    // One after another on the growing text: a colour written by an earlier step that equals
    // the template colour of a later step is replaced again.
    const std::pair<const char*, PaletteRole> steps[] = {
        {"#ececec", PaletteRole::Window},          {"#0b74c3", PaletteRole::TabBackground},
        {"#1f5074", PaletteRole::TabHover},        {"#00ff40", PaletteRole::TabText},
        {"#ff0505", PaletteRole::TabSelectedText}, {"#78a5d6", PaletteRole::TabDisabledText},
    };
    QString strSheet = QString::fromLatin1(kTabWidgetTemplate);
    // For example, if the Window colour were #0b74c3, the first step would write it into the
    // selected tab and the second would turn it into TabBackground.
    for (const auto& [pszFixed, role] : steps)
        strSheet.replace(QLatin1StringView(pszFixed), ColorText(role), Qt::CaseSensitive);
    return strSheet;
}

QString CTheme::GetBlueTabBarStyleSheet() const
{
    return QString::fromLatin1(kWidgetBackgroundTemplate).arg(ColorText(PaletteRole::TabBackground));
}

QString CTheme::GetBlueTabPageStyleSheet() const
{
    // The page takes the same role as the selected tab in the tab sheet, so that tab and its page
    // look like one surface.
    return QString::fromLatin1(kWidgetBackgroundTemplate).arg(ColorText(PaletteRole::Window));
}

QString CTheme::GetBlueTabBarSeparatorStyleSheet(int nWidth, int nHeight) const
{
    // Each arg() fills the lowest marker still left, so the calls must keep the order colour,
    // width, height. A width of 1 and a height of 30 give a min-width and max-width of 1px and a
    // min-height and max-height of 30px.
    return QString::fromLatin1(kSeparatorTemplate).arg(ColorText(PaletteRole::Dark)).arg(nWidth).arg(nHeight);
}

QString CTheme::GetPaletteBarStyleSheet() const
{
    return QString::fromLatin1(kPaletteBarTemplate)
        .replace(QStringLiteral("#ececec"), ColorText(PaletteRole::Window), Qt::CaseSensitive);
}

QString CTheme::GetGraphicalToolButtonStyleSheet() const
{
    struct Rule
    {
        const char* pszState;
        PaletteRole text;
        PaletteRole border;
        PaletteRole background;
    };
    // The order matters: among style sheet rules of equal specificity the last match wins. A
    // checked button under the mouse matches both :hover and :checked and shows the checked
    // colours, and :disabled comes last so that it overrides the others.
    static constexpr Rule kRules[] = {
        {"", PaletteRole::Text, PaletteRole::ButtonBorder, PaletteRole::Window},
        {":hover", PaletteRole::Text, PaletteRole::ButtonHoverBorder, PaletteRole::ButtonHover},
        {":checked", PaletteRole::ButtonCheckedText, PaletteRole::ButtonCheckedBorder, PaletteRole::ButtonChecked},
        {":pressed", PaletteRole::ButtonCheckedText, PaletteRole::ButtonCheckedBorder, PaletteRole::ButtonChecked},
        {":disabled", PaletteRole::DisabledText, PaletteRole::ButtonBorder, PaletteRole::Window},
    };
    QString strSheet;
    for (const Rule& rule : kRules)
        strSheet += QString::fromLatin1(kToolButtonRuleTemplate)
                        .arg(QLatin1StringView(rule.pszState))
                        .arg(ColorText(rule.text))
                        .arg(ColorText(rule.border))
                        .arg(ColorText(rule.background));
    return strSheet;
}

QString CTheme::GetContextMenuStyleSheet() const
{
    return QString::fromLatin1(kContextMenuTemplate)
        .arg(ColorText(PaletteRole::TabBackground))
        .arg(ColorText(PaletteRole::TabText));
}

} // namespace vq
