/*
 * Builds a form on a widget during construction and keeps the holder only if that succeeds.
 */
#include "Mac/MacMFC/Dialog/VQQtFormWidgetBase.h"

#include "Mac/MacMFC/Dialog/VQQtUI.h"
#include "Mac/MacMFC/Window/FrameworkLogging.h"

#include <QtCore/QtGlobal>

namespace vq {

VQQtFormWidgetBase::VQQtFormWidgetBase(VQQtUI* pUI, QWidget* pWidget) : m_pUI(pUI)
{
    if (m_pUI != nullptr && !m_pUI->SetupUi(pWidget)) {
        qCWarning(lcFramework, "VQQtFormWidgetBase: the form does not fit the widget it was given");
        m_pUI.reset();
    }
}

// Defaulted here, where VQQtUI is a complete type, as unique_ptr needs to delete it.
VQQtFormWidgetBase::~VQQtFormWidgetBase() = default;

VQQtUI* VQQtFormWidgetBase::GetUI()
{
    return m_pUI.get();
}

const VQQtUI* VQQtFormWidgetBase::GetUI() const
{
    return m_pUI.get();
}

} // namespace vq
