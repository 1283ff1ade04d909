#pragma once
// Makes a spin box step by one on every wheel turn and on the up and down arrow keys,
// whatever the platform's own stepping would do. Its user installs it on the spin box.

#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"

class QAbstractSpinBox;

namespace vq {

class VQQtStepSpinFilter : public LambdaEventFilter
{
    Q_OBJECT

public:
    VQQtStepSpinFilter(QAbstractSpinBox* pSpinBox, QObject* pParent);
};

} // namespace vq
