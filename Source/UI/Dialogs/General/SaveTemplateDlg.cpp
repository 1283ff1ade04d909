/*
 * Asks for the name under which a template is saved, with a form built in code. CreateQtDialog
 * gives the editable name box a control id, and DoDataExchange moves its text to and from
 * m_strNewName through that id. OnOK reads the name, trims it and ends the dialog only if
 * something is left, so after OK the caller finds a trimmed, non-empty name. Whether that name
 * already exists is not checked here; the note in the form warns of overwriting.
 */
#include "UI/Dialogs/General/SaveTemplateDlg.h"

#include "Mac/MacMFC/Controls/VQQtEditComboBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace vq {

namespace {

// The form type handed to VQQtDialogUIImpl; setupUi creates the widgets as children of the dialog,
// which owns them.
struct SaveTemplateForm
{
    QLabel* label = nullptr;
    VQQtEditComboBox* newTemplateName = nullptr;
    QLabel* note = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        pDialog->setObjectName("CSaveTemplateDlg");
        pDialog->resize(411, 132);
        pDialog->setWindowTitle(QCoreApplication::translate("CSaveTemplateDlg", "Save as template"));
        auto* pLayout = new QVBoxLayout(pDialog);
        pLayout->setObjectName("verticalLayout");
        auto* pRow = new QHBoxLayout();
        pRow->setObjectName("horizontalLayout");
        label = new QLabel(QCoreApplication::translate("CSaveTemplateDlg", "New template name:"), pDialog);
        label->setObjectName("label");
        pRow->addWidget(label);
        newTemplateName = new VQQtEditComboBox(pDialog);
        newTemplateName->setObjectName("newTemplateName");
        // Stretch 1 gives the name box the spare width of the row, while the label keeps its own
        // size.
        pRow->addWidget(newTemplateName, 1);
        pLayout->addLayout(pRow);
        note = new QLabel(
            QCoreApplication::translate(
                "CSaveTemplateDlg", "NOTE: Saving a template will overwrite any existing template with the same name."),
            pDialog);
        note->setObjectName("note");
        note->setWordWrap(true);
        pLayout->addWidget(note);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        buttonBox->setObjectName("buttonBox");
        pLayout->addWidget(buttonBox);
    }
};

using SaveTemplateUI = VQQtDialogUIImpl<SaveTemplateForm>;

} // namespace

CSaveTemplateDlg::CSaveTemplateDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CSaveTemplateDlg::~CSaveTemplateDlg() = default;

VQQtDialog* CSaveTemplateDlg::CreateQtDialog()
{
    auto* pUI = new SaveTemplateUI();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    SetControlID(pUI->Ui()->newTemplateName, kIdNewName, 0);
    return pDialog;
}

void CSaveTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdNewName, m_nameCombo);
    DDX_CBString(pDX, kIdNewName, m_strNewName);
}

void CSaveTemplateDlg::OnOK()
{
    // Copies the typed text into m_strNewName; if the exchange fails, the dialog stays open.
    if (!UpdateData(true))
        return;
    // Only the member is trimmed, not the box: "  Choir " gives "Choir", and a name of blanks
    // alone becomes empty and is caught below.
    m_strNewName.TrimLeft();
    m_strNewName.TrimRight();
    // A blank name keeps the dialog open; the user sees nothing happen.
    if (m_strNewName.IsEmpty())
        return;
    // Ends the dialog directly, since MFC's CDialog::OnOK exchanges the data once more and would
    // put the untrimmed text back into m_strNewName.
    EndDialog(1);
}

} // namespace vq
