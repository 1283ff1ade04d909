#include "Preferences/Pages/VQQtPropertiesDynamicsPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesDynamicsPage.h"

namespace vq {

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

    QSpinBox* pCrescStart = f.spinBoxCrescendoStart;
    QSpinBox* pCrescEnd = f.spinBoxCrescendoEnd;
    QSpinBox* pDecrescStart = f.spinBoxDecrescendoStart;
    QSpinBox* pDecrescEnd = f.spinBoxDecrescendoEnd;
    connect(pCrescStart, &QSpinBox::valueChanged, this, [pCrescEnd](int nValue) {
        if (pCrescEnd->value() < nValue)
            pCrescEnd->setValue(nValue);
    });
    connect(pCrescEnd, &QSpinBox::valueChanged, this, [pCrescStart](int nValue) {
        if (nValue < pCrescStart->value())
            pCrescStart->setValue(nValue);
    });
    connect(pDecrescEnd, &QSpinBox::valueChanged, this, [pDecrescStart](int nValue) {
        if (pDecrescStart->value() < nValue)
            pDecrescStart->setValue(nValue);
    });
    connect(pDecrescStart, &QSpinBox::valueChanged, this, [pDecrescEnd](int nValue) {
        if (nValue < pDecrescEnd->value())
            pDecrescEnd->setValue(nValue);
    });

    // The cresc, decresc and hidden kinds are not offered; their items stay bound, unseen.
    for (QWidget* pHidden : std::initializer_list<QWidget*>{f.labelCresc, f.spinBoxCresc, f.labelDecresc,
                                                            f.spinBoxDecresc, f.labelHidden, f.spinBoxHidden})
        pHidden->hide();
}

VQQtPropertiesDynamicsPage::~VQQtPropertiesDynamicsPage() = default;

} // namespace vq
