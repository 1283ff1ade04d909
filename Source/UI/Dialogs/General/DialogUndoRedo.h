#pragma once
// The dialog that undoes or redoes several steps at once. Only the two handlers its step list
// calls stand here; the form and the steps come with the dialog itself.

#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class CDialogUndoRedo
{
public:
    CDialogUndoRedo() = default;
    virtual ~CDialogUndoRedo() = default;
    CDialogUndoRedo(const CDialogUndoRedo&) = delete;
    CDialogUndoRedo& operator=(const CDialogUndoRedo&) = delete;

    // The pointer moved over the step list: x is -1 and y the last highlighted row, or the
    // point (0, 0) with no flags when the pointer left the list upwards.
    virtual void OnMouseMove(uint32_t nFlags, CPoint point);
    // The user let go of the step list; the list's GetNumOfSelected names the last step, -1 none.
    virtual void OnLbnSelchangeListUndoredo();
};

} // namespace vq
