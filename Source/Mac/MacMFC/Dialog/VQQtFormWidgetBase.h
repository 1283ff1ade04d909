#pragma once
// The base of every Qt widget built from a Designer form: it owns the form holder and builds
// the form on the widget when the widget is made.

#include <memory>

class QWidget;

namespace vq {

class VQQtUI;

class VQQtFormWidgetBase
{
public:
    // Takes the holder and runs its set-up on the widget; a holder whose set-up fails is
    // deleted, and GetUI then answers null.
    VQQtFormWidgetBase(VQQtUI* pUI, QWidget* pWidget);
    VQQtFormWidgetBase(const VQQtFormWidgetBase&) = delete;
    VQQtFormWidgetBase& operator=(const VQQtFormWidgetBase&) = delete;
    virtual ~VQQtFormWidgetBase();

    virtual VQQtUI* GetUI();
    virtual const VQQtUI* GetUI() const;

private:
    std::unique_ptr<VQQtUI> m_pUI;
};

} // namespace vq
