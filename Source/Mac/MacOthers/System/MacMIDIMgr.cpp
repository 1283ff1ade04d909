#include "Mac/MacOthers/System/MacMIDIMgr.h"

#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <RtMidi.h>
#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace vq {

std::atomic<CMacMIDIMgr*> CMacMIDIMgr::sm_manager{nullptr};

namespace {

constexpr const char* kInClientName = "VQMIDIIn";
constexpr const char* kOutClientName = "VQMIDIOut";
constexpr const char* kPortName = "VQMIDIPort";
constexpr unsigned int kInputQueueLimit = 100;
constexpr const char* kBackEndVariable = "VQ_MIDI_API";

// RtMidi writes to std::cerr while its objects are made, before an error callback can be set;
// those lines go to the log instead.
class ScopedCerrToLog
{
public:
    ScopedCerrToLog() : m_lock(Mutex()), m_pPrevious(std::cerr.rdbuf(&m_buffer)) {}
    ~ScopedCerrToLog()
    {
        std::cerr.rdbuf(m_pPrevious);
        std::istringstream lines(m_buffer.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                qCWarning(lcCore, "RtMidi: %s", line.c_str());
    }
    ScopedCerrToLog(const ScopedCerrToLog&) = delete;
    ScopedCerrToLog& operator=(const ScopedCerrToLog&) = delete;

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    std::lock_guard<std::mutex> m_lock;
    std::stringbuf m_buffer;
    std::streambuf* m_pPrevious;
};

void LogJackError(const char* pszText)
{
    qCWarning(lcCore, "JACK: %s", pszText);
}

void LogJackInfo(const char* pszText)
{
    qCInfo(lcCore, "JACK: %s", pszText);
}

void LogAlsaError(const char* pszFile, int nLine, const char* pszFunction, int nError, const char* pszFormat, ...)
{
    char text[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(text, sizeof text, pszFormat, args);
    va_end(args);
    qCWarning(lcCore, "ALSA: %s:%d (%s) %s%s%s", pszFile, nLine, pszFunction, text, nError != 0 ? ": " : "",
              nError != 0 ? snd_strerror(nError) : "");
}

// libjack and ALSA write to standard error unless told otherwise; once for the process.
void RouteLibraryMessages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(&LogJackError);
        jack_set_info_function(&LogJackInfo);
        snd_lib_error_set_handler(&LogAlsaError);
    });
}

const char* BackEndName(CMacMIDIMgr::EBackEnd eBackEnd)
{
    switch (eBackEnd) {
    case CMacMIDIMgr::EBackEnd::Alsa:
        return "ALSA";
    case CMacMIDIMgr::EBackEnd::Jack:
        return "JACK";
    case CMacMIDIMgr::EBackEnd::None:
        break;
    }
    return "none";
}

RtMidi::Api ToRtMidiApi(CMacMIDIMgr::EBackEnd eBackEnd)
{
    return eBackEnd == CMacMIDIMgr::EBackEnd::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
}

// The back ends to try, in order, from VQ_MIDI_API.
std::vector<CMacMIDIMgr::EBackEnd> BackEndsToTry()
{
    using EBackEnd = CMacMIDIMgr::EBackEnd;
    const QByteArray value = qgetenv(kBackEndVariable);
    if (value == "alsa")
        return {EBackEnd::Alsa};
    if (value == "jack")
        return {EBackEnd::Jack};
    if (value == "none")
        return {};
    if (!value.isEmpty())
        qCWarning(lcCore, "%s=%s names no MIDI back end (alsa, jack, none); trying ALSA, then JACK", kBackEndVariable,
                  value.constData());
    return {EBackEnd::Alsa, EBackEnd::Jack};
}

// RtMidi's JACK objects come up without a server too, but then leak their buffers on every
// count of the ports; so JACK is taken only when a server answers.
bool JackServerReachable()
{
    jack_status_t status{};
    jack_client_t* pClient = jack_client_open("VQMIDIProbe", JackNoStartServer, &status);
    if (pClient == nullptr) {
        qCInfo(lcCore, "MIDI ports: no JACK server is running");
        return false;
    }
    jack_client_close(pClient);
    return true;
}

void OnRtMidiError(RtMidiError::Type eType, const std::string& text, void* pUserData)
{
    const bool bWarning = eType == RtMidiError::WARNING || eType == RtMidiError::DEBUG_WARNING;
    if (bWarning) {
        qCInfo(lcCore, "RtMidi: %s", text.c_str());
        return;
    }
    qCWarning(lcCore, "RtMidi: %s", text.c_str());
    static_cast<std::atomic<bool>*>(pUserData)->store(true);
}

} // namespace

// An RtMidi object with the error flag its error callback raises: with a callback set, RtMidi
// reports errors through it instead of throwing.
struct CMacMIDIMgr::OutPort
{
    ~OutPort();

    std::unique_ptr<RtMidiOut> pMidi;
    std::atomic<bool> bFailed{false};
};

struct CMacMIDIMgr::InPort
{
    std::unique_ptr<RtMidiIn> pMidi;
    std::atomic<bool> bFailed{false};
    MIDIINPROC pCallback = nullptr;
    uint32_t dwInstance = 0;
    std::atomic<uint32_t> nStartTime{0};
    // Messages are handed on between InStart and InStop and dropped otherwise.
    std::atomic<bool> bStarted{false};
};

namespace {

template <typename Port>
void SetErrorCallback(Port& port)
{
    port.pMidi->setErrorCallback(&OnRtMidiError, &port.bFailed);
}

// Runs one RtMidi call on the port; false when it reported an error.
template <typename Port, typename Call>
bool Guarded(Port& port, Call call)
{
    port.bFailed = false;
    try {
        call(*port.pMidi);
    } catch (const RtMidiError& error) {
        qCWarning(lcCore, "RtMidi: %s", error.getMessage().c_str());
        return false;
    }
    return !port.bFailed.exchange(false);
}

// RtMidi's JACK objects take their port and their buffers away while their client is active, so
// a process cycle that has just found the port still there reads a port or a buffer that is gone:
// now and then a crash inside a libjack thread under load. The input unregisters its port under a
// running cycle; the output's close waits for one cycle to send what is queued, and the next cycle
// may already be reading the output's queue when the object frees it. Deactivating the client
// ends every process cycle before either goes. RtMidi does not hand out its client; in 5.0.0 it is
// the first field of the object's JACK data, which a new version must be checked for again.
static_assert(std::string_view(RTMIDI_VERSION) == "5.0.0", "check where RtMidi keeps its JACK client");

struct RtMidiApiOf : RtMidiIn
{
    static MidiApi* Get(RtMidi& midi) { return midi.*(&RtMidiApiOf::rtapi_); }
};

struct ApiDataOf : MidiApi
{
    static void* Get(MidiApi& api) { return api.*(&ApiDataOf::apiData_); }
};

// Stops the object's JACK client from processing; nothing for other back ends.
void DeactivateJack(RtMidi& midi)
{
    MidiApi* pApi = RtMidiApiOf::Get(midi);
    if (pApi == nullptr || pApi->getCurrentApi() != RtMidi::UNIX_JACK)
        return;
    void* pData = ApiDataOf::Get(*pApi);
    jack_client_t* pClient = pData != nullptr ? *static_cast<jack_client_t**>(pData) : nullptr;
    if (pClient != nullptr)
        jack_deactivate(pClient);
}

std::unique_ptr<CMacMIDIMgr::OutPort> MakeOutPort(CMacMIDIMgr::EBackEnd eBackEnd)
{
    auto pPort = std::make_unique<CMacMIDIMgr::OutPort>();
    try {
        ScopedCerrToLog toLog;
        pPort->pMidi = std::make_unique<RtMidiOut>(ToRtMidiApi(eBackEnd), kOutClientName);
    } catch (const RtMidiError&) {
        return nullptr; // already logged from std::cerr
    }
    SetErrorCallback(*pPort);
    return pPort;
}

std::unique_ptr<CMacMIDIMgr::InPort> MakeInPort(CMacMIDIMgr::EBackEnd eBackEnd)
{
    auto pPort = std::make_unique<CMacMIDIMgr::InPort>();
    try {
        ScopedCerrToLog toLog;
        pPort->pMidi = std::make_unique<RtMidiIn>(ToRtMidiApi(eBackEnd), kInClientName, kInputQueueLimit);
    } catch (const RtMidiError&) {
        return nullptr;
    }
    SetErrorCallback(*pPort);
    return pPort;
}

// The port's name on the object; empty when it has none.
template <typename Port>
std::string PortName(Port& port, uint32_t uPort)
{
    std::string name;
    unsigned int nCount = 0;
    if (!Guarded(port, [&](auto& midi) { nCount = midi.getPortCount(); }) || uPort >= nCount)
        return name;
    if (!Guarded(port, [&](auto& midi) { name = midi.getPortName(uPort); }))
        name.clear();
    return name;
}

// The number of the named port on another object of the same back end; ports may be listed in
// another order there, or be gone.
template <typename Port>
bool FindPort(Port& port, const std::string& name, unsigned int& nFound)
{
    unsigned int nCount = 0;
    if (!Guarded(port, [&](auto& midi) { nCount = midi.getPortCount(); }))
        return false;
    for (unsigned int i = 0; i < nCount; ++i) {
        std::string candidate;
        if (Guarded(port, [&](auto& midi) { candidate = midi.getPortName(i); }) && candidate == name) {
            nFound = i;
            return true;
        }
    }
    return false;
}

void CopyPortName(const std::string& name, char (&szPname)[kMaxPnameLen])
{
    const size_t nLength = std::min(name.size(), static_cast<size_t>(kMaxPnameLen - 1));
    std::memcpy(szPname, name.data(), nLength);
    szPname[nLength] = '\0';
}

// The first nSize bytes of a port's capabilities: its name, cut to fit, and for an output its
// technology; zero elsewhere.
template <typename Caps, typename NamePort>
MMRESULT CopyDevCaps(uint32_t uPort, Caps* pCaps, uint32_t nSize, NamePort namePort)
{
    if (pCaps == nullptr || nSize > sizeof(Caps))
        return kMMSysErrInvalidParam;
    if (nSize == 0)
        return kMMSysErrNoError;
    CMacMIDIMgr* pManager = CMacMIDIMgr::sm_manager.load();
    if (pManager == nullptr)
        return kMMSysErrError;
    const std::string name = namePort(*pManager, uPort);
    if (name.empty())
        return kMMSysErrBadDeviceID;
    Caps caps{};
    CopyPortName(name, caps.szPname);
    if constexpr (std::is_same_v<Caps, tagMIDIOUTCAPSA>)
        caps.wTechnology = kModMidiPort;
    std::memcpy(pCaps, &caps, nSize);
    return kMMSysErrNoError;
}

bool CloseInPort(CMacMIDIMgr::InPort& port)
{
    return Guarded(port, [](RtMidiIn& midi) {
        if (!midi.isPortOpen())
            return;
        DeactivateJack(midi);
        midi.closePort();
    });
}

} // namespace

// However the port goes (its close, the manager's end): the close first, which sends what is
// queued, then no more process cycles, then the object.
CMacMIDIMgr::OutPort::~OutPort()
{
    if (pMidi == nullptr)
        return;
    Guarded(*this, [](RtMidiOut& midi) {
        if (midi.isPortOpen())
            midi.closePort();
    });
    DeactivateJack(*pMidi);
}

CMacMIDIMgr::CMacMIDIMgr()
{
    sm_manager = this;
}

CMacMIDIMgr::~CMacMIDIMgr()
{
    sm_manager = nullptr;
    // The input ports go first and outside the lock: deleting one waits for the thread that
    // delivers its messages, and a callback there may be sending an echo through this manager.
    std::vector<std::unique_ptr<InPort>> inPorts;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        inPorts.swap(m_inPorts);
    }
    for (const std::unique_ptr<InPort>& pPort : inPorts)
        CloseInPort(*pPort);
    inPorts.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outPorts.clear();
    m_pIn.reset();
    m_pOut.reset();
}

bool CMacMIDIMgr::Initialize()
{
    RouteLibraryMessages();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pIn.reset();
    m_pOut.reset();
    m_eBackEnd = EBackEnd::None;
    for (const EBackEnd eBackEnd : BackEndsToTry()) {
        if (eBackEnd == EBackEnd::Jack && !JackServerReachable())
            continue;
        std::unique_ptr<InPort> pIn = MakeInPort(eBackEnd);
        std::unique_ptr<OutPort> pOut = pIn != nullptr ? MakeOutPort(eBackEnd) : nullptr;
        if (pIn != nullptr && pOut != nullptr) {
            m_pIn = std::move(pIn);
            m_pOut = std::move(pOut);
            m_eBackEnd = eBackEnd;
            break;
        }
    }
    // Without a back end the program still plays through its own sound devices.
    qCInfo(lcCore, "MIDI ports: %s", BackEndName(m_eBackEnd));
    return true;
}

uint32_t CMacMIDIMgr::OutGetNumDevs()
{
    CMacMIDIMgr* pManager = sm_manager.load();
    if (pManager == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(pManager->m_mutex);
    unsigned int nCount = 0;
    if (pManager->m_pOut == nullptr
        || !Guarded(*pManager->m_pOut, [&](RtMidiOut& midi) { nCount = midi.getPortCount(); }))
        return 0;
    return nCount;
}

uint32_t CMacMIDIMgr::InGetNumDevs()
{
    return 0;
}

MMRESULT CMacMIDIMgr::OutGetDevCaps(uint32_t uPort, tagMIDIOUTCAPSA* pCaps, uint32_t nSize)
{
    return CopyDevCaps(uPort, pCaps, nSize, [](CMacMIDIMgr& manager, uint32_t uNamed) {
        std::lock_guard<std::mutex> lock(manager.m_mutex);
        return manager.m_pOut != nullptr ? PortName(*manager.m_pOut, uNamed) : std::string();
    });
}

MMRESULT CMacMIDIMgr::InGetDevCaps(uint32_t uPort, tagMIDIINCAPSA* pCaps, uint32_t nSize)
{
    return CopyDevCaps(uPort, pCaps, nSize, [](CMacMIDIMgr& manager, uint32_t uNamed) {
        std::lock_guard<std::mutex> lock(manager.m_mutex);
        return manager.m_pIn != nullptr ? PortName(*manager.m_pIn, uNamed) : std::string();
    });
}

MMRESULT CMacMIDIMgr::OutOpen(HMIDIOUT* phOut, uint32_t uPort, MIDIOUTPROC, uint32_t, uint32_t dwFlags)
{
    return OpenOutPort(phOut, uPort, dwFlags, kMMSysErrError);
}

MMRESULT CMacMIDIMgr::OutOpenRtMidi(HMIDIOUT* phOut, uint32_t uPort, MIDIOUTPROC, uint32_t, uint32_t dwFlags)
{
    return OpenOutPort(phOut, uPort, dwFlags, kMMSysErrInvalidParam);
}

MMRESULT CMacMIDIMgr::OpenOutPort(HMIDIOUT* phOut, uint32_t uPort, uint32_t dwFlags, MMRESULT nFlagsError)
{
    if (dwFlags != 0)
        return nFlagsError;
    if (phOut == nullptr)
        return kMMSysErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string name = m_pOut != nullptr ? PortName(*m_pOut, uPort) : std::string();
    if (name.empty())
        return kMMSysErrBadDeviceID;
    // A port of its own for every handle: words sent to one port never leave through another,
    // and closing one handle leaves the others open.
    std::unique_ptr<OutPort> pPort;
    try {
        pPort = MakeOutPort(m_eBackEnd);
    } catch (const std::bad_alloc&) {
        return kMMSysErrNoMemory;
    }
    unsigned int nFound = 0;
    if (pPort == nullptr || !FindPort(*pPort, name, nFound))
        return kMMSysErrError;
    if (!Guarded(*pPort, [&](RtMidiOut& midi) { midi.openPort(nFound, kPortName); }))
        return kMMSysErrError;
    *phOut = pPort->pMidi.get();
    m_outPorts.push_back(std::move(pPort));
    return kMMSysErrNoError;
}

CMacMIDIMgr::OutPort* CMacMIDIMgr::FindOut(HMIDIOUT hOut)
{
    const auto it = std::find_if(m_outPorts.begin(), m_outPorts.end(), [hOut](const std::unique_ptr<OutPort>& p) {
        return hOut != nullptr && p->pMidi.get() == hOut;
    });
    return it != m_outPorts.end() ? it->get() : nullptr;
}

CMacMIDIMgr::InPort* CMacMIDIMgr::FindIn(HMIDIIN hIn)
{
    const auto it = std::find_if(m_inPorts.begin(), m_inPorts.end(), [hIn](const std::unique_ptr<InPort>& p) {
        return hIn != nullptr && p->pMidi.get() == hIn;
    });
    return it != m_inPorts.end() ? it->get() : nullptr;
}

MMRESULT CMacMIDIMgr::OutClose(HMIDIOUT hOut)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    OutPort* pPort = FindOut(hOut);
    if (pPort == nullptr)
        return kMMSysErrError;
    const bool bClosed = Guarded(*pPort, [](RtMidiOut& midi) {
        if (midi.isPortOpen())
            midi.closePort();
    });
    std::erase_if(m_outPorts, [pPort](const std::unique_ptr<OutPort>& p) { return p.get() == pPort; });
    return bClosed ? kMMSysErrNoError : kMMSysErrError;
}

MMRESULT CMacMIDIMgr::OutReset(HMIDIOUT)
{
    return kMMSysErrNoError;
}

MMRESULT CMacMIDIMgr::OutGetVolume(HMIDIOUT, uint32_t*)
{
    return kMMSysErrNotSupported;
}

MMRESULT CMacMIDIMgr::OutSetVolume(HMIDIOUT, uint32_t)
{
    return kMMSysErrNotSupported;
}

MMRESULT CMacMIDIMgr::OutShortMsg(HMIDIOUT hOut, uint32_t dwMsg)
{
    if (hOut == nullptr)
        return kMMSysErrError;
    return OutShortMsgRtMidi(hOut, dwMsg);
}

MMRESULT CMacMIDIMgr::OutShortMsgRtMidi(HMIDIOUT hOut, uint32_t dwMsg)
{
    const uint32_t nSize = GetMsgSize(static_cast<uint8_t>(dwMsg & 0xFF));
    if (nSize == 0)
        return kMidiErrBadOpenMode;
    const unsigned char bytes[3] = {static_cast<unsigned char>(dwMsg), static_cast<unsigned char>(dwMsg >> 8),
                                    static_cast<unsigned char>(dwMsg >> 16)};
    std::lock_guard<std::mutex> lock(m_mutex);
    OutPort* pPort = FindOut(hOut);
    if (pPort == nullptr)
        return kMMSysErrError;
    return Guarded(*pPort, [&](RtMidiOut& midi) { midi.sendMessage(bytes, nSize); }) ? kMMSysErrNoError
                                                                                     : kMMSysErrError;
}

MMRESULT CMacMIDIMgr::InOpen(HMIDIIN* phIn, uint32_t uPort, MIDIINPROC pCallback, uint32_t dwInstance, uint32_t dwFlags)
{
    if (phIn == nullptr || pCallback == nullptr || dwFlags != kCallbackFunction)
        return kMMSysErrInvalidParam;
    HMIDIIN hIn = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string name = m_pIn != nullptr ? PortName(*m_pIn, uPort) : std::string();
        if (name.empty())
            return kMMSysErrBadDeviceID;
        std::unique_ptr<InPort> pPort;
        try {
            pPort = MakeInPort(m_eBackEnd);
        } catch (const std::bad_alloc&) {
            return kMMSysErrNoMemory;
        }
        unsigned int nFound = 0;
        if (pPort == nullptr || !FindPort(*pPort, name, nFound))
            return kMMSysErrError;
        pPort->pCallback = pCallback;
        pPort->dwInstance = dwInstance;
        // System exclusive and active sensing are dropped; timing clocks drive the external clock.
        if (!Guarded(*pPort, [&](RtMidiIn& midi) {
                midi.ignoreTypes(true, false, true);
                // The callback is in place from the start: without one RtMidi queues what
                // arrives and, once its queue is full, complains on standard error.
                midi.setCallback(&CoreMIDIInputProc, pPort.get());
                midi.openPort(nFound, kPortName);
            }))
            return kMMSysErrError;
        hIn = pPort->pMidi.get();
        m_inPorts.push_back(std::move(pPort));
    }
    *phIn = hIn;
    pCallback(hIn, kMimOpen, dwInstance, 0, 0);
    return kMMSysErrNoError;
}

MMRESULT CMacMIDIMgr::InClose(HMIDIIN hIn)
{
    std::unique_ptr<InPort> pPort;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find_if(m_inPorts.begin(), m_inPorts.end(), [hIn](const std::unique_ptr<InPort>& p) {
            return hIn != nullptr && p->pMidi.get() == hIn;
        });
        if (it == m_inPorts.end())
            return kMMSysErrError;
        pPort = std::move(*it);
        m_inPorts.erase(it);
    }
    // Outside the lock: closing waits for the thread that delivers the port's messages, and a
    // callback there may be sending an echo through this manager.
    const bool bClosed = CloseInPort(*pPort);
    pPort.reset();
    return bClosed ? kMMSysErrNoError : kMMSysErrError;
}

MMRESULT CMacMIDIMgr::InStart(HMIDIIN hIn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    InPort* pPort = FindIn(hIn);
    if (pPort == nullptr)
        return kMMSysErrInvalidParam;
    pPort->nStartTime = timeGetTime();
    pPort->bStarted = true;
    return kMMSysErrNoError;
}

MMRESULT CMacMIDIMgr::InStop(HMIDIIN hIn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    InPort* pPort = FindIn(hIn);
    if (pPort == nullptr)
        return kMMSysErrInvalidParam;
    pPort->bStarted = false;
    return kMMSysErrNoError;
}

MMRESULT CMacMIDIMgr::InReset(HMIDIIN)
{
    return kMMSysErrNoError;
}

void CMacMIDIMgr::CoreMIDIInputProc(double, std::vector<unsigned char>* pMessage, void* pUserData)
{
    // Runs on RtMidi's thread and takes no lock: the port lives until its object is deleted,
    // which stops this thread first.
    const InPort* pPort = static_cast<const InPort*>(pUserData);
    if (sm_manager.load() == nullptr || pPort == nullptr || !pPort->bStarted || pPort->pCallback == nullptr
        || pMessage == nullptr)
        return;
    DeliverInput(*pMessage, pPort->pCallback, pPort->pMidi.get(), pPort->dwInstance, timeGetTime() - pPort->nStartTime);
}

void CMacMIDIMgr::DeliverInput(const std::vector<unsigned char>& message, MIDIINPROC pCallback, HMIDIIN hIn,
                               uint32_t dwInstance, uint32_t dwTime)
{
    if (message.empty() || pCallback == nullptr)
        return;
    const uint32_t nSize = GetMsgSize(message[0]);
    // A message shorter than its status says is not read past its end; extra bytes are dropped.
    if (nSize == 0 || message.size() < nSize)
        return;
    // Data bytes are 7 bits: a faulty device's high bit would make a key or controller number that
    // indexes past the 128 entries of whoever reads it.
    uint32_t dwPacked = message[0];
    for (uint32_t i = 1; i < nSize; ++i)
        dwPacked |= (static_cast<uint32_t>(message[i]) & 0x7Fu) << (8 * i);
    pCallback(hIn, kMimData, dwInstance, dwPacked, dwTime);
}

uint32_t CMacMIDIMgr::GetMsgSize(uint8_t nStatus)
{
    if (nStatus < 0x80)
        return 0;
    if (nStatus < 0xF0) {
        static constexpr uint32_t kChannelSizes[7] = {3, 3, 3, 3, 2, 2, 3}; // 0x8n to 0xEn
        return kChannelSizes[(nStatus >> 4) - 8];
    }
    switch (nStatus) {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    case 0xF0:
    case 0xF4:
    case 0xF5:
        return 0;
    default:
        return 1; // 0xF6 to 0xFF
    }
}

} // namespace vq
