#pragma once
// The playback console: one floating tool window that plays, positions, transposes and mixes the
// MIDI model of one document. Its top band holds the tempo, the transposition of everything, the
// master volume of the chosen output devices, the playing position as measure:beat with its
// slider and a small transport; below it the channel strips, one per track and instrument. It is
// a thin controller: every change goes to the model, to the play state or to the timer core, and
// its controls are read back from there. A document's updates reach it through an invisible view
// it adds to that document.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "UI/Console/MCControls.h"
#include "UI/Console/TrPlDlg.h"

#include <cstdint>
#include <memory>

namespace Ui {
class CMidiConsole;
}

namespace vq {

class CDocument;
class CMidi;
class CMidiConsoleViewProxy;
class CObject;
class CVelzaQuorn4Doc;
class VQQtDialog;

class CMidiConsole : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20609;
    // Control ids of the form.
    static constexpr int kIdMuteHeader = 21031;
    static constexpr int kIdChannelHeader = 1129;
    static constexpr int kIdMeasureBeat = 1128;
    static constexpr int kIdVolumeValue = 1118;
    static constexpr int kIdTempoButton = 2109;
    static constexpr int kIdTempoValue = 1125;
    static constexpr int kIdVolume = 20888;
    static constexpr int kIdPosition = 21103;
    static constexpr int kIdTransposition = 21129;
    static constexpr int kIdLock = 21033;
    static constexpr int kIdRestoreDefaults = 20994;
    static constexpr int kIdRewind = 20983;
    static constexpr int kIdStop = 20984;
    static constexpr int kIdPlay = 20985;
    // A tempo slider's id; the form has none.
    static constexpr int kIdTempo = 20889;
    // Theme keys of the transport's and the sliders' images.
    static constexpr int kRewindKey = 647971;
    static constexpr int kStopKey = 647972;
    static constexpr int kPlayKey = 647973;
    static constexpr int kSliderKey = 647969;
    // Hidden properties of the window's left and top.
    static constexpr uint32_t kPropLeft = 1280;
    static constexpr uint32_t kPropTop = 1281;
    // The command of the device set-up, posted by the strip table's port button.
    static constexpr uint32_t kCmdMidiDevices = 22433;
    // Timer-core commands: transposition of a device-channel, master volume of a device.
    static constexpr uint32_t kTransposeCode = 130;
    static constexpr uint32_t kMasterVolumeCode = 133;
    // Update hints the console tells apart.
    static constexpr int64_t kHintAll = 0;
    static constexpr int64_t kHintPlayState = 13;
    static constexpr int64_t kHintTempo = 14;
    static constexpr int64_t kHintVolume = 15;
    static constexpr int64_t kHintPan = 16;
    static constexpr int64_t kHintTransposition = 17;
    static constexpr int64_t kHintInstrument = 18;
    static constexpr int kTranspositionItems = 49;

    // The one console while it is open.
    static inline CMidiConsole* m_pInstance = nullptr;

    CMidiConsole(CMidi* pMidi, CWnd* pParent = nullptr);
    ~CMidiConsole() override;
    CMidiConsole(const CMidiConsole&) = delete;
    CMidiConsole& operator=(const CMidiConsole&) = delete;

    // A change of any document (null: of the program, such as its devices) that the console shows.
    static void UpdateData(CDocument* pDocument, int64_t lHint, CObject* pHint);
    using CWnd::UpdateData;
    // Every timer period while the model plays.
    static void OnPeriod(CMidi* pMidi);
    // A channel strip's lock was cleared: so is the model's lock of everything.
    static void OnChannelUnlocked();
    static void OnPortButtonClicked();

    // The modeless window, placed at its stored position and shown.
    bool Create(CWnd* pParent = nullptr);
    CMidi* GetMidi() const { return m_pMidi; }
    bool IsVisible() const;
    void SetMidi(CMidi* pMidi);
    // Closes the window and deletes the console.
    void Close();
    // The window goes with its parent: the console lets go of it and goes too.
    void OnWindowGone();

    int InsertTrackChannel(CMidiTrack* pTrack, CMidiInstrument* pInstrument);
    int DeleteTrackChannel(CMidiTrack* pTrack, CMidiInstrument* pInstrument);
    int DeleteTrack(CMidiTrack* pTrack, CMidiInstrument* pInstrument);
    int StartMIDItoZAZConversion(CMidi* pMidi);
    int ChangeTempo(double dBPM);
    int OnTempoChange();
    int OnMidiDevicesChange();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnMove(int x, int y) override;
    void OnShowWindow(bool bShow, uint32_t nStatus) override;
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;

    virtual void OnPlay();
    virtual void OnRewind();
    virtual void OnStop();
    virtual void OnMidplayClose();
    virtual void OnSelchangeMidplayGeneraltransp();
    virtual void OnMidiplayVolleft();
    virtual void OnMidiplayVolright();
    virtual void OnSelchangeMidiplayVolport();
    virtual void OnDoubleclickedMidiplayVolleft();
    virtual void OnDoubleclickedMidiplayVolright();
    virtual int OnMidplayUpdate();
    virtual void OnTempoButtonClicked();
    virtual void OnLockButtonClicked();

    // What the console shows, for its callers and tests.
    CTrPlDlg& GetStripHost() { return m_strips; }
    double GetMasterVolume() const { return m_dMasterVolume; }
    double GetTempo() const { return m_dTempo; }
    int GetTransposition() const { return m_nTransposition; }
    bool IsTracking() const { return m_bTracking != 0; }
    Ui::CMidiConsole* Form() const;
    CMCButton& GetPlayButton() { return m_play; }
    CMCButton& GetStopButton() { return m_stop; }

    // Closing offers to convert a MIDI file's model into notation.
    bool m_bAskConvertOnClose = true;
    // The console moves to the document whose window becomes active.
    bool m_bFollowActiveDocument = true;

private:
    VQQtDialog* CreateQtDialog();
    CVelzaQuorn4Doc* Document() const;
    void OnUpdateData(int64_t lHint);
    void OnTimerPeriod();
    void ReInit();
    void UpdatePlayRecState();
    void UpdateTempo();
    void UpdateGeneralVol();
    void ChangeGeneralVol(int nPercent);
    void ShowPosition(int64_t nTime);
    void StorePosition();
    void CheckLockButton();
    void AdjustHeaderWidths();
    void AttachProxy();
    void DetachProxy();
    // The document's command, when the console shows a document.
    void RunOnDocument(void (CVelzaQuorn4Doc::*pfnCommand)());
    // A volume switch toggled; when both are off, the other comes on.
    void ToggleVolumeSide(int32_t& bSide, int32_t& bOther);

    CStatic m_muteHeader;
    CStatic m_channelHeader;
    CStatic m_measureBeat;
    CStatic m_volumeValue;
    CButton m_volumeLeft;
    CButton m_volumeRight;
    CButton m_tempoButton;
    CStatic m_tempoValue;
    CMCButton m_stop;
    CMCButton m_rewind;
    CMCButton m_play;
    CMCScrollBar m_positionSkin;
    CScrollBar m_volumeBar;
    CMCScrollBar m_volumeSkin;
    CMCScrollBar m_tempoSkin;
    CScrollBar m_positionBar;
    CComboBox m_transposition;
    CButton m_lock;

    CMidi* m_pMidi = nullptr;
    CTrPlDlg m_strips;
    int32_t m_bTracking = 0;
    int8_t m_nTransposition = 0;
    double m_dMasterVolume = 0.0;
    double m_dTempo = 0.0;
    int32_t m_bPlaying = 0;
    int32_t m_bPaused = 0;
    int32_t m_bRecording = 0;
    int32_t m_bInitialised = 0;
    int32_t m_bLeftOn = 1;
    int32_t m_bRightOn = 1;
    std::unique_ptr<CMidiConsoleViewProxy> m_pProxy;
    // Tasks the console posts to itself hold weak handles made from this one.
    std::shared_ptr<CMidiConsole> m_pSelf;
};

} // namespace vq
