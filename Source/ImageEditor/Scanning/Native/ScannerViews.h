#pragma once
// The scanner panels of the scan dialog on this platform, drawn over the scanner manager: a
// device list, and a scanner panel with Scan, whose mode and resolution show only in the
// advanced mode. A scan runs the manager's acquisition behind its progress dialog.

#include "ImageEditor/Scanning/Image.h"
#include "Mac/MacMFC/String.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace vq {

class CScannerDeviceManager;

// The devices the manager knows, refreshed when its list is stale.
class CScannerBrowserView : public QListWidget
{
    Q_OBJECT

public:
    // Display modes: a table and an outline are lists here, icons are icons.
    enum Mode
    {
        kTable = 0,
        kOutline = 1,
        kIcons = 2
    };

    explicit CScannerBrowserView(CScannerDeviceManager& manager);

    // The room the scan dialog keeps for the list.
    QSize sizeHint() const override { return {200, 400}; }

    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // The identifier of the chosen device, empty when none is.
    CString SelectedDevice() const;

signals:
    void selectionDidChange();

private:
    void Fill();

    CScannerDeviceManager& m_manager;
    int m_nMode = kOutline;
};

// Scan with its settings; it tells what it scanned through its signals.
class CScannerPanelView : public QWidget
{
    Q_OBJECT

public:
    explicit CScannerPanelView(CScannerDeviceManager& manager);

    // The room the scan dialog keeps for the panel.
    QSize sizeHint() const override { return {650, 400}; }

    void SetAdvanced(bool bAdvanced);
    bool IsAdvanced() const { return m_bAdvanced; }
    // The device scans go to, selected in the manager.
    void SetScannerDevice(const CString& id);

    QPushButton* ScanButton() const { return m_pScan; }
    QComboBox* ModeBox() const { return m_pMode; }
    QComboBox* ResolutionBox() const { return m_pResolution; }

    // Scans one page with the panel's settings.
    void Scan();

signals:
    void didScan(vq::CImage* pImage);
    void didEncounterError(const vq::CString& description);

private:
    void UpdateScanButton();

    CScannerDeviceManager& m_manager;
    QPushButton* m_pScan;
    QComboBox* m_pMode;
    QComboBox* m_pResolution;
    QLabel* m_pModeLabel;
    QLabel* m_pResolutionLabel;
    QLabel* m_pStatus;
    CString m_strLastStatus;
    bool m_bAdvanced = true;
};

} // namespace vq
