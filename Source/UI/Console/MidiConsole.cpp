/*
 * Runs the window from which a MIDI song is played: transport buttons, position and volume
 * sliders, tempo, transposition and the channel strips. OnInitDialog binds the form's widgets,
 * while ReInit refills them from m_pMidi and runs again when the song is swapped or a reload hint
 * arrives. User actions go to the document, the song or CMidiTimerDll; changes come back through
 * UpdateData and OnPeriod, which act on m_pInstance. Posted tasks hold m_pSelf weakly, so OnClose
 * and OnWindowGone reset it before they destroy the window and schedule the console's deletion.
 */
#include "UI/Console/MidiConsole.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Playback/Engine/MidiState.h"
#include "UI/Console/ConsoleImages.h"
#include "UI/Console/MidiConsoleChannelsWidget.h"
#include "UI/MidiViews/MidiConsoleViewProxy.h"
#include "UI/Themes/Theme.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_CMidiConsole.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <bit>
#include <cmath>

namespace vq {

namespace {

using ConsoleForm = VQQtDialogUIImpl<Ui::CMidiConsole>;

// The window style's caption and system-menu bits, which a tool window does without.
constexpr uint32_t kCaptionAndSysMenu = 0x00C80000;
// Scroll codes.
constexpr uint32_t kLineLeft = 0;
constexpr uint32_t kLineRight = 1;
constexpr uint32_t kPageLeft = 2;
constexpr uint32_t kPageRight = 3;
constexpr uint32_t kThumbPosition = 4;
constexpr uint32_t kThumbTrack = 5;
constexpr uint32_t kLeft = 6;
constexpr uint32_t kRight = 7;

// Periods the position display stays still after a drag; one count for the program.
int g_nSkipPeriods = 0;

// May be null; callers then fall back to defaults or skip storing.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// The format must take exactly one int, since that is the only argument passed on.
CString Formatted(const char* pszFormat, int a)
{
    CString text;
    text.Format(pszFormat, a);
    return text;
}

// The scroll code of a slider action; nothing for a move, which arrives with its position.
uint32_t ScrollCode(int nAction)
{
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepSub:
        return kLineLeft;
    case QAbstractSlider::SliderSingleStepAdd:
        return kLineRight;
    case QAbstractSlider::SliderPageStepSub:
        return kPageLeft;
    case QAbstractSlider::SliderPageStepAdd:
        return kPageRight;
    case QAbstractSlider::SliderToMinimum:
        return kLeft;
    case QAbstractSlider::SliderToMaximum:
        return kRight;
    case QAbstractSlider::SliderMove:
        return kThumbTrack;
    // 8 lies above kRight, so OnHScroll ignores it for volume, and for position it falls into the
    // branch that puts the slider back.
    default:
        return 8;
    }
}

// The output devices the mask selects, in device order.
std::vector<int> SelectedDevices(const CMidiInstrumentManager& manager)
{
    // The count is capped at kVolumeSlots because callers use the index for the song's per-device
    // volumes as well as for the manager's devices. With three devices and a mask of binary 101
    // the result is 0 and 2.
    std::vector<int> devices;
    const uint32_t dwMask = manager.GetDeviceMask();
    const int nCount = std::min(static_cast<int>(manager.GetDevices().size()), CMidi::kVolumeSlots);
    for (int i = 0; i < nCount; ++i) {
        if ((dwMask >> i) & 1u)
            devices.push_back(i);
    }
    return devices;
}

// The console's window. Made a child of the main window, it can go with that window while the
// console still holds it: the console then closes while the window's controls are still there.
class CConsoleQtDialog : public VQQtDialog
{
public:
    CConsoleQtDialog(VQQtDialogUI* pUI, QWidget* pParent, CMidiConsole* pConsole)
        : VQQtDialog(pUI, pParent, pConsole), m_pConsole(pConsole)
    {}
    ~CConsoleQtDialog() override
    {
        // Acts only while the console still holds this very window. If the console is already
        // deleted the QPointer is null, and if it has let go of the window m_hWnd no longer
        // matches.
        if (m_pConsole != nullptr && m_pConsole->m_hWnd == this)
            m_pConsole->OnWindowGone();
    }

private:
    QPointer<CMidiConsole> m_pConsole;
};

} // namespace

// The proxy and m_pMidi must both be set before AttachProxy, which looks up the document by song
// and hands it the proxy. The Qt dialog is not built here; the stored callback builds it when the
// window is created.
CMidiConsole::CMidiConsole(CMidi* pMidi, CWnd* pParent) : CDialog(kDialogID, pParent), m_strips(pMidi)
{
    // The empty deleter means this pointer owns nothing. It serves as a token: posted tasks keep a
    // weak_ptr to it, and resetting it makes them find the console gone even though the object
    // itself lives a little longer.
    m_pSelf = std::shared_ptr<CMidiConsole>(this, [](CMidiConsole*) {});
    m_pInstance = this;
    m_pProxy = std::make_unique<CMidiConsoleViewProxy>();
    m_pMidi = pMidi;
    AttachProxy();
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMidiConsole::~CMidiConsole()
{
    // A newer console may have taken the static pointer over since, so it is cleared only when it
    // still names this one.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    // The document holds a raw pointer to the proxy, so the proxy has to leave its view list
    // before the member is destroyed.
    DetachProxy();
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_pSelf.reset();
}

void CMidiConsole::AttachProxy()
{
    if (m_pMidi == nullptr)
        return;
    // Done even when no document is found for the song; only the view registration depends on the
    // document.
    m_pMidi->UpdateInstrumentAssignment();
    if (CVelzaQuorn4Doc* pDocument = Document())
        pDocument->AddView(m_pProxy.get());
}

void CMidiConsole::DetachProxy()
{
    if (m_pProxy == nullptr)
        return;
    // The document is taken from the proxy and not looked up through m_pMidi, so the view is
    // removed from the document it was really added to.
    if (CDocument* pDocument = m_pProxy->GetDocument())
        pDocument->RemoveView(m_pProxy.get());
}

CVelzaQuorn4Doc* CMidiConsole::Document() const
{
    return CVelzaQuorn4App::FindMidiDocument(m_pMidi);
}

VQQtDialog* CMidiConsole::CreateQtDialog()
{
    auto* pUI = new ConsoleForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new CConsoleQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMidiConsole* f = pUI->Ui();
    VQQtMidiConsoleChannelsWidget* pTable = f->channelsWidget;
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pTable->GetLabelMute(), kIdMuteHeader},
        {pTable->GetLabelChannel(), kIdChannelHeader},
        {f->labelMeasureBeatValue, kIdMeasureBeat},
        {f->labelVolValue, kIdVolumeValue},
        {f->btnTempo, kIdTempoButton},
        {f->labelTempoValue, kIdTempoValue},
        {f->sliderVol, kIdVolume},
        {f->sliderFastFrwd, kIdPosition},
        {f->comboBoxTransposition, kIdTransposition},
        {pTable->GetLockBtn(), kIdLock},
        {f->btnRestoreDefault, kIdRestoreDefaults},
        {f->btnRewind, kIdRewind},
        {f->btnStop, kIdStop},
        {f->btnPlay, kIdPlay},
    };
    // DoDataExchange and the SubclassDlgItem calls in OnInitDialog find their controls by these
    // ids, so a control they bind needs its entry in the table above.
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // A tool button is not checkable by default; without this a click would never change the state
    // that OnLockButtonClicked reads.
    pTable->GetLockBtn()->setCheckable(true);
    return pDialog;
}

// Null until the Qt dialog and its UI exist, which is why callers test the result before touching
// a widget.
Ui::CMidiConsole* CMidiConsole::Form() const
{
    VQQtDialog* pDialog = GetQtDialog();
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CMidiConsole*>(pDialog->GetUI()->GetForm());
}

bool CMidiConsole::Create(CWnd* pParent)
{
    // Asking again for an open console succeeds without making a second window and without
    // bringing the first one forward.
    if (m_hWnd != nullptr)
        return true;
    if (!CDialog::Create(kDialogID, pParent))
        return false;
    ShowWindow(5);
    return true;
}

bool CMidiConsole::IsVisible() const
{
    return m_hWnd != nullptr && m_hWnd->isVisible();
}

void CMidiConsole::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdMuteHeader, m_muteHeader);
    DDX_Control(pDX, kIdChannelHeader, m_channelHeader);
    DDX_Control(pDX, kIdMeasureBeat, m_measureBeat);
    DDX_Control(pDX, kIdVolumeValue, m_volumeValue);
    DDX_Control(pDX, kIdTempoButton, m_tempoButton);
    DDX_Control(pDX, kIdTempoValue, m_tempoValue);
    DDX_Control(pDX, kIdTransposition, m_transposition);
    DDX_Control(pDX, kIdLock, m_lock);
}

bool CMidiConsole::OnInitDialog()
{
    // While this is 0, OnMove does not store the position, so the moves made during setup cannot
    // overwrite the saved corner.
    m_bInitialised = 0;
    CDialog::OnInitDialog();
    Ui::CMidiConsole* f = Form();
    if (f == nullptr)
        return true;
    QWidget* pWindow = m_hWnd;
    pWindow->setWindowFlag(Qt::Tool, true);
    // An open console must not keep the application running after its last ordinary window is
    // closed.
    pWindow->setAttribute(Qt::WA_QuitOnClose, false);

    if (const CTheme* pTheme = CTheme::Get()) {
        f->frame->setStyleSheet(
            QStringLiteral("color: %1").arg(CTheme::GetColor(static_cast<CTheme::PaletteRole>(5)).name()));
        f->btnTempo->setStyleSheet(pTheme->GetGraphicalToolButtonStyleSheet());
        f->btnRestoreDefault->setStyleSheet(pTheme->GetGraphicalToolButtonStyleSheet());
    }

    RegisterForQtEvents({QEvent::Move, QEvent::Show});
    QObject::connect(f->btnPlay, &QToolButton::clicked, this, [this] { OnPlay(); });
    QObject::connect(f->btnRewind, &QToolButton::clicked, this, [this] { OnRewind(); });
    QObject::connect(f->btnStop, &QToolButton::clicked, this, [this] { OnStop(); });
    QObject::connect(f->btnTempo, &QToolButton::clicked, this, [this] { OnTempoButtonClicked(); });
    QObject::connect(f->btnRestoreDefault, &QToolButton::clicked, this, [this] { OnMidplayUpdate(); });
    VQQtMidiConsoleChannelsWidget* pTable = f->channelsWidget;
    QObject::connect(pTable->GetLockBtn(), &QToolButton::clicked, this, [this] { OnLockButtonClicked(); });
    QObject::connect(pTable->GetPortBtn(), &QToolButton::clicked, this, [] { OnPortButtonClicked(); });
    // The task holds the console weakly: Escape or another document may take it away first.
    QObject::connect(f->comboBoxTransposition, &QComboBox::currentIndexChanged, this, [this] {
        VQQtPostTask(std::weak_ptr<CMidiConsole>(m_pSelf), &CMidiConsole::OnSelchangeMidplayGeneraltransp);
    });
    // Qt emits actionTriggered after the slider position has changed but before the value follows,
    // so OnHScroll can still correct the position. The release is sent separately as
    // kThumbPosition, the code that ends a drag.
    for (QSlider* pSlider : {f->sliderVol, f->sliderFastFrwd}) {
        CScrollBar* pBar = pSlider == f->sliderVol ? &m_volumeBar : &m_positionBar;
        QObject::connect(pSlider, &QSlider::actionTriggered, this, [this, pSlider, pBar](int nAction) {
            OnHScroll(ScrollCode(nAction), static_cast<uint32_t>(pSlider->sliderPosition()), pBar);
        });
        QObject::connect(pSlider, &QSlider::sliderReleased, this, [this, pSlider, pBar] {
            OnHScroll(kThumbPosition, static_cast<uint32_t>(pSlider->sliderPosition()), pBar);
        });
    }
    ModifyStyle(kCaptionAndSysMenu, 0);

    IPropertiesOwner* pSettings = Settings();
    // The saved corner is the frame's top left, as StorePosition writes it, and that is also what
    // move expects. ReInit later pulls the window into the work area if the saved place lies
    // outside it.
    const int nLeft = pSettings != nullptr ? pSettings->GetHiddenPropertyValue_int(kPropLeft) : 100;
    const int nTop = pSettings != nullptr ? pSettings->GetHiddenPropertyValue_int(kPropTop) : 100;
    pWindow->move(nLeft, nTop);
    pWindow->resize(pWindow->width(), std::max(0, pWindow->height() - 1));

    const CTheme* pTheme = CTheme::Get();
    const auto sliderIcon = [pTheme](CTheme::SliderIcon icon) {
        return pTheme != nullptr ? pTheme->GetSliderIconsId(kSliderKey, icon) : 0u;
    };
    // The sliders are bound as they are: the dialog's lookup finds no scroll bar in a slider.
    m_volumeBar.Attach(f->sliderVol);
    // Both bars must be bound to their sliders before the loop below, which attaches the skins to
    // the bars.
    m_positionBar.Attach(f->sliderFastFrwd);
    for (CMCScrollBar* pSkin : {&m_volumeSkin, &m_positionSkin}) {
        pSkin->AttachToScroll(pSkin == &m_volumeSkin ? &m_volumeBar : &m_positionBar);
        if (pTheme != nullptr)
            pSkin->SetBitmaps(sliderIcon(CTheme::SliderIcon::Background), sliderIcon(CTheme::SliderIcon::Handle),
                              sliderIcon(CTheme::SliderIcon::HandlePressed),
                              sliderIcon(CTheme::SliderIcon::HandleHover),
                              sliderIcon(CTheme::SliderIcon::HandleDisabled));
    }
    m_rewind.SubclassDlgItem(kIdRewind, this);
    m_stop.SubclassDlgItem(kIdStop, this);
    m_play.SubclassDlgItem(kIdPlay, this);
    const ConsoleButtonImages rewind = GetConsoleButtonImages(kRewindKey);
    const ConsoleButtonImages stop = GetConsoleButtonImages(kStopKey);
    const ConsoleButtonImages play = GetConsoleButtonImages(kPlayKey);
    // The images go in pairs, one pair for each set that UpdatePlayRecState picks with UseBitmap.
    // Stop has its disabled look in set 0 and its live look in set 1; play has idle in set 0,
    // paused in set 1 and playing in set 2. The hover images follow the same order, so stop shows
    // one only in set 1.
    m_rewind.SetBitmaps(rewind.nNormal, rewind.nPressed, 0, 0, 0, 0);
    m_rewind.SetOverBitmaps(rewind.nHover, 0, 0);
    m_stop.SetBitmaps(stop.nDisabled, stop.nDisabled, stop.nNormal, stop.nPressed, 0, 0);
    m_stop.SetOverBitmaps(0, stop.nHover, 0);
    m_play.SetBitmaps(play.nNormal, play.nPressed, play.nHover, play.nPressed, play.nPressed, play.nPressed);
    m_play.SetOverBitmaps(play.nHover, 0, 0);
    for (CMCButton* pButton : {&m_rewind, &m_stop, &m_play})
        pButton->SetStyleSheet(pButton->GetCurrentSet());

    // Comes after the skins and buttons are bound, because it sets ranges, positions and button
    // images through them.
    ReInit();
    m_bInitialised = 1;
    CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlVolume, kTrCtrlVolumeValue);
    SetWidthConstraint(kSizeFixed);
    SetHeightConstraint(kSizeMaximum);
    // Posted so that it runs after this handler has returned, and dropped if the console closes
    // first.
    VQQtPostTask(std::weak_ptr<CMidiConsole>(m_pSelf), &CMidiConsole::AdjustHeaderWidths);
    return true;
}

void CMidiConsole::AdjustHeaderWidths()
{
    if (Ui::CMidiConsole* f = Form())
        f->channelsWidget->AdjustHeaderWidths();
}

// Brings the whole window in line with m_pMidi and can be run any number of times. With no song
// the transposition shows 0, the position is left as it was, and the strips are attached with a
// null song.
void CMidiConsole::ReInit()
{
    Ui::CMidiConsole* f = Form();
    if (f == nullptr)
        return;
    m_bInitialised = 0;
    UpdatePlayRecState();

    {
        // Emptying and filling the combo box changes its index, and without the blocker each
        // change would post OnSelchangeMidplayGeneraltransp and send a transposition nobody
        // picked.
        const QSignalBlocker blocker(f->comboBoxTransposition);
        m_transposition.ResetContent();
        const int nValue = m_pMidi != nullptr ? m_pMidi->GetTransposition() : 0;
        int nSelect = CMidi::kMaxTransposition;
        // The list runs from the highest value down, so value v sits at index kMaxTransposition -
        // v. The starting nSelect, kMaxTransposition, is therefore the entry for 0, which stays
        // selected if the song's value is not in the list.
        for (int v = CMidi::kMaxTransposition; v >= -CMidi::kMaxTransposition; --v) {
            const int nIndex = m_transposition.AddString(Formatted("%d", v));
            m_transposition.SetItemData(nIndex, static_cast<uint64_t>(static_cast<int64_t>(v)));
            if (v == nValue)
                nSelect = nIndex;
        }
        m_transposition.SetCurSel(nSelect);
        m_nTransposition = static_cast<int8_t>(nValue);
    }

    if (m_pMidi != nullptr) {
        // At least 1, so that the slider's step can never be zero. With a division of 480 a step
        // is 480 and a page 3840.
        const int64_t nDivision = std::max<int64_t>(1, m_pMidi->GetDivision());
        m_positionSkin.SetScrollRange(static_cast<int>(m_pMidi->GetPlayStartTime()),
                                      static_cast<int>(m_pMidi->GetPlayEndTime()));
        m_positionSkin.SetScrollStepSize(static_cast<int>(nDivision));
        m_positionSkin.SetScrollPageSize(static_cast<int>(8 * nDivision));
        IMidiState* pState = m_pMidi->CreateState(false);
        const int64_t nTime = pState != nullptr ? std::max<int64_t>(0, pState->GetCurrentScoreTime()) : 0;
        m_positionSkin.SetScrollPos(static_cast<int>(nTime));
        ShowPosition(nTime);
    }

    // The same limits, 20 to 300, are applied again in OnHScroll.
    m_tempoSkin.SetScrollRange(20, 300);
    UpdateTempo();

    m_volumeSkin.SetScrollRange(0, 100);
    m_volumeSkin.SetScrollPageSize(1);
    UpdateGeneralVol();

    // Strips that are still attached from an earlier run are shut down and released before they
    // get the new song, and only then attached to the table and initialised again.
    if (m_strips.m_hWnd != nullptr) {
        m_strips.OnDestroy();
        m_strips.Detach();
    }
    m_strips.SetMidi(m_pMidi);
    m_strips.Attach(f->channelsWidget);
    m_strips.OnInitDialog();

    // Placed inside the work area, without repainting.
    QWidget* pWindow = m_hWnd;
    if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
        const QRect area = pScreen->availableGeometry();
        QRect rect = pWindow->frameGeometry();
        // Left and top are corrected first, then right and bottom, then left and top once more.
        // The last pass matters for a window larger than the area: with an area from 0 to 999 and
        // a width of 1200, moveRight(999) puts the left edge at -200, and the repeat brings it
        // back to 0, so the top left corner stays reachable.
        rect.moveLeft(std::max(rect.left(), area.left()));
        rect.moveTop(std::max(rect.top(), area.top()));
        if (rect.right() > area.right())
            rect.moveRight(area.right());
        if (rect.bottom() > area.bottom())
            rect.moveBottom(area.bottom());
        rect.moveLeft(std::max(rect.left(), area.left()));
        rect.moveTop(std::max(rect.top(), area.top()));
        pWindow->move(rect.topLeft());
    }
    m_bInitialised = 1;

    // The lock ties the song to its score, so its button and column header are shown only when
    // there is one.
    const bool bScore = m_pMidi != nullptr && m_pMidi->GetCorrespondingScore() != nullptr;
    VQQtMidiConsoleChannelsWidget* pTable = f->channelsWidget;
    pTable->GetLockBtn()->setVisible(bScore);
    if (QWidget* pHeader = pTable->GetHeaderCell(VQQtMidiConsoleChannelsWidget::kLockColumn))
        pHeader->setVisible(bScore);
    pTable->SetMinimumColumnWidths(bScore);
    if (bScore)
        CheckLockButton();
    pTable->UpdateGeometry();
    VQQtPostTask(std::weak_ptr<CMidiConsole>(m_pSelf), &CDialog::AdjustSize);
}

void CMidiConsole::UpdatePlayRecState()
{
    const bool bPlaying = m_pMidi != nullptr && m_pMidi->IsPlaying();
    const bool bPaused = m_pMidi != nullptr && m_pMidi->IsPaused();
    // An armed but not running recording counts too. The strips, however, are told of a recording
    // only while playback is running as well.
    const bool bRecording = m_pMidi != nullptr && (m_pMidi->IsRecording() || m_pMidi->IsRecordChecked());
    m_stop.UseBitmap(bPlaying || bPaused ? 1 : 0);
    // Playing wins over paused, so a song that reports both shows set 2.
    m_play.UseBitmap(bPlaying ? 2 : (bPaused ? 1 : 0));
    m_bPlaying = bPlaying ? 1 : 0;
    m_bPaused = bPaused ? 1 : 0;
    m_bRecording = bRecording ? 1 : 0;
    m_strips.Recording(bRecording && bPlaying ? 1 : 0);
}

void CMidiConsole::UpdateTempo()
{
    if (m_pMidi == nullptr)
        return;
    const auto* pState = dynamic_cast<const CMidiState*>(m_pMidi->GetState());
    // The state holds microseconds per quarter note, so 500000 gives 60000000 / 500000 = 120 BPM.
    // Without a usable state the song's default tempo event is taken, and without that m_dTempo
    // keeps its last value.
    if (pState != nullptr && pState->GetCurrentTempo() > 0) {
        m_dTempo = 60000000.0 / static_cast<double>(pState->GetCurrentTempo());
    } else if (const CMidiTempo* pTempo = m_pMidi->GetDefaultTempoEvent()) {
        m_dTempo = pTempo->GetBPM();
    }
    m_tempoValue.SetWindowText(Formatted("%3d", static_cast<int>(std::lround(m_dTempo))));
}

int CMidiConsole::ChangeTempo(double dBPM)
{
    if (m_pMidi == nullptr)
        return 0;
    // The exact value is kept here, while the playback state and the display get it rounded: 92.6
    // is stored as such but played and shown as 93.
    m_dTempo = dBPM;
    if (auto* pState = dynamic_cast<CMidiState*>(m_pMidi->CreateState(false)))
        pState->SetCurrentTempoBPM(std::lround(dBPM));
    m_tempoValue.SetWindowText(Formatted("%3d", static_cast<int>(std::lround(m_dTempo))));
    return 1;
}

int CMidiConsole::OnTempoChange()
{
    UpdateTempo();
    return 1;
}

int CMidiConsole::OnMidiDevicesChange()
{
    UpdateGeneralVol();
    return 1;
}

// The song is the source: its left and right volumes are copied into each selected device, and the
// largest of them all becomes the master volume. Left 32768 and right 16384 on a single device
// show as 50%. With no song or no selected device the result is 0%.
void CMidiConsole::UpdateGeneralVol()
{
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    uint32_t nLargest = 0;
    if (m_pMidi != nullptr) {
        for (const int nDevice : SelectedDevices(manager)) {
            CMidiOutDev* pDevice = manager.GetDevice(nDevice);
            pDevice->m_dwVolume1 = m_pMidi->GetLVol(nDevice);
            pDevice->m_dwVolume2 = m_pMidi->GetRVol(nDevice);
            nLargest = std::max({nLargest, pDevice->m_dwVolume1, pDevice->m_dwVolume2});
        }
    }
    m_dMasterVolume = nLargest * 100.0 / 65535.0;
    const int nShown = static_cast<int>(std::lround(m_dMasterVolume));
    m_volumeSkin.SetScrollPos(nShown);
    m_volumeValue.SetWindowText(Formatted("%d%%", nShown));
}

// Sets both sides of every selected device to the same level, which levels out any balance between
// left and right. The closing UpdateGeneralVol reads the song again, so the display shows what was
// stored and not what was asked for.
void CMidiConsole::ChangeGeneralVol(int nPercent)
{
    if (m_pMidi == nullptr)
        return;
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    // 50% gives 50 * 65535 / 100 = 32767, which UpdateGeneralVol turns into 49.999 and rounds back
    // to 50.
    const int nValue = nPercent * 65535 / 100;
    for (const int nDevice : SelectedDevices(manager)) {
        CMidiOutDev* pDevice = manager.GetDevice(nDevice);
        pDevice->m_dwVolume1 = static_cast<uint32_t>(nValue);
        pDevice->m_dwVolume2 = static_cast<uint32_t>(nValue);
        m_pMidi->SetLVol(nValue, nDevice);
        m_pMidi->SetRVol(nValue, nDevice);
        const tagMIDIOUTCAPSA& caps = pDevice->GetCaps();
        // SendSoundChange depends on the device's capabilities; the master volume message below
        // goes out for every selected device.
        if (caps.wTechnology >= 2 && (caps.dwSupport & 3u) != 0)
            pDevice->SendSoundChange();
        CMidiTimerDll::MidiMessage(
            CMidiTimerDll::FormatMidiDeviceMessage(kMasterVolumeCode, nDevice, static_cast<uint32_t>(nPercent)), 0);
    }
    UpdateGeneralVol();
}

void CMidiConsole::ShowPosition(int64_t nTime)
{
    if (m_pMidi == nullptr)
        return;
    int nMeasure = 0;
    int nBeat = 0;
    m_pMidi->GetMeasureBeatForTime(nTime, nMeasure, nBeat, nullptr);
    CString text;
    // Measure and beat come counted from zero, so the start of the song, 0 and 0, is shown as 1:1.
    text.Format("%d:%d", nMeasure + 1, nBeat + 1);
    m_measureBeat.SetWindowText(text);
}

// Handles both sliders. The position slider only previews while it is dragged and moves playback
// on release or on a jump to either end; volume is applied at once for each code, including while
// dragging.
void CMidiConsole::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        return;
    const int nID = pScrollBar->GetDlgCtrlID();
    if (nID == 2 * kIdPosition) {
        if (m_pMidi == nullptr)
            return;
        const int64_t nDivision = std::max<int64_t>(1, m_pMidi->GetDivision());
        // Rounded down to a whole division: with a division of 480, position 1000 becomes 960. A
        // jump to either end replaces this with the exact limit.
        int64_t nTime = static_cast<int64_t>(nPos) - static_cast<int64_t>(nPos) % nDivision;
        int nMin = 0;
        int nMax = 0;
        m_positionSkin.GetScrollRange(&nMin, &nMax);
        switch (nSBCode) {
        case kThumbPosition:
            break;
        case kThumbTrack:
            // Stops OnTimerPeriod from pulling the slider back to the playing position while the
            // user drags it; the release clears it.
            m_bTracking = 1;
            ShowPosition(nTime);
            return;
        case kLeft:
            nTime = nMin;
            break;
        case kRight:
            nTime = nMax;
            break;
        default:
            // Steps do not move playback; the slider stays where it was.
            if (auto* pSlider = qobject_cast<QSlider*>(pScrollBar->m_hWnd))
                pSlider->setSliderPosition(pSlider->value());
            return;
        }
        // The upper bound is never below the lower one, since std::clamp is undefined for a
        // reversed range.
        nTime = std::clamp<int64_t>(nTime, nMin, std::max(nMin, nMax));
        m_positionSkin.SetScrollPos(static_cast<int>(nTime));
        if (auto* pSlider = qobject_cast<QSlider*>(pScrollBar->m_hWnd))
            pSlider->setSliderPosition(static_cast<int>(nTime));
        ShowPosition(nTime);
        if (IMidiState* pState = m_pMidi->CreateState(false))
            pState->JumpToScoreTime(nTime);
        if (nSBCode == kThumbPosition)
            m_bTracking = 0;
        return;
    }
    if (nID != 2 * kIdVolume && nID != kIdTempo)
        return;
    if (nSBCode > kRight)
        return;
    const bool bVolume = nID == 2 * kIdVolume;
    const int nMin = bVolume ? 0 : 20;
    const int nMax = bVolume ? 100 : 300;
    // Steps start from the stored value, not from nPos, and the clamp below catches overshoot: a
    // volume of 95 plus a page of 10 gives 105 and ends at 100.
    int v = static_cast<int>(std::lround(bVolume ? m_dMasterVolume : m_dTempo));
    switch (nSBCode) {
    case kLineLeft:
        v -= 1;
        break;
    case kLineRight:
        v += 1;
        break;
    case kPageLeft:
        v -= 10;
        break;
    case kPageRight:
        v += 10;
        break;
    case kLeft:
        v = nMin;
        break;
    case kRight:
        v = nMax;
        break;
    default:
        v = static_cast<int>(nPos);
        break;
    }
    v = std::clamp(v, nMin, nMax);
    if (bVolume) {
        ChangeGeneralVol(v);
        // ChangeGeneralVol has recalculated m_dMasterVolume, and the slider is set to that. If
        // nothing could be changed because there is no song, it goes back to the old volume.
        if (auto* pSlider = qobject_cast<QSlider*>(pScrollBar->m_hWnd))
            pSlider->setSliderPosition(static_cast<int>(std::lround(m_dMasterVolume)));
    } else {
        ChangeTempo(v);
    }
}

void CMidiConsole::OnSelchangeMidplayGeneraltransp()
{
    const int nSel = m_transposition.GetCurSel();
    if (nSel < 0 || m_pMidi == nullptr)
        return;
    // The item data is the value sign-extended to 64 bits, so narrowing it to int8_t brings
    // negative values back: -3 stays -3.
    const auto nValue = static_cast<int8_t>(m_transposition.GetItemData(nSel));
    m_pMidi->SetTransposition(nValue);
    // Kept as the song reports it after the change, while the message below carries the value that
    // was picked.
    m_nTransposition = static_cast<int8_t>(m_pMidi->GetTransposition());
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiDevChanMessage(kTransposeCode, static_cast<uint32_t>(-1),
                                                                       static_cast<uint32_t>(int32_t(nValue))),
                               0);
}

void CMidiConsole::CheckLockButton()
{
    m_lock.SetCheck(m_pMidi != nullptr && m_pMidi->GetGlobalLock() ? 1 : 0);
}

void CMidiConsole::OnLockButtonClicked()
{
    const bool bChecked = m_lock.GetCheck() == 1;
    if (m_pMidi != nullptr)
        m_pMidi->SetGlobalLock(bChecked);
    CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlLock, kTrCtrlLock);
}

// Opening one channel's lock means the song is no longer locked as a whole, so the global lock
// goes off. It works on the current console and does nothing when none is open.
void CMidiConsole::OnChannelUnlocked()
{
    CMidiConsole* pConsole = m_pInstance;
    if (pConsole == nullptr || pConsole->m_pMidi == nullptr)
        return;
    pConsole->m_pMidi->SetGlobalLock(false);
    pConsole->m_lock.SetCheck(0);
}

void CMidiConsole::OnPortButtonClicked()
{
    if (VQQtActionManager* pManager = VQQtActionManager::Get())
        pManager->PostAction(kCmdMidiDevices);
}

// Restores the song's own instruments and playback state. The window position is stored first,
// even when there is no song and the rest is skipped.
int CMidiConsole::OnMidplayUpdate()
{
    StorePosition();
    if (m_pMidi == nullptr)
        return 0;
    IMidiState* pState = m_pMidi->CreateState(false);
    // Read before the pause, so that playback starts again afterwards only if it was running.
    const bool bPlaying = m_pMidi->IsPlaying();
    m_pMidi->PausePlayback();
    CMidiInstrumentManager::GetInstance().AssignInstrumentsForMidi(m_pMidi);
    if (auto* pMidiState = dynamic_cast<CMidiState*>(pState))
        pMidiState->ResetMidiState();
    UpdateTempo();
    if (bPlaying)
        m_pMidi->StartPlayback();
    CheckLockButton();
    CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlTrack, kTrCtrlTransposition);
    return 1;
}

// The hint goes to whichever console is current and is dropped when there is none.
void CMidiConsole::UpdateData(CDocument*, int64_t lHint, CObject*)
{
    if (m_pInstance != nullptr)
        m_pInstance->OnUpdateData(lHint);
}

void CMidiConsole::OnUpdateData(int64_t lHint)
{
    switch (lHint) {
    case kHintAll:
        CheckLockButton();
        CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlTrack, kTrCtrlTransposition);
        break;
    case 5:
    case 6:
    case 8:
    case 9:
    case 19:
        // These hints cause a full refill; the other cases refresh only the controls they concern.
        ReInit();
        break;
    case kHintPlayState:
        UpdatePlayRecState();
        OnTimerPeriod();
        UpdateTempo();
        CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlVolume, kTrCtrlTransposition);
        CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlChannel, kTrCtrlInstrument);
        break;
    case kHintTempo:
        UpdateTempo();
        break;
    case kHintVolume:
        CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlVolume, kTrCtrlVolumeValue);
        break;
    case kHintPan:
        CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlPan, kTrCtrlPanValue);
        break;
    case kHintTransposition:
        CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlTransposition, kTrCtrlTransposition);
        break;
    case kHintInstrument:
        CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlChannel, kTrCtrlInstrument);
        break;
    default:
        break;
    }
}

void CMidiConsole::OnPeriod(CMidi* pMidi)
{
    // Periods of another song are ignored, so a second song playing elsewhere cannot move this
    // console's slider.
    if (m_pInstance != nullptr && pMidi != nullptr && m_pInstance->m_pMidi == pMidi)
        m_pInstance->OnTimerPeriod();
}

void CMidiConsole::OnTimerPeriod()
{
    if (m_hWnd == nullptr)
        return;
    // Every period during a drag sets the count to 2. After the release the next two periods only
    // use it up, and the third shows the position again, which gives the jump time to take effect
    // before the slider follows playback.
    if (m_bTracking != 0) {
        g_nSkipPeriods = 2;
        return;
    }
    if (g_nSkipPeriods > 0) {
        --g_nSkipPeriods;
        return;
    }
    if (m_pMidi == nullptr || m_pMidi->GetState() == nullptr)
        return;
    const int64_t nTime = std::max<int64_t>(0, m_pMidi->GetState()->GetCurrentScoreTime());
    m_positionSkin.SetScrollPos(static_cast<int>(nTime));
    ShowPosition(nTime);
}

void CMidiConsole::SetMidi(CMidi* pMidi)
{
    // The proxy leaves the old document first. AttachProxy finds the new document through m_pMidi,
    // so it has to follow the assignment.
    DetachProxy();
    m_pMidi = pMidi;
    AttachProxy();
    if (m_hWnd != nullptr)
        ReInit();
}

void CMidiConsole::StorePosition()
{
    IPropertiesOwner* pSettings = Settings();
    if (pSettings == nullptr || m_hWnd == nullptr)
        return;
    const QPoint corner = m_hWnd->frameGeometry().topLeft();
    pSettings->SetHiddenPropertyValue_int(kPropLeft, corner.x());
    pSettings->SetHiddenPropertyValue_int(kPropTop, corner.y());
}

void CMidiConsole::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    // Moves made while the window is being set up or refilled are not the user's and are not
    // stored.
    if (m_bInitialised != 0)
        StorePosition();
}

void CMidiConsole::OnShowWindow(bool bShow, uint32_t nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    // The keyboard stays with the main window.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->m_hWnd == nullptr)
        return;
    // The call is queued, so the main window may be deleted before it runs; the QPointer is then
    // null and nothing happens.
    QPointer<QWidget> pWidget = pMain->m_hWnd;
    QMetaObject::invokeMethod(
        pWidget.data(),
        [pWidget] {
            if (pWidget != nullptr)
                pWidget->activateWindow();
        },
        Qt::QueuedConnection);
}

void CMidiConsole::OnDestroy()
{
    // Must come first, since it needs the window for its frame position. The bars and strips are
    // then released before the base class finishes the teardown.
    StorePosition();
    m_volumeBar.Detach();
    m_positionBar.Detach();
    if (m_strips.m_hWnd != nullptr) {
        m_strips.OnDestroy();
        m_strips.Detach();
    }
    CDialog::OnDestroy();
}

// Called from the window's destructor when the main window takes the console's window down with
// it. It follows OnClose but neither hides the window nor asks about conversion, and it informs
// the strips that their host is going.
void CMidiConsole::OnWindowGone()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    m_pSelf.reset();
    DetachProxy();
    m_strips.OnHostWindowGone();
    DestroyWindow();
    deleteLater();
}

void CMidiConsole::Close()
{
    OnClose();
}

void CMidiConsole::OnMidplayClose()
{
    OnClose();
}

void CMidiConsole::OnClose()
{
    // The document is kept here: the console is gone when it is asked.
    CVelzaQuorn4Doc* pAsk = m_bAskConvertOnClose ? Document() : nullptr;
    if (m_pInstance == this)
        m_pInstance = nullptr;
    // Tasks still posted to the console find it gone.
    m_pSelf.reset();
    DetachProxy();
    if (m_hWnd != nullptr) {
        m_hWnd->hide();
        DestroyWindow();
    }
    // Deleted once the event that may have brought it here is over.
    deleteLater();
    if (pAsk != nullptr && !pAsk->HasScore())
        pAsk->OnConvertMidiToZazAsk();
    // The console command's check mark follows.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (VQQtActionManager* pManager = VQQtActionManager::Get())
                pManager->UpdateCommandUI();
        },
        Qt::QueuedConnection);
}

void CMidiConsole::RunOnDocument(void (CVelzaQuorn4Doc::*pfnCommand)())
{
    // With no document for the song, the button click has no effect.
    if (CVelzaQuorn4Doc* pDocument = Document())
        (pDocument->*pfnCommand)();
}

void CMidiConsole::OnPlay()
{
    RunOnDocument(&CVelzaQuorn4Doc::OnPlayOnOff);
}

void CMidiConsole::OnRewind()
{
    RunOnDocument(&CVelzaQuorn4Doc::OnRewind);
}

void CMidiConsole::OnStop()
{
    RunOnDocument(&CVelzaQuorn4Doc::OnStop);
}

void CMidiConsole::OnTempoButtonClicked()
{
    RunOnDocument(&CVelzaQuorn4Doc::OnDefaultTempo);
}

void CMidiConsole::ToggleVolumeSide(int32_t& bSide, int32_t& bOther)
{
    // At least one side stays on. With only left on, toggling left turns it off and switches right
    // on instead; with both on, toggling left leaves right as it is.
    bSide = bSide != 0 ? 0 : 1;
    if (bSide == 0 && bOther == 0)
        bOther = 1;
    UpdateGeneralVol();
}

void CMidiConsole::OnMidiplayVolleft()
{
    ToggleVolumeSide(m_bLeftOn, m_bRightOn);
}

void CMidiConsole::OnMidiplayVolright()
{
    ToggleVolumeSide(m_bRightOn, m_bLeftOn);
}

void CMidiConsole::OnDoubleclickedMidiplayVolleft()
{
    // A double click leaves just this side on, whatever the two flags were before.
    m_bLeftOn = 1;
    m_bRightOn = 0;
    UpdateGeneralVol();
}

void CMidiConsole::OnDoubleclickedMidiplayVolright()
{
    m_bLeftOn = 0;
    m_bRightOn = 1;
    UpdateGeneralVol();
}

void CMidiConsole::OnSelchangeMidiplayVolport()
{
    UpdateGeneralVol();
}

int CMidiConsole::InsertTrackChannel(CMidiTrack* pTrack, CMidiInstrument* pInstrument)
{
    return m_strips.InsertTrackChannel(pTrack, pInstrument);
}

int CMidiConsole::DeleteTrackChannel(CMidiTrack* pTrack, CMidiInstrument* pInstrument)
{
    return m_strips.DeleteTrackChannel(pTrack, pInstrument);
}

int CMidiConsole::DeleteTrack(CMidiTrack* pTrack, CMidiInstrument* pInstrument)
{
    return m_strips.DeleteTrack(pTrack, pInstrument);
}

// Returns 0 only when the song has no document. A document that already has a score gives 1
// without a question, and otherwise 1 means that the question was put, not that the conversion
// took place.
int CMidiConsole::StartMIDItoZAZConversion(CMidi* pMidi)
{
    CVelzaQuorn4Doc* pDocument = CVelzaQuorn4App::FindMidiDocument(pMidi);
    if (pDocument == nullptr)
        return 0;
    if (pDocument->HasScore())
        return 1;
    pDocument->OnConvertMidiToZazAsk();
    return 1;
}

} // namespace vq
