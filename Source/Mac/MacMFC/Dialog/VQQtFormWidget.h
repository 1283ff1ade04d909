#pragma once
// A plain Qt widget built from a Designer form: the form holder runs its set-up on the widget
// when the widget is made, and GetUI hands out the form with its widgets.

#include "Mac/MacMFC/Dialog/VQQtFormWidgetBase.h"

#include <QtWidgets/QWidget>

namespace vq {

class VQQtFormWidget : public QWidget, public VQQtFormWidgetBase
{
public:
    // Takes the holder; the form is built before the constructor returns.
    VQQtFormWidget(VQQtUI* pUI, QWidget* pParent);
    ~VQQtFormWidget() override;
};

} // namespace vq
