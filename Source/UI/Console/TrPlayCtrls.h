#pragma once
// A channel strip: one row of the console's strip table with the playback controls of one
// instrument as one track uses it (track number, voice, part name, channel, port, lock, program,
// mute, solo, volume, balance, transposition). It shows the MIDI model and writes each change
// back, partly as undo steps, and sends the instrument's state again so that playback hears the
// change at once. Every strip of the program is in one list, so that a change of an instrument
// refreshes every strip on the same device and channel.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "UI/Console/MCControls.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace Ui {
class CTrPlayCtrls;
}

namespace vq {

class CBrush;
class CMidi;
class CMidiInstrument;
class CMidiInstrumentManager;
class CMidiTrack;
class CScore;
class CScoreOperator;
class CStaff;
class CWnd;
class VQQtMidiConsoleChannelsWidget;

enum TrPlayCtrlKind : int32_t
{
    kTrCtrlTrack = 0,
    kTrCtrlVoice = 1,
    kTrCtrlPartNameLabel = 2,
    kTrCtrlPartNameEdit = 3,
    kTrCtrlPartNameCombo = 4,
    kTrCtrlChannel = 5,
    kTrCtrlPort = 6,
    kTrCtrlLock = 7,
    kTrCtrlInstrument = 8,
    kTrCtrlMute = 9,
    kTrCtrlSolo = 10,
    kTrCtrlVolume = 11,
    kTrCtrlVolumeValue = 12,
    kTrCtrlPan = 13,
    kTrCtrlPanValue = 14,
    kTrCtrlTransposition = 15,
};

struct TrCtrlDef
{
    int32_t nKind = 0;
    int32_t nIdOffset = 0;
    uint8_t reserved[8] = {};
};
static_assert(sizeof(TrCtrlDef) == 16);

// The port box's filler, shared with the metronome dialog: label kind 0 numbers, 1 letters
// (A for device 1), 2 names; item data the internal device number.
void FillDeviceCombo(const CMidiInstrumentManager& manager, uint32_t dwMask, CComboBox& combo, int nLabelKind,
                     bool bAddAll, bool bListAll);

class CTrPlayCtrls
{
public:
    static constexpr int kKinds = 16;
    static constexpr int kFirstControlId = 21200;
    // The check boxes' and sliders' theme keys.
    static constexpr int kCheckBoxKey = 647968;
    static constexpr int kSliderKey = 647997;
    static constexpr uint32_t kIdsChangeController = 44147;
    static constexpr uint32_t kIdsChangeStaffName = 44133;
    static constexpr uint32_t kIdsChangeInstrument = 44144;
    static constexpr uint32_t kIdsVoiceColorOnlyByPart = 126;
    static constexpr uint32_t kIdsAllDevices = 24658;
    static constexpr uint32_t kColorModeProperty = 160;
    static constexpr uint32_t kColorModeByPart = 2;
    static constexpr int kVolumeController = 7;
    static constexpr int kPanController = 10;
    static constexpr int kTranspositions = 49;

    // The head of the list of every strip; a new strip goes to the front.
    static CTrPlayCtrls* m_pListOfInstaces;

    // A strip takes the form its table keeps spare, where there is one made in the same theme,
    // instead of making its widgets and their style sheets again.
    CTrPlayCtrls(int nRow, VQQtMidiConsoleChannelsWidget* pTable);
    ~CTrPlayCtrls();
    // Hands the strip's widgets back to its table as a spare form for the next strip; the
    // strip shows nothing from then on. For strips that go together, as in a rebuild: the rows
    // stay empty until the table is cleared.
    void ReleaseForm();
    CTrPlayCtrls(const CTrPlayCtrls&) = delete;
    CTrPlayCtrls& operator=(const CTrPlayCtrls&) = delete;

    int Create(CRect& rect, int nBaseId, CWnd* pParent, CMidiTrack* pTrack, CMidiInstrument* pInstrument,
               TrCtrlDef* pDefs, int nCount, int nUnused);
    void MakeQtConnections(QWidget* pParent);
    int UpdateControls(TrPlayCtrlKind first, TrPlayCtrlKind last);
    int OnCtrlMessage(TrPlayCtrlKind kind, int nCode, unsigned int nPosition, int bApply);
    // Every strip on the instrument's device and channel (every strip for null).
    static int UpdateAllInstances(CMidiInstrument* pInstrument, TrPlayCtrlKind first, TrPlayCtrlKind last);
    static int UpdateTrackInstances(CMidiTrack* pTrack, CMidiInstrument* pInstrument, TrPlayCtrlKind first,
                                    TrPlayCtrlKind last);

    int OnTrackNameComboMessage(int nCode);
    int OnInstrumentComboMessage();
    void RenamePart(CString& strName);
    void ChangeInstrument(int nProgram, CScoreOperator* pOperator);
    CStaff* FindStaffForName(const CString& strName) const;
    void FillTrackNameCombo();
    void CreateTrackNameCombo(int nId, const CRect& rect);
    void FillMidiInstCtrl();
    int Recording(int bRecording);

    void SetTrackNameComboSelection();
    int SetControlAtTime(long nTime, int nController, int nValue);
    void UpdateAllDocumentViews();
    void SetBackBrush(CBrush* pBrush);
    void Move(int dy, int nIdDelta);
    CMidi* GetMidi() const;
    CScore* GetScore() const;
    CScoreOperator* GetScoreOperator() const;
    int GetComboItemHeight() const { return m_rect.Height() * 4 / 5; }
    int GetComboEditHeight() const { return m_rect.Height() * 4 / 5; }
    void Destroy() {}

    CMidiTrack* GetTrack() const { return m_pTrack; }
    CMidiInstrument* GetInstrument() const { return m_pInstrument; }
    CTrPlayCtrls* GetNext() const { return m_pNext; }
    int GetRow() const { return m_nRow; }
    // The control of a kind, and the form's widgets behind the wrappers.
    CWnd* GetControl(TrPlayCtrlKind kind) const { return m_controls[kind]; }
    Ui::CTrPlayCtrls* GetForm() const { return m_pForm.get(); }

private:
    bool HasScore() const;
    // Ends the strip's connections and lets go of the widgets behind its wrappers.
    void DetachControls();
    bool SharesDevChan(const CMidiInstrument* pOther) const;
    // Every strip in list order, on a copy, so that a refresh that rebuilds strips walks none
    // that it freed.
    static std::vector<CTrPlayCtrls*> AllStrips();
    void StepSlider(TrPlayCtrlKind kind, int nCode, unsigned int nPosition, int bApply);
    void OnMute();
    void OnSolo();
    void OnDevChanChanged(bool bWasPercussion);
    void OnVoiceColor();
    void RefreshPort();
    void SelectByText(CComboBox& combo, const CString& strText, bool bKeepEdit);

    CTrPlayCtrls* m_pNext = nullptr;
    CTrPlayCtrls* m_pPrev = nullptr;
    CMidiTrack* m_pTrack = nullptr;
    CMidiInstrument* m_pInstrument = nullptr;
    CRect m_rect{0, 0, 0, 0};
    CWnd* m_pParent = nullptr;
    CWnd* m_controls[kKinds] = {};
    TrCtrlDef m_defs[kKinds] = {};
    int32_t m_nBaseId = 0;
    CBrush* m_pBackBrush = nullptr;

    CStatic m_trackNumber;
    CChanBox m_voice;
    CStatic m_partNameLabel;
    CEdit m_partNameEdit;
    CComboBox m_partNameCombo;
    CMCCheckBox m_mute;
    CMCCheckBox m_solo;
    CMCCheckBox m_lock;
    CScrollBar m_volumeBar;
    CMCScrollBar m_volumeSkin;
    CScrollBar m_panBar;
    CMCScrollBar m_panSkin;
    CStatic m_volumeValue;
    CStatic m_panValue;
    CComboBox m_port;
    CComboBox m_channel;
    CComboBox m_instrumentBox;
    CComboBox m_transposition;

    std::unique_ptr<Ui::CTrPlayCtrls> m_pForm;
    int32_t m_nRow = 0;
    QPointer<VQQtMidiConsoleChannelsWidget> m_pTable;
    bool m_bDefined[kKinds] = {};
    // The widget the form is made on before its widgets move into the table; the table owns
    // them from then on, so the wrappers let go of the ones still alive when the strip goes.
    std::unique_ptr<QWidget> m_pHolder;
    std::vector<std::pair<CWnd*, QPointer<QWidget>>> m_attached;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace vq
