#include "UI/Dialogs/Symbols/ExpressionDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include <QtCore/QObject>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace vq {

namespace {

struct ExpressionForm
{
    QLineEdit* lineEditText = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        pDialog->setObjectName(QStringLiteral("CExpressionDlg"));
        pDialog->setWindowTitle(QObject::tr("Expression"));
        auto* pLayout = new QVBoxLayout(pDialog);
        lineEditText = new QLineEdit(pDialog);
        lineEditText->setObjectName(QStringLiteral("lineEditText"));
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        pLayout->addWidget(lineEditText);
        pLayout->addWidget(buttonBox);
    }
};

} // namespace

CExpressionDlg::CExpressionDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CExpressionDlg::CreateQtDialog()
{
    auto* pUI = new VQQtDialogUIImpl<ExpressionForm>();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    SetControlID(pUI->Ui()->lineEditText, kIdText, 0);
    return pDialog;
}

void CExpressionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdText, m_strText);
}

} // namespace vq
