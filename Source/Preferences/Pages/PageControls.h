#pragma once
// What the preference pages do alike: give a form's widgets their control ids, and let a
// "Change" button reach the dialog's command handler with its own id.

#include <QtWidgets/QWidget>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace vq {

class CDialogPropertiesManager;

using ControlIDs = std::initializer_list<std::pair<QWidget*, uint32_t>>;

// Gives each widget its id (the kind taken from the widget's class).
void SetControlIDs(ControlIDs controls);

// A click on the button runs the dialog's command handler with the id; without a dialog the
// button does nothing.
void ConnectCommand(QPushButton* pButton, CDialogPropertiesManager* pDialog, uint32_t nID);

// Copies every change of the spin box's text at once into the edit, the control the dialog
// reads: the spin box is the size control a person sees, the edit stays hidden.
void FollowSpinText(QSpinBox* pSpin, QLineEdit* pEdit);

// While the slider moves, the dialog writes its position through the item's format into the
// text beside it, before any value is exchanged; without a dialog nothing follows.
void FollowSlider(QSlider* pSlider, CDialogPropertiesManager* pDialog, uint32_t nID);

// A colour item's "Change" button and the swatch beside it.
struct ColourControl
{
    QPushButton* pButton;
    QWidget* pSwatch;
    uint32_t nID;
};

// Gives each button its item's id and each swatch the auxiliary id, and lets each button open
// the dialog's colour dialog on its item.
void BindColours(const std::vector<ColourControl>& colours, CDialogPropertiesManager* pDialog);

// The id of an item's auxiliary control (a colour's swatch).
constexpr uint32_t AuxControlID(uint32_t nItemID)
{
    return nItemID + 0x4000;
}

} // namespace vq
