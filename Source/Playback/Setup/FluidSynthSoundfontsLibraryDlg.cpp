/*
 * Edits the soundfont library in a list widget, whose rows carry the full text of each entry as
 * user data. Adding and removing change only the rows, and OnOK rebuilds the stored library from
 * them. OnReset is the exception, as it writes to the store itself and then refills the rows.
 */
#include "Playback/Setup/FluidSynthSoundfontsLibraryDlg.h"

#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Playback/Setup/SoundFontList.h"

#include "ui_FluidSynthSoundfontsLibraryDlg.h"

namespace vq {

namespace {

using LibraryForm = VQQtDialogUIImpl<Ui::CFluidSynthSoundfontsLibraryDlg>;

} // namespace

CFluidSynthSoundfontsLibraryDlg::CFluidSynthSoundfontsLibraryDlg(CWnd* pParent) : CDialog(pParent)
{
    // The widgets are made when the callback runs, not here, which is why List may answer null.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CFluidSynthSoundfontsLibraryDlg::~CFluidSynthSoundfontsLibraryDlg() = default;

VQQtDialog* CFluidSynthSoundfontsLibraryDlg::CreateQtDialog()
{
    auto* pUI = new LibraryForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CFluidSynthSoundfontsLibraryDlg* pForm = pUI->Ui();
    QObject::connect(pForm->btnAddSoundfont, &QPushButton::clicked, this, [this] { OnAdd(); });
    // Takes the row out of the widget only; m_library learns of it in OnOK.
    QObject::connect(pForm->btnRemoveSoundfont, &QPushButton::clicked, this,
                     GetRemoveListItem(pForm->listWidgetSoundfonts));
    QObject::connect(pForm->btnDefault, &QPushButton::clicked, this, [this] { OnReset(); });
    return pDialog;
}

QListWidget* CFluidSynthSoundfontsLibraryDlg::List() const
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const LibraryForm*>(pDialog->GetUI()) : nullptr;
    // The cast relies on CreateQtDialog having given the dialog a LibraryForm. Callers have to
    // check for null.
    return pForm != nullptr ? pForm->Ui()->listWidgetSoundfonts : nullptr;
}

bool CFluidSynthSoundfontsLibraryDlg::OnInitDialog()
{
    const bool bResult = CDialog::OnInitDialog();
    if (QListWidget* pList = List())
        FillSoundFontList(m_library, pList);
    return bResult;
}

void CFluidSynthSoundfontsLibraryDlg::OnAdd()
{
    const QString strPath = VQQtFileDialog::Open(VQQtFileDialog::kSoundfont, VQQtFileDialog::kSoundfont, QString());
    QListWidget* pList = List();
    // An empty path means that no file was chosen.
    if (!strPath.isEmpty() && pList != nullptr)
        AddSoundFontItem(pList, strPath.toStdString(), true);
}

void CFluidSynthSoundfontsLibraryDlg::OnReset()
{
    // Stored at once, whether the dialog then ends with OK or Cancel.
    m_library.Default();
    if (!m_library.Save())
        CAppProfile::ReportRefusedSettings();
    // The refill replaces the rows, so files added but not yet confirmed with OK are gone.
    if (QListWidget* pList = List())
        FillSoundFontList(m_library, pList);
}

void CFluidSynthSoundfontsLibraryDlg::OnOK()
{
    if (QListWidget* pList = List()) {
        // Cleared first, since the rows are the whole new library: of three entries with the
        // second removed, exactly two are stored, in the order shown. An empty list stores an
        // empty library.
        m_library.Clear();
        for (int i = 0; i < pList->count(); ++i)
            m_library.Add(pList->item(i)->data(Qt::UserRole).toString().toStdString());
        if (!m_library.Save())
            CAppProfile::ReportRefusedSettings();
    }
    // Runs even if the store refused the library; the user gets the report, and OK still goes
    // through.
    CDialog::OnOK();
}

} // namespace vq
