// The playback set-up dialog over fake output devices: the rows it lists and checks, the mask
// the stored names give, the settings page the selected row binds, and what Apply and Refresh
// store and open.
//   VQ_SCREENSHOT=/tmp/setup.png build/release/Tests/vq_ui_tests --gtest_filter='MidiDeviceDialogTest.Screenshot'

#include "UI/MidiDialogs/MidiDeviceDialog.h"

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Support/FakeDeviceManager.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

// Fake devices 0 to 3 named as the soundfont synthesisers ("Soundfont C" as a longer name),
// the others "Fake device <n>"; a manager of its own on them.
class MidiDeviceDialogTest : public test::ProfileFixture
{
protected:
    // Called by each test and not from SetUp, because the tests need different numbers of devices.
    // It has to come before a dialog is built or the mask is read.
    void Start(uint32_t nDevices)
    {
        m_pDevices = std::make_unique<test::FakeDeviceManager>(nDevices);
        const char* names[] = {"Soundfont A", "Soundfont B", "Big Soundfont C", "Soundfont D"};
        // The second bound keeps SetName to devices that exist when a test asks for fewer than
        // four.
        for (uint32_t i = 0; i < 4 && i < nDevices; ++i)
            m_pDevices->Devices().SetName(i, names[i]);
        // Both pointers lead into objects that m_pDevices owns, so they are valid from Start until
        // TearDown resets it.
        m_pFake = &m_pDevices->Devices();
        m_pManager = &m_pDevices->Manager();
    }
    void TearDown() override
    {
        // The fake devices and their manager go first, while the profile set up by the base
        // fixture is still there.
        m_pDevices.reset();
        test::ProfileFixture::TearDown();
    }
    static void Store(const char* pszNames)
    {
        // The setting is one string with a line break after each device name, the same form that
        // Apply writes.
        CAppProfile::Current().WriteProfileString("Midi Devs", "OutDevNames", pszNames);
    }
    static std::string Stored()
    {
        return CAppProfile::Current().GetProfileString("Midi Devs", "OutDevNames", "").ToStdString();
    }
    static std::string Row(CMidiDeviceDialog& dialog, int nRow)
    {
        CString text;
        dialog.GetList().GetText(nRow, text);
        return text.ToStdString();
    }
    // Runs the dialog; the step sees it shown and ends it.
    static void Run(CMidiDeviceDialog& dialog, const std::function<void(QDialog*)>& step)
    {
        test::ModalDriver driver({step});
        dialog.DoModal();
        // The checks of a test sit inside the step. Without this count, a dialog that ended before
        // its step ran would let the test pass with nothing checked.
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
    }

    std::unique_ptr<test::FakeDeviceManager> m_pDevices;
    test::FakeMidiDevice* m_pFake = nullptr;
    CMidiInstrumentManager* m_pManager = nullptr;
};

TEST_F(MidiDeviceDialogTest, TheStoredNamesGiveTheMaskAndNoIdPastThirtyWrapsOntoTheFirstBits)
{
    // 41 devices, so that ids up to 40 exist and the names past the limit match a real device.
    Start(41);
    struct Case
    {
        const char* pszStored;
        uint32_t dwMask;
    };
    // Device id n has bit n + 1: "Soundfont A" is id 0 and gives 0b10, "Soundfont B" is id 1 and
    // gives 0b100. Id 30 reaches bit 31, the last of the 32. Id 31 would need bit 32, which wraps
    // to 0, and id 40 bit 41, which wraps to 41 - 32 = 9. Such names are left out, and the others
    // in the list still count.
    const Case cases[] = {
        {"Soundfont A\n", 0b10},
        {"", 0b110},             // the first two software devices
        {"Nowhere\n", 1u << 31}, // no name matches: the last device the mask can hold, id 30
        {"Fake device 30\nSoundfont B\n", (1u << 31) | 0b100},
        {"Fake device 31\nSoundfont B\n", 0b100}, // id 31 would have set bit 0
        {"Fake device 40\nSoundfont B\n", 0b100}, // id 40 would have set bit 9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStored);
        Store(c.pszStored);
        EXPECT_EQ(CMidiDeviceDialog::GetInternalOutputDeviceMaskFromSettings(), c.dwMask);
    }
}

TEST_F(MidiDeviceDialogTest, RowsLetterTheDevicesShowSoundfontAndCheckTheStoredOnes)
{
    Start(33);
    Store("Soundfont A\n");
    CMidiDeviceDialog dialog;
    // The mask is there as soon as the dialog is constructed, before it is shown.
    EXPECT_EQ(dialog.GetMask(), 0b10u);
    Run(dialog, [&dialog](QDialog* pDialog) {
        CCheckScrollListBox& list = dialog.GetList();
        ASSERT_EQ(list.GetCount(), CMidiDeviceDialog::kMaxRows) << "no row past the 31st device";
        EXPECT_EQ(Row(dialog, 0), "A\tSoundfont");
        EXPECT_EQ(Row(dialog, 2), "C\tSoundfont") << "shown as Soundfont, whatever else the name holds";
        EXPECT_EQ(Row(dialog, 4), "E\tFake device 4");
        EXPECT_EQ(Row(dialog, 24), "Y\tFake device 24");
        EXPECT_EQ(Row(dialog, 25), "Z\tFake device 25");
        // The letters run out at row 25: that row and the ones after it show Z, so the letter does
        // not identify a device there. The item data does.
        EXPECT_EQ(Row(dialog, 30), "Z\tFake device 30");
        EXPECT_EQ(list.GetItemData(4), 4u) << "a row carries its device id";
        EXPECT_EQ(list.GetCheckedCount(), 1);
        EXPECT_TRUE(list.GetChecked(0));
        EXPECT_EQ(list.GetCurSel(), 0);
        EXPECT_EQ(pDialog->windowTitle().toStdString(), "Playback Setup");
        pDialog->done(CDialog::kIdCancel);
    });
    EXPECT_EQ(Stored(), "Soundfont A\n") << "cancelled: nothing stored";
}

TEST_F(MidiDeviceDialogTest, TheSelectedRowBindsItsSettingsPage)
{
    Start(8);
    Store("Soundfont A\n");
    CMidiDeviceDialog dialog;
    Run(dialog, [&dialog](QDialog* pDialog) {
        auto* pStack = pDialog->findChild<QStackedWidget*>("settingsWidget");
        auto* pLabel = pDialog->findChild<QLabel*>("labelSettings");
        ASSERT_TRUE(pStack != nullptr && pLabel != nullptr);
        // The page is bound at opening, before any row has been chosen by hand.
        EXPECT_EQ(pStack->currentIndex(), CMidiDeviceDialog::kSoundfontPage);
        EXPECT_EQ(pLabel->text().toStdString(), "Soundfont (Port A)");
        struct Case
        {
            int nRow;
            int nPage;
            const char* pszLabel;
        };
        // The order goes from a soundfont device to one without settings and back, so the page has
        // to change in both directions. The port letter follows the row: row 6 is G.
        const Case cases[] = {
            {2, CMidiDeviceDialog::kSoundfontPage, "Soundfont (Port C)"},
            {6, CMidiDeviceDialog::kEmptyPage, "Fake device 6 (Port G)"},
            {3, CMidiDeviceDialog::kSoundfontPage, "Soundfont (Port D)"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nRow);
            // Selected through the list widget, so that the dialog learns of it by the widget's
            // own signal, as it does from a click.
            pDialog->findChild<QListWidget*>("listOutput")->setCurrentRow(c.nRow);
            EXPECT_EQ(pStack->currentIndex(), c.nPage);
            EXPECT_EQ(pLabel->text().toStdString(), c.pszLabel);
            EXPECT_TRUE(pLabel->isVisibleTo(pDialog));
            EXPECT_TRUE(dialog.IsDeviceSelected(c.nRow));
        }
        uint32_t nSettings = 0;
        uint32_t nSoundfonts = 0;
        ASSERT_TRUE(CMidiDeviceDialog::GetSoundfontPropertyIds(2, nSettings, nSoundfonts));
        EXPECT_EQ(std::make_pair(nSettings, nSoundfonts), std::make_pair(8382u, 8381u));
        // Id 4 is the first one past the four soundfont names. It has no property ids, and the
        // call returns false.
        EXPECT_FALSE(CMidiDeviceDialog::GetSoundfontPropertyIds(4, nSettings, nSoundfonts));
        pDialog->done(CDialog::kIdCancel);
    });
}

TEST_F(MidiDeviceDialogTest, ApplyStoresFullNamesAndOpensThemAndRefreshForgetsUnappliedChecks)
{
    Start(8);
    Store("Soundfont A\n");
    CMidiDeviceDialog dialog;
    Run(dialog, [this, &dialog](QDialog* pDialog) {
        CCheckScrollListBox& list = dialog.GetList();
        // Changes the checks in the list and nothing more; the profile and the manager follow when
        // Apply is clicked.
        list.SetChecked(0, false);
        list.SetChecked(2, true);
        list.SetChecked(5, true);
        pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Apply)->click();
        // The row shows the short "Soundfont", but the stored text needs the device's full name,
        // because the mask is worked out by matching names. The names stand in row order.
        EXPECT_EQ(Stored(), "Big Soundfont C\nFake device 5\n") << "the full name is stored";
        // Rows 2 and 5 are device ids 2 and 5, hence bits 3 and 6. The dialog's mask and the one
        // the manager opened have to agree.
        EXPECT_EQ(dialog.GetMask(), (1u << 3) | (1u << 6));
        EXPECT_EQ(m_pManager->GetDeviceMask(), (1u << 3) | (1u << 6));
        EXPECT_TRUE(pDialog->isVisible()) << "Apply keeps the dialog open";

        // Checks not applied go with a refresh.
        list.SetChecked(7, true);
        // Refresh builds the rows anew and checks them from what was applied, so rows 2 and 5 come
        // back and row 7 does not.
        pDialog->findChild<QPushButton*>("btnRefresh")->click();
        EXPECT_EQ(list.GetCount(), 8);
        EXPECT_EQ(list.GetCheckedCount(), 2);
        EXPECT_FALSE(list.GetChecked(7));
        EXPECT_TRUE(list.GetChecked(2));
        EXPECT_TRUE(list.GetChecked(5));

        // Nothing checked: OK takes the first row.
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetChecked(i, false);
        pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    // Read after the dialog has closed. With no row checked, OK stores the device of row 0 and
    // opens it, which is bit 1 of the mask.
    EXPECT_EQ(Stored(), "Soundfont A\n");
    EXPECT_EQ(m_pManager->GetDeviceMask(), 0b10u);
}

// Any device that does not open is told; the plug-in row keeps its own advice.
TEST_F(MidiDeviceDialogTest, ADeviceThatDoesNotOpenIsReported)
{
    Start(4);
    // Set before the dialog is built. Device 2 is not among the stored names, so the failure comes
    // up when Apply tries to open it.
    m_pFake->SetOpenFails(2, true);
    Store("Soundfont A\n");
    CMidiDeviceDialog dialog;
    std::string message;
    // Apply is clicked from the dialog's own loop, where the message box can be driven.
    test::ModalDriver driver(
        {[&dialog](QDialog* pDialog) {
             dialog.GetList().SetChecked(2, true);
             QPushButton* pApply = pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Apply);
             // Queued, so that this step returns before the click is handled. A direct click would
             // hold the step inside the message box, while the next step is the one that has to
             // close that box.
             QMetaObject::invokeMethod(pApply, &QPushButton::click, Qt::QueuedConnection);
         },
         [&message](QDialog* pBox) {
             // If something other than a message box comes up, the text stays empty and the
             // comparison at the end fails, but the dialog is still closed.
             if (auto* pMessage = qobject_cast<QMessageBox*>(pBox))
                 message = pMessage->text().toStdString();
             pBox->done(QMessageBox::Ok);
         },
         [](QDialog* pDialog) { pDialog->done(CDialog::kIdCancel); }});
    // Called directly, because Run takes a single step and this test needs three: click Apply,
    // close the box, close the dialog.
    dialog.DoModal();
    EXPECT_EQ(message, "The playback devices could not be opened.");
    EXPECT_FALSE(driver.TimedOut());
}

TEST_F(MidiDeviceDialogTest, Screenshot)
{
    const QString path = test::ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    // Six devices and one stored name of each kind, so the picture shows a soundfont row and a
    // plain device row checked.
    Start(6);
    Store("Soundfont A\nFake device 5\n");
    QImage both;
    for (const bool bDark : {false, true}) {
        // One theme for each pass, declared before the dialog so that it outlives it.
        test::ScopedTheme theme(bDark ? std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>())
                                      : std::unique_ptr<CTheme>(std::make_unique<CLightTheme>()));
        CMidiDeviceDialog dialog;
        Run(dialog, [&both, &theme](QDialog* pDialog) {
            QPalette palette = pDialog->palette();
            theme->SetColors(palette);
            pDialog->setPalette(palette);
            // The dialog fills its own background from the new palette, and the pending events are
            // handled before the grab, so the picture shows the theme's colours.
            pDialog->setAutoFillBackground(true);
            QCoreApplication::processEvents();
            const QImage image = pDialog->grab().toImage();
            // On the first pass there is nothing to join to, so the light picture is taken as it
            // is; the dark one is joined to it on the second.
            both = both.isNull() ? image : test::Joined(both, image, true);
            pDialog->done(CDialog::kIdCancel);
        });
    }
    ASSERT_TRUE(both.save(path, "PNG"));
}

} // namespace
} // namespace vq
