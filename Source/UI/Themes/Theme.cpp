/*
 * Keeps one colour per palette role and serves it to drawing code as QColor, COLORREF, style-sheet
 * text or a filled QPalette. The constructor starts from the system palette, and a derived theme
 * then overwrites roles through SetPaletteColors. Static callers reach the current theme through
 * Get, which prefers the application's theme to the one in g_pThemeWithoutApplication. Karaoke
 * colours take another path: the derived theme names a property id, and the application's property
 * store holds the value.
 */
#include "UI/Themes/Theme.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "UI/VelzaQuorn4App.h"

#include <QtGui/QBrush>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace vq {

namespace {

// Not owned here: whoever sets it keeps the theme alive until it is replaced.
CTheme* g_pThemeWithoutApplication = nullptr;

} // namespace

// Returns the theme that was set before, so a caller can put it back when done. Neither theme is
// deleted, and null clears the setting.
CTheme* SetThemeWithoutApplication(CTheme* pTheme)
{
    CTheme* pPrevious = g_pThemeWithoutApplication;
    g_pThemeWithoutApplication = pTheme;
    return pPrevious;
}

CTheme::CTheme()
{
    // A copy taken at construction, so the theme must be made before the application palette is
    // replaced for these to be the system's own colours. Later palette changes do not reach the
    // theme.
    const QPalette system = QGuiApplication::palette();
    const auto systemColor = [&system](QPalette::ColorGroup group, QPalette::ColorRole role) {
        return system.brush(group, role).color();
    };
    m_colors[PaletteRole::Base] = systemColor(QPalette::Active, QPalette::Base);
    m_colors[PaletteRole::Text] = systemColor(QPalette::Active, QPalette::Text);
    // Copies the colour as it is now. A derived theme that changes Text later must set this role
    // too, and likewise TabText and the channel rows, which copy Window and Base.
    m_colors[PaletteRole::ButtonCheckedText] = m_colors.at(PaletteRole::Text);
    m_colors[PaletteRole::Window] = systemColor(QPalette::Active, QPalette::Window);
    m_colors[PaletteRole::Dark] = systemColor(QPalette::Active, QPalette::Dark);
    m_colors[PaletteRole::TabText] = m_colors.at(PaletteRole::Window);
    m_colors[PaletteRole::ChannelRowEven] = m_colors.at(PaletteRole::Base);
    m_colors[PaletteRole::ChannelRowOdd] = m_colors.at(PaletteRole::Window);
    SetPaletteColors({
        {PaletteRole::TabBackground, "#0b74c3"},
        {PaletteRole::TabHover, "#1f5074"},
        {PaletteRole::TabSelectedText, "#0b74c3"},
        {PaletteRole::TabDisabledText, "#78a5d6"},
        {PaletteRole::ButtonBorder, "#d3d3d3"},
        {PaletteRole::ButtonHover, "#cccccc"},
        {PaletteRole::ButtonHoverBorder, "#b3b3b3"},
        {PaletteRole::ButtonChecked, "#0b74c3"},
        {PaletteRole::ButtonCheckedBorder, "#0b74c3"},
    });
    m_colors[PaletteRole::DisabledText] = systemColor(QPalette::Disabled, QPalette::Text);
    m_colors[PaletteRole::DisabledBase] = systemColor(QPalette::Disabled, QPalette::Base);
    m_colors[PaletteRole::DisabledWindow] = systemColor(QPalette::Disabled, QPalette::Window);
    m_colors[PaletteRole::DisabledDark] = systemColor(QPalette::Disabled, QPalette::Dark);
    m_colors[PaletteRole::ToolTipBase] = systemColor(QPalette::Active, QPalette::ToolTipBase);
    m_colors[PaletteRole::ToolTipText] = systemColor(QPalette::Active, QPalette::ToolTipText);
    m_colors[PaletteRole::Highlight] = systemColor(QPalette::Active, QPalette::Highlight);
    m_colors[PaletteRole::HighlightedText] = systemColor(QPalette::Active, QPalette::HighlightedText);
}

CTheme::~CTheme() = default;

void CTheme::SetPaletteColors(std::initializer_list<RoleColor> colors)
{
    // The last entry for a role wins, and roles not listed keep their colour. A text that Qt
    // cannot parse stores an invalid colour without an error.
    for (const RoleColor& entry : colors)
        m_colors[entry.role] = QColor::fromString(QLatin1StringView(entry.pszColor));
}

uint32_t CTheme::FindSliderIcon(const SliderIconTable& table, int nSliderID, const SliderIcon& icon)
{
    const auto found = table.find(static_cast<uint32_t>(nSliderID));
    // Going through the unsigned type turns a negative value into a large one, so the single upper
    // bound below rejects it too.
    const auto nIndex = static_cast<size_t>(static_cast<uint32_t>(icon));
    // The test for a missing row must come first, since found->second may not be read at the end
    // of the table.
    if (found == table.end() || nIndex >= found->second.size())
        return 0;
    return found->second[nIndex];
}

CTheme::IconStyle CTheme::IconStyleOfState(const ButtonState& state, IconStyle normal)
{
    const auto nState = static_cast<int32_t>(state);
    if (nState < 1 || nState > 3)
        return normal;
    // Relies on each normal style being followed by its three state styles in the order of
    // ButtonState: state 2 gives the second style after normal.
    return static_cast<IconStyle>(static_cast<int32_t>(normal) + nState);
}

uint32_t CTheme::KaraokePropertyId(uint32_t nBase, const KaraokeViewRole& role)
{
    switch (role) {
    case KaraokeViewRole::CurrentLyric:
        return nBase + 1;
    case KaraokeViewRole::LyricText:
        return nBase + 2;
    default:
        return nBase;
    }
}

// Null when neither source has a theme. An application that has no theme yet also falls through to
// the second source.
CTheme* CTheme::Get()
{
    // The application's own theme first; without an application (tools, most tests) the
    // theme put in place without it.
    if (const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance(); pApp != nullptr && pApp->GetTheme() != nullptr)
        return pApp->GetTheme();
    return g_pThemeWithoutApplication;
}

QColor CTheme::GetColor(const PaletteRole& role)
{
    // Get is used without a null test, so a theme must be in place before any colour is asked for.
    return Get()->GetPaletteColor(role);
}

COLORREF CTheme::GetColorRef(const PaletteRole& role)
{
    return FromQColor(GetColor(role));
}

QColor CTheme::GetPaletteColor(const PaletteRole& role) const
{
    // Throws for a role that was never set. BraceFill, BracketFill and BarlineFill get no value
    // from the base constructor, so a derived theme has to provide them.
    return m_colors.at(role);
}

COLORREF CTheme::GetKaraokeViewColor(const KaraokeViewRole& role) const
{
    const uint32_t nID = GetPropertyIdForKaraokeRole(role);
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    // Without a property owner the result is 0, which is black as a COLORREF.
    return pOwner != nullptr ? pOwner->GetPropertyValue_dword(nID) : 0;
}

// Const because the colour goes to the property store, not into the theme. Without an owner the
// call does nothing.
void CTheme::SetKaraokeViewColor(const KaraokeViewRole& role, COLORREF color) const
{
    const uint32_t nID = GetPropertyIdForKaraokeRole(role);
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetPropertyValue_dword(nID, color);
}

// Changes the palette in place. Qt roles missing from the table, such as Link and AlternateBase,
// keep the brushes they came with.
void CTheme::SetColors(QPalette& palette)
{
    struct Entry
    {
        QPalette::ColorRole qtRole;
        PaletteRole enabled; // active and inactive
        PaletteRole disabled;
    };
    static constexpr Entry kEntries[] = {
        {QPalette::WindowText, PaletteRole::Text, PaletteRole::DisabledText},
        {QPalette::Button, PaletteRole::Window, PaletteRole::DisabledWindow},
        {QPalette::Light, PaletteRole::Window, PaletteRole::DisabledWindow},
        {QPalette::Midlight, PaletteRole::Window, PaletteRole::DisabledWindow},
        {QPalette::Dark, PaletteRole::Dark, PaletteRole::DisabledDark},
        {QPalette::Mid, PaletteRole::Window, PaletteRole::DisabledWindow},
        {QPalette::Text, PaletteRole::Text, PaletteRole::DisabledText},
        {QPalette::ButtonText, PaletteRole::Text, PaletteRole::DisabledText},
        {QPalette::Base, PaletteRole::Base, PaletteRole::DisabledBase},
        {QPalette::Window, PaletteRole::Window, PaletteRole::DisabledWindow},
        {QPalette::Shadow, PaletteRole::Dark, PaletteRole::DisabledDark},
        {QPalette::Highlight, PaletteRole::Highlight, PaletteRole::Highlight},
        {QPalette::HighlightedText, PaletteRole::HighlightedText, PaletteRole::HighlightedText},
        {QPalette::ToolTipBase, PaletteRole::ToolTipBase, PaletteRole::ToolTipBase},
        {QPalette::ToolTipText, PaletteRole::ToolTipText, PaletteRole::ToolTipText},
        {QPalette::PlaceholderText, PaletteRole::Text, PaletteRole::DisabledText},
    };
    for (const Entry& entry : kEntries) {
        const QBrush enabled(GetPaletteColor(entry.enabled), Qt::SolidPattern);
        palette.setBrush(QPalette::Active, entry.qtRole, enabled);
        // Inactive gets the active brush, so a window looks the same after losing the focus.
        palette.setBrush(QPalette::Inactive, entry.qtRole, enabled);
        palette.setBrush(QPalette::Disabled, entry.qtRole, QBrush(GetPaletteColor(entry.disabled), Qt::SolidPattern));
    }
}

QString CTheme::ColorText(PaletteRole role) const
{
    // Gives the form "#rrggbb" without alpha: Window in the dark theme reads "#3a3a3a".
    return GetPaletteColor(role).name(QColor::HexRgb);
}

} // namespace vq
