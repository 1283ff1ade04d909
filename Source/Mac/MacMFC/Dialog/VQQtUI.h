#pragma once
// The contract between the dialog host and a Designer form: a form holder builds the form's
// child widgets on a widget it is given and hands out the form object. The host knows forms
// only through these interfaces; each dialog's creation function knows its own form class.

class QDialogButtonBox;
class QWidget;

namespace vq {

class VQQtUI
{
public:
    VQQtUI() = default;
    VQQtUI(const VQQtUI&) = delete;
    VQQtUI& operator=(const VQQtUI&) = delete;
    virtual ~VQQtUI() = default;

    // Builds the form on the widget; false when the widget is not of the form's class.
    virtual bool SetupUi(QWidget* pWidget) = 0;
    // The Designer form object; its class is known to the form's own code only.
    virtual void* GetForm() = 0;
    virtual const void* GetForm() const = 0;
};

class VQQtDialogUI : public VQQtUI
{
public:
    // The form's button box (its member "buttonBox"); null when the form has none.
    virtual QDialogButtonBox* GetButtonBox() const = 0;
};

} // namespace vq
