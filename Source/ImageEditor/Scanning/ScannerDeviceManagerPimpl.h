#pragma once
// The scanner records and settings the manager hands around, and the platform part behind it
// that does all the device work.

#include "ImageEditor/Scanning/ScannerSignals.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

struct IMGSTRUCT;

// One scanner as the platform reports it.
struct CScannerDeviceProperties
{
    CString m_id;
    CString m_name;
    CString m_location;
};

// The scan settings applied to the selected scanner.
struct CScannerDeviceCapabilities
{
    // Pixel data types.
    static constexpr int32_t kBlackAndWhite = 0;
    static constexpr int32_t kGrey = 1;
    static constexpr int32_t kRgb = 2;
    // Measurement units of the scan area.
    static constexpr int32_t kInches = 0;
    static constexpr int32_t kCentimetres = 1;
    static constexpr int32_t kPicas = 2;
    static constexpr int32_t kPoints = 3;
    static constexpr int32_t kTwips = 4;
    static constexpr int32_t kPixels = 5;

    int32_t m_reserved1 = 0;
    int32_t m_pixelDataType = 0;
    int32_t m_bitDepth = 0;
    int32_t m_reserved2 = 0;
    // Passed on as its truncated low byte.
    float m_threshold = 0.0f;
    bool m_reserved3 = false;
    int32_t m_reserved4 = 0;
    uint8_t m_reserved5[4] = {};
    float m_reserved6 = 0.0f;
    int32_t m_measurementUnit = 0;
    // Dots per inch.
    float m_resolution = 0.0f;
    float m_reserved7 = 0.0f;
    uint8_t m_reserved8[8] = {};
    // Two corners, x1, y1, x2, y2, in m_measurementUnit; all zero keeps the device's area.
    double m_scanArea[4] = {};
};

class CScannerDeviceManagerPimpl
{
public:
    static constexpr float kDefaultResolution = 100.0f;

    CScannerDeviceManagerPimpl() = default;
    CScannerDeviceManagerPimpl(const CScannerDeviceManagerPimpl&) = delete;
    CScannerDeviceManagerPimpl& operator=(const CScannerDeviceManagerPimpl&) = delete;
    virtual ~CScannerDeviceManagerPimpl() = default;

    CScannerSignals* GetSignals() { return &m_signals; }
    float GetCurrentResolution() const { return m_currentResolution; }
    // Zero and negative values are ignored.
    void SetCurrentResolution(float resolution)
    {
        if (resolution > 0)
            m_currentResolution = resolution;
    }

    virtual std::vector<CScannerDeviceProperties> GetDevices() = 0;
    // True when the device was found; its session may still be on its way.
    virtual bool SelectDevice(const CString& id) = 0;
    virtual void CloseSelectedDevice() = 0;
    virtual CString GetSelectedDevice() = 0;
    // Scans one page, blocking, on a worker thread; a new record owned by the caller, or null.
    virtual IMGSTRUCT* AcquireImage() = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool IsTransferReady() const = 0;
    virtual bool IsDeviceSelected() const = 0;
    // The last scan failed or was cancelled.
    virtual bool WasTransferCancelled() const = 0;
    // Called on the user-interface thread right before a scan starts on a worker.
    virtual void InitMultithread() = 0;
    virtual void ApplyCapabilities(const CScannerDeviceCapabilities& capabilities) = 0;

protected:
    CScannerSignals m_signals;
    float m_currentResolution = kDefaultResolution;
};

} // namespace vq
