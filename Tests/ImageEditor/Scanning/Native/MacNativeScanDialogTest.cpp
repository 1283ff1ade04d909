// The scan dialog over SANE's test back end: pages collected and counted in memory transfer,
// the scanned file's path in file transfer, the hint box and its check box, the panels' display
// modes, a scan error's message, the default scanner in the program's settings, and pictures
// of the dialog for review:
//   VQ_SCREENSHOT=/tmp/scan.png build/release/Tests/vq_ui_tests --gtest_filter='ScanDialogScreenshot.*'

#include "ImageEditor/Scanning/Native/MacNativeScanDialog.h"
#include "ImageEditor/Scanning/Native/MacNativeScanProxy.h"
#include "ImageEditor/Scanning/Native/ScannerViews.h"
#include "ImageEditor/Scanning/ScannerDeviceManager.h"
#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Support/EventLoop.h"
#include "Support/ImageMagick.h"
#include "Support/ModalDriver.h"
#include "Support/SaneTestScanner.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace vq {
namespace {

// The limit for scripts that wait for the device list and scan; scripts that only press a button
// keep the driver's default.
constexpr int kSlowDriverMs = 30000;

// Gives each test its own settings, scanner and device manager. The program's global settings
// pointer is aimed at m_settings for the length of a test, so what a dialog or the manager stores
// there does not carry over to the next test.
class ScanDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pPrevious = CGProperties::getInstance().m_pApp;
        // The hidden properties are declared before the global pointer is switched, so that code
        // reading the settings through it finds them present.
        CVelzaQuorn4App::DeclareHiddenProperties(m_settings);
        CGProperties::getInstance().m_pApp = &m_settings;
        Open({"test-picture \"Grid\""});
    }
    void TearDown() override
    {
        // The manager goes before the scanner it was opened over, and both go while the global
        // pointer still leads to m_settings.
        m_pManager.reset();
        m_pScanner.reset();
        CGProperties::getInstance().m_pApp = m_pPrevious;
    }
    // Starts the test back end with the given configuration lines and a fresh manager over it. A
    // test may call it again to change the back end, as the scan error test does. The old pair is
    // reset first, because assigning a new object to a unique_ptr would build it while the old one
    // still lived.
    void Open(const QStringList& conf)
    {
        m_pManager.reset();
        m_pScanner.reset();
        m_pScanner = std::make_unique<test::SaneTestScanner>(conf);
        m_pManager = std::make_unique<CScannerDeviceManager>();
    }

    // Chooses test:0 in the dialog's device list and waits until Scan can be pressed.
    static bool ChooseDevice(QDialog* pDialog)
    {
        auto* pList = pDialog->findChild<CScannerBrowserView*>();
        // The test back end offers two devices, and the list fills while events run, so the wait
        // is for both entries. False means that the list is missing or did not fill in time.
        if (pList == nullptr || !test::PumpEventsUntil([pList] { return pList->count() == 2; }))
            return false;
        pList->item(0)->setSelected(true);
        auto* pScan = pDialog->findChild<CScannerPanelView*>()->ScanButton();
        // Selecting the entry is not enough: the button becomes enabled later, and a click on a
        // disabled button does nothing.
        return test::PumpEventsUntil([pScan] { return pScan->isEnabled(); });
    }

    // The dialog ends through its buttons, as a user ends it.
    static void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
    {
        // The box and the button are used without a null check, so the dialog must have both.
        pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
    }

    // Declared first and so destroyed last: the manager and the scripted boxes below are gone
    // before it.
    IPropertiesOwner m_settings;
    IPropertiesOwner* m_pPrevious = nullptr;
    std::unique_ptr<test::SaneTestScanner> m_pScanner;
    std::unique_ptr<CScannerDeviceManager> m_pManager;
    test::ScopedGlobalEventFilter m_filter;
    // Stands in for the hint with the check box, which would otherwise wait for a user.
    test::ScriptedCheckedMessageBox m_hint;
    // Message boxes are answered and kept, so that an unexpected one fails a test, not hangs it.
    test::ScriptedMessageBoxResponder m_boxes;
};

TEST_F(ScanDialogTest, ThreeMemoryScansAreCountedAndKept)
{
    CMacNativeScanDialog dialog(nullptr, m_pManager.get());
    // The transfer type is set before DoModal, because the script presses Scan as soon as a device
    // is ready.
    dialog.GetProxy()->SetTransferType(CMacNativeScanProxy::MemoryTransfer);
    QString strCount;
    bool bLabelShown = false;
    // The script runs inside DoModal, so it stores what it sees in locals that are checked after
    // the dialog has closed. A failed ASSERT in it leaves only the lambda, not the test.
    test::ModalDriver driver({[&](QDialog* pDialog) {
                                 ASSERT_TRUE(ChooseDevice(pDialog));
                                 // Visibility has to be read here, since a closed dialog's
                                 // children are no longer visible.
                                 bLabelShown = pDialog->findChild<QLabel*>(QStringLiteral("label"))->isVisible();
                                 auto* pScan = pDialog->findChild<CScannerPanelView*>()->ScanButton();
                                 for (int i = 0; i < 3; ++i)
                                     pScan->click();
                                 // The count is read right after the third click with no events
                                 // pumped between, so each click must have finished its scan and
                                 // updated the field before returning.
                                 strCount = pDialog->findChild<QLineEdit*>(QStringLiteral("nPagesEdit"))->text();
                                 auto* pBox = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                                 EXPECT_EQ(pBox->button(QDialogButtonBox::Ok)->text(), "Finish");
                                 pBox->button(QDialogButtonBox::Ok)->click();
                             }},
                             kSlowDriverMs);
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk);
    EXPECT_TRUE(bLabelShown);
    EXPECT_EQ(strCount, "3");
    // GetImagePages is read after the dialog has closed, so the pages must outlive the modal loop.
    ASSERT_EQ(dialog.GetImagePages().size(), 3u);
    // 80 / 25.4 * 300 is 944.88, and the fraction is cut off, not rounded.
    EXPECT_EQ(dialog.GetImagePages()[2].GetWidth(), 944); // 80 mm at 300 dpi, as the back end counts
    EXPECT_TRUE(QString(dialog.GetImageFilePath()).isEmpty());
}

TEST_F(ScanDialogTest, AFileScanReportsAPathInTheScanFolderThatImageMagickReads)
{
    struct Case
    {
        int nMode; // the panel's mode box: black and white, grey, colour
        const char* pszCompression;
    };
    for (const Case& c : {Case{0, "Group4"}, Case{1, "LZW"}, Case{2, "LZW"}}) {
        // No transfer type is set, so this also holds file transfer as the default.
        CMacNativeScanDialog dialog(nullptr, m_pManager.get());
        bool bCounterHidden = false;
        bool bKeepsItsPlace = false;
        test::ModalDriver driver({[&](QDialog* pDialog) {
                                     ASSERT_TRUE(ChooseDevice(pDialog));
                                     auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("nPagesEdit"));
                                     bCounterHidden = !pEdit->isVisible();
                                     // A hidden widget normally gives up its room; with this
                                     // policy the layout does not shift when the counter is
                                     // hidden.
                                     bKeepsItsPlace = pEdit->sizePolicy().retainSizeWhenHidden();
                                     auto* pPanel = pDialog->findChild<CScannerPanelView*>();
                                     // The mode is chosen after ChooseDevice has waited for the
                                     // panel to be ready, and before the scan that uses it.
                                     pPanel->ModeBox()->setCurrentIndex(c.nMode);
                                     pPanel->ScanButton()->click();
                                     Press(pDialog, QDialogButtonBox::Ok);
                                 }},
                                 kSlowDriverMs);
        EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk) << c.nMode;
        EXPECT_TRUE(bCounterHidden) << c.nMode;
        EXPECT_TRUE(bKeepsItsPlace) << c.nMode;
        EXPECT_TRUE(dialog.GetImagePages().empty()) << c.nMode;
        // The fixture answers message boxes silently, so any that appeared is reported here with
        // its text.
        for (const auto& box : m_boxes.Boxes())
            ADD_FAILURE() << c.nMode << ": " << box.text;
        const QString path(dialog.GetImageFilePath());
        EXPECT_EQ(QFileInfo(path).absolutePath(), QString(CScannerDeviceManagerPimplSane::ScanFolderPath()));
        // The name is the same in all three rounds, so a path from one scan must be read before
        // the next scan, as the loop does.
        EXPECT_EQ(QFileInfo(path).fileName(), "VelzaQuorn.tif") << c.nMode;
        const auto decoded = test::DecodeWithConvert(path, "gray");
        ASSERT_TRUE(decoded.has_value()) << c.nMode;
        // The picture is decoded to one grey byte per pixel whatever the scan mode, so the size is
        // the width times the height in each round.
        EXPECT_EQ(decoded->size(), 944u * 1181u) << c.nMode;
        // %C is ImageMagick's escape for the compression, [0] picks the file's first page, and
        // info: writes the answer to the standard output.
        const auto compression =
            test::RunConvert({QStringLiteral("-format"), QStringLiteral("%C"), path + "[0]", QStringLiteral("info:")});
        ASSERT_TRUE(compression.has_value()) << c.nMode;
        // Group 4 can hold 1-bit images only, so the grey and colour scans need another
        // compression.
        EXPECT_EQ(QString::fromUtf8(*compression), c.pszCompression) << c.nMode;
    }
}

TEST_F(ScanDialogTest, TickingTheHintsBoxTurnsItOffWhicheverButtonClosedIt)
{
    // Answers the hint with Cancel and its box ticked, the case where a tick could easily be
    // dropped along with the cancelled answer.
    test::ScriptedCheckedMessageBox hint({{CDialog::kIdCancel, true}});
    for (int nRun = 0; nRun < 2; ++nRun) {
        // A new dialog is made in each run, so the choice can reach the second one only through
        // the settings. Two runs with one recorded box mean that the second stayed quiet.
        CMacNativeScanDialog dialog(nullptr, m_pManager.get());
        test::ModalDriver driver({[](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Cancel); }});
        dialog.DoModal();
    }
    ASSERT_EQ(hint.Boxes().size(), 1u);
    EXPECT_EQ(hint.Boxes()[0].caption, "Apple Image Capture Settings");
    EXPECT_EQ(hint.Boxes()[0].checkText, "Do not show this window again.");
    EXPECT_EQ(hint.Boxes()[0].style, 0x41u);
    EXPECT_FALSE(m_settings.GetHiddenPropertyValue_bool(CMacNativeScanDialog::kIdShowHint));
}

TEST_F(ScanDialogTest, TheDisplayByteSetsThePanelAndTheList)
{
    CMacNativeScanProxy proxy(nullptr, m_pManager.get());
    // In the values tried here the low digit sets the panel, 1 for advanced and 0 for simple, and
    // the high digit sets the list: 2 for outline, 1 for table, 0 for icons. So 0x21 is an
    // advanced panel with an outline.
    proxy.SetDisplayMode(0x21);
    EXPECT_TRUE(proxy.ScannerView()->IsAdvanced());
    EXPECT_EQ(proxy.BrowserView()->GetMode(), CScannerBrowserView::kOutline);
    // The proxy's views are not shown in a window here, so isVisible would be false either way;
    // isHidden tells whether the mode box itself was hidden.
    EXPECT_FALSE(proxy.ScannerView()->ModeBox()->isHidden());
    proxy.SetDisplayMode(0x10);
    EXPECT_FALSE(proxy.ScannerView()->IsAdvanced());
    EXPECT_EQ(proxy.BrowserView()->GetMode(), CScannerBrowserView::kTable);
    EXPECT_TRUE(proxy.ScannerView()->ResolutionBox()->isHidden());
    proxy.SetDisplayMode(0x00);
    EXPECT_EQ(proxy.BrowserView()->viewMode(), QListView::IconMode);
}

TEST_F(ScanDialogTest, AScanErrorShowsItsMessageAndFinishesNothing)
{
    // Replaces the scanner from SetUp with one whose reads fail with the given SANE status. This
    // has to come before the dialog is made, because the dialog is handed the manager's raw
    // pointer and Open destroys the old manager.
    Open({"read-status-code \"SANE_STATUS_JAMMED\""});
    test::ScriptedMessageBoxResponder boxes;
    CMacNativeScanDialog dialog(nullptr, m_pManager.get());
    dialog.GetProxy()->SetTransferType(CMacNativeScanProxy::MemoryTransfer);
    int nFinished = 0;
    // Counts the signal itself, so that a failed scan announced as finished is caught even if no
    // page was kept.
    QObject::connect(dialog.GetProxy(), &CMacNativeScanProxy::scanFinished, [&] { ++nFinished; });
    test::ModalDriver driver({[&](QDialog* pDialog) {
                                 ASSERT_TRUE(ChooseDevice(pDialog));
                                 pDialog->findChild<CScannerPanelView*>()->ScanButton()->click();
                                 // The error leaves the dialog open, so the script still has to
                                 // close it.
                                 Press(pDialog, QDialogButtonBox::Cancel);
                             }},
                             kSlowDriverMs);
    dialog.DoModal();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The last part is SANE's own text for the status, appended to the program's message.
    EXPECT_EQ(boxes.Boxes()[0].text, "Scanning failed. Error: Document feeder jammed");
    EXPECT_EQ(boxes.Boxes()[0].type, 16u);
    EXPECT_EQ(nFinished, 0);
    EXPECT_TRUE(dialog.GetImagePages().empty());
}

TEST_F(ScanDialogTest, AnEmptyPageIsRefusedWithItsMessage)
{
    test::ScriptedMessageBoxResponder boxes;
    CMacNativeScanDialog dialog(nullptr, m_pManager.get());
    dialog.GetProxy()->SetTransferType(CMacNativeScanProxy::MemoryTransfer);
    test::ModalDriver driver({[&](QDialog* pDialog) {
        CImage empty;
        // The empty image is passed straight to the proxy's handler, so no device is chosen and no
        // scan runs. The handler must refuse it with a message and keep it out of the pages.
        dialog.GetProxy()->OnScannerScanned(&empty);
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    dialog.DoModal();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Scanned image is not valid.\nTry to scan again");
    EXPECT_TRUE(dialog.GetImagePages().empty());
}

TEST_F(ScanDialogTest, TheDefaultScannerIsKeptInTheProgramsSettings)
{
    // With fresh settings there is no default yet, and the answer is a device with an empty id
    // rather than an error.
    EXPECT_TRUE(QString(m_pManager->GetDefaultDevice().m_id).isEmpty());
    // The fields are given in the order id, name, location; the three differ, so a swap on the way
    // to the settings or back would show.
    m_pManager->SetDefaultDevice({CString("test:1"), CString("Noname frontend-tester"), CString("virtual device")});
    const CScannerDeviceProperties device = m_pManager->GetDefaultDevice();
    EXPECT_EQ(QString(device.m_id), "test:1");
    EXPECT_EQ(QString(device.m_name), "Noname frontend-tester");
    EXPECT_EQ(QString(device.m_location), "virtual device");
}

// The dialog after two scans in memory transfer, in the light theme above the dark one.
class ScanDialogScreenshot : public ScanDialogTest
{
protected:
    QImage Shoot(std::unique_ptr<CTheme> pTheme)
    {
        // The theme is set before the dialog is built and, being declared first, ends after the
        // dialog is destroyed.
        test::ScopedTheme theme(std::move(pTheme));
        CMacNativeScanDialog dialog(nullptr, m_pManager.get());
        dialog.GetProxy()->SetTransferType(CMacNativeScanProxy::MemoryTransfer);
        QImage picture;
        test::ModalDriver driver({[&](QDialog* pDialog) {
                                     ASSERT_TRUE(ChooseDevice(pDialog));
                                     auto* pScan = pDialog->findChild<CScannerPanelView*>()->ScanButton();
                                     pScan->click();
                                     pScan->click();
                                     // The picture is taken before OK is pressed, while the dialog
                                     // is still open with its count of two. If no device could be
                                     // chosen, the script stops earlier and Shoot returns a null
                                     // image.
                                     picture = test::GrabInTheme(pDialog, *theme);
                                     Press(pDialog, QDialogButtonBox::Ok);
                                 }},
                                 kSlowDriverMs);
        dialog.DoModal();
        return picture;
    }
};

TEST_F(ScanDialogScreenshot, MemoryTransferAfterTwoScans)
{
    const QString strPath = test::ScreenshotPath();
    // Without a path the test is skipped before any dialog opens, so ordinary runs take no
    // pictures.
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = Shoot(std::make_unique<CLightTheme>());
    const QImage dark = Shoot(std::make_unique<CDarkTheme>());
    // The format is named outright, so the file is a PNG whatever its extension.
    EXPECT_TRUE(test::Joined(light, dark, true).save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq
