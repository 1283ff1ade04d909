#pragma once
// A spin control with floating-point values on a form's QDoubleSpinBox. Like the integer spin
// button, its setters block the widget's signals.

#include "Mac/MacMFC/Window/Wnd.h"

class QDoubleSpinBox;

namespace vq {

class CDoubleSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDoubleSpinButtonCtrl)

public:
    CDoubleSpinButtonCtrl();
    ~CDoubleSpinButtonCtrl() override;

    // 0 when unbound.
    double GetPos() const;
    // Returns the value before the change; Qt clamps the new one to the range.
    double SetPos(double dPos);
    // Qt keeps the maximum at least the minimum and clamps the value into the range.
    void SetRange(double dLower, double dUpper);

private:
    QDoubleSpinBox* SpinBox() const;
};

} // namespace vq
