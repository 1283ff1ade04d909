/*
 * Binds two autosave rules, each a radio button with a spin box and its line edit, and reports
 * every toggle of a radio button to the dialog.
 */
#include "Preferences/Pages/VQQtPropertiesAutosavePage.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Preferences/DialogPropertiesManager.h"
#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesAutosavePage.h"

#include <QtWidgets/QRadioButton>

namespace vq {

VQQtPropertiesAutosavePage::VQQtPropertiesAutosavePage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesAutosavePage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesAutosavePage& f = *m_pForm;
    // Each spin box takes two ids: 116 and 118 go to its related line edit, 117 and 119 to the box
    // itself.
    SetControlIDs({{f.radioBtnEveryMins, 112},
                   {f.spinBoxSaveEveryMins->GetRelatedLineEdit(), 116},
                   {f.spinBoxSaveEveryMins, 117},
                   {f.radioBtnEveryActions, 113},
                   {f.spinBoxSaveEveryActions->GetRelatedLineEdit(), 118},
                   {f.spinBoxSaveEveryActions, 119}});
    // The dialog enables the pair of the checked rule and disables the other.
    if (pDialog != nullptr) {
        // The signal comes when a button goes off as well as on, so the id passed tells which
        // button changed, not which one is checked.
        connect(f.radioBtnEveryMins, &QRadioButton::toggled, pDialog,
                [pDialog] { pDialog->OnExceptionalBehaviorId(112); });
        connect(f.radioBtnEveryActions, &QRadioButton::toggled, pDialog,
                [pDialog] { pDialog->OnExceptionalBehaviorId(113); });
    }
}

// Defined here because the unique_ptr needs the complete form type to delete it, and the header
// has just a forward declaration.
VQQtPropertiesAutosavePage::~VQQtPropertiesAutosavePage() = default;

} // namespace vq
