#pragma once
// The chain of audio units that the "Audio Units" device plays through: the main instrument of
// the plug-ins in use at index 0 and the default output behind it (the output alone when no
// instrument is chosen). MIDI goes to index 0; audio flows from each unit into the next, and a
// playback writer listens to the output's render cycles. It also gives the default values of the
// two plug-in lists. Units are requested asynchronously while a splash dialog shows on the
// user-interface thread, and arrive under the host's lock.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vq {

class CAiffFileWriter;
class CAudioUnit;
class VQQtSplashDialog;

class CAudioUnitsHost
{
public:
    static constexpr float kOutputVolume = 1.2f;

    CAudioUnitsHost();
    virtual ~CAudioUnitsHost();
    CAudioUnitsHost(const CAudioUnitsHost&) = delete;
    CAudioUnitsHost& operator=(const CAudioUnitsHost&) = delete;

    // Loads, connects and initialises the chain, and sets the output's volume.
    virtual bool Initialize();
    // Uninitialises every unit and empties the chain; false when one would not uninitialise.
    virtual bool Finalize();

    // Both answer whether the chain is loaded, whatever the output answered.
    bool StartEngine();
    bool StopEngine();
    bool OnMidiMessage(uint32_t nMessage);
    // None, and a warning, past the chain; none while the unit has not arrived.
    CAudioUnit* GetUnit(int nIndex) const;
    bool AreUnitsCreated() const;
    int GetUnitCount() const;
    // The writer then listens to the output; none detaches the one attached.
    void SetPlaybackWriter(CAiffFileWriter* pWriter);
    CAiffFileWriter* GetPlaybackWriter() const { return m_pWriter; }

    bool LoadPlugins(VQQtSplashDialog* pSplash);
    bool AddPlugin(VQQtSplashDialog* pSplash, int nIndex, uint32_t nType, uint32_t nSubType, uint32_t nManufacturer);

    // Plug-in text: type, subtype and manufacturer in decimal, one blank between.
    static bool StringToPlugin(const CString& strText, uint32_t& nType, uint32_t& nSubType, uint32_t& nManufacturer);
    static CString PluginToString(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer);
    static std::vector<CString> GetDefaultPlugins();
    static CString FindAppleDLSMusicDevice();
    static CString FindAriaPlayerPlugin();
    static CString FindPersonalOrchestraPlugin();
    // The library's and the in-use list's default settings strings.
    static std::pair<CString, CString> DefaultPluginsProperties();

    // The host made last, null once it is gone.
    static CAudioUnitsHost* sm_host;

private:
    void ClearUnits();

    std::map<int, std::unique_ptr<CAudioUnit>> m_units;
    int m_nCreated = 0;
    mutable std::recursive_mutex m_mutex;
    CAiffFileWriter* m_pWriter = nullptr;
};

} // namespace vq
