#pragma once
// What the three palette value dialogs share: the tool window they are shown as, the palette's
// copy of a changed value and the pairing of their spin boxes with the edit ids.

#include <cstdint>

namespace vq {

class CDialog;
class VQQtSpinBox;

// Marks the dialog's widget as a tool window.
void MakePaletteToolWindow(CDialog& dialog);
// Shows the dialog as a tool window, made first when it has no widget, or hides it.
void ShowPaletteToolWindow(CDialog& dialog, uint32_t nDialogID, bool bShow);
// The palette takes the value of the command's dialog from its list of custom dialogs, unless
// it is restoring a state or the command is no palette tool.
void CopyCustomToPalette(uint32_t nCommand);
// Gives a spin box and its paired edit their control ids.
void SetSpinIDs(VQQtSpinBox* pSpin, int nSpinID, int nEditID);

} // namespace vq
