/*
 * Works a form's QDoubleSpinBox through m_hControlWidget. Reads and setters first cast that
 * widget, so an unbound control or one of another type reads as 0 and ignores changes.
 */
#include "Mac/MacMFC/Controls/DoubleSpinButtonCtrl.h"

#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"

#include <QtWidgets/QDoubleSpinBox>

namespace vq {

IMPLEMENT_DYNAMIC(CDoubleSpinButtonCtrl, CWnd)

CDoubleSpinButtonCtrl::CDoubleSpinButtonCtrl()
{
    m_nControlKind = kControlKindDoubleSpin;
}

CDoubleSpinButtonCtrl::~CDoubleSpinButtonCtrl()
{
    DestroyWindow();
}

QDoubleSpinBox* CDoubleSpinButtonCtrl::SpinBox() const
{
    return qobject_cast<QDoubleSpinBox*>(m_hControlWidget);
}

double CDoubleSpinButtonCtrl::GetPos() const
{
    const QDoubleSpinBox* pSpinBox = SpinBox();
    return pSpinBox != nullptr ? pSpinBox->value() : 0.0;
}

double CDoubleSpinButtonCtrl::SetPos(double dPos)
{
    QDoubleSpinBox* pSpinBox = SpinBox();
    if (pSpinBox == nullptr)
        return 0.0;
    // Read before setValue, which overwrites it.
    const double dPrevious = pSpinBox->value();
    VQQtSignalBlock block{pSpinBox};
    pSpinBox->setValue(dPos);
    return dPrevious;
}

void CDoubleSpinButtonCtrl::SetRange(double dLower, double dUpper)
{
    if (QDoubleSpinBox* pSpinBox = SpinBox()) {
        // Narrowing the range can change the value as well: 8 under a new range of 0 to 5 becomes
        // 5, and the block keeps that quiet.
        VQQtSignalBlock block{pSpinBox};
        pSpinBox->setRange(dLower, dUpper);
    }
}

} // namespace vq
