/*
 * Binds six colour items, three for each theme, and the controls for dashes, scrolling, ball
 * frequency and text size. The two radio buttons share one item, so their ids 1449 and 1450 must
 * stay adjacent and in this order.
 */
#include "Preferences/Pages/VQQtPropertiesKaraokePage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesKaraokePage.h"

namespace vq {

VQQtPropertiesKaraokePage::VQQtPropertiesKaraokePage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesKaraokePage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesKaraokePage& f = *m_pForm;
    // Light and dark colours are separate items, so each needs its own button and swatch. A dark
    // id is the light one plus 6940: 1446 pairs with 8386.
    BindColours(
        {
            {f.btnBackgroundLight, f.colorBackgroundLight, 1445},
            {f.btnCurrentLyricsLight, f.colorCurrentLyricsLight, 1446},
            {f.btnLyricTextLight, f.colorLyricTextLight, 1447},
            {f.btnBackgroundDark, f.colorBackgroundDark, 8385},
            {f.btnCurrentLyricsDark, f.colorCurrentLyricsDark, 8386},
            {f.btnLyricTextDark, f.colorLyricTextDark, 8387},
        },
        pDialog);
    // The scroll mode is one item whose radio buttons carry its id plus their value.
    SetControlIDs({{f.chBoxShowDashes, 1448},
                   {f.radioBtnScrollLyrics, 1449},
                   {f.radioBtnScrollBall, 1450},
                   {f.cbBallFrequency, 1451},
                   {f.cbTextSize, 1452}});
}

VQQtPropertiesKaraokePage::~VQQtPropertiesKaraokePage() = default;

} // namespace vq
