#pragma once
// Form holders over a Designer form class (the class uic generates, or a hand-written one of
// the same shape: a setupUi(Widget*) member and widget pointer members). One object of the form
// class lives with the holder.

#include "Mac/MacMFC/Dialog/VQQtUI.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QWidget>

#include <memory>

namespace vq {

namespace detail {

// The widget class a form's setupUi takes.
template <class Fn>
struct FormWidgetOf;
template <class Form, class Widget>
struct FormWidgetOf<void (Form::*)(Widget*)>
{
    using type = Widget;
};

} // namespace detail

template <class Form>
class VQQtUIImplBase
{
public:
    // Value-initialised, so that the form's widget pointers are null until set up.
    VQQtUIImplBase() : m_pForm(new Form()) {}
    VQQtUIImplBase(const VQQtUIImplBase&) = delete;
    VQQtUIImplBase& operator=(const VQQtUIImplBase&) = delete;
    virtual ~VQQtUIImplBase() = default;

    // The form with its own type, for the creation function that wires its widgets.
    Form* Ui() { return m_pForm.get(); }
    const Form* Ui() const { return m_pForm.get(); }

protected:
    bool SetupForm(QWidget* pWidget)
    {
        using Widget = typename detail::FormWidgetOf<decltype(&Form::setupUi)>::type;
        Widget* pTyped = qobject_cast<Widget*>(pWidget);
        if (pTyped == nullptr)
            return false;
        m_pForm->setupUi(pTyped);
        return true;
    }

    std::unique_ptr<Form> m_pForm;
};

template <class Form>
class VQQtUIImpl : public VQQtUI, public VQQtUIImplBase<Form>
{
public:
    bool SetupUi(QWidget* pWidget) override { return this->SetupForm(pWidget); }
    void* GetForm() override { return this->m_pForm.get(); }
    const void* GetForm() const override { return this->m_pForm.get(); }
};

template <class Form>
class VQQtDialogUIImpl : public VQQtDialogUI, public VQQtUIImplBase<Form>
{
public:
    bool SetupUi(QWidget* pWidget) override { return this->SetupForm(pWidget); }
    void* GetForm() override { return this->m_pForm.get(); }
    const void* GetForm() const override { return this->m_pForm.get(); }

    QDialogButtonBox* GetButtonBox() const override
    {
        if constexpr (requires(Form & form) { form.buttonBox; })
            return this->m_pForm->buttonBox;
        else
            return nullptr;
    }
};

} // namespace vq
