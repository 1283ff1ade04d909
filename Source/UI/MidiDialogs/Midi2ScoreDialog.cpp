/*
 * Runs the options dialog that sets how MIDI notes are snapped to a grid and laid out as a score.
 * CreateQtDialog builds the form and gives its widgets the control IDs through which the rest of
 * the class and DoDataExchange reach them. OnInitDialog then sets the starting values, and the
 * handlers keep members and widgets in step as the user changes them. The two grid handlers
 * correct each other's list until start and end grid fit together. Afterwards GetResNoteOn and
 * GetResNoteOffDur turn the chosen indexes into durations.
 */
#include "UI/MidiDialogs/Midi2ScoreDialog.h"

#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"

#include "ui_CMidi2ScoreDialog.h"

#include <QtCore/QSignalBlocker>

#include <algorithm>

namespace vq {

namespace {

using Midi2ScoreForm = VQQtDialogUIImpl<Ui::CMidi2ScoreDialog>;

// One entry of a grid list: a note value and the ratio nA to nB passed on with it. Plain grids
// have 1 and 1, triplet grids 2 and 3, so {5, 2, 3} is the eighth triplet.
struct Grid
{
    int nValue; // 2 whole ... 9 128th
    int nA;
    int nB;
};

// In the lists' order; the first entry, the finest grid, is the one of "None".
constexpr Grid kGrids[CMidi2ScoreDialog::kGridCount] = {
    {9, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {5, 2, 3}, {6, 1, 1}, {6, 2, 3}, {7, 1, 1}, {7, 2, 3},
};

} // namespace

CMidi2ScoreDialog::CMidi2ScoreDialog(CMidi* pMidi, CWnd* pParent) : CDialog(kDialogID, pParent), m_pMidi(pMidi)
{
    // The form is built when this callback runs, not in the constructor, so Form must be expected
    // to return null before that.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidi2ScoreDialog::~CMidi2ScoreDialog() = default;

VQQtDialog* CMidi2ScoreDialog::CreateQtDialog()
{
    auto* pUI = new Midi2ScoreForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidi2ScoreDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->comboBox5, kIdMaxVoices},
        {pForm->checkBox3, kIdByChannel},
        {pForm->comboBox3, kIdMeasuresPerSystem},
        {pForm->comboBox4, kIdSystemsPerPage},
        {pForm->checkBox1, kIdNoQuantize},
        {pForm->label2, kIdStartLabel},
        {pForm->radioButton4, kIdNoteOnOff},
        {pForm->comboBox1, kIdStartGrid},
        {pForm->label1, kIdEndLabel},
        {pForm->radioButton5, kIdNoteOnDuration},
        {pForm->comboBox2, kIdEndGrid},
        {pForm->radioButton6, kIdShorten},
        {pForm->radioButton7, kIdLengthen},
        {pForm->radioButton8, kIdJustify},
        {pForm->checkBox2, kIdInterpretTuplets},
        {pForm->checkBox4, kIdDivideByBeats},
        {pForm->checkBox5, kIdSmoothVoices},
    };
    // This must precede any use of GetDlgItem, CheckDlgButton or the data exchange, which look the
    // widgets up by these IDs.
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    QObject::connect(pForm->checkBox1, &QCheckBox::toggled, this, [this] { OnNoQuantizeCheck(); });
    QObject::connect(pForm->comboBox1, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeNoteOn(); });
    QObject::connect(pForm->comboBox2, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeNoteOffDur(); });
    const struct
    {
        QAbstractButton* pButton;
        int nID;
    } radios[] = {
        {pForm->radioButton4, kIdNoteOnOff}, {pForm->radioButton5, kIdNoteOnDuration},
        {pForm->radioButton6, kIdShorten},   {pForm->radioButton7, kIdLengthen},
        {pForm->radioButton8, kIdJustify},
    };
    for (const auto& radio : radios) {
        const auto nID = static_cast<unsigned int>(radio.nID);
        // The ID order tells the two radio groups apart: those up to kIdNoteOnDuration choose the
        // quantizing mode, higher ones the duration mode. A toggled signal comes from the button
        // switched off as well as the one switched on, so the handlers read the current state
        // instead of relying on the ID.
        if (radio.nID <= kIdNoteOnDuration)
            QObject::connect(radio.pButton, &QAbstractButton::toggled, this,
                             [this, nID] { OnQuantNoteRangeClick(nID); });
        else
            QObject::connect(radio.pButton, &QAbstractButton::toggled, this,
                             [this, nID] { OnQuantSubNoteRangeClick(nID); });
    }
    return pDialog;
}

Ui::CMidi2ScoreDialog* CMidi2ScoreDialog::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    // The cast is unchecked; it holds because CreateQtDialog gives the dialog a Midi2ScoreForm.
    return static_cast<Ui::CMidi2ScoreDialog*>(pDialog->GetUI()->GetForm());
}

void CMidi2ScoreDialog::EnableItem(int nID, bool bEnable)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

void CMidi2ScoreDialog::SelectGrid(int nID, int nIndex)
{
    Ui::CMidi2ScoreDialog* pForm = Form();
    if (pForm == nullptr)
        return;
    QComboBox* pCombo = nID == kIdStartGrid ? pForm->comboBox1 : pForm->comboBox2;
    // With signals blocked, a selection made by code does not run the change handlers. Callers
    // must therefore update the index members themselves.
    const QSignalBlocker block(pCombo);
    pCombo->setCurrentIndex(nIndex);
}

// Sets both members and both lists at once, without the matching done by the change handlers, so
// callers pass a pair that already fits.
void CMidi2ScoreDialog::SelectGrids(int nOn, int nOff)
{
    m_nResNoteOn = nOn;
    m_nResNoteOffDur = nOff;
    SelectGrid(kIdStartGrid, nOn);
    SelectGrid(kIdEndGrid, nOff);
}

void CMidi2ScoreDialog::CheckTupletsFor(int nIndex)
{
    // Only the check box changes here; m_bInterpretTuplets follows when DoDataExchange next reads
    // the controls.
    CheckDlgButton(kIdInterpretTuplets, IsTripletGrid(nIndex) ? 1 : 0);
}

void CMidi2ScoreDialog::DoDataExchange(CDataExchange* pDX)
{
    // The same calls serve both directions, and pDX decides whether members fill the controls or
    // are filled from them. DDX_Radio takes the first button of a group and exchanges the index
    // within it.
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdSmoothVoices, m_bSmoothVoices);
    DDX_Check(pDX, kIdByChannel, m_bByChannel);
    DDX_Check(pDX, kIdInterpretTuplets, m_bInterpretTuplets);
    DDX_Check(pDX, kIdDivideByBeats, m_bDivideByBeats);
    DDX_Check(pDX, kIdNoQuantize, m_bNoQuantize);
    DDX_CBIndex(pDX, kIdStartGrid, m_nResNoteOn);
    DDX_CBIndex(pDX, kIdEndGrid, m_nResNoteOffDur);
    DDX_Radio(pDX, kIdNoteOnOff, m_nQuantMode);
    DDX_Radio(pDX, kIdShorten, m_nDurationMode);
    DDX_CBIndex(pDX, kIdMeasuresPerSystem, m_nMeasuresPerSystem);
    DDX_CBIndex(pDX, kIdSystemsPerPage, m_nSystemsPerPage);
    DDX_CBIndex(pDX, kIdMaxVoices, m_nMaxVoices);
}

bool CMidi2ScoreDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Ui::CMidi2ScoreDialog* pForm = Form();
    SelectGrids(kGridSixteenth, kGridSixteenth);
    m_bInterpretTuplets = 0;
    CheckDlgButton(kIdInterpretTuplets, 0);
    EnableItem(kIdInterpretTuplets, false);
    m_nQuantMode = 0;
    if (pForm != nullptr) {
        // The signals are held back during the selection, and the handler is called once by hand
        // below, after the index is in place.
        pForm->radioButton4->blockSignals(true);
        pForm->radioButton4->setCheckedIndex(m_nQuantMode);
        pForm->radioButton4->blockSignals(false);
    }
    OnQuantNoteRangeClick(kIdNoteOnOff);
    m_nDurationMode = 2;
    if (pForm != nullptr) {
        pForm->radioButton6->blockSignals(true);
        pForm->radioButton6->setCheckedIndex(m_nDurationMode);
        pForm->radioButton6->blockSignals(false);
    }
    CheckDlgButton(kIdSmoothVoices, m_bSmoothVoices != 0 ? 1 : 0);
    CheckDlgButton(kIdDivideByBeats, m_bDivideByBeats != 0 ? 1 : 0);
    // Only a document read from a single-track file still has its tracks to separate.
    if (m_pMidi == nullptr || m_pMidi->IsSplitDone()) {
        m_bByChannel = 0;
        CheckDlgButton(kIdByChannel, 0);
        EnableItem(kIdByChannel, false);
    } else {
        m_bByChannel = 1;
        CheckDlgButton(kIdByChannel, 1);
    }
    m_nMaxVoices = 0;
    m_nMeasuresPerSystem = kDefaultMeasuresPerSystem;
    m_nSystemsPerPage = 0;
    if (pForm != nullptr) {
        const QSignalBlocker block(pForm->comboBox5);
        pForm->comboBox5->setCurrentIndex(m_nMaxVoices);
    }
    // Runs after the quantizing mode is set, because it passes through OnQuantNoteRangeClick again
    // and may disable what that enabled. It also sets both grids, which CheckTupletsFor reads
    // below.
    OnNoQuantizeCheck();
    if (pForm != nullptr) {
        pForm->comboBox3->setCurrentIndex(m_nMeasuresPerSystem);
        pForm->comboBox4->setCurrentIndex(m_nSystemsPerPage);
        for (int i = 1; i <= m_nSystemsPerPageCount; ++i)
            pForm->comboBox4->addItem(QString::number(i));
    }
    CheckTupletsFor(m_nResNoteOn);
    EnableItem(kIdInterpretTuplets, false);
    // The box is hidden but still in use: the grid handlers check it and DoDataExchange reads it.
    if (CWnd* pTuplets = GetDlgItem(kIdInterpretTuplets))
        pTuplets->ShowWindow(0);
    SetHeightConstraint(kSizeFixed);
    return true;
}

void CMidi2ScoreDialog::OnNoQuantizeCheck()
{
    m_bNoQuantize = IsDlgButtonChecked(kIdNoQuantize) != 0 ? 1 : 0;
    const bool bEnable = m_bNoQuantize == 0;
    // kIdNoteOnOff and kIdShorten each stand for a radio group, as in DoDataExchange.
    for (const int nID : {kIdNoteOnOff, kIdShorten, kIdStartGrid, kIdEndGrid, kIdEndLabel, kIdStartLabel})
        EnableItem(nID, bEnable);
    CheckDlgButton(kIdInterpretTuplets, m_bInterpretTuplets != 0 ? 1 : 0);
    if (m_bNoQuantize != 0) {
        // Without quantizing both lists show the finest grid. Switching quantizing on again
        // selects sixteenths, not the grids chosen earlier.
        SelectGrids(kGrid128th, kGrid128th);
        return;
    }
    SelectGrids(kGridSixteenth, kGridSixteenth);
    // The loop above enabled the duration group regardless of mode, so this call disables it again
    // unless mode 1 is chosen.
    OnQuantNoteRangeClick(static_cast<unsigned int>(kIdNoteOnOff + m_nQuantMode));
}

void CMidi2ScoreDialog::OnQuantNoteRangeClick(unsigned int)
{
    const Ui::CMidi2ScoreDialog* pForm = Form();
    // The argument is ignored and the mode is read from the group, with any index but 0 counting
    // as 1. The same number picks the label: mode 0 loads kIdsNoteOff, mode 1 the string after it.
    m_nQuantMode = pForm != nullptr && pForm->radioButton4->checkedIndex() != 0 ? 1 : 0;
    EnableItem(kIdShorten, m_nQuantMode == 1);
    SetDlgItemText(kIdEndLabel,
                   CString::LoadString_(kIdsNoteOff + static_cast<unsigned int>(m_nQuantMode)).GetString());
}

void CMidi2ScoreDialog::OnQuantSubNoteRangeClick(unsigned int)
{
    // The numbers match the button order that DDX_Radio expects from kIdShorten on: 0 shorten, 1
    // lengthen, 2 justify.
    if (IsDlgButtonChecked(kIdShorten) != 0)
        m_nDurationMode = 0;
    else if (IsDlgButtonChecked(kIdLengthen) != 0)
        m_nDurationMode = 1;
    else
        m_nDurationMode = 2;
}

// Keeps the end grid no finer than the start grid and of the same kind, plain or triplet, after
// the start grid changed. Apart from the first entry, a higher index means a finer grid, so the
// end index is lowered to the start index where it exceeds it.
void CMidi2ScoreDialog::OnSelChangeNoteOn()
{
    const Ui::CMidi2ScoreDialog* pForm = Form();
    if (pForm == nullptr)
        return;
    const int nOn = pForm->comboBox1->currentIndex();
    m_nResNoteOn = nOn;
    if (nOn == kGrid128th) {
        CheckDlgButton(kIdNoQuantize, 1);
        // This puts both lists on kGrid128th, so the comparison below finds equal indexes and
        // returns.
        OnNoQuantizeCheck();
    }
    CheckTupletsFor(nOn);
    const int nOff = pForm->comboBox2->currentIndex();
    int nNewOff = nOff;
    // Same kind: start 3 and end 6 move the end to 3, while start 6 and end 3 stay as they are.
    if (IsTripletGrid(nOn) == IsTripletGrid(nOff)) {
        if (nOn >= nOff)
            return;
        nNewOff = nOn;
    } else if (IsTripletGrid(nOn)) {
        // Start is a triplet, end is plain: start 7 with end 4 gives 5, the triplet of the same
        // note value; start 5 with end 6 gives 5.
        nNewOff = nOn <= nOff ? nOn : nOff + 1;
    } else {
        // Start is plain, end is a triplet: start 8 with end 5 gives 4, the plain grid of that
        // value; start 4 with end 7 gives 4.
        nNewOff = std::min(nOn, nOff - 1);
    }
    m_nResNoteOffDur = nNewOff;
    SelectGrid(kIdEndGrid, nNewOff);
    // SelectGrid sent no signal, so the other handler is called directly. For 7 and 5 it finds two
    // triplets in the right order and returns, which ends the exchange.
    OnSelChangeNoteOffDur();
}

// The mirror of OnSelChangeNoteOn: the end grid stands and the start grid gives way, its index
// raised where it lies below the end index.
void CMidi2ScoreDialog::OnSelChangeNoteOffDur()
{
    const Ui::CMidi2ScoreDialog* pForm = Form();
    if (pForm == nullptr)
        return;
    const int nOff = pForm->comboBox2->currentIndex();
    m_nResNoteOffDur = nOff;
    if (nOff == kGrid128th) {
        CheckDlgButton(kIdNoQuantize, 1);
        OnNoQuantizeCheck();
    }
    CheckTupletsFor(nOff);
    const int nOn = pForm->comboBox1->currentIndex();
    int nNewOn = nOn;
    if (IsTripletGrid(nOn) == IsTripletGrid(nOff)) {
        if (nOff <= nOn)
            return;
        nNewOn = nOff;
    } else if (IsTripletGrid(nOn)) {
        // Start is a triplet, end is plain: start 7 with end 4 gives 6, and with end 8 gives 8.
        nNewOn = std::max(nOff, nOn - 1);
    } else {
        // Start is plain, end is a triplet: start 6 with end 5 gives 7, and start 4 with end 9
        // gives 9.
        nNewOn = std::max(nOn + 1, nOff);
    }
    m_nResNoteOn = nNewOn;
    SelectGrid(kIdStartGrid, nNewOn);
    OnSelChangeNoteOn();
}

int64_t CMidi2ScoreDialog::GetNoteRes(int nIndex) const
{
    // Index 0, a missing selection of -1 and anything past the table all fall back to the finest
    // grid, so the table is not read out of bounds.
    const Grid& grid = nIndex >= 1 && nIndex < kGridCount ? kGrids[nIndex] : kGrids[kGrid128th];
    return CNoteSnapping::GetArythmicNoteDuration(m_pMidi, grid.nA, grid.nB, grid.nValue, 0);
}

int64_t CMidi2ScoreDialog::GetResNoteOn() const
{
    // Reads the member, not the list, so the answer does not depend on the form still existing.
    return GetNoteRes(m_nResNoteOn);
}

int64_t CMidi2ScoreDialog::GetResNoteOffDur() const
{
    return GetNoteRes(m_nResNoteOffDur);
}

} // namespace vq
