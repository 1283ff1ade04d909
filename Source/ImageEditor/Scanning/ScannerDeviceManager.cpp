/*
 * Puts a replaceable platform part behind one interface for listing devices, selecting one and
 * acquiring pages. That part may be absent after Release, so the methods that use it test for it
 * first and then do nothing or return an empty or default value. A refresh waits on a worker
 * thread, but the list itself is read later in a task on the application's thread. For a scan the
 * capabilities are set and applied first; AcquireImage then runs AcquireStep under a progress
 * interface, which carries the raw record back.
 */
#include "ImageEditor/Scanning/ScannerDeviceManager.h"

#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"
#include "ImageEditor/Scanning/ScanningLogging.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"

#include <QtCore/QCoreApplication>

#include <thread>
#include <utility>

namespace vq {

namespace {

// Null while no application object is registered, so callers test it.
IPropertiesOwner* PropertiesOwner()
{
    return CGProperties::getInstance().m_pApp;
}

} // namespace

CScannerDeviceManager& CScannerDeviceManager::Get()
{
    static CScannerDeviceManager manager;
    return manager;
}

CScannerDeviceManager::CScannerDeviceManager()
    : CScannerDeviceManager(std::make_unique<CScannerDeviceManagerPimplSane>())
{}

// m_self holds a pointer to this manager and refresh tasks keep only a weak reference to it. Once
// the manager is gone the reference cannot be locked, and a task still in the queue does nothing.
CScannerDeviceManager::CScannerDeviceManager(std::unique_ptr<CScannerDeviceManagerPimpl> pimpl)
    : m_pimpl(std::move(pimpl)), m_self(std::make_shared<CScannerDeviceManager*>(this))
{
    m_capabilities.m_reserved1 = 1;
    m_capabilities.m_pixelDataType = CScannerDeviceCapabilities::kGrey;
    m_capabilities.m_threshold = 200.0f;
    m_capabilities.m_reserved6 = 1.0f;
    m_capabilities.m_resolution = 100.0f;
    m_capabilities.m_reserved7 = 100.0f;
}

CScannerDeviceManager::~CScannerDeviceManager()
{
    WaitForRefresh();
    m_pimpl.reset();
}

void CScannerDeviceManager::Create()
{
    Create(std::make_unique<CScannerDeviceManagerPimplSane>());
}

// The new part is in place before the old one is destroyed, so m_pimpl never points to a part that
// is being torn down.
void CScannerDeviceManager::Create(std::unique_ptr<CScannerDeviceManagerPimpl> pimpl)
{
    std::unique_ptr<CScannerDeviceManagerPimpl> old = std::exchange(m_pimpl, std::move(pimpl));
    old.reset();
}

void CScannerDeviceManager::Release()
{
    WaitForRefresh();
    m_pimpl.reset();
}

// Covers the worker's delay and the posting of its task, not the update itself, which may still be
// in the event queue afterwards.
void CScannerDeviceManager::WaitForRefresh()
{
    if (m_refreshFuture.valid())
        m_refreshFuture.wait();
}

CScannerSignals* CScannerDeviceManager::GetSignals()
{
    return m_pimpl ? m_pimpl->GetSignals() : nullptr;
}

void CScannerDeviceManager::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void CScannerDeviceManager::RefreshDeviceList()
{
    if (!m_pimpl)
        return;
    // A wait of zero seconds only asks whether the worker is done. A request made while it still
    // runs is dropped, not queued.
    if (m_refreshFuture.valid() && m_refreshFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        qCInfo(lcScanning) << "Refreshing device list still in progress";
        return;
    }
    // Taken when the refresh is requested, so the age of the list counts from here and not from
    // the arrival of the devices.
    m_lastRefresh = m_clock ? m_clock() : std::chrono::steady_clock::now();
    std::weak_ptr<CScannerDeviceManager*> wpSelf = m_self;
    // The future replaced here is either invalid or finished, so the assignment does not block on
    // an earlier worker.
    m_refreshFuture = std::async(std::launch::async, [wpSelf] {
        std::this_thread::sleep_for(kRefreshDelay);
        // Posting to the application object moves the work to its thread, where m_devices is then
        // changed and the signal emitted. Qt owns the event once it is posted.
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([wpSelf] {
                                        if (const auto spSelf = wpSelf.lock())
                                            (*spSelf)->UpdateDeviceList();
                                    }));
    });
}

void CScannerDeviceManager::UpdateDeviceList()
{
    // Release may have dropped the platform part after this update was posted.
    if (!m_pimpl)
        return;
    // The list is stored before the signal, because listeners read it back through GetDevices.
    m_devices = m_pimpl->GetDevices();
    emit m_pimpl->GetSignals()->deviceListRefreshed();
}

// An empty list counts as stale whatever its age, so with no scanner found each query answers
// true. Otherwise the age in seconds must exceed the limit: 2,500,000,000 ns becomes 2.5, and an
// age equal to the limit is still fresh.
bool CScannerDeviceManager::ShouldRefreshDeviceList() const
{
    const auto now = m_clock ? m_clock() : std::chrono::steady_clock::now();
    const double dElapsed =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_lastRefresh).count()) / 1e9;
    return m_devices.empty() || dElapsed > kStaleSeconds;
}

// The device is kept as three separate hidden properties. Without an owner the fields stay as a
// new record has them.
CScannerDeviceProperties CScannerDeviceManager::GetDefaultDevice() const
{
    CScannerDeviceProperties device;
    if (IPropertiesOwner* pOwner = PropertiesOwner()) {
        device.m_id = pOwner->GetHiddenPropertyValue_string(kIdDefaultDeviceId);
        device.m_name = pOwner->GetHiddenPropertyValue_string(kIdDefaultDeviceName);
        device.m_location = pOwner->GetHiddenPropertyValue_string(kIdDefaultDeviceLocation);
    }
    return device;
}

void CScannerDeviceManager::SetDefaultDevice(const CScannerDeviceProperties& device)
{
    if (IPropertiesOwner* pOwner = PropertiesOwner()) {
        pOwner->SetHiddenPropertyValue_string(kIdDefaultDeviceId, device.m_id);
        pOwner->SetHiddenPropertyValue_string(kIdDefaultDeviceName, device.m_name);
        pOwner->SetHiddenPropertyValue_string(kIdDefaultDeviceLocation, device.m_location);
    }
}

bool CScannerDeviceManager::SelectDevice(const CString& id)
{
    if (!m_pimpl || !m_pimpl->SelectDevice(id))
        return false;
    // Sent only after the platform part accepted the device, so a refused selection leaves
    // listeners uninformed and returns false.
    emit m_pimpl->GetSignals()->deviceChanged(id);
    return true;
}

void CScannerDeviceManager::CloseSelectedDevice()
{
    if (m_pimpl)
        m_pimpl->CloseSelectedDevice();
}

CString CScannerDeviceManager::GetSelectedDevice() const
{
    return m_pimpl ? m_pimpl->GetSelectedDevice() : CString();
}

bool CScannerDeviceManager::IsAvailable() const
{
    return m_pimpl && m_pimpl->IsAvailable();
}

bool CScannerDeviceManager::IsTransferReady() const
{
    return m_pimpl && m_pimpl->IsTransferReady();
}

bool CScannerDeviceManager::IsDeviceSelected() const
{
    return m_pimpl && m_pimpl->IsDeviceSelected();
}

bool CScannerDeviceManager::WasTransferCancelled() const
{
    if (!m_pimpl)
        return false;
    // Either side can know of a cancel: the flag comes from the progress of the last AcquireImage
    // run, the other answer from the platform part.
    return m_transferCancelled || m_pimpl->WasTransferCancelled();
}

void CScannerDeviceManager::ApplyCapabilities()
{
    if (m_pimpl)
        m_pimpl->ApplyCapabilities(m_capabilities);
}

float CScannerDeviceManager::GetCurrentResolution() const
{
    return m_pimpl ? m_pimpl->GetCurrentResolution() : CScannerDeviceManagerPimpl::kDefaultResolution;
}

// Static, as the progress interface takes a plain function and a pointer; pData must be the
// manager itself. Returns 1 if a record was delivered and 0 otherwise.
int CScannerDeviceManager::AcquireStep(CProgressInterface* pProgress, void* pData)
{
    auto* pManager = static_cast<CScannerDeviceManager*>(pData);
    if (!pManager->m_pimpl)
        return 0;
    // The 100 goes with the percentages that AcquireImage passes on as positions.
    pProgress->BeginSubproces(100);
    IMGSTRUCT* pImage = pManager->m_pimpl->AcquireImage();
    pProgress->SetResult(pImage);
    pProgress->EndSubproces();
    return pImage != nullptr ? 1 : 0;
}

// Runs the acquisition under a progress interface of its own and returns an empty image if there
// is no platform part or the run fails.
CImage CScannerDeviceManager::AcquireImage()
{
    if (!m_pimpl)
        return CImage();
    CProgressInterface progress(&CScannerDeviceManager::AcquireStep, this, true);
    // Set beforehand, so that a run ending before the step stores a record yields null.
    progress.SetResult(nullptr);
    // The connection must be direct: the slot writes cancelled through a reference that the sender
    // reads once the signal returns. A percentage is cut to a whole number, so 42.7 becomes 42.
    const QMetaObject::Connection connection = QObject::connect(
        m_pimpl->GetSignals(), &CScannerSignals::progress, m_pimpl->GetSignals(),
        [&progress](bool, float percentProgress, bool& cancelled) {
            progress.SetSubprogressPos(static_cast<int>(percentProgress));
            cancelled = progress.WasCancel();
        },
        Qt::DirectConnection);
    m_pimpl->InitMultithread();
    const bool bResult = progress.Run();
    // Copied because progress ends with this call, while WasTransferCancelled is asked afterwards.
    m_transferCancelled = progress.WasCancel();
    // The lambda refers to the local progress object, so it must be disconnected before that goes
    // out of scope.
    QObject::disconnect(connection);
    auto* pImage = static_cast<IMGSTRUCT*>(progress.GetResult());
    // On success the image takes the record over; otherwise it is freed below.
    if (bResult)
        return CImage(pImage);
    // A job that failed may still have left a record behind.
    if (pImage != nullptr)
        FreeImg(pImage);
    return CImage();
}

// Runs the same step under the caller's progress interface. True means that the record waits there
// as its result, for the caller to fetch.
bool CScannerDeviceManager::AcquireImage(CProgressInterface* pProgress)
{
    return pProgress != nullptr && AcquireStep(pProgress, this) != 0;
}

} // namespace vq
