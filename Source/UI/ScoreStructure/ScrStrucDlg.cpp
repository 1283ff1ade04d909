#include "UI/ScoreStructure/ScrStrucDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace vq {

namespace {

// The form: a hint, the tree (made by the dialog's tree), the item information button and OK
// and Cancel.
struct ScrStrucForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* labelHint = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QPushButton* buttonItemInfo = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        pDialog->setObjectName(QStringLiteral("CScrStrucDlg"));
        pDialog->setWindowTitle(QCoreApplication::translate("CScrStrucDlg", "Score Structure"));
        pDialog->resize(460, 560);
        verticalLayout = new QVBoxLayout(pDialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        labelHint = new QLabel(pDialog);
        labelHint->setObjectName(QStringLiteral("labelHint"));
        labelHint->setWordWrap(true);
        labelHint->setText(QCoreApplication::translate(
            "CScrStrucDlg", "Drag score parts, parts and voices of the open scores to \"New documents\"; "
                            "the context menu inserts, renames and removes items."));
        verticalLayout->addWidget(labelHint);
        buttonLayout = new QHBoxLayout();
        buttonItemInfo = new QPushButton(pDialog);
        buttonItemInfo->setObjectName(QStringLiteral("buttonItemInfo"));
        buttonItemInfo->setText(QCoreApplication::translate("CScrStrucDlg", "Item Info"));
        buttonItemInfo->setAutoDefault(false);
        buttonLayout->addWidget(buttonItemInfo);
        buttonBox = new QDialogButtonBox(pDialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttonLayout->addWidget(buttonBox);
    }
};

using ScrStrucDialogForm = VQQtDialogUIImpl<ScrStrucForm>;

} // namespace

BEGIN_MESSAGE_MAP(CScrStrucDlg, CDialog)
END_MESSAGE_MAP()

CScrStrucDlg::CScrStrucDlg(CWnd* pParent) : CDialog(pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CScrStrucDlg::~CScrStrucDlg() = default;

VQQtDialog* CScrStrucDlg::CreateQtDialog()
{
    auto* pUI = new ScrStrucDialogForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    ScrStrucForm* pForm = pUI->Ui();
    QTreeWidget* pTree = m_tree.CreateWidget(pDialog);
    // Room for two scores' documents and a new one without scrolling at once.
    pTree->setMinimumSize(420, 460);
    pForm->verticalLayout->insertWidget(1, pTree, 1);
    pForm->verticalLayout->addLayout(pForm->buttonLayout);
    QObject::connect(pForm->buttonItemInfo, &QPushButton::clicked, pDialog, [this] { OnItemInfo(); });
    return pDialog;
}

bool CScrStrucDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.Refresh();
    return true;
}

void CScrStrucDlg::OnOK()
{
    const CScrStrucModel::CheckFailure failure = m_tree.Model().Check();
    if (failure.nCheck != 0) {
        m_tree.Select(failure.pItem);
        AfxMessageBox(CScrStrucModel::CheckMessage(failure.nCheck).GetString(), kMbIconExclamation);
        return;
    }
    CDialog::OnOK();
}

void CScrStrucDlg::OnItemInfo()
{
    m_tree.ShowItemInfo(m_tree.GetSelectedItem());
}

} // namespace vq
