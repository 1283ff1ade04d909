/*
 * Takes what the two panels report and turns it into a finished page or an error. A choice in the
 * device list goes to the scanner panel as a device identifier, and a scanned page arrives in
 * OnScannerScanned, which branches on the transfer type. A memory page is moved into a member and
 * announced at once, while a file page is written to disk first and announced through
 * OnScannerScanToUrl. The lambdas on the panels' signals read one connected flag, so Disconnect
 * silences them without undoing the Qt connections.
 */
#include "ImageEditor/Scanning/Native/MacNativeScanProxy.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/Scanning/Native/ScannerViews.h"
#include "ImageEditor/Scanning/ScannerDeviceManager.h"
#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"
#include "UI/UiLogging.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>

namespace vq {

namespace {

constexpr int kMinimumViewSize = 50;

} // namespace

CMacNativeScanProxy::CMacNativeScanProxy(QObject* pParent, CScannerDeviceManager* pManager)
    : QObject(pParent), m_manager(pManager != nullptr ? *pManager : CScannerDeviceManager::Get()),
      m_browserView(new CScannerBrowserView(m_manager)), m_scannerView(new CScannerPanelView(m_manager))
{
    // The flag is read when the signal arrives, not when it is connected. With this as context
    // object the connections also end with the proxy.
    connect(m_browserView, &CScannerBrowserView::selectionDidChange, this,
            [this] { m_bConnected ? OnBrowserSelectionChanged() : void(); });
    connect(m_scannerView, &CScannerPanelView::didScan, this,
            [this](CImage* pImage) { m_bConnected ? OnScannerScanned(pImage) : void(); });
    connect(m_scannerView, &CScannerPanelView::didEncounterError, this,
            [this](const CString& error) { m_bConnected ? OnScannerError(error) : void(); });
    Init();
}

CMacNativeScanProxy::~CMacNativeScanProxy()
{
    Disconnect();
    // Panels nobody laid out are still this proxy's.
    if (m_browserView && m_browserView->parent() == nullptr)
        delete m_browserView.data();
    // The QPointer is null if a parent has already destroyed the panel, and a panel that still has
    // a parent is left to it, so neither is deleted twice.
    if (m_scannerView && m_scannerView->parent() == nullptr)
        delete m_scannerView.data();
}

void CMacNativeScanProxy::Init()
{
    m_scannerView->SetAdvanced(true);
    m_browserView->SetMode(CScannerBrowserView::kOutline);
    SetTransferType(FileTransfer);
}

// The bits are tested in order and the table wins over the outline: 0x31 shows the settings and a
// table, 0x20 hides the settings and shows an outline, and 0x01 shows the settings and icons.
void CMacNativeScanProxy::SetDisplayMode(uint8_t nMode)
{
    if (m_scannerView)
        m_scannerView->SetAdvanced((nMode & kAdvancedPanel) != 0);
    if (!m_browserView)
        return;
    if ((nMode & kTableBrowser) != 0)
        m_browserView->SetMode(CScannerBrowserView::kTable);
    else if ((nMode & kOutlineBrowser) != 0)
        m_browserView->SetMode(CScannerBrowserView::kOutline);
    else
        m_browserView->SetMode(CScannerBrowserView::kIcons);
}

CMacNativeScanProxy::TransferType CMacNativeScanProxy::GetTransferType() const
{
    return m_transferType;
}

void CMacNativeScanProxy::SetTransferType(TransferType type)
{
    m_transferType = type;
}

bool CMacNativeScanProxy::IsFileBasedTransfer() const
{
    return m_transferType == FileTransfer;
}

QWidget* CMacNativeScanProxy::GetBrowserView()
{
    if (m_browserView)
        m_browserView->setMinimumSize(kMinimumViewSize, kMinimumViewSize);
    return m_browserView;
}

QWidget* CMacNativeScanProxy::GetScannerView()
{
    if (m_scannerView)
        m_scannerView->setMinimumSize(kMinimumViewSize, kMinimumViewSize);
    return m_scannerView;
}

// Moves the page out of the member, so call it once for each scanFinished in memory transfer.
CImage CMacNativeScanProxy::ReleaseScannedImage()
{
    return std::move(m_image);
}

void CMacNativeScanProxy::Disconnect()
{
    m_bConnected = false;
}

void CMacNativeScanProxy::OnBrowserSelectionChanged()
{
    if (m_browserView && m_scannerView)
        m_scannerView->SetScannerDevice(m_browserView->SelectedDevice());
}

void CMacNativeScanProxy::OnBrowserError(const CString& error)
{
    qCDebug(lcUi) << "Browser Error";
    TriggerError(error);
}

void CMacNativeScanProxy::OnScannerError(const CString& error)
{
    qCDebug(lcUi) << "Scanner Error";
    TriggerError(error);
}

void CMacNativeScanProxy::TriggerError(const CString& error)
{
    qCDebug(lcUi).noquote() << "Error []" << QString(error);
    emit errorTriggered(error);
}

void CMacNativeScanProxy::OnScannerScanned(CImage* pImage)
{
    if (!IsFileBasedTransfer()) {
        // The pointer leads to a local variable of the panel's Scan, so the page must be taken
        // over before this call returns.
        m_image = std::move(*pImage);
        emit scanFinished();
        return;
    }
    // The path is the same for each scan, so a page must be picked up before the next one is
    // saved.
    const QString path = QDir(QString(CScannerDeviceManagerPimplSane::ScanFolderPath()))
                             .filePath(QString::fromLatin1(kDocumentName) + QStringLiteral(".tif"));
    IMGSTRUCT* pRecord = pImage->Get();
    // Stays in place when there is no record or the grey conversion failed, which leads to the
    // error branch below.
    int nResult = kImgNotHandled;
    // The file holds black and white or grey: a colour page goes in grey.
    if (pRecord != nullptr && GetBitCount(pRecord) > 8 && ConvertImageToGray(pRecord) != kImgOk)
        pRecord = nullptr;
    if (pRecord != nullptr) {
        // Black and white in Group 4, grey pages in LZW, as the scan folder's readers expect.
        nResult = GetBitCount(pRecord) == 1
                      ? pImage->Save(path.toStdString())
                      : SaveMultipleImgArray(path.toLocal8Bit().constData(), &pRecord, 1, kSaveTiffLzw);
    }
    if (nResult != kImgOk) {
        OnScannerScanToUrl(QUrl(), CString(tr("The scanned page could not be saved.")));
        return;
    }
    OnScannerScanToUrl(QUrl::fromLocalFile(path), CString());
}

// The error is looked at first, so a failed save can pass an empty URL. Without an error, a URL
// that is not a local file is dropped with no signal.
void CMacNativeScanProxy::OnScannerScanToUrl(const QUrl& url, const CString& error)
{
    if (!error.IsEmpty()) {
        TriggerError(error);
        return;
    }
    if (!IsFileBasedTransfer())
        return;
    if (!url.isValid() || !url.isLocalFile())
        return;
    // Stored before the signal, since a receiver may ask for the path from within its slot.
    m_scannedFilePath = CString(url.toLocalFile());
    emit scanFinished();
}

} // namespace vq
