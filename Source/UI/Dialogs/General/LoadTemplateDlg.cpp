/*
 * A picker for one template name, with its form built in code. CreateQtDialog ties the combo box
 * to a control id, and DoDataExchange uses that id to bind m_templateCombo and to exchange the
 * chosen text with m_strName. No entries are added here, so the list is empty until a derived
 * dialog fills it.
 */
#include "UI/Dialogs/General/LoadTemplateDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QVBoxLayout>

namespace vq {

namespace {

// Serves as the form type of VQQtDialogUIImpl, in the shape of a class generated by Qt's uic. The
// pointers are null until setupUi has run.
struct LoadTemplateForm
{
    QComboBox* templateCombo = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        pDialog->setObjectName("CLoadTemplateDlg");
        pDialog->resize(308, 74);
        pDialog->setWindowTitle(QCoreApplication::translate("CLoadTemplateDlg", "Select template to load"));
        // The layout and the widgets get the dialog as parent, so Qt deletes them with it; the
        // form only points to them.
        auto* pLayout = new QVBoxLayout(pDialog);
        pLayout->setObjectName("verticalLayout");
        templateCombo = new QComboBox(pDialog);
        templateCombo->setObjectName("templateCombo");
        pLayout->addWidget(templateCombo);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        buttonBox->setObjectName("buttonBox");
        pLayout->addWidget(buttonBox);
    }
};

using LoadTemplateUI = VQQtDialogUIImpl<LoadTemplateForm>;

} // namespace

CLoadTemplateDlg::CLoadTemplateDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CLoadTemplateDlg::~CLoadTemplateDlg() = default;

VQQtDialog* CLoadTemplateDlg::CreateQtDialog()
{
    auto* pUI = new LoadTemplateUI();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    // Must be the same id as in DoDataExchange, which finds the combo box by it.
    SetControlID(pUI->Ui()->templateCombo, kIdTemplateCombo, 0);
    return pDialog;
}

void CLoadTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdTemplateCombo, m_templateCombo);
    DDX_CBString(pDX, kIdTemplateCombo, m_strName);
}

} // namespace vq
