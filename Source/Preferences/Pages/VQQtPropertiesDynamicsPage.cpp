#include "Preferences/Pages/VQQtPropertiesDynamicsPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesDynamicsPage.h"

namespace vq {

namespace {

// The lower box never shows more than the upper one: raising the lower raises the upper with
// it, lowering the upper lowers the lower. The box set in turn then holds the rule already.
void KeepInOrder(QSpinBox* pLower, QSpinBox* pUpper)
{
    QObject::connect(pLower, &QSpinBox::valueChanged, pUpper, [pUpper](int nValue) {
        if (pUpper->value() < nValue)
            pUpper->setValue(nValue);
    });
    QObject::connect(pUpper, &QSpinBox::valueChanged, pLower, [pLower](int nValue) {
        if (nValue < pLower->value())
            pLower->setValue(nValue);
    });
}

} // namespace

VQQtPropertiesDynamicsPage::VQQtPropertiesDynamicsPage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesDynamicsPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesDynamicsPage& f = *m_pForm;
    SetControlIDs({
        {f.spinBoxCrescendoStart, 1028},
        {f.spinBoxCrescendoEnd, 1029},
        {f.spinBoxDecrescendoStart, 1024},
        {f.spinBoxDecrescendoEnd, 1023},
        {f.spinBoxPPPP, 1044},
        {f.spinBoxPPP, 1034},
        {f.spinBoxPP, 1035},
        {f.spinBoxP, 1036},
        {f.spinBoxMP, 1037},
        {f.spinBoxFP, 1046},
        {f.spinBoxMF, 1038},
        {f.spinBoxF, 1039},
        {f.spinBoxFF, 1040},
        {f.spinBoxFFF, 1041},
        {f.spinBoxFFFF, 1045},
        {f.spinBoxSFP, 1042},
        {f.spinBoxSFZ, 1043},
        {f.spinBoxCresc, 1032},
        {f.spinBoxDecresc, 1033},
        {f.spinBoxHidden, 1031},
    });

    KeepInOrder(f.spinBoxCrescendoStart, f.spinBoxCrescendoEnd);
    KeepInOrder(f.spinBoxDecrescendoEnd, f.spinBoxDecrescendoStart);

    // The cresc, decresc and hidden kinds are not offered; their items stay bound, unseen.
    for (QWidget* pHidden : std::initializer_list<QWidget*>{f.labelCresc, f.spinBoxCresc, f.labelDecresc,
                                                            f.spinBoxDecresc, f.labelHidden, f.spinBoxHidden})
        pHidden->hide();
}

VQQtPropertiesDynamicsPage::~VQQtPropertiesDynamicsPage() = default;

} // namespace vq
