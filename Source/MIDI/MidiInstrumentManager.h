#pragma once
// The MIDI instrument manager: the one object that opens the MIDI devices and assigns
// instruments to them. The devices are not reached on this platform yet, so the manager holds
// nothing but its place as the program's one instance.

namespace vq {

class CMidiInstrumentManager
{
public:
    // The manager while one exists; its constructor sets it and its destructor clears it.
    static inline CMidiInstrumentManager* m_pInstance = nullptr;

    CMidiInstrumentManager() { m_pInstance = this; }
    ~CMidiInstrumentManager()
    {
        if (m_pInstance == this)
            m_pInstance = nullptr;
    }
    CMidiInstrumentManager(const CMidiInstrumentManager&) = delete;
    CMidiInstrumentManager& operator=(const CMidiInstrumentManager&) = delete;
};

} // namespace vq
