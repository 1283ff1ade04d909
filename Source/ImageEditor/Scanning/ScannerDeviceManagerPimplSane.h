#pragma once
// The scanner manager's platform part over SANE. The device list, the selection and the scan
// settings run on the user-interface thread; a scan runs on the progress job's worker thread,
// which collects the page from a process forked to read the device (the back end's reader
// threads never run in the program). SANE is started with the first part and ended with the
// last.

#include "ImageEditor/Scanning/ScannerDeviceManagerPimpl.h"

#include <QtCore/QByteArray>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace vq {

class CScannerDeviceManagerPimplSane : public CScannerDeviceManagerPimpl
{
public:
    // How long a scan may deliver nothing before it is given up.
    static constexpr std::chrono::milliseconds kDefaultStallLimit{60000};
    // The folder below the default user folder that each scan empties first.
    static constexpr const char* kScanFolder = "TmpScan";

    // A page as it was collected: a file, or rows padded to 32 bits.
    struct ImageData
    {
        // Pixel data types of the rows.
        static constexpr int32_t kMono = 0;
        static constexpr int32_t kGrey = 1;
        static constexpr int32_t kRgb32 = 2;

        QUrl m_url;
        int32_t m_width = 0;
        int32_t m_height = 0;
        int32_t m_bytesPerRow = 0;
        int32_t m_pixelDataType = 0;
        QByteArray m_data;

        // How the back end laid out one frame's lines.
        struct Frame
        {
            enum Format
            {
                kGray,
                kRgb,
                kRed,
                kGreen,
                kBlue
            };
            Format format = kGray;
            int depth = 8;
            int pixelsPerLine = 0;
            int bytesPerLine = 0;
        };
        // The most bytes one frame may bring.
        static constexpr qsizetype kMaxFrameBytes = qsizetype{1} << 30;

        void Reset() { *this = ImageData(); }
        // Lays a frame's lines into the rows: grey at 1 bit (set is black) or 8 bits, colour as
        // RGB32, 16-bit samples by their high byte, a three-pass frame into its channel. The
        // first frame sets the size. False, with the reason, for a layout that cannot be taken:
        // lines shorter than their pixels, an unknown depth, a size past the record's limit, or
        // a frame that does not match the first.
        bool AddFrame(const Frame& frame, const QByteArray& raw, CString& error);
        // A file's picture, or an image over the rows without copying them (Mono for type 0,
        // RGB32 for 2, Grayscale8 otherwise); null when the rows are shorter than the size says.
        QImage CreateImage() const;
    };

    CScannerDeviceManagerPimplSane();
    ~CScannerDeviceManagerPimplSane() override;

    std::vector<CScannerDeviceProperties> GetDevices() override;
    bool SelectDevice(const CString& id) override;
    void CloseSelectedDevice() override;
    CString GetSelectedDevice() override;
    IMGSTRUCT* AcquireImage() override;
    bool IsAvailable() const override;
    bool IsTransferReady() const override;
    bool IsDeviceSelected() const override;
    bool WasTransferCancelled() const override;
    // Makes the process the next scan reads the device in.
    void InitMultithread() override;
    void ApplyCapabilities(const CScannerDeviceCapabilities& capabilities) override;

    // The scan folder below the default user folder, and emptying it.
    static CString ScanFolderPath();
    static void PrepareTmpDir();

    // The stall limit of every scan that starts afterwards (tests lower it).
    static void SetStallLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds GetStallLimit();

    // The nearest of the offered resolutions: r itself when offered, else the nearer neighbour
    // (the upper one on a tie), or the only side there is. Exposed for the device option code.
    static double NearestResolution(double dRequested, double dBelow, bool bHasBelow, double dAbove, bool bHasAbove);

private:
    enum class ReadEnd
    {
        Done,
        Failed,
        Cancelled
    };

    void Status(const char* pszText, const CString& detail = CString());
    void PostStatus(const char* pszText, const CString& detail = CString());
    void CloseHandle();
    // Collects the page the scan process sends over nFd into m_imageData, frame by frame,
    // reporting progress and giving up when nothing comes within the stall limit.
    ReadEnd ReadPage(int nFd, CString& error);

    bool m_bSaneStarted = false;
    void* m_hDevice = nullptr;
    CString m_strDevice;
    bool m_transferReady = false;
    std::atomic<bool> m_cancelled{false};
    ImageData m_imageData;
    // Answers posted for an older selection are dropped.
    uint64_t m_nSelection = 0;
    // The process made for the next scan, waiting for it.
    class CScanProcess;
    std::unique_ptr<CScanProcess> m_pPreparedScan;
};

} // namespace vq
