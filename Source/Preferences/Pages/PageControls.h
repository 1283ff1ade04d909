#pragma once
// What the preference pages do alike: give a form's widgets their control ids, and let a
// "Change" button reach the dialog's command handler with its own id.

#include <QtWidgets/QWidget>

#include <cstdint>
#include <initializer_list>
#include <utility>

class QPushButton;

namespace vq {

class CDialogPropertiesManager;

using ControlIDs = std::initializer_list<std::pair<QWidget*, uint32_t>>;

// Gives each widget its id (the kind taken from the widget's class).
void SetControlIDs(ControlIDs controls);

// A click on the button runs the dialog's command handler with the id; without a dialog the
// button does nothing.
void ConnectCommand(QPushButton* pButton, CDialogPropertiesManager* pDialog, uint32_t nID);

// The id of an item's auxiliary control (a colour's swatch).
constexpr uint32_t AuxControlID(uint32_t nItemID)
{
    return nItemID + 0x4000;
}

} // namespace vq
