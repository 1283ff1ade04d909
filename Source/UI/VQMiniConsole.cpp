/*
 * Connects the playback controls (three buttons, a tempo slider, a measure slider and a measure
 * box) with the MIDI document, on one floating panel and on the docked panels made by
 * CreateWidget. A panel only emits signals; the console turns them into jumps in the attached
 * document or into a tempo message for the timer core. Positions flow the other way, through
 * UpdateMeasureControls to all panels, without being reported as input. The measure controls need
 * a document attached through SetMidi, while the buttons act on the active view's score document.
 */
#include "UI/VQMiniConsole.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/MainFrame.h"
#include "UI/Tools/VQToolBoxSlider.h"
#include "UI/Tools/VQToolBtn.h"
#include "UI/UiLogging.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_VQMiniConsole.h"
#include "ui_VQMiniConsoleWidget.h"

#include <QtCore/QEvent>
#include <QtCore/QRect>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <limits>

namespace vq {

namespace {

using MiniConsoleForm = VQQtDialogUIImpl<Ui::CVQMiniConsole>;
using MiniConsoleWidgetForm = VQQtUIImpl<Ui::CVQMiniConsoleWidget>;

// No dialog template: the form is built in code.
constexpr uint32_t kNoTemplate = 0xFFFF;
// Four coordinates of four bytes each.
constexpr size_t kRectBytes = 16;
// The time of a timer-core command that applies at once.
constexpr uint32_t kTimeNow = 0xFFFFFFFF;

// The attached MIDI document while no console of the main frame exists.
CMidi* g_pDetachedMidi = nullptr;
// The console most recently made, for a program without a main frame.
CVQMiniConsole* g_pLatest = nullptr;

// The tempo slider: released, it springs back to the middle of its range, which restores the
// written tempo.
class CVQMiniConsoleSlider : public CVQToolBoxSlider
{
public:
    using CVQToolBoxSlider::CVQToolBoxSlider;

    // The value goes back to the middle before the base class handles the release. The change is
    // not silent, so it reaches OnTempoChanged like a drag: with a range of 0 to 100 the slider
    // returns to 50, which gives the ratio 100 to 100.
    void OnLButtonUp(uint32_t nFlags, CPoint point) override
    {
        ChangeValue((m_nMin + m_nMax) / 2, false);
        CVQToolBoxSlider::OnLButtonUp(nFlags, point);
    }
};

// The result can be null, and both users of it check for that.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// Writes the lowest byte first, whatever the machine's byte order. The shifts work on the unsigned
// bits, so negative coordinates survive: 300 becomes 2C 01 00 00 and -2 becomes FE FF FF FF.
void PutLittleEndian(std::vector<uint8_t>& bytes, int32_t nValue)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(nBits >> (8 * i)));
}

// The caller must make sure that four bytes follow nOffset. OnShowWindow does so by accepting only
// a value of exactly kRectBytes, which covers its offsets 0, 4, 8 and 12.
int32_t GetLittleEndian(const std::vector<uint8_t>& bytes, size_t nOffset)
{
    uint32_t nBits = 0;
    for (int i = 0; i < 4; ++i)
        nBits |= static_cast<uint32_t>(bytes[nOffset + static_cast<size_t>(i)]) << (8 * i);
    return static_cast<int32_t>(nBits);
}

// Score times are 64-bit but the controls take int. A time beyond 2147483647 stays at that limit
// instead of wrapping round to a negative tick.
int ClampTick(int64_t nTick)
{
    return static_cast<int>(
        std::clamp<int64_t>(nTick, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The console whose controls show the attached MIDI document: the main frame's.
CVQMiniConsole* MainConsole()
{
    // The main frame's console wins even when another console was made after it; g_pLatest counts
    // only without a main frame.
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        return &pMainFrame->GetMiniConsole();
    return g_pLatest;
}

// The score document of the active view; the buttons act on no other.
CVelzaQuorn4Doc* ActiveScoreDocument()
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    CView* pView = pApp != nullptr ? pApp->GetActiveView() : nullptr;
    // The cast gives null for a document of another kind, so a caller needs just one check for no
    // application, no view and no score.
    return pView != nullptr ? dynamic_cast<CVelzaQuorn4Doc*>(pView->GetDocument()) : nullptr;
}

} // namespace

// The panel.

CVQMiniConsoleWidget::CVQMiniConsoleWidget(QWidget* pParent) : VQQtFormWidget(new MiniConsoleWidgetForm(), pParent)
{
    VQQtUI* pUI = GetUI();
    if (pUI == nullptr)
        return;
    // The cast relies on the form type that the constructor passed to the base class; the two must
    // be changed together.
    auto* pForm = static_cast<Ui::CVQMiniConsoleWidget*>(pUI->GetForm());
    const CSize buttonSize(29, 27);
    const struct
    {
        CVQToolBtn* pButton;
        uint32_t nCommandID;
    } buttons[] = {
        {pForm->btnRewind, CVQMiniConsole::kCmdRewind},
        {pForm->btnPlay, CVQMiniConsole::kCmdPlay},
        {pForm->btnStop, CVQMiniConsole::kCmdStop},
    };
    for (const auto& button : buttons) {
        // At 29 by 27 the buttons are not of the small size of 30 by 30, so SetID asks the theme
        // for the regular pictures.
        button.pButton->Create(static_cast<int>(button.nCommandID), buttonSize, true);
        button.pButton->setFixedSize(buttonSize.cx, buttonSize.cy);
        button.pButton->setText(QString());
    }
    // This slider is not in the form, as it has to be the subclass that springs back. The panel is
    // its parent and deletes it.
    m_pTempoSlider = new CVQMiniConsoleSlider(this);
    m_pTempoSlider->setObjectName(QStringLiteral("sliderTempo"));
    m_pTempoSlider->Create(static_cast<int>(CVQMiniConsole::kTempoSliderID), CSize(29, 20), CSize(120, 26));
    m_pTempoSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pForm->layoutConsole->addWidget(m_pTempoSlider);
    pForm->sliderMeasure->Create(static_cast<int>(CVQMiniConsole::kMeasureSliderID), CSize(14, 14), CSize(180, 14));
    pForm->sliderMeasure->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pForm->spinBox->setFixedSize(24, 18);
    setFixedSize(240, 45);

    // The panel drops the old value and passes on the new one; what it means is decided by the
    // console connected in ConnectSliders.
    connect(m_pTempoSlider, &CVQToolBoxSlider::ValueChanged, this,
            [this](int, int nNewValue) { emit tempoChanged(nNewValue); });
    connect(pForm->sliderMeasure, &CVQToolBoxSlider::ValueChanged, this,
            [this](int, int nNewValue) { emit measureTimeChanged(nNewValue); });
    connect(pForm->spinBox, &QSpinBox::valueChanged, this, [this](int nValue) { emit measureNumberChanged(nValue); });
}

CVQMiniConsoleWidget::~CVQMiniConsoleWidget() = default;

CVQToolBtn* CVQMiniConsoleWidget::GetButton(uint32_t nCommandID) const
{
    const VQQtUI* pUI = GetUI();
    if (pUI == nullptr)
        return nullptr;
    const auto* pForm = static_cast<const Ui::CVQMiniConsoleWidget*>(pUI->GetForm());
    switch (nCommandID) {
    case CVQMiniConsole::kCmdRewind:
        return pForm->btnRewind;
    case CVQMiniConsole::kCmdPlay:
        return pForm->btnPlay;
    case CVQMiniConsole::kCmdStop:
        return pForm->btnStop;
    default:
        return nullptr;
    }
}

CVQToolBoxSlider* CVQMiniConsoleWidget::GetMeasureSlider() const
{
    const VQQtUI* pUI = GetUI();
    return pUI != nullptr ? static_cast<const Ui::CVQMiniConsoleWidget*>(pUI->GetForm())->sliderMeasure : nullptr;
}

QSpinBox* CVQMiniConsoleWidget::GetMeasureBox() const
{
    const VQQtUI* pUI = GetUI();
    return pUI != nullptr ? static_cast<const Ui::CVQMiniConsoleWidget*>(pUI->GetForm())->spinBox : nullptr;
}

int CVQMiniConsoleWidget::GetTempoMinimum() const
{
    return m_pTempoSlider != nullptr ? m_pTempoSlider->m_nMin : 0;
}

int CVQMiniConsoleWidget::GetTempoMaximum() const
{
    return m_pTempoSlider != nullptr ? m_pTempoSlider->m_nMax : 0;
}

void CVQMiniConsoleWidget::SetTempoRange(int nMin, int nMax)
{
    // Only the limits change here. The value is clamped to them at its next change.
    if (m_pTempoSlider != nullptr) {
        m_pTempoSlider->m_nMin = nMin;
        m_pTempoSlider->m_nMax = nMax;
    }
}

int CVQMiniConsoleWidget::GetMeasureMinimum() const
{
    const CVQToolBoxSlider* pSlider = GetMeasureSlider();
    return pSlider != nullptr ? pSlider->m_nMin : 0;
}

int CVQMiniConsoleWidget::GetMeasureMaximum() const
{
    const CVQToolBoxSlider* pSlider = GetMeasureSlider();
    return pSlider != nullptr ? pSlider->m_nMax : 0;
}

void CVQMiniConsoleWidget::SetMeasureTimeRange(int nFirst, int nLast)
{
    if (CVQToolBoxSlider* pSlider = GetMeasureSlider()) {
        pSlider->m_nMin = nFirst;
        pSlider->m_nMax = nLast;
        // The thumb's place depends on the range as well as the value, so a new range needs a
        // repaint even when the value stays.
        pSlider->update();
    }
}

void CVQMiniConsoleWidget::SetMeasureNumberRange(int nFirst, int nLast)
{
    if (QSpinBox* pBox = GetMeasureBox()) {
        // setRange pulls the value into the new range and would report that as a user's entry,
        // which ends in a jump. With a range of 1 to 8, a box at 12 goes to 8 without a signal.
        const QSignalBlocker blocker(pBox);
        pBox->setRange(nFirst, nLast);
    }
}

void CVQMiniConsoleWidget::OnMiniConsoleFloat(bool bFloating)
{
    setVisible(!bFloating);
}

void CVQMiniConsoleWidget::OnMeasureUpdate(int nTick, int nNumber)
{
    // Shows a position without reporting it: the slider changes silently and the box is blocked.
    // Otherwise each step of the playback would come back as a request to jump.
    if (CVQToolBoxSlider* pSlider = GetMeasureSlider())
        pSlider->ChangeValue(nTick, true);
    if (QSpinBox* pBox = GetMeasureBox()) {
        const QSignalBlocker blocker(pBox);
        pBox->setValue(nNumber);
    }
}

// The console.

CVQMiniConsole::CVQMiniConsole(CWnd* pParent) : CDialog(pParent)
{
    g_pLatest = this;
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CVQMiniConsole::~CVQMiniConsole()
{
    // Only the newest console clears the pointer, so destroying an older one leaves the newer one
    // reachable.
    if (g_pLatest == this)
        g_pLatest = nullptr;
}

VQQtDialog* CVQMiniConsole::CreateQtDialog()
{
    auto* pUI = new MiniConsoleForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    // The floating panel is connected here and docked panels in CreateWidget, so both kinds end in
    // the same handlers.
    ConnectSliders(pUI->Ui()->widget);
    return pDialog;
}

bool CVQMiniConsole::Create(int, CWnd* pParent)
{
    // Calling this again keeps the existing window and counts as success.
    if (m_hWnd != nullptr)
        return true;
    return CDialog::Create(kNoTemplate, pParent);
}

bool CVQMiniConsole::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (QWidget* pWindow = m_hWnd) {
        // Qt hides a visible window when its flags change, so the flag is set during
        // initialisation.
        pWindow->setWindowFlag(Qt::Tool, true);
        // Closing the main window ends the program even while the console floats.
        pWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    SetSizeConstraint(kSizeFixed, kSizeFixed);
    // EnableControls may have been called before this panel existed, so the remembered state is
    // applied now.
    if (CVQMiniConsoleWidget* pWidget = GetFloatingWidget())
        pWidget->setEnabled(m_nEnabled != 0);
    RegisterForQtEvents({QEvent::Show, QEvent::Hide});
    return true;
}

CVQMiniConsoleWidget* CVQMiniConsole::GetFloatingWidget() const
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const MiniConsoleForm*>(pDialog->GetUI()) : nullptr;
    return pForm != nullptr && pForm->Ui() != nullptr ? pForm->Ui()->widget : nullptr;
}

std::vector<CVQMiniConsoleWidget*> CVQMiniConsole::AllWidgets() const
{
    std::vector<CVQMiniConsoleWidget*> widgets;
    // A docked panel belongs to its parent widget and can be deleted with it. Its QPointer then
    // turns null and the entry is passed over, so panels need not sign off.
    for (const QPointer<CVQMiniConsoleWidget>& pWidget : m_widgets) {
        if (pWidget)
            widgets.push_back(pWidget);
    }
    if (CVQMiniConsoleWidget* pFloating = GetFloatingWidget())
        widgets.push_back(pFloating);
    return widgets;
}

void CVQMiniConsole::ConnectSliders(CVQMiniConsoleWidget* pWidget)
{
    if (pWidget == nullptr)
        return;
    // The panel is the context: a connection ends with its panel.
    QObject::connect(pWidget, &CVQMiniConsoleWidget::tempoChanged, pWidget,
                     [this](int nValue) { OnTempoChanged(nValue); });
    QObject::connect(pWidget, &CVQMiniConsoleWidget::measureTimeChanged, pWidget,
                     [this](int nTick) { OnMeasureChanged(nTick); });
    QObject::connect(pWidget, &CVQMiniConsoleWidget::measureNumberChanged, pWidget,
                     [this](int nNumber) { OnMeasureNumberChanged(nNumber); });
}

CVQMiniConsoleWidget* CVQMiniConsole::CreateWidget(QWidget* pParent)
{
    auto* pWidget = new CVQMiniConsoleWidget(pParent);
    ConnectSliders(pWidget);
    pWidget->setEnabled(m_nEnabled != 0);
    // The list only watches the panel and does not own it; pParent does.
    m_widgets.emplace_back(pWidget);
    return pWidget;
}

void CVQMiniConsole::EnableControls(int nEnable)
{
    // Any non-zero argument is stored as 1. The state is kept because panels made later and
    // OnUpdateCmd read it too.
    m_nEnabled = nEnable != 0 ? 1 : 0;
    for (CVQMiniConsoleWidget* pWidget : AllWidgets())
        pWidget->setEnabled(m_nEnabled != 0);
}

void CVQMiniConsole::SetFloating(bool bFloating)
{
    // The flag is set before the window is shown or hidden, as OnShowWindow may run in between. It
    // also switches the docked panels back on hiding; doing that twice only sets the same
    // visibility again.
    m_bFloating = bFloating;
    if (m_hWnd != nullptr) {
        if (bFloating)
            m_hWnd->show();
        else
            m_hWnd->hide();
    }
    for (const QPointer<CVQMiniConsoleWidget>& pWidget : m_widgets) {
        if (pWidget)
            pWidget->OnMiniConsoleFloat(m_bFloating);
    }
}

void CVQMiniConsole::OnShowWindow(bool bShow, uint32_t nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (m_hWnd == nullptr)
        return;
    if (bShow) {
        // Another length than four coordinates is no rectangle: the empty one only places it.
        QRect rect(QPoint(0, 0), QPoint(-1, -1));
        if (IPropertiesOwner* pSettings = Settings()) {
            const std::vector<uint8_t>& bytes = pSettings->GetHiddenPropertyValue_binary(kPropFloatingRect);
            if (bytes.size() == kRectBytes)
                rect = QRect(QPoint(GetLittleEndian(bytes, 0), GetLittleEndian(bytes, 4)),
                             QPoint(GetLittleEndian(bytes, 8), GetLittleEndian(bytes, 12)));
        }
        m_hWnd->setGeometry(rect);
        return;
    }
    // The rectangle is stored on each hide, including one that did not start in SetFloating. For
    // the same reason the flag is cleared and the docked panels are brought back here.
    StoreFloatingRect();
    qCDebug(lcUi, "mini console hidden at %d %d", m_hWnd->geometry().left(), m_hWnd->geometry().top());
    m_bFloating = false;
    m_hWnd->hide();
    for (const QPointer<CVQMiniConsoleWidget>& pWidget : m_widgets) {
        if (pWidget)
            pWidget->OnMiniConsoleFloat(false);
    }
}

void CVQMiniConsole::StoreFloatingRect() const
{
    IPropertiesOwner* pSettings = Settings();
    if (pSettings == nullptr || m_hWnd == nullptr)
        return;
    const QRect rect = m_hWnd->geometry();
    std::vector<uint8_t> bytes;
    // The order left, top, right, bottom must match the offsets in OnShowWindow. Right and bottom
    // are inclusive, as QRect has them: left 10 and width 240 give right 249, and the two-point
    // constructor turns that back into a width of 240.
    for (const int nValue : {rect.left(), rect.top(), rect.right(), rect.bottom()})
        PutLittleEndian(bytes, nValue);
    pSettings->SetHiddenPropertyValue_binary(kPropFloatingRect, bytes);
}

void CVQMiniConsole::SetMidi(CMidi* pMidi)
{
    // GetMidi makes the same choice between the console and g_pDetachedMidi, so the two functions
    // have to stay alike.
    if (CVQMiniConsole* pConsole = MainConsole()) {
        pConsole->AttachMidi(pMidi);
        return;
    }
    g_pDetachedMidi = pMidi;
}

CMidi* CVQMiniConsole::GetMidi()
{
    const CVQMiniConsole* pConsole = MainConsole();
    return pConsole != nullptr ? pConsole->m_pMidi : g_pDetachedMidi;
}

void CVQMiniConsole::AttachMidi(CMidi* pMidi)
{
    // The console does not own the document. Its handlers go on using the pointer, so null must be
    // attached before the document is destroyed.
    m_pMidi = pMidi;
    if (pMidi == nullptr) {
        // A document closed while it played tells nobody that it stopped: nothing attached
        // plays now.
        VQQtActionManager* pActions = VQQtActionManager::Get();
        if (VQQtAction* pPlay = pActions != nullptr ? pActions->GetAction(kCmdPlay) : nullptr)
            pPlay->setChecked(false);
        // The panels keep their last ranges. That does no harm, because both measure handlers
        // return early while nothing is attached.
        return;
    }
    const int64_t nFirst = pMidi->GetPlayStartTime();
    const int64_t nLast = pMidi->GetPlayEndTime();
    int nFirstMeasure = 0;
    int nLastMeasure = 0;
    int nBeat = 0;
    // Only the measure is wanted; the beat is an output the call requires.
    pMidi->GetMeasureBeatForTime(nFirst, nFirstMeasure, nBeat, nullptr);
    pMidi->GetMeasureBeatForTime(nLast, nLastMeasure, nBeat, nullptr);
    for (CVQMiniConsoleWidget* pWidget : AllWidgets()) {
        pWidget->SetMeasureTimeRange(ClampTick(nFirst), ClampTick(nLast));
        // The document counts measures from 0 and the box from 1: measures 0 to 11 give a range of
        // 1 to 12.
        pWidget->SetMeasureNumberRange(nFirstMeasure + 1, nLastMeasure + 1);
    }
}

int CVQMiniConsole::UpdateMeasureControls(int nTick)
{
    int nMeasure = 0;
    int nBeat = 0;
    // Without a document the measure stays 0 and the box is given 1.
    if (m_pMidi != nullptr)
        m_pMidi->GetMeasureBeatForTime(nTick, nMeasure, nBeat, nullptr);
    for (CVQMiniConsoleWidget* pWidget : AllWidgets())
        pWidget->OnMeasureUpdate(nTick, nMeasure + 1);
    // Kept counting from 0, as JumpToCurrentMeasure passes it back to the document.
    m_nCurrentMeasure = nMeasure;
    return nMeasure;
}

void CVQMiniConsole::JumpToCurrentMeasure()
{
    // Callers must have checked m_pMidi and run UpdateMeasureControls first. The jump goes to the
    // start of the measure, so a slider released in the middle of a measure still starts at its
    // first beat.
    const int64_t nStart = m_pMidi->GetTimeForMeasureBeat(m_nCurrentMeasure, 0, 0);
    if (IMidiState* pState = m_pMidi->CreateState(false))
        pState->JumpToScoreTime(nStart);
}

void CVQMiniConsole::OnTempoChanged(int nValue)
{
    int nLow = 0;
    int nHigh = 100;
    // The floating panel's range serves for signals from docked panels too; 0 to 100 applies while
    // there is no floating panel.
    if (const CVQMiniConsoleWidget* pWidget = GetFloatingWidget()) {
        nLow = pWidget->GetTempoMinimum();
        nHigh = pWidget->GetTempoMaximum();
    }
    const int64_t nMid = (int64_t{nLow} + nHigh) / 2;
    int64_t nMultiplier = 100;
    int64_t nDivisor = 100;
    // Below the middle the divisor grows, above it the multiplier, each from 100 up to 300. With a
    // range of 0 to 100, the value 25 gives 100 + 200 * 25 / 50 = 200 as divisor, half the tempo,
    // and 100 gives a multiplier of 300, three times the tempo. The second test in each condition
    // prevents a division by zero when that half of the range is empty.
    if (nValue < nMid && nMid > nLow)
        nDivisor = 100 + 200 * (nMid - nValue) / (nMid - nLow);
    else if (nValue > nMid && nHigh > nMid)
        nMultiplier = 100 + 200 * (nValue - nMid) / (nHigh - nMid);
    // The multiplier takes bits 12 to 23 and the divisor bits 0 to 11, added to the command in the
    // bits above. The middle position, 100 to 100, adds 0x064064. The largest ratio value, 300,
    // fits well into 12 bits.
    const auto nWord =
        kTempoRatioWord + (static_cast<uint32_t>(nMultiplier & 0xFFF) << 12) + static_cast<uint32_t>(nDivisor & 0xFFF);
    CMidiTimerDll::MidiMessage(nWord, kTimeNow);
}

void CVQMiniConsole::OnMeasureChanged(int nTick)
{
    // During playback the position comes from OnPeriod, so a moved slider does not change it.
    if (m_pMidi == nullptr || m_pMidi->IsPlaying())
        return;
    UpdateMeasureControls(nTick);
    JumpToCurrentMeasure();
}

void CVQMiniConsole::OnMeasureNumberChanged(int nNumber)
{
    if (m_pMidi == nullptr)
        return;
    // The box counts from 1, so the number 5 asks for the start of measure 4 of the document.
    const int64_t nTick = m_pMidi->GetTimeForMeasureBeat(nNumber - 1, 0, 0);
    if (m_pMidi->IsPlaying())
        return;
    // Writing the position back also brings the other panels and the measure slider into line with
    // the box.
    UpdateMeasureControls(ClampTick(nTick));
    JumpToCurrentMeasure();
}

void CVQMiniConsole::OnPeriod(CMidi* pMidi)
{
    // Reports from a document that is not the attached one are ignored, so a second one playing
    // does not move the controls.
    if (pMidi == nullptr || pMidi != m_pMidi || pMidi->GetState() == nullptr)
        return;
    // A score time before the start of the piece is shown as 0.
    UpdateMeasureControls(ClampTick(std::max<int64_t>(0, pMidi->GetState()->GetCurrentScoreTime())));
}

void CVQMiniConsole::OnUpdateData(CVelzaQuorn4Doc* pDocument, int64_t nHint, CObject*)
{
    if (pDocument == nullptr || nHint != kHintPlayState || !pDocument->HasMidi())
        return;
    CMidi* pMidi = pDocument->GetMidi();
    // The position is shown only for the attached document, while the commands below are refreshed
    // for whichever document sent the hint.
    if (pMidi == m_pMidi && pMidi->GetState() != nullptr)
        UpdateMeasureControls(ClampTick(std::max<int64_t>(0, pMidi->GetState()->GetCurrentScoreTime())));
    // The buttons take their commands' present state now, not at the next idle update.
    if (VQQtActionManager* pActions = VQQtActionManager::Get()) {
        for (const uint32_t nCommandID : kWidgetCommands) {
            if (VQQtAction* pAction = pActions->GetAction(nCommandID))
                pAction->OnUpdateCommandUI();
        }
    }
    // Runs after the commands' own updates, so that the checked state set here is the one that
    // remains.
    UpdatePlayRecState(pDocument);
}

void CVQMiniConsole::UpdatePlayRecState(CVelzaQuorn4Doc* pDocument)
{
    if (pDocument == nullptr || !pDocument->HasMidi() || pDocument->GetMidi() != m_pMidi)
        return;
    VQQtActionManager* pActions = VQQtActionManager::Get();
    if (VQQtAction* pPlay = pActions != nullptr ? pActions->GetAction(kCmdPlay) : nullptr) {
        // A checked state shows only on a checkable action, so this comes first. A paused document
        // counts as not playing, and the button is then up.
        pPlay->setCheckable(true);
        pPlay->setChecked(m_pMidi->IsPlaying() && !m_pMidi->IsPaused());
    }
}

void CVQMiniConsole::OnBtnPlay()
{
    // The active view's document need not be the attached one. Without an active score the click
    // does nothing.
    if (CVelzaQuorn4Doc* pDocument = ActiveScoreDocument())
        pDocument->OnPlayOnOff();
}

void CVQMiniConsole::OnBtnStop()
{
    if (CVelzaQuorn4Doc* pDocument = ActiveScoreDocument())
        pDocument->OnStop();
}

void CVQMiniConsole::OnBtnPrev()
{
    if (CVelzaQuorn4Doc* pDocument = ActiveScoreDocument())
        pDocument->OnRewind();
}

void CVQMiniConsole::OnUpdateCmd(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    // Both conditions must hold: the controls are enabled and the active view shows a score.
    pCmdUI->Enable(m_nEnabled != 0 && ActiveScoreDocument() != nullptr ? 1 : 0);
}

} // namespace vq
