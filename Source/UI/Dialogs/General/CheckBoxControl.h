#pragma once
// A button wrapper that binds to a form's check box: data exchange finds controls by kind, and
// a plain button wrapper looks for a push button.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ControlID.h"

namespace vq {

class CCheckBoxControl : public CButton
{
public:
    CCheckBoxControl() { m_nControlKind = kControlKindCheckBox; }
};

} // namespace vq
