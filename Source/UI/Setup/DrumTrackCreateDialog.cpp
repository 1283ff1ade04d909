/*
 * Cuts a drum pattern out of a range of measures in a MIDI file and saves it under a name the user
 * enters. The lists are filled when the dialog opens, and each change of track, first measure or
 * length runs one recalculation that keeps the range within the music. On OK the fields are read
 * back, the percussion notes in the range are gathered into the pattern, and the dialog closes
 * only once that is saved. m_bInitialized keeps the change handlers quiet while the code itself
 * writes to the controls.
 */
#include "UI/Setup/DrumTrackCreateDialog.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiFlatIterator.h"
#include "MIDI/Walk/MidiTrackIterator.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Setup/DrumData.h"
#include "Score/Setup/DrumEvent.h"

#include "ui_DrumTrackCreateDialog.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace vq {

namespace {

using DrumTrackCreateForm = VQQtDialogUIImpl<Ui::CDrumTrackCreateDialog>;

constexpr uint32_t kComboSelChange = 1;
constexpr uint32_t kEditChange = 0x0300;

// The percussion notes of one walk over the range, in time order, each placed in a measure of
// the chosen part.
template <typename Iterator>
void CollectDrumEvents(Iterator& it, CMidiPart& part, const CMidiSystem& first, int64_t nStart, int64_t nEnd,
                       CDrumData& pattern)
{
    // Measures are stored relative to this number, so the first chosen measure becomes 0 in the
    // pattern.
    const int nFirstNumber = part.GetSystemNumberWithRests(&first);
    it.Reset(kMidiPlayTime, nStart);
    while (it.MoveNext()) {
        // The end is exclusive, and stopping here relies on the walk being in time order: no later
        // note can lie inside the range.
        if (it.GetCurrentAbsTime(kMidiPlayTime) >= nEnd)
            break;
        auto* pNote = dynamic_cast<CMidiNote*>(it.GetLocation().GetEvent());
        // A note tied to an earlier one is not struck again. The first note of the tie stands for
        // the whole, with its total duration.
        if (pNote == nullptr || pNote->GetPrevTiedNote() != nullptr)
            continue;
        const CMidiInstrument* pInstrument = pNote->GetInstrument();
        if (pInstrument == nullptr || !pInstrument->GetPercussion())
            continue;
        const int64_t nTime = pNote->GetAbsTime();
        const CMidiMeasure* pMeasure = pNote->GetMeasure();
        const CMidiSystem* pSystem = pMeasure != nullptr ? pMeasure->GetSystem() : nullptr;
        // When all tracks are walked, a note can belong to another part. It is then placed by its
        // time in a measure of the chosen part, and dropped if there is none.
        if (pSystem == nullptr || pSystem->GetPart() != &part)
            pSystem = part.GetSystemForTime(nTime, false);
        if (pSystem == nullptr)
            continue;
        CDrumEvent event;
        // With a first number of 5, a note in measure 7 gets 2. The lower bound matters because -1
        // would wrap to 65535 in the unsigned field.
        event.m_nMeasure = static_cast<uint16_t>(std::max(0, part.GetSystemNumberWithRests(pSystem) - nFirstNumber));
        event.m_nKey = static_cast<uint8_t>(pNote->GetPitch());
        event.m_nVelocity = static_cast<uint8_t>(pNote->GetVelocity());
        // The time is counted from the start of the measure: a note at 5000 in a measure starting
        // at 4800 gives 200. The duration is capped before the cast, so a very long note cannot
        // overflow an int.
        event.CalculateTimeData(static_cast<int>(nTime - pSystem->GetStartTime()),
                                static_cast<int>(std::min<int64_t>(pNote->GetTotalDuration(kMidiPlayTime), INT32_MAX)),
                                static_cast<int>(pSystem->GetMeasureDuration()), pSystem->GetSignature().nNumerator);
        pattern.AddEvent(event);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDrumTrackCreateDialog, CDialog)
ON_CONTROL(kEditChange, CDrumTrackCreateDialog::kIdBeginEdit, OnChangeBegmeasure)
ON_CONTROL(kEditChange, CDrumTrackCreateDialog::kIdLengthEdit, OnChangeLength)
ON_CONTROL(kComboSelChange, CDrumTrackCreateDialog::kIdTrack, OnTrackSelChange)
END_MESSAGE_MAP()

CDrumTrackCreateDialog::CDrumTrackCreateDialog(CMidi* pMidi, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_pMidi(pMidi)
{
    // Only a callback is stored here; the Qt dialog is built when that runs. It captures this, so
    // it must not outlive the object.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CDrumTrackCreateDialog::~CDrumTrackCreateDialog() = default;

// Gives the Qt widgets the control ids by which the message map and the data exchange find them.
// Each spin box needs two: its range is set through the box, its value exchanged through the
// related line edit.
VQQtDialog* CDrumTrackCreateDialog::CreateQtDialog()
{
    auto* pUI = new DrumTrackCreateForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CDrumTrackCreateDialog* pForm = pUI->Ui();
    SetControlID(pForm->lineEditName, kIdName, 0);
    SetControlID(pForm->comboBoxStyle, kIdStyle, 0);
    SetControlID(pForm->comboBoxTrack, kIdTrack, 0);
    SetControlID(pForm->spinBoxBegMeasure, kIdBeginSpin, 0);
    SetControlID(pForm->spinBoxBegMeasure->GetRelatedLineEdit(), kIdBeginEdit, 0);
    SetControlID(pForm->spinBoxLength, kIdLengthSpin, 0);
    SetControlID(pForm->spinBoxLength->GetRelatedLineEdit(), kIdLengthEdit, 0);
    SetControlID(pForm->btnGenerate, kIdOk, kControlKindButton);
    // These connections call the same handlers as the message map, so one change may recalculate
    // more than once. With this as context object, Qt drops them when the dialog object is
    // destroyed.
    QObject::connect(pForm->spinBoxBegMeasure, &QSpinBox::valueChanged, this, [this] { OnChangeBegmeasure(); });
    QObject::connect(pForm->spinBoxLength, &QSpinBox::valueChanged, this, [this] { OnChangeLength(); });
    QObject::connect(pForm->comboBoxTrack, &QComboBox::currentIndexChanged, this, [this] { OnTrackSelChange(); });
    return pDialog;
}

// Serves both directions: UpdateData(true) copies the controls into the members, UpdateData(false)
// the members into the controls.
void CDrumTrackCreateDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdStyle, m_styleCombo);
    DDX_Control(pDX, kIdLengthSpin, m_lengthSpin);
    DDX_Control(pDX, kIdBeginSpin, m_beginSpin);
    DDX_Control(pDX, kIdTrack, m_trackCombo);
    DDX_Text(pDX, kIdBeginEdit, m_nBegMeasure);
    DDX_Text(pDX, kIdLengthEdit, m_nLength);
    DDX_CBIndex(pDX, kIdTrack, m_nTrack);
    DDX_Text(pDX, kIdName, m_strName);
    DDX_CBIndex(pDX, kIdStyle, m_nStyle);
}

bool CDrumTrackCreateDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a MIDI file the lists stay as they are and m_bInitialized stays unset, so the change
    // handlers do nothing.
    if (m_pMidi == nullptr)
        return true;
    m_styleCombo.ResetContent();
    m_trackCombo.ResetContent();
    m_beginSpin.SetBuddy(GetDlgItem(kIdBeginEdit));
    m_lengthSpin.SetBuddy(GetDlgItem(kIdLengthEdit));
    for (CMidiTrack* pTrack = m_pMidi->GetNextTrack(nullptr); pTrack != nullptr;
         pTrack = m_pMidi->GetNextTrack(pTrack)) {
        const int nItem = m_trackCombo.AddString(pTrack->GetDisplayName(false));
        m_trackCombo.SetItemDataPtr(nItem, pTrack);
    }
    // The "All" entry comes last, is selected at the start and carries a null pointer where the
    // others carry their track.
    CString strAll;
    strAll.LoadString(kIdsAll);
    const int nAll = m_trackCombo.AddString(strAll);
    m_trackCombo.SetItemDataPtr(nAll, nullptr);
    m_trackCombo.SetCurSel(nAll);
    for (int i = 0; i < kDTStyleCount; ++i) {
        const int nItem = m_styleCombo.AddString(GetDTStyleName(i));
        m_styleCombo.SetItemData(nItem, static_cast<uintptr_t>(i));
    }
    m_styleCombo.SetCurSel(m_nStyle);
    RecalculateMaximums();
    // Set last, so that filling the lists and the first recalculation do not set off the handlers.
    m_bInitialized = true;
    return true;
}

void CDrumTrackCreateDialog::OnChangeBegmeasure()
{
    if (m_bInitialized)
        RecalculateMaximums();
}

void CDrumTrackCreateDialog::OnChangeLength()
{
    if (m_bInitialized)
        RecalculateMaximums();
}

void CDrumTrackCreateDialog::OnTrackSelChange()
{
    if (m_bInitialized)
        RecalculateMaximums();
}

// Null means either no selection or the "All" entry; the callers treat both as the whole file.
CMidiTrack* CDrumTrackCreateDialog::SelectedTrack()
{
    const int nSelected = m_trackCombo.GetCurSel();
    return nSelected >= 0 ? static_cast<CMidiTrack*>(m_trackCombo.GetItemDataPtr(nSelected)) : nullptr;
}

// Reads the fields, forces them into the range the selected track allows and writes them back. It
// takes the measure count of the track's part or, without one, that of the longest part.
void CDrumTrackCreateDialog::RecalculateMaximums()
{
    // Writing the values back fires the controls' change handlers.
    const bool bInitialized = m_bInitialized;
    m_bInitialized = false;
    UpdateData(true);
    CMidiTrack* pTrack = SelectedTrack();
    int nMeasures = 0;
    if (pTrack != nullptr && pTrack->GetPart() != nullptr)
        nMeasures = pTrack->GetPart()->GetNumSystemsWithRests();
    else if (m_pMidi != nullptr)
        nMeasures = m_pMidi->GetMaxNumSystems();
    // At least one measure is assumed even for empty music, because the clamp below needs an upper
    // bound no smaller than 1.
    nMeasures = std::max(nMeasures, 1);
    m_nBegMeasure = std::clamp(m_nBegMeasure, 1, nMeasures);
    // With 20 measures, a start of 18 and a length of 5, 23 exceeds 21 and the length becomes 3:
    // measures 18, 19 and 20. The length box then runs from 1 to 3.
    if (m_nLength <= 0)
        m_nLength = 1;
    else if (m_nBegMeasure + m_nLength > nMeasures + 1)
        m_nLength = nMeasures - m_nBegMeasure + 1;
    m_beginSpin.SetRange32(1, nMeasures);
    m_lengthSpin.SetRange32(1, nMeasures - m_nBegMeasure + 1);
    UpdateData(false);
    // The earlier value is put back instead of true, as OnInitDialog calls this before the
    // handlers may run.
    m_bInitialized = bInitialized;
}

// Fills the pattern from the members, so UpdateData(true) must have run, and m_pMidi must not be
// null. On failure it has already told the user and returns false.
bool CDrumTrackCreateDialog::MakePattern(CDrumData& pattern)
{
    CMidiTrack* pTrack = SelectedTrack();
    CMidiPart* pPart = pTrack != nullptr ? pTrack->GetPart() : m_pMidi->GetPart(0);
    const int nFirst = m_nBegMeasure - 1;
    if (pPart == nullptr || nFirst < 0 || nFirst >= pPart->GetNumSystems()) {
        // "All" offers the longest part's measures while they are taken from the first part.
        AfxMessageBox(kIdsNoDrumEvents, kMbIconStop);
        return false;
    }
    // A first index of 2 and a length of 4 end at index 5, or at the part's last measure if that
    // comes sooner.
    const int nLast = std::min(nFirst + std::max(m_nLength, 1) - 1, pPart->GetNumSystems() - 1);
    const CMidiSystem* pFirst = pPart->GetSystem(static_cast<unsigned int>(nFirst));
    const CMidiSystem* pLast = pPart->GetSystem(static_cast<unsigned int>(nLast));
    const int64_t nStart = pFirst->GetStartTime();
    const int64_t nEnd = pLast->GetEndTime();
    pattern.SetName(m_strName);
    pattern.m_nStyle = static_cast<uint8_t>(m_nStyle);
    // Narrowed only after clamping to 1 through 65535, so the count is never zero or wrapped. The
    // first measure's signature stands for the whole pattern, even if the metre changes later.
    pattern.m_nBeats = static_cast<uint16_t>(std::clamp(pFirst->GetSignature().nNumerator, 1, 0xFFFF));
    if (pTrack != nullptr) {
        CMidiTrackIterator it(true, pTrack, nullptr, false);
        CollectDrumEvents(it, *pPart, *pFirst, nStart, nEnd, pattern);
    } else {
        CMidiFlatIterator it(true, m_pMidi, false);
        CollectDrumEvents(it, *pPart, *pFirst, nStart, nEnd, pattern);
    }
    // The length asked for is stored even where the part ended sooner, so the pattern may finish
    // with empty measures.
    pattern.SetMeasuresNumber(std::max(m_nLength, 1));
    if (!pattern.IsUsefull()) {
        AfxMessageBox(kIdsNoDrumEvents, kMbIconStop);
        return false;
    }
    return true;
}

void CDrumTrackCreateDialog::OnOK()
{
    // The members are refreshed first, because the name test and MakePattern read those and not
    // the controls.
    UpdateData(true);
    if (m_strName.IsEmpty()) {
        AfxMessageBox(kIdsEnterName, kMbIconStop);
        return;
    }
    CDrumData pattern;
    pattern.SetName(m_strName);
    // Asked before the notes are gathered, and only if a file of that name exists. Any answer but
    // Yes leaves the dialog open for another name.
    if (pattern.CheckIfFileExist() && AfxMessageBox(kIdsStyleExists, kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    // No message is needed here for a failed pattern, as MakePattern has shown its own.
    if (m_pMidi == nullptr || !MakePattern(pattern))
        return;
    if (!pattern.Save()) {
        // The user must know the pattern was not kept; the dialog stays for another name.
        CString strMessage;
        AfxFormatString1(strMessage, kIdsAccessDenied, pattern.CreateFullFileName(false, true));
        AfxMessageBox(strMessage, kMbIconStop);
        return;
    }
    EndDialog(kIdOk);
}

} // namespace vq
