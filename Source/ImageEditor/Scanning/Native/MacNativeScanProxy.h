#pragma once
// The bridge between the scan dialog and the scanner panels: it owns the device list and the
// scanner panel until the dialog takes them into its layout, sets their modes, and turns what
// the panels report into scanFinished and errorTriggered. In memory transfer it keeps the last
// page; in file transfer it saves the page in the scan folder and keeps the file's path.

#include "ImageEditor/Scanning/Image.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <cstdint>

class QUrl;
class QWidget;

namespace vq {

class CScannerBrowserView;
class CScannerDeviceManager;
class CScannerPanelView;

class CMacNativeScanProxy : public QObject
{
    Q_OBJECT

public:
    enum TransferType
    {
        FileTransfer = 0,
        MemoryTransfer = 1
    };

    // Bits of the display mode byte.
    static constexpr uint8_t kAdvancedPanel = 0x01;
    static constexpr uint8_t kTableBrowser = 0x10;
    static constexpr uint8_t kOutlineBrowser = 0x20;
    // The name of the file a scan is saved as, in the scan folder.
    static constexpr const char* kDocumentName = "VelzaQuorn";

    // Over the given manager, or the process's one.
    explicit CMacNativeScanProxy(QObject* pParent = nullptr, CScannerDeviceManager* pManager = nullptr);
    ~CMacNativeScanProxy() override;

    void Init();
    void SetDisplayMode(uint8_t nMode);
    TransferType GetTransferType() const;
    void SetTransferType(TransferType type);
    bool IsFileBasedTransfer() const;

    // The panels as widgets; whoever lays them out owns them from then on.
    QWidget* GetBrowserView();
    QWidget* GetScannerView();
    CScannerBrowserView* BrowserView() const { return m_browserView; }
    CScannerPanelView* ScannerView() const { return m_scannerView; }

    CImage ReleaseScannedImage();
    CString GetScannedFilePath() const { return m_scannedFilePath; }
    // Late reports of the panels reach nobody afterwards.
    void Disconnect();

    void OnBrowserSelectionChanged();
    void OnBrowserError(const CString& error);
    void OnScannerError(const CString& error);
    void TriggerError(const CString& error);
    // A page the scanner panel delivered: kept in memory transfer, saved in file transfer.
    void OnScannerScanned(CImage* pImage);
    // A page delivered as a file, or with an error.
    void OnScannerScanToUrl(const QUrl& url, const CString& error);

signals:
    void scanFinished();
    void errorTriggered(const vq::CString& description);

private:
    CScannerDeviceManager& m_manager;
    QPointer<CScannerBrowserView> m_browserView;
    QPointer<CScannerPanelView> m_scannerView;
    CImage m_image;
    CString m_scannedFilePath;
    TransferType m_transferType = FileTransfer;
    bool m_bConnected = true;
};

} // namespace vq
