/*
 * Shows and edits the basic settings of a MIDI file: time base, tempo, time and key signature, and
 * instrument set. The constructor reads them from the part's document and first system, and data
 * exchange moves them between members and controls, refusing a time base out of range. The tempo
 * has an edit and a scale, which m_tempoLine keeps in step; text is checked as it is typed but
 * becomes the tempo only when the edit loses the focus.
 */
#include "UI/MidiDialogs/MidiFileDialog.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Score/Model/Score/Score.h"
#include "Score/Setup/MidiInstruments.h"
#include "UI/MidiDialogs/MidiDialogForms.h"

#include "ui_CMidiFileDialog.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

using FileForm = VQQtDialogUIImpl<Ui::CMidiFileDialog>;

} // namespace

CMidiFileDialog::CMidiFileDialog(CMidiPart* pPart, CWnd* pParent) : CDialog(kDialogID, pParent)
{
    const CMidi* pMidi = pPart != nullptr ? pPart->GetMidi() : nullptr;
    if (pMidi != nullptr) {
        m_strDivision.Format("%d", static_cast<int>(pMidi->GetDivision()));
        // The tempo the file starts at: a file's own tempo event stands beside the model's default.
        if (const CMidiTempo* pTempo = pMidi->GetFirstTempo())
            m_nTempo = pTempo->GetBPM();
        // Without a score, the instrument set keeps its default.
        if (CScore* pScore = pMidi->GetCorrespondingScore())
            m_nIdSystem = pScore->GetVoices().GetInstrumentSet();
    }
    // Kept apart because m_nTempo follows the user's edits.
    m_nOpeningTempo = m_nTempo;
    if (const CMidiSystem* pSystem = pPart != nullptr ? pPart->GetFirstSystem() : nullptr) {
        // These two hold the real numbers at first, such as 6 and 8. OnInitDialog turns them into
        // list indexes.
        m_nTimeSignNum = pSystem->GetSignature().nNumerator;
        m_nTimeSignDen = pSystem->GetSignature().nDenominator;
        if (const CMidiMetaKeySignature* pKey = pSystem->GetKeySignature()) {
            // The list runs from flats to sharps with kNoKey in the middle, so a key of -2 stands
            // two items before it.
            m_nKeySign = pKey->GetKey() + kNoKey;
            // The index of the radio button: 0 for major, 1 for minor.
            m_nTonality = pKey->GetTonality() == CMidiMetaKeySignature::kMinor ? 1 : 0;
        } else {
            m_nKeySign = kNoKey;
            m_nTonality = 0;
        }
    }
    SetHeightConstraint(kSizeFixed);
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiFileDialog::~CMidiFileDialog() = default;

VQQtDialog* CMidiFileDialog::CreateQtDialog()
{
    auto* pUI = new FileForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiFileDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->lineEdit, kIdTempo},
        {pForm->scrollBar, kIdScale},
        {pForm->comboBoxTimeBase, kIdTimeBase},
        {pForm->comboBoxTimeSignNum, kIdNumerator},
        {pForm->comboBoxTimeSignDen, kIdDenominator},
        {pForm->comboBoxKeySign, kIdKey},
        {pForm->radioButtonMajor, kIdMode},
        {pForm->radioButtonMinor, kIdMinor},
        {pForm->comboBoxIdSystem, kIdIdSystem},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // Added in order of set number, so the list index is the set number that m_nIdSystem holds.
    for (int nSet = 0; nSet < kIdSystemCount; ++nSet)
        pForm->comboBoxIdSystem->addItem(QString::fromUtf8(CMidiInstruments::GetInstrSetName(nSet).GetString()));
    ConnectTempoLine(
        pForm->lineEdit,
        {[this] { OnSetfocusEditTempo(); }, [this] { OnKillfocusEditTempo(); }, [this] { OnUpdateEditTempo(); }},
        GetWeakPtr());
    return pDialog;
}

Ui::CMidiFileDialog* CMidiFileDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiFileDialog*>(pDialog->GetUI()->GetForm());
}

int CMidiFileDialog::GetDivision() const
{
    // Text without a leading number gives 0, which the range check in DoDataExchange refuses.
    const long nValue = std::strtol(m_strDivision.GetString(), nullptr, 10);
    // The limits lie one step or more outside the valid range, so a bad value stays bad while
    // fitting an int: 9999999999 becomes kMaxDivision + 1 instead of wrapping to something that
    // looks valid.
    return static_cast<int>(std::clamp<long>(nValue, -1, kMaxDivision + 1));
}

void CMidiFileDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdTempo, m_editTempo);
    DDX_Control(pDX, kIdNumerator, m_cbTimeSignNum);
    DDX_Control(pDX, kIdDenominator, m_cbTimeSignDen);
    DDX_Control(pDX, kIdTimeBase, m_cbTimeBase);
    DDX_Control(pDX, kIdKey, m_cbKeySign);
    DDX_Control(pDX, kIdScale, m_sbTempo);
    DDX_CBIndex(pDX, kIdKey, m_nKeySign);
    DDX_CBIndex(pDX, kIdIdSystem, m_nIdSystem);
    DDX_CBString(pDX, kIdTimeBase, m_strDivision);
    // A time base of 0 would reach every later grid as a divisor, and a file holds 15 bits.
    if (pDX->m_bSave) {
        // Checked right after the time base is exchanged, while it is still the control last
        // handled, so the failure points at that box.
        const int nDivision = GetDivision();
        if (nDivision < 1 || nDivision > kMaxDivision)
            _AfxFailMinMaxWithFormat(pDX, 1LL, static_cast<long long>(kMaxDivision), "%lld", kIdpParseIntRange);
    }
    DDX_CBIndex(pDX, kIdDenominator, m_nTimeSignDen);
    DDX_CBIndex(pDX, kIdNumerator, m_nTimeSignNum);
    // DDX_Text works on a long here, so the tempo passes through a local and is copied back after
    // either direction.
    long nTempo = static_cast<long>(m_nTempo);
    DDX_Text(pDX, kIdTempo, nTempo);
    m_nTempo = nTempo;
    DDX_Radio(pDX, kIdMode, m_nTonality);
}

bool CMidiFileDialog::OnInitDialog()
{
    const int nNumerator = m_nTimeSignNum;
    const int nDenominator = m_nTimeSignDen;
    // The base class runs the exchange while both lists are still empty, so the indexes are -1, no
    // selection, until the lists are filled.
    m_nTimeSignNum = m_nTimeSignDen = -1;
    CDialog::OnInitDialog();
    if (Ui::CMidiFileDialog* pForm = Form()) {
        // From here the members are indexes: 6/8 becomes 5 and 3. A value the list lacks leaves
        // -1.
        m_nTimeSignNum = FillNumerators(pForm->comboBoxTimeSignNum, nNumerator);
        m_nTimeSignDen = FillDenominators(pForm->comboBoxTimeSignDen, nDenominator);
    }
    m_tempoLine.InitScale(m_nTempo);
    // Keeps undo from going back past the opening tempo.
    m_editTempo.ClearUndoHistory();
    return true;
}

void CMidiFileDialog::UpdateTempo()
{
    m_tempoLine.Show(m_nTempo);
}

void CMidiFileDialog::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    // A null pointer means the window's own scroll bar, which the base class handles.
    if (pScrollBar == nullptr) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (pScrollBar != &m_sbTempo)
        return;
    m_tempoLine.OnScroll(m_nTempo, nSBCode, nPos);
}

void CMidiFileDialog::OnUpdateEditTempo()
{
    const QString strText = m_tempoLine.Text();
    if (!CMidiTempoLine::IsAcceptedText(strText)) {
        m_tempoLine.Refuse();
        OnSetfocusEditTempo();
        return;
    }
    m_tempoLine.Accept();
    // An emptied edit keeps its history, so undo can still bring back the text before it.
    if (!strText.isEmpty())
        m_editTempo.ClearUndoHistory();
}

void CMidiFileDialog::OnSetfocusEditTempo()
{
    m_tempoLine.SelectAll();
}

void CMidiFileDialog::OnKillfocusEditTempo()
{
    // Read into a copy, so a text that is no tempo leaves m_nTempo as it was.
    int64_t nTempo = m_nTempo;
    if (CMidiTempoLine::ReadTempo(m_tempoLine.Text(), nTempo)) {
        m_nTempo = nTempo;
        // Writes the tempo back to the line, so edit and scale show the value that was taken.
        UpdateTempo();
        return;
    }
    m_tempoLine.Refuse();
    OnSetfocusEditTempo();
}

} // namespace vq
