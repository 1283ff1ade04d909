/*
 * Shows the barline's options in a Qt form and reads them back into the public members. The opener
 * fills the values and the enable flags first; the base OnInitDialog() shows the values and binds
 * the control wrappers, and the flags then grey out rows.
 */
#include "UI/Dialogs/Symbols/BarlinePropertiesDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_BarlinePropertiesDlg.h"

namespace vq {

namespace {

using BarlinePropertiesForm = VQQtDialogUIImpl<Ui::CBarlinePropertiesDlg>;

} // namespace

IMPLEMENT_DYNAMIC(CBarlinePropertiesDlg, CDialog)

CBarlinePropertiesDlg::CBarlinePropertiesDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CBarlinePropertiesDlg::~CBarlinePropertiesDlg() = default;

VQQtDialog* CBarlinePropertiesDlg::CreateQtDialog()
{
    auto* pUI = new BarlinePropertiesForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CBarlinePropertiesDlg* pForm = pUI->Ui();
    // DoDataExchange() looks the controls up by these ids, so a control it exchanges needs its id
    // set here first.
    SetControlID(pForm->static2, kIdPlaybackLabel, 0);
    SetControlID(pForm->static3, kIdPlaybackNote, 0);
    SetControlID(pForm->combo1, kIdPlayback, 0);
    SetControlID(pForm->combo6, kIdPageLayout, 0);
    SetControlID(pForm->check1, kIdInvisible, 0);
    SetControlID(pForm->static1, kIdRepeatLabel, 0);
    SetControlID(pForm->combo2, kIdRepeat, 0);
    SetControlID(pForm->check2, kIdSplit, 0);
    return pDialog;
}

void CBarlinePropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kIdPlayback, m_nPlayback);
    DDX_CBIndex(pDX, kIdPageLayout, m_nPageLayout);
    DDX_Check(pDX, kIdInvisible, m_nInvisible);
    DDX_Check(pDX, kIdSplit, m_nSplitSystems);
    // Split, repeat and playback get a wrapper besides their value, because OnInitDialog() may
    // disable them. The page-layout list and the invisible box are exchanged by value alone.
    DDX_Control(pDX, kIdSplit, m_splitControl);
    DDX_Control(pDX, kIdRepeat, m_repeatControl);
    DDX_Control(pDX, kIdRepeatLabel, m_repeatLabel);
    DDX_CBIndex(pDX, kIdRepeat, m_nRepeatIndex);
    DDX_Control(pDX, kIdPlaybackLabel, m_playbackLabel);
    DDX_Control(pDX, kIdPlayback, m_playbackControl);
    DDX_Control(pDX, kIdPlaybackNote, m_playbackNote);
}

bool CBarlinePropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The wrappers are bound by the base call above, so disabling has to follow it. The repeat and
    // playback rows take their labels along.
    if (m_nEnableSplit == 0)
        m_splitControl.EnableWindow(false);
    if (m_nEnableRepeat == 0) {
        m_repeatControl.EnableWindow(false);
        m_repeatLabel.EnableWindow(false);
    }
    if (m_nEnablePlayback == 0) {
        m_playbackControl.EnableWindow(false);
        m_playbackLabel.EnableWindow(false);
        m_playbackNote.EnableWindow(false);
    }
    return true;
}

} // namespace vq
