/*
 * Shows the header fields in a Qt form and leaves the choices in public members. Texts and show
 * flags travel through DoDataExchange, while fonts and colours bypass it: their buttons open a
 * chooser that works on the member directly. A colour picked this way therefore stays in its
 * member even when the header dialog is cancelled, so the opener must look at the dialog's result
 * before using it.
 */
#include "UI/Dialogs/Score/FirstPageDlg.h"

#include "Mac/MacMFC/Dialog/ColorDialog.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/FontDialog.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_FirstPageDlg.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vq {

namespace {

using FirstPageForm = VQQtDialogUIImpl<Ui::CFirstPageDlg>;

} // namespace

CFirstPageDlg::CFirstPageDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CFirstPageDlg::~CFirstPageDlg() = default;

VQQtDialog* CFirstPageDlg::CreateQtDialog()
{
    auto* pUI = new FirstPageForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CFirstPageDlg* f = pUI->Ui();
    SetControlID(f->checkBoxTitle, kIdShowTitle, 0);
    SetControlID(f->lineEditTitle, kIdTitle, 0);
    SetControlID(f->btnTitleFont, kIdTitleFont, 0);
    SetControlID(f->btnTitleColor, kIdTitleColor, 0);
    SetControlID(f->checkBoxComposer, kIdShowComposer, 0);
    SetControlID(f->lineEditComposer, kIdComposer, 0);
    SetControlID(f->btnComposerFont, kIdComposerFont, 0);
    SetControlID(f->btnComposerColor, kIdComposerColor, 0);
    SetControlID(f->checkBoxPartName, kIdShowPartName, 0);
    SetControlID(f->lineEditPartName, kIdPartName, 0);
    const std::pair<QLineEdit*, int> edits[] = {
        {f->lineEditTitle, kIdTitle}, {f->lineEditComposer, kIdComposer}, {f->lineEditPartName, kIdPartName}};
    // Structured bindings cannot be captured directly before C++20, so nID is copied by name. The
    // textChanged signal also fires when code sets the text, not only on typing.
    for (const auto& [pEdit, nID] : edits)
        QObject::connect(pEdit, &QLineEdit::textChanged, this,
                         [this, nID = nID] { OnRangeChangeText(static_cast<unsigned int>(nID)); });
    QObject::connect(f->btnTitleFont, &QPushButton::clicked, this, [this] { OnTitleFontButton(); });
    QObject::connect(f->btnTitleColor, &QPushButton::clicked, this, [this] { OnTitleFontColorButton(); });
    QObject::connect(f->btnComposerFont, &QPushButton::clicked, this, [this] { OnComposerFontButton(); });
    QObject::connect(f->btnComposerColor, &QPushButton::clicked, this, [this] { OnComposerFontColorButton(); });
    return pDialog;
}

void CFirstPageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Texts have to go before the check boxes: filling in a one-character title can fire
    // textChanged, which ticks the box, and the later DDX_Check then puts the stored state back.
    DDX_Text(pDX, kIdTitle, m_strTitle);
    DDX_Text(pDX, kIdComposer, m_strComposer);
    DDX_Text(pDX, kIdPartName, m_strPartName);
    DDX_Check(pDX, kIdShowTitle, m_nShowTitle);
    DDX_Check(pDX, kIdShowComposer, m_nShowComposer);
    DDX_Check(pDX, kIdShowPartName, m_nShowPartName);
}

// The box id is the edit id less 112, so 1152 gives 1040 and 1154 gives 1042. Length is counted in
// QString units, not UTF-8 bytes, so a lone "é" counts as 1. Pasting five characters leaves the
// box alone, while deleting "ab" down to "a" ticks it.
void CFirstPageDlg::OnRangeChangeText(unsigned int nID)
{
    CString strText;
    GetDlgItemText(static_cast<int>(nID), strText);
    // The first character typed into an empty line switches the line on.
    if (QString::fromUtf8(strText.GetString()).size() == 1)
        CheckDlgButton(static_cast<int>(nID) - kCheckOffset, 1);
}

void CFirstPageDlg::ChooseFont(tagLOGFONTA& font, COLORREF&)
{
    // The font dialog hands the colour back as it was given, so the row's colour stays.
    CFontDialog dialog(&font, kFontFlags, nullptr, nullptr);
    dialog.DoModal();
}

void CFirstPageDlg::ChooseColor(COLORREF& colour)
{
    // The caller's colour changes only on OK; cancelling the chooser keeps it.
    CColorDialog dialog(colour, 0, nullptr);
    if (dialog.DoModal() == kIdOk)
        colour = dialog.GetColor();
}

void CFirstPageDlg::OnTitleFontButton()
{
    ChooseFont(m_titleFont, m_titleColor);
}

void CFirstPageDlg::OnComposerFontButton()
{
    ChooseFont(m_composerFont, m_composerColor);
}

void CFirstPageDlg::OnTitleFontColorButton()
{
    ChooseColor(m_titleColor);
}

void CFirstPageDlg::OnComposerFontColorButton()
{
    ChooseColor(m_composerColor);
}

} // namespace vq
