/*
 * Binds the unit list and the length edit, fixes the size of the line to be measured, and tells
 * the dialog when another unit is chosen.
 */
#include "Preferences/Pages/VQQtPropertiesDisplayPage.h"

#include "Preferences/DialogPropertiesManager.h"
#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesDisplayPage.h"

namespace vq {

namespace {

// The line the user measures, as long on every screen as the calibration expects.
constexpr int kCalibrationLineWidth = 440;

} // namespace

VQQtPropertiesDisplayPage::VQQtPropertiesDisplayPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesDisplayPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesDisplayPage& f = *m_pForm;
    // The ids come from CDPMExceptionalBehavior, so the page and that class name the same two
    // controls.
    SetControlIDs({{f.cbPageUnits, CDPMExceptionalBehavior::kUnitCombo},
                   {f.lineEditLength, CDPMExceptionalBehavior::kUnitLengthEdit}});
    // A fixed width keeps the layout from stretching the line, which would change the length the
    // user measures.
    f.lineCalibration->setFixedWidth(kCalibrationLineWidth);
    f.verticalLayout_2->setAlignment(f.lineCalibration, Qt::AlignHCenter | Qt::AlignVCenter);
    // Connected after setupUi, so filling the list there does not call the handler; later changes
    // do, whether made by the user or by code.
    if (pDialog != nullptr)
        connect(f.cbPageUnits, &QComboBox::currentIndexChanged, pDialog,
                [pDialog] { pDialog->OnExceptionalBehavior(); });
}

VQQtPropertiesDisplayPage::~VQQtPropertiesDisplayPage() = default;

} // namespace vq
