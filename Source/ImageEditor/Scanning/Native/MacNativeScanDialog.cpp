/*
 * Runs the scan dialog: it puts the proxy's browser and scanner views into the form and collects
 * what the proxy delivers. The Qt dialog is built by a callback registered in the constructor, and
 * OnInitDialog then inserts the views, ties the proxy's lifetime to the widget and connects its
 * signals. A finished scan either becomes a page in the dialog's list or, in file-based transfer,
 * is left for the caller to fetch by path. Each way of closing disconnects the proxy before the
 * base class acts.
 */
#include "ImageEditor/Scanning/Native/MacNativeScanDialog.h"

#include "ImageEditor/Scanning/Native/MacNativeScanProxy.h"
#include "ImageEditor/Scanning/Native/ScannerViews.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"

#include "ui_MacNativeScanDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

namespace vq {

namespace {

using ScanDialogForm = VQQtDialogUIImpl<Ui::CMacNativeScanDialog>;

// The message box style of an error.
constexpr unsigned int kErrorStyle = 16;
// OK and Cancel with the information icon.
constexpr uint32_t kHintStyle = 0x41;

// Replaces the placeholder by the widget in whichever nested layout holds it.
bool ReplaceIn(QLayout* pLayout, QWidget* pPlaceholder, QWidget* pWidget)
{
    // Items that hold a widget or a spacer have no layout, so the recursion passes null here and
    // ends.
    if (pLayout == nullptr)
        return false;
    // Qt hands the replaced layout item to the caller, hence the delete. That frees only the item:
    // the placeholder widget lives on and has to be hidden by the caller.
    if (QLayoutItem* pOld = pLayout->replaceWidget(pPlaceholder, pWidget, Qt::FindDirectChildrenOnly)) {
        delete pOld;
        return true;
    }
    for (int i = 0; i < pLayout->count(); ++i)
        if (ReplaceIn(pLayout->itemAt(i)->layout(), pPlaceholder, pWidget))
            return true;
    return false;
}

// The dialog's texts share the context of its form.
QString Translate(const char* pszText)
{
    return QCoreApplication::translate("CMacNativeScanDialog", pszText);
}

Ui::CMacNativeScanDialog* FormOf(VQQtDialog* pDialog)
{
    // The cast holds because CreateQtDialog gives the dialog a ScanDialogForm as its UI; a dialog
    // built with another UI type would break it.
    return pDialog != nullptr ? static_cast<ScanDialogForm*>(pDialog->GetUI())->Ui() : nullptr;
}

} // namespace

// The proxy gets no parent, so this object must delete it until OnInitDialog passes that duty to
// the Qt dialog.
CMacNativeScanDialog::CMacNativeScanDialog(CWnd* pParent, CScannerDeviceManager* pManager)
    : CDialog(pParent), m_proxy(new CMacNativeScanProxy(nullptr, pManager))
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CMacNativeScanDialog::~CMacNativeScanDialog()
{
    // A dialog that was never shown would otherwise leave its proxy behind.
    if (!m_bProxyHandedOver)
        delete m_proxy;
}

VQQtDialog* CMacNativeScanDialog::CreateQtDialog()
{
    auto* pUI = new ScanDialogForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CMacNativeScanDialog* pForm = pUI->Ui();
    pForm->buttonBox->button(QDialogButtonBox::Ok)->setText(Translate("Finish"));
    const bool bPagesShown = !m_proxy->IsFileBasedTransfer();
    for (QWidget* pWidget : {static_cast<QWidget*>(pForm->label), static_cast<QWidget*>(pForm->nPagesEdit)}) {
        QSizePolicy policy = pWidget->sizePolicy();
        // A hidden widget normally gives up its space; keeping it leaves the form's layout the
        // same whether or not the page count is shown.
        policy.setRetainSizeWhenHidden(true);
        pWidget->setSizePolicy(policy);
        pWidget->setVisible(bPagesShown);
    }
    return pDialog;
}

bool CMacNativeScanDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    VQQtDialog* pDialog = GetQtDialog();
    Ui::CMacNativeScanDialog* pForm = FormOf(pDialog);
    if (pForm != nullptr) {
        const std::pair<QWidget*, QWidget*> views[] = {{pForm->browser, m_proxy->GetBrowserView()},
                                                       {pForm->scanner, m_proxy->GetScannerView()}};
        for (const auto& [pPlaceholder, pView] : views) {
            // The placeholder is hidden only after a successful swap; without a view it stays in
            // its place.
            if (pView != nullptr && ReplaceIn(pDialog->layout(), pPlaceholder, pView))
                pPlaceholder->hide();
        }
    }
    // The flag keeps a second run from connecting the deletion again, and tells the destructor to
    // leave the proxy alone.
    if (pDialog != nullptr && !m_bProxyHandedOver) {
        // The proxy outlives this dialog object only as long as the widget does.
        CMacNativeScanProxy* pProxy = m_proxy;
        // The proxy is also the context object, so Qt drops this connection if the proxy goes
        // first. deleteLater puts the deletion off until the event loop runs, after the widget's
        // destruction has unwound.
        connect(pDialog, &QObject::destroyed, pProxy, [pProxy] { pProxy->deleteLater(); });
        m_bProxyHandedOver = true;
    }
    connect(m_proxy, &CMacNativeScanProxy::scanFinished, this, &CMacNativeScanDialog::OnScanFinished);
    // Passing this as context ends the connection with the dialog object, even though the proxy
    // may live longer.
    connect(m_proxy, &CMacNativeScanProxy::errorTriggered, this,
            [](const CString& description) { AfxMessageBox(description, kErrorStyle); });
    // Comes after the connections, so signals sent while the hint box is open find their handlers.
    ShowHint();
    return true;
}

void CMacNativeScanDialog::ShowHint()
{
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    // Without a settings owner the choice could be neither read nor kept, so no hint is shown.
    if (pSettings == nullptr || !pSettings->GetHiddenPropertyValue_bool(kIdShowHint))
        return;
    CCheckedMessageBox box(this);
    const CString caption(Translate("Apple Image Capture Settings"));
    // The English text is also the key of the translation lookup: changing a character here loses
    // the translation until the catalogues follow.
    const CString text(
        Translate("To properly scan your music, follow these steps.\nNOTE: Once set, these settings will be "
                  "remembered.\n\nChoose these settings:\n\nScan mode: Flatbed\nKind: Black & "
                  "White\nResolution: 300 dpi\nFormat: PDF\nCombine into single document = ON\nImage "
                  "Correction: None"));
    const CString check(Translate("Do not show this window again."));
    box.DoMessageBox(caption, text, check, kHintStyle, false);
    // Whichever button closed the box, a ticked check box turns the hint off.
    if (box.IsChecked())
        pSettings->SetHiddenPropertyValue_bool(kIdShowHint, false);
}

void CMacNativeScanDialog::OnOK()
{
    // OnOK, OnCancel and OnClose all disconnect before calling the base class; a new way of
    // closing needs the same step.
    m_proxy->Disconnect();
    CDialog::OnOK();
}

void CMacNativeScanDialog::OnCancel()
{
    m_proxy->Disconnect();
    CDialog::OnCancel();
}

void CMacNativeScanDialog::OnClose()
{
    m_proxy->Disconnect();
    CDialog::OnClose();
}

bool CMacNativeScanDialog::IsFileBasedTransfer() const
{
    return m_proxy->IsFileBasedTransfer();
}

CString CMacNativeScanDialog::GetImageFilePath() const
{
    return m_proxy->GetScannedFilePath();
}

bool CMacNativeScanDialog::AddImagePage(CImage image)
{
    // An empty wrapper is ruled out before its pixels are asked for. A rejected image is freed
    // with the parameter, and the list and the shown count stay as they were.
    if (image.IsEmpty() || image.GetBits() == nullptr)
        return false;
    m_imagePages.push_back(std::move(image));
    if (Ui::CMacNativeScanDialog* pForm = FormOf(GetQtDialog()))
        pForm->nPagesEdit->setText(QString::number(m_imagePages.size()));
    return true;
}

void CMacNativeScanDialog::OnScanFinished()
{
    // In file-based transfer the result is a file, which callers get through GetImageFilePath, so
    // there is no page to add and no error to report.
    if (IsFileBasedTransfer())
        return;
    // The released image moves straight into the page list; a failed add only shows the message,
    // and the dialog stays open for another scan.
    if (!AddImagePage(m_proxy->ReleaseScannedImage()))
        AfxMessageBox(CString(Translate("Scanned image is not valid.\nTry to scan again")), kErrorStyle);
}

} // namespace vq
