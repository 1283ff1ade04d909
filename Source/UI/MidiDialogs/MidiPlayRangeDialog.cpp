/*
 * Copies a model's playback range into fields and spin boxes, and writes it back when the user
 * plays or closes with the button. UpdateMidi is the way in and can run again for another model;
 * UpdateFields is the way out and stores only numbers that pass the exchange's checks. The window
 * counts measures from 1 and the model from 0, so values shift by one between them. Closing goes
 * through OnClose, which lets go of the model before the window is destroyed.
 */
#include "UI/MidiDialogs/MidiPlayRangeDialog.h"

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_CMidiPlayRangeDialog.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace vq {

namespace {

using PlayRangeForm = VQQtDialogUIImpl<Ui::CMidiPlayRangeDialog>;

} // namespace

CMidiPlayRangeDialog::CMidiPlayRangeDialog(CMidi* pMidi, CWnd* pParent) : CDialog(kDialogID, pParent), m_pMidi(pMidi)
{
    m_pInstance = this;
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiPlayRangeDialog::~CMidiPlayRangeDialog()
{
    // Deletion is deferred, so a newer dialog may already have taken the slot; only the registered
    // one may clear it.
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

VQQtDialog* CMidiPlayRangeDialog::CreateQtDialog()
{
    auto* pUI = new PlayRangeForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiPlayRangeDialog* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->scrollBar1->GetRelatedLineEdit(), kIdFrom},
        {pForm->scrollBar1, kIdFromSpin},
        {pForm->toolButton1, kIdFromBeginning},
        {pForm->scrollBar2->GetRelatedLineEdit(), kIdTo},
        {pForm->scrollBar2, kIdToSpin},
        {pForm->toolButton2, kIdToEnd},
        {pForm->checkBox1, kIdLoop},
        {pForm->pushButton3, kIdClose},
        {pForm->pushButton4, kIdCancelRange},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // A number outside the range can be typed; the exchange names the range then.
    pForm->scrollBar1->SetAnyWholeNumber(true);
    pForm->scrollBar2->SetAnyWholeNumber(true);
    pForm->pushButtonPlay->setDefault(true);
    QObject::connect(pForm->pushButtonPlay, &QPushButton::clicked, this, [this] { OnPlay(); });
    QObject::connect(pForm->pushButton3, &QPushButton::clicked, this, [this] { OnCloseButton(); });
    QObject::connect(pForm->pushButton4, &QPushButton::clicked, this, [this] { OnCancelButton(); });
    QObject::connect(pForm->toolButton1, &QToolButton::clicked, this, [this] { OnFromBegining(); });
    QObject::connect(pForm->toolButton2, &QToolButton::clicked, this, [this] { OnToEnd(); });
    return pDialog;
}

void CMidiPlayRangeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdToSpin, m_spinTo);
    DDX_Control(pDX, kIdFromSpin, m_spinFrom);
    DDX_Text(pDX, kIdFrom, m_nFrom);
    DDV_MinMaxInt(pDX, m_nFrom, m_nLowest, m_nHighest);
    DDX_Text(pDX, kIdTo, m_nTo);
    // The lower bound is the From value exchanged just above, so the order matters: From 5 with To
    // 3 is refused, while 5 to 5 passes as a single measure.
    DDV_MinMaxInt(pDX, m_nTo, m_nFrom, m_nHighest);
    DDX_Check(pDX, kIdLoop, m_bLoop);
}

bool CMidiPlayRangeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (QWidget* pWindow = m_hWnd) {
        // Qt hides a visible window when its flags change, so this belongs before the first show.
        // The attribute below keeps this window from counting when Qt decides whether the last one
        // has closed.
        pWindow->setWindowFlag(Qt::Tool, true);
        pWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    UpdateMidi(m_pMidi);
    return true;
}

void CMidiPlayRangeDialog::UpdateMidi(CMidi* pMidi)
{
    if (pMidi == nullptr) {
        OnClose();
        return;
    }
    m_pMidi = pMidi;
    m_nLowest = 1;
    m_nHighest = pMidi->GetMaxNumSystems();
    if (pMidi->IsPlayWhole()) {
        // With no measures the highest number is 0, and both fields become 0.
        m_nFrom = std::min(1, m_nHighest);
        m_nTo = m_nHighest;
    } else {
        // The stored range can reach past the end of a model that has become shorter: stored
        // measures 4 to 7 with six left show as 5 to 6.
        m_nFrom = std::min(pMidi->GetPlayFirstMeasure() + 1, m_nHighest);
        m_nTo = std::min(pMidi->GetPlayLastMeasure() + 1, m_nHighest);
    }
    m_bLoop = pMidi->IsLoop() ? 1 : 0;
    if (m_hWnd == nullptr)
        return;
    m_spinFrom.SetBuddy(GetDlgItem(kIdFrom));
    m_spinTo.SetBuddy(GetDlgItem(kIdTo));
    // The spin range is 16 bits wide.
    const auto nHigh = static_cast<int16_t>(std::min(m_nHighest, 32767));
    m_spinFrom.SetRange(static_cast<int16_t>(m_nLowest), nHigh);
    m_spinTo.SetRange(static_cast<int16_t>(m_nLowest), nHigh);
    UpdateData(false);
    ShowNumber(kIdFrom, m_nFrom);
    ShowNumber(kIdTo, m_nTo);
}

void CMidiPlayRangeDialog::Rewind()
{
    IMidiDocument* pMidiDocument = m_pMidi != nullptr ? m_pMidi->GetDocument() : nullptr;
    if (CVelzaQuorn4Doc* pDocument = CVelzaQuorn4Doc::FromMidiDocument(pMidiDocument))
        pDocument->OnRewind();
}

bool CMidiPlayRangeDialog::UpdateFields()
{
    if (m_pMidi == nullptr || !UpdateData(true))
        return false;
    // The flag matters beyond the two numbers: for a whole range UpdateMidi ignores the stored
    // ends and shows the model's current length.
    const bool bWhole = m_nFrom == m_nLowest && m_nTo == m_nHighest;
    m_pMidi->SetPlayRange(m_nFrom - 1, m_nTo - 1, bWhole, m_bLoop != 0);
    Rewind();
    return true;
}

void CMidiPlayRangeDialog::OnPlay()
{
    if (m_pMidi == nullptr)
        return;
    // Read before UpdateFields, whose rewind could change the answer. A model that was already
    // playing gets the new range and the rewind, but no OnPlayOnOff.
    const bool bPlaying = m_pMidi->IsPlaying();
    if (!UpdateFields() || bPlaying)
        return;
    if (CVelzaQuorn4Doc* pDocument = CVelzaQuorn4Doc::FromMidiDocument(m_pMidi->GetDocument()))
        pDocument->OnPlayOnOff();
}

void CMidiPlayRangeDialog::OnCloseButton()
{
    // A failed check leaves the window open, so the number can be corrected.
    if (UpdateFields())
        OnClose();
}

void CMidiPlayRangeDialog::OnCancelButton()
{
    if (m_pMidi != nullptr) {
        // Cancelling here means playing everything unlooped, whatever the fields hold. It does not
        // bring back the range from before the dialog opened; Escape, by contrast, leaves the
        // model's range alone.
        m_pMidi->SetPlayRange(m_nLowest - 1, m_nHighest - 1, true, false);
        Rewind();
    }
    OnClose();
}

void CMidiPlayRangeDialog::ShowNumber(int nID, int nValue)
{
    // The spin box shows the number and writes it into its edit, which the exchange reads.
    (nID == kIdFrom ? m_spinFrom : m_spinTo).SetPos(nValue);
}

void CMidiPlayRangeDialog::OnFromBegining()
{
    m_nFrom = m_nLowest;
    ShowNumber(kIdFrom, m_nFrom);
}

void CMidiPlayRangeDialog::OnToEnd()
{
    // Only the field and its spin box change; the model learns of it when UpdateFields runs.
    m_nTo = m_nHighest;
    ShowNumber(kIdTo, m_nTo);
}

void CMidiPlayRangeDialog::OnClose()
{
    // Destroying the window can bring another close request back here, and the flag turns it into
    // nothing.
    if (m_bClosing)
        return;
    m_bClosing = true;
    // The model may be on its way out: nothing here touches it again.
    m_pMidi = nullptr;
    // Cleared now and not left to the destructor, which runs later, so nobody finds a closing
    // dialog through the pointer.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    DestroyWindow();
    // OnClose can be running inside a click on one of the dialog's own buttons, so the object must
    // outlive this call.
    deleteLater();
}

} // namespace vq
