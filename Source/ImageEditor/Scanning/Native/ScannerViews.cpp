/*
 * Shows the manager's devices and runs a scan with the chosen settings. The list keeps a device
 * identifier in each item and reports a changed selection; its owner then passes the identifier to
 * the panel, which selects the device in the manager. The Scan button follows the manager's state
 * rather than one of its own. Scan writes the settings into the manager, acquires a page and
 * reports it, an error or, after a cancel, nothing.
 */
#include "ImageEditor/Scanning/Native/ScannerViews.h"

#include "ImageEditor/Scanning/ScannerDeviceManager.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vq {

namespace {

constexpr int kResolutions[] = {150, 200, 300, 400, 600};
constexpr int kDefaultResolution = 300;

} // namespace

CScannerBrowserView::CScannerBrowserView(CScannerDeviceManager& manager) : m_manager(manager)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetMode(kOutline);
    // Shows the devices the manager already holds; a refresh started below brings its result later
    // through deviceListRefreshed.
    Fill();
    if (CScannerSignals* pSignals = m_manager.GetSignals())
        connect(pSignals, &CScannerSignals::deviceListRefreshed, this, &CScannerBrowserView::Fill);
    if (m_manager.ShouldRefreshDeviceList())
        m_manager.RefreshDeviceList();
    connect(this, &QListWidget::itemSelectionChanged, this, &CScannerBrowserView::selectionDidChange);
}

void CScannerBrowserView::SetMode(int nMode)
{
    m_nMode = nMode;
    setViewMode(nMode == kIcons ? QListView::IconMode : QListView::ListMode);
}

// Rebuilds the list and finds the old selection again by identifier. Signals are blocked
// meanwhile, since clearing and reselecting would otherwise look like the user dropping the device
// and choosing it anew.
void CScannerBrowserView::Fill()
{
    // Has to be read before clear, which removes the items it comes from.
    const CString selected = SelectedDevice();
    const QSignalBlocker blocker(this);
    clear();
    for (const CScannerDeviceProperties& device : m_manager.GetDevices()) {
        // Devices of one model share their name; the identifier tells them apart.
        auto* pItem =
            new QListWidgetItem(QStringLiteral("%1 (%2)").arg(QString(device.m_name), QString(device.m_id)), this);
        pItem->setData(Qt::UserRole, QString(device.m_id));
        pItem->setToolTip(QString(device.m_location));
        if (!selected.IsEmpty() && device.m_id == selected)
            pItem->setSelected(true);
    }
}

CString CScannerBrowserView::SelectedDevice() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? CString() : CString(items.front()->data(Qt::UserRole).toString());
}

CScannerPanelView::CScannerPanelView(CScannerDeviceManager& manager)
    : m_manager(manager), m_pScan(new QPushButton(tr("Scan"), this)), m_pMode(new QComboBox(this)),
      m_pResolution(new QComboBox(this)), m_pModeLabel(new QLabel(tr("Mode:"), this)),
      m_pResolutionLabel(new QLabel(tr("Resolution:"), this)), m_pStatus(new QLabel(this))
{
    // The item data holds the capability constant that Scan reads back, so the translated text has
    // no influence on the scan.
    m_pMode->addItem(tr("Black & White"), CScannerDeviceCapabilities::kBlackAndWhite);
    m_pMode->addItem(tr("Grayscale"), CScannerDeviceCapabilities::kGrey);
    m_pMode->addItem(tr("Color"), CScannerDeviceCapabilities::kRgb);
    // Index 1 is the second entry, Grayscale; it has to follow if the entries are reordered.
    m_pMode->setCurrentIndex(1);
    for (int nResolution : kResolutions) {
        m_pResolution->addItem(tr("%1 dpi").arg(nResolution), nResolution);
        // The entry just added is the last one: for 300 dpi the count is 3, so index 2 is
        // selected.
        if (nResolution == kDefaultResolution)
            m_pResolution->setCurrentIndex(m_pResolution->count() - 1);
    }
    m_pStatus->setWordWrap(true);

    auto* pSettings = new QFormLayout;
    pSettings->addRow(m_pModeLabel, m_pMode);
    pSettings->addRow(m_pResolutionLabel, m_pResolution);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pSettings);
    pLayout->addStretch(1);
    pLayout->addWidget(m_pStatus);
    pLayout->addWidget(m_pScan, 0, Qt::AlignRight);

    if (CScannerSignals* pSignals = m_manager.GetSignals()) {
        connect(pSignals, &CScannerSignals::status, this, [this](const CString& text) {
            // Kept besides the label because Scan judges an empty result by this text.
            m_strLastStatus = text;
            m_pStatus->setText(QString(text));
        });
        connect(pSignals, &CScannerSignals::ready, this, &CScannerPanelView::UpdateScanButton);
        connect(pSignals, &CScannerSignals::unready, this, &CScannerPanelView::UpdateScanButton);
    }
    connect(m_pScan, &QPushButton::clicked, this, &CScannerPanelView::Scan);
    UpdateScanButton();
}

void CScannerPanelView::SetAdvanced(bool bAdvanced)
{
    m_bAdvanced = bAdvanced;
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pMode), static_cast<QWidget*>(m_pResolution),
                             static_cast<QWidget*>(m_pModeLabel), static_cast<QWidget*>(m_pResolutionLabel)})
        pWidget->setVisible(bAdvanced);
}

// An empty identifier, as the list gives without a selection, closes the device. The button is
// then set from what the manager reports, whatever the selection call returned.
void CScannerPanelView::SetScannerDevice(const CString& id)
{
    if (id.IsEmpty())
        m_manager.CloseSelectedDevice();
    else
        m_manager.SelectDevice(id);
    UpdateScanButton();
}

void CScannerPanelView::UpdateScanButton()
{
    m_pScan->setEnabled(m_manager.IsDeviceSelected() && m_manager.IsTransferReady());
}

void CScannerPanelView::Scan()
{
    // Starts from the manager's present values, so capabilities without a box in this panel stay
    // as they are.
    CScannerDeviceCapabilities capabilities = m_manager.GetCapabilities();
    capabilities.m_pixelDataType = m_pMode->currentData().toInt();
    // Black and white takes 1 bit; grey and colour both take 8.
    capabilities.m_bitDepth = capabilities.m_pixelDataType == CScannerDeviceCapabilities::kBlackAndWhite ? 1 : 8;
    capabilities.m_resolution = static_cast<float>(m_pResolution->currentData().toInt());
    m_manager.SetCapabilities(capabilities);
    m_manager.ApplyCapabilities();
    // Cleared so that an error text from an earlier scan is not taken for the outcome of this one.
    m_strLastStatus = CString();
    CImage image = m_manager.AcquireImage();
    // The status of a failure comes through this thread's queue after the scan returned.
    QCoreApplication::sendPostedEvents();
    if (image.IsEmpty()) {
        const QString status(m_strLastStatus);
        // Compared by its beginning, because the details of the error follow it. The context and
        // source text must match those the status was translated with, or the failure is not
        // recognised.
        if (status.startsWith(QCoreApplication::translate("vq::CScannerSignals", "Scanning failed. Error: "))
            || status.startsWith(QCoreApplication::translate("vq::CScannerSignals", "Session is closed"))) {
            emit didEncounterError(m_strLastStatus);
            return;
        }
        // Cancelled by the user: nothing to tell.
        if (m_manager.WasTransferCancelled())
            return;
    }
    // An empty image also gets here when neither an error text nor a cancel explains it, so
    // receivers must check it. The pointer is valid only during the signal.
    emit didScan(&image);
}

} // namespace vq
