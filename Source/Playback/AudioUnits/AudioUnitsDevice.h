#pragma once
// The plug-in instrument device ("Audio Units"): the timer core's messages take the base's
// expression path and go to the host's instrument; the host's output plays them. The device's
// playback writer records the output into an AIFF file.

#include "Playback/AudioUnits/AudioUnitWndListener.h"
#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/Devices/NativeSoundsDevice.h"

#include <memory>

namespace vq {

class CAiffFileWriter;

class CAudioUnitsDevice : public CNativeSoundsDevice, public CAudioUnitWndListener
{
public:
    CAudioUnitsDevice();
    ~CAudioUnitsDevice() override;

    // Loads the host's chain and starts its output.
    bool Initialize() override;
    bool Finalize() override;
    bool Reset() override;
    // The device has no volume control.
    std::optional<uint32_t> GetVolume() const override { return std::nullopt; }
    bool SetVolume(uint32_t) override { return false; }
    void CreatePlaybackWriter(const CString& strPath) override;
    void DeletePlaybackWriter() override;
    CAudioFileWriter* GetPlaybackWriter() override;
    bool OnMidiMessage(uint32_t nMessage) override;
    // The unit's editor; none for a unit without an editor view.
    std::unique_ptr<CWnd> CreateEditor(uint32_t nEditorId) override;
    // Refreshes the Audio Units set-up dialog, when one exists.
    void OnWindowHidden() override;

    CAudioUnitsHost& GetHost() { return m_host; }

private:
    CAudioUnitsHost m_host;
    // The writer the device made; attached while the chain is loaded.
    std::unique_ptr<CAiffFileWriter> m_pWriter;
};

} // namespace vq
