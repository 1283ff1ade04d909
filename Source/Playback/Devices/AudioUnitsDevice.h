#pragma once
// The plug-in instrument device ("Audio Units"). This platform has no plug-in host yet, so the
// device never initialises and opening it fails; its messages would take the base's
// expression path.

#include "Playback/Devices/NativeSoundsDevice.h"

namespace vq {

class CAudioUnitsDevice : public CNativeSoundsDevice
{
public:
    CAudioUnitsDevice() : CNativeSoundsDevice(kAudioUnits) {}
    ~CAudioUnitsDevice() override { ClearEditors(); }

    bool Initialize() override { return false; }
    bool Finalize() override
    {
        ClearEditors();
        return true;
    }
    bool Reset() override { return false; }
    std::optional<uint32_t> GetVolume() const override { return std::nullopt; }
    bool SetVolume(uint32_t) override { return false; }
    bool OnMidiMessage(uint32_t) override { return false; }
};

} // namespace vq
