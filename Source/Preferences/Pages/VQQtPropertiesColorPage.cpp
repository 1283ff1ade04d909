/*
 * Binds nineteen colour items, each a button with its swatch, and one check box to the dialog. The
 * buttons open the colour dialog through their ids; the check box needs no connection, as its
 * value is exchanged by id.
 */
#include "Preferences/Pages/VQQtPropertiesColorPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesColorPage.h"

namespace vq {

VQQtPropertiesColorPage::VQQtPropertiesColorPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesColorPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesColorPage& f = *m_pForm;
    // The ids fill 1552 to 1570 without a gap, but not in the order of the rows. Hidden voices 1
    // to 4 have 1559, 1560, 1562 and 1563, because 1561 belongs to the image background; counting
    // up from 1559 would give the third voice that colour.
    BindColours(
        {
            {f.btnDefColor, f.colorDefColor, 1552},
            {f.btnError, f.colorError, 1553},
            {f.btn1Voice, f.color1Voice, 1554},
            {f.btn2Voice, f.color2Voice, 1555},
            {f.btn3Voice, f.color3Voice, 1556},
            {f.btn4Voice, f.color4Voice, 1557},
            {f.btnHiddenSymbol, f.colorHiddenSymbol, 1558},
            {f.btnMargins, f.colorMargins, 1569},
            {f.btnSlurs, f.colorSlurs, 1570},
            {f.btn1HiddenVoice, f.color1HiddenVoice, 1559},
            {f.btn2HiddenVoice, f.color2HiddenVoice, 1560},
            {f.btn3HiddenVoice, f.color3HiddenVoice, 1562},
            {f.btn4HiddenVoice, f.color4HiddenVoice, 1563},
            {f.btnSelected, f.colorSelected, 1564},
            {f.btnSelectedMeasure, f.colorSelectedMeasure, 1568},
            {f.btnHighlighted, f.colorHighlighted, 1565},
            {f.btnHighlightedEvent, f.colorHighlightedEvent, 1567},
            {f.btnZazBackground, f.colorZazBackground, 1566},
            {f.btnImageBackground, f.colorImageBackground, 1561},
        },
        pDialog);
    SetControlIDs({{f.chBoxPrintColors, 1539}});
}

VQQtPropertiesColorPage::~VQQtPropertiesColorPage() = default;

} // namespace vq
