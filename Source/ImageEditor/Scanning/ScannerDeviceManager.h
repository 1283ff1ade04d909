#pragma once
// The process-wide entry to scanners: a cached device list refreshed in the background, the
// default scanner kept in hidden properties, the selection, the scan settings and the scan of
// one page behind a modal progress dialog. The device work is the platform part's; without one
// (after Release) every query answers false, empty or the default resolution.

#include "ImageEditor/Scanning/Image.h"
#include "ImageEditor/Scanning/ScannerDeviceManagerPimpl.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace vq {

class CProgressInterface;

class CScannerDeviceManager
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // How long a refresh waits before it queries the devices, and how old a list may grow.
    static constexpr std::chrono::milliseconds kRefreshDelay{500};
    static constexpr double kStaleSeconds = 120.0;
    // Hidden string properties of the default scanner.
    static constexpr unsigned int kIdDefaultDeviceId = 8344;
    static constexpr unsigned int kIdDefaultDeviceName = 8389;
    static constexpr unsigned int kIdDefaultDeviceLocation = 8390;

    static CScannerDeviceManager& Get();

    // A manager over this platform's part.
    CScannerDeviceManager();
    // A manager over the given part (null: none).
    explicit CScannerDeviceManager(std::unique_ptr<CScannerDeviceManagerPimpl> pimpl);
    CScannerDeviceManager(const CScannerDeviceManager&) = delete;
    CScannerDeviceManager& operator=(const CScannerDeviceManager&) = delete;
    ~CScannerDeviceManager();

    // A new platform part replaces the old one, which goes once the new one is in place.
    void Create();
    void Create(std::unique_ptr<CScannerDeviceManagerPimpl> pimpl);
    // Waits for a pending refresh to have posted its update, then drops the platform part.
    void Release();

    CScannerSignals* GetSignals();
    std::vector<CScannerDeviceProperties> GetDevices() const { return m_devices; }
    void RefreshDeviceList();
    bool ShouldRefreshDeviceList() const;
    // The clock the refresh times come from; the steady clock unless a test sets another.
    void SetClock(Clock clock);

    CScannerDeviceProperties GetDefaultDevice() const;
    void SetDefaultDevice(const CScannerDeviceProperties& device);

    bool SelectDevice(const CString& id);
    void CloseSelectedDevice();
    CString GetSelectedDevice() const;
    bool IsAvailable() const;
    bool IsTransferReady() const;
    bool IsDeviceSelected() const;
    bool WasTransferCancelled() const;

    void SetCapabilities(const CScannerDeviceCapabilities& capabilities) { m_capabilities = capabilities; }
    const CScannerDeviceCapabilities& GetCapabilities() const { return m_capabilities; }
    void ApplyCapabilities();
    float GetCurrentResolution() const;

    // The scanned page, or an empty image; a progress dialog shows while it scans.
    CImage AcquireImage();
    // Within a caller's progress job: the record goes to the interface's result slot.
    bool AcquireImage(CProgressInterface* pProgress);

private:
    static int AcquireStep(CProgressInterface* pProgress, void* pData);
    void WaitForRefresh();
    void UpdateDeviceList();

    std::unique_ptr<CScannerDeviceManagerPimpl> m_pimpl;
    CScannerDeviceCapabilities m_capabilities;
    bool m_transferCancelled = false;
    std::chrono::steady_clock::time_point m_lastRefresh{};
    std::future<void> m_refreshFuture;
    std::vector<CScannerDeviceProperties> m_devices;
    Clock m_clock;
    // Held weakly by posted refresh updates, so that one arriving after the manager is gone
    // finds nothing to update.
    std::shared_ptr<CScannerDeviceManager*> m_self;
};

} // namespace vq
