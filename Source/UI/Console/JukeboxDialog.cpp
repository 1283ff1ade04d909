/*
 * The dialog shows the jukebox's file list and edits it in place, so changes to the list take
 * effect without "Play this list" being pressed. Each edit changes m_files and then rebuilds the
 * list box, which keeps row i equal to m_files[i]. The pause is different: it is copied into
 * m_nPause on construction and written back by DoDataExchange on saving. While open, the dialog
 * also listens to the playback controller to enable or disable the play button.
 */
#include "UI/Console/JukeboxDialog.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/Console/Jukebox.h"

#include "ui_CJukeboxDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <utility>

namespace vq {

namespace {

using JukeboxForm = VQQtDialogUIImpl<Ui::CJukeboxDialog>;

// The pause a dialog offers when no jukebox can be had.
constexpr int kFallbackPause = 2;

} // namespace

IMPLEMENT_DYNAMIC(CJukeboxDialog, CDialog)

CJukeboxDialog::CJukeboxDialog(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // Creates the jukebox if needed, so the button handlers, which ask for it without creating,
    // find one.
    const CJukebox* pJukebox = CJukebox::GetInstance(true);
    m_nPause = pJukebox != nullptr ? pJukebox->m_nPauseSeconds : kFallbackPause;
    // The Qt form is not built here; the callback is stored and builds it when the dialog is
    // created.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CJukeboxDialog::~CJukeboxDialog()
{
    // A notice of the engine still on its way finds this dialog gone from its listeners.
    Unregister();
}

VQQtDialog* CJukeboxDialog::CreateQtDialog()
{
    auto* pUI = new JukeboxForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CJukeboxDialog* pForm = pUI->Ui();
    pForm->buttonBox->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("CJukeboxDialog", "Play this list"));
    pForm->buttonBox->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("CJukeboxDialog", "Close Jukebox"));
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->add, kIdAdd},       {pForm->moveup, kIdMoveUp},   {pForm->movedown, kIdMoveDown},
        {pForm->remove, kIdRemove}, {pForm->listWidget, kIdList}, {pForm->pauseSlider, kIdPause},
    };
    // The ids let the data exchange and GetDlgItem find the Qt widgets by number.
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // With this as context object, Qt drops the connections when the dialog is destroyed, so no
    // lambda runs on a dead dialog.
    QObject::connect(pForm->add, &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
    QObject::connect(pForm->remove, &QPushButton::clicked, this, [this] { OnBnClickedRemove(); });
    QObject::connect(pForm->moveup, &QPushButton::clicked, this, [this] { OnBnClickedMoveUp(); });
    QObject::connect(pForm->movedown, &QPushButton::clicked, this, [this] { OnBnClickedMoveDown(); });
    return pDialog;
}

// Runs in both directions: loading fills the controls, saving reads them. The list box has to be
// attached before RefreshFileList can fill it.
void CJukeboxDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdList, m_list);
    if (!pDX->m_bSave)
        RefreshFileList(-1);
    DDX_Control(pDX, kIdOk, m_btnPlay);
    if (!pDX->m_bSave) {
        CWnd* pSliderWnd = GetDlgItem(kIdPause);
        // The slider gets its range of 0 to 5 before DDX_Slider places the value, since Qt
        // confines a slider's value to its range.
        if (auto* pSlider = pSliderWnd != nullptr ? qobject_cast<QSlider*>(pSliderWnd->m_hWnd) : nullptr)
            pSlider->setRange(0, kMaxPause);
    }
    DDX_Slider(pDX, kIdPause, m_nPause);
    // The limits are checked before the value reaches the jukebox below.
    DDV_MinMaxInt(pDX, m_nPause, 0, kMaxPause);
    if (pDX->m_bSave) {
        if (CJukebox* pJukebox = CJukebox::GetInstance(true))
            pJukebox->m_nPauseSeconds = m_nPause;
    }
}

// Rows show file names only, so two files of the same name in different folders look alike; the
// row number is what leads back to the full path.
void CJukeboxDialog::RefreshFileList(int nSelection)
{
    m_list.ResetContent();
    if (const CJukebox* pJukebox = CJukebox::GetInstance(false)) {
        for (unsigned i = 0; i < pJukebox->m_files.size(); ++i)
            m_list.AddString(pJukebox->GetFileName(i).c_str());
    }
    if (nSelection != -1)
        m_list.SetCurSel(nSelection);
}

bool CJukeboxDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // If no playback controller exists yet, the dialog is not registered and hears no notices.
    if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance)
        pPlayback->RegisterPlaybackListener(this);
    return true;
}

// Runs from OnOK and OnCancel and again from the destructor, which covers a dialog destroyed
// without either.
void CJukeboxDialog::Unregister()
{
    if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance)
        pPlayback->UnregisterPlaybackListener(this);
}

void CJukeboxDialog::OnOK()
{
    Unregister();
    CDialog::OnOK();
}

void CJukeboxDialog::OnCancel()
{
    Unregister();
    CDialog::OnCancel();
}

void CJukeboxDialog::OnMidiPlaybackStarted(bool)
{
    OnMidiPlaybackStart();
}

void CJukeboxDialog::OnMidiPlaybackStopped()
{
    OnMidiPlaybackStop();
}

// Reads the controller's present state rather than relying on which notice arrived, so starts,
// stops and RefreshPlayButton can share it. Without a controller nothing can be playing, and the
// button is enabled.
void CJukeboxDialog::OnMidiPlaybackStart()
{
    const CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance;
    // A notice can come while the button has no window attached.
    if (m_btnPlay.m_hWnd != nullptr)
        m_btnPlay.EnableWindow(pPlayback == nullptr || !pPlayback->IsPlaying());
}

void CJukeboxDialog::OnMidiPlaybackStop()
{
    OnMidiPlaybackStart();
}

void CJukeboxDialog::RefreshPlayButton()
{
    OnMidiPlaybackStart();
}

void CJukeboxDialog::OnBnClickedAdd()
{
    // Read before the refresh empties the list box. New files go to the end, so the same number
    // still marks the same file afterwards.
    const int nSelection = m_list.GetCurSel();
    const QStringList paths = VQQtFileDialog::OpenMany(kFilters, kSelectedFilter, QString());
    if (CJukebox* pJukebox = CJukebox::GetInstance(false)) {
        // Paths are stored as UTF-8.
        for (const QString& path : paths)
            pJukebox->m_files.push_back(path.toUtf8().toStdString());
    }
    RefreshFileList(nSelection);
}

void CJukeboxDialog::OnBnClickedRemove()
{
    CJukebox* pJukebox = CJukebox::GetInstance(false);
    const int nSelection = m_list.GetCurSel();
    if (pJukebox == nullptr || nSelection < 0 || static_cast<size_t>(nSelection) >= pJukebox->m_files.size())
        return;
    std::vector<std::string>& files = pJukebox->m_files;
    const std::string path = files[static_cast<size_t>(nSelection)];
    files.erase(std::find(files.begin(), files.end(), path));
    // The removed row is gone, so no row is selected; another removal needs a new choice.
    RefreshFileList(-1);
}

void CJukeboxDialog::OnBnClickedMoveUp()
{
    CJukebox* pJukebox = CJukebox::GetInstance(false);
    const int nSelection = m_list.GetCurSel();
    // Row 0 has nothing above it, and a negative row means no selection. Row 2 changes places with
    // row 1, and the selection follows the file to row 1.
    if (pJukebox == nullptr || nSelection <= 0 || static_cast<size_t>(nSelection) >= pJukebox->m_files.size())
        return;
    const auto s = static_cast<size_t>(nSelection);
    std::swap(pJukebox->m_files[s - 1], pJukebox->m_files[s]);
    RefreshFileList(nSelection - 1);
}

void CJukeboxDialog::OnBnClickedMoveDown()
{
    CJukebox* pJukebox = CJukebox::GetInstance(false);
    const int nSelection = m_list.GetCurSel();
    // One is added to the row rather than taken from the size, which is unsigned and would wrap
    // around for an empty list. With three files row 2 is the last: 2 + 1 reaches 3, and nothing
    // moves.
    if (pJukebox == nullptr || nSelection < 0 || static_cast<size_t>(nSelection) + 1 >= pJukebox->m_files.size())
        return;
    const auto s = static_cast<size_t>(nSelection);
    std::swap(pJukebox->m_files[s], pJukebox->m_files[s + 1]);
    RefreshFileList(nSelection + 1);
}

} // namespace vq
