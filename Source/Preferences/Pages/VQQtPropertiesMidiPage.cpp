/*
 * Binds ten voice lists and sixteen channel colours to the dialog. The lists are named one by one,
 * while the colour ids are computed from the channel number in a loop.
 */
#include "Preferences/Pages/VQQtPropertiesMidiPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesMidiPage.h"

#include <array>

namespace vq {

namespace {

// Channel n (1 to 16) has the colour item kChannelColourBase + n.
constexpr uint32_t kChannelColourBase = 1283;

} // namespace

VQQtPropertiesMidiPage::VQQtPropertiesMidiPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesMidiPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesMidiPage& f = *m_pForm;
    // The ids run through the systems by number of staves, then by staff. A system of n staves
    // starts at 1872 + n * (n - 1) / 2, so the one with four starts at 1878 and ends at 1881.
    SetControlIDs({
        {f.cb1part1staff, 1872},
        {f.cb2part1staff, 1873},
        {f.cb2part2staff, 1874},
        {f.cb3part1staff, 1875},
        {f.cb3part2staff, 1876},
        {f.cb3part3staff, 1877},
        {f.cb4part1staff, 1878},
        {f.cb4part2staff, 1879},
        {f.cb4part3staff, 1880},
        {f.cb4part4staff, 1881},
    });
    // Buttons and swatches are paired by index, so both arrays must keep the channels in the same
    // order; a swap in one would show a channel's colour beside another's button.
    const std::array<QPushButton*, 16> buttons{
        f.btnChannel1,  f.btnChannel2,  f.btnChannel3,  f.btnChannel4,  f.btnChannel5,  f.btnChannel6,
        f.btnChannel7,  f.btnChannel8,  f.btnChannel9,  f.btnChannel10, f.btnChannel11, f.btnChannel12,
        f.btnChannel13, f.btnChannel14, f.btnChannel15, f.btnChannel16,
    };
    const std::array<QWidget*, 16> swatches{
        f.colorChannel1,  f.colorChannel2,  f.colorChannel3,  f.colorChannel4,  f.colorChannel5,  f.colorChannel6,
        f.colorChannel7,  f.colorChannel8,  f.colorChannel9,  f.colorChannel10, f.colorChannel11, f.colorChannel12,
        f.colorChannel13, f.colorChannel14, f.colorChannel15, f.colorChannel16,
    };
    std::vector<ColourControl> channels;
    // Index 0 is channel 1 with item 1284, and index 15 is channel 16 with item 1299.
    for (size_t i = 0; i < buttons.size(); ++i)
        channels.push_back({buttons[i], swatches[i], kChannelColourBase + 1 + static_cast<uint32_t>(i)});
    // The vector may go out of scope afterwards, since the connections capture the dialog and the
    // id by value.
    BindColours(channels, pDialog);
}

VQQtPropertiesMidiPage::~VQQtPropertiesMidiPage() = default;

} // namespace vq
