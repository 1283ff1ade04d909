/*
 * Gives the widgets of a preference form their control ids and connects their signals to the
 * dialog or to one another. The ids tie both directions together: the dialog finds a control by
 * its id, and a click or a slider move passes the same id back.
 */
#include "Preferences/Pages/PageControls.h"

#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Preferences/DialogPropertiesManager.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

namespace vq {

void SetControlIDs(ControlIDs controls)
{
    for (const auto& [pWidget, nID] : controls)
        CWnd::SetControlID(pWidget, static_cast<int>(nID), 0);
}

void ConnectCommand(QPushButton* pButton, CDialogPropertiesManager* pDialog, uint32_t nID)
{
    if (pDialog == nullptr)
        return;
    // The dialog is also the context object, so Qt drops the connection when the dialog is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(pButton, &QPushButton::clicked, pDialog, [pDialog, nID] { pDialog->OnCommandRange(nID); });
}

void FollowSpinText(QSpinBox* pSpin, QLineEdit* pEdit)
{
    QObject::connect(pSpin, &QSpinBox::textChanged, pEdit, &QLineEdit::setText);
}

void FollowSlider(QSlider* pSlider, CDialogPropertiesManager* pDialog, uint32_t nID)
{
    if (pDialog == nullptr)
        return;
    QObject::connect(pSlider, &QSlider::valueChanged, pDialog, [pDialog, nID] {
        // The slider is looked up at each move, so its id must be set before the first one; the
        // cast gives null if the control is no CSliderCtrl.
        pDialog->UpdateSliderBuddy(dynamic_cast<CSliderCtrl*>(pDialog->GetDlgItem(static_cast<int>(nID))));
    });
}

void BindColours(const std::vector<ColourControl>& colours, CDialogPropertiesManager* pDialog)
{
    for (const ColourControl& colour : colours) {
        // Item 1552, for example, puts 1552 on the button and 1552 + 0x4000 = 17936 on the swatch.
        SetControlIDs({{colour.pButton, colour.nID}, {colour.pSwatch, AuxControlID(colour.nID)}});
        ConnectCommand(colour.pButton, pDialog, colour.nID);
    }
}

} // namespace vq
