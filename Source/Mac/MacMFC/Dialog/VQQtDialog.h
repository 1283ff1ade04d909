#pragma once
// The QDialog of a framework dialog. A dialog ends only through its CDialog (EndDialog, OnOK,
// OnCancel): Qt's own accept does nothing here, and its reject (Escape that no control takes)
// goes to the dialog's OnCancel.

#include "Mac/MacMFC/Dialog/VQQtFormWidgetBase.h"
#include "Mac/MacMFC/Dialog/VQQtUI.h"

#include <QtWidgets/QDialog>

namespace vq {

class CDialog;

class VQQtDialog : public QDialog, public VQQtFormWidgetBase
{
    Q_OBJECT

public:
    // The holder is owned from here on; the dialog is not.
    VQQtDialog(VQQtDialogUI* pUI, QWidget* pParent, CDialog* pDialog);
    ~VQQtDialog() override;

    void accept() override;
    void reject() override;

    VQQtDialogUI* GetUI() override;
    const VQQtDialogUI* GetUI() const override;

    CDialog* GetDialog() const { return m_pDialog; }

private:
    CDialog* m_pDialog;
};

} // namespace vq
