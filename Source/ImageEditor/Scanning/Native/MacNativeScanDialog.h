#pragma once
// The scan dialog: the device list and the scanner panel side by side; in memory transfer it
// collects each scanned page and counts them, in file transfer the page's file waits in the
// proxy. While the hidden setting 8360 is on, a hint box with the settings to choose opens
// with the dialog.

#include "ImageEditor/Scanning/Image.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <vector>

namespace vq {

class CMacNativeScanProxy;
class CScannerDeviceManager;

class CMacNativeScanDialog : public CDialog
{
    Q_OBJECT

public:
    // The hidden setting that keeps the hint box coming.
    static constexpr uint32_t kIdShowHint = 8360;

    // Over the given manager, or the process's one.
    explicit CMacNativeScanDialog(CWnd* pParent = nullptr, CScannerDeviceManager* pManager = nullptr);
    ~CMacNativeScanDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

    bool IsFileBasedTransfer() const;
    const std::vector<CImage>& GetImagePages() const { return m_imagePages; }
    CString GetImageFilePath() const;
    // False for an image without pixels; else the page is kept and counted.
    bool AddImagePage(CImage image);
    void OnScanFinished();

    // Until the dialog's widget is gone, after which it deletes itself.
    CMacNativeScanProxy* GetProxy() const { return m_proxy; }

private:
    VQQtDialog* CreateQtDialog();
    void ShowHint();

    CMacNativeScanProxy* m_proxy;
    std::vector<CImage> m_imagePages;
    // Set once a shown widget took charge of deleting the proxy.
    bool m_bProxyHandedOver = false;
};

} // namespace vq
