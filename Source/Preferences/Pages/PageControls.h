#pragma once
// What the preference pages do alike: give a form's widgets their control ids, and let a
// "Change" button reach the dialog's command handler with its own id.

#include <QtWidgets/QWidget>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class QPushButton;

namespace vq {

class CDialogPropertiesManager;

using ControlIDs = std::initializer_list<std::pair<QWidget*, uint32_t>>;

// Gives each widget its id (the kind taken from the widget's class).
void SetControlIDs(ControlIDs controls);

// A click on the button runs the dialog's command handler with the id; without a dialog the
// button does nothing.
void ConnectCommand(QPushButton* pButton, CDialogPropertiesManager* pDialog, uint32_t nID);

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
