/*
 * Seeds plain integer members from a measure, moves them to and from the controls through
 * DoDataExchange, and ends with list indexes that the getters turn back into a signature and a
 * key. The tempo takes a second path: the edit and the scale share m_tempoLine, typing is only
 * checked as text, and m_nTempo follows when the edit loses the focus, the scale moves or the
 * exchange saves. The first exchange has to bind the controls before m_tempoLine can work on them.
 */
#include "UI/MidiDialogs/MidiSystemDialog.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiSystem.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "UI/MidiDialogs/MidiDialogForms.h"

#include "ui_CMidiSystemDialog.h"

namespace vq {

namespace {

using SystemForm = VQQtDialogUIImpl<Ui::CMidiSystemDialog>;

} // namespace

CMidiSystemDialog::CMidiSystemDialog(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // The empty deleter means this pointer owns nothing. It exists so that weak pointers made from
    // it expire when the dialog, and this member with it, is destroyed; a lasting shared copy
    // elsewhere would defeat that.
    m_pSelf = std::shared_ptr<CMidiSystemDialog>(this, [](CMidiSystemDialog*) {});
    SetWidthConstraint(kSizeFixed);
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiSystemDialog::CMidiSystemDialog(CMidiSystem* pSystem, CWnd* pParent) : CMidiSystemDialog(pParent)
{
    if (pSystem == nullptr)
        return;
    const CMidiTimeSignatureData& signature = pSystem->GetSignature();
    // These are the signature's own numbers for now; they become list indexes once OnInitDialog
    // has filled the lists.
    m_nNumerator = signature.nNumerator;
    m_nDenominator = signature.nDenominator;
    const CMidi* pMidi = pSystem->GetMidi();
    // The tempo in force at the measure's start is preferred, then the model's first tempo, and 0
    // stands for none.
    const CMidiTempo* pTempo = pMidi != nullptr ? pMidi->GetLastTempoForTime(pSystem->GetStartTime()) : nullptr;
    if (pTempo == nullptr && pMidi != nullptr)
        pTempo = pMidi->GetFirstTempo();
    // The cast drops the fraction, so 120.7 shows as 120. The opening tempo is taken from the
    // truncated value, so an untouched edit does not count as a change.
    m_nTempo = pTempo != nullptr ? static_cast<int>(pTempo->GetBPM()) : 0;
    m_nOpeningTempo = m_nTempo;
    if (const CMidiMetaKeySignature* pKey = pSystem->GetKeySignature()) {
        // The list runs from seven flats up, so a key of -3 becomes index 4 and a key of 2 becomes
        // index 9; GetKeySignature subtracts the same offset.
        m_nKey = pKey->GetKey() + kNoKey;
        m_nMode = pKey->GetTonality() == CMidiMetaKeySignature::kMinor ? 1 : 0;
    } else {
        m_nKey = kNoKey;
        m_nMode = 0;
    }
}

CMidiSystemDialog::~CMidiSystemDialog() = default;

VQQtDialog* CMidiSystemDialog::CreateQtDialog()
{
    auto* pUI = new SystemForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiSystemDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->lineEdit, kIdTempo},
        {pForm->comboBoxTimeSignNum, kIdNumerator},
        {pForm->comboBoxTimeSignDen, kIdDenominator},
        {pForm->comboBoxKeySign, kIdKey},
        {pForm->scrollBar, kIdScale},
        {pForm->radioButtonMajor, kIdMode},
        {pForm->radioButtonMinor, kIdMinor},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    ConnectTempoLine(
        pForm->lineEdit,
        {[this] { OnSetfocusEditTempo(); }, [this] { OnKillfocusEditTempo(); }, [this] { OnUpdateEditTempo(); }},
        GetWeakPtr());
    return pDialog;
}

Ui::CMidiSystemDialog* CMidiSystemDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiSystemDialog*>(pDialog->GetUI()->GetForm());
}

void CMidiSystemDialog::DoDataExchange(CDataExchange* pDX)
{
    // The controls are bound before any value is exchanged, because m_tempoLine refers to
    // m_editTempo and m_sbTempo and finds no line edit until then.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdTempo, m_editTempo);
    DDX_Control(pDX, kIdNumerator, m_cbNumerator);
    DDX_Control(pDX, kIdDenominator, m_cbDenominator);
    DDX_Control(pDX, kIdKey, m_cbKey);
    DDX_Control(pDX, kIdScale, m_sbTempo);
    DDX_CBIndex(pDX, kIdKey, m_nKey);
    DDX_CBIndex(pDX, kIdDenominator, m_nDenominator);
    DDX_CBIndex(pDX, kIdNumerator, m_nNumerator);
    DDX_Text(pDX, kIdTempo, m_nTempo);
    DDX_Radio(pDX, kIdMode, m_nMode);
}

bool CMidiSystemDialog::OnInitDialog()
{
    // The two signature lists are filled below, so the values go into them afterwards.
    const int nNumerator = m_nNumerator;
    const int nDenominator = m_nDenominator;
    // An index of -1 selects nothing, so the exchange during the base call does not look for items
    // in lists that are still empty.
    m_nNumerator = m_nDenominator = -1;
    CDialog::OnInitDialog();
    if (Ui::CMidiSystemDialog* pForm = Form()) {
        m_nNumerator = FillNumerators(pForm->comboBoxTimeSignNum, nNumerator);
        m_nDenominator = FillDenominators(pForm->comboBoxTimeSignDen, nDenominator);
    }
    // This comes after the exchange because InitScale also records the text now in the edit as the
    // one a refused change returns to.
    m_tempoLine.InitScale(m_nTempo);
    m_editTempo.ClearUndoHistory();
    return true;
}

void CMidiSystemDialog::OnOK()
{
    CDialog::OnOK();
}

void CMidiSystemDialog::EditTempoSetSelection()
{
    m_tempoLine.SelectAll();
}

void CMidiSystemDialog::PostSelection()
{
    VQQtPostTask(std::weak_ptr<CMidiSystemDialog>(m_pSelf), &CMidiSystemDialog::EditTempoSetSelection);
}

void CMidiSystemDialog::OnSetfocusEditTempo()
{
    if (m_editTempo.m_hWnd != nullptr)
        PostSelection();
}

void CMidiSystemDialog::OnUpdateEditTempo()
{
    // An empty text passes, so the user can clear the edit and type a new number. m_nTempo is left
    // alone until the focus leaves.
    if (CMidiTempoLine::IsAcceptedText(m_tempoLine.Text())) {
        m_tempoLine.Accept();
        return;
    }
    m_tempoLine.Refuse();
    PostSelection();
}

void CMidiSystemDialog::OnKillfocusEditTempo()
{
    if (m_editTempo.m_hWnd != nullptr) {
        int64_t nTempo = m_nTempo;
        // An emptied edit does not read as a tempo: it beeps, m_nTempo keeps its last value, and
        // UpdateTempo below writes that number back.
        if (CMidiTempoLine::ReadTempo(m_tempoLine.Text(), nTempo)) {
            m_nTempo = static_cast<int>(nTempo);
            m_editTempo.ClearUndoHistory();
        } else {
            m_tempoLine.Refuse();
            PostSelection();
        }
    }
    UpdateTempo();
}

void CMidiSystemDialog::OnSetfocusEdit(CEdit* pEdit)
{
    if (pEdit != nullptr && pEdit->m_hWnd != nullptr)
        PostSelection();
}

void CMidiSystemDialog::OkEdit(CEdit* pEdit, int nValue)
{
    if (pEdit == nullptr || pEdit->m_hWnd == nullptr)
        return;
    CString strText;
    pEdit->GetWindowText(strText);
    const char* pszText = strText.GetString();
    // Only the first character counts, so "12a" stays. An empty text has the terminating zero here
    // and gets the value.
    if (pszText[0] >= '0' && pszText[0] <= '9')
        return;
    CString strValue;
    strValue.Format("%d", nValue);
    pEdit->SetWindowText(strValue.GetString());
}

void CMidiSystemDialog::UpdateTempo()
{
    // Show may correct the number it is given, so it works on a 64-bit copy that is stored back;
    // its upper limit fits an int.
    int64_t nTempo = m_nTempo;
    m_tempoLine.Show(nTempo);
    m_nTempo = static_cast<int>(nTempo);
}

void CMidiSystemDialog::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    // Without a bar the message concerns the window itself and belongs to the base class.
    if (pScrollBar == nullptr) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (pScrollBar != &m_sbTempo)
        return;
    int64_t nTempo = m_nTempo;
    m_tempoLine.OnScroll(nTempo, nSBCode, nPos);
    m_nTempo = static_cast<int>(nTempo);
}

} // namespace vq
