#include "Mac/MacMFC/Dialog/VQQtDialog.h"

#include "Mac/MacMFC/Dialog/Dialog.h"

namespace vq {

VQQtDialog::VQQtDialog(VQQtDialogUI* pUI, QWidget* pParent, CDialog* pDialog)
    : QDialog(pParent, Qt::WindowFlags()), VQQtFormWidgetBase(pUI, this), m_pDialog(pDialog)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

VQQtDialog::~VQQtDialog() = default;

void VQQtDialog::accept() {}

void VQQtDialog::reject()
{
    // Escape where no control takes it (a button has the focus, or the dialog itself) ends the
    // dialog as its Cancel does, through the framework; a dialog the framework has ended
    // already is hidden and left alone.
    if (m_pDialog != nullptr && isVisible())
        m_pDialog->OnCancel();
}

VQQtDialogUI* VQQtDialog::GetUI()
{
    return static_cast<VQQtDialogUI*>(VQQtFormWidgetBase::GetUI());
}

const VQQtDialogUI* VQQtDialog::GetUI() const
{
    return static_cast<const VQQtDialogUI*>(VQQtFormWidgetBase::GetUI());
}

} // namespace vq
