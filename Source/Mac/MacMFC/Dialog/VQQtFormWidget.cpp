/*
 * Hands the finished QWidget base to the form base, which builds the form on it.
 */
#include "Mac/MacMFC/Dialog/VQQtFormWidget.h"

#include "Mac/MacMFC/Dialog/VQQtUI.h"

namespace vq {

VQQtFormWidget::VQQtFormWidget(VQQtUI* pUI, QWidget* pParent) : QWidget(pParent), VQQtFormWidgetBase(pUI, this) {}

VQQtFormWidget::~VQQtFormWidget() = default;

} // namespace vq
