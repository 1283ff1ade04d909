#pragma once
// The "Playback Setup" dialog: the output devices playback can use (the software sound devices,
// then the MIDI output ports), one checked row per device that plays, and the settings page of
// the device in the selected row. Apply and OK store the checked devices by name and open them.

#include "MIDI/Timer/MidiDev.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "UI/SystemDialogs/ScrollListBox.h"

#include <cstdint>
#include <vector>

namespace Ui {
class CMidiDeviceDlg;
}

namespace vq {

class VQQtDialog;

class CMidiDeviceDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20603;
    static constexpr int kIdList = 20978;
    // Bits 1 to 31 of the mask: ids 0 to 30.
    static constexpr int kMaxRows = 31;
    // The software device kinds: the soundfont synthesisers 0 to 3 and the plug-in device.
    static constexpr int kLastSoundfont = 3;
    static constexpr int kPluginDevice = 4;
    // The settings pages.
    static constexpr int kSoundfontPage = 0;
    static constexpr int kPluginPage = 1;
    static constexpr int kEmptyPage = 2;
    // "The playback devices could not be opened."
    static constexpr unsigned int kIdsDevicesNotOpened = 24753;

    explicit CMidiDeviceDialog(CWnd* pParent = nullptr);
    ~CMidiDeviceDialog() override;

    // The stored device names as the output device mask.
    static uint32_t GetInternalOutputDeviceMaskFromSettings();
    // The soundfont device's settings and soundfont-list properties; false for another kind.
    static bool GetSoundfontPropertyIds(int nKind, uint32_t& nSettings, uint32_t& nSoundfonts);

    uint32_t EnumerateDevices();
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnSelchangeListOutput();
    virtual void OnRefreshMidiDevices();
    void UpdateDeviceLists();
    void SetCurrentSettingsWidget();
    bool IsDeviceSelected(int nKind) const;
    // Stores the checked devices and opens them; false when they could not be opened.
    bool OnApply();
    void AdjustTabStops();

    CCheckScrollListBox& GetList() { return m_lbOutput; }
    uint32_t GetMask() const { return m_nOutDevMask; }
    Ui::CMidiDeviceDlg* Form() const;

    uint32_t m_nOutDevMask = 0;
    std::vector<CMidiOutDev> m_vOutDevs;
    CCheckScrollListBox m_lbOutput;

private:
    VQQtDialog* CreateQtDialog();
    // The page the soundfont settings were last bound to; -1 before.
    int m_nShownSoundfont = -1;
};

} // namespace vq
