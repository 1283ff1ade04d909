#include "UI/Dialogs/General/DialogUndoRedo.h"

namespace vq {

void CDialogUndoRedo::OnMouseMove(uint32_t, CPoint) {}

void CDialogUndoRedo::OnLbnSelchangeListUndoredo() {}

} // namespace vq
