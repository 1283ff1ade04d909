#include "Mac/MacMFC/Dialog/VQQtDialog.h"

namespace vq {

VQQtDialog::VQQtDialog(VQQtDialogUI* pUI, QWidget* pParent, CDialog* pDialog)
    : QDialog(pParent, Qt::WindowFlags()), VQQtFormWidgetBase(pUI, this), m_pDialog(pDialog)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

VQQtDialog::~VQQtDialog() = default;

void VQQtDialog::accept() {}

void VQQtDialog::reject() {}

VQQtDialogUI* VQQtDialog::GetUI()
{
    return static_cast<VQQtDialogUI*>(VQQtFormWidgetBase::GetUI());
}

const VQQtDialogUI* VQQtDialog::GetUI() const
{
    return static_cast<const VQQtDialogUI*>(VQQtFormWidgetBase::GetUI());
}

} // namespace vq
