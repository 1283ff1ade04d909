/*
 * Loads a chain of audio units, wires it up and feeds it MIDI. With a plug-in in use, the
 * instrument is unit 0 and the default output unit 1; otherwise the output stands alone as unit 0.
 * The slots are reserved first and filled by asynchronous completions, and m_nCreated counts the
 * arrivals until it equals the number of slots. Initialize waits for them before it connects
 * neighbours and initializes the units. Since m_units is ordered by index, its first entry
 * receives the messages and its last is the output that is started, stopped and recorded.
 */
#include "Playback/AudioUnits/AudioUnitsHost.h"

#include "Mac/MacMFC/Dialog/VQQtSplashDialog.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Mac/MacOthers/System/MacAudioComponent.h"
#include "Playback/AudioUnits/AiffFileWriter.h"
#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"
#include "Playback/AudioUnits/BuiltInAudioUnits.h"
#include "Playback/PlaybackLogging.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>

#include <cerrno>
#include <cstdlib>
#include <functional>

namespace vq {

CAudioUnitsHost* CAudioUnitsHost::sm_host = nullptr;

namespace {

constexpr uint32_t kAriaSubType = 0x47415241;           // 'GARA'
constexpr uint32_t kAriaManufacturer = 0x47615252;      // 'GaRR'
constexpr uint32_t kOrchestraSubType = 0x4E4B704F;      // 'NKpO'
constexpr uint32_t kOrchestraManufacturer = 0x2D4E492D; // '-NI-'

// Directly on the user-interface thread, otherwise handed to it and waited for.
void ExecInMainThread(const std::function<void()>& function)
{
    QCoreApplication* pApp = QCoreApplication::instance();
    // The direct call matters: a blocking queued call to the current thread would wait for itself
    // forever. Without an application there is no event loop to hand the work to.
    if (pApp == nullptr || QThread::currentThread() == pApp->thread()) {
        function();
        return;
    }
    QMetaObject::invokeMethod(pApp, function, Qt::BlockingQueuedConnection);
}

CString FindPlugin(uint32_t nSubType, uint32_t nManufacturer)
{
    // A component that is not installed gives an empty string, which GetDefaultPlugins leaves out.
    if (CMacAudioComponent::Count(kAudioUnitType_MusicDevice, nSubType, nManufacturer, 0, 0) == 0)
        return CString();
    return CAudioUnitsHost::PluginToString(kAudioUnitType_MusicDevice, nSubType, nManufacturer);
}

} // namespace

CAudioUnitsHost::CAudioUnitsHost()
{
    // The built-in units are registered before components are looked up. This runs for each host
    // and again in DefaultPluginsProperties, so Register has to bear repeated calls.
    CBuiltInAudioUnits::Register();
    sm_host = this;
}

CAudioUnitsHost::~CAudioUnitsHost()
{
    Finalize();
    // A host made later may have taken over sm_host; its pointer must stay.
    if (sm_host == this)
        sm_host = nullptr;
}

bool CAudioUnitsHost::Initialize()
{
    ExecInMainThread([this] {
        // Widgets need a QApplication. With a plain core application, or none, the chain is loaded
        // without a splash.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            LoadPlugins(nullptr);
            return;
        }
        VQQtSplashDialog splash(nullptr);
        QPointer<VQQtSplashDialog> pSplash(&splash);
        // Queued, so loading begins once exec is running and the splash can show.
        QMetaObject::invokeMethod(
            &splash, [this, pSplash] { LoadPlugins(pSplash.data()); }, Qt::QueuedConnection);
        splash.exec();
        // Closed early, the dialog still waits for the units it asked for.
        CAudioComponentRegistry::Get().WaitForInstantiations();
    });
    // This also covers loading without a splash, where nothing has waited yet.
    CAudioComponentRegistry::Get().WaitForInstantiations();

    // The lock is taken after the wait because the completions need the same mutex; one on another
    // thread could not finish while this thread held it and waited.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int nCount = static_cast<int>(m_units.size());
    // Each unit is joined to the next one, so two units need one connection and a lone output
    // needs none. A failed connection is logged and start-up goes on.
    for (int i = 1; i < nCount; ++i) {
        const CAudioUnit* pSource = m_units[i - 1].get();
        const CAudioUnit* pDestination = m_units[i].get();
        if (pSource == nullptr || pDestination == nullptr || !pSource->Connect(*pDestination, 0, 0))
            qCWarning(lcPlayback, "Audio Units of indices %d and %dwas not connected.", i - 1, i);
    }
    for (const auto& [nIndex, pUnit] : m_units) {
        // Unlike a failed connection, a null slot or a unit that does not initialize ends
        // start-up. The units stay in the map until Finalize or the next load clears them.
        if (pUnit == nullptr || !pUnit->Initialize()) {
            const std::string name = pUnit != nullptr ? pUnit->GetComponent().GetName() : std::string();
            qCCritical(lcPlayback, "%s Audio Unit plugin was not initialized.", name.c_str());
            return false;
        }
    }
    if (!m_units.empty() && m_units.rbegin()->second != nullptr)
        m_units.rbegin()->second->SetOutputVolume(kOutputVolume);
    return !m_units.empty();
}

bool CAudioUnitsHost::Finalize()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    bool bAll = true;
    for (const auto& [nIndex, pUnit] : m_units) {
        // A failure is remembered but does not stop the loop, so the remaining units are still
        // uninitialized and the chain is cleared.
        if (pUnit != nullptr && !pUnit->Uninitialize()) {
            qCCritical(lcPlayback, "%s Audio Unit plugin was not uninitialized.",
                       pUnit->GetComponent().GetName().c_str());
            bAll = false;
        }
    }
    ClearUnits();
    return bAll;
}

// Finalize and LoadPlugins both hold m_mutex when they call this.
void CAudioUnitsHost::ClearUnits()
{
    // The output goes first: it pulls from the units before it.
    while (!m_units.empty())
        m_units.erase(std::prev(m_units.end()));
    // The count restarts with the map, or the next load would compare its slots with old arrivals.
    // The writer's notification went with the output unit, so the pointer can simply be dropped.
    m_nCreated = 0;
    m_pWriter = nullptr;
}

bool CAudioUnitsHost::StartEngine()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_units.empty()) {
        qCCritical(lcPlayback, "Audio Units plugins was not loaded.");
        return false;
    }
    // Starting the last unit is enough, as it pulls sound from the one before it. The result says
    // that a chain is loaded, not how Start went.
    if (CAudioUnit* pOutput = m_units.rbegin()->second.get())
        pOutput->Start();
    return true;
}

bool CAudioUnitsHost::StopEngine()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_units.empty()) {
        qCCritical(lcPlayback, "Audio Units plugins was not loaded.");
        return false;
    }
    if (CAudioUnit* pOutput = m_units.rbegin()->second.get())
        pOutput->Stop();
    return true;
}

bool CAudioUnitsHost::OnMidiMessage(uint32_t nMessage)
{
    if (m_units.empty()) {
        qCCritical(lcPlayback, "Audio Units plugins was not loaded.");
        return false;
    }
    CAudioUnit* pUnit = m_units.begin()->second.get();
    if (pUnit == nullptr)
        return false;
    // The message is packed with the status in the lowest byte: 0x7F3C90 becomes 0x90, 0x3C and
    // 0x7F, a note-on for note 60 at velocity 127.
    return pUnit->SendMidiEvent(nMessage & 0xFF, (nMessage >> 8) & 0xFF, (nMessage >> 16) & 0xFF);
}

CAudioUnit* CAudioUnitsHost::GetUnit(int nIndex) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The lookup uses find because operator[] would add an empty slot for an unknown index and
    // change the chain's length.
    const auto it = m_units.find(nIndex);
    if (nIndex < 0 || nIndex >= static_cast<int>(m_units.size()) || it == m_units.end()) {
        qCWarning(lcPlayback, "Unit of index %d is not created.", nIndex);
        return nullptr;
    }
    return it->second.get();
}

bool CAudioUnitsHost::AreUnitsCreated() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Arrivals are counted even when they bring a null unit, so true means that creation has
    // ended, not that it worked. An empty chain also gives true.
    return m_nCreated == static_cast<int>(m_units.size());
}

int CAudioUnitsHost::GetUnitCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return static_cast<int>(m_units.size());
}

void CAudioUnitsHost::SetPlaybackWriter(CAiffFileWriter* pWriter)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Without a chain the writer is not stored, so GetPlaybackWriter will not return it.
    if (m_units.empty()) {
        qCCritical(lcPlayback, "Audio Units plugins was not loaded.");
        return;
    }
    if (CAudioUnit* pOutput = m_units.rbegin()->second.get()) {
        // A notification is removed with the same procedure and writer it was added with. To
        // change writers, pass null first, as CAudioUnitsDevice::CreatePlaybackWriter does; a
        // second writer passed directly would leave the first one's notification in place.
        if (pWriter != nullptr)
            pOutput->AddRenderNotify(&CAiffFileWriter::AURenderProc, pWriter);
        else if (m_pWriter != nullptr)
            pOutput->RemoveRenderNotify(&CAiffFileWriter::AURenderProc, m_pWriter);
    }
    m_pWriter = pWriter;
}

bool CAudioUnitsHost::LoadPlugins(VQQtSplashDialog* pSplash)
{
    CAudioUnitsPluginsModel inUse(CAudioUnitsPluginsModel::kInUseProperty, nullptr);
    inUse.LoadFromProperties();
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        ClearUnits();
    }
    int nNext = 0;
    if (inUse.Count() > 0) {
        {
            // Both slots are reserved before the first request. With one slot, a quick first
            // arrival would make 1 equal 1 and close the splash while the output was still to
            // come.
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            m_units[0] = nullptr;
            m_units[1] = nullptr;
        }
        // Row 0 alone is loaded; further rows just log a warning.
        const CAudioUnitsPluginsModel::AUPlugin* pMain = inUse.GetAUPlugin(0);
        AddPlugin(pSplash, 0, pMain->m_nType, pMain->m_nSubType, pMain->m_nManufacturer);
        for (int nRow = 1; nRow < inUse.Count(); ++nRow)
            qCWarning(lcPlayback, "Only one plugin is available at the same time");
        nNext = 1;
    } else {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_units[0] = nullptr;
    }
    // The output gets the highest index, because other methods find it as the last entry.
    AddPlugin(pSplash, nNext, kAudioUnitType_Output, kAudioUnitSubType_DefaultOutput, kAudioUnitManufacturer_Apple);
    return true;
}

bool CAudioUnitsHost::AddPlugin(VQQtSplashDialog* pSplash, int nIndex, uint32_t nType, uint32_t nSubType,
                                uint32_t nManufacturer)
{
    const CMacAudioComponent component(0, nType, nSubType, nManufacturer, 0, 0);
    const std::string name = component.GetName();
    qCInfo(lcPlayback, "%s component %s async creation", name.c_str(),
           component.RequiresAsyncCreation() ? "requires" : "does not require");
    qCInfo(lcPlayback, "%s component %s V3 AudioUnit", name.c_str(), component.IsV3AudioUnit() ? "is" : "is not");
    QPointer<VQQtSplashDialog> pDialog(pSplash);
    // The completion may run at once or later on another thread, so it locks the map itself. It
    // uses this, so the host must outlive the request; Initialize waits for that reason too.
    component.CreateUnitAsync([this, nIndex, pDialog](std::unique_ptr<CAudioUnit>& pUnit) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_units[nIndex] = std::move(pUnit);
        ++m_nCreated;
        // The arrival that fills the last slot closes the splash. The call is queued to the
        // application's thread, since widgets may be touched only there, and pDialog is null if
        // the splash has gone.
        if (m_nCreated == static_cast<int>(m_units.size()) && QCoreApplication::instance() != nullptr)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [pDialog] {
                    if (pDialog != nullptr)
                        pDialog->done(0);
                },
                Qt::QueuedConnection);
    });
    // True means that the request was made; success shows later in the slot.
    return true;
}

bool CAudioUnitsHost::StringToPlugin(const CString& strText, uint32_t& nType, uint32_t& nSubType,
                                     uint32_t& nManufacturer)
{
    const char* p = strText.GetString();
    long nValues[3] = {};
    // Reads three decimal numbers separated by white space. Clearing errno first lets ERANGE be
    // told from an older error. "1 2" fails at the third number.
    for (long& nValue : nValues) {
        char* pEnd = nullptr;
        errno = 0;
        nValue = std::strtol(p, &pEnd, 10);
        if (pEnd == p || errno == ERANGE)
            return false;
        p = pEnd;
    }
    // Text after the third number, even a space, is refused. The outputs are written after this
    // check, so a failure leaves them unchanged.
    if (*p != '\0')
        return false;
    nType = static_cast<uint32_t>(nValues[0]);
    nSubType = static_cast<uint32_t>(nValues[1]);
    nManufacturer = static_cast<uint32_t>(nValues[2]);
    return true;
}

CString CAudioUnitsHost::PluginToString(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer)
{
    CString strText;
    // The codes are printed as signed numbers and StringToPlugin's casts restore them: 0xFFFFFFFE
    // is written as -2 and read back as 0xFFFFFFFE.
    strText.Format("%d %d %d", static_cast<int>(nType), static_cast<int>(nSubType), static_cast<int>(nManufacturer));
    return strText;
}

std::vector<CString> CAudioUnitsHost::GetDefaultPlugins()
{
    std::vector<CString> plugins;
    // The order counts: DefaultPluginsProperties puts the first instrument in the resulting
    // library in use.
    for (const CString& strPlugin : {FindAppleDLSMusicDevice(), FindAriaPlayerPlugin(), FindPersonalOrchestraPlugin()})
        if (!strPlugin.IsEmpty())
            plugins.push_back(strPlugin);
    return plugins;
}

CString CAudioUnitsHost::FindAppleDLSMusicDevice()
{
    return FindPlugin(kAudioUnitSubType_DLSSynth, kAudioUnitManufacturer_Apple);
}

CString CAudioUnitsHost::FindAriaPlayerPlugin()
{
    return FindPlugin(kAriaSubType, kAriaManufacturer);
}

CString CAudioUnitsHost::FindPersonalOrchestraPlugin()
{
    return FindPlugin(kOrchestraSubType, kOrchestraManufacturer);
}

std::pair<CString, CString> CAudioUnitsHost::DefaultPluginsProperties()
{
    CBuiltInAudioUnits::Register();
    CAudioUnitsPluginsModel library(CAudioUnitsPluginsModel::kLibraryProperty, nullptr);
    for (const CString& strPlugin : GetDefaultPlugins()) {
        uint32_t nType = 0;
        uint32_t nSubType = 0;
        uint32_t nManufacturer = 0;
        if (StringToPlugin(strPlugin, nType, nSubType, nManufacturer))
            library.AddMacPlugin(nType, nSubType, nManufacturer);
    }
    CAudioUnitsPluginsModel inUse(CAudioUnitsPluginsModel::kInUseProperty, nullptr);
    for (int nRow = 0; nRow < library.Count(); ++nRow) {
        const CNativePluginsModel::Plugin* pPlugin = library.GetPlugin(nRow);
        if (pPlugin->IsInstrument()) {
            // The library keeps its own entry. The copy alone gets the main flag and passes to the
            // in-use model, which takes ownership.
            std::unique_ptr<CNativePluginsModel::Plugin> pMain = pPlugin->Clone();
            pMain->m_nFlags |= CNativePluginsModel::Plugin::kMain;
            inUse.AddPlugin(std::move(pMain));
            // One instrument is enough, since LoadPlugins uses just the first row. If no
            // instrument is found, the in-use list stays empty.
            break;
        }
    }
    // Callers must keep to this order: the library text first, then the in-use text.
    return {CString(library.ComposeProperties()), CString(inUse.ComposeProperties())};
}

} // namespace vq
