#pragma once
// The table of software sound devices (the sound-font synthesisers). No device is made on this
// platform yet: the table is empty, and deleting its devices only counts that it was asked.

namespace vq {

class CNativeSoundsDevice;

class CNativeSoundsPlayer
{
public:
    // The table, made on the first call.
    static CNativeSoundsPlayer* GetInstance()
    {
        static CNativeSoundsPlayer s_player;
        return &s_player;
    }

    // Finalises and deletes every software device.
    void DeleteDevices() { ++m_nDeleteCount; }
    // How often the devices were deleted; a shut-down deletes them once.
    int GetDeleteCount() const { return m_nDeleteCount; }
    int GetDeviceCount() const { return 0; }
    // The device of a kind (CNativeSoundsDevice::Device); null, as no device is made yet.
    CNativeSoundsDevice* GetDevice(int) const { return nullptr; }

private:
    CNativeSoundsPlayer() = default;

    int m_nDeleteCount = 0;
};

} // namespace vq
