/*
 * Lets the user type an expression word or pick one from a list per language, and shows its
 * meaning at once. OnInitDialog loads the dictionary into m_list, derives the language from a text
 * handed in and fills the combo box. The radio buttons refill the list through OnLangChange, while
 * each change of text or row ends in OnExpressionChange, which looks up the meaning. The handlers
 * pull the controls into the members with UpdateData(true) before they use them.
 */
#include "UI/Dialogs/Symbols/ExpressionDlg.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_ExpressionDlg.h"

#include <QtWidgets/QCompleter>
#include <QtWidgets/QRadioButton>

namespace vq {

namespace {

using ExpressionForm = VQQtDialogUIImpl<Ui::CExpressionDlg>;

} // namespace

// Shared by all instances, which is how the choice outlives a dialog. DDX_Radio stores the
// position within the group, so the buttons must keep the order of the CExpressionList language
// constants.
int32_t CExpressionDlg::m_nLanguage = CExpressionList::kItalian;

CExpressionDlg::CExpressionDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CExpressionDlg::~CExpressionDlg() = default;

VQQtDialog* CExpressionDlg::CreateQtDialog()
{
    auto* pUI = new ExpressionForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CExpressionDlg* pForm = pUI->Ui();
    SetControlID(pForm->combo1, kIdExpression, 0);
    SetControlID(pForm->radio1, kIdItalian, 0);
    SetControlID(pForm->radio2, kIdGerman, 0);
    SetControlID(pForm->radio3, kIdFrench, 0);
    SetControlID(pForm->radio4, kIdEnglish, 0);
    SetControlID(pForm->definition, kIdDescription, 0);
    for (QRadioButton* pRadio :
         {static_cast<QRadioButton*>(pForm->radio1), pForm->radio2, pForm->radio3, pForm->radio4})
        QObject::connect(pRadio, &QRadioButton::clicked, this, [this] { OnLangChange(); });
    // A typed text stays as typed: a completer that ignored case would turn "Ausdrucksvoll" into the
    // list's "ausdrucksvoll" when the field loses the focus.
    if (QCompleter* pCompleter = pForm->combo1->completer())
        pCompleter->setCaseSensitivity(Qt::CaseSensitive);
    QObject::connect(pForm->combo1, &QComboBox::editTextChanged, this, [this] { OnExpressionChange(); });
    QObject::connect(pForm->combo1, &QComboBox::currentIndexChanged, this, [this] { OnExpressionSelChange(); });
    return pDialog;
}

void CExpressionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdExpression, m_expression);
    DDX_CBString(pDX, kIdExpression, m_strText);
    DDX_Radio(pDX, kIdItalian, m_nLanguage);
    DDX_Text(pDX, kIdDescription, m_strDescription);
    DDX_Control(pDX, kIdDescription, m_description);
}

bool CExpressionDlg::OnInitDialog()
{
    m_expression.MacSetControlKind(kControlKindEditCombo);
    CDialog::OnInitDialog();
    m_list.Load(kDictionaryPath);
    if (!m_strText.IsEmpty()) {
        // A text handed in overrides the remembered language: a term filed under "@German" gives
        // 1, and a text the dictionary lacks gives Italian, 0.
        m_nLanguage = m_list.FindLanguage(m_strText.GetString());
        m_expression.SetWindowText(m_strText.GetString());
    }
    m_list.FillForLanguage(m_expression, m_nLanguage);
    UpdateData(false);
    // The exchange above wrote the description as it stood; this call looks up the one that
    // belongs to the text.
    OnExpressionChange();
    return true;
}

void CExpressionDlg::OnLangChange()
{
    // Must come first, as FillForLanguage needs the language just clicked, not the previous one.
    UpdateData(true);
    m_list.FillForLanguage(m_expression, m_nLanguage);
    UpdateData(false);
}

void CExpressionDlg::OnExpressionChange()
{
    UpdateData(true);
    m_strDescription = m_list.FindDescription(m_strText.GetString());
    // Only the label: writing the combo box back would move the cursor of the text being typed.
    m_description.SetWindowText(m_strDescription.GetString());
}

void CExpressionDlg::OnExpressionSelChange()
{
    OnExpressionChange();
}

} // namespace vq
